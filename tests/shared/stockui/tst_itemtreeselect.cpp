#include "FolderTreeModel.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "frmItemTreeSelect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

const QString kPicker = QStringLiteral("frmItemTreeSelect");

QTreeView *tree(const QWidget *picker) {
    return child<QTreeView>(picker, QStringLiteral("tvMain"));
}

QString pathBox(const QWidget *picker) {
    return child<QLineEdit>(picker, QStringLiteral("txtPath"))->text();
}

void press(const QWidget *picker, const QString &name) {
    QTest::mouseClick(child<QPushButton>(picker, name), Qt::LeftButton);
}

// The node of that key in the picker's tree; fails the test when the tree does not hold it.
QModelIndex node(frmItemTreeSelect *picker, const QString &key) {
    const QModelIndex index = picker->treeModel()->indexOfKey(key);
    if (!index.isValid())
        qFatal("no node %s", qPrintable(key));
    return index;
}

QPoint centreOf(QTreeView *view, const QModelIndex &index) {
    view->scrollTo(index);
    return view->visualRect(index).center();
}

void click(frmItemTreeSelect *picker, const QString &key) {
    QTreeView *view = tree(picker);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(view, node(picker, key)));
}

void doubleClickNode(frmItemTreeSelect *picker, const QString &key) {
    QTreeView *view = tree(picker);
    const QPoint at = centreOf(view, node(picker, key));
    // A double-click comes after the press of its first click, as the user's does.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

QString key(qint64 folderId) {
    return QStringLiteral("C%1").arg(folderId);
}

// The picker as a caller runs it: the caller's two texts, changed or not, come back.
struct Picked {
    QString path;
    QString id;
};

Picked pick(bool isType, const std::function<void(frmItemTreeSelect *)> &act, Picked caller = {}) {
    whenShown<frmItemTreeSelect>(kPicker, act);
    frmItemTreeSelect picker;
    picker.startUp(caller.path, caller.id, isType);
    return caller;
}

void addHierarchies() {
    QTest::addColumn<bool>("isType");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("rootText");
    QTest::newRow("types") << true << QStringLiteral("ItemTypes") << QStringLiteral("Select a Type")
                           << QStringLiteral("Item Types");
    QTest::newRow("locations") << false << QStringLiteral("ItemLocations")
                               << QStringLiteral("Select a Location") << QStringLiteral("Item Locations");
}

Picked runnerCall;

void fakeRunner(QWidget *, QString &path, QString &id, bool isType) {
    path = isType ? QStringLiteral("Item Types\\Fake") : QStringLiteral("Item Locations\\Fake");
    id = QStringLiteral("42");
    runnerCall = {path, id};
}

} // namespace

// The type and location picker, driven by its controls over a small hierarchy of each kind.
class TestItemTreeSelect : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheRootAlone_data() { addHierarchies(); }
    void opensOnTheRootAlone();
    void selectsAFolder_data() { addHierarchies(); }
    void selectsAFolder();
    void selectsASubFolderAfterExpanding();
    void doubleClick();
    void closeHandsNothingBack_data();
    void closeHandsNothingBack();
    void emptyHierarchyGivesTheRoot_data() { addHierarchies(); }
    void emptyHierarchyGivesTheRoot();
    void eachOpeningReloads();
    void readFailureIsSaidOnce();
    void runnerCanBeReplaced();

private:
    qint64 addFolder(const QString &table, const QString &description, qint64 parent) const {
        return m_folder->insert(
            QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(table),
            {description, parent}, QStringLiteral("ID"));
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    // The type hierarchy: Bolts (Hex (Metric)) and Washers at the top; Shelf A in the locations.
    qint64 m_bolts = 0;
    qint64 m_hex = 0;
    qint64 m_metric = 0;
    qint64 m_washers = 0;
    qint64 m_shelf = 0;
};

void TestItemTreeSelect::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_washers = addFolder(QStringLiteral("ItemTypes"), QStringLiteral("Washers"), 0);
    m_bolts = addFolder(QStringLiteral("ItemTypes"), QStringLiteral("Bolts"), 0);
    m_hex = addFolder(QStringLiteral("ItemTypes"), QStringLiteral("Hex"), m_bolts);
    m_metric = addFolder(QStringLiteral("ItemTypes"), QStringLiteral("Metric"), m_hex);
    m_shelf = addFolder(QStringLiteral("ItemLocations"), QStringLiteral("Shelf A"), 0);
}

void TestItemTreeSelect::cleanup() {
    frmItemTreeSelect::setRunner(nullptr);
    m_messages.reset();
    m_folder.reset();
}

void TestItemTreeSelect::opensOnTheRootAlone() {
    QFETCH(bool, isType);
    QFETCH(QString, caption);
    QFETCH(QString, rootText);
    bool stayedOpen = false;
    const Picked picked = pick(isType, [&](frmItemTreeSelect *picker) {
        QCOMPARE(picker->windowTitle(), caption);
        QCOMPARE(picker->mode, isType ? QStringLiteral("Type") : QStringLiteral("Location"));
        QCOMPARE(pathBox(picker), rootText);
        QVERIFY(child<QLineEdit>(picker, QStringLiteral("txtPath"))->isReadOnly());
        QVERIFY(child<QPushButton>(picker, QStringLiteral("cmdSelect"))->parentWidget()->objectName() ==
                u"fraButton");
        const QModelIndex root = node(picker, QStringLiteral("x0"));
        QCOMPARE(root.data().toString(), rootText);
        QVERIFY(tree(picker)->isExpanded(root));
        QVERIFY(tree(picker)->selectionModel()->selectedIndexes().isEmpty());
        // Select without a chosen node leaves the picker open.
        press(picker, QStringLiteral("cmdSelect"));
        stayedOpen = picker->isVisible();
        // Then the root is chosen.
        click(picker, QStringLiteral("x0"));
        QCOMPARE(pathBox(picker), rootText);
        press(picker, QStringLiteral("cmdSelect"));
    });
    QVERIFY(stayedOpen);
    QCOMPARE(picked.path, rootText);
    QCOMPARE(picked.id, QStringLiteral("0"));
}

void TestItemTreeSelect::selectsAFolder() {
    QFETCH(bool, isType);
    QFETCH(QString, rootText);
    const qint64 folder = isType ? m_bolts : m_shelf;
    const QString text = isType ? QStringLiteral("Bolts") : QStringLiteral("Shelf A");
    const Picked picked = pick(isType, [&](frmItemTreeSelect *picker) {
        // Only the hierarchy asked for shows, its top level in name order.
        const QModelIndex root = node(picker, QStringLiteral("x0"));
        QStringList texts;
        for (int row = 0; row < picker->treeModel()->rowCount(root); ++row)
            texts << picker->treeModel()->index(row, 0, root).data().toString();
        const QStringList expected = isType ? QStringList{QStringLiteral("Bolts"), QStringLiteral("Washers")}
                                            : QStringList{QStringLiteral("Shelf A")};
        QCOMPARE(texts, expected);
        QVERIFY(picker->tvNodeExists(key(folder)));
        click(picker, key(folder));
        QCOMPARE(pathBox(picker), rootText + u'\\' + text);
        press(picker, QStringLiteral("cmdSelect"));
    });
    QCOMPARE(picked.path, rootText + u'\\' + text);
    QCOMPARE(picked.id, QString::number(folder));
}

void TestItemTreeSelect::selectsASubFolderAfterExpanding() {
    const Picked picked = pick(true, [&](frmItemTreeSelect *picker) {
        // One level ahead of what shows: Hex is there under Bolts, Metric not before Bolts opens.
        QVERIFY(picker->tvNodeExists(key(m_hex)));
        QVERIFY(!picker->tvNodeExists(key(m_metric)));
        tree(picker)->expand(node(picker, key(m_bolts)));
        QVERIFY(picker->tvNodeExists(key(m_metric)));
        click(picker, key(m_hex));
        QCOMPARE(pathBox(picker), QStringLiteral("Item Types\\Bolts\\Hex"));
        tree(picker)->expand(node(picker, key(m_hex)));
        click(picker, key(m_metric));
        QCOMPARE(pathBox(picker), QStringLiteral("Item Types\\Bolts\\Hex\\Metric"));
        press(picker, QStringLiteral("cmdSelect"));
    });
    QCOMPARE(picked.path, QStringLiteral("Item Types\\Bolts\\Hex\\Metric"));
    QCOMPARE(picked.id, QString::number(m_metric));
}

void TestItemTreeSelect::doubleClick() {
    bool rootLeftOpen = false;
    const Picked picked = pick(true, [&](frmItemTreeSelect *picker) {
        doubleClickNode(picker, QStringLiteral("x0"));
        rootLeftOpen = picker->isVisible();
        QVERIFY(picker->path.isEmpty());
        doubleClickNode(picker, key(m_washers));
    });
    QVERIFY(rootLeftOpen);
    QCOMPARE(picked.path, QStringLiteral("Item Types\\Washers"));
    QCOMPARE(picked.id, QString::number(m_washers));
}

void TestItemTreeSelect::closeHandsNothingBack_data() {
    QTest::addColumn<bool>("byFrame");
    QTest::addColumn<QString>("callerPath");
    QTest::addColumn<QString>("callerId");
    QTest::newRow("Close") << false << QString() << QString();
    QTest::newRow("frame") << true << QString() << QString();
    QTest::newRow("Close after a pick")
        << false << QStringLiteral("Item Types\\Bolts") << QStringLiteral("7");
    QTest::newRow("frame after a pick") << true << QStringLiteral("Item Types\\Bolts") << QStringLiteral("7");
}

void TestItemTreeSelect::closeHandsNothingBack() {
    QFETCH(bool, byFrame);
    QFETCH(QString, callerPath);
    QFETCH(QString, callerId);
    const Picked picked = pick(true,
                               [&](frmItemTreeSelect *picker) {
                                   click(picker, key(m_washers));
                                   if (byFrame)
                                       picker->close();
                                   else
                                       press(picker, QStringLiteral("cmdClose"));
                               },
                               {callerPath, callerId});
    QCOMPARE(picked.path, callerPath);
    QCOMPARE(picked.id, callerId);
}

void TestItemTreeSelect::emptyHierarchyGivesTheRoot() {
    QFETCH(bool, isType);
    QFETCH(QString, table);
    QFETCH(QString, rootText);
    m_folder->exec(QStringLiteral("DELETE FROM %1").arg(table));
    const Picked picked = pick(isType, [&](frmItemTreeSelect *picker) {
        const QModelIndex root = node(picker, QStringLiteral("x0"));
        QCOMPARE(picker->treeModel()->rowCount(root), 0);
        click(picker, QStringLiteral("x0"));
        press(picker, QStringLiteral("cmdSelect"));
    });
    QCOMPARE(picked.path, rootText);
    QCOMPARE(picked.id, QStringLiteral("0"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestItemTreeSelect::eachOpeningReloads() {
    frmItemTreeSelect picker;
    QString path;
    QString id;
    whenShown<frmItemTreeSelect>(kPicker, [&](frmItemTreeSelect *shown) {
        tree(shown)->expand(node(shown, key(m_bolts)));
        click(shown, key(m_hex));
        press(shown, QStringLiteral("cmdSelect"));
    });
    picker.startUp(path, id, true);
    QCOMPARE(id, QString::number(m_hex));

    const qint64 nuts = addFolder(QStringLiteral("ItemTypes"), QStringLiteral("Nuts"), 0);
    QString again = path;
    QString againId = id;
    whenShown<frmItemTreeSelect>(kPicker, [&](frmItemTreeSelect *shown) {
        QVERIFY(shown->path.isEmpty() && shown->ID.isEmpty());
        QVERIFY(shown->tvNodeExists(key(nuts)));
        QVERIFY(!tree(shown)->isExpanded(node(shown, key(m_bolts))));
        QVERIFY(tree(shown)->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(pathBox(shown), QStringLiteral("Item Types"));
        // Select hands back nothing of the earlier opening.
        press(shown, QStringLiteral("cmdSelect"));
        QVERIFY(shown->isVisible());
        press(shown, QStringLiteral("cmdClose"));
    });
    picker.startUp(again, againId, true);
    QCOMPARE(again, path);
    QCOMPARE(againId, id);
    QVERIFY(picker.path.isEmpty() && picker.ID.isEmpty());
}

void TestItemTreeSelect::readFailureIsSaidOnce() {
    frmItemTreeSelect picker;
    // A connection that cannot answer stands for a database gone away.
    picker.treeModel()->setDatabase(QSqlDatabase());
    QString path;
    QString id;
    whenShown<frmItemTreeSelect>(kPicker, [&](frmItemTreeSelect *shown) {
        QCOMPARE(shown->treeModel()->rowCount(node(shown, QStringLiteral("x0"))), 0);
        tree(shown)->collapse(node(shown, QStringLiteral("x0")));
        tree(shown)->expand(node(shown, QStringLiteral("x0")));
        QCoreApplication::processEvents();
        press(shown, QStringLiteral("cmdClose"));
    });
    picker.startUp(path, id, true);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_messages->last().text, picker.treeModel()->lastError());
    QVERIFY(!m_messages->last().text.isEmpty());
    QCOMPARE(m_messages->last().icon, QMessageBox::Critical);
    QVERIFY(path.isEmpty() && id.isEmpty());
}

void TestItemTreeSelect::runnerCanBeReplaced() {
    frmItemTreeSelect::setRunner(&fakeRunner);
    QString path;
    QString id;
    frmItemTreeSelect::run(nullptr, path, id, false);
    QCOMPARE(path, QStringLiteral("Item Locations\\Fake"));
    QCOMPARE(id, QStringLiteral("42"));

    // Without a replacement the real picker opens.
    frmItemTreeSelect::setRunner(nullptr);
    whenShown<frmItemTreeSelect>(kPicker, [&](frmItemTreeSelect *shown) {
        QCOMPARE(shown->windowTitle(), QStringLiteral("Select a Type"));
        click(shown, key(m_bolts));
        press(shown, QStringLiteral("cmdSelect"));
    });
    frmItemTreeSelect::run(nullptr, path, id, true);
    QCOMPARE(path, QStringLiteral("Item Types\\Bolts"));
    QCOMPARE(id, QString::number(m_bolts));
}

QTEST_MAIN(TestItemTreeSelect)
#include "tst_itemtreeselect.moc"
