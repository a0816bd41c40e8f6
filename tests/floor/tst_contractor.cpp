#include "ContractorRules.h"
#include "DateText.h"
#include "FloorWindows.h"
#include "MessageRecorder.h"
#include "ScanKeys.h"
#include "ScriptedScreens.h"
#include "TerminalEmployee.h"
#include "TerminalMain.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TimeLog.h"
#include "frmContractors.h"
#include "frmSendReceive.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Barcode;

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(9, 15, 30));
const QString kNowText = QStringLiteral("2026-03-10 09:15:30");
constexpr qint64 kJob = 2050;
constexpr qint64 kWorker = 17;
constexpr qint64 kSupervisor = 90;
// Operations of the catalogue: in-house 10 and 30, contractor 20 and 40.
constexpr qint64 kSaw = 10, kPlating = 20, kDeburr = 30, kCoating = 40;

QDateTime fixedClock() {
    return kNow;
}

} // namespace

// Sending parts to contractors and receiving them back: the rules on their own, and the window.
class TestContractor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lettersAndTexts();
    void sends_data();
    void sends();
    void receives_data();
    void receives();
    void receiveAllOnTheOperation_data();
    void receiveAllOnTheOperation();
    void changedElsewhereWritesNothing_data();
    void changedElsewhereWritesNothing();
    void sendChecks_data();
    void sendChecks();
    void failedWriteShowsItsReason_data();
    void failedWriteShowsItsReason();

    void windowShowsTheJob();
    void buttonsFollowTheNode_data();
    void buttonsFollowTheNode();
    void commandsPressOnlyOfferedButtons_data();
    void commandsPressOnlyOfferedButtons();
    void pickerCommands_data();
    void pickerCommands();
    void windowReloadsAfterAChangeElsewhere();
    void sentAllBlocksTheJobUntilItsOwnRowIsReceived();
    void idleDuringAQuestion_data();
    void idleDuringAQuestion();

private:
    qint64 addVendor(const QString &company, bool contractor);
    qint64 addRow(qint64 operNo, qint64 vendID, const QString &letter);
    QString letterOf(qint64 id) const;
    QString operStatus(qint64 operNo) const;
    qint64 jobOperID(qint64 operNo) const;
    ContractorSend sendOf(qint64 operNo, const QString &letter, qint64 vendID) const;
    ContractorReceive receiveOf(qint64 id, const QString &letter, const QString &company, bool all) const;

    frmSendReceive *openWindow();
    QTreeWidgetItem *node(frmSendReceive *window, const QString &key);
    void choose(frmSendReceive *window, const QString &key);
    static QList<bool> offered(frmSendReceive *window);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<MessageRecorder> m_boxes;
    qint64 m_acme = 0;
    qint64 m_beta = 0;
};

void TestContractor::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_screens = std::make_unique<ScriptedScreens>();
    SetTerminalScreens(m_screens.get());
    m_boxes = std::make_unique<MessageRecorder>();
    ScannerEnabled = true;
    CurrentSignInID = 5;
    SetEmployeeAtTerminal({kWorker, QStringLiteral("Pat Quill"), false, false, false});

    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus) "
                                  "VALUES (?, 'Pat', 'Quill', 'Machinist', 'Active'), "
                                  "(?, 'Sam', 'Boss', 'Supervisor', 'Active')"),
                   {kWorker, kSupervisor});
    m_folder->exec(
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES "
                       "(?, 'Saw', 'I'), (?, 'Plating', 'C'), (?, 'Deburr', 'I'), (?, 'Coating', 'C')"),
        {kSaw, kPlating, kDeburr, kCoating});
    m_acme = addVendor(QStringLiteral("Acme Plating"), true);
    m_beta = addVendor(QStringLiteral("Beta Coat"), true);
    addVendor(QStringLiteral("Able Supply"), false);
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Quantity, JobDateIn, JobDueDate, "
                       "OrderRequired, Shipped, TravelerNotes) VALUES (?, 12, 'PO-77', 'BR-5', 40, "
                       "'2026-03-02', '2026-03-20', 0, 0, 'Mask the threads')"),
        {kJob});
    m_folder->exec(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, Status) VALUES "
                                  "(?, 1, ?, 'D'), (?, 2, ?, ' '), (?, 3, ?, ' '), (?, 4, ?, ' ')"),
                   {kJob, kSaw, kJob, kPlating, kJob, kDeburr, kJob, kCoating});
}

void TestContractor::cleanup() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<frmSendReceive *>(window))
            delete window;
    ClearEmployeeAtTerminal();
    ScanningWindow::SetClock({});
    m_boxes.reset();
    SetTerminalScreens(nullptr);
    m_screens.reset();
    m_folder.reset();
}

qint64 TestContractor::addVendor(const QString &company, bool contractor) {
    return m_folder->insert(QStringLiteral("INSERT INTO Vendor (Company, Cotr) VALUES (?, ?)"),
                            {company, contractor ? 1 : 0}, QStringLiteral("VendID"));
}

qint64 TestContractor::addRow(qint64 operNo, qint64 vendID, const QString &letter) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, CotrNo, Status, StartDate) "
                       "VALUES (?, ?, ?, ?, ?, '2026-03-09 10:00:00')"),
        {kWorker, kJob, operNo, vendID, letter}, QStringLiteral("ID"));
}

QString TestContractor::letterOf(qint64 id) const {
    return m_folder->scalar(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}).toString();
}

QString TestContractor::operStatus(qint64 operNo) const {
    return m_folder
        ->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ?"), {kJob, operNo})
        .toString();
}

qint64 TestContractor::jobOperID(qint64 operNo) const {
    return m_folder
        ->scalar(QStringLiteral("SELECT ID FROM JobOper WHERE JobNo = ? AND OperNo = ?"), {kJob, operNo})
        .toLongLong();
}

ContractorSend TestContractor::sendOf(qint64 operNo, const QString &letter, qint64 vendID) const {
    ContractorSend send;
    send.jobNo = kJob;
    send.operNo = operNo;
    send.seqNo = operNo / 10;
    send.description = operNo == kPlating ? QStringLiteral("Plating") : QStringLiteral("Coating");
    send.title = QStringLiteral("Pat Quill - Send/Receive Items for Job 2050");
    send.letter = letter;
    send.vendID = vendID;
    send.empID = kWorker;
    send.signID = 5;
    return send;
}

ContractorReceive TestContractor::receiveOf(qint64 id, const QString &letter, const QString &company,
                                            bool all) const {
    ContractorReceive receive;
    receive.jobNo = kJob;
    receive.operNo = kPlating;
    receive.description = QStringLiteral("Plating");
    receive.all = all;
    receive.rows = {{id, letter, company}};
    return receive;
}

// ---- The rules ------------------------------------------------------------------------------

void TestContractor::lettersAndTexts() {
    const QStringList texts{"Sent Partial and Received None", "Sent Partial and Received Partial",
                            "Sent Partial and Received All",  "Sent All and Received None",
                            "Sent All and Received Partial",  "Sent All and Received All"};
    const QString letters = QStringLiteral("UVWXYZ");
    for (int i = 0; i < letters.size(); ++i) {
        QCOMPARE(ContractorStatusText(letters.at(i)), texts.at(i));
        QCOMPARE(ContractorPartsOut(letters.at(i)), i != 2 && i != 5);
    }
    QCOMPARE(ContractorStatusText(QStringLiteral("A")), QString());
    QVERIFY(!ContractorPartsOut(QStringLiteral("A")));
}

void TestContractor::sends_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("confirmation");
    QTest::newRow("send partial") << "U"
                                  << "Sent items for Operation: Plating";
    QTest::newRow("send all") << "X"
                              << "Sent all items for Operation: Plating";
}

void TestContractor::sends() {
    QFETCH(QString, letter);
    QFETCH(QString, confirmation);
    QCOMPARE(SendToContractor(m_folder->db(), sendOf(kPlating, letter, m_acme), fixedClock),
             ContractorOutcome::Done);
    QSqlQuery row = m_folder->exec(QStringLiteral(
        "SELECT EmpID, JobNo, OperNo, CotrNo, Status, StartDate, ReworkFlag, SignID, AccumTime, "
        "PartsFlag, FinishDate FROM TimeLog"));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), kWorker);
    QCOMPARE(row.value(1).toLongLong(), kJob);
    QCOMPARE(row.value(2).toLongLong(), kPlating);
    QCOMPARE(row.value(3).toLongLong(), m_acme);
    QCOMPARE(row.value(4).toString(), letter);
    QCOMPARE(row.value(5).toString(), kNowText);
    QCOMPARE(row.value(6).toLongLong(), 0);
    QCOMPARE(row.value(7).toLongLong(), 5);
    QCOMPARE(row.value(8).toDouble(), 0.0); // nothing is timed
    QCOMPARE(row.value(9).toLongLong(), 0);
    QVERIFY(row.value(10).isNull());
    QVERIFY(!row.next());
    QCOMPARE(operStatus(kPlating), letter);
    QCOMPARE(operStatus(kCoating), QStringLiteral(" "));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), {kWorker})
                 .toLongLong(),
             0);
    QCOMPARE(m_screens->messages, QList<Shown>({{confirmation, 10, false}}));
}

void TestContractor::receives_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("confirmation");
    const QString some = QStringLiteral("Received some items for Operation: Plating from Acme Plating");
    const QString every = QStringLiteral("Received all items for Operation: Plating from Acme Plating");
    QTest::newRow("U partial") << "U" << false << "V" << some;
    QTest::newRow("U all") << "U" << true << "W" << every;
    QTest::newRow("V partial") << "V" << false << "V" << some;
    QTest::newRow("V all") << "V" << true << "W" << every;
    QTest::newRow("X partial") << "X" << false << "Y" << some;
    QTest::newRow("X all") << "X" << true << "Z" << every;
    QTest::newRow("Y partial") << "Y" << false << "Y" << some;
    QTest::newRow("Y all") << "Y" << true << "Z" << every;
    QTest::newRow("W not offered") << "W" << true << ""
                                   << "";
    QTest::newRow("Z not offered") << "Z" << false << ""
                                   << "";
}

void TestContractor::receives() {
    QFETCH(QString, before);
    QFETCH(bool, all);
    QFETCH(QString, after);
    QFETCH(QString, confirmation);
    const qint64 id = addRow(kPlating, m_acme, before);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = ? WHERE JobNo = ? AND OperNo = ?"),
                   {before, kJob, kPlating});
    const ContractorOutcome outcome = ReceiveFromContractor(
        m_folder->db(), receiveOf(id, before, QStringLiteral("Acme Plating"), all), fixedClock);
    if (after.isEmpty()) {
        QCOMPARE(outcome, ContractorOutcome::Stopped);
        QCOMPARE(letterOf(id), before);
        QVERIFY(
            m_folder->scalar(QStringLiteral("SELECT FinishDate FROM TimeLog WHERE ID = ?"), {id}).isNull());
        QVERIFY(m_screens->messages.isEmpty());
        return;
    }
    QCOMPARE(outcome, ContractorOutcome::Done);
    QCOMPARE(letterOf(id), after);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT FinishDate FROM TimeLog WHERE ID = ?"), {id}).toString(),
             kNowText);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT EmpID FROM TimeLog WHERE ID = ?"), {id}).toLongLong(),
             kWorker); // the sender stays
    QCOMPARE(operStatus(kPlating), after);
    QCOMPARE(m_screens->messages, QList<Shown>({{confirmation, 10, false}}));
}

void TestContractor::receiveAllOnTheOperation_data() {
    QTest::addColumn<QString>("operBefore");
    QTest::addColumn<QString>("operAfter");
    QTest::newRow("last letter partial") << "U"
                                         << "W";
    QTest::newRow("last letter received partial") << "V"
                                                  << "W";
    QTest::newRow("last letter all") << "X"
                                     << "Z";
}

void TestContractor::receiveAllOnTheOperation() {
    QFETCH(QString, operBefore);
    QFETCH(QString, operAfter);
    const qint64 u = addRow(kPlating, m_acme, QStringLiteral("U"));
    const qint64 x = addRow(kPlating, m_beta, QStringLiteral("X"));
    const qint64 z = addRow(kPlating, m_beta, QStringLiteral("Z"));
    const qint64 other = addRow(kCoating, m_beta, QStringLiteral("X"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = ? WHERE JobNo = ? AND OperNo = ?"),
                   {operBefore, kJob, kPlating});
    ContractorReceive receive = receiveOf(0, {}, {}, true);
    receive.wholeOperation = true;
    receive.rows = {{z, "Z", "Beta Coat"}, {x, "X", "Beta Coat"}, {u, "U", "Acme Plating"}};
    QCOMPARE(ReceiveFromContractor(m_folder->db(), receive, fixedClock), ContractorOutcome::Done);
    QCOMPARE(m_boxes->last().text, QStringLiteral("Receiving all the items for Plating. Are you sure?"));
    QCOMPARE(m_boxes->last().title, QStringLiteral("Receive All"));
    QCOMPARE(letterOf(u), QStringLiteral("W"));
    QCOMPARE(letterOf(x), QStringLiteral("Z"));
    QCOMPARE(letterOf(z), QStringLiteral("Z"));
    QCOMPARE(letterOf(other), QStringLiteral("X")); // another operation's row stays
    QCOMPARE(operStatus(kPlating), operAfter);
    QCOMPARE(m_screens->messages,
             QList<Shown>(
                 {{"Received all items for Operation: Plating from all outside contractors", 10, false}}));

    // A No to the question writes nothing.
    const qint64 again = addRow(kPlating, m_acme, QStringLiteral("U"));
    receive.rows = {{again, "U", "Acme Plating"}};
    m_boxes->answer(QMessageBox::No);
    QCOMPARE(ReceiveFromContractor(m_folder->db(), receive, fixedClock), ContractorOutcome::Stopped);
    QCOMPARE(letterOf(again), QStringLiteral("U"));
}

void TestContractor::changedElsewhereWritesNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("row received at another terminal") << "receive row";
    QTest::newRow("operation's row received at another terminal") << "receive operation";
    QTest::newRow("operation sent again at another terminal") << "receive operation, new row";
    QTest::newRow("job sent all at another terminal") << "send partial";
    QTest::newRow("operation started at another terminal") << "send all";
}

// What the window read is what the action may change: a row that moved on meanwhile, or a job that
// can no longer be sent, is said and nothing is written.
void TestContractor::changedElsewhereWritesNothing() {
    QFETCH(QString, action);
    const qint64 acme = addRow(kPlating, m_acme, QStringLiteral("U"));
    const qint64 beta = addRow(kPlating, m_beta, QStringLiteral("X"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'X' WHERE JobNo = ? AND OperNo = ?"),
                   {kJob, kPlating});
    const qint64 rowsBefore = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong();
    ContractorOutcome outcome = ContractorOutcome::Done;
    if (action == QLatin1String("receive row")) {
        m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'V' WHERE ID = ?"), {acme});
        outcome =
            ReceiveFromContractor(m_folder->db(), receiveOf(acme, "U", "Acme Plating", false), fixedClock);
        QCOMPARE(letterOf(acme), QStringLiteral("V"));
    } else if (action.startsWith(QLatin1String("receive operation"))) {
        ContractorReceive receive = receiveOf(0, {}, {}, true);
        receive.wholeOperation = true;
        receive.rows = {{beta, "X", "Beta Coat"}, {acme, "U", "Acme Plating"}};
        if (action.endsWith(QLatin1String("new row")))
            addRow(kPlating, m_acme, QStringLiteral("U"));
        else
            m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'Y' WHERE ID = ?"), {beta});
        outcome = ReceiveFromContractor(m_folder->db(), receive, fixedClock);
        QCOMPARE(letterOf(acme), QStringLiteral("U"));
    } else {
        // The window opened on a job with neither a row sent all nor active work.
        m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'Y' WHERE ID = ?"), {beta});
        if (action == QLatin1String("send partial"))
            m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'X' WHERE ID = ?"), {beta});
        else
            m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'A' WHERE JobNo = ? AND OperNo = ?"),
                           {kJob, kSaw});
        outcome = SendToContractor(
            m_folder->db(), sendOf(kCoating, action == QLatin1String("send partial") ? "U" : "X", m_beta),
            fixedClock);
        QCOMPARE(operStatus(kCoating), QStringLiteral(" "));
    }
    QCOMPARE(outcome, ContractorOutcome::Changed);
    QCOMPARE(operStatus(kPlating), QStringLiteral("X"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong(),
             rowsBefore + (action.endsWith(QLatin1String("new row")) ? 1 : 0));
    QCOMPARE(m_screens->messages, QList<Shown>({{ContractorChangedMessage(), 10, true}}));
}

void TestContractor::sendChecks_data() {
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("inOrder");
    QTest::addColumn<QString>("returned"); // Acme's earlier row of the operation, if any
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<QString>("answer"); // "Yes"/"No" for a supervisor, the badge scanned otherwise
    QTest::addColumn<QString>("asked");  // the question or the scan prompt
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("rework");

    const QString shippedQuestion = QStringLiteral("This job has been shipped!  Continue?");
    const QString shippedScan = QStringLiteral("This job has been shipped! Scan Supervisor ID");
    const QString orderQuestion = QStringLiteral("Out Of Sequence! Continue?");
    const QString orderScan = QStringLiteral("Scan Supervisor ID to allow Out Of Sequence");
    const QString returnedQuestion =
        QStringLiteral("This operation has been Returned ALL by this Contractor!  Continue for rework?");
    const QString returnedScan = QStringLiteral(
        "This operation has been Returned ALL by this Contractor! Enter Supervisor ID for rework.");
    QTest::newRow("nothing to check") << false << false << "" << false << ""
                                      << "" << true << false;
    QTest::newRow("shipped, supervisor says yes")
        << true << false << "" << true << "Yes" << shippedQuestion << true << true;
    QTest::newRow("shipped, supervisor says no")
        << true << false << "" << true << "No" << shippedQuestion << false << false;
    QTest::newRow("shipped, supervisor's badge")
        << true << false << "" << false << "90" << shippedScan << true << true;
    QTest::newRow("shipped, scan cancelled")
        << true << false << "" << false << "ESC" << shippedScan << false << false;
    QTest::newRow("out of sequence, supervisor says yes")
        << false << true << "" << true << "Yes" << orderQuestion << true << false;
    QTest::newRow("out of sequence, scan cancelled")
        << false << true << "" << false << "ESC" << orderScan << false << false;
    QTest::newRow("returned all by this contractor, badge")
        << false << false << "Z" << false << "90" << returnedScan << true << true;
    QTest::newRow("returned all by this contractor, supervisor says no")
        << false << false << "W" << true << "No" << returnedQuestion << false << false;
    QTest::newRow("this contractor still holds parts") << false << false << "U" << false << ""
                                                       << "" << true << false;
}

void TestContractor::sendChecks() {
    QFETCH(bool, shipped);
    QFETCH(bool, inOrder);
    QFETCH(QString, returned);
    QFETCH(bool, supervisor);
    QFETCH(QString, answer);
    QFETCH(QString, asked);
    QFETCH(bool, written);
    QFETCH(bool, rework);
    // Worked in order, Coating (sequence 4) waits for Plating (sequence 2), which has not been sent.
    m_folder->exec(QStringLiteral("UPDATE Job SET OrderRequired = ?, Shipped = ? WHERE JobNo = ?"),
                   {inOrder ? 1 : 0, shipped ? 1 : 0, kJob});
    if (!returned.isEmpty())
        addRow(kCoating, m_acme, returned);
    addRow(kCoating, m_beta, QStringLiteral("W")); // another contractor's return plays no part
    const qint64 rowsBefore = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong();
    ContractorSend send = sendOf(kCoating, QStringLiteral("U"), m_acme);
    send.shipped = shipped;
    send.orderRequired = inOrder;
    send.supervisor = supervisor;
    if (supervisor && !answer.isEmpty())
        m_boxes->answer(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);
    else if (!answer.isEmpty())
        m_screens->scans = {answer};

    const ContractorOutcome outcome = SendToContractor(m_folder->db(), send, fixedClock);
    QCOMPARE(outcome, written ? ContractorOutcome::Done : ContractorOutcome::Stopped);
    if (asked.isEmpty()) {
        QVERIFY(m_boxes->shown().isEmpty());
        QVERIFY(m_screens->prompts.isEmpty());
    } else if (supervisor) {
        QCOMPARE(m_boxes->texts(), QStringList{asked});
        QCOMPARE(m_boxes->last().title, send.title);
        QCOMPARE(m_boxes->last().icon, QMessageBox::Question);
    } else {
        QCOMPARE(m_screens->prompts.size(), 1);
        QCOMPARE(m_screens->prompts.first().text, asked);
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong(),
             rowsBefore + written);
    if (written) {
        QCOMPARE(
            m_folder
                ->scalar(QStringLiteral("SELECT ReworkFlag FROM TimeLog WHERE Status = 'U' AND CotrNo = ? "
                                        "ORDER BY ID DESC"),
                         {m_acme})
                .toLongLong(),
            qint64(rework));
        QCOMPARE(operStatus(kCoating), QStringLiteral("U"));
    } else {
        QCOMPARE(operStatus(kCoating), QStringLiteral(" "));
        QVERIFY(m_screens->messages.isEmpty());
    }
}

void TestContractor::failedWriteShowsItsReason_data() {
    QTest::addColumn<bool>("send");
    QTest::newRow("send") << true;
    QTest::newRow("receive") << false;
}

// The job operation's status cannot be written: the row written before it goes back, the reason is
// shown with a beep and no confirmation.
void TestContractor::failedWriteShowsItsReason() {
    QFETCH(bool, send);
    const qint64 id = addRow(kPlating, m_acme, QStringLiteral("U"));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOper"), QStringLiteral("UPDATE"),
                          QStringLiteral("Job operation locked"), {}, &error),
             qPrintable(error));
    const ContractorOutcome outcome =
        send ? SendToContractor(m_folder->db(), sendOf(kCoating, QStringLiteral("U"), m_beta), fixedClock)
             : ReceiveFromContractor(m_folder->db(), receiveOf(id, "U", "Acme Plating", true), fixedClock);
    QCOMPARE(outcome, ContractorOutcome::Failed);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong(), 1);
    QCOMPARE(letterOf(id), QStringLiteral("U"));
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT FinishDate FROM TimeLog WHERE ID = ?"), {id}).isNull());
    QCOMPARE(m_screens->messages.size(), 1);
    QVERIFY(m_screens->messages.first().beeped);
    QVERIFY2(m_screens->messages.first().text.contains(QLatin1String("Job operation locked")),
             qPrintable(m_screens->messages.first().text));
    QVERIFY(!m_screens->messages.first().text.startsWith(QLatin1String("Sent")));
    QVERIFY(!m_screens->messages.first().text.startsWith(QLatin1String("Received")));
}

// ---- The window -----------------------------------------------------------------------------

frmSendReceive *TestContractor::openWindow() {
    m_screens->scans = {QStringLiteral("2050")};
    if (!OpenSendReceive())
        return nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frmSendReceive *>(window); found && found->isVisible()) {
            found->setClock(fixedClock);
            return found;
        }
    return nullptr;
}

QTreeWidgetItem *TestContractor::node(frmSendReceive *window, const QString &key) {
    auto *tree = child<QTreeWidget>(window, QStringLiteral("tvOperations"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, frmSendReceive::keyRole).toString() == key)
            return *it;
    return nullptr;
}

// Clicks the node as a user would.
void TestContractor::choose(frmSendReceive *window, const QString &key) {
    QTreeWidgetItem *item = node(window, key);
    QVERIFY2(item, qPrintable(key));
    auto *tree = item->treeWidget();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QCOMPARE(tree->currentItem(), item);
}

QList<bool> TestContractor::offered(frmSendReceive *window) {
    QList<bool> out;
    for (const char *name : {"cmdSendPartial", "cmdSendAll", "cmdRtnPartial", "cmdRtnAll"})
        out << child<QPushButton>(window, QString::fromLatin1(name))->isEnabled();
    return out;
}

void TestContractor::windowShowsTheJob() {
    const qint64 older = addRow(kPlating, m_acme, QStringLiteral("Z"));
    const qint64 newer = addRow(kPlating, m_beta, QStringLiteral("V"));
    // Abandoned scans first: a letter, then a number with no job.
    m_screens->scans = {QStringLiteral("A2050"), QStringLiteral("99"), QStringLiteral("2050xyz")};
    QVERIFY(OpenSendReceive());
    QCOMPARE(m_screens->messages, QList<Shown>({{"You have entered an Invalid Job No!", 3, true},
                                                {"You have entered an Invalid Job No!", 3, true}}));
    QCOMPARE(m_screens->prompts.first().text, QStringLiteral("Scan Job Number"));
    frmSendReceive *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frmSendReceive *>(w); found && found->isVisible())
            window = found;
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Pat Quill - Send/Receive Items for Job 2050"));
    QCOMPARE(child<QLabel>(window, "lblJobPONo")->text(), QStringLiteral("PO-77"));
    QCOMPARE(child<QLabel>(window, "lblJobQuantity")->text(), QStringLiteral("40"));
    QCOMPARE(child<QLineEdit>(window, "fpJobDueDate")->text(),
             LongDate(QDate(2026, 3, 20)));

    auto *tree = child<QTreeWidget>(window, QStringLiteral("tvOperations"));
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << (*it)->text(0);
    // Contractor rows under their operation, newest first.
    QCOMPARE(texts, QStringList({"1. Saw", "2. Plating", "Beta Coat:  Sent Partial and Received Partial",
                                 "Acme Plating:  Sent All and Received All", "3. Deburr", "4. Coating"}));
    QCOMPARE(node(window, QStringLiteral("C%1").arg(newer))->parent(),
             node(window, QStringLiteral("K%1").arg(jobOperID(kPlating))));
    QVERIFY(node(window, QStringLiteral("C%1").arg(older)));
    // The first node is selected, nothing is offered until a node is chosen.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(offered(window), QList<bool>({false, false, false, false}));
    QCOMPARE(window->focusWidget(), child<QLineEdit>(window, "txtEnableBarcode"));
}

void TestContractor::buttonsFollowTheNode_data() {
    QTest::addColumn<QString>("job");    // the job's state when the window opens
    QTest::addColumn<QString>("chosen"); // "saw", "plating", "coating", "acme", "beta"
    QTest::addColumn<QList<bool>>("buttons");
    using B = QList<bool>;
    QTest::newRow("other operation") << ""
                                     << "saw" << B{false, false, false, false};
    QTest::newRow("contractor operation") << ""
                                          << "coating" << B{true, true, false, false};
    QTest::newRow("operation with parts out") << ""
                                              << "plating" << B{true, true, false, true};
    QTest::newRow("row with parts out") << ""
                                        << "beta" << B{true, true, true, true};
    QTest::newRow("row all back") << ""
                                  << "acme" << B{true, true, false, false};
    QTest::newRow("operation active: partial only") << "active"
                                                    << "coating" << B{true, false, false, false};
    QTest::newRow("sent all: no send") << "sent all"
                                       << "coating" << B{false, false, false, false};
    QTest::newRow("sent all: receive offered") << "sent all"
                                               << "beta" << B{false, false, true, true};
    QTest::newRow("all rows back") << "all back"
                                   << "plating" << B{true, true, false, false};
}

void TestContractor::buttonsFollowTheNode() {
    QFETCH(QString, job);
    QFETCH(QString, chosen);
    QFETCH(QList<bool>, buttons);
    const qint64 acme = addRow(kPlating, m_acme, QStringLiteral("Z"));
    const qint64 beta = addRow(kPlating, m_beta,
                               job == QLatin1String("sent all")   ? QStringLiteral("X")
                               : job == QLatin1String("all back") ? QStringLiteral("W")
                                                                  : QStringLiteral("U"));
    if (job == QLatin1String("active"))
        m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'A' WHERE JobNo = ? AND OperNo = ?"),
                       {kJob, kDeburr});
    frmSendReceive *window = openWindow();
    QVERIFY(window);
    const QHash<QString, QString> keys{{"saw", QStringLiteral("K%1").arg(jobOperID(kSaw))},
                                       {"plating", QStringLiteral("K%1").arg(jobOperID(kPlating))},
                                       {"coating", QStringLiteral("K%1").arg(jobOperID(kCoating))},
                                       {"acme", QStringLiteral("C%1").arg(acme)},
                                       {"beta", QStringLiteral("C%1").arg(beta)}};
    choose(window, keys.value(chosen));
    QCOMPARE(offered(window), buttons);
    // Going back to an operation that takes no contractor offers nothing again.
    choose(window, keys.value(QStringLiteral("saw")));
    QCOMPARE(offered(window), QList<bool>({false, false, false, false}));
    // Moving with the keys offers what a click on the same node would.
    QTest::keyClick(child<QTreeWidget>(window, QStringLiteral("tvOperations")), Qt::Key_Down);
    const QList<bool> byKeys = offered(window);
    choose(window, keys.value(QStringLiteral("plating")));
    QCOMPARE(byKeys, offered(window));
}

void TestContractor::commandsPressOnlyOfferedButtons_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("chooseRow"); // Beta's row chosen first, which offers everything
    QTest::addColumn<QString>("letter"); // Beta's row afterwards
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("receive partial, nothing offered") << "+19%" << false << "U" << true;
    QTest::newRow("receive all, nothing offered") << "+20%" << false << "U" << true;
    QTest::newRow("send partial, nothing offered") << "+17%" << false << "U" << true;
    QTest::newRow("send all, nothing offered") << "+18%" << false << "U" << true;
    QTest::newRow("receive partial, offered") << "+19%" << true << "V" << false;
    QTest::newRow("receive all, offered") << "+20%" << true << "W" << false;
    QTest::newRow("cancel") << "+02%" << false << "U" << false;
    QTest::newRow("a command the window does not know") << "+07%" << true << "U" << true;
}

void TestContractor::commandsPressOnlyOfferedButtons() {
    QFETCH(QString, code);
    QFETCH(bool, chooseRow);
    QFETCH(QString, letter);
    QFETCH(bool, stillOpen);
    const qint64 beta = addRow(kPlating, m_beta, QStringLiteral("U"));
    QPointer<frmSendReceive> window = openWindow();
    QVERIFY(window);
    if (chooseRow)
        choose(window, QStringLiteral("C%1").arg(beta));
    const qint64 rowsBefore = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong();
    typeScan(child<QLineEdit>(window, "txtEnableBarcode"), code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(letterOf(beta), letter);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toLongLong(), rowsBefore);
    QCOMPARE(!window.isNull() && window->isVisible(), stillOpen);
    // A command that stands for a button asks the "Barcode" box first, pressed or not; no picker opened.
    const bool known = code != QLatin1String("+07%");
    QCOMPARE(m_boxes->texts(), known ? QStringList{"Barcode"} : QStringList{});
}

void TestContractor::pickerCommands_data() {
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("sent");
    QTest::newRow("select") << true << "+21%" << true;
    QTest::newRow("cancel") << true << "+22%" << false;
}

void TestContractor::pickerCommands() {
    QFETCH(bool, selectFirst);
    QFETCH(QString, code);
    QFETCH(bool, sent);
    frmSendReceive *window = openWindow();
    QVERIFY(window);
    choose(window, QStringLiteral("K%1").arg(jobOperID(kCoating)));
    bool listed = false;
    whenShown<frmContractors>(QStringLiteral("frmContractors"), [&](frmContractors *picker) {
        auto *list = child<QTreeWidget>(picker, QStringLiteral("lstContractors"));
        QCOMPARE(list->topLevelItemCount(), 2); // contractors only, by company
        listed = list->topLevelItem(0)->text(0) == QLatin1String("Acme Plating") &&
                 list->topLevelItem(1)->text(0) == QLatin1String("Beta Coat");
        if (selectFirst)
            list->setCurrentItem(list->topLevelItem(1));
        typeScan(list, code);
    });
    QTest::mouseClick(child<QPushButton>(window, "cmdSendPartial"), Qt::LeftButton);
    QVERIFY(listed);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE CotrNo = ? AND Status = 'U'"),
                          {m_beta})
                 .toLongLong(),
             qint64(sent));
    QCOMPARE(m_boxes->texts(), QStringList{"Barcode"});
}

void TestContractor::windowReloadsAfterAChangeElsewhere() {
    const qint64 beta = addRow(kPlating, m_beta, QStringLiteral("U"));
    frmSendReceive *window = openWindow();
    QVERIFY(window);
    choose(window, QStringLiteral("C%1").arg(beta));
    m_folder->exec(QStringLiteral("UPDATE TimeLog SET Status = 'W' WHERE ID = ?"), {beta});
    QTest::mouseClick(child<QPushButton>(window, "cmdRtnPartial"), Qt::LeftButton);
    QCOMPARE(letterOf(beta), QStringLiteral("W"));
    QCOMPARE(m_screens->messages.last(), Shown({ContractorChangedMessage(), 10, true}));
    QVERIFY(window->isVisible());
    QCOMPARE(node(window, QStringLiteral("C%1").arg(beta))->text(0),
             QStringLiteral("Beta Coat:  Sent Partial and Received All"));
    QCOMPARE(offered(window), QList<bool>({false, false, false, false}));
}

// Job 2050, worked in any order: Coating goes partly to Beta Coat and all of Plating to Acme
// Plating. While Acme holds the job's parts no operation starts; Beta's partial return does not
// lift that, Acme's does.
void TestContractor::sentAllBlocksTheJobUntilItsOwnRowIsReceived() {
    auto sendFromWindow = [&](qint64 operNo, const char *button, const QString &company) {
        frmSendReceive *window = openWindow();
        QVERIFY(window);
        choose(window, QStringLiteral("K%1").arg(jobOperID(operNo)));
        whenShown<frmContractors>(QStringLiteral("frmContractors"), [company](frmContractors *picker) {
            auto *list = child<QTreeWidget>(picker, QStringLiteral("lstContractors"));
            const QList<QTreeWidgetItem *> found = list->findItems(company, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            list->setCurrentItem(found.first());
            QTest::mouseClick(child<QPushButton>(picker, "cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    };
    auto receiveFromWindow = [&](qint64 rowID) {
        frmSendReceive *window = openWindow();
        QVERIFY(window);
        choose(window, QStringLiteral("C%1").arg(rowID));
        QTest::mouseClick(child<QPushButton>(window, "cmdRtnPartial"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    };
    auto rowOf = [&](qint64 vendID) {
        return m_folder->scalar(QStringLiteral("SELECT ID FROM TimeLog WHERE CotrNo = ?"), {vendID})
            .toLongLong();
    };
    // What the start of an operation asks first: a row sent all refuses the whole job ("Cannot start
    // any operations. Job is sent all!"), then the sequence rule for operation 30.
    auto startRefused = [&] {
        bool sentAll = true;
        bool outOfSequence = true;
        const bool read = TimeLogRowsExist(m_folder->db(), kJob, {QStringLiteral("X")}, &sentAll).done() &&
                          CheckSequence(m_folder->db(), kJob, 3, &outOfSequence).done();
        return !read || sentAll || outOfSequence;
    };

    sendFromWindow(kCoating, "cmdSendPartial", QStringLiteral("Beta Coat"));
    QCOMPARE(letterOf(rowOf(m_beta)), QStringLiteral("U"));
    QCOMPARE(operStatus(kCoating), QStringLiteral("U"));
    QVERIFY(!startRefused());
    sendFromWindow(kPlating, "cmdSendAll", QStringLiteral("Acme Plating"));
    QCOMPARE(letterOf(rowOf(m_acme)), QStringLiteral("X"));
    QCOMPARE(operStatus(kPlating), QStringLiteral("X"));
    QVERIFY(startRefused());
    QCOMPARE(m_screens->messages.last().text, QStringLiteral("Sent all items for Operation: Plating"));

    receiveFromWindow(rowOf(m_beta));
    QCOMPARE(letterOf(rowOf(m_beta)), QStringLiteral("V"));
    QCOMPARE(letterOf(rowOf(m_acme)), QStringLiteral("X"));
    QCOMPARE(operStatus(kCoating), QStringLiteral("V"));
    QVERIFY(startRefused());

    receiveFromWindow(rowOf(m_acme));
    QCOMPARE(letterOf(rowOf(m_acme)), QStringLiteral("Y"));
    QCOMPARE(operStatus(kPlating), QStringLiteral("Y"));
    QCOMPARE(letterOf(rowOf(m_beta)), QStringLiteral("V"));
    QVERIFY(!startRefused());
    QCOMPARE(m_screens->messages.last().text,
             QStringLiteral("Received some items for Operation: Plating from Acme Plating"));
}

void TestContractor::idleDuringAQuestion_data() {
    QTest::addColumn<bool>("send"); // a send on a shipped job scans a supervisor; a receive of all asks
    QTest::newRow("receive all on the operation") << false;
    QTest::newRow("send on a shipped job") << true;
}

void TestContractor::idleDuringAQuestion() {
    QFETCH(bool, send);
    const qint64 beta = addRow(kPlating, m_beta, QStringLiteral("U"));
    if (send)
        m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = ?"), {kJob});
    ScanningWindow::SetClock(fixedClock);
    QPointer<frmSendReceive> window = openWindow();
    QVERIFY(window);
    // The question is left standing for a minute, and the idle timer ticks meanwhile.
    bool openDuringQuestion = false;
    const auto aMinuteLater = [&] {
        ScanningWindow::SetClock([] { return kNow.addSecs(60); });
        if (window && window->idleTimerEnabled())
            window->idleTick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openDuringQuestion = !window.isNull() && window->isVisible();
    };
    if (send) {
        m_screens->scans = {QString::number(kSupervisor)};
        m_screens->whileAsking = [&](const QString &) { aMinuteLater(); };
        choose(window, QStringLiteral("K%1").arg(jobOperID(kCoating)));
        whenShown<frmContractors>(QStringLiteral("frmContractors"), [](frmContractors *picker) {
            auto *list = child<QTreeWidget>(picker, QStringLiteral("lstContractors"));
            list->setCurrentItem(list->topLevelItem(1));
            QTest::mouseClick(child<QPushButton>(picker, "cmdOK"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(window, "cmdSendPartial"), Qt::LeftButton);
    } else {
        SetMessageHandler([&](const MessageRequest &) {
            aMinuteLater();
            return QMessageBox::Yes;
        });
        choose(window, QStringLiteral("K%1").arg(jobOperID(kPlating)));
        QTest::mouseClick(child<QPushButton>(window, "cmdRtnAll"), Qt::LeftButton);
    }
    m_screens->whileAsking = {};
    QVERIFY(openDuringQuestion);
    if (send)
        QCOMPARE(operStatus(kCoating), QStringLiteral("U"));
    else
        QCOMPARE(letterOf(beta), QStringLiteral("W"));
    // Written: the window closes after the action, as always.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestContractor)
#include "tst_contractor.moc"
