// The tray program's rules: which timetable rows are due at a moment (their windows, midnight, a
// workstation that slept, nothing twice), reading the timetable, and suspending and signing out a
// shift at the timetable's time over the time-log engine.
#include "DatabaseError.h"
#include "Money.h"
#include "ProgramLock.h"
#include "ShiftActions.h"
#include "ShiftPass.h"
#include "ShiftTimetable.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TimeLog.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

QDateTime at(const QString &text) {
    return TimeLogTimeFromText(text);
}

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

qint64 cents(double hours) {
    return qRound64(hours * 100);
}

ShiftTimerRow timerRow(const char *runType, const char *runTime, const QDate &lastRun = {}) {
    ShiftTimerRow row;
    row.id = 1;
    row.shiftID = 1;
    row.runType = QString::fromLatin1(runType);
    row.runTime = ReadRunTime(QString::fromLatin1(runTime)).value_or(QTime());
    row.shift = QStringLiteral("First");
    row.lastRun = lastRun;
    return row;
}

// A shift with its employees and their work, written as the other programs write them.
class Shop {
public:
    explicit Shop(const TestProgramFolder &folder) : m_folder(folder) {}

    qint64 shift(const QString &description) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Shifts (Description) VALUES (?)"), {description},
                               QStringLiteral("ID"));
    }
    qint64 timer(qint64 shiftID, const QString &runTime, const QString &runType) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (?, ?, ?)"),
            {shiftID, runTime, runType}, QStringLiteral("ID"));
    }
    qint64 operation(const QString &type, const QString &description) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES (?, ?)"),
                               {description, type}, QStringLiteral("OperNo"));
    }
    qint64 job(qint64 quantity) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO Job (PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                           "OrderRequired, TotalHours, JobShopCost) VALUES ('PO', 'Part', ?, 0, 0, 0, 0, 0)"),
            {quantity}, QStringLiteral("JobNo"));
    }
    qint64 jobOper(qint64 jobNo, int seqNo, qint64 operNo, double rate) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, "
                           "Status) VALUES (?, ?, ?, 0, ?, ' ')"),
            {jobNo, seqNo, operNo, rate}, QStringLiteral("ID"));
    }
    void employee(qint64 empID, qint64 shiftID, const char *firstName, bool signedIn,
                  const char *status = "Active") const {
        m_folder.exec(
            QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, ShiftsID, "
                           "OpenJobs, SignedIn) VALUES (?, ?, 'Smith', ?, ?, 0, ?)"),
            {empID, QString::fromLatin1(firstName), QString::fromLatin1(status), shiftID, signedIn ? 1 : 0});
    }
    qint64 signIn(qint64 empID, const QString &when) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (?, ?)"),
                               {empID, when}, QStringLiteral("ID"));
    }
    qint64 start(qint64 empID, qint64 jobNo, qint64 operNo, const QString &when, qint64 signID = 0) const {
        qint64 id = 0;
        const QDateTime time = at(when);
        const TimeLogResult result = StartTimeLogRow(m_folder.db(), empID, jobNo, operNo, false, {}, signID,
                                                     &id, [time] { return time; });
        if (!result.done())
            qWarning() << result.error;
        return id;
    }
    QVariant value(const QString &sql, qint64 key) const { return m_folder.scalar(sql, {key}); }
    QString timeStatus(qint64 id) const {
        return value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), id).toString();
    }
    qint64 openJobs(qint64 empID) const {
        return value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), empID).toLongLong();
    }

private:
    const TestProgramFolder &m_folder;
};

// The details log as the window would keep it.
struct Log {
    QList<ProcessLine> lines;
    ProcessLog writer() {
        return [this](const ProcessLine &line) { lines.append(line); };
    }
    QStringList processes() const {
        QStringList list;
        for (const ProcessLine &line : lines)
            list << line.process + QLatin1Char('/') + line.employee;
        return list;
    }
};

} // namespace

class TestAutoSuspend : public QObject {
    Q_OBJECT

private slots:
    void readRunTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("24-hour") << "18:30:00" << QTime(18, 30);
        QTest::newRow("one-digit hour") << "7:05:09" << QTime(7, 5, 9);
        QTest::newRow("midnight") << "00:00:00" << QTime(0, 0);
        QTest::newRow("older PM") << "6:30:00 PM" << QTime(18, 30);
        QTest::newRow("older noon") << "12:00:00 PM" << QTime(12, 0);
        QTest::newRow("older midnight") << "12:15:00 am" << QTime(0, 15);
        QTest::newRow("hour 13 with AM") << "13:00:00 AM" << QTime();
        QTest::newRow("minute 60") << "10:60:00" << QTime();
        QTest::newRow("hour 24") << "24:00:00" << QTime();
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("words") << "evening" << QTime();
    }
    void readRunTime() {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(ReadRunTime(text).value_or(QTime()), time);
    }

    void actionOfRunType_data() {
        QTest::addColumn<QString>("runType");
        QTest::addColumn<int>("action");
        QTest::newRow("Suspend") << "Suspend" << int(ShiftAction::Suspend);
        QTest::newRow("SUSPEND") << "SUSPEND" << int(ShiftAction::Suspend);
        QTest::newRow("suspend") << "suspend" << int(ShiftAction::Suspend);
        QTest::newRow("Signout") << "Signout" << int(ShiftAction::SignOut);
        QTest::newRow("signout") << "signout" << int(ShiftAction::SignOut);
        QTest::newRow("other") << "Sign-out" << int(ShiftAction::None);
    }
    void actionOfRunType() {
        QFETCH(QString, runType);
        QFETCH(int, action);
        QCOMPARE(int(ShiftActionOf(runType)), action);
    }

    // One row, the previous pass (empty at start-up) and now: whether the row runs, and the time its
    // action is dated at.
    void dueRow_data() {
        QTest::addColumn<QString>("runType");
        QTest::addColumn<QString>("runTime");
        QTest::addColumn<QString>("lastRun");
        QTest::addColumn<QString>("previousPass");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("actionTime"); // empty: not due

        QTest::newRow("suspend in its minute") << "Suspend"
                                               << "17:00:00"
                                               << ""
                                               << "2026-06-10 16:59:50"
                                               << "2026-06-10 17:00:00"
                                               << "2026-06-10 17:00:00";
        QTest::newRow("suspend a minute early") << "Suspend"
                                                << "17:00:00"
                                                << ""
                                                << "2026-06-10 16:59:40"
                                                << "2026-06-10 16:59:50"
                                                << "";
        QTest::newRow("suspend ten minutes on") << "Suspend"
                                                << "17:00:00"
                                                << ""
                                                << ""
                                                << "2026-06-10 17:10:59"
                                                << "2026-06-10 17:00:00";
        QTest::newRow("sign-out in its own minute") << "Signout"
                                                    << "17:00:00"
                                                    << ""
                                                    << "2026-06-10 17:00:20"
                                                    << "2026-06-10 17:00:30"
                                                    << "";
        QTest::newRow("sign-out the minute after") << "Signout"
                                                   << "17:00:00"
                                                   << ""
                                                   << "2026-06-10 17:00:50"
                                                   << "2026-06-10 17:01:00"
                                                   << "2026-06-10 17:00:00";
        QTest::newRow("started 17:08") << "Signout"
                                       << "17:00:00"
                                       << ""
                                       << ""
                                       << "2026-06-10 17:08:00"
                                       << "2026-06-10 17:00:00";
        QTest::newRow("started 17:11, suspend") << "Suspend"
                                                << "17:00:00"
                                                << ""
                                                << ""
                                                << "2026-06-10 17:11:00"
                                                << "";
        QTest::newRow("started 17:11, sign-out") << "Signout"
                                                 << "17:00:00"
                                                 << ""
                                                 << ""
                                                 << "2026-06-10 17:11:00"
                                                 << "";
        QTest::newRow("23:59 sign-out at midnight") << "Signout"
                                                    << "23:59:00"
                                                    << ""
                                                    << "2026-06-10 23:59:50"
                                                    << "2026-06-11 00:00:00"
                                                    << "2026-06-10 23:59:00";
        QTest::newRow("23:59 sign-out at 00:04") << "Signout"
                                                 << "23:59:00"
                                                 << ""
                                                 << "2026-06-11 00:03:50"
                                                 << "2026-06-11 00:04:00"
                                                 << "2026-06-10 23:59:00";
        QTest::newRow("23:59 sign-out at 23:59") << "Signout"
                                                 << "23:59:00"
                                                 << ""
                                                 << "2026-06-10 23:58:50"
                                                 << "2026-06-10 23:59:30"
                                                 << "";
        QTest::newRow("23:55 suspend after midnight") << "Suspend"
                                                      << "23:55:00"
                                                      << ""
                                                      << ""
                                                      << "2026-06-11 00:03:00"
                                                      << "2026-06-10 23:55:00";
        QTest::newRow("slept 16:55-17:30") << "Suspend"
                                           << "17:00:00"
                                           << ""
                                           << "2026-06-10 16:55:00"
                                           << "2026-06-10 17:30:00"
                                           << "2026-06-10 17:00:00";
        QTest::newRow("slept, sign-out") << "Signout"
                                         << "17:00:00"
                                         << ""
                                         << "2026-06-10 16:55:00"
                                         << "2026-06-10 17:30:00"
                                         << "2026-06-10 17:00:00";
        QTest::newRow("slept over midnight") << "Signout"
                                             << "23:59:00"
                                             << ""
                                             << "2026-06-10 23:50:00"
                                             << "2026-06-11 06:00:00"
                                             << "2026-06-10 23:59:00";
        QTest::newRow("slept two days: latest only") << "Suspend"
                                                     << "17:00:00"
                                                     << ""
                                                     << "2026-06-08 16:00:00"
                                                     << "2026-06-10 18:00:00"
                                                     << "2026-06-10 17:00:00";
        QTest::newRow("passed while awake") << "Suspend"
                                            << "17:00:00"
                                            << ""
                                            << "2026-06-10 17:29:50"
                                            << "2026-06-10 17:30:00"
                                            << "";
        QTest::newRow("run already today") << "Suspend"
                                           << "17:00:00"
                                           << "2026-06-10"
                                           << "2026-06-10 17:00:00"
                                           << "2026-06-10 17:00:10"
                                           << "";
        QTest::newRow("run yesterday") << "Suspend"
                                       << "17:00:00"
                                       << "2026-06-09"
                                       << "2026-06-10 16:59:55"
                                       << "2026-06-10 17:00:05"
                                       << "2026-06-10 17:00:00";
        QTest::newRow("midnight row run yesterday") << "Signout"
                                                    << "23:59:00"
                                                    << "2026-06-10"
                                                    << "2026-06-11 00:00:00"
                                                    << "2026-06-11 00:00:10"
                                                    << "";
        QTest::newRow("neither suspend nor sign-out") << "Sign-out"
                                                      << "17:00:00"
                                                      << ""
                                                      << ""
                                                      << "2026-06-10 17:05:00"
                                                      << "";
    }
    void dueRow() {
        QFETCH(QString, runType);
        QFETCH(QString, runTime);
        QFETCH(QString, lastRun);
        QFETCH(QString, previousPass);
        QFETCH(QString, now);
        QFETCH(QString, actionTime);
        ShiftTimerRow row = timerRow("", "");
        row.runType = runType;
        row.runTime = ReadRunTime(runTime).value_or(QTime());
        row.lastRun = QDate::fromString(lastRun, Qt::ISODate);
        const std::vector<DueRun> due = DueShiftRuns({row}, at(previousPass), at(now));
        if (actionTime.isEmpty()) {
            QVERIFY(due.empty());
            return;
        }
        QCOMPARE(due.size(), size_t(1));
        QCOMPARE(due[0].row, 0);
        QCOMPARE(due[0].action, ShiftActionOf(runType));
        QCOMPARE(TimeLogTimeText(due[0].actionTime), actionTime);
    }

    // Started at 17:08, every suspend due runs before every sign-out, each in timetable order.
    void suspendsRunBeforeSignOuts() {
        const std::vector<ShiftTimerRow> rows = {
            timerRow("Signout", "16:59:00"), timerRow("Suspend", "17:00:00"), timerRow("Signout", "17:00:00"),
            timerRow("Suspend", "17:05:00"), timerRow("Suspend", "17:30:00")};
        const std::vector<DueRun> due = DueShiftRuns(rows, {}, at(QStringLiteral("2026-06-10 17:08:00")));
        const QDateTime five = at(QStringLiteral("2026-06-10 17:05:00"));
        const QDateTime seventeen = at(QStringLiteral("2026-06-10 17:00:00"));
        const std::vector<DueRun> expected = {
            {1, ShiftAction::Suspend, seventeen},
            {3, ShiftAction::Suspend, five},
            {0, ShiftAction::SignOut, at(QStringLiteral("2026-06-10 16:59:00"))},
            {2, ShiftAction::SignOut, seventeen}};
        QCOMPARE(due, expected);
    }

    // A one-row timetable runs its row once per day, however many passes fall in its window, and
    // again the next day; a row not marked (its action failed) is tried again by the next pass.
    void eachRowRunsOncePerDay() {
        ShiftTimetable timetable({timerRow("Suspend", "17:00:00")});
        QDateTime now = at(QStringLiteral("2026-06-10 16:59:55"));
        QVERIFY(timetable.due(now).empty());
        timetable.passEnded(now);

        now = at(QStringLiteral("2026-06-10 17:00:05"));
        std::vector<DueRun> due = timetable.due(now);
        QCOMPARE(due.size(), size_t(1));
        timetable.passEnded(now); // the action failed: not marked
        now = at(QStringLiteral("2026-06-10 17:00:15"));
        due = timetable.due(now);
        QCOMPARE(due.size(), size_t(1));
        QVERIFY(!timetable.isDone(0, now));
        timetable.markRun(due[0]);
        timetable.passEnded(now);
        QVERIFY(timetable.isDone(0, now));

        for (const char *later : {"2026-06-10 17:00:25", "2026-06-10 17:09:55", "2026-06-10 17:10:05"}) {
            now = at(QString::fromLatin1(later));
            QVERIFY2(timetable.due(now).empty(), later);
            timetable.passEnded(now);
        }
        now = at(QStringLiteral("2026-06-11 17:00:00"));
        QVERIFY(!timetable.isDone(0, now));
        due = timetable.due(now);
        QCOMPARE(due.size(), size_t(1));
        QCOMPARE(due[0].actionTime, now);
    }

    void loadTimetable() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        const qint64 second = shop.shift(QStringLiteral("Second"));
        const qint64 late = shop.timer(second, QStringLiteral("23:59:00"), QStringLiteral("Signout"));
        const qint64 older = shop.timer(first, QStringLiteral("4:30:00 PM"), QStringLiteral("Suspend"));
        const qint64 evening = shop.timer(second, QStringLiteral("18:30:00"), QStringLiteral("SUSPEND"));
        const qint64 morning = shop.timer(first, QStringLiteral("07:00:00"), QStringLiteral("Signout"));
        const qint64 broken = shop.timer(first, QStringLiteral("later"), QStringLiteral("Suspend"));

        ShiftTimetable timetable;
        QString error;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        QList<qint64> ids;
        for (const ShiftTimerRow &row : timetable.rows())
            ids << row.id;
        QCOMPARE(ids, (QList<qint64>{morning, older, evening, late, broken}));
        const ShiftTimerRow &row = timetable.rows()[1];
        QCOMPARE(row.shiftID, first);
        QCOMPARE(row.shift, QStringLiteral("First"));
        QCOMPARE(row.runTime, QTime(16, 30));
        QCOMPARE(row.runType, QStringLiteral("Suspend"));
        QVERIFY(!timetable.rows()[4].runTime.isValid());
        QVERIFY(timetable.due(at(QStringLiteral("2026-06-10 18:30:00"))).size() == 1);
    }

    // Shift "Second" through an evening: the workstation sleeps over the suspend and runs it once
    // when it wakes, dated at the timetable's time; work begun since stays active until the night's
    // sign-out, which runs after midnight dated the day before.
    void shiftThroughTheEvening() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 second = shop.shift(QStringLiteral("Second"));
        shop.timer(second, QStringLiteral("18:30:00"), QStringLiteral("Suspend"));
        shop.timer(second, QStringLiteral("23:59:00"), QStringLiteral("Signout"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 overhead = shop.operation(QStringLiteral("O"), QStringLiteral("Cleaning"));
        const qint64 turning = shop.operation(QStringLiteral("I"), QStringLiteral("Turning"));
        const qint64 jobNo = shop.job(5);
        const qint64 milling = shop.jobOper(jobNo, 40, inHouse, 42.50);
        const qint64 lathe = shop.jobOper(jobNo, 50, turning, 30.00);
        shop.employee(12, second, "Ann", true);
        const qint64 period = shop.signIn(12, QStringLiteral("2026-06-10 14:05:00"));
        const qint64 millRow = shop.start(12, jobNo, inHouse, QStringLiteral("2026-06-10 15:12:00"));
        const qint64 sweepRow = shop.start(12, 0, overhead, QStringLiteral("2026-06-10 17:45:00"));
        QCOMPARE(shop.openJobs(12), 2);

        ShiftTimetable timetable;
        QString error;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        QDateTime now = at(QStringLiteral("2026-06-10 18:20:00"));
        QVERIFY(timetable.due(now).empty());
        timetable.passEnded(now);
        // Asleep until 18:45; meanwhile a terminal starts the next operation.
        const qint64 latheRow = shop.start(12, jobNo, turning, QStringLiteral("2026-06-10 18:40:00"));
        QCOMPARE(shop.openJobs(12), 3);

        Log log;
        const QDateTime logTime = at(QStringLiteral("2026-06-10 18:45:10"));
        const auto runPass = [&](const QDateTime &passTime) {
            const std::vector<DueRun> due = timetable.due(passTime);
            for (const DueRun &run : due) {
                const ShiftTimerRow &row = timetable.rows()[size_t(run.row)];
                const ShiftActionResult result =
                    run.action == ShiftAction::Suspend
                        ? SuspendAll(folder.db(), row.shiftID, run.actionTime, true, log.writer(), {},
                                     [logTime] { return logTime; })
                        : SignOutAll(folder.db(), row.shiftID, run.actionTime, true, log.writer(), {},
                                     [logTime] { return logTime; });
                if (result.ok)
                    timetable.markRun(run);
            }
            timetable.passEnded(passTime);
            return due;
        };

        now = at(QStringLiteral("2026-06-10 18:45:10"));
        std::vector<DueRun> due = runPass(now);
        QCOMPARE(due.size(), size_t(1));
        QCOMPARE(TimeLogTimeText(due[0].actionTime), QStringLiteral("2026-06-10 18:30:00"));
        QCOMPARE(log.processes(), (QStringList{"Suspend/Ann Smith", "Suspend/Ann Smith"}));
        QCOMPARE(log.lines[0].jobNo, QString::number(jobNo));
        QCOMPARE(log.lines[0].operation, QStringLiteral("Milling"));
        QCOMPARE(log.lines[0].shift, QStringLiteral("Second"));
        QCOMPARE(log.lines[0].time, logTime);

        const auto field = [&](const char *column, const char *table, const char *key, qint64 id) {
            return shop.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                  .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
                              id);
        };
        QCOMPARE(shop.timeStatus(millRow), QStringLiteral("D"));
        QCOMPARE(cents(field("AccumTime", "TimeLog", "ID", millRow).toDouble()), 330);
        QCOMPARE(field("SuspDate", "TimeLog", "ID", millRow).toString(),
                 QStringLiteral("2026-06-10 18:30:00"));
        QCOMPARE(field("PartsQty", "TimeLog", "ID", millRow).toDouble(), 0.0);
        QCOMPARE(field("PartsScrap", "TimeLog", "ID", millRow).toDouble(), 0.0);
        QCOMPARE(field("PartsFlag", "TimeLog", "ID", millRow).toInt(), 1);
        QCOMPARE(field("Status", "JobOper", "ID", milling).toString(), QStringLiteral("D"));
        QCOMPARE(cents(field("OperTime_Amount", "JobOper", "ID", milling).toDouble()), 330);
        QCOMPARE(cents(field("TotalHours", "Job", "JobNo", jobNo).toDouble()), 330);
        QCOMPARE(Money::fromSql(field("JobShopCost", "Job", "JobNo", jobNo)), money("28.05"));
        QCOMPARE(shop.timeStatus(sweepRow), QStringLiteral("F"));
        QCOMPARE(cents(field("AccumTime", "TimeLog", "ID", sweepRow).toDouble()), 75);
        QCOMPARE(shop.timeStatus(latheRow), QStringLiteral("A"));
        QCOMPARE(shop.openJobs(12), 1);

        // The next passes do nothing until the sign-out's minute has passed.
        log.lines.clear();
        for (const char *later : {"2026-06-10 18:45:20", "2026-06-10 23:59:00", "2026-06-10 23:59:55"})
            QVERIFY2(runPass(at(QString::fromLatin1(later))).empty(), later);
        QVERIFY(log.lines.isEmpty());

        due = runPass(at(QStringLiteral("2026-06-11 00:00:05")));
        QCOMPARE(due.size(), size_t(1));
        QCOMPARE(TimeLogTimeText(due[0].actionTime), QStringLiteral("2026-06-10 23:59:00"));
        QCOMPARE(log.processes(), QStringList{"Sign-out/Ann Smith"});
        QCOMPARE(shop.timeStatus(latheRow), QStringLiteral("D"));
        QCOMPARE(cents(field("AccumTime", "TimeLog", "ID", latheRow).toDouble()), 532);
        QCOMPARE(cents(field("OperTime_Amount", "JobOper", "ID", lathe).toDouble()), 532);
        QCOMPARE(cents(field("TotalHours", "Job", "JobNo", jobNo).toDouble()), 862);
        QCOMPARE(Money::fromSql(field("JobShopCost", "Job", "JobNo", jobNo)), money("59.97"));
        QCOMPARE(field("Sign_Out", "Sign_In", "ID", period).toString(),
                 QStringLiteral("2026-06-10 23:59:00"));
        QCOMPARE(field("SignedIn", "Employee", "EmpID", 12).toInt(), 0);
        QCOMPARE(shop.openJobs(12), 0);
        QVERIFY(runPass(at(QStringLiteral("2026-06-11 00:00:15"))).empty());
    }

    // The workstation sleeps over the 17:00 sign-out and its pass runs at 17:30: work the terminals
    // began since stays active inside the open period and its employee signed in, which the details
    // say; work begun before 17:00 is closed then, as always.
    void lateSignOutPass_data() {
        QTest::addColumn<QStringList>("work");        // "type hh:mm" started that day, in order
        QTest::addColumn<QStringList>("statusAfter"); // each stretch's status after the pass
        QTest::addColumn<QString>("laterWorkBegan");  // hh:mm; empty when signed out
        QTest::newRow("work only before the stop")
            << QStringList{"I 08:30", "O 13:00"} << QStringList{"D", "F"} << QString();
        QTest::newRow("work before and after")
            << QStringList{"I 08:30", "I 17:10"} << QStringList{"D", "A"} << "17:10";
        QTest::newRow("only after") << QStringList{"I 17:10"} << QStringList{"A"} << "17:10";
        QTest::newRow("overhead work after")
            << QStringList{"I 08:30", "O 17:20"} << QStringList{"D", "A"} << "17:20";
    }
    void lateSignOutPass() {
        QFETCH(QStringList, work);
        QFETCH(QStringList, statusAfter);
        QFETCH(QString, laterWorkBegan);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        shop.timer(first, QStringLiteral("17:00:00"), QStringLiteral("Signout"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 overhead = shop.operation(QStringLiteral("O"), QStringLiteral("Cleaning"));
        const qint64 jobNo = shop.job(5);
        shop.jobOper(jobNo, 10, inHouse, 10);
        shop.employee(1, first, "Ann", true);
        const qint64 period = shop.signIn(1, QStringLiteral("2026-06-10 08:00:00"));

        ShiftTimetable timetable;
        QString error;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        ShiftPassRunner runner(folder.db(), &timetable, false);
        const QDateTime logTime = at(QStringLiteral("2026-06-10 17:30:00"));
        runner.setLogClock([logTime] { return logTime; });
        Log log;
        runner.setLog(log.writer());
        QCOMPARE(runner.run(at(QStringLiteral("2026-06-10 16:55:00"))).runs, 0);
        // Asleep until 17:30; meanwhile the terminals go on.
        QList<qint64> stretches;
        for (const QString &item : std::as_const(work)) {
            const bool isOverhead = item.startsWith(QLatin1Char('O'));
            stretches << shop.start(1, isOverhead ? 0 : jobNo, isOverhead ? overhead : inHouse,
                                    QStringLiteral("2026-06-10 %1:00").arg(item.mid(2)), period);
        }
        const ShiftPassReport report = runner.run(logTime);
        QCOMPARE(report.runs, 1);
        QCOMPARE(report.failed, 0);

        qint64 active = 0;
        for (int i = 0; i < stretches.size(); ++i) {
            const QString status = statusAfter[i];
            QCOMPARE(shop.timeStatus(stretches[i]), status);
            if (status == QLatin1String("A"))
                ++active;
            else
                QCOMPARE(shop.value(QStringLiteral("SELECT %1 FROM TimeLog WHERE ID = ?")
                                        .arg(status == QLatin1String("D") ? "SuspDate" : "FinishDate"),
                                    stretches[i])
                             .toString(),
                         QStringLiteral("2026-06-10 17:00:00"));
        }
        const bool leftSignedIn = !laterWorkBegan.isEmpty();
        const QVariant signOut =
            shop.value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), period);
        QCOMPARE(signOut.isNull() ? QString() : signOut.toString(),
                 leftSignedIn ? QString() : QStringLiteral("2026-06-10 17:00:00"));
        QCOMPARE(shop.value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"), 1).toInt(),
                 leftSignedIn ? 1 : 0);
        QCOMPARE(shop.openJobs(1), active);
        if (!leftSignedIn) {
            QCOMPARE(log.processes(), QStringList{"Sign-out/Ann Smith"});
            return;
        }
        QCOMPARE(log.processes(), (QStringList{"Sign-out/Ann Smith", "Warning/Ann Smith"}));
        const ProcessLine &why = log.lines[1];
        QCOMPARE(why.operation, LeftSignedInText(at(QStringLiteral("2026-06-10 %1:00").arg(laterWorkBegan))));
        QVERIFY2(why.operation.startsWith(QLatin1String("Left signed in for work begun at ")),
                 qPrintable(why.operation));
        QCOMPARE(why.shift, QStringLiteral("First"));
        QCOMPARE(why.time, logTime);
    }

    // Only the shift's own employees: others' work stays, contractor work stays, nobody signed in
    // or only terminated employees log one "None" line and write nothing.
    void onlyTheShiftsEmployees() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        const qint64 second = shop.shift(QStringLiteral("Second"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 outside = shop.operation(QStringLiteral("C"), QStringLiteral("Plating"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 10, inHouse, 10);
        shop.jobOper(jobNo, 20, outside, 10);
        shop.employee(1, first, "Ann", true);
        shop.employee(2, second, "Bob", true);
        shop.employee(3, first, "Cy", false);
        shop.employee(4, first, "Dee", true, "terminated");
        const qint64 own = shop.start(1, jobNo, inHouse, QStringLiteral("2026-06-10 08:00:00"));
        const qint64 contractor = shop.start(1, jobNo, outside, QStringLiteral("2026-06-10 08:00:00"));
        const qint64 other = shop.start(2, jobNo, inHouse, QStringLiteral("2026-06-10 08:00:00"));
        const qint64 notSignedIn = shop.start(3, jobNo, inHouse, QStringLiteral("2026-06-10 08:00:00"));

        Log log;
        const QDateTime noon = at(QStringLiteral("2026-06-10 12:00:00"));
        ShiftActionResult result = SignOutAll(folder.db(), first, noon, false, log.writer());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.handled, 1);
        QCOMPARE(log.processes(), QStringList{"Sign-out/Ann Smith"});
        QCOMPARE(shop.timeStatus(own), QStringLiteral("D"));
        QCOMPARE(shop.timeStatus(contractor), QStringLiteral("A"));
        QCOMPARE(shop.timeStatus(other), QStringLiteral("A"));
        QCOMPARE(shop.timeStatus(notSignedIn), QStringLiteral("A"));
        QCOMPARE(shop.value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"), 4).toInt(), 1);

        log.lines.clear();
        result = SignOutAll(folder.db(), first, noon, false, log.writer());
        QVERIFY(result.ok);
        QCOMPARE(result.handled, 0);
        QCOMPARE(log.processes(), QStringList{"Sign-out/None"});
        QCOMPARE(log.lines[0].shift, QStringLiteral("First"));

        // The suspend takes the work of employees not signed in too.
        log.lines.clear();
        result = SuspendAll(folder.db(), first, noon, false, log.writer());
        QVERIFY(result.ok);
        QCOMPARE(log.processes(), QStringList{"Suspend/Cy Smith"});
        QCOMPARE(shop.timeStatus(notSignedIn), QStringLiteral("D"));
        QCOMPARE(
            shop.value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), notSignedIn).toInt(), 0);

        log.lines.clear();
        result = SuspendAll(folder.db(), first, noon, false, log.writer());
        QVERIFY(result.ok);
        QCOMPARE(log.processes(), QStringList{"Suspend/None"});
        QCOMPARE(shop.timeStatus(other), QStringLiteral("A"));
        QCOMPARE(GetShiftDescription(folder.db(), second + 100), QString());
    }

    // A record whose close fails is rolled back alone and logged as an error; the action reports the
    // failure (so the row is not marked) and the retry closes what is left.
    void failedRecordIsLoggedAndRetried() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 jobA = shop.job(1);
        const qint64 jobB = shop.job(1);
        shop.jobOper(jobA, 10, inHouse, 10);
        shop.jobOper(jobB, 10, inHouse, 10);
        shop.employee(1, first, "Ann", true);
        shop.employee(2, first, "Bob", true);
        const qint64 ann = shop.start(1, jobA, inHouse, QStringLiteral("2026-06-10 08:00:00"));
        const qint64 bob = shop.start(2, jobB, inHouse, QStringLiteral("2026-06-10 08:00:00"));
        QString error;
        QVERIFY2(RefuseWrites(folder.db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                              QStringLiteral("job locked for the test"),
                              QStringLiteral("NEW.JobNo = %1").arg(jobA), &error),
                 qPrintable(error));

        Log log;
        QList<int> progress;
        const QDateTime noon = at(QStringLiteral("2026-06-10 12:00:00"));
        ShiftActionResult result = SuspendAll(folder.db(), first, noon, false, log.writer(),
                                              [&](int done, int total) { progress << done << total; });
        QVERIFY(!result.ok);
        QCOMPARE(result.handled, 1);
        QCOMPARE(result.failed, 1);
        QVERIFY2(result.error.contains(QLatin1String("job locked for the test")), qPrintable(result.error));
        QCOMPARE(log.processes(), (QStringList{"Suspend/Ann Smith", "Error/Ann Smith", "Suspend/Bob Smith"}));
        QVERIFY(log.lines[1].operation.contains(QLatin1String("job locked for the test")));
        QCOMPARE(progress, (QList<int>{1, 2, 2, 2, 0, 0}));
        QCOMPARE(shop.timeStatus(ann), QStringLiteral("A"));
        QCOMPARE(shop.timeStatus(bob), QStringLiteral("D"));
        QCOMPARE(shop.value(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = ?"), jobA).toDouble(),
                 0.0);
        QCOMPARE(shop.openJobs(1), 1);

        QVERIFY2(AllowWrites(folder.db(), QStringLiteral("Job"), &error), qPrintable(error));
        log.lines.clear();
        result = SuspendAll(folder.db(), first, noon, false, log.writer());
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(log.processes(), QStringList{"Suspend/Ann Smith"});
        QCOMPARE(shop.timeStatus(ann), QStringLiteral("D"));
        QCOMPARE(
            cents(shop.value(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = ?"), jobA).toDouble()),
            400);
    }

    // A pass: Idle 0 while it runs and 1 after, the pass lock held while due rows run, each due row
    // selected and its status shown; a failed row leaves the pass idle with the error shown, and the
    // next pass runs it again. A pass started inside a running one does nothing.
    void passRunsDueRowsOnce() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        shop.timer(first, QStringLiteral("17:00:00"), QStringLiteral("Suspend"));
        shop.timer(first, QStringLiteral("17:00:00"), QStringLiteral("Signout"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 10, inHouse, 10);
        shop.employee(1, first, "Ann", true);
        const qint64 work = shop.start(1, jobNo, inHouse, QStringLiteral("2026-06-10 08:00:00"));
        QString error;
        QVERIFY2(RefuseWrites(folder.db(), QStringLiteral("TimeLog"), QStringLiteral("UPDATE"),
                              QStringLiteral("record locked for the test"), {}, &error),
                 qPrintable(error));

        ShiftTimetable timetable;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        ShiftPassRunner runner(folder.db(), &timetable, false);
        QStringList statuses;
        QList<int> selected;
        QStringList seen; // Idle and the pass lock as each line is written
        Log log;
        runner.setStatus([&](const QString &text) { statuses << text; });
        runner.setRowStarting([&](int row) { selected << row; });
        runner.setLog([&](const ProcessLine &line) {
            log.lines << line;
            ProgramLock lock(folder.db());
            seen << QStringLiteral("%1 %2").arg(
                folder.scalar(QStringLiteral("SELECT Idle FROM Vorlo")).toString(),
                lock.test(ProgramLock::Kind::TrayPass) == ProgramLock::Result::Busy ? "held" : "free");
            // A timer tick inside the pass does nothing.
            QVERIFY(runner.isBusy());
            QVERIFY(!runner.run(at(QStringLiteral("2026-06-10 17:08:01"))).ran);
        });

        ShiftPassReport report = runner.run(at(QStringLiteral("2026-06-10 17:08:00")));
        QVERIFY(report.ran);
        QCOMPARE(report.runs, 0);
        QCOMPARE(report.failed, 2);
        QVERIFY2(report.error.contains(QLatin1String("record locked for the test")),
                 qPrintable(report.error));
        QCOMPARE(selected, (QList<int>{0, 1}));
        QCOMPARE(statuses.first(), QStringLiteral("Suspend in progress..."));
        QVERIFY(statuses.last().contains(QLatin1String("record locked for the test")));
        QVERIFY(!runner.isBusy());
        QCOMPARE(folder.scalar(QStringLiteral("SELECT Idle FROM Vorlo")).toInt(), 1);
        QVERIFY(!seen.isEmpty());
        for (const QString &state : seen)
            QCOMPARE(state, QStringLiteral("0 held"));
        QCOMPARE(shop.timeStatus(work), QStringLiteral("A"));

        QVERIFY2(AllowWrites(folder.db(), QStringLiteral("TimeLog"), &error), qPrintable(error));
        statuses.clear();
        selected.clear();
        report = runner.run(at(QStringLiteral("2026-06-10 17:08:10")));
        QCOMPARE(report.runs, 2);
        QCOMPARE(report.failed, 0);
        QCOMPARE(selected, (QList<int>{0, 1}));
        QCOMPARE(statuses.last(), kWaitingStatus);
        QCOMPARE(shop.timeStatus(work), QStringLiteral("D"));
        QCOMPARE(shop.value(QStringLiteral("SELECT SuspDate FROM TimeLog WHERE ID = ?"), work).toString(),
                 QStringLiteral("2026-06-10 17:00:00"));

        selected.clear();
        report = runner.run(at(QStringLiteral("2026-06-10 17:08:20")));
        QVERIFY(report.ran);
        QCOMPARE(report.runs, 0);
        QVERIFY(selected.isEmpty());
    }

    // While the database cannot be reached every pass says so, naming the file or the server, and
    // runs nothing; once it is back, a row whose time fell in the outage runs once, dated at its
    // own time, though its ten minutes are long past.
    void outageIsSaidAndMissedRowsRunOnceAfter() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        shop.timer(first, QStringLiteral("17:00:00"), QStringLiteral("Suspend"));
        const qint64 inHouse = shop.operation(QStringLiteral("I"), QStringLiteral("Milling"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 10, inHouse, 10);
        shop.employee(1, first, "Ann", true);
        const qint64 work = shop.start(1, jobNo, inHouse, QStringLiteral("2026-06-10 08:00:00"));

        ShiftTimetable timetable;
        QString error;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        ShiftPassRunner runner(folder.db(), &timetable, false);
        QStringList statuses;
        Log log;
        runner.setStatus([&](const QString &text) { statuses << text; });
        runner.setLog(log.writer());
        QVERIFY(runner.run(at(QStringLiteral("2026-06-10 16:50:00"))).ran);
        QCOMPARE(statuses.last(), kWaitingStatus);

        // The connection is lost and cannot be made again: the server refuses, the file is gone.
        QSqlDatabase db = folder.db();
        db.close();
        const bool server = TestProgramFolder::engine() == Engine::PostgreSQL;
        const int port = db.port();
        const QString file = DatabaseFileOf(db);
        if (server)
            db.setPort(1);
        else
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        // One sentence naming the server or the file, the same on every pass.
        const QString named = server ? DatabaseServerOf(db) : QFileInfo(file).fileName();
        QString expected;
        for (const char *passTime : {"2026-06-10 17:00:00", "2026-06-10 17:05:00", "2026-06-10 17:20:00"}) {
            statuses.clear();
            log.lines.clear();
            const ShiftPassReport report = runner.run(at(QString::fromLatin1(passTime)));
            QVERIFY(report.unreachable);
            QCOMPARE(report.runs, 0);
            QCOMPARE(statuses.size(), 1);
            if (expected.isEmpty())
                expected = statuses.first();
            QVERIFY2(expected.contains(named), qPrintable(expected));
            QCOMPARE(statuses.first(), expected);
            QCOMPARE(log.processes(), QStringList{QStringLiteral("Error/")});
            QCOMPARE(log.lines.first().operation, expected);
        }

        if (server)
            db.setPort(port);
        else
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        log.lines.clear();
        ShiftPassReport report = runner.run(at(QStringLiteral("2026-06-10 17:30:00")));
        QVERIFY2(!report.unreachable, qPrintable(report.error));
        QCOMPARE(report.runs, 1);
        QCOMPARE(statuses.last(), kWaitingStatus);
        QCOMPARE(log.processes(), QStringList{QStringLiteral("Suspend/Ann Smith")});
        QCOMPARE(shop.timeStatus(work), QStringLiteral("D"));
        QCOMPARE(shop.value(QStringLiteral("SELECT SuspDate FROM TimeLog WHERE ID = ?"), work).toString(),
                 QStringLiteral("2026-06-10 17:00:00"));
        report = runner.run(at(QStringLiteral("2026-06-10 17:30:10")));
        QCOMPARE(report.runs, 0);
    }

    void lostTrayLock_data() {
        QTest::addColumn<bool>("anotherTakesIt");
        QTest::newRow("taken again") << false;
        QTest::newRow("another workstation took it") << true;
    }

    // On a server the tray program's lock goes with a lost connection. Its next pass takes it again
    // and goes on, or, when another workstation took it meanwhile, says so and ends the passes.
    void lostTrayLock() {
        QFETCH(bool, anotherTakesIt);
        if (TestProgramFolder::engine() != Engine::PostgreSQL)
            QSKIP("a lock on a file is not lost while its holder runs");
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 first = shop.shift(QStringLiteral("First"));
        shop.timer(first, QStringLiteral("17:00:00"), QStringLiteral("Suspend"));
        ShiftTimetable timetable;
        QString error;
        QVERIFY2(timetable.load(folder.db(), &error), qPrintable(error));
        ProgramLock trayLock(folder.db());
        QCOMPARE(trayLock.tryAcquire(ProgramLock::Kind::TrayProgram, ProgramLock::Mode::Exclusive),
                 ProgramLock::Result::Acquired);
        ShiftPassRunner runner(folder.db(), &timetable, false);
        runner.setTrayLock(&trayLock);
        QStringList statuses;
        Log log;
        runner.setStatus([&](const QString &text) { statuses << text; });
        runner.setLog(log.writer());

        // The lock's session ends, as in a server restart.
        const qint64 key = ProgramLock::serverKey(ProgramLock::Kind::TrayProgram);
        QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_locks WHERE "
                                              "locktype = 'advisory' AND classid = ? AND objid = ? AND "
                                              "objsubid = 1 "
                                              "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"),
                               {key >> 32, key & 0xffffffff})
                     .toInt(),
                 1);
        ProgramLock other(folder.db());
        if (anotherTakesIt) {
            QTRY_COMPARE(other.tryAcquire(ProgramLock::Kind::TrayProgram, ProgramLock::Mode::Exclusive),
                         ProgramLock::Result::Acquired);
            ShiftPassReport report = runner.run(at(QStringLiteral("2026-06-10 17:05:00")));
            QVERIFY(report.stopped);
            QCOMPARE(report.runs, 0);
            QCOMPARE(statuses, QStringList{kTrayTakenOverStatus});
            QCOMPARE(log.lines.size(), 1);
            QCOMPARE(log.lines.first().operation, kTrayTakenOverStatus);
            QVERIFY(runner.isStopped());
            QVERIFY(timetable.rows().front().lastRun.isNull());
            // Once stopped, a pass does nothing and says nothing more, even when the lock is free.
            other.release();
            report = runner.run(at(QStringLiteral("2026-06-10 17:06:00")));
            QVERIFY(report.stopped);
            QCOMPARE(log.lines.size(), 1);
            QVERIFY(!trayLock.isHeld());
        } else {
            // Until the server has ended the session, the pass says the lock cannot be had yet.
            QTRY_VERIFY(!runner.run(at(QStringLiteral("2026-06-10 17:05:00"))).unreachable);
            QCOMPARE(timetable.rows().front().lastRun, QDate(2026, 6, 10));
            QVERIFY(!runner.isStopped());
            QCOMPARE(statuses.last(), kWaitingStatus);
            QVERIFY(trayLock.isHeld());
            QCOMPARE(other.tryAcquire(ProgramLock::Kind::TrayProgram, ProgramLock::Mode::Exclusive),
                     ProgramLock::Result::Busy);
        }
    }
};

QTEST_GUILESS_MAIN(TestAutoSuspend)
#include "tst_autosuspend.moc"
