// The command screen: what it shows for an employee who is or is not signed in, its list of active
// operations (newest first, today's only, yesterday's too on a night shift), the employee record it
// fills and clears, command barcodes that stand for a button, and its closing.
#include "CommandShop.h"
#include "FloorWindows.h"
#include "MessageBox.h"
#include "ScanKeys.h"
#include "TestWindows.h"
#include "frmCommands.h"
#include "mdiMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace Barcode;

namespace {

// The command screen on screen, or null.
frmCommands *commandScreen() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *screen = qobject_cast<frmCommands *>(window); screen && screen->isVisible())
            return screen;
    return nullptr;
}

// Lets closed windows go.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The list's rows as "description|job".
QStringList listRows(const frmCommands *screen) {
    auto *list = child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1));
    return rows;
}

QStringList enabledButtons(const frmCommands *screen) {
    QStringList names;
    for (const char *name : {"cmdStartDay", "cmdStartOper", "cmdStartOH", "cmdSendRc", "cmdShip", "cmdEndDay",
                             "cmdCancel", "cmdSuspend"})
        if (child<QPushButton>(screen, QLatin1String(name))->isEnabled())
            names.append(QLatin1String(name));
    return names;
}

} // namespace

class TestCommandScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dayStates_data();
    void dayStates();
    void listsTodaysActiveRowsNewestFirst();
    void nightShiftListsYesterdaysRows_data();
    void nightShiftListsYesterdaysRows();
    void employeeRecord_data();
    void employeeRecord();
    void commandOnButtonNotOffered_data();
    void commandOnButtonNotOffered();
    void closing_data();
    void closing();
    void secondScreenTakesThePlaceOfTheFirst();
    void windowNotOpenedLeavesTheScreenWaiting();
    void idleDuringACommandClosesAfterIt();
    void suspendAllFromTheMenuLeavesTheScreenToTimeOut();

private:
    frmCommands *open(qint64 empID);

    std::unique_ptr<CommandShop> m_shop;
    qint64 m_dayShift = 0;
};

void TestCommandScreen::init() {
    m_shop = std::make_unique<CommandShop>();
    QVERIFY2(m_shop->isValid(), qPrintable(m_shop->folder.error()));
    m_dayShift = m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00"));
    m_shop->employee(17, m_dayShift);
    m_shop->operation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->operation(31, QStringLiteral("Sweep floor"), QStringLiteral("O"));
    m_shop->operation(32, QStringLiteral("Plating"), QStringLiteral("C"));
    m_shop->job(2041, 12);
    m_shop->jobOper(2041, 10, 30, 48.0);
    m_shop->setClock(QStringLiteral("2026-03-10 08:00:00"));
}

void TestCommandScreen::cleanup() {
    CloseCommandScreen();
    settle();
    m_shop.reset();
}

frmCommands *TestCommandScreen::open(qint64 empID) {
    if (!OpenCommandScreen(empID))
        return nullptr;
    return commandScreen();
}

void TestCommandScreen::dayStates_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("not signed in: only Start Day (and Cancel)")
        << false << QStringList{"cmdStartDay", "cmdCancel"};
    QTest::newRow("signed in: everything but Start Day")
        << true
        << QStringList{"cmdStartOper", "cmdStartOH", "cmdSendRc", "cmdShip", "cmdEndDay", "cmdCancel", "cmdSuspend"};
}

void TestCommandScreen::dayStates() {
    QFETCH(bool, signedIn);
    QFETCH(QStringList, enabled);
    // A period of yesterday that was closed never counts.
    m_shop->signIn(17, QStringLiteral("2026-03-09 06:40:00"), QStringLiteral("2026-03-09 15:00:00"));
    const qint64 period = signedIn ? m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00")) : 0;
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("Please Select a Command"));
    QCOMPARE(child<QLabel>(screen, QStringLiteral("lblEmployeeID"))->text(), QStringLiteral("17"));
    QCOMPARE(child<QLabel>(screen, QStringLiteral("lblEmployeeName"))->text(), QStringLiteral("Pat Quill"));
    QCOMPARE(enabledButtons(screen), enabled);
    QCOMPARE(child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"))->isEnabled(), signedIn);
    QCOMPARE(CurrentSignInID, period);
    // No active operation: "None" in place of the list, no stop button.
    QVERIFY(child<QLabel>(screen, QStringLiteral("lblNoActiveOpers"))->isVisible());
    QCOMPARE(child<QLabel>(screen, QStringLiteral("lblNoActiveOpers"))->text(), QStringLiteral("None"));
    QVERIFY(!child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"))->isVisible());
    QVERIFY(!child<QPushButton>(screen, QStringLiteral("cmdSuspend"))->isVisible());
    QCOMPARE(screen->focusWidget(), child<QWidget>(screen, signedIn ? "cmdStartOper" : "cmdStartDay"));
}

void TestCommandScreen::listsTodaysActiveRowsNewestFirst() {
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    m_shop->employee(18, m_dayShift);
    const qint64 job = m_shop->start(17, 2041, 30, QStringLiteral("2026-03-10 06:52:30"));
    const qint64 overhead = m_shop->start(17, 0, 31, QStringLiteral("2026-03-10 07:15:00"));
    // Not listed: a contractor row, a row of yesterday, another employee's, a suspended one.
    m_shop->row(17, 2041, 32, QStringLiteral("A"), QStringLiteral("2026-03-10 07:30:00"));
    m_shop->start(17, 2041, 30, QStringLiteral("2026-03-09 14:00:00"));
    m_shop->start(18, 2041, 30, QStringLiteral("2026-03-10 07:40:00"));
    m_shop->row(17, 2041, 30, QStringLiteral("D"), QStringLiteral("2026-03-10 07:45:00"));

    frmCommands *screen = open(17);
    QVERIFY(screen);
    QCOMPARE(listRows(screen), QStringList({"Sweep floor|OverHead", "Deburr|2041"}));
    auto *list = child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"));
    QCOMPARE(list->topLevelItem(0)->data(0, frmCommands::RowIdRole).toLongLong(), overhead);
    QCOMPARE(list->topLevelItem(1)->data(0, frmCommands::RowIdRole).toLongLong(), job);
    QCOMPARE(list->topLevelItem(1)->data(0, frmCommands::OperNoRole).toLongLong(), 30);
    QVERIFY(screen->HasJobRows);
    QVERIFY(!child<QLabel>(screen, QStringLiteral("lblNoActiveOpers"))->isVisible());

    // The stop button says what it will do to the selected row.
    auto *stop = child<QPushButton>(screen, QStringLiteral("cmdSuspend"));
    QVERIFY(stop->isVisible());
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(stop->text(), QStringLiteral("&Finish"));
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(stop->text(), QStringLiteral("S&uspend"));
}

void TestCommandScreen::nightShiftListsYesterdaysRows_data() {
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("night shift: yesterday evening's row can be stopped")
        << "22:00:00"
        << "06:00:00" << QStringList{"Deburr|2041", "Sweep floor|OverHead"};
    QTest::newRow("day shift: only today's") << "00:30:00"
                                             << "15:00:00" << QStringList{"Deburr|2041"};
}

void TestCommandScreen::nightShiftListsYesterdaysRows() {
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    QFETCH(QStringList, rows);
    m_shop->employee(19, m_shop->shift(earliest, latest));
    m_shop->signIn(19, QStringLiteral("2026-03-09 22:05:00"));
    m_shop->start(19, 0, 31, QStringLiteral("2026-03-09 22:10:00"));
    m_shop->start(19, 2041, 30, QStringLiteral("2026-03-10 00:40:00"));
    // Two days back is never listed.
    m_shop->start(19, 2041, 30, QStringLiteral("2026-03-08 23:00:00"));
    m_shop->setClock(QStringLiteral("2026-03-10 02:00:00"));
    frmCommands *screen = open(19);
    QVERIFY(screen);
    QCOMPARE(listRows(screen), rows);
}

void TestCommandScreen::employeeRecord_data() {
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("multiJobs");
    QTest::addColumn<bool>("locate");
    QTest::addColumn<bool>("supervisor");
    QTest::newRow("machinist") << "Machinist" << false << false << false;
    QTest::newRow("supervisor who locates") << "Supervisor" << true << true << true;
    QTest::newRow("supervisor in small letters") << " supervisor" << false << false << true;
    QTest::newRow("lead hand who locates") << "Lead hand" << true << true << false;
}

void TestCommandScreen::employeeRecord() {
    QFETCH(QString, position);
    QFETCH(bool, multiJobs);
    QFETCH(bool, locate);
    QFETCH(bool, supervisor);
    m_shop->employee(40, m_dayShift, position, multiJobs, locate);
    frmCommands *screen = open(40);
    QVERIFY(screen);
    const TerminalEmployee &employee = EmployeeAtTerminal();
    QCOMPARE(employee.empID, 40);
    QCOMPARE(employee.name, QStringLiteral("Pat Quill"));
    QCOMPARE(employee.multiJobs, multiJobs);
    QCOMPARE(employee.supervisor, supervisor);
    QCOMPARE(employee.locate, locate);
    QCOMPARE(child<QCheckBox>(screen, QStringLiteral("chkMultiJobs"))->isChecked(), multiJobs);

    child<QPushButton>(screen, QStringLiteral("cmdCancel"))->click();
    settle();
    QCOMPARE(EmployeeAtTerminal().empID, 0);
    QVERIFY(!EmployeeAtTerminal().supervisor);
}

void TestCommandScreen::commandOnButtonNotOffered_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("rows");
    // End Day before Start Day, a stop without a row, Ship (not offered), and codes the screen
    // ignores, such as Start (Start Day has no code).
    QTest::newRow("Endday before Start Day") << "+11%" << false << false;
    QTest::newRow("Endday before Start Day, with a row") << "+11%" << false << true;
    QTest::newRow("Suspend without a row") << "+12%" << true << false;
    QTest::newRow("Suspend before Start Day") << "+12%" << false << true;
    QTest::newRow("Ship") << "+10%" << true << true;
    QTest::newRow("Start") << "+14%" << false << false;
    QTest::newRow("Ok") << "+01%" << true << true;
    QTest::newRow("Cancel") << "+02%" << true << true;
}

void TestCommandScreen::commandOnButtonNotOffered() {
    QFETCH(QString, code);
    QFETCH(bool, signedIn);
    QFETCH(bool, rows);
    if (signedIn)
        m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    const qint64 row = rows ? m_shop->start(17, 2041, 30, QStringLiteral("2026-03-10 06:52:30")) : 0;
    frmCommands *screen = open(17);
    QVERIFY(screen);
    typeScan(screen->focusWidget(), code);
    settle();
    QCOMPARE(commandScreen(), screen);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In")), signedIn ? 1 : 0);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In WHERE Sign_Out IS NOT NULL")), 0);
    if (row)
        QCOMPARE(m_shop->text(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {row}),
                 QStringLiteral("A"));
    QVERIFY(m_shop->screens.messages.isEmpty());
    // A code of a button asks the "Barcode" box first, as every command does; the others nothing.
    const bool ofButton =
        code != QLatin1String("+14%") && code != QLatin1String("+01%") && code != QLatin1String("+02%");
    QCOMPARE(m_shop->messages.texts(), ofButton ? QStringList{"Barcode"} : QStringList{});
}

void TestCommandScreen::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("idle for 30 seconds") << "idle";
}

void TestCommandScreen::closing() {
    QFETCH(QString, how);
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QPointer<frmCommands> alive(screen);
    QVERIFY(screen->idleTimerEnabled());
    if (how == QLatin1String("cancel")) {
        child<QPushButton>(screen, QStringLiteral("cmdCancel"))->click();
    } else if (how == QLatin1String("esc")) {
        QTest::keyClick(screen->focusWidget(), Qt::Key_Escape);
    } else {
        // A key 20 seconds in counts as activity; 29 seconds after it the screen stays, at 30 it goes.
        m_shop->setClock(QStringLiteral("2026-03-10 08:00:20"));
        QTest::keyClick(screen->focusWidget(), Qt::Key_A);
        m_shop->setClock(QStringLiteral("2026-03-10 08:00:49"));
        screen->idleTick();
        QVERIFY(screen->isVisible());
        QVERIFY(!m_shop->screens.calls.contains(QStringLiteral("showBadgeScreen")));
        m_shop->setClock(QStringLiteral("2026-03-10 08:00:50"));
        screen->idleTick();
    }
    settle();
    QVERIFY(!alive);
    QCOMPARE(m_shop->screens.calls, QStringList{"showBadgeScreen"});
    QCOMPARE(EmployeeAtTerminal().empID, 0);
}

void TestCommandScreen::secondScreenTakesThePlaceOfTheFirst() {
    m_shop->employee(18, m_dayShift, QStringLiteral("Supervisor"));
    frmCommands *first = open(17);
    QVERIFY(first);
    QPointer<frmCommands> firstAlive(first);
    frmCommands *second = open(18);
    settle();
    QVERIFY(!firstAlive);
    QVERIFY(second);
    QCOMPARE(commandScreen(), second);
    QCOMPARE(EmployeeAtTerminal().empID, 18);
    // The badge screen comes back only when the last one closes.
    QVERIFY(m_shop->screens.calls.isEmpty());
}

void TestCommandScreen::windowNotOpenedLeavesTheScreenWaiting() {
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    // The start of an operation that took nothing (its job scan abandoned) hands the screen back.
    m_shop->setClock(QStringLiteral("2026-03-10 08:00:25"));
    typeScan(screen->focusWidget(), QStringLiteral("+07%"));
    settle();
    QCOMPARE(commandScreen(), screen);
    QVERIFY(screen->idleTimerEnabled());
    QCOMPARE(screen->lastActivity(), m_shop->now());
    QCOMPARE(m_shop->number(QStringLiteral("SELECT COUNT(*) FROM TimeLog")), 0);
}

void TestCommandScreen::idleDuringACommandClosesAfterIt() {
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QPointer<frmCommands> alive(screen);
    bool openDuringPrompt = false;
    // The "Barcode" box is left standing for a minute, and the idle timer ticks meanwhile.
    SetInputHandler([&](const MessageRequest &, const QString &) {
        m_shop->setClock(QStringLiteral("2026-03-10 08:01:00"));
        screen->idleTick();
        settle();
        openDuringPrompt = !alive.isNull() && screen->isVisible();
        return QString();
    });
    typeScan(screen->focusWidget(), QStringLiteral("+08%"));
    SetInputHandler({});
    QVERIFY(openDuringPrompt);
    settle();
    QVERIFY(!alive);
    QCOMPARE(m_shop->screens.calls, QStringList{"showBadgeScreen"});
}

void TestCommandScreen::suspendAllFromTheMenuLeavesTheScreenToTimeOut() {
    m_shop->employee(18, m_dayShift, QStringLiteral("Supervisor"));
    mdiMain main;
    main.resize(900, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.showBadgeScreen();
    QVERIFY(OpenCommandScreen(18));
    QPointer<frmCommands> screen = main.findChild<frmCommands *>();
    QVERIFY(screen);
    QVERIFY(main.item(QStringLiteral("suspend"))->isVisible());
    // The supervisor says No; the badge screen comes to the front, the command screen stays behind it.
    m_shop->messages.answer(QMessageBox::No);
    main.item(QStringLiteral("mnuFileSuspendOper"))->trigger();
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), main.badgeScreen());
    QVERIFY(screen);
    // Left alone, it goes after its idle time and takes the supervisor's tools with it.
    QVERIFY(screen->idleTimerEnabled());
    m_shop->setClock(QStringLiteral("2026-03-10 08:00:30"));
    screen->idleTick();
    settle();
    QVERIFY(!screen);
    QVERIFY(!main.item(QStringLiteral("suspend"))->isVisible());
    QCOMPARE(EmployeeAtTerminal().empID, 0);
}

QTEST_MAIN(TestCommandScreen)
#include "tst_commandscreen.moc"
