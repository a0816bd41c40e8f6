// Start Day, End Day and the stop of one active operation from the command screen: the shift's
// sign-in window by day and by night, the refusals and what they leave written, the quantity dialog,
// a stretch closed at another terminal, and a working day from badge to End Day.
#include "CommandShop.h"
#include "DayCommands.h"
#include "FloorWindows.h"
#include "Money.h"
#include "ScanKeys.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "frmCommands.h"
#include "frmStartOper.h"
#include "frmSuspendQty.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

using namespace Barcode;

Q_DECLARE_METATYPE(Barcode::Shown)

namespace {

const QString kOutside =
    QStringLiteral("You may not start the day outside of the earliest and latest sign-in times.");
const QString kClock = QStringLiteral("System time error");
const QString kAlready = QStringLiteral("You have already started the day!");

frmCommands *commandScreen() {
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *screen = qobject_cast<frmCommands *>(window); screen && screen->isVisible())
            return screen;
    return nullptr;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTime time(const char *text) {
    return QTime::fromString(QString::fromLatin1(text), QStringLiteral("HH:mm:ss"));
}

// Answers the quantity dialog: the quantities typed, then OK; or Cancel.
void answerQuantities(const QString &completed, const QString &scrapped, const QString &jobQuantity,
                      bool ok = true) {
    whenShown<frmSuspendQty>([=](frmSuspendQty *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Operation Quantities"));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("lblQuantity"))->text(), jobQuantity);
        auto *done = child<QSpinBox>(dialog, QStringLiteral("fpCompleted"));
        auto *scrap = child<QSpinBox>(dialog, QStringLiteral("fpScrapped"));
        QCOMPARE(done->value(), 0);
        QCOMPARE(scrap->maximum(), 9999);
        done->selectAll();
        QTest::keyClicks(done, completed);
        scrap->selectAll();
        QTest::keyClicks(scrap, scrapped);
        child<QPushButton>(dialog, ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))->click();
    });
}

} // namespace

class TestDayCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shiftWindow_data();
    void shiftWindow();
    void startDay_data();
    void startDay();
    void startDayIsOneTransaction();
    void startDayOnTheScreen_data();
    void startDayOnTheScreen();
    void endDay_data();
    void endDay();
    void stopFromTheScreen_data();
    void stopFromTheScreen();
    void stretchClosedElsewhere();
    void failedStopShowsItsReason();
    void workingDay();

private:
    frmCommands *open(qint64 empID);

    std::unique_ptr<CommandShop> m_shop;
};

void TestDayCommands::init() {
    m_shop = std::make_unique<CommandShop>();
    QVERIFY2(m_shop->isValid(), qPrintable(m_shop->folder.error()));
    m_shop->operation(30, QStringLiteral("Deburr"), QStringLiteral("I"));
    m_shop->operation(31, QStringLiteral("Sweep floor"), QStringLiteral("O"));
    m_shop->job(2041, 12);
    m_shop->jobOper(2041, 10, 30, 48.0);
}

void TestDayCommands::cleanup() {
    CloseCommandScreen();
    settle();
    m_shop.reset();
}

frmCommands *TestDayCommands::open(qint64 empID) {
    return OpenCommandScreen(empID) ? commandScreen() : nullptr;
}

void TestDayCommands::shiftWindow_data() {
    QTest::addColumn<QTime>("earliest");
    QTest::addColumn<QTime>("latest");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<bool>("accepted");
    const QTime day0 = time("07:00:00"), day1 = time("16:00:00");
    QTest::newRow("day, a second early") << day0 << day1 << time("06:59:59") << false;
    QTest::newRow("day, at the earliest") << day0 << day1 << time("07:00:00") << true;
    QTest::newRow("day, at the latest") << day0 << day1 << time("16:00:00") << true;
    QTest::newRow("day, a second late") << day0 << day1 << time("16:00:01") << false;
    const QTime night0 = time("22:00:00"), night1 = time("06:00:00");
    QTest::newRow("night, before midnight") << night0 << night1 << time("23:30:00") << true;
    QTest::newRow("night, a second before the latest") << night0 << night1 << time("05:59:59") << true;
    QTest::newRow("night, at the latest") << night0 << night1 << time("06:00:00") << false;
    QTest::newRow("night, noon") << night0 << night1 << time("12:00:00") << false;
    QTest::newRow("night, at the earliest") << night0 << night1 << time("22:00:00") << false;
    QTest::newRow("night, a second after the earliest") << night0 << night1 << time("22:00:01") << true;
    QTest::newRow("one second only, at it")
        << time("08:00:00") << time("08:00:00") << time("08:00:00") << true;
    QTest::newRow("one second only, after it")
        << time("08:00:00") << time("08:00:00") << time("08:00:01") << false;
    QTest::newRow("milliseconds do not count") << day0 << day1 << QTime(16, 0, 0, 900) << true;
}

void TestDayCommands::shiftWindow() {
    QFETCH(QTime, earliest);
    QFETCH(QTime, latest);
    QFETCH(QTime, now);
    QFETCH(bool, accepted);
    QCOMPARE(InShiftWindow(earliest, latest, now), accepted);
}

void TestDayCommands::startDay_data() {
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QStringList>("periods"); // "sign-in|sign-out"
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QList<Shown>>("told");

    const QList<Shown> none;
    const QList<Shown> outside{{kOutside, 10, true}};
    const auto started = int(StartDayOutcome::Started);
    const auto refused = int(StartDayOutcome::OutsideShift);
    QTest::newRow("day shift, at 06:59:59")
        << "07:00:00"
        << "16:00:00" << QStringList{} << "2026-03-10 06:59:59" << refused << outside;
    QTest::newRow("day shift, at 07:00:00")
        << "07:00:00"
        << "16:00:00" << QStringList{} << "2026-03-10 07:00:00" << started << none;
    QTest::newRow("day shift, at 16:00:00")
        << "07:00:00"
        << "16:00:00" << QStringList{} << "2026-03-10 16:00:00" << started << none;
    QTest::newRow("day shift, at 16:00:01")
        << "07:00:00"
        << "16:00:00" << QStringList{} << "2026-03-10 16:00:01" << refused << outside;
    QTest::newRow("day shift, second period after a closed one")
        << "07:00:00"
        << "16:00:00" << QStringList{"2026-03-10 07:02:00|2026-03-10 11:00:00"} << "2026-03-10 11:30:00"
        << started << none;
    QTest::newRow("day shift, yesterday's forgotten period does not stop today")
        << "07:00:00"
        << "16:00:00" << QStringList{"2026-03-09 07:02:00|"} << "2026-03-10 07:30:00" << started << none;
    QTest::newRow("night shift, at 23:30")
        << "22:00:00"
        << "06:00:00" << QStringList{} << "2026-03-10 23:30:00" << started << none;
    QTest::newRow("night shift, at 05:59:59")
        << "22:00:00"
        << "06:00:00" << QStringList{} << "2026-03-10 05:59:59" << started << none;
    QTest::newRow("night shift, at 06:00:00")
        << "22:00:00"
        << "06:00:00" << QStringList{} << "2026-03-10 06:00:00" << refused << outside;
    QTest::newRow("night shift, at 12:00")
        << "22:00:00"
        << "06:00:00" << QStringList{} << "2026-03-10 12:00:00" << refused << outside;
    QTest::newRow("night shift, at 22:00:00")
        << "22:00:00"
        << "06:00:00" << QStringList{} << "2026-03-10 22:00:00" << refused << outside;
    QTest::newRow("a period begins later than the clock")
        << "07:00:00"
        << "16:00:00" << QStringList{"2026-03-11 07:00:00|2026-03-11 08:00:00"} << "2026-03-10 08:00:00"
        << int(StartDayOutcome::ClockError) << QList<Shown>{{kClock, 5, true}};
    QTest::newRow("open period of today: another terminal started the day")
        << "07:00:00"
        << "16:00:00" << QStringList{"2026-03-10 07:01:00|"} << "2026-03-10 07:01:30"
        << int(StartDayOutcome::AlreadyStarted) << QList<Shown>{{kAlready, 5, true}};
    QTest::newRow("night shift, open since yesterday evening")
        << "22:00:00"
        << "06:00:00" << QStringList{"2026-03-09 22:03:00|"} << "2026-03-10 01:00:00"
        << int(StartDayOutcome::AlreadyStarted) << QList<Shown>{{kAlready, 5, true}};
}

void TestDayCommands::startDay() {
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    QFETCH(QStringList, periods);
    QFETCH(QString, now);
    QFETCH(int, outcome);
    QFETCH(QList<Shown>, told);
    m_shop->employee(17, m_shop->shift(earliest, latest));
    m_shop->employee(18, m_shop->shift(earliest, latest));
    // Another employee's open period and later period change nothing.
    m_shop->signIn(18, QStringLiteral("2026-03-10 00:01:00"));
    m_shop->signIn(18, QStringLiteral("2026-03-12 00:01:00"));
    qint64 open = 0;
    for (const QString &period : periods) {
        const qint64 id =
            m_shop->signIn(17, period.section(QLatin1Char('|'), 0, 0), period.section(QLatin1Char('|'), 1));
        if (period.endsWith(QLatin1Char('|')))
            open = id;
    }
    const qint64 before = m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In"));
    CurrentSignInID = 99;
    m_shop->setClock(now);

    QCOMPARE(int(StartDay(17, m_shop->clock())), outcome);
    QCOMPARE(m_shop->screens.messages, told);
    const qint64 rows = m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In"));
    if (outcome == int(StartDayOutcome::Started)) {
        QCOMPARE(rows, before + 1);
        const qint64 id = m_shop->number(QStringLiteral("SELECT MAX(ID) FROM Sign_In WHERE EmpID = 17"));
        QCOMPARE(CurrentSignInID, id);
        QCOMPARE(m_shop->text(QStringLiteral("SELECT Sign_In FROM Sign_In WHERE ID = ?"), {id}), now);
        QVERIFY(m_shop->value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {id}).isNull());
        QCOMPARE(m_shop->number(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 17")), 1);
    } else {
        QCOMPARE(rows, before);
        QCOMPARE(m_shop->number(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 17")), 0);
        // The period already open becomes the terminal's; a refusal leaves it as it was.
        QCOMPARE(CurrentSignInID, outcome == int(StartDayOutcome::AlreadyStarted) ? open : qint64(99));
    }
}

void TestDayCommands::startDayIsOneTransaction() {
    m_shop->employee(17, m_shop->shift(QStringLiteral("07:00:00"), QStringLiteral("16:00:00")));
    QString error;
    QVERIFY2(RefuseWrites(m_shop->folder.db(), QStringLiteral("Employee"), QStringLiteral("UPDATE"),
                          QStringLiteral("Employee rows are locked for audit"), {}, &error),
             qPrintable(error));
    QCOMPARE(StartDay(17, m_shop->clock()), StartDayOutcome::Failed);
    // The period written before the failure went with it; the reason is shown, nothing else.
    QCOMPARE(m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In")), 0);
    QCOMPARE(CurrentSignInID, 0);
    QCOMPARE(m_shop->screens.messages.size(), 1);
    QVERIFY(m_shop->screens.messages.first().beeped);
    QVERIFY2(m_shop->screens.messages.first().text.contains(QLatin1String("locked for audit")),
             qPrintable(m_shop->screens.messages.first().text));
}

void TestDayCommands::startDayOnTheScreen_data() {
    QTest::addColumn<bool>("otherTerminalFirst");
    QTest::newRow("started here") << false;
    QTest::newRow("another terminal started it meanwhile") << true;
}

void TestDayCommands::startDayOnTheScreen() {
    QFETCH(bool, otherTerminalFirst);
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    m_shop->setClock(QStringLiteral("2026-03-10 06:45:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QVERIFY(child<QPushButton>(screen, QStringLiteral("cmdStartDay"))->isEnabled());
    qint64 other = 0;
    if (otherTerminalFirst) {
        const StartDayResult first = OpenDayPeriod(m_shop->folder.db(), 17, m_shop->now().addSecs(-10));
        QCOMPARE(first.outcome, StartDayOutcome::Started);
        other = first.signInID;
    }
    child<QPushButton>(screen, QStringLiteral("cmdStartDay"))->click();
    QCOMPARE(m_shop->number(QStringLiteral("SELECT COUNT(*) FROM Sign_In")), 1);
    const qint64 period = m_shop->number(QStringLiteral("SELECT ID FROM Sign_In"));
    if (otherTerminalFirst)
        QCOMPARE(period, other);
    QCOMPARE(CurrentSignInID, period);
    QCOMPARE(m_shop->held(), otherTerminalFirst ? QStringList{kAlready} : QStringList{});
    // Either way the screen is now signed in.
    QVERIFY(!child<QPushButton>(screen, QStringLiteral("cmdStartDay"))->isEnabled());
    for (const char *name : {"cmdStartOper", "cmdStartOH", "cmdSendRc", "cmdShip", "cmdEndDay"})
        QVERIFY2(child<QPushButton>(screen, QLatin1String(name))->isEnabled(), name);
    QCOMPARE(screen->focusWidget(), child<QWidget>(screen, QStringLiteral("cmdStartOper")));
}

void TestDayCommands::endDay_data() {
    QTest::addColumn<bool>("partsQtyOn");
    QTest::addColumn<QString>("jobRowStart"); // empty: no job row
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("jobRowStatus");
    QTest::addColumn<int>("partsFlag");

    QTest::newRow("quantities asked, job row listed: refused")
        << true << "2026-03-10 07:00:00" << false << "A" << 0;
    QTest::newRow("quantities asked, only overhead") << true << QString() << true << QString() << 0;
    QTest::newRow("quantities not asked: suspended with 0")
        << false << "2026-03-10 07:00:00" << true << "D" << 0;
    QTest::newRow("quantities asked, job row of yesterday (not listed): left pending")
        << true << "2026-03-09 14:00:00" << true << "D" << 1;
}

void TestDayCommands::endDay() {
    QFETCH(bool, partsQtyOn);
    QFETCH(QString, jobRowStart);
    QFETCH(bool, ended);
    QFETCH(QString, jobRowStatus);
    QFETCH(int, partsFlag);
    PartsQtyOnSetting = partsQtyOn;
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    const qint64 period = m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    const qint64 overhead = m_shop->start(17, 0, 31, QStringLiteral("2026-03-10 06:50:00"));
    const qint64 jobRow = jobRowStart.isEmpty() ? 0 : m_shop->start(17, 2041, 30, jobRowStart);
    m_shop->setClock(QStringLiteral("2026-03-10 14:58:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QPointer<frmCommands> alive(screen);

    child<QPushButton>(screen, QStringLiteral("cmdEndDay"))->click();
    settle();
    QCOMPARE(!alive, ended);
    const QString signOut =
        m_shop->text(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {period});
    QCOMPARE(m_shop->text(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {overhead}),
             ended ? QStringLiteral("F") : QStringLiteral("A"));
    if (jobRow) {
        QCOMPARE(m_shop->text(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {jobRow}),
                 jobRowStatus);
        QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {jobRow}),
                 partsFlag);
        QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {jobRow}), 0);
    }
    if (ended) {
        QCOMPARE(signOut, QStringLiteral("2026-03-10 14:58:00"));
        QCOMPARE(m_shop->number(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 17")), 0);
        QCOMPARE(m_shop->screens.messages,
                 QList<Shown>({{QStringLiteral("You have entered END DAY"), 3, false}}));
        QVERIFY(m_shop->messages.shown().isEmpty());
        QCOMPARE(m_shop->screens.calls, QStringList{"showBadgeScreen"});
    } else {
        QVERIFY(signOut.isEmpty());
        QVERIFY(m_shop->screens.messages.isEmpty());
        QCOMPARE(m_shop->messages.shown().size(), 1);
        const MessageRequest box = m_shop->messages.last();
        QCOMPARE(box.title, QStringLiteral("Unable to End Day"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.text,
                 QStringLiteral("You have to suspend all active operations and enter the Parts Quantity "
                                "completed\nbefore selecting this END DAY option."));
    }
}

void TestDayCommands::stopFromTheScreen_data() {
    QTest::addColumn<bool>("partsQtyOn");
    QTest::addColumn<bool>("overhead");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("partsQty");
    QTest::addColumn<int>("partsScrap");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("how"); // the stop button, Enter in the list, or a double-click on the row

    const QStringList suspended{QStringLiteral("Suspended Operation: Deburr")};
    const QStringList finished{QStringLiteral("Finished Overhead Operation: Sweep floor")};
    QTest::newRow("job row, quantities 12 and 1")
        << true << false << false << "D" << 12 << 1 << suspended << "button";
    QTest::newRow("job row, quantity dialog cancelled")
        << true << false << true << "A" << 0 << 0 << QStringList{} << "button";
    QTest::newRow("job row, quantities not asked")
        << false << false << false << "D" << 0 << 0 << suspended << "button";
    QTest::newRow("overhead row: no dialog")
        << true << true << false << "F" << 0 << 0 << finished << "button";
    QTest::newRow("overhead row, Enter in the list")
        << true << true << false << "F" << 0 << 0 << finished << "enter";
    QTest::newRow("job row, double-click")
        << true << false << false << "D" << 12 << 1 << suspended << "double";
}

void TestDayCommands::stopFromTheScreen() {
    QFETCH(bool, partsQtyOn);
    QFETCH(bool, overhead);
    QFETCH(bool, cancel);
    QFETCH(QString, status);
    QFETCH(int, partsQty);
    QFETCH(int, partsScrap);
    QFETCH(QStringList, told);
    QFETCH(QString, how);
    PartsQtyOnSetting = partsQtyOn;
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    const qint64 id = overhead ? m_shop->start(17, 0, 31, QStringLiteral("2026-03-10 07:00:00"))
                               : m_shop->start(17, 2041, 30, QStringLiteral("2026-03-10 07:00:00"));
    m_shop->setClock(QStringLiteral("2026-03-10 09:00:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    auto *stop = child<QPushButton>(screen, QStringLiteral("cmdSuspend"));
    QCOMPARE(stop->text(), overhead ? QStringLiteral("&Finish") : QStringLiteral("S&uspend"));
    // Laid out, so the row has its place for the mouse.
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    if (partsQtyOn && !overhead)
        answerQuantities(QString::number(12), QString::number(1), QStringLiteral("12"), !cancel);
    auto *list = child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"));
    if (how == QLatin1String("enter")) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == QLatin1String("double")) {
        const QPoint where = list->visualItemRect(list->topLevelItem(0)).center();
        // A double-click is a click, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
    } else {
        stop->click();
    }

    QCOMPARE(m_shop->text(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}), status);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {id}), partsQty);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {id}), partsScrap);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {id}), 0);
    QCOMPARE(m_shop->held(), told);
    for (const Shown &shown : m_shop->screens.messages) {
        QCOMPARE(shown.seconds, 5);
        QVERIFY(!shown.beeped);
    }
    // Stopped, the row leaves the list; cancelled, it stays, and the screen goes on.
    QCOMPARE(list->isVisible(), cancel);
    QVERIFY(screen->idleTimerEnabled());
    QCOMPARE(commandScreen(), screen);
}

void TestDayCommands::stretchClosedElsewhere() {
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    const qint64 first = m_shop->start(17, 2041, 30, QStringLiteral("2026-03-10 07:00:00"));
    m_shop->start(17, 0, 31, QStringLiteral("2026-03-10 06:50:00"));
    m_shop->setClock(QStringLiteral("2026-03-10 09:00:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QCOMPARE(screen->HasJobRows, true);
    // Another terminal suspends the listed job row first.
    QDateTime stop = TimeLogTimeFromText(QStringLiteral("2026-03-10 08:59:00"));
    QVERIFY(SuspendTimeLogRow(m_shop->folder.db(), first, 3, 0, false, &stop).done());
    auto *list = child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"));
    list->setCurrentItem(list->topLevelItem(0)); // the job row is the newest
    QCOMPARE(list->currentItem()->data(0, frmCommands::RowIdRole).toLongLong(), first);
    child<QPushButton>(screen, QStringLiteral("cmdSuspend"))->click();

    // Told with a beep, never the confirmation; the list shows what is still active.
    QCOMPARE(m_shop->screens.messages, QList<Shown>({{ClosedElsewhereText(), 5, true}}));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("OverHead"));
    QVERIFY(!screen->HasJobRows);
    // What the other terminal wrote stays.
    QCOMPARE(m_shop->number(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {first}), 3);
    QCOMPARE(m_shop->text(QStringLiteral("SELECT SuspDate FROM TimeLog WHERE ID = ?"), {first}),
             QStringLiteral("2026-03-10 08:59:00"));
}

void TestDayCommands::failedStopShowsItsReason() {
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    m_shop->signIn(17, QStringLiteral("2026-03-10 06:40:00"));
    const qint64 id = m_shop->start(17, 2041, 30, QStringLiteral("2026-03-10 07:00:00"));
    m_shop->setClock(QStringLiteral("2026-03-10 09:00:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    QString error;
    QVERIFY2(RefuseWrites(m_shop->folder.db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                          QStringLiteral("Job 2041 is being costed"), {}, &error),
             qPrintable(error));
    child<QPushButton>(screen, QStringLiteral("cmdSuspend"))->click();
    QCOMPARE(m_shop->screens.messages.size(), 1);
    const Shown told = m_shop->screens.messages.first();
    QVERIFY2(told.text.contains(QLatin1String("being costed")), qPrintable(told.text));
    QVERIFY(told.beeped);
    QCOMPARE(m_shop->text(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}),
             QStringLiteral("A"));
    QCOMPARE(child<QTreeWidget>(screen, QStringLiteral("lvwActiveOpers"))->topLevelItemCount(), 1);
}

// Shift 06:30-15:00, quantities asked, job 2041 of 12 pieces, operation 30 "Deburr" located at 48.00.
void TestDayCommands::workingDay() {
    PartsQtyOnSetting = true;
    m_shop->employee(17, m_shop->shift(QStringLiteral("06:30:00"), QStringLiteral("15:00:00")));
    const qint64 jobOper = m_shop->number(QStringLiteral("SELECT ID FROM JobOper WHERE JobNo = 2041"));
    auto jobOperValue = [&](const char *column) {
        return m_shop->value(QStringLiteral("SELECT %1 FROM JobOper WHERE ID = ?").arg(QLatin1String(column)),
                             {jobOper});
    };
    auto timeLog = [&](const char *column, qint64 id) {
        return m_shop->value(QStringLiteral("SELECT %1 FROM TimeLog WHERE ID = ?").arg(QLatin1String(column)),
                             {id});
    };

    // Badge 17 at 06:45, Start Day.
    m_shop->setClock(QStringLiteral("2026-03-10 06:45:00"));
    frmCommands *screen = open(17);
    QVERIFY(screen);
    child<QPushButton>(screen, QStringLiteral("cmdStartDay"))->click();
    QVERIFY(CurrentSignInID != 0);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 17")), 1);
    child<QPushButton>(screen, QStringLiteral("cmdCancel"))->click();
    settle();

    // 06:52:30: Start Operation, "2041", operation 30, through the windows.
    m_shop->setClock(QStringLiteral("2026-03-10 06:52:30"));
    screen = open(17);
    QVERIFY(screen);
    QPointer<frmCommands> beforeStart(screen);
    m_shop->screens.scans = {QStringLiteral("2041")};
    child<QPushButton>(screen, QStringLiteral("cmdStartOper"))->click();
    frmStartOper *start = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<frmStartOper *>(window); found && found->isVisible())
            start = found;
    QVERIFY(start);
    auto *operations = child<QTreeWidget>(start, QStringLiteral("lvwOperations"));
    QCOMPARE(operations->topLevelItemCount(), 1);
    QCOMPARE(operations->topLevelItem(0)->data(0, OperationWindow::KeyRole).toLongLong(), jobOper);
    operations->setCurrentItem(operations->topLevelItem(0));
    child<QPushButton>(start, QStringLiteral("cmdStart"))->click();
    settle();
    // A start closes the command screen: the next employee scans a badge.
    QVERIFY(!beforeStart);
    const qint64 id =
        m_shop->number(QStringLiteral("SELECT ID FROM TimeLog WHERE EmpID = 17 AND JobNo = 2041"));
    QCOMPARE(timeLog("StartDate", id).toString(), QStringLiteral("2026-03-10 06:52:30"));
    QCOMPARE(m_shop->held(), QStringList{"You have started Operation:  10.  Deburr"});
    m_shop->screens.messages.clear();
    QCOMPARE(timeLog("Status", id).toString(), QStringLiteral("A"));
    QCOMPARE(timeLog("SignID", id).toLongLong(), CurrentSignInID);
    QCOMPARE(jobOperValue("Status").toString(), QStringLiteral("A"));
    QCOMPARE(m_shop->number(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 17")), 1);

    // 11:07:30: Suspend with 14 and 2.
    m_shop->setClock(QStringLiteral("2026-03-10 11:07:30"));
    screen = open(17);
    QVERIFY(screen);
    answerQuantities(QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("12"));
    typeScan(screen->focusWidget(), QStringLiteral("+12%"));
    QCOMPARE(m_shop->messages.texts(), QStringList{"Barcode"});
    QCOMPARE(timeLog("AccumTime", id).toDouble(), 4.25);
    QCOMPARE(timeLog("PartsQty", id).toDouble(), 14.0);
    QCOMPARE(timeLog("PartsScrap", id).toDouble(), 2.0);
    QCOMPARE(timeLog("PartsFlag", id).toLongLong(), 0);
    QCOMPARE(timeLog("Status", id).toString(), QStringLiteral("D"));
    QCOMPARE(jobOperValue("Status").toString(), QStringLiteral("D"));
    QCOMPARE(jobOperValue("OperTime_Amount").toDouble(), 4.25);
    QCOMPARE(m_shop->value(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = 2041")).toDouble(), 4.25);
    QCOMPARE(Money::fromSql(m_shop->value(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 2041"))),
             Money::fromSql(QVariant(17.0)));
    QCOMPARE(m_shop->held(), QStringList{"Suspended Operation: Deburr"});
    QVERIFY(child<QLabel>(screen, QStringLiteral("lblNoActiveOpers"))->isVisible());

    // End Day at 14:58.
    m_shop->screens.messages.clear();
    m_shop->setClock(QStringLiteral("2026-03-10 14:58:00"));
    QPointer<frmCommands> alive(screen);
    child<QPushButton>(screen, QStringLiteral("cmdEndDay"))->click();
    settle();
    QVERIFY(!alive);
    QCOMPARE(m_shop->text(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {CurrentSignInID}),
             QStringLiteral("2026-03-10 14:58:00"));
    QCOMPARE(m_shop->number(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 17")), 0);
    QCOMPARE(m_shop->number(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = 17")), 0);
    QCOMPARE(m_shop->screens.messages,
             QList<Shown>({{QStringLiteral("You have entered END DAY"), 3, false}}));
    QCOMPARE(m_shop->screens.calls.last(), QStringLiteral("showBadgeScreen"));
}

QTEST_MAIN(TestDayCommands)
#include "tst_daycommands.moc"
