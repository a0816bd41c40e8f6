#include "DateText.h"
#include "FloorWindows.h"
#include "MessageRecorder.h"
#include "ScanKeys.h"
#include "ScriptedScreens.h"
#include "ShopFloorData.h"
#include "TerminalMain.h"
#include "TestWindows.h"
#include "frmLocateOper.h"
#include "frmStartOper.h"
#include "frmStartOverhead.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Barcode;

namespace {

const QString kNote = QStringLiteral(
    "Note: Scanning rework on a sequential operation job will convert the job to non-sequential.");
const QDateTime kNow(QDate(2026, 3, 2), QTime(6, 52, 30));

QTreeWidgetItem *itemWithKey(QTreeWidget *list, qint64 key) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, OperationWindow::KeyRole).toLongLong() == key)
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

// Start Operation and Start Overhead at the terminal, driven by their controls with scans scripted.
class TestStartOperation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listShowsEachOperationsPicture_data();
    void listShowsEachOperationsPicture();
    void headerAndCaption();
    void scanAsksAgainUntilAJob();
    void sentAllJobIsRefused();
    void multipleOperationsNeedASupervisor_data();
    void multipleOperationsNeedASupervisor();
    void startCases_data();
    void startCases();
    void startAtTheSetClock();
    void startCommandPressesOnlyAnEnabledButton_data();
    void startCommandPressesOnlyAnEnabledButton();
    void enterPressesTheDefaultButton();
    void locateButtonWritesWhatItOffers();
    void failedStartSaysWhyAndStaysOpen();
    void idleDuringTheSupervisorScan_data();
    void idleDuringTheSupervisorScan();
    void overheadListAndStart();
    void overheadCommands();
    void idleDuringTheBarcodeBox_data();
    void idleDuringTheBarcodeBox();

private:
    frmStartOper *openStart(const QStringList &scans, bool hasActiveRows = false);
    void setEmployee(qint64 empID, bool supervisor = false, bool locate = false, bool multiJobs = false);
    void select(QWidget *window, qint64 key);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ShopFloorData> m_shop;
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestStartOperation::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ShopFloorData>(*m_folder);
    m_screens = std::make_unique<ScriptedScreens>();
    m_messages = std::make_unique<MessageRecorder>();
    SetTerminalScreens(m_screens.get());
    ScanningWindow::SetClock([] { return kNow; });
    ScannerEnabled = false;
    CurrentSignInID = 0;
    m_shop->addEmployee(17);
    m_shop->addEmployee(5, QStringLiteral("Supervisor"), QStringLiteral("Sam"), QStringLiteral("Boss"));
    m_shop->addOperation(10, QStringLiteral("Saw"), QStringLiteral("I"), QStringLiteral("Cutting"));
    m_shop->addOperation(20, QStringLiteral("Plate"), QStringLiteral("C"));
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"), QStringLiteral("Bench"));
    m_shop->addOperation(40, QStringLiteral("Inspect"), QStringLiteral("I"));
    m_shop->addOperation(90, QStringLiteral("Sweeping"), QStringLiteral("O"));
    m_shop->addOperation(91, QStringLiteral("Cleaning"), QStringLiteral("O"));
    setEmployee(17);
}

void TestStartOperation::cleanup() {
    CloseTerminalWindows();
    SetTerminalScreens(nullptr);
    ClearEmployeeAtTerminal();
    ScanningWindow::SetClock({});
    ScannerEnabled = true;
    m_messages.reset();
    m_screens.reset();
    m_shop.reset();
    m_folder.reset();
}

void TestStartOperation::setEmployee(qint64 empID, bool supervisor, bool locate, bool multiJobs) {
    TerminalEmployee employee;
    employee.empID = empID;
    employee.name = empID == 5 ? QStringLiteral("Sam Boss") : QStringLiteral("Pat Quill");
    employee.supervisor = supervisor;
    employee.locate = locate;
    employee.multiJobs = multiJobs;
    SetEmployeeAtTerminal(employee);
}

frmStartOper *TestStartOperation::openStart(const QStringList &scans, bool hasActiveRows) {
    m_screens->scans = scans;
    if (!OpenStartOperation(hasActiveRows))
        return nullptr;
    return OpenWindow<frmStartOper>();
}

void TestStartOperation::select(QWidget *window, qint64 key) {
    auto *list = child<QTreeWidget>(window, "lvwOperations");
    QTreeWidgetItem *item = itemWithKey(list, key);
    QVERIFY(item);
    list->setCurrentItem(item);
}

void TestStartOperation::listShowsEachOperationsPicture_data() {
    QTest::addColumn<bool>("locateRight");
    QTest::newRow("employee") << false;
    QTest::newRow("employee who locates") << true;
}

void TestStartOperation::listShowsEachOperationsPicture() {
    QFETCH(bool, locateRight);
    setEmployee(17, false, locateRight);
    m_shop->addJob(2041);
    const qint64 saw = m_shop->addJobOper(2041, 1, 10);
    const qint64 plate = m_shop->addJobOper(2041, 2, 20, QStringLiteral("X"));
    const qint64 deburr = m_shop->addJobOper(2041, 3, 30, QString(), false);
    const qint64 inspect = m_shop->addJobOper(2041, 4, 40, QStringLiteral("A"));
    const qint64 twice = m_shop->addJobOper(2041, 5, 10, QStringLiteral("A"));
    m_shop->addJobOper(2041, 6, 90);  // overhead: not listed
    m_shop->addJobOper(2041, 7, 555); // not in the catalogue: not listed
    m_shop->addTimeLog(17, 2041, 40, QStringLiteral("A"));

    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    auto *list = child<QTreeWidget>(w, "lvwOperations");
    QCOMPARE(list->topLevelItemCount(), 5);
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("Department"));

    struct Expected {
        qint64 key;
        QString text, image, type, department;
        bool start;
        QString locateCaption;
        bool locate;
        const char *defaultButton;
    };
    const QList<Expected> rows{
        {saw, "  1.  Saw", "greenlight", "Inhouse", "Cutting", true, "&Un&locate", locateRight, "cmdStart"},
        {plate, "  2.  Plate", "disabled", "OC", "Sent All and Received None", false, "", false, "cmdCancel"},
        {deburr, "  3.  Deburr", "locked", "Inhouse", "Bench", false, "&Locate", locateRight,
         locateRight ? "cmdLocate" : ""},
        {inspect, "  4.  Inspect", "redlight", "Inhouse", "", false, "", false, "cmdCancel"},
        // A located operation somebody else is on may be started, but not unlocated.
        {twice, "  5.  Saw", "greenlight", "Inhouse", "Cutting", true, "&Un&locate", false, "cmdStart"},
    };
    for (const Expected &row : rows) {
        select(w, row.key);
        QTreeWidgetItem *item = list->currentItem();
        QCOMPARE(item->text(0), row.text);
        QCOMPARE(OperationWindow::ImageOf(item), row.image);
        QVERIFY(!item->icon(0).isNull());
        QCOMPARE(item->text(1), row.type);
        QCOMPARE(item->text(2), row.department);
        QCOMPARE(child<QPushButton>(w, "cmdStart")->isEnabled(), row.start);
        if (!row.locateCaption.isEmpty())
            QCOMPARE(child<QPushButton>(w, "cmdLocate")->text(), row.locateCaption);
        QCOMPARE(child<QPushButton>(w, "cmdLocate")->isEnabled(), row.locate);
        QCOMPARE(w->defaultButton() ? w->defaultButton()->objectName() : QString(),
                 QString::fromLatin1(row.defaultButton));
    }
}

void TestStartOperation::headerAndCaption() {
    m_shop->addJob(2041, 12, true);
    m_shop->addJobOper(2041, 1, 30);
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Pat Quill -  Start Operation for Job 2041"));
    QCOMPARE(child<QLabel>(w, "lblJobPONo")->text(), QStringLiteral("PO-88"));
    QCOMPARE(child<QLabel>(w, "lblJobCustID")->text(), QStringLiteral("7"));
    QCOMPARE(child<QLabel>(w, "lblJobPartNo")->text(), QStringLiteral("BR-100"));
    QCOMPARE(child<QLabel>(w, "lblJobQuantity")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(w, "fpJobDateIn")->text(),
             LongDate(QDate(2026, 3, 2)));
    QCOMPARE(child<QLineEdit>(w, "fpJobDueDate")->text(),
             LongDate(QDate(2026, 3, 20)));
    QVERIFY(child<QCheckBox>(w, "chkOrderRequired")->isChecked());
    QCOMPARE(child<QPlainTextEdit>(w, "txtTravelerNotes")->toPlainText(),
             QStringLiteral("Break all edges"));
    QCOMPARE(m_screens->prompts.at(0).text, QStringLiteral("Scan Job Number"));
    QCOMPARE(m_screens->prompts.at(0).wait, 10);
    QVERIFY(!m_screens->prompts.at(0).hidden);
}

void TestStartOperation::scanAsksAgainUntilAJob() {
    m_shop->addJob(2041);
    m_shop->addJobOper(2041, 1, 30);
    frmStartOper *w = openStart(
        {QStringLiteral("ABC"), QStringLiteral("999"), QStringLiteral("99999"), QStringLiteral("020419")});
    QVERIFY(w);
    QCOMPARE(w->jobNo(), qint64(2041));
    QCOMPARE(m_screens->prompts.size(), 4);
    // Letters ask again without a word; a number of no job is refused.
    const Shown invalid{QStringLiteral("You have entered an Invalid Job No!"), 3, true};
    QCOMPARE(m_screens->messages, (QList<Shown>{invalid, invalid}));
}

void TestStartOperation::sentAllJobIsRefused() {
    m_shop->addJob(2050);
    m_shop->addJobOper(2050, 1, 30);
    m_shop->addTimeLog(17, 2050, 20, QStringLiteral("X"));
    QVERIFY(!openStart({QStringLiteral("2050")}));
    QCOMPARE(m_screens->messages,
             (QList<Shown>{{QStringLiteral("Cannot start any operations. Job is sent all!"), 10, true}}));
    QVERIFY(!OpenWindow<frmStartOper>());
}

void TestStartOperation::multipleOperationsNeedASupervisor_data() {
    QTest::addColumn<bool>("hasActiveRows");
    QTest::addColumn<bool>("multiJobs");
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");

    QTest::newRow("first operation") << false << false << false << "" << false << true;
    QTest::newRow("may do several") << true << true << false << "" << false << true;
    QTest::newRow("supervisor at the terminal") << true << false << true << "" << false << true;
    QTest::newRow("supervisor's badge") << true << false << false << "5" << true << true;
    QTest::newRow("prompt cancelled") << true << false << false << "ESC" << true << false;
}

void TestStartOperation::multipleOperationsNeedASupervisor() {
    QFETCH(bool, hasActiveRows);
    QFETCH(bool, multiJobs);
    QFETCH(bool, supervisor);
    QFETCH(QString, badge);
    setEmployee(17, supervisor, false, multiJobs);
    m_shop->addJob(2041);
    m_shop->addJobOper(2041, 1, 30);
    for (const auto &[open, name] :
         {std::pair{&OpenStartOperation, "start"}, {&OpenStartOverhead, "overhead"}}) {
        m_screens->prompts.clear();
        m_screens->scans = badge.isEmpty() ? QStringList() : QStringList{badge};
        m_screens->scans << QStringLiteral("2041");
        QFETCH(bool, opened);
        QCOMPARE(open(hasActiveRows), opened);
        QFETCH(bool, asked);
        QCOMPARE(!m_screens->prompts.isEmpty() &&
                     m_screens->prompts.first().text ==
                         QLatin1String("Scan Supervisor ID to allow Multiple Operations"),
                 asked);
        CloseTerminalWindows();
        Q_UNUSED(name);
    }
}

void TestStartOperation::startCases_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<qint64>(
        "firstOper"); // the job's first operation: 10 in-house, 20 a contractor's not sent
    QTest::addColumn<bool>("supervisor"); // at the terminal: answers Yes/No
    QTest::addColumn<QString>("allow");   // "Yes"/"No", or the badge scanned ("ESC": none)
    QTest::addColumn<QString>("asked");   // the question or the supervisor prompt
    QTest::addColumn<bool>("note");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("rework");
    QTest::addColumn<QString>("operStatus");
    QTest::addColumn<int>("orderRequired");

    const QString finished =
        QStringLiteral("This operation has been finished. Scan Supervisor ID to start REWORK.");
    const QString finishedQuestion =
        QStringLiteral("This operation has been finished.  Continue for REWORK?");
    QTest::newRow("normal") << "" << false << false << qint64(10) << false << ""
                            << "" << false << true << 0 << "A" << 0;
    QTest::newRow("normal, sequential, in sequence") << "D" << false << true << qint64(10) << false << ""
                                                     << "" << false << true << 0 << "A" << 1;
    QTest::newRow("out of sequence, badge")
        << "" << false << true << qint64(20) << false << "5"
        << "Scan Supervisor ID to allow Out Of Sequence" << false << true << 0 << "A" << 1;
    QTest::newRow("out of sequence, supervisor says Yes")
        << "" << false << true << qint64(20) << true << "Yes"
        << "Out Of Sequence!  Continue?" << false << true << 0 << "A" << 1;
    QTest::newRow("out of sequence, no badge")
        << "" << false << true << qint64(20) << false << "ESC"
        << "Scan Supervisor ID to allow Out Of Sequence" << false << false << 0 << "" << 1;
    QTest::newRow("finished, badge") << "F" << false << true << qint64(10) << false << "5" << finished << true
                                     << true << 1 << "R" << 0;
    QTest::newRow("finished, supervisor says Yes") << "F" << false << false << qint64(10) << true << "Yes"
                                                   << finishedQuestion << false << true << 1 << "R" << 0;
    QTest::newRow("finished, supervisor says No") << "F" << false << true << qint64(10) << true << "No"
                                                  << finishedQuestion << true << false << 0 << "F" << 1;
    QTest::newRow("finished, no badge") << "F" << false << false << qint64(10) << false << "ESC" << finished
                                        << false << false << 0 << "F" << 0;
    QTest::newRow("rework in progress")
        << "R" << false << false << qint64(10) << false << "5" << finished << false << true << 1 << "A" << 0;
    QTest::newRow("shipped job") << "D" << true << true << qint64(10) << false << "5"
                                 << "This job has been shipped. Scan Supervisor ID to start REWORK." << true
                                 << true << 0 << "R" << 0;
    QTest::newRow("finished, shipped job")
        << "F" << true << false << qint64(10) << true << "Yes"
        << "This job has been shipped.  Continue for REWORK?" << false << true << 1 << "R" << 0;
}

void TestStartOperation::startCases() {
    QFETCH(QString, status);
    QFETCH(bool, shipped);
    QFETCH(bool, sequential);
    QFETCH(bool, supervisor);
    QFETCH(QString, allow);
    QFETCH(QString, asked);
    QFETCH(qint64, firstOper);
    setEmployee(supervisor ? 5 : 17, supervisor);
    const qint64 empID = supervisor ? 5 : 17;
    m_shop->addJob(2041, 12, sequential, shipped);
    m_shop->addJobOper(2041, 1, firstOper, QStringLiteral("D"));
    const qint64 deburr = m_shop->addJobOper(2041, 2, 30, status);
    QStringList scans{QStringLiteral("2041")};
    if (!supervisor && !allow.isEmpty())
        scans << allow;
    frmStartOper *w = openStart(scans);
    QVERIFY(w);
    QPointer<frmStartOper> alive(w);
    select(w, deburr);
    if (supervisor && !allow.isEmpty())
        m_messages->answer(allow == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No);
    m_screens->messages.clear();
    child<QPushButton>(w, "cmdStart")->click();

    QFETCH(bool, started);
    if (supervisor && !asked.isEmpty()) {
        QCOMPARE(m_messages->texts(), QStringList{asked});
        QCOMPARE(m_messages->last().title, QStringLiteral("Sam Boss -  Start Operation for Job 2041"));
        QCOMPARE(m_messages->last().icon, QMessageBox::Question);
    } else if (!asked.isEmpty()) {
        QCOMPARE(m_screens->prompts.last().text, asked);
    }
    QList<Shown> shown;
    QFETCH(bool, note);
    if (note)
        shown << Shown{kNote, 10, true};
    if (started)
        shown << Shown{QStringLiteral("You have started Operation:   2.  Deburr"), 5, false};
    QCOMPARE(m_screens->messages, shown);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), started ? 1 : 0);
    if (started) {
        QCOMPARE(m_shop->value(QStringLiteral("SELECT EmpID FROM TimeLog")).toLongLong(), empID);
        QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM TimeLog")).toString(), QStringLiteral("A"));
        QTEST(m_shop->value(QStringLiteral("SELECT ReworkFlag FROM TimeLog")).toInt(), "rework");
    }
    QTEST(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {deburr})
              .toString()
              .trimmed(),
          "operStatus");
    QTEST(m_shop->value(QStringLiteral("SELECT OrderRequired FROM Job")).toInt(), "orderRequired");
    // A start closes the window; a refusal leaves it open with its selection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(alive.isNull(), started);
}

void TestStartOperation::startAtTheSetClock() {
    // Job 2041 for 12 pieces; operation 30 "Deburr" located at 48.00 an hour.
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET PartsQtyOn = 1"));
    m_shop->addJob(2041, 12);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), true, QStringLiteral("48.00"));
    m_folder->exec(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (17, '2026-03-02 06:45:00')"));
    CurrentSignInID = m_shop->value(QStringLiteral("SELECT ID FROM Sign_In")).toLongLong();
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    select(w, deburr);
    child<QPushButton>(w, "cmdStart")->click();
    QCOMPARE(m_shop
                 ->value(QStringLiteral("SELECT Status || ' ' || StartDate FROM TimeLog WHERE EmpID = 17 AND "
                                        "JobNo = 2041 AND OperNo = 30"))
                 .toString()
                 .left(21),
             QStringLiteral("A 2026-03-02 06:52:30"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT SignID FROM TimeLog")).toLongLong(), CurrentSignInID);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {deburr}).toString(),
             QStringLiteral("A"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 17")).toInt(), 1);
    QCOMPARE(m_screens->messages.last().text, QStringLiteral("You have started Operation:   1.  Deburr"));
}

void TestStartOperation::startCommandPressesOnlyAnEnabledButton_data() {
    QTest::addColumn<int>("which"); // 0 located, 1 not located, 2 contractor's, 3 the employee is on it
    QTest::addColumn<bool>("started");
    QTest::newRow("located") << 0 << true;
    QTest::newRow("not located") << 1 << false;
    QTest::newRow("contractor's") << 2 << false;
    QTest::newRow("running") << 3 << false;
}

void TestStartOperation::startCommandPressesOnlyAnEnabledButton() {
    QFETCH(int, which);
    QFETCH(bool, started);
    m_shop->addJob(2041);
    const QList<qint64> ids{
        m_shop->addJobOper(2041, 1, 10), m_shop->addJobOper(2041, 2, 30, QString(), false),
        m_shop->addJobOper(2041, 3, 20), m_shop->addJobOper(2041, 4, 40, QStringLiteral("A"))};
    m_shop->addTimeLog(17, 2041, 40, QStringLiteral("A"));
    ScannerEnabled = true;
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    select(w, ids.at(which));
    typeScan(w, QStringLiteral("+14%"));
    // The "Barcode" box is asked either way; only an enabled Start starts.
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Barcode")});
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), started ? 2 : 1);
}

void TestStartOperation::enterPressesTheDefaultButton() {
    m_shop->addJob(2041);
    const qint64 locked = m_shop->addJobOper(2041, 1, 30, QString(), false);
    const qint64 located = m_shop->addJobOper(2041, 2, 10);
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    // Not located, and no right to locate: Enter has no button to press.
    select(w, locked);
    QVERIFY(!w->defaultButton());
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 0);
    select(w, located);
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE OperNo = 10")).toInt(), 1);
}

void TestStartOperation::locateButtonWritesWhatItOffers() {
    setEmployee(17, false, true);
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), false);
    const qint64 twin = m_shop->addJobOper(2041, 2, 30, QString(), false);
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    select(w, deburr);
    auto *locate = child<QPushButton>(w, "cmdLocate");
    // Another terminal located it meanwhile: the button still locates, it does not undo that.
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperLocated = 1 WHERE ID = ?"), {deburr});
    locate->click();
    const QString located = QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?");
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 1);
    QCOMPARE(m_shop->value(located, {twin}).toInt(), 0);
    QCOMPARE(OperationWindow::ImageOf(child<QTreeWidget>(w, "lvwOperations")->currentItem()),
             QStringLiteral("greenlight"));
    QVERIFY(child<QPushButton>(w, "cmdStart")->isEnabled());
    QCOMPARE(locate->text(), QStringLiteral("&Un&locate"));
    locate->click();
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 0);
    QCOMPARE(locate->text(), QStringLiteral("&Locate"));
    // Started at another terminal meanwhile: said, nothing written, the list read again.
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'A' WHERE ID = ?"), {deburr});
    locate->click();
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 0);
    QCOMPARE(m_screens->messages.last(),
             (Shown{QStringLiteral("An employee has just started on this operation!"), 3, true}));
    QCOMPARE(
        child<QTreeWidget>(w, "lvwOperations")->currentItem()->data(0, OperationWindow::TagRole).toString(),
        QStringLiteral("A"));
}

void TestStartOperation::failedStartSaysWhyAndStaysOpen() {
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30);
    frmStartOper *w = openStart({QStringLiteral("2041")});
    QVERIFY(w);
    select(w, deburr);
    // The employee's row is gone: the engine refuses the start.
    m_folder->exec(QStringLiteral("DELETE FROM Employee WHERE EmpID = 17"));
    child<QPushButton>(w, "cmdStart")->click();
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 0);
    QVERIFY(!m_screens->messages.isEmpty());
    QVERIFY(m_screens->messages.last().beeped);
    QVERIFY(!m_screens->messages.last().text.startsWith(QLatin1String("You have started")));
    QVERIFY(OpenWindow<frmStartOper>());
}

void TestStartOperation::idleDuringTheSupervisorScan_data() {
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("started");
    QTest::newRow("a supervisor's badge") << "5" << true;
    QTest::newRow("no badge") << "ESC" << false;
}

void TestStartOperation::idleDuringTheSupervisorScan() {
    QFETCH(QString, badge);
    QFETCH(bool, started);
    // Out of sequence: the employee fetches a supervisor, which takes a minute.
    m_shop->addJob(2041, 12, true);
    m_shop->addJobOper(2041, 1, 20);
    const qint64 deburr = m_shop->addJobOper(2041, 2, 30);
    frmStartOper *w = openStart({QStringLiteral("2041"), badge});
    QVERIFY(w);
    QPointer<frmStartOper> alive(w);
    select(w, deburr);
    bool openDuringScan = false;
    m_screens->whileAsking = [&](const QString &) {
        ScanningWindow::SetClock([] { return kNow.addSecs(60); });
        if (w->idleTimerEnabled())
            w->idleTick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openDuringScan = !alive.isNull() && w->isVisible();
    };
    child<QPushButton>(w, "cmdStart")->click();
    m_screens->whileAsking = {};
    QVERIFY(openDuringScan);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), started ? 1 : 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(alive.isNull(), started);
    if (!started) {
        // Refused: the idle count starts again from the answer.
        QVERIFY(w->idleTimerEnabled());
        QCOMPARE(w->lastActivity(), kNow.addSecs(60));
    }
}

void TestStartOperation::overheadListAndStart() {
    m_shop->addTimeLog(17, 0, 90, QStringLiteral("A"));
    QVERIFY(OpenStartOverhead(false));
    auto *w = OpenWindow<frmStartOverhead>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Start Overhead"));
    auto *list = child<QTreeWidget>(w, "lvwOperations");
    QCOMPARE(list->topLevelItemCount(), 2);
    // By description: Cleaning, then Sweeping, which the employee is on.
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Cleaning"));
    QCOMPARE(OperationWindow::ImageOf(list->topLevelItem(0)), QStringLiteral("greenlight"));
    QCOMPARE(OperationWindow::ImageOf(list->topLevelItem(1)), QStringLiteral("locked"));
    auto *start = child<QPushButton>(w, "cmdStart");
    select(w, 90);
    QVERIFY(!start->isEnabled());
    select(w, 91);
    QVERIFY(start->isEnabled());
    start->click();
    QCOMPARE(m_shop
                 ->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE EmpID = 17 AND JobNo = 0 AND "
                                        "OperNo = 91 AND Status = 'A' AND ReworkFlag = 0"))
                 .toInt(),
             1);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 17")).toInt(), 1);
    QCOMPARE(m_screens->messages.last(),
             (Shown{QStringLiteral("You have started Overhead: Cleaning"), 5, false}));
    QVERIFY(!OpenWindow<frmStartOverhead>());
}

void TestStartOperation::overheadCommands() {
    m_shop->addTimeLog(17, 0, 91, QStringLiteral("A"));
    ScannerEnabled = true;
    QVERIFY(OpenStartOverhead(false));
    auto *w = OpenWindow<frmStartOverhead>();
    QVERIFY(w);
    auto *list = child<QTreeWidget>(w, "lvwOperations");
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Cleaning"));
    // Start on the one the employee is on does nothing.
    typeScan(w, QStringLiteral("+14%"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 1);
    typeScan(w, QStringLiteral("+06%"));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Sweeping"));
    QVERIFY(child<QPushButton>(w, "cmdStart")->isEnabled());
    typeScan(w, QStringLiteral("+05%"));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Cleaning"));
    QCOMPARE(m_messages->texts(), QStringList(3, QStringLiteral("Barcode")));
    typeScan(w, QStringLiteral("+02%"));
    QVERIFY(!OpenWindow<frmStartOverhead>());
    QCOMPARE(m_shop->value(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 1);
}

void TestStartOperation::idleDuringTheBarcodeBox_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");
    QTest::newRow("start overhead, Pagedown") << "overhead"
                                              << "+04%";
    QTest::newRow("start operation, Locate") << "start"
                                             << "+15%";
}

void TestStartOperation::idleDuringTheBarcodeBox() {
    QFETCH(QString, window);
    QFETCH(QString, code);
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), false);
    ScannerEnabled = true;
    ScanningWindow *w = nullptr;
    if (window == QLatin1String("overhead")) {
        QVERIFY(OpenStartOverhead(false));
        w = OpenWindow<frmStartOverhead>();
    } else {
        w = openStart({QStringLiteral("2041"), QStringLiteral("2041")});
    }
    QVERIFY(w);
    QPointer<ScanningWindow> alive(w);
    // The "Barcode" box, and the locate window's job scan after it, are each left standing for a
    // minute, and the idle timer ticks meanwhile.
    bool openThroughout = true;
    int minutes = 0;
    const auto aMinuteLater = [&] {
        ++minutes;
        ScanningWindow::SetClock([minutes] { return kNow.addSecs(60 * minutes); });
        if (w->idleTimerEnabled())
            w->idleTick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openThroughout = openThroughout && !alive.isNull() && w->isVisible();
    };
    SetInputHandler([&](const MessageRequest &, const QString &) {
        aMinuteLater();
        return QString();
    });
    m_screens->whileAsking = [&](const QString &) { aMinuteLater(); };
    typeScan(w, code);
    SetInputHandler({});
    m_screens->whileAsking = {};
    QVERIFY(openThroughout);
    // The command went on, and the idle count starts again from its end.
    if (window == QLatin1String("overhead")) {
        QCOMPARE(child<QTreeWidget>(w, "lvwOperations")->currentItem()->text(0),
                 QStringLiteral("Sweeping"));
    } else {
        QCOMPARE(minutes, 2);
        auto *locate = OpenWindow<frmLocateOper>();
        QVERIFY(locate);
        QVERIFY(itemWithKey(child<QTreeWidget>(locate, "lvwOperations"), deburr));
    }
    QVERIFY(w->idleTimerEnabled());
    QCOMPARE(w->lastActivity(), ScanningWindow::Now());
}

QTEST_MAIN(TestStartOperation)
#include "tst_startoperation.moc"
