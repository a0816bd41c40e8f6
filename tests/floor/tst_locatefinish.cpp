#include "FloorWindows.h"
#include "MessageRecorder.h"
#include "ScanKeys.h"
#include "ScriptedScreens.h"
#include "ShopFloorData.h"
#include "TerminalMain.h"
#include "TestWindows.h"
#include "frmFinishOper.h"
#include "frmLocateOper.h"
#include "frmStartOper.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace Barcode;

namespace {

const QDateTime kNow(QDate(2026, 3, 2), QTime(14, 20, 0));

QTreeWidgetItem *select(QWidget *window, qint64 key) {
    auto *list = child<QTreeWidget>(window, "lvwOperations");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->data(0, OperationWindow::KeyRole).toLongLong() == key) {
            list->setCurrentItem(item);
            return item;
        }
    }
    return nullptr;
}

} // namespace

// The locate and finish windows, driven by their controls with scans scripted.
class TestLocateFinish : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void locateListAndRefusals_data();
    void locateListAndRefusals();
    void locateTwiceThenNotWhileActive();
    void locateCommands();
    void locateCommandFromStartWindow();
    void finishList();
    void finishStampsTheSupervisorWhoOpened();
    void finishAfterAnotherTerminalsStart();
    void finishRefusals();
    void finishCommandOnDisabledButton();

private:
    void setEmployee(qint64 empID, bool supervisor, bool locate);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ShopFloorData> m_shop;
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestLocateFinish::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ShopFloorData>(*m_folder);
    m_screens = std::make_unique<ScriptedScreens>();
    m_messages = std::make_unique<MessageRecorder>();
    SetTerminalScreens(m_screens.get());
    ScanningWindow::SetClock([] { return kNow; });
    ScannerEnabled = false;
    m_shop->addEmployee(17);
    m_shop->addEmployee(18);
    m_shop->addEmployee(5, QStringLiteral("Supervisor"), QStringLiteral("Sam"), QStringLiteral("Boss"));
    m_shop->addOperation(10, QStringLiteral("Saw"), QStringLiteral("I"), QStringLiteral("Cutting"));
    m_shop->addOperation(20, QStringLiteral("Plate"), QStringLiteral("C"));
    m_shop->addOperation(30, QStringLiteral("Deburr"), QStringLiteral("I"), QStringLiteral("Bench"));
    m_shop->addOperation(90, QStringLiteral("Sweeping"), QStringLiteral("O"));
    setEmployee(5, true, false);
}

void TestLocateFinish::cleanup() {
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

void TestLocateFinish::setEmployee(qint64 empID, bool supervisor, bool locate) {
    TerminalEmployee employee;
    employee.empID = empID;
    employee.name = empID == 5 ? QStringLiteral("Sam Boss") : QStringLiteral("Pat Quill");
    employee.supervisor = supervisor;
    employee.locate = locate;
    SetEmployeeAtTerminal(employee);
}

void TestLocateFinish::locateListAndRefusals_data() {
    QTest::addColumn<QString>("contractorRow"); // the status of a contractor's time record of the job
    QTest::addColumn<bool>("opens");
    QTest::newRow("nothing sent") << "" << true;
    QTest::newRow("sent all, part back") << "Y" << true;
    QTest::newRow("sent all, nothing back") << "X" << false;
}

void TestLocateFinish::locateListAndRefusals() {
    QFETCH(QString, contractorRow);
    QFETCH(bool, opens);
    m_shop->addJob(2041);
    const qint64 saw = m_shop->addJobOper(2041, 1, 10);
    const qint64 plate = m_shop->addJobOper(2041, 2, 20, QStringLiteral("Y"));
    const qint64 deburr = m_shop->addJobOper(2041, 3, 30, QString(), false);
    m_shop->addJobOper(2041, 4, 90);
    if (!contractorRow.isEmpty())
        m_shop->addTimeLog(17, 2041, 20, contractorRow);
    m_screens->scans = {QStringLiteral("2041")};
    QCOMPARE(OpenLocateOperation(0), opens);
    auto *w = OpenWindow<frmLocateOper>();
    if (!opens) {
        QVERIFY(!w);
        QCOMPARE(
            m_screens->messages,
            (QList<Shown>{{QStringLiteral("Cannot locate any operations. Job is sent all!"), 10, true}}));
        return;
    }
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Sam Boss -  Locate Operation for Job 2041"));
    auto *list = child<QTreeWidget>(w, "lvwOperations");
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->headerItem()->text(2), QStringLiteral("Center Location"));
    const QList<std::tuple<qint64, QString, QString, QString>> rows{
        {saw, "  1.  Saw", "greenlight", "Cutting"},
        {plate, "  2.  Plate", "disabled", "Sent All and Received Partial"},
        {deburr, "  3.  Deburr", "locked", ""}};
    for (const auto &[key, text, image, center] : rows) {
        QTreeWidgetItem *item = select(w, key);
        QVERIFY(item);
        QCOMPARE(item->text(0), text);
        QCOMPARE(OperationWindow::ImageOf(item), image);
        QCOMPARE(item->text(2), center);
        QCOMPARE(child<QPushButton>(w, "cmdLocate")->isEnabled(), image != QLatin1String("disabled"));
    }
}

void TestLocateFinish::locateTwiceThenNotWhileActive() {
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), false);
    const qint64 busy = m_shop->addJobOper(2041, 2, 10, QStringLiteral("A"), false);
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenLocateOperation(0));
    auto *w = OpenWindow<frmLocateOper>();
    QVERIFY(w);
    auto *locate = child<QPushButton>(w, "cmdLocate");
    const QString located = QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?");
    QTreeWidgetItem *item = select(w, deburr);
    QCOMPARE(locate->text(), QStringLiteral("&Locate"));
    locate->click();
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 1);
    QCOMPARE(OperationWindow::ImageOf(item), QStringLiteral("greenlight"));
    QCOMPARE(locate->text(), QStringLiteral("&Un&locate"));
    QCOMPARE(item->text(2), QString()); // as loaded
    locate->click();
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 0);
    QCOMPARE(OperationWindow::ImageOf(item), QStringLiteral("locked"));
    QCOMPARE(locate->text(), QStringLiteral("&Locate"));

    // Somebody works on it: neither the button nor a double-click locates it.
    item = select(w, busy);
    QVERIFY(!locate->isEnabled());
    emit child<QTreeWidget>(w, "lvwOperations")->itemDoubleClicked(item, 0);
    QCOMPARE(m_shop->value(located, {busy}).toInt(), 0);
    QVERIFY(m_screens->messages.isEmpty());
}

void TestLocateFinish::locateCommands() {
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), false);
    const qint64 plate = m_shop->addJobOper(2041, 2, 20, QString(), false);
    ScannerEnabled = true;
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenLocateOperation(0));
    auto *w = OpenWindow<frmLocateOper>();
    QVERIFY(w);
    const QString located = QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?");
    select(w, plate);
    // The contractor's row offers no locate: the command does nothing.
    typeScan(w, QStringLiteral("+23%"));
    QCOMPARE(m_shop->value(located, {plate}).toInt(), 0);
    select(w, deburr);
    typeScan(w, QStringLiteral("+23%"));
    QCOMPARE(m_shop->value(located, {deburr}).toInt(), 1);
    typeScan(w, QStringLiteral("+16%"));
    QCOMPARE(m_messages->texts(), QStringList(3, QStringLiteral("Barcode")));
    QVERIFY(!OpenWindow<frmLocateOper>());
}

void TestLocateFinish::locateCommandFromStartWindow() {
    setEmployee(17, false, false);
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QString(), false);
    ScannerEnabled = true;
    m_screens->scans = {QStringLiteral("2041"), QStringLiteral("2041")};
    QVERIFY(OpenStartOperation(false));
    auto *start = OpenWindow<frmStartOper>();
    QVERIFY(start);
    typeScan(start, QStringLiteral("+15%"));
    auto *locate = OpenWindow<frmLocateOper>();
    QVERIFY(locate);
    // Without the locate right as well.
    select(locate, deburr);
    child<QPushButton>(locate, "cmdLocate")->click();
    child<QPushButton>(locate, "cmdDone")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The start window shows what was located once the locate window has gone.
    QTreeWidgetItem *item = select(start, deburr);
    QVERIFY(item);
    QCOMPARE(OperationWindow::ImageOf(item), QStringLiteral("greenlight"));
    QVERIFY(child<QPushButton>(start, "cmdStart")->isEnabled());
}

void TestLocateFinish::finishList() {
    m_shop->addJob(2041);
    const QList<std::tuple<qint64, QString, QString>> rows{
        {m_shop->addJobOper(2041, 1, 10), "greenlight", "Cutting"},
        {m_shop->addJobOper(2041, 2, 30, QStringLiteral("D")), "greenlight", "Bench"},
        {m_shop->addJobOper(2041, 3, 30, QStringLiteral("F")), "finish", "Bench"},
        {m_shop->addJobOper(2041, 4, 10, QStringLiteral("A")), "redlight", "Cutting"},
        {m_shop->addJobOper(2041, 5, 10, QStringLiteral("R")), "redlight", "Cutting"},
        {m_shop->addJobOper(2041, 6, 20, QStringLiteral("Z")), "box", "Sent All and Received All"},
        {m_shop->addJobOper(2041, 7, 90), "box", ""}};
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenFinishOperation());
    auto *w = OpenWindow<frmFinishOper>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Sam Boss -  Finish Operation for Job 2041"));
    QCOMPARE(child<QTreeWidget>(w, "lvwOperations")->topLevelItemCount(), rows.size());
    for (const auto &[key, image, department] : rows) {
        QTreeWidgetItem *item = select(w, key);
        QVERIFY(item);
        QCOMPARE(OperationWindow::ImageOf(item), image);
        QCOMPARE(item->text(2), department);
        QCOMPARE(child<QPushButton>(w, "cmdFinish")->isEnabled(), image == QLatin1String("greenlight"));
    }
    QCOMPARE(child<QTreeWidget>(w, "lvwOperations")->topLevelItem(0)->text(0), QStringLiteral("Saw"));
}

void TestLocateFinish::finishStampsTheSupervisorWhoOpened() {
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QStringLiteral("D"));
    const qint64 d1 = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("D"));
    const qint64 d2 = m_shop->addTimeLog(18, 2041, 30, QStringLiteral("D"));
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenFinishOperation());
    auto *w = OpenWindow<frmFinishOper>();
    QVERIFY(w);
    // Another employee's command screen meanwhile.
    setEmployee(17, false, false);
    select(w, deburr);
    child<QPushButton>(w, "cmdFinish")->click();
    const QString row =
        QStringLiteral("SELECT Status || ' ' || SupervID || ' ' || FinishDate FROM TimeLog WHERE ID = ?");
    QCOMPARE(m_shop->value(row, {d1}).toString().left(25), QStringLiteral("F 5 2026-03-02 14:20:00"));
    QCOMPARE(m_shop->value(row, {d2}).toString().left(25), QStringLiteral("F 5 2026-03-02 14:20:00"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {deburr}).toString(),
             QStringLiteral("F"));
    QVERIFY(!OpenWindow<frmFinishOper>());
}

void TestLocateFinish::finishAfterAnotherTerminalsStart() {
    m_shop->addJob(2041);
    const qint64 deburr = m_shop->addJobOper(2041, 1, 30, QStringLiteral("D"));
    const qint64 suspended = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("D"));
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenFinishOperation());
    auto *w = OpenWindow<frmFinishOper>();
    QVERIFY(w);
    QTreeWidgetItem *item = select(w, deburr);
    QCOMPARE(OperationWindow::ImageOf(item), QStringLiteral("greenlight"));
    // Another terminal starts the operation after the list was read.
    QVERIFY(StartTimeLogRow(m_folder->db(), 18, 2041, 30, false, QString(), 0).done());
    child<QPushButton>(w, "cmdFinish")->click();
    QCOMPARE(m_screens->messages,
             (QList<Shown>{{QStringLiteral("An employee has just started on this operation!"), 3, true}}));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {suspended}).toString(),
             QStringLiteral("D"));
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {deburr}).toString(),
             QStringLiteral("A"));
    // The list is read again: the operation now shows as worked on.
    QVERIFY(OpenWindow<frmFinishOper>());
    item = child<QTreeWidget>(w, "lvwOperations")->currentItem();
    QCOMPARE(item->data(0, OperationWindow::KeyRole).toLongLong(), deburr);
    QCOMPARE(OperationWindow::ImageOf(item), QStringLiteral("redlight"));
    QVERIFY(!child<QPushButton>(w, "cmdFinish")->isEnabled());
}

void TestLocateFinish::finishRefusals() {
    m_shop->addJob(2041);
    m_shop->addJobOper(2041, 1, 30);
    m_shop->addTimeLog(17, 2041, 20, QStringLiteral("Y"));
    m_shop->addJob(2042); // no operations
    m_shop->addJob(2043);
    m_shop->addJobOper(2043, 1, 30);
    // Nobody but a supervisor finishes.
    setEmployee(17, false, false);
    m_screens->scans = {QStringLiteral("2043")};
    QVERIFY(!OpenFinishOperation());
    QVERIFY(m_screens->prompts.isEmpty());
    setEmployee(5, true, false);
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(!OpenFinishOperation());
    QCOMPARE(m_screens->messages,
             (QList<Shown>{{QStringLiteral("Cannot finish any operations. Job is sent all!"), 10, true}}));
    // A job without operations asks for another one.
    m_screens->messages.clear();
    m_screens->scans = {QStringLiteral("2042"), QStringLiteral("XYZ"), QStringLiteral("2043")};
    QVERIFY(OpenFinishOperation());
    QCOMPARE(m_screens->messages,
             (QList<Shown>{{QStringLiteral("No operations found for this job!"), 3, true},
                           {QStringLiteral("You have entered an Invalid Job No!"), 3, true}}));
    QCOMPARE(OpenWindow<frmFinishOper>()->jobNo(), qint64(2043));
}

void TestLocateFinish::finishCommandOnDisabledButton() {
    m_shop->addJob(2041);
    const qint64 finished = m_shop->addJobOper(2041, 1, 30, QStringLiteral("R"));
    const qint64 suspended = m_shop->addTimeLog(17, 2041, 30, QStringLiteral("D"));
    ScannerEnabled = true;
    m_screens->scans = {QStringLiteral("2041")};
    QVERIFY(OpenFinishOperation());
    auto *w = OpenWindow<frmFinishOper>();
    QVERIFY(w);
    select(w, finished);
    typeScan(w, QStringLiteral("+13%"));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Barcode")});
    QCOMPARE(m_shop->value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {suspended}).toString(),
             QStringLiteral("D"));
    QVERIFY(OpenWindow<frmFinishOper>());
    typeScan(w, QStringLiteral("+02%"));
    QVERIFY(!OpenWindow<frmFinishOper>());
}

QTEST_MAIN(TestLocateFinish)
#include "tst_locatefinish.moc"
