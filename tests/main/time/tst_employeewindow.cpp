#include "CurrentUser.h"
#include "DateText.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "RecordNavigator.h"
#include "RecordTarget.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEmpSalary.h"
#include "frmEmployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace {
void type(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}
} // namespace

// The employee window, driven by its controls.
class TestEmployeeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstEmployeeFromTheNoRecordsQuestion();
    void noRecordsAnsweredNoOpensNothing();
    void opensOnHighestNumberWithNamesByName();
    void modeSetsControls_data();
    void modeSetsControls();
    void supervisorChecksMultipleJobs();
    void terminationDateFollowsStatus();
    void emptyExemptionsBecomeZero();
    void filters_data();
    void filters();
    void suspendedGoByName();
    void nameListMovesTheWindow();
    void refusalShowsTabAndFocus();
    void closeYesWithBadSSNKeepsAdding();
    void failedSalaryInsertKeepsTheEntry();
    void withoutShowDollarNoPay();
    void listsFollowLookupChanges();
    void cancelShowsStoredValues();
    void editKeepsPay();
    void salaryHistoryWritesPayBack();

private:
    qint64 addEmployee(const QString &first, const QString &last,
                       const QString &status = QStringLiteral("Active"), bool signedIn = false,
                       const QString &position = QString());
    frmEmployee *open();
    // Types Ann Baker of the day shift into a window in Add.
    void typeAnn(frmEmployee *w);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
    qint64 m_day = 0;
};

void TestEmployeeWindow::initTestCase() {
    RegisterEmployeeWindows(WindowCatalogue::instance());
    RegisterEmployeeExtraWindows(WindowCatalogue::instance());
}

void TestEmployeeWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1200, 800);
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    m_day = m_folder->insert(QStringLiteral("INSERT INTO Shifts (Description) VALUES (?)"),
                             {QStringLiteral("Day")}, QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('ON', 'Ontario')"));
}

void TestEmployeeWindow::cleanup() {
    {
        MessageRecorder recorder;
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    ClearCurrentUser();
    m_folder.reset();
}

qint64 TestEmployeeWindow::addEmployee(const QString &first, const QString &last, const QString &status,
                                       bool signedIn, const QString &position) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Employee (FirstName, LastName, EmpStatus, ShiftsID, SignedIn, "
                       "Position, StartPay, CurrPay, StartFrq, CurrFrq, SSN) "
                       "VALUES (?, ?, ?, ?, ?, ?, 18.125, 19.5, 'Hourly', 'Weekly', '111-22-3333')"),
        {first, last, status, m_day, signedIn ? 1 : 0, position}, QStringLiteral("EmpID"));
}

frmEmployee *TestEmployeeWindow::open() {
    return OpenWindow<frmEmployee>(QStringLiteral("frmEmployee"));
}

void TestEmployeeWindow::typeAnn(frmEmployee *w) {
    type(box(w, "txtFirstName"), QStringLiteral("Ann"));
    type(box(w, "txtLastName"), QStringLiteral("Baker"));
    pick(combo(w, "dbcShift"), QStringLiteral("Day"));
}

void TestEmployeeWindow::firstEmployeeFromTheNoRecordsQuestion() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileEmployee")),
             QStringLiteral("frmEmployee"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    frmEmployee *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Employees"));
    QCOMPARE(
        recorder.texts(),
        QStringList{"There are no records in the database. Before you can use the Employee module you must "
                    "add at least one Employee. Would you like to do so now?"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Add"));
    QVERIFY(!combo(w, "cboDisplay")->isEnabled());
    QVERIFY(!child(w, "datEmployee")->isEnabled());
    QCOMPARE(box(w, "txtEmpID")->text(), QStringLiteral("???"));
    QCOMPARE(combo(w, "cboStatus")->currentText(), QStringLiteral("Active"));
    for (const char *name : {"txtEState", "txtEFederal", "txtEOther"})
        QCOMPARE(box(w, name)->text(), QStringLiteral("0"));
    QVERIFY(!child(w, "Frame11")->isHidden());
    QCOMPARE(w->focusWidget(), box(w, "txtFirstName"));

    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    typeAnn(w);
    child<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
    QTest::keyClicks(box(w, "mskSSN"), QStringLiteral("123456789"));
    child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    type(box(w, "txtNewSalary"), QStringLiteral("18.50"));
    pick(combo(w, "cboNewFreq"), QStringLiteral("Hourly"));
    click(w, "cmdSave");
    QVERIFY(!w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);

    QSqlQuery q =
        m_folder->exec(QStringLiteral("SELECT EmpID, SSN, StartPay, CurrPay, StartFrq, CurrFrq, QBSent, "
                                      "ExempState, ExempFed, ExempOther FROM Employee"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 1);
    QCOMPARE(q.value(1).toString(), QStringLiteral("123-45-6789"));
    QCOMPARE(Money::fromSql(q.value(2)), Money::fromUnits(185000));
    QCOMPARE(Money::fromSql(q.value(3)), Money::fromUnits(185000));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Hourly"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("Hourly"));
    for (int i = 6; i <= 9; ++i)
        QCOMPARE(q.value(i).toInt(), 0);
    QVERIFY(!q.next());
    QSqlQuery s = m_folder->exec(
        QStringLiteral("SELECT EmpID, SalaryDate, SalaryAmount, SalaryFrequency FROM EmployeeSalary"));
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toLongLong(), 1);
    QCOMPARE(s.value(1).toString(), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(Money::fromSql(s.value(2)), Money::fromUnits(185000));
    QCOMPARE(s.value(3).toString(), QStringLiteral("Hourly"));
    QVERIFY(!s.next());

    QCOMPARE(w->EmployeeMode(), QStringLiteral("BROWSE"));
    QCOMPARE(w->currentKey(), 1);
    QCOMPARE(box(w, "txtEmpID")->text(), QStringLiteral("1"));
    QCOMPARE(combo(w, "dbcName")->currentText(), QStringLiteral("Baker , Ann"));
    QCOMPARE(box(w, "txtStartPay")->text(), QStringLiteral("18.50"));
    QCOMPARE(box(w, "txtCurrFreq")->text(), QStringLiteral("Hourly"));
    QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("123-45-6789"));
    QCOMPARE(combo(w, "dbcShift")->currentText(), QStringLiteral("Day"));
    QVERIFY(child(w, "Frame11")->isHidden());
    QVERIFY(announced.contains(QVariantList{QStringLiteral("Employee")}));
    QVERIFY(AsRecordTarget(w));
}

void TestEmployeeWindow::noRecordsAnsweredNoOpensNothing() {
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    QVERIFY(!open());
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmEmployee")));
}

void TestEmployeeWindow::opensOnHighestNumberWithNamesByName() {
    addEmployee(QStringLiteral("Zed"), QStringLiteral("Adams"));
    const qint64 last = addEmployee(QStringLiteral("Ann"), QStringLiteral("Young"));
    frmEmployee *w = open();
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Browse"));
    QCOMPARE(w->currentKey(), last);
    QCOMPARE(w->displayFilter(), QStringLiteral("All"));
    QCOMPARE(combo(w, "dbcName")->itemText(0), QStringLiteral("Adams , Zed"));
    QCOMPARE(combo(w, "dbcName")->currentText(), QStringLiteral("Young , Ann"));
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->tabText(0), QStringLiteral("Address/Personal "));
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->tabText(1), QStringLiteral("Employee Status/Salary"));
    QCOMPARE(child<RecordNavigator>(w, "datEmployee")->caption(), QStringLiteral("Move"));
    // Next on the last employee keeps it; Previous goes to the one before.
    child<QToolButton>(w, "cmdNext")->click();
    QCOMPARE(w->currentKey(), last);
    child<QToolButton>(w, "cmdPrevious")->click();
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Adams"));
}

void TestEmployeeWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("help");
    QTest::addColumn<bool>("shiftEnabled");
    QTest::addColumn<bool>("multiJobsEnabled");
    QTest::newRow("Browse") << "Browse" << false << "Employee"
                            << "BROWSE" << QColor(250, 0, 0) << 11000 << false << false;
    QTest::newRow("Add") << "Add" << false << "Employee"
                         << "ADD" << QColor(0, 250, 0) << 11010 << true << true;
    QTest::newRow("Edit") << "Edit" << false << "Employee"
                          << "EDIT" << QColor(0, 250, 0) << 11020 << true << true;
    QTest::newRow("Edit, signed in") << "Edit" << true << "Employee"
                                     << "EDIT" << QColor(0, 250, 0) << 11020 << false << true;
    QTest::newRow("Edit, supervisor") << "Edit" << false << "Supervisor"
                                      << "EDIT" << QColor(0, 250, 0) << 11020 << true << false;
    QTest::newRow("Add, signed in employee shown") << "Add" << true << "Supervisor"
                                                   << "ADD" << QColor(0, 250, 0) << 11010 << true << true;
}

void TestEmployeeWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, signedIn);
    QFETCH(QString, position);
    QFETCH(QString, label);
    QFETCH(QColor, colour);
    QFETCH(int, help);
    QFETCH(bool, shiftEnabled);
    QFETCH(bool, multiJobsEnabled);
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"), QStringLiteral("Active"), signedIn, position);
    frmEmployee *w = open();
    w->setEmployeeMode(mode);
    const bool browse = mode == QLatin1String("Browse");
    const bool add = mode == QLatin1String("Add");
    QCOMPARE(w->EmployeeMode(), mode);
    for (const char *name : {"cmdNew", "cmdEdit", "cmdFind", "cmdPrintScr", "cmdPrintAll", "cmdHistory"})
        QVERIFY2(child(w, name)->isEnabled() == browse, name);
    QVERIFY(!child(w, "cmdList")->isEnabled()); // no query builder in this program
    QCOMPARE(child(w, "cmdSave")->isEnabled(), !browse);
    QCOMPARE(child(w, "cmdClose")->isVisible(), browse);
    QCOMPARE(child(w, "cmdCancel")->isVisible(), !browse);
    QCOMPARE(child(w, "datEmployee")->isEnabled(), browse);
    QCOMPARE(combo(w, "cboDisplay")->isEnabled(), browse);
    QCOMPARE(child<QLabel>(w, "lblEmployeeMode")->text(), label);
    QCOMPARE(child<QLabel>(w, "lblEmployeeMode")->palette().color(QPalette::WindowText), colour);
    QCOMPARE(w->helpContext(), help);

    QVERIFY(box(w, "txtEmpID")->isReadOnly());
    QCOMPARE(box(w, "txtEmpID")->text(), add ? QStringLiteral("???") : QStringLiteral("1"));
    QCOMPARE(box(w, "txtFirstName")->isVisible(), !browse);
    QCOMPARE(combo(w, "dbcName")->isVisible(), browse);
    QCOMPARE(!child(w, "Frame11")->isHidden(), add);
    for (const char *name : {"txtAdd1", "txtAdd2", "txtAdd3", "txtCity", "txtCSSN", "txtTitle"}) {
        QVERIFY2(box(w, name)->isReadOnly() == browse, name);
        QVERIFY2(box(w, name)->isEnabled(), name);
    }
    QCOMPARE(child<QPlainTextEdit>(w, "txtNotes")->isReadOnly(), browse);
    for (const char *name : {"txtZip1", "etxtPhone", "etxtBday", "etxtHDate", "etxtEDate", "mskSSN",
                             "txtEState", "txtEFederal", "txtEOther"})
        QVERIFY2(child(w, name)->isEnabled() == !browse, name);
    for (const char *name : {"txtPosition", "dbcState", "dbcCountry", "cboMarried", "cboStatus", "chkLocate"})
        QVERIFY2(child(w, name)->isEnabled() == !browse, name);
    QVERIFY(!box(w, "etxtTDate")->isEnabled());
    QCOMPARE(combo(w, "dbcShift")->isEnabled(), shiftEnabled);
    QCOMPARE(child(w, "chkMJob")->isEnabled(), multiJobsEnabled);
    for (const char *name : {"txtStartPay", "txtStartFreq", "txtCurrPay", "txtCurrFreq"})
        QVERIFY2(box(w, name)->isReadOnly(), name);
    if (add) {
        QCOMPARE(box(w, "txtStartPay")->text(), QString());
        QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("--"));
        QCOMPARE(combo(w, "dbcShift")->currentText(), QString());
        QCOMPARE(combo(w, "txtPosition")->currentIndex(), -1);
        QVERIFY(!child<QCheckBox>(w, "chkMJob")->isChecked());
    } else {
        QCOMPARE(box(w, "txtStartPay")->text(), QStringLiteral("18.13"));
        QCOMPARE(box(w, "txtCurrPay")->text(), QStringLiteral("19.50"));
        QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("111-22-3333"));
    }
}

void TestEmployeeWindow::supervisorChecksMultipleJobs() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdEdit");
    auto *multi = child<QCheckBox>(w, "chkMJob");
    QVERIFY(!multi->isChecked());
    pick(combo(w, "txtPosition"), QStringLiteral("Supervisor"));
    QVERIFY(multi->isChecked());
    QVERIFY(!multi->isEnabled());
    pick(combo(w, "txtPosition"), QStringLiteral("Employee"));
    QVERIFY(multi->isChecked());
    QVERIFY(multi->isEnabled());
    click(w, "cmdSave");
    QCOMPARE(w->EmployeeMode(), QStringLiteral("BROWSE"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT MultiJobs FROM Employee")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Position FROM Employee")).toString(),
             QStringLiteral("Employee"));
}

void TestEmployeeWindow::terminationDateFollowsStatus() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdEdit");
    QLineEdit *date = box(w, "etxtTDate");
    QVERIFY(!date->isEnabled());
    pick(combo(w, "cboStatus"), QStringLiteral("Terminated"));
    QVERIFY(date->isEnabled());
    date->setText(QStringLiteral("2024-03-01"));
    pick(combo(w, "cboStatus"), QStringLiteral("Suspended"));
    QVERIFY(!date->isEnabled());
    QCOMPARE(date->text(), QString());
    pick(combo(w, "cboStatus"), QStringLiteral("Terminated"));
    date->setText(QStringLiteral("2024-03-01"));
    click(w, "cmdSave");
    QCOMPARE(w->EmployeeMode(), QStringLiteral("BROWSE"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Terminate FROM Employee")).toString(),
             QStringLiteral("2024-03-01"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT EmpStatus FROM Employee")).toString(),
             QStringLiteral("Terminated"));
}

void TestEmployeeWindow::emptyExemptionsBecomeZero() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdEdit");
    child<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
    QLineEdit *federal = box(w, "txtEFederal");
    type(federal, QString());
    QCOMPARE(federal->text(), QString());
    emit federal->editingFinished(); // leaving the box
    QCOMPARE(federal->text(), QStringLiteral("0"));
    // "Other" is never rewritten while it is typed in: emptied and typed over, it holds what was typed;
    // left empty, it reads "0"; emptied by the window, at once.
    m_area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
    QLineEdit *other = box(w, "txtEOther");
    type(other, QString());
    QVERIFY(other->hasFocus());
    QCOMPARE(other->text(), QString());
    QTest::keyClicks(other, QStringLiteral("2"));
    QCOMPARE(other->text(), QStringLiteral("2"));
    type(other, QString());
    federal->setFocus();
    QCOMPARE(other->text(), QStringLiteral("0"));
    other->clear();
    QCOMPARE(other->text(), QStringLiteral("0"));
}

void TestEmployeeWindow::filters_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("shown"); // the filter afterwards
    QTest::addColumn<QString>("last");  // the last name shown
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::newRow("All") << "All"
                         << "All"
                         << "Carter" << QStringList{"Adams , Zed", "Baker , Ann", "Carter , Cy"} << "";
    QTest::newRow("Active") << "Active"
                            << "Active"
                            << "Adams" << QStringList{"Adams , Zed", "Baker , Ann"} << "";
    QTest::newRow("Terminated") << "Terminated"
                                << "Terminated"
                                << "Carter" << QStringList{"Carter , Cy"} << "";
    QTest::newRow("Suspended with none")
        << "Suspended"
        << "All"
        << "Carter" << QStringList{"Adams , Zed", "Baker , Ann", "Carter , Cy"} << "No Records Available";
}

void TestEmployeeWindow::filters() {
    QFETCH(QString, choice);
    QFETCH(QString, shown);
    QFETCH(QString, last);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    addEmployee(QStringLiteral("Zed"), QStringLiteral("Adams"));
    addEmployee(QStringLiteral("Cy"), QStringLiteral("Carter"), QStringLiteral("Terminated"));
    frmEmployee *w = open();
    MessageRecorder recorder;
    pick(combo(w, "cboDisplay"), choice);
    QCOMPARE(w->displayFilter(), shown);
    QCOMPARE(box(w, "txtLastName")->text(), last);
    QStringList listed;
    for (int i = 0; i < combo(w, "dbcName")->count(); ++i)
        listed << combo(w, "dbcName")->itemText(i);
    listed.removeAll(QString());
    QCOMPARE(listed, names);
    if (message.isEmpty()) {
        QVERIFY(recorder.shown().isEmpty());
        return;
    }
    QCOMPARE(recorder.texts(), QStringList{message});
    QCOMPARE(recorder.last().title, QStringLiteral("No Records"));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
}

void TestEmployeeWindow::suspendedGoByName() {
    addEmployee(QStringLiteral("Cy"), QStringLiteral("Young"), QStringLiteral("Suspended"));
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Adams"), QStringLiteral("Suspended"));
    addEmployee(QStringLiteral("Bo"), QStringLiteral("Mills"), QStringLiteral("Suspended"));
    addEmployee(QStringLiteral("Al"), QStringLiteral("Active"));
    frmEmployee *w = open();
    QVERIFY(w->setDisplayFilter(QStringLiteral("Suspended")));
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Young")); // the last by name
    QStringList walked;
    auto *navigator = child<RecordNavigator>(w, "datEmployee");
    navigator->moveFirst();
    do
        walked << box(w, "txtLastName")->text();
    while (navigator->moveNext());
    QCOMPARE(walked, (QStringList{"Adams", "Mills", "Young"}));
    child<QToolButton>(w, "cmdPrevious")->click();
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Mills"));
}

void TestEmployeeWindow::nameListMovesTheWindow() {
    const qint64 adams = addEmployee(QStringLiteral("Zed"), QStringLiteral("Adams"));
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    pick(combo(w, "dbcName"), QStringLiteral("Adams , Zed"));
    QCOMPARE(w->currentKey(), adams);
    QCOMPARE(box(w, "txtFirstName")->text(), QStringLiteral("Zed"));
    QVERIFY(GoToRecordIn(QStringLiteral("frmEmployee"), adams + 1));
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Baker"));
    w->setEmployeeMode(QStringLiteral("Edit"));
    QVERIFY(!w->goToRecord(adams)); // only in Browse
}

void TestEmployeeWindow::refusalShowsTabAndFocus() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdNew");
    type(box(w, "txtFirstName"), QStringLiteral("Bo"));
    type(box(w, "txtLastName"), QStringLiteral("Mills"));
    QTest::keyClicks(box(w, "mskSSN"), QStringLiteral("1234"));
    MessageRecorder recorder;
    click(w, "cmdSave");
    // The missing shift is found before the short SSN.
    QCOMPARE(recorder.texts(), QStringList{"Work shift must be filled out!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Work Shift required"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QVERIFY(w->SaveFailed);
    QCOMPARE(child<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
    QCOMPARE(w->focusWidget(), combo(w, "dbcShift"));
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "txtFirstName")->text(), QStringLiteral("Bo"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Employee")).toInt(), 1);
}

void TestEmployeeWindow::closeYesWithBadSSNKeepsAdding() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdNew");
    typeAnn(w);
    QTest::keyClicks(box(w, "mskSSN"), QStringLiteral("12345"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    QVERIFY(!w->close());
    QCOMPARE(recorder.texts(), (QStringList{"Would you like to save the current record before closing?",
                                            "The S.S.N. field must be blank or completely filled out!"}));
    QCOMPARE(recorder.shown().first().title, QStringLiteral("Save & Exit?"));
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmEmployee")));
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("123-45-"));
    QCOMPARE(w->focusWidget(), box(w, "mskSSN"));
}

void TestEmployeeWindow::failedSalaryInsertKeepsTheEntry() {
    QStringList statements;
    if (TestProgramFolder::engine() == Engine::PostgreSQL)
        statements = {QStringLiteral("CREATE FUNCTION refuse_salary() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$body$ BEGIN RAISE EXCEPTION 'salaries are locked'; END $body$"),
                      QStringLiteral("CREATE TRIGGER refuse_salary AFTER INSERT ON employeesalary "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_salary()")};
    else
        statements = {QStringLiteral("CREATE TRIGGER refuse_salary AFTER INSERT ON EmployeeSalary "
                                     "BEGIN SELECT RAISE(ABORT, 'salaries are locked'); END")};
    for (const QString &sql : statements) {
        QSqlQuery q(m_folder->db()); // run unprepared: the server prepares no definitions
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    frmEmployee *w = open();
    typeAnn(w);
    type(box(w, "txtNewSalary"), QStringLiteral("18.50"));
    pick(combo(w, "cboNewFreq"), QStringLiteral("Hourly"));
    recorder.clear();
    click(w, "cmdSave");
    QVERIFY(w->SaveFailed);
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY(recorder.last().text.contains(QLatin1String("first salary record")));
    QVERIFY(!recorder.last().text.contains(QLatin1String("18.5")));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Employee")).toInt(), 0);
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Add"));
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Baker"));
    QCOMPARE(box(w, "txtNewSalary")->text(), QStringLiteral("18.50"));
}

void TestEmployeeWindow::withoutShowDollarNoPay() {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileEmployee")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    QVERIFY(w);
    QVERIFY(!w->showsMoney());
    for (const char *name : {"txtStartPay", "txtCurrPay"}) {
        QVERIFY2(box(w, name)->isHidden(), name);
        QVERIFY2(box(w, name)->text().isEmpty(), name);
    }
    QVERIFY(!child(w, "cmdHistory")->isEnabled());
    click(w, "cmdNew");
    QVERIFY(child(w, "Frame11")->isHidden());
    typeAnn(w);
    box(w, "txtNewSalary")->setText(QStringLiteral("99")); // out of reach: never read
    click(w, "cmdSave");
    QCOMPARE(w->EmployeeMode(), QStringLiteral("BROWSE"));
    QVERIFY(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT CurrPay FROM Employee WHERE EmpID = 2")))
                .isZero());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM EmployeeSalary")).toInt(), 0);
    QVERIFY(!child(w, "cmdHistory")->isEnabled());
    QVERIFY(box(w, "txtCurrPay")->text().isEmpty());
    // An edit leaves the pay it cannot see as it was.
    QVERIFY(w->goToRecord(1));
    click(w, "cmdEdit");
    click(w, "cmdSave");
    QCOMPARE(
        Money::fromSql(m_folder->scalar(QStringLiteral("SELECT StartPay FROM Employee WHERE EmpID = 1"))),
        Money::fromUnits(181250));
}

void TestEmployeeWindow::listsFollowLookupChanges() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdEdit");
    type(box(w, "txtCity"), QStringLiteral("Windsor"));
    m_folder->exec(QStringLiteral("INSERT INTO Shifts (Description) VALUES ('Night')"));
    m_folder->exec(QStringLiteral("INSERT INTO Country (Code, Country) VALUES ('CA', 'Canada')"));
    m_folder->exec(QStringLiteral("INSERT INTO States (Code, Description) VALUES ('MI', 'Michigan')"));
    for (const char *table : {"Shifts", "Country", "States"})
        WindowRegistry::instance().notifyLookupChanged(QLatin1String(table));
    QVERIFY(combo(w, "dbcShift")->findText(QStringLiteral("Night")) >= 0);
    QVERIFY(combo(w, "dbcCountry")->findText(QStringLiteral("Canada")) >= 0);
    QVERIFY(combo(w, "dbcState")->findText(QStringLiteral("Michigan")) >= 0);
    QCOMPARE(combo(w, "dbcShift")->currentText(), QStringLiteral("Day"));
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Edit"));
    QCOMPARE(box(w, "txtCity")->text(), QStringLiteral("Windsor"));
}

void TestEmployeeWindow::cancelShowsStoredValues() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    click(w, "cmdEdit");
    box(w, "mskSSN")->setText(QStringLiteral("999-88-7777"));
    type(box(w, "txtLastName"), QStringLiteral("Carter"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(w, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("999-88-7777"));
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Edit"));
    recorder.answer(QMessageBox::Yes);
    click(w, "cmdCancel");
    QCOMPARE(w->EmployeeMode(), QStringLiteral("Browse"));
    QCOMPARE(box(w, "mskSSN")->text(), QStringLiteral("111-22-3333"));
    QCOMPARE(box(w, "txtLastName")->text(), QStringLiteral("Baker"));
}

void TestEmployeeWindow::editKeepsPay() {
    addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    frmEmployee *w = open();
    QCOMPARE(box(w, "txtStartPay")->text(), QStringLiteral("18.13"));
    click(w, "cmdEdit");
    type(box(w, "etxtBday"), QStringLiteral("1980-02-03"));
    // A date typed the short way, as the user reads it.
    type(box(w, "etxtHDate"), ShortDate(QDate(2026, 12, 18)));
    click(w, "cmdSave");
    QCOMPARE(w->EmployeeMode(), QStringLiteral("BROWSE"));
    // The box shows the pay rounded; the stored pay keeps its places.
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT StartPay FROM Employee"))),
             Money::fromUnits(181250));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT birthdate FROM Employee")).toString(),
             QStringLiteral("1980-02-03"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT HireDate FROM Employee")).toString().left(10),
             QStringLiteral("2026-12-18"));
    QCOMPARE(box(w, "etxtBday")->text(), LongDate(QDate(1980, 2, 3)));
    // The salary history writes pay; the window shows it when asked.
    m_folder->exec(QStringLiteral("UPDATE Employee SET StartPay = 17.25"));
    QVERIFY(w->showStoredEmployee());
    QCOMPARE(box(w, "txtStartPay")->text(), QStringLiteral("17.25"));
    w->setEmployeeMode(QStringLiteral("Edit"));
    QVERIFY(!w->showStoredEmployee());
}

// The Salary button opens the history of the employee shown; Done writes the pay the history
// gives into the window's pay boxes and the employee row.
void TestEmployeeWindow::salaryHistoryWritesPayBack() {
    const qint64 ann = addEmployee(QStringLiteral("Ann"), QStringLiteral("Baker"));
    m_folder->exec(
        QStringLiteral("INSERT INTO EmployeeSalary (EmpID, SalaryDate, SalaryAmount, SalaryFrequency) "
                       "VALUES (?, '2024-01-15', 17.25, 'Hourly'), (?, '2024-06-01', 18.5, 'Hourly')"),
        {ann, ann});
    frmEmployee *w = open();
    QVERIFY(w);
    QCOMPARE(w->currentKey(), ann);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto *salary = qobject_cast<frmEmpSalary *>(QApplication::activeModalWidget())) {
            shown = true;
            salary->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        } else if (QWidget *other = QApplication::activeModalWidget()) {
            other->close();
        }
    });
    child<QPushButton>(w, "cmdHistory")->click();
    QVERIFY(shown);
    QCOMPARE(box(w, "txtStartPay")->text(), QStringLiteral("17.25"));
    QCOMPARE(box(w, "txtCurrPay")->text(), QStringLiteral("18.50"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT StartPay FROM Employee WHERE EmpID = ?"), {ann})),
             Money::parse(QStringLiteral("17.25")).value());
}

QTEST_MAIN(TestEmployeeWindow)
#include "tst_employeewindow.moc"
