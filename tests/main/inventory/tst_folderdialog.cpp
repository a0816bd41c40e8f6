#include "FolderRules.h"
#include "Globals.h"
#include "DataChanges.h"
#include "InventorySelection.h"
#include "InventoryDeletes.h"
#include "InventoryShop.h"
#include "MessageRecorder.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TreeKeys.h"
#include "frmItemFolderNewEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The shop's folders and an item in Bolts.
struct Shop : InventoryShop {
    qint64 hexBolt = 0;

    explicit Shop(const TestProgramFolder &folder) : InventoryShop(folder) {
        hexBolt =
            folder.insert(QStringLiteral("INSERT INTO Items (Description, PartNumber, Type, Location) "
                                         "VALUES ('Hex Bolt M8', 'HB-M8', ?, ?)"),
                          {types.value(QStringLiteral("Bolts")), locations.value(QStringLiteral("Bolts"))},
                          QStringLiteral("ID"));
    }
};

QString dialogName(InventoryView view) {
    return view == InventoryView::Type ? QStringLiteral("frmItemTypeNewEdit")
                                       : QStringLiteral("frmItemLocNewEdit");
}

QString boxName(InventoryView view) {
    return view == InventoryView::Type ? QStringLiteral("txtType") : QStringLiteral("txtLocation");
}

QLineEdit *box(const QWidget *dialog, InventoryView view) {
    return child<QLineEdit>(dialog, boxName(view));
}

// What the list shows selected.
enum class Row { None, Item, Folder };

const QString kTitle = QStringLiteral("System Message");

// What the dialog gives back to the window that opened it, in the words of what that window does:
// each folder written, then whether OK ended it with a folder written (a new item can be made).
QStringList readBack(const frmItemFolderNewEdit &dialog) {
    QStringList calls;
    for (const FolderEditor::SavedFolder &folder : dialog.savedFolders())
        calls << (dialog.isRename() ? QStringLiteral("folderRenamed %1 %2").arg(folder.id).arg(folder.name)
                                    : QStringLiteral("folderAdded %1 %2 %3")
                                          .arg(dialog.parentId())
                                          .arg(folder.id)
                                          .arg(folder.name));
    if (dialog.saved() && dialog.result() == QDialog::Accepted)
        calls << QStringLiteral("newItemPossible");
    return calls;
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestFolderDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newFolder_data();
    void newFolder();
    void refusals_data();
    void refusals();
    void renameFolder_data();
    void renameFolder();
    void rootRenameRefused_data();
    void rootRenameRefused();
    void closeWritesNothing_data();
    void closeWritesNothing();
    void renameOfAFolderDeletedElsewhere();
    void databaseFailureKeepsTheText();
    void keyFilterAndLength();

private:
    // The selection of an inventory window whose current folder is `folder` (its node clicked last when
    // treeClick), with a list row as given.
    InventorySelection selection(InventoryView view, const QString &folder, bool treeClick = true,
                                 Row row = Row::None, const QString &rowFolder = {}) const;
    QString description(InventoryView view, qint64 id) const;
    std::optional<qint64> idOf(InventoryView view, const QString &description, qint64 parent) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
};

void TestFolderDialog::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
}

void TestFolderDialog::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

InventorySelection TestFolderDialog::selection(InventoryView view, const QString &folder, bool treeClick,
                                               Row row, const QString &rowFolder) const {
    InventorySelection s;
    s.view = view;
    s.treeClick = treeClick;
    const qint64 id = m_shop->id(view, folder);
    s.parentKey = FolderNodeKey(id);
    s.parentText = id == 0 ? RootTextOf(view) : folder;
    s.pathText = RootTextOf(view) + (id == 0 ? QString() : u'\\' + folder);
    s.nodeKey = s.parentKey;
    switch (row) {
    case Row::None:
        break;
    case Row::Item:
        s.rowKey = ItemRowKey(m_shop->hexBolt);
        s.rowText = QStringLiteral("Hex Bolt M8");
        break;
    case Row::Folder:
        s.rowKey = FolderRowKey(m_shop->id(view, rowFolder));
        s.rowText = rowFolder;
        break;
    }
    return s;
}

QString TestFolderDialog::description(InventoryView view, qint64 id) const {
    return m_folder
        ->scalar(QStringLiteral("SELECT Description FROM %1 WHERE ID = ?").arg(FolderTableOf(view)), {id})
        .toString();
}

std::optional<qint64> TestFolderDialog::idOf(InventoryView view, const QString &text, qint64 parent) const {
    const QVariant id = m_folder->scalar(
        QStringLiteral("SELECT ID FROM %1 WHERE Description = ? AND Parent = ?").arg(FolderTableOf(view)),
        {text, parent});
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

void TestFolderDialog::newFolder_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("okNew");
    QTest::addColumn<QString>("caption");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const bool type = view == InventoryView::Type;
        const QByteArray tree = type ? "type " : "location ";
        const QString lead =
            type ? QStringLiteral("New Item Type in ") : QStringLiteral("New Item Location in ");
        QTest::newRow(tree + "under the root, OK") << view << "root" << false << lead + RootTextOf(view);
        QTest::newRow(tree + "under a folder, OK") << view << "Fasteners" << false << lead + "Fasteners";
        QTest::newRow(tree + "under the root, OK and New")
            << view << "root" << true << lead + RootTextOf(view);
        QTest::newRow(tree + "under a folder, OK and New")
            << view << "Fasteners" << true << lead + "Fasteners";
    }
}

void TestFolderDialog::newFolder() {
    QFETCH(InventoryView, view);
    QFETCH(QString, parent);
    QFETCH(bool, okNew);
    QFETCH(QString, caption);
    const bool type = view == InventoryView::Type;
    const qint64 parentId = m_shop->id(view, parent);
    MessageRecorder messages;
    const InventorySelection chosen = selection(view, parent);
    frmItemFolderNewEdit dialog(view, chosen);

    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(child<QGroupBox>(shown, QStringLiteral("Frame1"))->title(),
                 type ? QStringLiteral("Enter the Type Description")
                      : QStringLiteral("Enter the Location Description"));
        QCOMPARE(child<QPushButton>(shown, QStringLiteral("cmdOK"))->text(), QStringLiteral("&OK"));
        QVERIFY(child<QPushButton>(shown, QStringLiteral("cmdOK"))->isDefault());
        QCOMPARE(child<QPushButton>(shown, QStringLiteral("cmdOKNew"))->text(),
                 QStringLiteral("OK and &New"));
        QCOMPARE(child<QPushButton>(shown, QStringLiteral("cmdCancel"))->text(), QStringLiteral("&Close"));
        QVERIFY(child<QPushButton>(shown, QStringLiteral("cmdOKNew"))->isEnabled());
        QVERIFY(box(shown, view)->text().isEmpty());
        box(shown, view)->setText(QStringLiteral("Washers"));
        if (!okNew) {
            click(shown, "cmdOK");
            return;
        }
        click(shown, "cmdOKNew");
        QVERIFY(shown->isVisible());
        QVERIFY(box(shown, view)->text().isEmpty());
        QCOMPARE(shown->windowTitle(), caption);
        // The next one goes under the same folder; the same name again is refused.
        box(shown, view)->setText(QStringLiteral("WASHERS"));
        click(shown, "cmdOKNew");
        QVERIFY(shown->isVisible());
        QCOMPARE(box(shown, view)->text(), QStringLiteral("WASHERS"));
        QCOMPARE(messages.texts(), QStringList{FolderProblemMessage(view, FolderProblem::Duplicate)});
        box(shown, view)->setText(QStringLiteral("Circlips"));
        click(shown, "cmdOKNew");
        click(shown, "cmdCancel");
    });
    // Each folder written is announced by itself, once its transaction has committed.
    DataChangeList announced;
    const QMetaObject::Connection listening = QObject::connect(
        &DataChangeNotices::instance(), &DataChangeNotices::committed,
        [&announced](const DataChangeList &changes) { announced << changes; });
    dialog.startUp(false);
    QObject::disconnect(listening);

    const std::optional<qint64> washers = idOf(view, QStringLiteral("Washers"), parentId);
    QVERIFY(washers);
    QList<qint64> written{*washers};
    if (okNew)
        written << idOf(view, QStringLiteral("Circlips"), parentId).value_or(0);
    QCOMPARE(announced.size(), written.size());
    QCOMPARE(KeysOf(announced, FolderTableOf(view)), written);
    QStringList expected{QStringLiteral("folderAdded %1 %2 Washers").arg(parentId).arg(*washers)};
    if (okNew) {
        const std::optional<qint64> circlips = idOf(view, QStringLiteral("Circlips"), parentId);
        QVERIFY(circlips);
        expected << QStringLiteral("folderAdded %1 %2 Circlips").arg(parentId).arg(*circlips);
        QCOMPARE(FolderCount(*m_folder, view), 5);
    } else {
        expected << QStringLiteral("newItemPossible");
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(FolderCount(*m_folder, view), 4);
    }
    QCOMPARE(readBack(dialog), expected);
    QVERIFY(dialog.saved());
}

void TestFolderDialog::refusals_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FolderProblem>("problem");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        for (const bool rename : {false, true}) {
            const QByteArray mode = rename ? "rename, " : "new, ";
            QTest::newRow(tree + mode + "empty") << view << rename << QString() << FolderProblem::Blank;
            QTest::newRow(tree + mode + "blanks")
                << view << rename << QStringLiteral("  ") << FolderProblem::Blank;
            // Pasted past the key filter.
            QTest::newRow(tree + mode + "backslash")
                << view << rename << QStringLiteral("Nuts\\Bolts") << FolderProblem::Backslash;
        }
        // A new folder among the current folder's sub-folders; a renamed one among its siblings.
        QTest::newRow(tree + "new, taken in the folder")
            << view << false << QStringLiteral("nuts") << FolderProblem::Duplicate;
        QTest::newRow(tree + "rename, a sibling's name")
            << view << true << QStringLiteral("NUTS") << FolderProblem::Duplicate;
    }
}

void TestFolderDialog::refusals() {
    QFETCH(InventoryView, view);
    QFETCH(bool, rename);
    QFETCH(QString, typed);
    QFETCH(FolderProblem, problem);
    MessageRecorder messages;
    // New: under Fasteners. Rename: Bolts, from the tree.
    const InventorySelection chosen =
        selection(view, rename ? QStringLiteral("Bolts") : QStringLiteral("Fasteners"));
    frmItemFolderNewEdit dialog(view, chosen);
    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        box(shown, view)->setText(typed);
        click(shown, "cmdOK");
        QVERIFY(shown->isVisible());
        QCOMPARE(box(shown, view)->text(), typed);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().text, FolderProblemMessage(view, problem));
        QCOMPARE(messages.last().title, kTitle);
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        click(shown, "cmdCancel");
    });
    dialog.startUp(rename);
    QCOMPARE(FolderCount(*m_folder, view), 3);
    QCOMPARE(description(view, m_shop->id(view, QStringLiteral("Bolts"))), QStringLiteral("Bolts"));
    QVERIFY(readBack(dialog).isEmpty());
    QVERIFY(!dialog.saved());
}

void TestFolderDialog::renameFolder_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("treeClick");
    QTest::addColumn<Row>("row");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        // The current folder: from the tree, or from the list with an item or nothing selected.
        QTest::newRow(tree + "current folder from the tree, recased")
            << view << "Bolts" << true << Row::None << "Bolts"
            << "BOLTS"
            << "BOLTS";
        QTest::newRow(tree + "tree used last, a folder row selected")
            << view << "Fasteners" << true << Row::Folder << "Fasteners"
            << "Fixings"
            << "Fixings";
        QTest::newRow(tree + "list with an item selected") << view << "Bolts" << false << Row::Item << "Bolts"
                                                           << "Screws"
                                                           << "Screws";
        QTest::newRow(tree + "list with nothing selected") << view << "Bolts" << false << Row::None << "Bolts"
                                                           << " Screws"
                                                           << " Screws";
        // The selected folder row.
        QTest::newRow(tree + "folder row") << view << "Fasteners" << false << Row::Folder << "Nuts"
                                           << "Hex Nuts"
                                           << "Hex Nuts";
        QTest::newRow(tree + "folder row, its parent's name")
            << view << "Fasteners" << false << Row::Folder << "Nuts"
            << "Fasteners"
            << "Fasteners";
    }
    QTest::newRow("type quotes stripped") << InventoryView::Type << "Bolts" << true << Row::None << "Bolts"
                                          << "Bolt's"
                                          << "Bolts";
    QTest::newRow("location quotes kept")
        << InventoryView::Location << "Bolts" << true << Row::None << "Bolts"
        << "Bolt's"
        << "Bolt's";
}

void TestFolderDialog::renameFolder() {
    QFETCH(InventoryView, view);
    QFETCH(QString, current);
    QFETCH(bool, treeClick);
    QFETCH(Row, row);
    QFETCH(QString, renamed);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const qint64 renamedId = m_shop->id(view, renamed);
    MessageRecorder messages;
    const InventorySelection chosen = selection(view, current, treeClick, row, QStringLiteral("Nuts"));
    frmItemFolderNewEdit dialog(view, chosen);
    QCOMPARE(dialog.folderToRename(), renamedId);
    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        QCOMPARE(shown->windowTitle(), view == InventoryView::Type ? QStringLiteral("Edit Item Type")
                                                                   : QStringLiteral("Edit Item Location"));
        QVERIFY(!child<QPushButton>(shown, QStringLiteral("cmdOKNew"))->isEnabled());
        QCOMPARE(box(shown, view)->text(), renamed);
        box(shown, view)->setText(typed);
        click(shown, "cmdOK");
    });
    dialog.startUp(true);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(description(view, renamedId), stored);
    QCOMPARE(FolderCount(*m_folder, view), 3);
    QCOMPARE(readBack(dialog), (QStringList{QStringLiteral("folderRenamed %1 %2").arg(renamedId).arg(stored),
                                         QStringLiteral("newItemPossible")}));
}

void TestFolderDialog::rootRenameRefused_data() {
    QTest::addColumn<InventoryView>("view");
    QTest::addColumn<bool>("treeClick");
    QTest::addColumn<Row>("row");
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        const QByteArray tree = view == InventoryView::Type ? "type " : "location ";
        QTest::newRow(tree + "from the tree") << view << true << Row::None;
        QTest::newRow(tree + "list, nothing selected") << view << false << Row::None;
    }
}

void TestFolderDialog::rootRenameRefused() {
    QFETCH(InventoryView, view);
    QFETCH(bool, treeClick);
    QFETCH(Row, row);
    MessageRecorder messages;
    const InventorySelection chosen = selection(view, QStringLiteral("root"), treeClick, row);
    frmItemFolderNewEdit dialog(view, chosen);
    bool opened = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&opened] {
        if (QWidget *shown = QApplication::activeModalWidget()) {
            opened = true;
            shown->close();
        }
    });
    guard.start(0);
    dialog.startUp(true);
    guard.stop();
    QVERIFY(!opened);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("Cannot rename the root."));
    QCOMPARE(messages.last().title, kTitle);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(readBack(dialog).isEmpty());
}

void TestFolderDialog::closeWritesNothing_data() {
    AddNewAndRenameRows();
}

void TestFolderDialog::closeWritesNothing() {
    QFETCH(InventoryView, view);
    QFETCH(bool, rename);
    MessageRecorder messages;
    const InventorySelection chosen = selection(view, QStringLiteral("Bolts"));
    frmItemFolderNewEdit dialog(view, chosen);
    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        box(shown, view)->setText(QStringLiteral("Screws"));
        click(shown, "cmdCancel");
    });
    dialog.startUp(rename);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(FolderCount(*m_folder, view), 3);
    QCOMPARE(description(view, m_shop->id(view, QStringLiteral("Bolts"))), QStringLiteral("Bolts"));
    QVERIFY(readBack(dialog).isEmpty());
    QVERIFY(!dialog.saved());
}

void TestFolderDialog::renameOfAFolderDeletedElsewhere() {
    MessageRecorder messages;
    const InventoryView view = InventoryView::Location;
    const InventorySelection chosen =
        selection(view, QStringLiteral("Fasteners"), false, Row::Folder, QStringLiteral("Nuts"));
    frmItemFolderNewEdit dialog(view, chosen);
    const qint64 nuts = m_shop->id(view, QStringLiteral("Nuts"));
    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        // Another workstation deletes it meanwhile.
        m_folder->exec(QStringLiteral("DELETE FROM ItemLocations WHERE ID = ?"), {nuts});
        box(shown, view)->setText(QStringLiteral("Hex Nuts"));
        click(shown, "cmdOK");
        QVERIFY(!shown->isVisible());
    });
    dialog.startUp(true);
    QCOMPARE(messages.texts(), QStringList{FolderGoneMessage()});
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(FolderCount(*m_folder, view), 2);
    QVERIFY(!idOf(view, QStringLiteral("Hex Nuts"), m_shop->id(view, QStringLiteral("Fasteners"))));
    QVERIFY(readBack(dialog).isEmpty());
}

void TestFolderDialog::databaseFailureKeepsTheText() {
    MessageRecorder messages;
    const InventoryView view = InventoryView::Type;
    const qint64 fasteners = m_shop->id(view, QStringLiteral("Fasteners"));
    const InventorySelection chosen = selection(view, QStringLiteral("Fasteners"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("ItemTypes"), QStringLiteral("INSERT"),
                          QStringLiteral("disk on fire"), {}, &error),
             qPrintable(error));
    frmItemFolderNewEdit dialog(view, chosen);
    whenShown<frmItemFolderNewEdit>(dialogName(view), [&](frmItemFolderNewEdit *shown) {
        box(shown, view)->setText(QStringLiteral("Washers"));
        click(shown, "cmdOK");
        QVERIFY(shown->isVisible());
        QCOMPARE(box(shown, view)->text(), QStringLiteral("Washers"));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("The folder could not be saved.")),
                 qPrintable(messages.last().text));
        QVERIFY2(messages.last().text.contains(QStringLiteral("disk on fire")),
                 qPrintable(messages.last().text));
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(readBack(dialog).isEmpty());
        QCOMPARE(FolderCount(*m_folder, view), 3);
        // Once the database takes writes again, the same text saves.
        QVERIFY2(AllowWrites(m_folder->db(), QStringLiteral("ItemTypes"), &error), qPrintable(error));
        click(shown, "cmdOK");
    });
    dialog.startUp(false);
    const std::optional<qint64> washers = idOf(view, QStringLiteral("Washers"), fasteners);
    QVERIFY(washers);
    QCOMPARE(readBack(dialog),
             (QStringList{QStringLiteral("folderAdded %1 %2 Washers").arg(fasteners).arg(*washers),
                          QStringLiteral("newItemPossible")}));
}

void TestFolderDialog::keyFilterAndLength() {
    MessageRecorder messages;
    for (const InventoryView view : {InventoryView::Type, InventoryView::Location}) {
        frmItemFolderNewEdit dialog(view, selection(view, QStringLiteral("Fasteners")), nullptr);
        QCOMPARE(dialog.objectName(), dialogName(view));
        QLineEdit *edit = box(&dialog, view);
        QCOMPARE(edit->maxLength(), 255);
        QTest::keyClicks(edit, QStringLiteral("a|b'c\\d\"e f"));
        QCOMPARE(edit->text(), QStringLiteral("abcde f"));
        // Without the window the folder is written all the same.
        edit->setText(QStringLiteral("Spacers"));
        QVERIFY(dialog.ValidData());
        QVERIFY(dialog.SaveRecord());
        QVERIFY(idOf(view, QStringLiteral("Spacers"), m_shop->id(view, QStringLiteral("Fasteners"))));
    }
    QVERIFY(messages.shown().isEmpty());
}

QTEST_MAIN(TestFolderDialog)
#include "tst_folderdialog.moc"
