#include "CurrentUser.h"
#include "FindDialog.h"
#include "FindSearch.h"
#include "FoundList.h"
#include "Grid.h"
#include "MessageRecorder.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
const QString kRecordWindow = QStringLiteral("frmMakerRecord");

// A record window that keeps the keys it was sent to, and refuses when told to.
class MakerRecordWindow : public QWidget, public RecordTarget {
    Q_OBJECT
public:
    bool goToRecord(qint64 key) override {
        keys << key;
        return !refuse;
    }
    QList<qint64> keys;
    bool refuse = false;
};

// A find pair over Manufacturer (ID, Company), a table small enough to show the base alone.
FindDialogSetup makerSetup() {
    FindDialogSetup setup;
    setup.windowName = QStringLiteral("frmMakerFind");
    setup.caption = QStringLiteral("Goto Maker");
    setup.nameOption = QStringLiteral("By Name");
    setup.keyOption = QStringLiteral("By Number");
    setup.cancelName = QStringLiteral("cndCancel");
    setup.table = QStringLiteral("Manufacturer");
    setup.nameField = QStringLiteral("Company");
    setup.keyField = QStringLiteral("ID");
    setup.list.windowName = QStringLiteral("frmMakerFound");
    setup.list.caption = QStringLiteral("Maker Found");
    setup.list.gridName = QStringLiteral("sprMakerFound");
    setup.list.columns = {{QStringLiteral("ID"), QStringLiteral("No."), 0.2, GridType::Integer},
                          {QStringLiteral("Company"), QStringLiteral("Name")}};
    setup.list.recordWindow = kRecordWindow;
    setup.list.missingText = QStringLiteral("Maker %1 is gone.");
    return setup;
}

// Acts on the found list once its modal loop runs; anything else that is modal is closed.
void whenListShown(const std::function<void(FoundList *)> &act) {
    QTimer::singleShot(0, [act] {
        if (auto *list = qobject_cast<FoundList *>(QApplication::activeModalWidget())) {
            QVERIFY(QTest::qWaitForWindowExposed(list));
            act(list);
            // A list the act left open would hold the test for ever.
            if (list->isVisible()) {
                list->close();
                QFAIL("the found list is still open");
            }
            return;
        }
        if (QWidget *other = QApplication::activeModalWidget())
            other->close();
        QFAIL("the found list is not shown");
    });
}
} // namespace

// The find dialog and found list of every record window, on a small table of their own.
class TestFindDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void patterns_data();
    void patterns();
    void textHeldToTheField_data();
    void textHeldToTheField();
    void onlyPlainNamesReachTheStatement();

    void designedState();
    void noMatchKeepsTheDialog();
    void selectWithoutClickTakesFirstRow();
    void doubleClickChoosesThatRow();
    void cancelAndEscapeChooseNothing();
    void rowDeletedMeanwhileIsTold();
    void listFollowsItsLayout();

private:
    // Lists in the dialog: picks the option, types the text and presses "&List".
    void list(FindDialog &dialog, bool byName, const QString &text);
    MakerRecordWindow *recordWindow() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<QMdiArea> m_area;
    QList<qint64> m_ids; // of the makers below, in order
};

void TestFindDialog::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_messages = std::make_unique<MessageRecorder>();
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    WindowCatalogue::instance().addWindow(kRecordWindow, QString(), [] { return new MakerRecordWindow; });
    m_ids.clear();
    // Twelve rows, so that a key search for 1 meets 1, 10, 11 and 12; the last has no name.
    const QStringList names{
        QStringLiteral("Acme Tool"),     QStringLiteral("Pacific Acme"),  QStringLiteral("acorn"),
        QStringLiteral("O'Brien Steel"), QStringLiteral("Say \"Hi\" Co"), QStringLiteral("A*B Works"),
        QStringLiteral("AB1 Supply"),    QStringLiteral("ABC Supply"),    QStringLiteral(" Acme Spaced"),
        QStringLiteral("Zeta"),          QStringLiteral("Zeta"),          QString()};
    for (const QString &name : names)
        m_ids << m_folder->insert(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES (?)"),
                                  {name.isNull() ? QVariant() : QVariant(name)}, QStringLiteral("ID"));
    QCOMPARE(m_ids.first(), 1);
}

void TestFindDialog::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    WindowCatalogue::instance().remove(kRecordWindow);
    ClearCurrentUser();
    m_messages.reset();
    m_folder.reset();
}

void TestFindDialog::list(FindDialog &dialog, bool byName, const QString &text) {
    child<QRadioButton>(&dialog, byName ? QStringLiteral("optFind1") : QStringLiteral("optFind2"))
        ->setChecked(true);
    child<QLineEdit>(&dialog, QStringLiteral("txtData"))->setText(text);
    child<QPushButton>(&dialog, QStringLiteral("cmdFind"))->click();
}

MakerRecordWindow *TestFindDialog::recordWindow() const {
    return qobject_cast<MakerRecordWindow *>(WindowRegistry::instance().find(kRecordWindow));
}

void TestFindDialog::patterns_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("found"); // in the order listed

    // By name the list is in name order (then key); by key in key order.
    QTest::newRow("prefix, any case") << true << "ac" << QList<qint64>{1, 3};
    QTest::newRow("capitals") << true << "ACME" << QList<qint64>{1};
    QTest::newRow("not trimmed") << true << " acme" << QList<qint64>{9};
    QTest::newRow("empty: every named row") << true << "" << QList<qint64>{9, 6, 7, 8, 1, 3, 4, 2, 5, 10, 11};
    QTest::newRow("apostrophe") << true << "o'b" << QList<qint64>{4};
    QTest::newRow("double quote") << true << "say \"h" << QList<qint64>{5};
    QTest::newRow("typed wildcard keeps its meaning") << true << "?c" << QList<qint64>{1, 3};
    QTest::newRow("typed star") << true << "a*works" << QList<qint64>{6};
    QTest::newRow("bracketed star is itself") << true << "a[*]" << QList<qint64>{6};
    QTest::newRow("digit wildcard") << true << "ab#" << QList<qint64>{7};
    QTest::newRow("same names stay apart") << true << "zeta" << QList<qint64>{10, 11};
    QTest::newRow("no match") << true << "nothing" << QList<qint64>{};
    QTest::newRow("key 1") << false << "1" << QList<qint64>{1, 10, 11, 12};
    QTest::newRow("key 12") << false << "12" << QList<qint64>{12};
    QTest::newRow("empty key: every row")
        << false << "" << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QTest::newRow("letters under key") << false << "a" << QList<qint64>{};
    QTest::newRow("key wildcard") << false << "?" << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

void TestFindDialog::textHeldToTheField_data() {
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kept");

    QTest::newRow("32,767 brackets by name") << true << QString(32767, u'[') << kFindNameLength;
    QTest::newRow("32,767 letters by name") << true << QString(32767, u'x') << kFindNameLength;
    QTest::newRow("32,767 digits by number") << false << QString(32767, u'1') << kFindKeyLength;
    QTest::newRow("field length + 1") << true << QString(kFindNameLength + 1, u'a') << kFindNameLength;
    QTest::newRow("field length") << true << QString(kFindNameLength, u'a') << kFindNameLength;
}

void TestFindDialog::textHeldToTheField() {
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(int, kept);

    FindDialog dialog(makerSetup());
    child<QRadioButton>(&dialog, byName ? QStringLiteral("optFind1") : QStringLiteral("optFind2"))
        ->setChecked(true);
    auto *box = child<QLineEdit>(&dialog, QStringLiteral("txtData"));
    box->setText(typed);
    QCOMPARE(box->text(), typed.left(kept));

    // The search with what the box kept runs and finds nothing, on either engine.
    QSqlQuery result;
    QString error;
    QVERIFY2(RunFind(dialog.query(), result, &error), qPrintable(error));
    QVERIFY(!result.next());
}

void TestFindDialog::patterns() {
    QFETCH(bool, byName);
    QFETCH(QString, typed);
    QFETCH(QList<qint64>, found);

    FindDialog dialog(makerSetup());
    child<QRadioButton>(&dialog, byName ? QStringLiteral("optFind1") : QStringLiteral("optFind2"))
        ->setChecked(true);
    child<QLineEdit>(&dialog, QStringLiteral("txtData"))->setText(typed);
    const FindQuery query = dialog.query();

    // The typed text reaches the statement only as its bound pattern.
    const std::optional<CriteriaSql> sql = FindSql(query);
    QVERIFY(sql);
    if (typed.size() > 2)
        QVERIFY(!sql->clause.contains(typed, Qt::CaseInsensitive));
    QCOMPARE(sql->values, QVariantList{typed + u'*'});

    QSqlQuery result;
    QString error;
    QVERIFY2(RunFind(query, result, &error), qPrintable(error));
    QList<qint64> keys;
    while (result.next())
        keys << result.value(FoundKeyField()).toLongLong();
    QCOMPARE(keys, found);
}

void TestFindDialog::onlyPlainNamesReachTheStatement() {
    FindQuery query;
    query.table = QStringLiteral("Manufacturer");
    query.keyField = QStringLiteral("ID");
    query.shown = {QStringLiteral("Company")};
    query.criteria = PrefixCriteria(query.table, QStringLiteral("Company"), QStringLiteral("a"));
    QVERIFY(FindSql(query));

    FindQuery badColumn = query;
    badColumn.shown << QStringLiteral("Company; DELETE FROM Manufacturer");
    QString error;
    QVERIFY(!FindSql(badColumn, &error));
    QVERIFY(!error.isEmpty());

    FindQuery badField = query;
    badField.criteria = PrefixCriteria(query.table, QStringLiteral("Company--"), QStringLiteral("a"));
    QVERIFY(!FindSql(badField));
    QVERIFY(!RecordExists(QStringLiteral("Manufacturer x"), QStringLiteral("ID"), 1));
    QCOMPARE(RecordExists(QStringLiteral("Manufacturer"), QStringLiteral("ID"), 1),
             std::optional<bool>(true));
    QCOMPARE(RecordExists(QStringLiteral("Manufacturer"), QStringLiteral("ID"), 99),
             std::optional<bool>(false));
}

void TestFindDialog::designedState() {
    FindDialog dialog(makerSetup());
    QCOMPARE(dialog.objectName(), QStringLiteral("frmMakerFind"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Goto Maker"));
    QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("optFind1"))->isChecked());
    QCOMPARE(child<QRadioButton>(&dialog, QStringLiteral("optFind2"))->text(), QStringLiteral("By Number"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("Label1"))->text(),
             QStringLiteral("Enter the Number or Name Here:"));
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtData"))->text(), QString());
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("cmdFind"))->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("cndCancel"))->text(), QStringLiteral("&Cancel"));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel")));

    FoundList list(makerSetup().list);
    QCOMPARE(list.objectName(), QStringLiteral("frmMakerFound"));
    QCOMPARE(list.windowTitle(), QStringLiteral("Maker Found"));
    Grid *grid = child<Grid>(&list, QStringLiteral("sprMakerFound"));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QVERIFY(child<QPushButton>(&list, QStringLiteral("cmdSelect"))->isDefault());
}

void TestFindDialog::noMatchKeepsTheDialog() {
    FindDialog dialog(makerSetup());
    dialog.show();
    list(dialog, false, QStringLiteral("x"));
    QCOMPARE(m_messages->shown().size(), 1);
    const MessageRequest told = m_messages->last();
    QCOMPARE(told.text, QStringLiteral("No Matching Records Found!"));
    QCOMPARE(told.title, QStringLiteral("Empty Results!"));
    QCOMPARE(told.icon, QMessageBox::Warning);
    QCOMPARE(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Still open for another try, with what was chosen and typed.
    QVERIFY(dialog.isVisible());
    QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("optFind2"))->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, QStringLiteral("txtData"))->text(), QStringLiteral("x"));
    QVERIFY(!recordWindow());
}

void TestFindDialog::selectWithoutClickTakesFirstRow() {
    FindDialog dialog(makerSetup());
    QSignalSpy chosen(&dialog, &FindDialog::recordChosen);
    dialog.show();
    bool listed = false;
    whenListShown([&](FoundList *list) {
        listed = true;
        // The dialog made way for the list.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(gridColumn(list->grid(), 0), QStringList({"1", "10", "11", "12"}));
        child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    list(dialog, false, QStringLiteral("1"));
    QVERIFY(listed);
    QCOMPARE(dialog.ChosenKey, 1);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toLongLong(), 1);
    QVERIFY(recordWindow());
    QCOMPARE(recordWindow()->keys, QList<qint64>{1});
    QVERIFY(m_messages->shown().isEmpty());
}

void TestFindDialog::doubleClickChoosesThatRow() {
    FindDialog dialog(makerSetup());
    dialog.show();
    whenListShown([&](FoundList *list) {
        Grid *grid = list->grid();
        const QModelIndex third = grid->model()->index(2, 1);
        const QPoint at = grid->visualRect(third).center();
        // A click, then the second click as the platform reports it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &twice);
    });
    list(dialog, false, QStringLiteral("1"));
    QCOMPARE(dialog.ChosenKey, 11);
    QCOMPARE(recordWindow()->keys, QList<qint64>{11});
}

void TestFindDialog::cancelAndEscapeChooseNothing() {
    FindDialog dialog(makerSetup());
    dialog.show();
    // Escape leaves the find dialog open.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    whenListShown([&](FoundList *list) {
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(list->isVisible());
        child<QPushButton>(list, QStringLiteral("cmdCancel"))->click();
    });
    list(dialog, true, QStringLiteral("ac"));
    QCOMPARE(dialog.ChosenKey, 0);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!recordWindow());
    QVERIFY(m_messages->shown().isEmpty());
}

void TestFindDialog::rowDeletedMeanwhileIsTold() {
    FindDialog dialog(makerSetup());
    dialog.show();
    whenListShown([&](FoundList *list) {
        // Another workstation deletes the row the list shows first.
        m_folder->exec(QStringLiteral("DELETE FROM Manufacturer WHERE ID = ?"), {m_ids[0]});
        child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    list(dialog, true, QStringLiteral("acme t"));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Maker 1 is gone.")});
    QCOMPARE(m_messages->last().icon, QMessageBox::Information);
    QVERIFY(!recordWindow());

    // A row added after the dialog opened is found and reached.
    const qint64 added = m_folder->insert(QStringLiteral("INSERT INTO Manufacturer (Company) VALUES (?)"),
                                          {QStringLiteral("Acme Tool II")}, QStringLiteral("ID"));
    FindDialog again(makerSetup());
    again.show();
    whenListShown([&](FoundList *list) {
        QCOMPARE(list->grid()->rowCount(), 1);
        child<QPushButton>(list, QStringLiteral("cmdSelect"))->click();
    });
    list(again, true, QStringLiteral("acme t"));
    QCOMPARE(recordWindow()->keys, QList<qint64>{added});
}

void TestFindDialog::listFollowsItsLayout() {
    FindDialog dialog(makerSetup());
    FoundList list(makerSetup().list);
    QVERIFY(list.search(dialog.query()));
    list.show();
    for (const QSize size : {QSize(600, 300), QSize(900, 500)}) {
        list.resize(size);
        const QRect grid = list.grid()->geometry();
        const QRect select = child<QPushButton>(&list, QStringLiteral("cmdSelect"))->geometry();
        const QRect cancel = child<QPushButton>(&list, QStringLiteral("cmdCancel"))->geometry();
        // The grid takes the window less its margins; the buttons sit below it, side by side,
        // centred on the window's middle.
        QVERIFY(grid.width() > size.width() - 20 && grid.right() < size.width());
        QVERIFY(grid.bottom() < select.top() && select.top() == cancel.top());
        QVERIFY(cancel.bottom() < size.height());
        QVERIFY(select.right() < cancel.left());
        QVERIFY(qAbs((select.left() + cancel.right()) / 2 - size.width() / 2) <= 2);
        // The columns share the grid: the number a fifth, the name the rest.
        const int first = list.grid()->columnWidth(0);
        const int second = list.grid()->columnWidth(1);
        QVERIFY(qAbs(second - 4 * first) <= 6);
        QVERIFY(first + second < grid.width() && first + second > grid.width() - 40);
    }
}

QTEST_MAIN(TestFindDialog)
#include "tst_finddialog.moc"
