#include "DateText.h"
#include "MessageRecorder.h"
#include "ScriptedScreens.h"
#include "TerminalMain.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TimeLog.h"
#include "frmSignoutAll.h"
#include "frmSuspendAll.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Barcode;

namespace {

enum class Run { SuspendAll, SignOutAll };

std::unique_ptr<StopAllWindow> makeWindow(Run run) {
    if (run == Run::SuspendAll)
        return std::make_unique<frmSuspendAll>();
    return std::make_unique<frmSignoutAll>();
}

bool startUp(Run run) {
    return run == Run::SuspendAll ? frmSuspendAll::startUp() : frmSignoutAll::startUp();
}

} // namespace

Q_DECLARE_METATYPE(Run)

// Suspend All and Sign-out All over a small shop: two employees at work (in-house and overhead), a
// contractor's row, and a terminated employee still marked signed in.
class TestStopAll : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answeringNoChangesNothing_data();
    void answeringNoChangesNothing();
    void nothingToStop_data();
    void nothingToStop();
    void suspendAllStopsEveryStretch_data();
    void suspendAllStopsEveryStretch();
    void signOutAllSignsEverybodyOut();
    void workBegunDuringTheRunKeepsItsEmployeeSignedIn();
    void cancelStopsBeforeTheNextItem_data();
    void cancelStopsBeforeTheNextItem();
    void stretchClosedElsewhereIsPassedOver();
    void failedItemIsToldAndTheRunGoesOn();

private:
    qint64 start(qint64 empID, qint64 jobNo, qint64 operNo);
    QString status(qint64 id) const;
    bool partsPending(qint64 id) const;
    bool signedIn(qint64 empID) const;
    qint64 openPeriods(qint64 empID) const;
    QString text(const QWidget *window, const char *name) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedScreens> m_screens;
    qint64 m_job = 0;
    qint64 m_inHouse = 0, m_overhead = 0, m_contractor = 0;
    // Ann's in-house and overhead stretches, Bob's in-house one, and a contractor's row.
    qint64 m_annWork = 0, m_annOverhead = 0, m_bobWork = 0, m_sent = 0;
};

void TestStopAll::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_screens = std::make_unique<ScriptedScreens>();
    SetTerminalScreens(m_screens.get());
    PartsQtyOnSetting = false;
    CurrentSignInID = 0;

    const auto operation = [this](const char *type) {
        return m_folder->insert(QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES (?, ?)"),
                                {QStringLiteral("Operation ") + QLatin1String(type), QLatin1String(type)},
                                QStringLiteral("OperNo"));
    };
    m_inHouse = operation("I");
    m_overhead = operation("O");
    m_contractor = operation("C");
    m_job =
        m_folder->insert(QStringLiteral("INSERT INTO Job (PONo, PartNo, Quantity, JobShopRate, OneShopRate, "
                                        "TotalHours, JobShopCost) VALUES ('PO', 'Part', 4, 40, 1, 0, 0)"),
                         {}, QStringLiteral("JobNo"));
    for (const qint64 oper : {m_inHouse, m_contractor})
        m_folder->exec(
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, "
                           "Status) VALUES (?, ?, ?, 0, 40, ' ')"),
            {m_job, oper == m_inHouse ? 10 : 20, oper});
    const QString earlier =
        QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const auto &[id, name, status] : {std::tuple{1, "Ann", "Active"}, std::tuple{2, "Bob", "Active"},
                                           std::tuple{3, "Cy", "Terminated"}}) {
        m_folder->exec(
            QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, SignedIn, "
                           "OpenJobs) VALUES (?, ?, 'Smith', ?, 1, 0)"),
            {id, QLatin1String(name), QLatin1String(status)});
        m_folder->exec(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (?, ?)"), {id, earlier});
    }
    m_annWork = start(1, m_job, m_inHouse);
    m_annOverhead = start(1, 0, m_overhead);
    m_bobWork = start(2, m_job, m_inHouse);
    m_sent = m_folder->insert(
        QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, CotrNo, Status, StartDate) "
                       "VALUES (2, ?, ?, 1, 'U', ?)"),
        {m_job, m_contractor, earlier}, QStringLiteral("ID"));
}

void TestStopAll::cleanup() {
    SetTerminalScreens(nullptr);
    m_screens.reset();
    m_folder.reset();
    PartsQtyOnSetting = false;
}

qint64 TestStopAll::start(qint64 empID, qint64 jobNo, qint64 operNo) {
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    qint64 id = 0;
    const TimeLogResult started = StartTimeLogRow(m_folder->db(), empID, jobNo, operNo, false, QString(), 0,
                                                  &id, [earlier] { return earlier; });
    if (!started.done())
        qFatal("could not start: %s", qPrintable(started.error));
    return id;
}

QString TestStopAll::status(qint64 id) const {
    return m_folder->scalar(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}).toString();
}

bool TestStopAll::partsPending(qint64 id) const {
    return m_folder->scalar(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {id})
               .toLongLong() != 0;
}

bool TestStopAll::signedIn(qint64 empID) const {
    return m_folder->scalar(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"), {empID})
               .toLongLong() != 0;
}

qint64 TestStopAll::openPeriods(qint64 empID) const {
    return m_folder
        ->scalar(QStringLiteral(
                     "SELECT COUNT(*) FROM Sign_In WHERE EmpID = ? AND (Sign_Out IS NULL OR Sign_Out = '')"),
                 {empID})
        .toLongLong();
}

QString TestStopAll::text(const QWidget *window, const char *name) const {
    if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return child<QPushButton>(window, QLatin1String(name))->text();
}

void TestStopAll::answeringNoChangesNothing_data() {
    QTest::addColumn<Run>("run");
    QTest::addColumn<bool>("partsQtyOn");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::newRow("suspend all") << Run::SuspendAll << false << "Suspend All"
                                 << "This will SUSPEND all operations now. Are you sure?";
    QTest::newRow("suspend all, quantities asked")
        << Run::SuspendAll << true << "Suspend All"
        << "This will SUSPEND all operations now. Please note that the users are\n"
           "are currently prompted to enter the quantities of Parts Completed\n"
           "and Parts Scrapped; running the SUSPEND will result in setting\n"
           "them to zero.\n\nAre you sure you want to do this?";
    QTest::newRow("sign out all") << Run::SignOutAll << false << "Sign-out All"
                                  << "This will SIGN-OUT all employees now. Are you sure?";
    QTest::newRow("sign out all, quantities asked")
        << Run::SignOutAll << true << "Sign-out All"
        << "This will SIGN-OUT all employees now. Please note that the users are\n"
           "are currently prompted to enter the quantities of Parts Completed\n"
           "and Parts Scrapped; running the SIGN-OUT will result in setting\n"
           "them to zero.\n\nAre you sure you want to do this?";
}

void TestStopAll::answeringNoChangesNothing() {
    QFETCH(Run, run);
    QFETCH(bool, partsQtyOn);
    QFETCH(QString, title);
    QFETCH(QString, question);
    PartsQtyOnSetting = partsQtyOn;
    MessageRecorder messages;
    messages.answer(QMessageBox::No);
    QVERIFY(!startUp(run));
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, question);
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
    for (const qint64 id : {m_annWork, m_annOverhead, m_bobWork})
        QCOMPARE(status(id), QStringLiteral("A"));
    QVERIFY(signedIn(1) && signedIn(2));
    QCOMPARE(openPeriods(1), 1);
}

void TestStopAll::nothingToStop_data() {
    QTest::addColumn<Run>("run");
    QTest::addColumn<QString>("said");
    QTest::newRow("suspend all") << Run::SuspendAll << "There are no Active operations to suspend!";
    QTest::newRow("sign out all") << Run::SignOutAll << "There are no employees to sign-out!";
}

void TestStopAll::nothingToStop() {
    QFETCH(Run, run);
    QFETCH(QString, said);
    m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'D' WHERE Status = 'A'"));
    m_folder->exec(QStringLiteral("UPDATE Employee SET SignedIn = 0"));
    MessageRecorder messages;
    messages.answer(QMessageBox::Yes);
    QString shown, button;
    const QString name =
        run == Run::SuspendAll ? QStringLiteral("frmSuspendAll") : QStringLiteral("frmSignoutAll");
    whenShown<StopAllWindow>(name, [&](StopAllWindow *window) {
        shown = text(window, "lblMsg");
        button = text(window, "cmdCancel");
        QVERIFY(!child<QWidget>(window, QStringLiteral("pbar1"))->isVisible());
        child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    });
    QVERIFY(startUp(run));
    QCOMPARE(shown, said);
    QCOMPARE(button, QStringLiteral("&Close"));
}

void TestStopAll::suspendAllStopsEveryStretch_data() {
    QTest::addColumn<bool>("partsQtyOn");
    QTest::newRow("quantities asked later") << true;
    QTest::newRow("quantities not asked") << false;
}

void TestStopAll::suspendAllStopsEveryStretch() {
    QFETCH(bool, partsQtyOn);
    PartsQtyOnSetting = partsQtyOn;
    frmSuspendAll window;
    window.runCommand();
    QCOMPARE(text(&window, "lblpbar"), QStringLiteral("Process complete"));
    QCOMPARE(text(&window, "cmdCancel"), QStringLiteral("&Close"));
    QCOMPARE(status(m_annWork), QStringLiteral("D"));
    QCOMPARE(status(m_bobWork), QStringLiteral("D"));
    QCOMPARE(partsPending(m_annWork), partsQtyOn);
    QCOMPARE(partsPending(m_bobWork), partsQtyOn);
    QCOMPARE(status(m_annOverhead), QStringLiteral("F"));
    QCOMPARE(partsPending(m_annOverhead), false);
    QCOMPARE(status(m_sent), QStringLiteral("U"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ?"),
                              {m_job, m_inHouse}),
             QVariant(QStringLiteral("D")));
    // Nobody is signed out by a suspend.
    QVERIFY(signedIn(1) && signedIn(2));
    QCOMPARE(openPeriods(1), 1);
    QCOMPARE(m_screens->messages, QList<Shown>{});
}

void TestStopAll::signOutAllSignsEverybodyOut() {
    // Sign-out All never leaves quantities to ask for, whatever the shop's setting.
    PartsQtyOnSetting = true;
    frmSignoutAll window;
    window.runCommand();
    QCOMPARE(text(&window, "lblpbar"), QStringLiteral("Process Complete"));
    QCOMPARE(text(&window, "cmdCancel"), QStringLiteral("&Close"));
    QCOMPARE(status(m_annWork), QStringLiteral("D"));
    QCOMPARE(status(m_bobWork), QStringLiteral("D"));
    QVERIFY(!partsPending(m_annWork));
    QVERIFY(!partsPending(m_bobWork));
    // Overhead work ends finished, as at every other stop.
    QCOMPARE(status(m_annOverhead), QStringLiteral("F"));
    QCOMPARE(status(m_sent), QStringLiteral("U"));
    for (const qint64 emp : {1, 2}) {
        QVERIFY(!signedIn(emp));
        QCOMPARE(openPeriods(emp), 0);
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), {emp})
                     .toLongLong(),
                 0);
    }
    // A terminated employee is left as the records stand.
    QVERIFY(signedIn(3));
    QCOMPARE(openPeriods(3), 1);
}

// Everybody is signed out as of the moment the run began: Bob, who starts work at another terminal
// while the run goes on, stays signed in with it, and the window says so.
void TestStopAll::workBegunDuringTheRunKeepsItsEmployeeSignedIn() {
    const QDateTime began = QDateTime::currentDateTime().addSecs(300);
    const TimeLogClock otherTerminal = [began] { return began; };
    qint64 lateWork = 0;
    frmSignoutAll window;
    connect(&window, &StopAllWindow::progressed, this, [&](int count, int) {
        if (count == 2)
            QVERIFY(StartTimeLogRow(m_folder->db(), 2, m_job, m_inHouse, false, QString(), 0, &lateWork,
                                    otherTerminal)
                        .done());
    });
    window.runCommand();
    QCOMPARE(text(&window, "lblpbar"), QStringLiteral("Process Complete"));
    QCOMPARE(text(&window, "lblMsg"), QStringLiteral("Bob Smith was left signed in for work begun at %1.")
                                          .arg(ShortDateTime(began)));
    QVERIFY(!signedIn(1));
    QCOMPARE(openPeriods(1), 0);
    QCOMPARE(status(m_bobWork), QStringLiteral("D"));
    QCOMPARE(status(lateWork), QStringLiteral("A"));
    QVERIFY(signedIn(2));
    QCOMPARE(openPeriods(2), 1);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), {2}).toLongLong(),
        1);
    QCOMPARE(m_screens->messages, QList<Shown>{});
}

void TestStopAll::cancelStopsBeforeTheNextItem_data() {
    QTest::addColumn<Run>("run");
    QTest::newRow("suspend all") << Run::SuspendAll;
    QTest::newRow("sign out all") << Run::SignOutAll;
}

void TestStopAll::cancelStopsBeforeTheNextItem() {
    QFETCH(Run, run);
    std::unique_ptr<StopAllWindow> window = makeWindow(run);
    auto *cancel = child<QPushButton>(window.get(), QStringLiteral("cmdCancel"));
    QList<int> reached;
    connect(window.get(), &StopAllWindow::progressed, this, [&](int count, int) {
        reached << count;
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        if (count == 2)
            cancel->click();
    });
    window->runCommand();
    QCOMPARE(reached, QList<int>({1, 2}));
    QCOMPARE(cancel->text(), QStringLiteral("&Close"));
    QVERIFY(text(window.get(), "lblpbar") != QStringLiteral("Process complete"));
    QVERIFY(text(window.get(), "lblpbar") != QStringLiteral("Process Complete"));
    // The first item is done; the rest is as it was.
    if (run == Run::SuspendAll) {
        QCOMPARE(status(m_annWork), QStringLiteral("D"));
        QCOMPARE(status(m_annOverhead), QStringLiteral("A"));
        QCOMPARE(status(m_bobWork), QStringLiteral("A"));
    } else {
        QVERIFY(!signedIn(1));
        QCOMPARE(status(m_annOverhead), QStringLiteral("F"));
        QVERIFY(signedIn(2));
        QCOMPARE(status(m_bobWork), QStringLiteral("A"));
    }
    // A press of the button now closes the window.
    window->show();
    cancel->click();
    QVERIFY(!window->isVisible());
}

void TestStopAll::stretchClosedElsewhereIsPassedOver() {
    frmSuspendAll window;
    // Another terminal suspends Bob's stretch after the run has listed it.
    connect(&window, &StopAllWindow::progressed, this, [this](int count, int) {
        if (count == 1)
            QVERIFY(SuspendTimeLogRow(m_folder->db(), m_bobWork, 3, 0, false).done());
    });
    window.runCommand();
    QCOMPARE(text(&window, "lblpbar"), QStringLiteral("Process complete"));
    QCOMPARE(m_screens->messages, QList<Shown>{});
    QCOMPARE(status(m_bobWork), QStringLiteral("D"));
    // The other terminal's quantities stand.
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {m_bobWork})
                 .toLongLong(),
             3);
}

void TestStopAll::failedItemIsToldAndTheRunGoesOn() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("TimeLog"), QStringLiteral("UPDATE"),
                          QStringLiteral("The row is locked"),
                          QStringLiteral("NEW.ID = %1").arg(m_annOverhead), &error),
             qPrintable(error));
    frmSuspendAll window;
    window.runCommand();
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("TimeLog")));
    // The one that failed is told, with a beep, and stays as it was; the others are stopped.
    QCOMPARE(m_screens->messages.size(), 1);
    QVERIFY2(m_screens->messages.first().text.contains(QStringLiteral("The row is locked")),
             qPrintable(m_screens->messages.first().text));
    QVERIFY(m_screens->messages.first().beeped);
    QCOMPARE(status(m_annOverhead), QStringLiteral("A"));
    QCOMPARE(status(m_annWork), QStringLiteral("D"));
    QCOMPARE(status(m_bobWork), QStringLiteral("D"));
    // Never "Process complete" after a failure.
    QCOMPARE(text(&window, "lblpbar"), QString());
    QVERIFY(text(&window, "lblMsg").startsWith(QStringLiteral("1 of 3 operations could not be suspended: ")));
    QCOMPARE(text(&window, "cmdCancel"), QStringLiteral("&Close"));
}

QTEST_MAIN(TestStopAll)
#include "tst_stopall.moc"
