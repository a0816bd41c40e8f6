#include "CurrentUser.h"
#include "DataChanges.h"
#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "JobGridRules.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"
#include "frmJobNew.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
QString text(const QWidget *window, const char *name) {
    const QWidget *w = child(window, QLatin1String(name));
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    qFatal("no text in %s", name);
}

void type(const QWidget *window, const char *name, const QString &value) {
    child<QLineEdit>(window, QLatin1String(name))->setText(value);
}

bool shown(const QWidget *window, const char *name) {
    return child(window, QLatin1String(name))->isVisibleTo(window);
}

bool enabled(const QWidget *window, const char *name) {
    return child(window, QLatin1String(name))->isEnabled();
}

// Makes inserts of one operation into JobOper fail inside the database.
void refuseOperInsert(const TestProgramFolder &folder, qint64 operNo) {
    QStringList statements;
    if (TestProgramFolder::engine() == Engine::PostgreSQL)
        statements = {
            QStringLiteral("CREATE FUNCTION refuse_oper() RETURNS trigger LANGUAGE plpgsql AS "
                           "$body$ BEGIN IF NEW.operno = %1 THEN RAISE EXCEPTION 'operation refused'; "
                           "END IF; RETURN NEW; END $body$")
                .arg(operNo),
            QStringLiteral("CREATE TRIGGER refuse_oper BEFORE INSERT ON joboper "
                           "FOR EACH ROW EXECUTE FUNCTION refuse_oper()")};
    else
        statements = {
            QStringLiteral("CREATE TRIGGER refuse_oper BEFORE INSERT ON JobOper WHEN NEW.OperNo = %1 "
                           "BEGIN SELECT RAISE(ABORT, 'operation refused'); END")
                .arg(operNo)};
    for (const QString &sql : statements) {
        QSqlQuery q(folder.db());
        if (!q.exec(sql))
            qFatal("trigger: %s", qPrintable(q.lastError().text()));
    }
}

const QStringList kMoneyControls = {"fraPriceBreaks", "fraFixedCost",   "txtJobShopRate", "cmdOperRate_0",
                                    "cmdOperRate_1",  "lblInhouseOper", "lblHourlyRate",  "cmdInvoice",
                                    "cmdQuery",       "cmdQryRpt"};
} // namespace

// The job window, driven by its controls.
class TestJobWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemOpensItOnTheLastActiveJob();
    void noCustomersRefusesToOpen();
    void noJobsAsksNoRecords_data();
    void noJobsAsksNoRecords();
    void onlyShippedJobsOpensInAdd();
    void activationKeepsTypedCustomerAndStoredDates();
    void typedDueDateIsSaved_data();
    void typedDueDateIsSaved();
    void typedAmountIsSaved_data();
    void typedAmountIsSaved();
    void modeSetsControls_data();
    void modeSetsControls();
    void showsTheRolledUpTotals();
    void quantityZeroShowsTheWholeCost();
    void newFromDefaultSetSavesJobAndNotes();
    void copyStartsAfreshOnTheSourcesFields();
    void failedSaveKeepsAddAndNew();
    void cancelWritesNothing();
    void newDialogMembersFollowTheirBoxes();
    void refusalKeepsWindowOnClose();
    void editOfJobChangedElsewhereIsRefused();
    void writeElsewhereShows_data();
    void writeElsewhereShows();
    void enterInAGridCellStaysInEdit();
    void shippedSaveLandings();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteShowsLastJobAndAnnouncesIt();

private:
    frmJob *open();
    qint64 addJob(const QString &poNo, bool shipped = false, int quantity = 8) const;
    qint64 addOper(qint64 jobNo, qint64 seqNo, qint64 operNo, double amount = 0) const;
    void withoutShowDollar() const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_acme = 0;
    qint64 m_saw = 0;
    qint64 m_mill = 0;
    qint64 m_anodize = 0;
    QLocale m_locale; // the default locale the test program started with
};

void TestJobWindow::initTestCase() {
    RegisterJobsWindows(WindowCatalogue::instance());
    m_locale = QLocale();
}

void TestJobWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    CurrencySymbol = QStringLiteral("$");
    m_acme = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Acme"},
                              QStringLiteral("CustID"));
    m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Brite"},
                     QStringLiteral("CustID"));
    auto oper = [this](const char *name, const char *type, double rate) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
            {QString::fromLatin1(name), QString::fromLatin1(type), rate}, QStringLiteral("OperNo"));
    };
    m_saw = oper("Saw", "I", 36.0);
    m_mill = oper("Mill", "I", 58.0);
    m_anodize = oper("Anodize", "C", 0.0);
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Cut to length')"),
                   {m_saw});
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET jobonerate = 42.5"));
    // The grids show numbers in the user's locale: the texts below are this one's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestJobWindow::cleanup() {
    {
        MessageRecorder recorder; // a window left in Add or Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ClearCurrentUser();
    m_folder.reset();
    QLocale::setDefault(m_locale);
}

frmJob *TestJobWindow::open() {
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    if (!window)
        qFatal("frmJob did not open");
    return window;
}

qint64 TestJobWindow::addJob(const QString &poNo, bool shipped, int quantity) const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, JobShopRate, InvoiceEach, "
            "JobDateIn, JobDueDate, Shipped, shipdate) VALUES (?, ?, 'P-100', 'Bracket', ?, 42.5, 31.25, "
            "'2026-01-05', '2026-02-01', ?, ?)"),
        {m_acme, poNo, quantity, shipped ? 1 : 0,
         shipped ? QVariant(QStringLiteral("2026-03-01")) : QVariant()},
        QStringLiteral("JobNo"));
}

qint64 TestJobWindow::addOper(qint64 jobNo, qint64 seqNo, qint64 operNo, double amount) const {
    const double rate = operNo == m_saw ? 36.0 : operNo == m_mill ? 58.0 : 0.0;
    return m_folder->insert(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, OperTime_Amount, "
                       "Status) VALUES (?, ?, ?, ?, ?, ' ')"),
        {jobNo, seqNo, operNo, rate, amount}, QStringLiteral("ID"));
}

void TestJobWindow::withoutShowDollar() const {
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuFileJob")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
}

void TestJobWindow::menuItemOpensItOnTheLastActiveJob() {
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileJob")),
             QStringLiteral("frmJob"));
    addJob(QStringLiteral("PO-1"));
    const qint64 second = addJob(QStringLiteral("PO-2"));
    const qint64 shipped = addJob(QStringLiteral("PO-3"), true);
    frmJob *window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Job"));
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(text(window, "lblJobNo"), QString::number(second));
    QCOMPARE(text(window, "txtPONo"), QStringLiteral("PO-2"));
    QCOMPARE(text(window, "lblCustID"), QString::number(m_acme));
    QCOMPARE(text(window, "txtJobShopRate"), QStringLiteral("42.50"));
    QCOMPARE(text(window, "txtInvoiceEach"), QStringLiteral("31.2500"));
    QCOMPARE(child<DateEdit>(window, "txtJobDateIn")->date(), QDate(2026, 1, 5));
    QCOMPARE(text(window, "lblJobMode"), QStringLiteral("BROWSE"));
    QCOMPARE(child<QLabel>(window, "lblJobMode")->palette().color(QPalette::WindowText), QColor(250, 0, 0));
    QCOMPARE(window->helpContext(), 9000);
    QVERIFY(child<QRadioButton>(window, "optShow_0")->isChecked());
    // Shipped jobs come only with the whole list.
    QVERIFY(!window->goToRecord(shipped));
    click(window, "optShow_1");
    QCOMPARE(text(window, "lblJobNo"), QString::number(shipped));
    QVERIFY(child<QCheckBox>(window, "chkShipped")->isChecked());
    QCOMPARE(child<DateEdit>(window, "txtShipDate")->date(), QDate(2026, 3, 1));
    // A user without the menu item's right cannot open it, whoever asks.
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), {QStringLiteral("mnuSchedule")});
    const qint32 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Op"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("op"), user, group);
    MessageRecorder recorder;
    QVERIFY(!OpenWindow(QStringLiteral("frmJob")));
    QCOMPARE(recorder.texts(), QStringList{NoRightToOpenMessage()});
}

void TestJobWindow::noCustomersRefusesToOpen() {
    m_folder->exec(QStringLiteral("DELETE FROM Customer"));
    MessageRecorder recorder;
    QVERIFY(!OpenWindow(QStringLiteral("frmJob")));
    QCOMPARE(recorder.texts(),
             QStringList{"You cannot use the Job module if you do not have any Customers in the database!"});
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmJob")));
}

void TestJobWindow::noJobsAsksNoRecords_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TestJobWindow::noJobsAsksNoRecords() {
    QFETCH(bool, yes);
    MessageRecorder recorder;
    recorder.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    auto *window = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QCOMPARE(
        recorder.texts(),
        QStringList{"There are no records in the database. Before you can use the Job module you must add at "
                    "least one Job. Would you like to do so now?"});
    QCOMPARE(recorder.last().title, QStringLiteral("No Records!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    if (!yes) {
        QVERIFY(!window);
        return;
    }
    QVERIFY(window);
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    QCOMPARE(text(window, "lblJobNo"), QStringLiteral("New"));
    QVERIFY(!window->oneRateMode());
    QCOMPARE(text(window, "txtJobShopRate"), QStringLiteral("42.50"));
    QCOMPARE(text(window, "txtQuantity"), QStringLiteral("0"));
    QCOMPARE(text(window, "txtInvoiceEach"), QStringLiteral("0.0000"));
    QCOMPARE(child<DateEdit>(window, "txtJobDateIn")->date(), QDate::currentDate());
}

void TestJobWindow::onlyShippedJobsOpensInAdd() {
    addJob(QStringLiteral("PO-1"), true);
    MessageRecorder recorder;
    frmJob *window = open();
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    QCOMPARE(text(window, "lblJobNo"), QStringLiteral("New"));
    // Cancelling the first job of an empty list closes the window.
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmJob")));
}

void TestJobWindow::activationKeepsTypedCustomerAndStoredDates() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw);
    const QDate future = QDate::currentDate().addYears(2);
    m_folder->exec(QStringLiteral("UPDATE Job SET JobDateIn = ? WHERE JobNo = ?"),
                   {future.toString(Qt::ISODate), jobNo});
    frmJob *window = open();
    // A date in beyond today, stored elsewhere, is shown and saved as it is.
    QCOMPARE(child<DateEdit>(window, "txtJobDateIn")->date(), future);
    click(window, "cmdEdit");
    auto *customers = child<QComboBox>(window, "dbcCustomer");
    customers->setCurrentIndex(customers->findText(QStringLiteral("Brite")));
    const QString brite = text(window, "lblCustID");
    QVERIFY(brite != QString::number(m_acme));
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    QCOMPARE(text(window, "lblCustID"), brite);
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(count(QStringLiteral("SELECT CustID FROM Job WHERE JobNo = ?"), {jobNo}), brite.toLongLong());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT JobDateIn FROM Job WHERE JobNo = ?"), {jobNo})
                 .toString()
                 .left(10),
             future.toString(Qt::ISODate));
}

void TestJobWindow::typedDueDateIsSaved_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("four-digit year") << "12/31/2026" << "2026-12-31";
    QTest::newRow("two-digit year") << "12/31/26" << "2026-12-31";
    // Committed before the date in (1/5/2026), it becomes the date in.
    QTest::newRow("before the date in") << "1/2/2026" << "2026-01-05";
}

void TestJobWindow::typedDueDateIsSaved() {
    QFETCH(QString, typed);
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw);
    frmJob *window = open();
    click(window, "cmdEdit");
    auto *due = child<DateEdit>(window, "txtJobDueDate");
    due->selectAll();
    // Typed as a user does, every keystroke kept as it is.
    MessageRecorder recorder;
    for (const QChar c : typed) {
        QTest::keyClicks(due, QString(c));
        QVERIFY(due->text().endsWith(c));
    }
    QCOMPARE(due->text(), typed);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(due, &leave);
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QTEST(m_folder->scalar(QStringLiteral("SELECT JobDueDate FROM Job WHERE JobNo = ?"), {jobNo}).toString().left(10),
          "stored");
}

// The hourly rate and the invoice amount as people type them, "$" and grouping included.
void TestJobWindow::typedAmountIsSaved_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("stored");
    QTest::newRow("invoice each, dollar and grouping") << "txtInvoiceEach" << "$1,250.5" << "InvoiceEach" << 1250.5;
    QTest::newRow("invoice each, leading point") << "txtInvoiceEach" << ".45" << "InvoiceEach" << 0.45;
    QTest::newRow("hourly rate, dollar") << "txtJobShopRate" << "$55" << "JobShopRate" << 55.0;
}

void TestJobWindow::typedAmountIsSaved() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(double, stored);
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw);
    frmJob *window = open();
    click(window, "cmdEdit");
    auto *amount = child<QLineEdit>(window, box);
    amount->selectAll();
    MessageRecorder recorder;
    QTest::keyClicks(amount, typed);
    QCOMPARE(amount->text(), typed);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(amount, &leave);
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT %1 FROM Job WHERE JobNo = ?").arg(field), {jobNo})),
             Money::fromDouble(stored));
}

void TestJobWindow::modeSetsControls_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("money");
    for (const char *mode : {"Browse", "Add", "Edit"})
        for (bool money : {true, false})
            QTest::addRow("%s %s", mode, money ? "with ShowDollar" : "without")
                << QString::fromLatin1(mode) << money;
}

void TestJobWindow::modeSetsControls() {
    QFETCH(QString, mode);
    QFETCH(bool, money);
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw, 2.5);
    addOper(jobNo, 2, m_anodize, 96.4);
    if (!money)
        withoutShowDollar();
    frmJob *window = open();
    if (mode == QLatin1String("Edit"))
        click(window, "cmdEdit");
    else if (mode == QLatin1String("Add"))
        window->setJobMode(mode);
    QCOMPARE(window->JobMode(), mode);
    const bool browse = mode == QLatin1String("Browse");
    const bool adding = mode == QLatin1String("Add");
    QCOMPARE(text(window, "lblJobMode"), mode.toUpper());
    QCOMPARE(child<QLabel>(window, "lblJobMode")->palette().color(QPalette::WindowText),
             browse ? QColor(250, 0, 0) : QColor(0, 250, 0));
    QCOMPARE(window->helpContext(), browse ? 9000 : adding ? 9040 : 9030);
    QCOMPARE(shown(window, "fraBrowse"), browse);
    QCOMPARE(shown(window, "fraEdit"), !browse);
    QCOMPARE(enabled(window, "fraShow"), browse);
    QCOMPARE(enabled(window, "datJob"), browse);
    for (const char *name : {"cmdPONo", "cmdPartno", "cmdOper_0", "cmdOper_1", "cmdMisc_0", "cmdMisc_1"})
        QCOMPARE(shown(window, name), !browse && (money || !QByteArray(name).startsWith("cmdMisc")));
    QCOMPARE(shown(window, "cmdPrintBOM"), browse && money);
    for (const char *name : {"txtPONo", "txtPartno", "txtDescription", "txtQuantity", "txtMaterial",
                             "txtJobDateIn", "txtJobDueDate"})
        QCOMPARE(child<QLineEdit>(window, QLatin1String(name))->isReadOnly(), browse);
    QCOMPARE(child<QPlainTextEdit>(window, "txtJobNotes")->isReadOnly(), browse);
    for (const char *name : {"dbcCustomer", "chkSequential"})
        QCOMPARE(enabled(window, name), !browse);
    QCOMPARE(enabled(window, "cmdOperRate_0"), !browse);
    QCOMPARE(enabled(window, "chkShipped"), mode == QLatin1String("Edit"));
    QCOMPARE(enabled(window, "txtShipDate"), false);
    QCOMPARE(enabled(window, "cmdShippingHistory"), !adding);
    QCOMPARE(enabled(window, "cmdAssembly"), !adding);
    QCOMPARE(text(window, "lblJobNo"), adding ? QStringLiteral("New") : QString::number(jobNo));
    // The money controls show only with the right; without it no amount is ever put in one.
    // (Hidden by themselves, whether their frame shows or not.)
    for (const QString &name : kMoneyControls)
        QCOMPARE(child(window, name)->isHidden(), !money);
    for (const char *name : {"txtJobShopRate", "txtInvoiceEach", "lblInvoiceTotal", "lblJobShopCost",
                             "lblQtyQuotedPrice", "lblCalc_OutContr", "lblTotalHours"})
        QCOMPARE(text(window, name).isEmpty(), !money);
    const Grid *grid = child<Grid>(window, "sprOper");
    QCOMPARE(grid->rowCount(), adding ? 0 : 2);
    if (!adding) {
        QCOMPARE(grid->text(0, OperTimeCol), QStringLiteral("2.50")); // hours are no money
        QCOMPARE(grid->text(0, OperUnitCol), QStringLiteral("hrs"));
        QCOMPARE(grid->text(0, OperRateCol), money ? QStringLiteral("36.00") : QString());
        QCOMPARE(grid->text(1, OperKindCol), QStringLiteral("O"));
        QCOMPARE(grid->text(1, OperTimeCol), money ? QStringLiteral("96.40") : QString());
        QCOMPARE(grid->text(1, OperUnitCol), money ? QStringLiteral("$") : QString());
    }
    // Browse locks both grids; Add and Edit open cells by their rules.
    QCOMPARE(grid->isLocked(), browse);
    QCOMPARE(child<Grid>(window, "sprMisc")->isLocked(), browse);
}

void TestJobWindow::showsTheRolledUpTotals() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    const qint64 other = addJob(QStringLiteral("PO-2"));
    addOper(jobNo, 1, m_saw);
    addOper(jobNo, 2, m_mill);
    addOper(jobNo, 3, m_anodize, 96.4);
    addOper(other, 1, m_saw);
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Bar'), ('Paint')"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (?, 1, 'ea', 4.2, 3, 12.6), (?, 2, 'lot', 18.5, 1, 18.5)"),
        {jobNo, jobNo});
    const QString log =
        QStringLiteral("INSERT INTO TimeLog (JobNo, OperNo, Status, AccumTime) VALUES (?, ?, ?, ?)");
    m_folder->exec(log, {jobNo, m_saw, "F", 2.25});
    m_folder->exec(log, {jobNo, m_saw, "D", 1.5});
    m_folder->exec(log, {jobNo, m_saw, "0", 0.75});
    m_folder->exec(log, {jobNo, m_mill, "D", 3.2});
    m_folder->exec(log, {jobNo, m_mill, "A", QVariant()});
    m_folder->exec(log, {other, m_saw, "F", 5.0});
    frmJob *window = open();
    QVERIFY(window->goToRecord(jobNo));
    // The save rolls the job up from its time records; the window shows what it stored.
    click(window, "cmdEdit");
    QVERIFY(window->saveRefused() == false);
    click(window, "cmdSave");
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(text(window, "lblJobNo"), QString::number(jobNo));
    QCOMPARE(text(window, "lblTotalHours"), QStringLiteral("7.70"));
    QCOMPARE(text(window, "lblCalc_OutContr"), QStringLiteral("96.40"));
    QCOMPARE(text(window, "lblCalc_Fixed"), QStringLiteral("31.10"));
    QCOMPARE(text(window, "lblJobShopCost"), QStringLiteral("59.3875"));
    QCOMPARE(text(window, "lblInvoiceTotal"), QStringLiteral("250.00"));
    const Grid *grid = child<Grid>(window, "sprOper");
    QCOMPARE(grid->text(0, OperTimeCol), QStringLiteral("4.50"));
    QCOMPARE(grid->text(1, OperTimeCol), QStringLiteral("3.20"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(593875));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = ?"), {jobNo}).toDouble(),
        7.7);
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT InvoiceTotal FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(2500000));
    // One rate for the job: 7.70 x 42.50.
    click(window, "cmdEdit");
    {
        MessageRecorder asked;
        asked.answer(QMessageBox::Yes);
        click(window, "cmdOperRate_0");
    }
    QVERIFY(window->oneRateMode());
    QCOMPARE(text(window, "lblJobShopCost"), QStringLiteral("56.8438"));
    click(window, "cmdSave");
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(text(window, "lblJobShopCost"), QStringLiteral("56.8438"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(568438));
    QCOMPARE(count(QStringLiteral("SELECT OneShopRate FROM Job WHERE JobNo = ?"), {jobNo}), 1);
}

void TestJobWindow::quantityZeroShowsTheWholeCost() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"), false, 0);
    addOper(jobNo, 1, m_saw);
    addOper(jobNo, 2, m_mill);
    addOper(jobNo, 3, m_anodize, 96.4);
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Bar')"));
    m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitPrice, Quantity, CostAmount) "
                                  "VALUES (?, 1, 31.1, 1, 31.1)"),
                   {jobNo});
    const QString log =
        QStringLiteral("INSERT INTO TimeLog (JobNo, OperNo, Status, AccumTime) VALUES (?, ?, 'F', ?)");
    m_folder->exec(log, {jobNo, m_saw, 4.5});
    m_folder->exec(log, {jobNo, m_mill, 3.2});
    {
        Transaction t(m_folder->db());
        QVERIFY(RecalcJobCost(m_folder->db(), jobNo));
        QVERIFY(t.commit());
    }
    frmJob *window = open();
    QCOMPARE(text(window, "lblJobShopCost"), QStringLiteral("475.1000"));
    QCOMPARE(text(window, "lblInvoiceTotal"), QStringLiteral("0.00"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(4751000));
}

void TestJobWindow::newFromDefaultSetSavesJobAndNotes() {
    const qint64 source = addJob(QStringLiteral("PO-7"));
    addOper(source, 1, m_mill);
    m_folder->exec(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Std')"));
    const qint64 setNo = count(QStringLiteral("SELECT MAX(SetNo) FROM DefaultSet"));
    m_folder->exec(
        QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 1, ?), (?, 2, ?)"),
        {setNo, m_saw, setNo, m_anodize});
    frmJob *window = open();
    NewJobChoice choice;
    choice.selChoice = 0;
    choice.useDefault = true;
    choice.carryCust = true;
    window->newJobDialog = [choice] { return std::optional<NewJobChoice>(choice); };
    window->pickDefaultSet = [] { return qint64(0); };
    click(window, "cmdNew");
    QCOMPARE(window->JobMode(), QStringLiteral("Browse")); // the picker was left without a set
    window->pickDefaultSet = [setNo] { return setNo; };
    click(window, "cmdNew");
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    QCOMPARE(text(window, "lblJobNo"), QStringLiteral("New"));
    QCOMPARE(text(window, "txtPONo"), QStringLiteral("PO-7")); // carried
    QCOMPARE(text(window, "lblCustID"), QString::number(m_acme));
    QCOMPARE(window->operRows().size(), 2);
    const Grid *grid = child<Grid>(window, "sprOper");
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->text(0, OperDescCol), QStringLiteral("Saw"));
    QVERIFY(!grid->value(0, OperNoteCol).isNull()); // the note picture
    QVERIFY(grid->value(1, OperNoteCol).isNull());
    QVERIFY(window->setOperNote(1, QStringLiteral("Rack parts")));
    // Nothing is staged in the database while the job is typed.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 0);
    type(window, "txtPartno", QStringLiteral("P-9"));
    type(window, "txtQuantity", QStringLiteral("5"));
    child<DateEdit>(window, "txtJobDueDate")->setDate(QDate(2026, 6, 1));
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    click(window, "cmdSave");
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    const qint64 jobNo = count(QStringLiteral("SELECT MAX(JobNo) FROM Job"));
    QVERIFY(jobNo > source);
    QCOMPARE(text(window, "lblJobNo"), QString::number(jobNo));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("Job"));
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT OperNotes FROM JobOperNote WHERE JobNo = ? AND SeqNo = 2"),
                          {jobNo})
                 .toString(),
             QStringLiteral("Rack parts"));
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT OperNotes FROM JobOperNote WHERE JobNo = ? AND SeqNo = 1"),
                          {jobNo})
                 .toString(),
             QStringLiteral("Cut to length"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote n INNER JOIN JobOper o ON o.ID = n.ID "
                                  "AND o.SeqNo = n.SeqNo AND o.JobNo = n.JobNo")),
             2);
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopRate FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(425000));
}

void TestJobWindow::copyStartsAfreshOnTheSourcesFields() {
    const qint64 source = addJob(QStringLiteral("PO-7"));
    addOper(source, 1, m_saw, 4.5);
    m_folder->exec(QStringLiteral("UPDATE Job SET EstNo = 12, QtyQuotedPrice = 9 WHERE JobNo = ?"), {source});
    const qint64 bar = m_folder->insert(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Bar')"),
                                        {}, QStringLiteral("ItemNo"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitOfMeasure, UnitPrice, Quantity, "
                       "CostAmount) VALUES (?, ?, 'ea', 4.2, 3, 12.6)"),
        {source, bar});
    frmJob *window = open();
    NewJobChoice choice;
    choice.selChoice = 2;
    window->newJobDialog = [choice] { return std::optional<NewJobChoice>(choice); };
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdNew");
    QCOMPARE(recorder.texts(),
             QStringList{"You are about to copy the current Job into a new Job. Are you sure?"});
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdNew");
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    QCOMPARE(text(window, "lblJobMode"), QStringLiteral("COPYJOB"));
    QCOMPARE(text(window, "lblJobNo"), QStringLiteral("New"));
    QCOMPARE(text(window, "txtPONo"), QStringLiteral("PO-7"));
    QCOMPARE(text(window, "txtPartno"), QStringLiteral("P-100"));
    QCOMPARE(text(window, "lblCustID"), QString()); // the customer was not carried
    QCOMPARE(text(window, "lblEstno"), QString());
    QCOMPARE(text(window, "lblQtyQuotedPrice"), QStringLiteral("0.0000"));
    QCOMPARE(text(window, "txtInvoiceEach"), QStringLiteral("0.0000"));
    QCOMPARE(child<DateEdit>(window, "txtJobDateIn")->date(), QDate::currentDate());
    QCOMPARE(window->operRows().size(), 1);
    QCOMPARE(window->operRows().at(0).timeAmount, 0.0);
    QCOMPARE(window->operRows().at(0).id, qint64(0));
    // The source's fixed-cost lines are written as the copy's own; the source keeps its lines.
    QCOMPARE(window->miscRows().size(), 1);
    child<QComboBox>(window, "dbcCustomer")->setCurrentIndex(0);
    child<DateEdit>(window, "txtJobDueDate")->setDate(QDate(2026, 6, 1));
    recorder.clear();
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    const qint64 copy = window->currentKey();
    QVERIFY(copy > source);
    for (qint64 jobNo : {source, copy})
        QCOMPARE(Money::fromSql(m_folder->scalar(
                     QStringLiteral("SELECT CostAmount FROM JobMiscCost WHERE JobNo = ? AND ItemNo = ?"),
                     {jobNo, bar})),
                 Money::fromUnits(126'000));
}

void TestJobWindow::failedSaveKeepsAddAndNew() {
    addJob(QStringLiteral("PO-1"));
    refuseOperInsert(*m_folder, m_mill);
    frmJob *window = open();
    NewJobChoice choice;
    choice.selChoice = 1;
    window->newJobDialog = [choice] { return std::optional<NewJobChoice>(choice); };
    const QList<std::array<qint64, 2>> chosen{{m_saw, 0}, {m_mill, 0}};
    window->pickOperations = [chosen] { return std::optional<QList<std::array<qint64, 2>>>(chosen); };
    click(window, "cmdNew");
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    type(window, "txtPONo", QStringLiteral("PO-2"));
    type(window, "txtPartno", QStringLiteral("P-2"));
    type(window, "txtQuantity", QStringLiteral("3"));
    child<QComboBox>(window, "dbcCustomer")->setCurrentIndex(0);
    child<DateEdit>(window, "txtJobDueDate")->setDate(QDate(2026, 6, 1));
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.shown().size(), 1);
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY2(recorder.last().text.contains(QStringLiteral("Insert joboper")),
             qPrintable(recorder.last().text));
    QVERIFY(window->saveRefused());
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
    QCOMPARE(text(window, "lblJobNo"), QStringLiteral("New"));
    QCOMPARE(text(window, "txtPONo"), QStringLiteral("PO-2"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper")), 0);
}

void TestJobWindow::cancelWritesNothing() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw);
    addOper(jobNo, 2, m_mill);
    frmJob *window = open();
    click(window, "cmdEdit");
    QVERIFY(window->setOperNote(0, QStringLiteral("typed")));
    child<Grid>(window, "sprOper")->setCurrentCell(1, 1);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdOper_1");
    QCOMPARE(window->operRows().size(), 1);
    type(window, "txtPartno", QStringLiteral("changed"));
    recorder.clear();
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdCancel");
    QCOMPARE(recorder.texts(), QStringList{"Are you sure you want to cancel?"});
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(window->operRows().size(), 2);
    QVERIFY(window->operRows().at(0).note.isEmpty());
    QCOMPARE(text(window, "txtPartno"), QStringLiteral("P-100"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}), 2);
    QVERIFY(!window->setOperNote(0, QStringLiteral("in Browse"))); // notes change only while editing
}

void TestJobWindow::newDialogMembersFollowTheirBoxes() {
    frmJobNew dialog;
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QVERIFY(!box->isEnabled());
    QCOMPARE(dialog.SelChoice(), -1);
    click(&dialog, "Option1");
    QCOMPARE(dialog.SelChoice(), 0);
    QVERIFY(enabled(&dialog, "chkCarryCus_0"));
    QVERIFY(enabled(&dialog, "chkDefault_0"));
    QVERIFY(!enabled(&dialog, "chkNotes"));
    click(&dialog, "chkCarryCus_0");
    click(&dialog, "Option2");
    // The member keeps the box's last state although that box is now disabled.
    QVERIFY(!enabled(&dialog, "chkCarryCus_0"));
    QVERIFY(!child<QCheckBox>(&dialog, "chkCarryCus_1")->isChecked());
    QVERIFY(dialog.CarryCust());
    click(&dialog, "Option3");
    for (const char *name : {"chkCarryCus_2", "chkNotes", "chkCopyEstTimeAmt", "chkDefault_1"})
        QVERIFY(enabled(&dialog, name));
    click(&dialog, "chkNotes");
    click(&dialog, "chkDefault_1");
    click(&dialog, "chkDefault_1");
    QVERIFY(dialog.Notes());
    QVERIFY(!dialog.Default());
    QVERIFY(!dialog.CopyEstTimeAmt());
    click(&dialog, "Command1");
    QCOMPARE(dialog.SelChoice(), 2);
    frmJobNew cancelled;
    click(&cancelled, "Option1");
    click(&cancelled, "cmdCancel");
    QCOMPARE(cancelled.SelChoice(), -1);
}

void TestJobWindow::refusalKeepsWindowOnClose() {
    addJob(QStringLiteral("PO-1"));
    frmJob *window = open();
    window->show();
    window->setJobMode(QStringLiteral("Add"));
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Yes);
    QVERIFY(!window->close());
    QCOMPARE(recorder.texts(), (QStringList{"Would you like to save the current record before closing?",
                                            "Please enter a PO No."}));
    QCOMPARE(recorder.shown().at(0).title, QStringLiteral("Save & Exit?"));
    QCOMPARE(recorder.last().icon, QMessageBox::Warning);
    QVERIFY(window->saveRefused());
    QCOMPARE(window->JobMode(), QStringLiteral("Add"));
}

void TestJobWindow::editOfJobChangedElsewhereIsRefused() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_saw);
    frmJob *window = open();
    click(window, "cmdEdit");
    type(window, "txtDescription", QStringLiteral("mine"));
    m_folder->exec(QStringLiteral("UPDATE Job SET Description = 'theirs' WHERE JobNo = ?"), {jobNo});
    MessageRecorder recorder;
    click(window, "cmdSave");
    QCOMPARE(recorder.texts(), QStringList{"This job was changed on another workstation since you began "
                                           "editing it. Cancel and edit it again to see the changes."});
    QCOMPARE(window->JobMode(), QStringLiteral("Edit"));
    QCOMPARE(text(window, "txtDescription"), QStringLiteral("mine"));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Description FROM Job WHERE JobNo = ?"), {jobNo}).toString(),
        QStringLiteral("theirs"));
}

// Another window writes the job's description and announces a row at its commit: the job's own row
// or one of its operations is read again in Browse; another job's row is not; in Edit what the
// user typed stays.
void TestJobWindow::writeElsewhereShows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("description");
    QTest::newRow("the job") << "Job"
                             << "shown" << false << "theirs";
    QTest::newRow("its operation") << "JobOper"
                                   << "operation" << false << "theirs";
    QTest::newRow("another job") << "Job"
                                 << "other" << false << "Bracket";
    QTest::newRow("editing") << "Job"
                             << "shown" << true << "Bracket mine";
}

void TestJobWindow::writeElsewhereShows() {
    QFETCH(QString, table);
    QFETCH(QString, row);
    QFETCH(bool, editing);
    const qint64 other = addJob(QStringLiteral("PO-1"));
    const qint64 jobNo = addJob(QStringLiteral("PO-2"));
    const qint64 oper = addOper(jobNo, 1, m_saw);
    frmJob *window = open();
    QCOMPARE(window->currentKey(), jobNo);
    if (editing) {
        click(window, "cmdEdit");
        auto *box = child<QLineEdit>(window, "txtDescription");
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral(" mine"));
    }
    m_folder->exec(QStringLiteral("UPDATE Job SET Description = 'theirs' WHERE JobNo = ?"), {jobNo});
    const qint64 key = row == u"shown" ? jobNo : row == u"operation" ? oper : other;
    AnnounceChange(m_folder->db(), table, key);
    QTEST(text(window, "txtDescription"), "description");
    QCOMPARE(window->JobMode(), editing ? QStringLiteral("Edit") : QStringLiteral("Browse"));
}

void TestJobWindow::enterInAGridCellStaysInEdit() {
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    addOper(jobNo, 1, m_anodize, 96.4);
    addOper(jobNo, 2, m_saw);
    frmJob *window = open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    click(window, "cmdEdit");
    QVERIFY(child<QPushButton>(window, "cmdSave")->isDefault());
    auto *grid = child<Grid>(window, "sprOper");
    grid->setFocus();
    grid->setCurrentCell(0, OperTimeCol);
    // Typing over the cell opens its editor, which takes the rest of the keys.
    QTest::keyClick(grid, Qt::Key_1);
    QVERIFY(grid->isEditing());
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    MessageRecorder recorder;
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell took the amount and Enter went down the column; the job was not saved.
    QVERIFY(!grid->isEditing());
    QCOMPARE(window->operRows().at(0).timeAmount, 12.5);
    QCOMPARE(grid->text(0, OperTimeCol), QStringLiteral("12.50"));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(window->JobMode(), QStringLiteral("Edit"));
    // Enter on the grid itself, no cell being edited, does not save either.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(window->JobMode(), QStringLiteral("Edit"));
    QCOMPARE(recorder.texts(), QStringList());
    QCOMPARE(
        Money::fromSql(m_folder->scalar(
            QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE JobNo = ? AND SeqNo = 1"), {jobNo})),
        Money::fromUnits(964'000));
    // Outside the grids Enter presses Save, and the typed amount is what is stored.
    auto *description = child<QLineEdit>(window, "txtDescription");
    description->setFocus();
    QTest::keyClick(description, Qt::Key_Return);
    QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
    QCOMPARE(
        Money::fromSql(m_folder->scalar(
            QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE JobNo = ? AND SeqNo = 1"), {jobNo})),
        Money::fromUnits(125'000));
}

void TestJobWindow::shippedSaveLandings() {
    const qint64 a = addJob(QStringLiteral("A"));
    const qint64 b = addJob(QStringLiteral("B"));
    const qint64 c = addJob(QStringLiteral("C"));
    for (qint64 j : {a, b, c})
        addOper(j, 1, m_saw);
    frmJob *window = open();
    auto ship = [&](qint64 jobNo) {
        QVERIFY(window->goToRecord(jobNo));
        click(window, "cmdEdit");
        click(window, "chkShipped");
        QCOMPARE(child<DateEdit>(window, "txtShipDate")->date(), QDate::currentDate());
        QVERIFY(enabled(window, "txtShipDate"));
        click(window, "cmdSave");
        QCOMPARE(window->JobMode(), QStringLiteral("Browse"));
        QCOMPARE(count(QStringLiteral("SELECT Shipped FROM Job WHERE JobNo = ?"), {jobNo}), 1);
    };
    ship(b); // the next active job
    QCOMPARE(text(window, "lblJobNo"), QString::number(c));
    ship(c); // the last: the one before it
    QCOMPARE(text(window, "lblJobNo"), QString::number(a));
    ship(a); // none left: the whole list, on the saved job
    QCOMPARE(text(window, "lblJobNo"), QString::number(a));
    QVERIFY(child<QCheckBox>(window, "chkShipped")->isChecked());
    QCOMPARE(window->currentKey(), a);
}

void TestJobWindow::deleteRefusals_data() {
    QTest::addColumn<QString>("related");
    QTest::addColumn<QString>("message");
    QTest::newRow("time record")
        << "INSERT INTO TimeLog (JobNo, OperNo, Status) VALUES (?, 1, 'D')"
        << "Time Management records exist for this job. You must delete all Time Management\r"
           "records for this job before it can be deleted!";
    QTest::newRow("shipment") << "INSERT INTO JobShip (JobNo, Quantity) VALUES (?, 1)"
                              << JobHasShipmentsMessage();
}

void TestJobWindow::deleteRefusals() {
    QFETCH(QString, related);
    QFETCH(QString, message);
    const qint64 jobNo = addJob(QStringLiteral("PO-1"));
    m_folder->exec(related, {jobNo});
    frmJob *window = open();
    MessageRecorder recorder;
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{message});
    QCOMPARE(recorder.last().title, QStringLiteral("Delete"));
    QCOMPARE(recorder.last().icon, QMessageBox::Information);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 1);
    QCOMPARE(text(window, "lblJobNo"), QString::number(jobNo));
}

void TestJobWindow::deleteShowsLastJobAndAnnouncesIt() {
    const qint64 a = addJob(QStringLiteral("A"));
    const qint64 b = addJob(QStringLiteral("B"));
    const qint64 c = addJob(QStringLiteral("C"));
    addOper(b, 1, m_saw);
    frmJob *window = open();
    QVERIFY(window->goToRecord(b));
    QSignalSpy announced(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    MessageRecorder recorder;
    recorder.answer(QMessageBox::No);
    click(window, "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{"You are about to delete the current Job. Are you sure?"});
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job WHERE JobNo = ?"), {b}), 1);
    recorder.answer(QMessageBox::Yes);
    click(window, "cmdDelete");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job WHERE JobNo = ?"), {b}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {b}), 0);
    QCOMPARE(text(window, "lblJobNo"), QString::number(c));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("Job"));
    QVERIFY(window->goToRecord(a));
}

QTEST_MAIN(TestJobWindow)
#include "tst_jobwindow.moc"
