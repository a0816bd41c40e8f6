#include "CurrentUser.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "SpellChecker.h"
#include "TablesWindows.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmOperAddEdit.h"
#include "frmOperDeptAddEdit.h"
#include "frmOperation.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Fills the operation dialog and presses the button.
void fillOperation(frmOperAddEdit *d, const QString &description, const QString &rate,
                   const QString &department, const char *button = "cmdOK") {
    child<QLineEdit>(d, "txtDescription")->setText(description);
    if (!rate.isNull())
        child<QLineEdit>(d, "txtOperShopRate")->setText(rate);
    if (!department.isNull()) {
        auto *box = child<QComboBox>(d, "cboDept");
        box->setCurrentIndex(box->findText(department));
    }
    click(d, button);
}

void selectRow(QTreeWidget *list, const QString &text) {
    const QList<QTreeWidgetItem *> found = list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        qFatal("no row %s", qPrintable(text));
    list->setCurrentItem(found.first());
    found.first()->setSelected(true);
}
} // namespace

// The operations catalogue window and its two dialogs, driven by their control names.
class TestOperationWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemOpensTheWindowWithItsRight_data();
    void menuItemOpensTheWindowWithItsRight();
    void millAndDrill();
    void deletingDrillInADefaultSet();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void overheadWithTimeRecords();
    void departmentWithOperations();
    void noDepartmentYet();
    void operationChecks_data();
    void operationChecks();
    void departmentChecks_data();
    void departmentChecks();
    void editOfVanishedOperation();
    void rowDeletedWhileEditing();
    void okAndNewThenCancelReportsTrue();
    void overheadDialogHidesRateAndDepartment();
    void numbersAndRatesSortByValue();
    void editKeepsThePosition();
    void editMenuActsOnTheNoteOnly();
    void spellingChecksTheNote();

private:
    frmOperation *openCatalogue();
    qint64 addDepartment(const QString &name) const;
    qint64 addOperation(const QString &description, const QString &type, double rate = 0,
                        qint64 department = 0) const;
    QTreeWidget *list(const char *name) const { return child<QTreeWidget>(m_window, name); }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    frmOperation *m_window = nullptr;
};

void TestOperationWindows::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrencySymbol = QStringLiteral("$");
    RegisterTablesWindows(WindowCatalogue::instance());
}

void TestOperationWindows::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_window = nullptr;
}

void TestOperationWindows::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

frmOperation *TestOperationWindows::openCatalogue() {
    m_window = OpenWindow<frmOperation>(QStringLiteral("frmOperation"));
    return m_window;
}

qint64 TestOperationWindows::addDepartment(const QString &name) const {
    return m_folder->insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"), {name},
                            QStringLiteral("ID"));
}

qint64 TestOperationWindows::addOperation(const QString &description, const QString &type, double rate,
                                          qint64 department) const {
    return m_folder->insert(QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate, "
                                           "OperDepartment_ID) VALUES (?, ?, ?, ?)"),
                            {description, type, rate, department}, QStringLiteral("OperNo"));
}

void TestOperationWindows::menuItemOpensTheWindowWithItsRight_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("granted") << QStringList{"mnuTablesOperations"} << true;
    QTest::newRow("not granted") << QStringList{"mnuTablesTerms"} << false;
}

void TestOperationWindows::menuItemOpensTheWindowWithItsRight() {
    QFETCH(QStringList, codes);
    QFETCH(bool, opens);
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuTablesOperations")),
             QStringLiteral("frmOperation"));
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), codes);
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);

    MessageRecorder messages;
    frmOperation *window = openCatalogue();
    QCOMPARE(window != nullptr, opens);
    QCOMPARE(messages.texts(), opens ? QStringList() : QStringList{NoRightToOpenMessage()});
    if (!opens)
        return;
    QCOMPARE(window->windowTitle(), QStringLiteral("Operations"));
    QCOMPARE(child<QTabWidget>(window, "SSTabOper")->currentIndex(), 0);
    QVERIFY(list("lvwIN")->isVisible());
    QVERIFY(!list("tvwOper")->isVisible());
    QCOMPARE(child<QPushButton>(window, "cmdView")->text(), QStringLiteral("&View by Department"));
    QVERIFY(child<QPushButton>(window, "cmdNewOper")->isEnabled());
}

void TestOperationWindows::millAndDrill() {
    QVERIFY(openCatalogue());
    MessageRecorder messages;
    whenShown<frmOperDeptAddEdit>([](frmOperDeptAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Department"));
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Mill"));
        click(d, "cmdOK");
    });
    click(m_window, "cmdNewDept");
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Inhouse Operation"));
        fillOperation(d, QStringLiteral("Drill"), QStringLiteral("45"), QStringLiteral("Mill"));
    });
    click(m_window, "cmdNewOper");
    QCOMPARE(messages.texts(), QStringList());

    QTreeWidget *lvwIN = list("lvwIN");
    QCOMPARE(lvwIN->topLevelItemCount(), 1);
    QTreeWidgetItem *row = lvwIN->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("Drill"));
    QCOMPARE(row->text(1), QStringLiteral("$45.00"));
    QCOMPARE(row->text(2), QStringLiteral("Mill"));
    QCOMPARE(lvwIN->headerItem()->text(1), QStringLiteral("Rate $/hr"));
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT OperShopRate FROM Operation"))),
             Money::fromUnits(450000));

    click(m_window, "cmdView");
    QTreeWidget *tree = list("tvwOper");
    QVERIFY(tree->isVisible());
    QVERIFY(!lvwIN->isVisible());
    QCOMPARE(child<QPushButton>(m_window, "cmdView")->text(), QStringLiteral("&View by Operation"));
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *mill = tree->topLevelItem(0);
    QCOMPARE(mill->text(0), QStringLiteral("Mill"));
    QCOMPARE(mill->childCount(), 1);
    QCOMPARE(mill->child(0)->text(0), QStringLiteral("Drill"));
    QVERIFY(mill->isExpanded());

    // New Operation only while a department is chosen, which the dialog then shows.
    QVERIFY(!child<QPushButton>(m_window, "cmdNewOper")->isEnabled());
    selectRow(tree, QStringLiteral("Drill"));
    QVERIFY(!child<QPushButton>(m_window, "cmdNewOper")->isEnabled());
    selectRow(tree, QStringLiteral("Mill"));
    QVERIFY(child<QPushButton>(m_window, "cmdNewOper")->isEnabled());
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QCOMPARE(child<QComboBox>(d, "cboDept")->currentText(), QStringLiteral("Mill"));
        click(d, "cmdCancel");
    });
    click(m_window, "cmdNewOper");
}

void TestOperationWindows::deletingDrillInADefaultSet() {
    const qint64 drill =
        addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 45, addDepartment("Mill"));
    const qint64 set =
        m_folder->insert(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Std')"), {},
                         QStringLiteral("SetNo"));
    m_folder->exec(QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 1, ?)"),
                   {set, drill});
    QVERIFY(openCatalogue());
    MessageRecorder messages;
    selectRow(list("lvwIN"), QStringLiteral("Drill"));
    click(m_window, "cmdDelete");
    QCOMPARE(
        messages.texts(),
        QStringList{"This operation has been included in Default Operations for Estimate/Job. It cannot be "
                    "deleted!"});
    QCOMPARE(messages.last().title, QStringLiteral("Delete"));
    QCOMPARE(messages.last().icon, QMessageBox::Information);
    QCOMPARE(treeColumn(list("lvwIN"), 0), QStringList{"Drill"});
}

void TestOperationWindows::deleteAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("type");
    QTest::newRow("in-house, yes") << QMessageBox::Yes << 0 << QStringLiteral("I");
    QTest::newRow("in-house, no") << QMessageBox::No << 0 << QStringLiteral("I");
    QTest::newRow("overhead, yes") << QMessageBox::Yes << 1 << QStringLiteral("O");
    QTest::newRow("contracted, yes") << QMessageBox::Yes << 2 << QStringLiteral("C");
    QTest::newRow("contracted, no") << QMessageBox::No << 2 << QStringLiteral("C");
}

void TestOperationWindows::deleteAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, tab);
    QFETCH(QString, type);
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    const qint64 keep = addOperation(QStringLiteral("Bore"), type, 10, mill);
    const qint64 gone = addOperation(QStringLiteral("Drill"), type, 45, mill);
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'n')"), {gone});
    QVERIFY(openCatalogue());
    child<QTabWidget>(m_window, "SSTabOper")->setCurrentIndex(tab);
    const char *lists[] = {"lvwIN", "lvwOH", "lvwCO"};
    const char *deletes[] = {"cmdDelete", "cmdOHdelete", "cmdCOdelete"};
    QTreeWidget *shown = list(lists[tab]);
    QCOMPARE(treeColumn(shown, 0), (QStringList{"Bore", "Drill"}));
    // The list's icon tells which operation has a default note.
    QCOMPARE(shown->topLevelItem(1)->icon(0).cacheKey(),
             m_window->image(QStringLiteral("image 3")).cacheKey());
    QCOMPARE(shown->topLevelItem(0)->icon(0).cacheKey(),
             m_window->image(QStringLiteral("image 4")).cacheKey());

    selectRow(shown, QStringLiteral("Drill"));
    MessageRecorder messages;
    messages.answer(answer);
    click(m_window, deletes[tab]);
    QCOMPARE(messages.texts(), QStringList{"Delete this operation?"});
    QCOMPARE(messages.last().title, QStringLiteral("Delete"));
    const bool deleted = answer == QMessageBox::Yes;
    QCOMPARE(treeColumn(shown, 0), deleted ? QStringList{"Bore"} : (QStringList{"Bore", "Drill"}));
    // After the last row goes, the new last row is selected.
    if (deleted)
        QCOMPARE(shown->currentItem()->data(0, frmOperation::KeyRole).toLongLong(), keep);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM OperNote WHERE OperNo = ?"), {gone}).toInt(),
        deleted ? 0 : 1);
}

void TestOperationWindows::overheadWithTimeRecords() {
    const qint64 sweep = addOperation(QStringLiteral("Sweep"), QStringLiteral("O"));
    m_folder->exec(QStringLiteral("INSERT INTO TimeLog (OperNo) VALUES (?)"), {sweep});
    QVERIFY(openCatalogue());
    child<QTabWidget>(m_window, "SSTabOper")->setCurrentIndex(1);
    selectRow(list("lvwOH"), QStringLiteral("Sweep"));
    MessageRecorder messages;
    click(m_window, "cmdOHdelete");
    QCOMPARE(messages.texts(),
             QStringList{"This operation has been included in time management. It cannot be deleted!"});
    QCOMPARE(treeColumn(list("lvwOH"), 0), QStringList{"Sweep"});
}

void TestOperationWindows::departmentWithOperations() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    addDepartment(QStringLiteral("Lathe"));
    addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 45, mill);
    QVERIFY(openCatalogue());
    click(m_window, "cmdView");
    QTreeWidget *tree = list("tvwOper");
    MessageRecorder messages;
    selectRow(tree, QStringLiteral("Mill"));
    click(m_window, "cmdDelete");
    QCOMPARE(messages.texts(),
             QStringList{"Please delete the operation(s) first before deleting the department."});
    messages.clear();
    messages.answer(QMessageBox::Yes);
    selectRow(tree, QStringLiteral("Lathe"));
    click(m_window, "cmdDelete");
    QCOMPARE(messages.texts(), QStringList{"Delete this department?"});
    QCOMPARE(treeColumn(tree, 0), QStringList{"Mill"});
    QVERIFY(tree->isVisible());
}

void TestOperationWindows::noDepartmentYet() {
    QVERIFY(openCatalogue());
    MessageRecorder messages;
    // In the list view New Operation opens the dialog, which refuses without a department.
    click(m_window, "cmdNewOper");
    QCOMPARE(messages.texts(),
             QStringList{"You may not add an inhouse operation without any department defined!. "
                         "Please add the department first."});
    QCOMPARE(messages.last().title, QStringLiteral("New Inhouse Operation"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QVERIFY(!QApplication::activeModalWidget());

    click(m_window, "cmdView");
    QTreeWidget *tree = list("tvwOper");
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("There are no items to view"));
    QCOMPARE(tree->topLevelItem(0)->data(0, frmOperation::KeyTextRole).toString(), QStringLiteral("K1"));
    selectRow(tree, QStringLiteral("There are no items to view"));
    QVERIFY(!child<QPushButton>(m_window, "cmdNewOper")->isEnabled());
    messages.clear();
    click(m_window, "cmdEdit");
    click(m_window, "cmdDelete");
    QCOMPARE(messages.texts(), QStringList());

    // Adding a department keeps the tree view and shows the department.
    whenShown<frmOperDeptAddEdit>([](frmOperDeptAddEdit *d) {
        child<QLineEdit>(d, "txtDescription")->setText(QStringLiteral("Mill"));
        click(d, "cmdOK");
    });
    click(m_window, "cmdNewDept");
    QVERIFY(tree->isVisible());
    QCOMPARE(treeColumn(tree, 0), QStringList{"Mill"});
}

void TestOperationWindows::operationChecks_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("message");

    QTest::newRow("blank") << QString() << QStringLiteral("45") << QStringLiteral("Mill")
                           << QStringLiteral("Description may not be blank!");
    QTest::newRow("duplicate in other case")
        << QStringLiteral("BORE") << QStringLiteral("45") << QStringLiteral("Mill")
        << QStringLiteral("BORE already exists!");
    QTest::newRow("rate zero") << QStringLiteral("Drill") << QStringLiteral("0") << QStringLiteral("Mill")
                               << QStringLiteral("Invalid Shop Rate!");
    QTest::newRow("rate too high") << QStringLiteral("Drill") << QStringLiteral("1000")
                                   << QStringLiteral("Mill") << QStringLiteral("Invalid Shop Rate!");
    QTest::newRow("rate not a number") << QStringLiteral("Drill") << QStringLiteral("4.5.1")
                                       << QStringLiteral("Mill") << QStringLiteral("Invalid Shop Rate!");
    QTest::newRow("no department") << QStringLiteral("Drill") << QStringLiteral("45") << QString()
                                   << QStringLiteral("Department may not be blank!");
    QTest::newRow("blanks only pass")
        << QStringLiteral("  ") << QStringLiteral("999.99") << QStringLiteral("Mill") << QString();
}

void TestOperationWindows::operationChecks() {
    QFETCH(QString, description);
    QFETCH(QString, rate);
    QFETCH(QString, department);
    QFETCH(QString, message);
    addOperation(QStringLiteral("Bore"), QStringLiteral("I"), 10, addDepartment(QStringLiteral("Mill")));
    MessageRecorder messages;
    frmOperAddEdit dialog;
    bool stillOpen = false;
    whenShown<frmOperAddEdit>([&](frmOperAddEdit *d) {
        fillOperation(d, description, rate, department);
        stillOpen = d->isVisible();
        if (stillOpen)
            click(d, "cmdCancel");
    });
    const bool saved = dialog.startUp(FormMode::Add, 0, 0, QString());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(messages.last().title, QStringLiteral("New Inhouse Operation"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
    }
    QCOMPARE(stillOpen, !message.isEmpty());
    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Operation")).toInt(), saved ? 2 : 1);
}

void TestOperationWindows::departmentChecks_data() {
    QTest::addColumn<FormMode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank") << FormMode::Add << QString() << QStringLiteral("Description may not be blank!");
    QTest::newRow("duplicate in other case")
        << FormMode::Add << QStringLiteral("mill") << QStringLiteral("mill already exists!");
    QTest::newRow("own row in other case") << FormMode::Edit << QStringLiteral("MILL") << QString();
}

void TestOperationWindows::departmentChecks() {
    QFETCH(FormMode, mode);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    MessageRecorder messages;
    frmOperDeptAddEdit dialog;
    whenShown<frmOperDeptAddEdit>([&](frmOperDeptAddEdit *d) {
        QCOMPARE(child<QPushButton>(d, "cmdOKNew")->isEnabled(), mode == FormMode::Add);
        child<QLineEdit>(d, "txtDescription")->setText(name);
        click(d, "cmdOK");
        if (d->isVisible())
            click(d, "cmdCancel");
    });
    const bool saved = dialog.startUp(mode, mode == FormMode::Add ? 0 : mill);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(saved, message.isEmpty());
    if (saved)
        QCOMPARE(
            m_folder->scalar(QStringLiteral("SELECT Department FROM OperDepartment WHERE ID = ?"), {mill})
                .toString(),
            name);
}

void TestOperationWindows::editOfVanishedOperation() {
    MessageRecorder messages;
    frmOperAddEdit operation;
    QVERIFY(!operation.startUp(FormMode::Edit, 999, 0, QStringLiteral("C")));
    QCOMPARE(messages.texts(), QStringList{"999 record id not found! Operation table may need to be fixed!"});
    QCOMPARE(messages.last().title, QStringLiteral("Edit Contracted Operation"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    messages.clear();
    frmOperDeptAddEdit department;
    QVERIFY(!department.startUp(FormMode::Edit, 77));
    QCOMPARE(messages.texts(),
             QStringList{"77 record id not found! Operdepartment table may need to be fixed!"});
    QCOMPARE(messages.last().title, QStringLiteral("Edit Department"));
}

void TestOperationWindows::rowDeletedWhileEditing() {
    const qint64 saw = addOperation(QStringLiteral("Saw"), QStringLiteral("C"));
    MessageRecorder messages;
    frmOperAddEdit dialog;
    whenShown<frmOperAddEdit>([&](frmOperAddEdit *d) {
        QCOMPARE(child<QLineEdit>(d, "txtDescription")->text(), QStringLiteral("Saw"));
        // Another workstation deletes it meanwhile.
        m_folder->exec(QStringLiteral("DELETE FROM Operation WHERE OperNo = ?"), {saw});
        fillOperation(d, QStringLiteral("Band saw"), QString(), QString());
        if (d->isVisible())
            click(d, "cmdCancel");
    });
    QVERIFY(!dialog.startUp(FormMode::Edit, saw, 0, QStringLiteral("C")));
    QCOMPARE(messages.texts(), QStringList{QString::number(saw) +
                                           " record id not found! Operation table may need to be fixed!"});
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Operation")).toInt(), 0);
}

void TestOperationWindows::okAndNewThenCancelReportsTrue() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET jobonerate = 55.5"));
    MessageRecorder messages;
    frmOperAddEdit dialog;
    whenShown<frmOperAddEdit>([&](frmOperAddEdit *d) {
        QCOMPARE(child<QComboBox>(d, "cboDept")->currentText(), QStringLiteral("Mill"));
        QCOMPARE(child<QLineEdit>(d, "txtOperShopRate")->text(), QStringLiteral("55.50"));
        child<QPlainTextEdit>(d, "Text1")->setPlainText(QStringLiteral("Deburr after"));
        fillOperation(d, QStringLiteral("Drill"), QStringLiteral("12.5"), QString(), "cmdOKNew");
        QVERIFY(d->isVisible());
        // Emptied for the next one: no department, the default rate again.
        QCOMPARE(child<QLineEdit>(d, "txtDescription")->text(), QString());
        QCOMPARE(child<QComboBox>(d, "cboDept")->currentIndex(), -1);
        QCOMPARE(child<QLineEdit>(d, "txtOperShopRate")->text(), QStringLiteral("55.50"));
        QCOMPARE(child<QPlainTextEdit>(d, "Text1")->toPlainText(), QString());
        click(d, "cmdCancel");
    });
    QVERIFY(dialog.startUp(FormMode::Add, 0, mill, QString()));
    QCOMPARE(messages.texts(), QStringList());
    QSqlQuery q = m_folder->exec(QStringLiteral("SELECT o.OperShopRate, o.OperDepartment_ID, n.Note FROM "
                                                "Operation o JOIN OperNote n ON n.OperNo = o.OperNo"));
    QVERIFY(q.next());
    QCOMPARE(Money::fromSql(q.value(0)), Money::fromUnits(125000));
    QCOMPARE(q.value(1).toLongLong(), mill);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Deburr after"));

    frmOperAddEdit again;
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) { click(d, "cmdCancel"); });
    QVERIFY(!again.startUp(FormMode::Add, 0, 0, QString()));
}

void TestOperationWindows::overheadDialogHidesRateAndDepartment() {
    MessageRecorder messages;
    frmOperAddEdit dialog;
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Overhead Operation"));
        for (const char *name : {"txtOperShopRate", "cboDept", "lblShopRate", "lblDepartment"})
            QVERIFY2(!child(d, name)->isVisible(), name);
        QVERIFY(child(d, "txtDescription")->isVisible());
        // Enter in the description is OK, as in every small dialog of the catalogue.
        auto *description = child<QLineEdit>(d, "txtDescription");
        description->setFocus();
        QTest::keyClicks(description, QStringLiteral("Sweep"));
        QTest::keyClick(description, Qt::Key_Return);
        if (d->isVisible())
            click(d, "cmdCancel");
    });
    // No department is needed for an overhead operation.
    QVERIFY(dialog.startUp(FormMode::Add, 0, 0, QStringLiteral("O")));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OperType FROM Operation")).toString(),
             QStringLiteral("O"));
}

void TestOperationWindows::numbersAndRatesSortByValue() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    addOperation(QStringLiteral("A"), QStringLiteral("I"), 100, mill);
    addOperation(QStringLiteral("B"), QStringLiteral("I"), 9, mill);
    addOperation(QStringLiteral("C"), QStringLiteral("I"), 1250, mill);
    // A number of five digits shows whole.
    m_folder->exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType, OperShopRate, "
                                  "OperDepartment_ID) VALUES (12345, 'D', 'I', 45, ?)"),
                   {mill});
    QVERIFY(openCatalogue());
    QTreeWidget *lvwIN = list("lvwIN");
    QCOMPARE(treeColumn(lvwIN, 1), (QStringList{"$100.00", "$9.00", "$1,250.00", "$45.00"}));
    QCOMPARE(treeColumn(lvwIN, 3).last(), QStringLiteral("12345"));
    QTest::mouseClick(lvwIN->header()->viewport(), Qt::LeftButton, {},
                      QPoint(lvwIN->header()->sectionViewportPosition(1) + 5, 5));
    QCOMPARE(treeColumn(lvwIN, 0), (QStringList{"B", "D", "A", "C"}));
    // The sort column stays for later refills, and stays ascending when clicked again.
    QTest::mouseClick(lvwIN->header()->viewport(), Qt::LeftButton, {},
                      QPoint(lvwIN->header()->sectionViewportPosition(1) + 5, 5));
    m_window->LoadList(lvwIN, QStringLiteral("I"));
    QCOMPARE(treeColumn(lvwIN, 0), (QStringList{"B", "D", "A", "C"}));
    QTest::mouseClick(lvwIN->header()->viewport(), Qt::LeftButton, {},
                      QPoint(lvwIN->header()->sectionViewportPosition(3) + 5, 5));
    QCOMPARE(treeColumn(lvwIN, 0).last(), QStringLiteral("D"));
}

void TestOperationWindows::editKeepsThePosition() {
    for (const char *name : {"Bore", "Cut", "Drill", "Face"})
        addOperation(QLatin1String(name), QStringLiteral("C"));
    QVERIFY(openCatalogue());
    child<QTabWidget>(m_window, "SSTabOper")->setCurrentIndex(2);
    QTreeWidget *lvwCO = list("lvwCO");
    selectRow(lvwCO, QStringLiteral("Drill"));
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Contracted Operation"));
        QVERIFY(!child<QPushButton>(d, "cmdOKNew")->isEnabled());
        fillOperation(d, QStringLiteral("Anodize"), QString(), QString());
    });
    const QPoint at = lvwCO->visualItemRect(lvwCO->currentItem()).center();
    QTest::mouseClick(lvwCO->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lvwCO->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(treeColumn(lvwCO, 0), (QStringList{"Anodize", "Bore", "Cut", "Face"}));
    QCOMPARE(lvwCO->currentItem()->text(0), QStringLiteral("Cut"));
}

void TestOperationWindows::editMenuActsOnTheNoteOnly() {
    MessageRecorder messages;
    frmOperAddEdit dialog;
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QApplication::setActiveWindow(d);
        auto *description = child<QLineEdit>(d, "txtDescription");
        auto *note = child<QPlainTextEdit>(d, "Text1");
        description->setText(QStringLiteral("Sweep"));
        description->setFocus();
        description->selectAll();
        child<QAction>(d, "mnuCut")->trigger();
        QCOMPARE(description->text(), QStringLiteral("Sweep"));

        note->setPlainText(QStringLiteral("Sweep floor"));
        note->setFocus();
        note->selectAll();
        child<QAction>(d, "mnuCut")->trigger();
        QCOMPARE(note->toPlainText(), QString());
        child<QAction>(d, "mnuPaste")->trigger();
        child<QAction>(d, "mnuPaste")->trigger();
        QCOMPARE(note->toPlainText(), QStringLiteral("Sweep floorSweep floor"));
        click(d, "cmdCancel");
    });
    QVERIFY(!dialog.startUp(FormMode::Add, 0, 0, QStringLiteral("O")));
    QCOMPARE(dialog.mnuEdit->title(), QStringLiteral("&Edit"));
    QCOMPARE(dialog.mnuTools->title(), QStringLiteral("&Tools"));
}

void TestOperationWindows::spellingChecksTheNote() {
    if (!SpellChecker::shared())
        QSKIP("no dictionary installed");
    MessageRecorder messages;
    frmOperAddEdit dialog;
    QStringList asked;
    dialog.setSpellingDecider([&asked](const QString &word, const QStringList &) {
        asked.append(word);
        if (word == QLatin1String("teh"))
            return SpellingDecision{SpellingDecision::Change, QStringLiteral("the")};
        return SpellingDecision{SpellingDecision::Ignore, QString()};
    });
    whenShown<frmOperAddEdit>([](frmOperAddEdit *d) {
        QApplication::setActiveWindow(d);
        auto *note = child<QPlainTextEdit>(d, "Text1");
        note->setPlainText(QStringLiteral("Deburr teh edges"));
        // Only the note is checked: with the focus elsewhere F7 does nothing.
        child<QLineEdit>(d, "txtDescription")->setFocus();
        child<QAction>(d, "mnuSpelling")->trigger();
        QCOMPARE(note->toPlainText(), QStringLiteral("Deburr teh edges"));
        note->setFocus();
        child<QAction>(d, "mnuSpelling")->trigger();
        QCOMPARE(note->toPlainText(), QStringLiteral("Deburr the edges"));
        click(d, "cmdCancel");
    });
    dialog.startUp(FormMode::Add, 0, 0, QStringLiteral("O"));
    QVERIFY(asked.contains(QStringLiteral("teh")));
    QCOMPARE(child<QAction>(&dialog, "mnuSpelling")->shortcut(), QKeySequence(Qt::Key_F7));
}

QTEST_MAIN(TestOperationWindows)
#include "tst_operationwindows.moc"
