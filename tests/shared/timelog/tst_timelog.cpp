// The time-log engine: hours of a stretch, the status a close leaves, the rate a stretch is costed at,
// the sequence rule, sign-out, the office corrections, a failed roll-up that writes nothing, finishing
// a job operation, contractor sends and receives, locating, and several workstations starting,
// closing and changing the same records at once.
#include "Database.h"
#include "JobCost.h"
#include "Money.h"
#include "PostgresServer.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TimeLog.h"
#include "Transaction.h"

#include <QtTest>

#include <mutex>
#include <thread>
#include <vector>

namespace {

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

QDateTime at(const char *text) {
    return TimeLogTimeFromText(QString::fromLatin1(text));
}

TimeLogClock clockAt(const QDateTime &time) {
    return [time] { return time; };
}

// Two decimals as a whole count, so sums of doubles compare exactly.
qint64 cents(double hours) {
    return qRound64(hours * 100);
}

// A shop made with plain SQL, as the other programs would have written it.
class Shop {
public:
    explicit Shop(const TestProgramFolder &folder) : m_folder(folder) {}

    qint64 operation(const QString &type) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES (?, ?)"),
                               {QStringLiteral("Operation ") + type, type}, QStringLiteral("OperNo"));
    }
    qint64 job(qint64 quantity, double jobShopRate = 0, bool oneShopRate = false,
               bool orderRequired = false) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO Job (PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                           "OrderRequired, TotalHours, JobShopCost) VALUES ('PO', 'Part', ?, ?, ?, ?, 0, 0)"),
            {quantity, oneShopRate ? 1 : 0, jobShopRate, orderRequired ? 1 : 0}, QStringLiteral("JobNo"));
    }
    qint64 jobOper(qint64 jobNo, int seqNo, qint64 operNo, double rate,
                   const QString &status = QStringLiteral(" ")) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, OperShopRate, "
                           "Status) VALUES (?, ?, ?, 0, ?, ?)"),
            {jobNo, seqNo, operNo, rate, status}, QStringLiteral("ID"));
    }
    void employee(qint64 empID, int openJobs = 0, bool signedIn = false) const {
        m_folder.exec(
            QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, SignedIn) "
                           "VALUES (?, 'Ann', 'Smith', 'Active', ?, ?)"),
            {empID, openJobs, signedIn ? 1 : 0});
    }
    qint64 signIn(qint64 empID, const char *signIn, const QVariant &signOut = {}) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
            {empID, QString::fromLatin1(signIn),
             signOut.isValid() ? signOut : QVariant(QMetaType(QMetaType::QString))},
            QStringLiteral("ID"));
    }
    qint64 start(qint64 empID, qint64 jobNo, qint64 operNo, const char *when,
                 const QString &status = {}) const {
        qint64 id = 0;
        const TimeLogResult result =
            StartTimeLogRow(m_folder.db(), empID, jobNo, operNo, status == QLatin1String("R"), status, 0, &id,
                            clockAt(at(when)));
        if (!result.done())
            qWarning() << result.error;
        return id;
    }

    qint64 vendor(const QString &company) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Vendor (Company, Cotr) VALUES (?, 1)"), {company},
                               QStringLiteral("VendID"));
    }
    // A time record written as the terminal left it: a contractor row when vendID is given.
    qint64 timeRow(qint64 empID, qint64 jobNo, qint64 operNo, const QString &status,
                   const QVariant &vendID = {}) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, CotrNo, Status, StartDate) "
                           "VALUES (?, ?, ?, ?, ?, '2026-03-02 06:00:00')"),
            {empID, jobNo, operNo, vendID.isValid() ? vendID : QVariant(QMetaType(QMetaType::LongLong)),
             status},
            QStringLiteral("ID"));
    }
    // A column of a time record as text; empty when it holds nothing.
    QString timeText(const char *column, qint64 id) const {
        const QVariant stored =
            value(QStringLiteral("SELECT %1 FROM TimeLog WHERE ID = ?").arg(QLatin1String(column)), {id});
        return stored.isNull() ? QString() : stored.toString();
    }
    qint64 rowCount(const QString &where, const QVariantList &values) const {
        return value(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE ") + where, values).toLongLong();
    }

    QVariant value(const QString &sql, const QVariantList &values) const {
        return m_folder.scalar(sql, values);
    }
    QString timeStatus(qint64 id) const {
        return value(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {id}).toString();
    }
    double accumTime(qint64 id) const {
        return value(QStringLiteral("SELECT AccumTime FROM TimeLog WHERE ID = ?"), {id}).toDouble();
    }
    QString operStatus(qint64 jobOperID) const {
        return value(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {jobOperID}).toString();
    }
    double operHours(qint64 jobOperID) const {
        return value(QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {jobOperID})
            .toDouble();
    }
    double totalHours(qint64 jobNo) const {
        return value(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = ?"), {jobNo}).toDouble();
    }
    Money shopCost(qint64 jobNo) const {
        return Money::fromSql(value(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {jobNo}));
    }
    qint64 openJobs(qint64 empID) const {
        return value(QStringLiteral("SELECT OpenJobs FROM Employee WHERE EmpID = ?"), {empID}).toLongLong();
    }
    bool signedIn(qint64 empID) const {
        return value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = ?"), {empID}).toLongLong() !=
               0;
    }

private:
    const TestProgramFolder &m_folder;
};

// Another connection to the fixture's database, for a thread standing in for another workstation.
bool openOther(const TestProgramFolder &folder, const QString &name, QString *error) {
    if (TestProgramFolder::engine() == Engine::SQLite) {
        QSqlDatabase db;
        return OpenDatabaseFile(folder.databasePath(), name, &db, error);
    }
    return PostgresServer::shared().openConnection(name, folder.serverDatabase(), error);
}

// Runs body on several threads at once, each with a connection of its own; the failures they report.
QStringList runWorkstations(const TestProgramFolder &folder, int count,
                            const std::function<QString(QSqlDatabase, int)> &body) {
    QStringList failures;
    std::mutex mutex;
    std::vector<std::thread> running;
    for (int i = 0; i < count; ++i) {
        running.emplace_back([&, i] {
            const QString name = QStringLiteral("tst_timelog_workstation_%1").arg(i);
            QString failure;
            if (openOther(folder, name, &failure))
                failure = body(QSqlDatabase::database(name, false), i);
            ForgetTransactions(name);
            CloseDatabase(name);
            if (!failure.isEmpty()) {
                std::lock_guard<std::mutex> lock(mutex);
                failures << failure;
            }
        });
    }
    for (std::thread &thread : running)
        thread.join();
    return failures;
}

// Runs a workstation's operation again while it fails, as the person at a terminal scans again after
// "the database is busy": on a loaded machine one workstation can wait out the busy timeout while
// the others keep the write lock. A failed operation writes nothing, so trying again is safe; one that
// fails every time is a fault and its failure is returned.
TimeLogResult untilNotBusy(const std::function<TimeLogResult()> &operation) {
    TimeLogResult result;
    for (int attempt = 0; attempt < 10; ++attempt) {
        result = operation();
        if (result.outcome != TimeLogOutcome::Failed)
            break;
    }
    return result;
}

} // namespace

class TestTimeLog : public QObject {
    Q_OBJECT

private slots:
    void stretchHours_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("stop");
        QTest::addColumn<double>("hours");
        QTest::newRow("morning") << at("2026-03-02 06:50:00") << at("2026-03-02 10:20:00") << 3.50;
        QTest::newRow("stop before start") << at("2026-03-02 10:20:00") << at("2026-03-02 06:50:00") << 0.0;
        QTest::newRow("17 seconds") << at("2026-03-02 06:50:00") << at("2026-03-02 06:50:17") << 0.00;
        QTest::newRow("30 seconds") << at("2026-03-02 06:50:00") << at("2026-03-02 06:50:30") << 0.01;
        QTest::newRow("past midnight") << at("2026-03-02 22:30:00") << at("2026-03-03 01:15:00") << 2.75;
        QTest::newRow("no start") << QDateTime() << at("2026-03-03 01:15:00") << 0.0;
    }
    void stretchHours() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, stop);
        QFETCH(double, hours);
        QCOMPARE(StretchHours(start, stop), hours);
    }

    void timeText() {
        const QDateTime time = at("2026-03-02 06:50:17");
        QCOMPARE(TimeLogTimeText(time), QStringLiteral("2026-03-02 06:50:17"));
        QCOMPARE(TimeLogTimeFromText(QStringLiteral("2026-03-02T06:50:17")), time);
        QVERIFY(!TimeLogTimeFromText(QStringLiteral("soon")).isValid());
    }

    void rate_data() {
        QTest::addColumn<bool>("oneShopRate");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<double>("hours");
        QTest::addColumn<Money>("perPiece");
        QTest::newRow("operation's rate") << false << qint64(6) << 3.5 << money("21.00");
        QTest::newRow("job's rate") << true << qint64(6) << 3.5 << money("26.25");
        QTest::newRow("quantity 4") << false << qint64(4) << 1.5 << money("13.50");
        QTest::newRow("quantity 0 divides by 1") << false << qint64(0) << 1.0 << money("36.00");
        QTest::newRow("negative quantity divides by 1") << true << qint64(-3) << 2.0 << money("90.00");
    }
    void rate() {
        QFETCH(bool, oneShopRate);
        QFETCH(qint64, quantity);
        QFETCH(double, hours);
        QFETCH(Money, perPiece);
        const Money rate = ShopRate(oneShopRate, money("45.00"), money("36.00"));
        QCOMPARE(StretchCostPerPiece(hours, rate, quantity), perPiece);
        QCOMPARE(StretchCostPerPiece(1.0, money("36.00"), std::nullopt), money("36.00"));
    }

    // The figures a shop checks by hand: a suspend, the same suspend from another workstation, a
    // hand-entered record and a deleted one.
    void doneWhen_data() {
        QTest::addColumn<bool>("oneShopRate");
        QTest::addColumn<Money>("afterSuspend");
        QTest::newRow("operation rate 36.00") << false << money("21.00");
        QTest::newRow("one shop rate 45.00") << true << money("26.25");
    }
    void doneWhen() {
        QFETCH(bool, oneShopRate);
        QFETCH(Money, afterSuspend);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(7);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(6, 45.00, oneShopRate);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 36.00);
        const qint64 id = shop.start(7, jobNo, oper, "2026-03-02 06:50:00");
        QVERIFY(id > 0);
        QCOMPARE(shop.timeStatus(id), QStringLiteral("A"));
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("A"));
        QCOMPARE(shop.openJobs(7), 1);

        QDateTime stop = at("2026-03-02 10:20:00");
        double hours = -1;
        const TimeLogResult suspended = SuspendTimeLogRow(folder.db(), id, 5, 1, false, &stop, {}, &hours);
        QVERIFY2(suspended.done(), qPrintable(suspended.error));
        QCOMPARE(hours, 3.50);
        QCOMPARE(shop.accumTime(id), 3.50);
        QCOMPARE(shop.timeStatus(id), QStringLiteral("D"));
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("D"));
        QCOMPARE(shop.operHours(jobOper), 3.50);
        QCOMPARE(shop.totalHours(jobNo), 3.50);
        QCOMPARE(shop.shopCost(jobNo), afterSuspend);
        QCOMPARE(shop.openJobs(7), 0);

        // Another workstation suspends the same stretch: nothing changes.
        QDateTime later = at("2026-03-02 11:00:00");
        const TimeLogResult again = SuspendTimeLogRow(folder.db(), id, 0, 0, false, &later);
        QCOMPARE(again.outcome, TimeLogOutcome::AlreadyClosed);
        QCOMPARE(shop.accumTime(id), 3.50);
        QCOMPARE(shop.totalHours(jobNo), 3.50);
        QCOMPARE(shop.shopCost(jobNo), afterSuspend);

        if (oneShopRate)
            return;
        HandTimeLogRow hand;
        hand.empID = 7;
        hand.jobNo = jobNo;
        hand.operNo = oper;
        hand.startDate = at("2026-03-03 07:00:00");
        hand.finishDate = at("2026-03-03 08:15:00");
        hand.accumTime = 1.25;
        qint64 handID = 0;
        const TimeLogResult added = AddTimeLogRow(folder.db(), hand, &handID);
        QVERIFY2(added.done(), qPrintable(added.error));
        QCOMPARE(shop.timeStatus(handID), QStringLiteral("0"));
        QCOMPARE(shop.operHours(jobOper), 4.75);
        QCOMPARE(shop.totalHours(jobNo), 4.75);
        QCOMPARE(shop.shopCost(jobNo), money("28.50"));

        ClearOperOutcome cleared = ClearOperOutcome::Failed;
        const TimeLogResult deleted = DeleteTimeLogRow(folder.db(), id, &cleared);
        QVERIFY2(deleted.done(), qPrintable(deleted.error));
        QCOMPARE(cleared, ClearOperOutcome::Unchanged);
        QCOMPARE(shop.operHours(jobOper), 1.25);
        QCOMPARE(shop.totalHours(jobNo), 1.25);
        QCOMPARE(shop.shopCost(jobNo), money("7.50"));
    }

    // The job operation's status after a close, by what it was and whether another stretch is active.
    void statusAfterClose_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("otherActive");
        QTest::addColumn<QString>("after");
        QTest::newRow("A alone") << QStringLiteral("A") << false << QStringLiteral("D");
        QTest::newRow("A beside another") << QStringLiteral("A") << true << QStringLiteral("A");
        QTest::newRow("R alone") << QStringLiteral("R") << false << QStringLiteral("F");
        QTest::newRow("R beside another") << QStringLiteral("R") << true << QStringLiteral("R");
        QTest::newRow("F stays") << QStringLiteral("F") << false << QStringLiteral("F");
        QTest::newRow("contractor letter stays") << QStringLiteral("X") << false << QStringLiteral("X");
    }
    void statusAfterClose() {
        QFETCH(QString, before);
        QFETCH(bool, otherActive);
        QFETCH(QString, after);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        shop.employee(2);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 10);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00", before);
        if (otherActive)
            shop.start(2, jobNo, oper, "2026-03-02 07:30:00", before);
        QVERIFY(SetJobOperStatus(folder.db(), jobNo, oper, before).done());
        QDateTime stop = at("2026-03-02 08:00:00");
        const TimeLogResult result = SuspendTimeLogRow(folder.db(), id, 0, 0, false, &stop);
        QVERIFY2(result.done(), qPrintable(result.error));
        QCOMPARE(shop.operStatus(jobOper), after);
    }

    // An operation listed twice: both rows get the status, the first (lowest SeqNo) the hours.
    void operationListedTwice() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(4);
        const qint64 later = shop.jobOper(jobNo, 3, oper, 40);
        const qint64 first = shop.jobOper(jobNo, 1, oper, 40);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00");
        QCOMPARE(shop.operStatus(first), QStringLiteral("A"));
        QCOMPARE(shop.operStatus(later), QStringLiteral("A"));
        QDateTime stop = at("2026-03-02 08:30:00");
        QVERIFY(SuspendTimeLogRow(folder.db(), id, 0, 0, false, &stop).done());
        QCOMPARE(shop.operStatus(first), QStringLiteral("D"));
        QCOMPARE(shop.operStatus(later), QStringLiteral("D"));
        QCOMPARE(shop.operHours(first), 1.5);
        QCOMPARE(shop.operHours(later), 0.0);
        QCOMPARE(shop.totalHours(jobNo), 1.5);
        QCOMPARE(shop.shopCost(jobNo), money("15.00"));
        // The roll-up from scratch credits the same row.
        Transaction transaction(folder.db());
        QString error;
        QVERIFY2(RecalcJobCost(folder.db(), jobNo, nullptr, &error), qPrintable(error));
        QVERIFY(transaction.commit());
        QCOMPARE(shop.operHours(first), 1.5);
        QCOMPARE(shop.operHours(later), 0.0);
    }

    void finishOverhead() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 overhead = shop.operation(QStringLiteral("O"));
        const qint64 id = shop.start(1, 0, overhead, "2026-03-02 07:00:00");
        QDateTime stop;
        const TimeLogResult finished =
            FinishTimeLogRow(folder.db(), id, &stop, clockAt(at("2026-03-02 07:45:00")));
        QVERIFY2(finished.done(), qPrintable(finished.error));
        QCOMPARE(stop, at("2026-03-02 07:45:00")); // the time used is handed back
        QCOMPARE(shop.timeStatus(id), QStringLiteral("F"));
        QCOMPARE(shop.accumTime(id), 0.75);
        QCOMPARE(shop.value(QStringLiteral("SELECT FinishDate FROM TimeLog WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("2026-03-02 07:45:00"));
        QCOMPARE(shop.openJobs(1), 0);
        QCOMPARE(FinishTimeLogRow(folder.db(), id).outcome, TimeLogOutcome::AlreadyClosed);
    }

    void missingRowsFail() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const TimeLogResult suspended = SuspendTimeLogRow(folder.db(), 999, 0, 0, false);
        QCOMPARE(suspended.outcome, TimeLogOutcome::Failed);
        QCOMPARE(suspended.error, QStringLiteral("The time record 999 does not exist."));
        const TimeLogResult started = StartTimeLogRow(folder.db(), 55, 0, 1, false, {}, 0);
        QCOMPARE(started.outcome, TimeLogOutcome::Failed);
        QCOMPARE(started.error, QStringLiteral("The employee 55 does not exist."));
        QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 0);
    }

    void openJobsNeverBelowZero() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 id = shop.start(1, 0, oper, "2026-03-02 07:00:00");
        folder.exec(QStringLiteral("UPDATE Employee SET OpenJobs = 0 WHERE EmpID = 1"));
        QVERIFY(SuspendTimeLogRow(folder.db(), id, 0, 0, false).done());
        QCOMPARE(shop.openJobs(1), 0);
    }

    // A roll-up that fails leaves everything as it was and says so.
    void failedRollUpWritesNothing() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(6);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 36);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 06:50:00");
        QString error;
        QVERIFY2(RefuseWrites(folder.db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                              QStringLiteral("job locked for the test"), {}, &error),
                 qPrintable(error));
        QDateTime stop = at("2026-03-02 10:20:00");
        const TimeLogResult result = SuspendTimeLogRow(folder.db(), id, 3, 0, true, &stop);
        QCOMPARE(result.outcome, TimeLogOutcome::Failed);
        QVERIFY2(result.error.contains(QLatin1String("job locked for the test")), qPrintable(result.error));
        QCOMPARE(shop.timeStatus(id), QStringLiteral("A"));
        QCOMPARE(shop.accumTime(id), 0.0);
        QCOMPARE(shop.openJobs(1), 1);
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("A"));
        QCOMPARE(shop.operHours(jobOper), 0.0);
        QVERIFY2(AllowWrites(folder.db(), QStringLiteral("Job"), &error), qPrintable(error));
        QVERIFY(SuspendTimeLogRow(folder.db(), id, 3, 0, true, &stop).done());
        QCOMPARE(shop.totalHours(jobNo), 3.50);
    }

    // Inside a caller's transaction the operation is a savepoint: the caller's rollback undoes it.
    void runsInsideCallersTransaction() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 1, oper, 10);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00");
        {
            Transaction outer(folder.db());
            QVERIFY(outer.isActive());
            QVERIFY(CloseTimeLogRowAt(folder.db(), id, at("2026-03-02 09:00:00")).done());
            QVERIFY(outer.isActive());
            QCOMPARE(shop.timeStatus(id), QStringLiteral("D"));
            outer.rollback();
        }
        QCOMPARE(shop.timeStatus(id), QStringLiteral("A"));
        QCOMPARE(shop.totalHours(jobNo), 0.0);
    }

    // A stretch opened as part of the caller's transaction needs one open, takes no level of its own
    // and goes or stays with the caller's rollback or commit.
    void startsAsPartOfCallersTransaction() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 10);
        const QString connection = folder.db().connectionName();
        const TimeLogClock clock = clockAt(at("2026-03-02 07:00:00"));
        const TimeLogResult alone =
            StartTimeLogRowInTransaction(folder.db(), 1, jobNo, oper, false, {}, 0, nullptr, clock);
        QCOMPARE(alone.outcome, TimeLogOutcome::Failed);
        QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), 0);
        for (const bool commit : {false, true}) {
            qint64 id = 0;
            Transaction outer(folder.db());
            QVERIFY2(outer.isActive(), qPrintable(outer.error()));
            const TimeLogResult started =
                StartTimeLogRowInTransaction(folder.db(), 1, jobNo, oper, false, {}, 0, &id, clock);
            QVERIFY2(started.done(), qPrintable(started.error));
            QCOMPARE(TransactionDepth(connection), 1);
            QCOMPARE(shop.timeStatus(id), QStringLiteral("A"));
            if (commit)
                QVERIFY2(outer.commit(), qPrintable(outer.error()));
            else
                outer.rollback();
            QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), commit ? 1 : 0);
            QCOMPARE(shop.openJobs(1), commit ? 1 : 0);
            QCOMPARE(shop.operStatus(jobOper), commit ? QStringLiteral("A") : QStringLiteral(" "));
        }
    }

    void sequence_data() {
        QTest::addColumn<bool>("orderRequired");
        QTest::addColumn<QStringList>("operations"); // "seqNo type status" of each earlier operation
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("outOfSequence");
        const QStringList inHouseThenContractor{QStringLiteral("1 I -"), QStringLiteral("2 C U"),
                                                QStringLiteral("3 I -")};
        QTest::newRow("position 1") << true << QStringList{QStringLiteral("1 O -")} << 1 << false;
        QTest::newRow("earlier in-house never blocks")
            << true << QStringList{QStringLiteral("1 I A"), QStringLiteral("2 I -")} << 2 << false;
        QTest::newRow("F type counts as done")
            << true << QStringList{QStringLiteral("1 F -"), QStringLiteral("2 I -")} << 2 << false;
        QTest::newRow("contractor partly sent") << true << inHouseThenContractor << 3 << true;
        QTest::newRow("contractor wholly sent")
            << true << QStringList{QStringLiteral("1 I -"), QStringLiteral("2 C X"), QStringLiteral("3 I -")}
            << 3 << false;
        QTest::newRow("contractor wholly sent, part back")
            << true << QStringList{QStringLiteral("1 I -"), QStringLiteral("2 C Y"), QStringLiteral("3 I -")}
            << 3 << false;
        QTest::newRow("earlier overhead blocks")
            << true << QStringList{QStringLiteral("1 O -"), QStringLiteral("2 I -")} << 2 << true;
        QTest::newRow("no catalogue row blocks")
            << true << QStringList{QStringLiteral("1 ? -"), QStringLiteral("2 I -")} << 2 << true;
        // Sequence numbers 1, 5, 6: both earlier operations may be done, yet there are fewer of them
        // than position - 1.
        QTest::newRow("gap in SeqNo, blocked")
            << true << QStringList{QStringLiteral("1 I -"), QStringLiteral("5 C U"), QStringLiteral("6 I -")}
            << 6 << true;
        QTest::newRow("gap in SeqNo, clear")
            << true << QStringList{QStringLiteral("1 I -"), QStringLiteral("5 C Z"), QStringLiteral("6 I -")}
            << 6 << false;
        QTest::newRow("not in order, nothing sent") << false << inHouseThenContractor << 3 << false;
        QTest::newRow("not in order, something wholly sent")
            << false << QStringList{QStringLiteral("1 I -"), QStringLiteral("2 C X")} << 2 << true;
    }
    void sequence() {
        QFETCH(bool, orderRequired);
        QFETCH(QStringList, operations);
        QFETCH(int, position);
        QFETCH(bool, outOfSequence);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 jobNo = shop.job(1, 0, false, orderRequired);
        for (const QString &operation : operations) {
            const QStringList parts = operation.split(QLatin1Char(' '));
            const qint64 operNo = parts[1] == QLatin1String("?") ? 9999 : shop.operation(parts[1]);
            shop.jobOper(jobNo, parts[0].toInt(), operNo, 0,
                         parts[2] == QLatin1String("-") ? QStringLiteral(" ") : parts[2]);
        }
        bool out = !outOfSequence;
        const TimeLogResult result = CheckSequence(folder.db(), jobNo, position, &out);
        QVERIFY2(result.done(), qPrintable(result.error));
        QCOMPARE(out, outOfSequence);
    }

    void rowsExistAndLocated() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 other = shop.operation(QStringLiteral("C"));
        const qint64 jobNo = shop.job(1);
        const qint64 first = shop.jobOper(jobNo, 1, oper, 0);
        const qint64 again = shop.jobOper(jobNo, 2, oper, 0);
        folder.exec(
            QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status) VALUES (1, ?, ?, 'X')"),
            {jobNo, other});
        bool exists = false;
        QVERIFY(TimeLogRowsExist(folder.db(), jobNo, {QStringLiteral("X")}, &exists).done());
        QVERIFY(exists); // job-wide: another operation's contractor row counts
        QVERIFY(TimeLogRowsExist(folder.db(), jobNo, {QStringLiteral("'U'"), QStringLiteral("'x'")}, &exists)
                    .done());
        QVERIFY(exists);
        QVERIFY(
            TimeLogRowsExist(folder.db(), jobNo, {QStringLiteral("A"), QStringLiteral("D")}, &exists).done());
        QVERIFY(!exists);
        QVERIFY(TimeLogRowsExist(folder.db(), jobNo + 1, {QStringLiteral("X")}, &exists).done());
        QVERIFY(!exists);

        // Located by the row: the same operation listed again keeps its own flag.
        QVERIFY(SetOperLocated(folder.db(), first, true).done());
        const QString located = QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?");
        QCOMPARE(folder.scalar(located, {first}).toInt(), 1);
        QCOMPARE(folder.scalar(located, {again}).toInt(), 0);
        QVERIFY(SetOperLocated(folder.db(), first, false).done());
        QCOMPARE(folder.scalar(located, {first}).toInt(), 0);

        QVERIFY(SetJobOperStatus(folder.db(), jobNo, oper, QString()).done());
        QCOMPARE(shop.operStatus(first), QStringLiteral(" "));
        QCOMPARE(shop.operStatus(again), QStringLiteral(" "));
    }

    // Finishing a job operation: by the state it finds, what it does.
    void finishJobOperation_data() {
        QTest::addColumn<QString>("operStatus"); // "-": the job does not list the operation
        QTest::addColumn<QStringList>("stretches");
        QTest::addColumn<bool>("finished");
        QTest::newRow("suspended stretches") << "D" << QStringList{"D", "D", "F"} << true;
        QTest::newRow("never worked") << " " << QStringList{} << true;
        QTest::newRow("a stretch active") << "A" << QStringList{"D", "A"} << false;
        QTest::newRow("finished already") << "F" << QStringList{"F", "D"} << false;
        QTest::newRow("no longer on the job") << "-" << QStringList{"D"} << false;
    }
    void finishJobOperation() {
        QFETCH(QString, operStatus);
        QFETCH(QStringList, stretches);
        QFETCH(bool, finished);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 other = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        const qint64 jobOper =
            operStatus == QLatin1String("-") ? 0 : shop.jobOper(jobNo, 1, oper, 0, operStatus);
        const qint64 otherOper = shop.jobOper(jobNo, 2, other, 0, QStringLiteral("D"));
        std::vector<qint64> ids;
        for (const QString &status : stretches)
            ids.push_back(shop.timeRow(1, jobNo, oper, status));
        const qint64 otherRow = shop.timeRow(1, jobNo, other, QStringLiteral("D"));

        const TimeLogResult result =
            FinishJobOperation(folder.db(), jobNo, oper, 5, at("2026-03-02 14:10:05"));
        QCOMPARE(result.outcome, finished ? TimeLogOutcome::Done : TimeLogOutcome::AlreadyClosed);
        for (int i = 0; i < int(ids.size()); ++i) {
            // A suspended stretch is stamped with the supervisor and the time; the others stay.
            const bool stamped = finished && stretches.at(i) == QLatin1String("D");
            QCOMPARE(shop.timeStatus(ids[i]), stamped ? QStringLiteral("F") : stretches.at(i));
            QCOMPARE(shop.timeText("SupervID", ids[i]), stamped ? QStringLiteral("5") : QString());
            QCOMPARE(shop.timeText("FinishDate", ids[i]),
                     stamped ? QStringLiteral("2026-03-02 14:10:05") : QString());
        }
        if (jobOper)
            QCOMPARE(shop.operStatus(jobOper), finished ? QStringLiteral("F") : operStatus);
        QCOMPARE(shop.timeStatus(otherRow), QStringLiteral("D"));
        QCOMPARE(shop.operStatus(otherOper), QStringLiteral("D"));
    }

    // Locating sets the flag of one row while nobody works on it.
    void locate_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("located");
        QTest::addColumn<bool>("done");
        QTest::newRow("locate") << " " << false << true << true;
        QTest::newRow("unlocate suspended") << "D" << true << false << true;
        QTest::newRow("locate again") << " " << true << true << true;
        QTest::newRow("unlocate while active") << "A" << true << false << false;
        QTest::newRow("locate while active") << "A" << false << true << false;
    }
    void locate() {
        QFETCH(QString, status);
        QFETCH(bool, before);
        QFETCH(bool, located);
        QFETCH(bool, done);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 0, status);
        folder.exec(QStringLiteral("UPDATE JobOper SET OperLocated = ? WHERE ID = ?"),
                    {before ? 1 : 0, jobOper});
        QCOMPARE(SetOperLocated(folder.db(), jobOper, located).outcome,
                 done ? TimeLogOutcome::Done : TimeLogOutcome::AlreadyClosed);
        QCOMPARE(
            shop.value(QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?"), {jobOper}).toInt(),
            int(done ? located : before));
        QCOMPARE(SetOperLocated(folder.db(), jobOper + 100, located).outcome, TimeLogOutcome::AlreadyClosed);
    }

    void contractorLetters_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("out");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("all");
        QTest::newRow("U") << "U" << true << "V"
                           << "W";
        QTest::newRow("V") << "v" << true << "V"
                           << "W";
        QTest::newRow("W") << "W" << false << "W"
                           << "W";
        QTest::newRow("X") << "X " << true << "Y"
                           << "Z";
        QTest::newRow("Y") << "Y" << true << "Y"
                           << "Z";
        QTest::newRow("Z") << "Z" << false << "Z"
                           << "Z";
        QTest::newRow("A") << "A" << false << "A"
                           << "A";
    }
    void contractorLetters() {
        QFETCH(QString, letter);
        QTEST(ContractorPartsOut(letter), "out");
        QTEST(ReceivedLetter(letter, false), "part");
        QTEST(ReceivedLetter(letter, true), "all");
    }

    // A send by the job's state: what is written, or that nothing is.
    void sendToContractor_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("job"); // "", "sent all", "active", "not listed"
        QTest::addColumn<int>("outcome"); // TimeLogOutcome
        const int done = int(TimeLogOutcome::Done);
        const int closed = int(TimeLogOutcome::AlreadyClosed);
        QTest::newRow("partial") << "U"
                                 << "" << done;
        QTest::newRow("all") << "X"
                             << "" << done;
        QTest::newRow("partial while an operation is active") << "U"
                                                              << "active" << done;
        QTest::newRow("all while an operation is active") << "X"
                                                          << "active" << closed;
        QTest::newRow("partial once the job is sent all") << "U"
                                                          << "sent all" << closed;
        QTest::newRow("all once the job is sent all") << "X"
                                                      << "sent all" << closed;
        QTest::newRow("operation no longer on the job") << "U"
                                                        << "not listed" << closed;
        QTest::newRow("no send letter") << "V"
                                        << "" << int(TimeLogOutcome::Failed);
    }
    void sendToContractor() {
        QFETCH(QString, letter);
        QFETCH(QString, job);
        QFETCH(int, outcome);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 saw = shop.operation(QStringLiteral("I"));
        const qint64 plating = shop.operation(QStringLiteral("C"));
        const qint64 coating = shop.operation(QStringLiteral("C"));
        const qint64 acme = shop.vendor(QStringLiteral("Acme Plating"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 1, saw, 0,
                     job == QLatin1String("active") ? QStringLiteral("A") : QStringLiteral("D"));
        const qint64 jobOper = job == QLatin1String("not listed") ? 0 : shop.jobOper(jobNo, 2, plating, 0);
        shop.jobOper(jobNo, 3, coating, 0,
                     job == QLatin1String("sent all") ? QStringLiteral("X") : QStringLiteral(" "));
        if (job == QLatin1String("sent all"))
            shop.timeRow(3, jobNo, coating, QStringLiteral("X"), acme);
        const qint64 rowsBefore = shop.rowCount(QStringLiteral("1 = 1"), {});

        ContractorSendRow send;
        send.empID = 3;
        send.jobNo = jobNo;
        send.operNo = plating;
        send.vendID = acme;
        send.letter = letter;
        send.rework = true;
        send.signID = 8;
        qint64 id = 0;
        const TimeLogResult result =
            SendPartsToContractor(folder.db(), send, clockAt(at("2026-03-02 09:15:30")), &id);
        QCOMPARE(int(result.outcome), outcome);
        if (result.outcome != TimeLogOutcome::Done) {
            QCOMPARE(shop.rowCount(QStringLiteral("1 = 1"), {}), rowsBefore);
            if (jobOper)
                QCOMPARE(shop.operStatus(jobOper), QStringLiteral(" "));
            return;
        }
        QCOMPARE(shop.rowCount(QStringLiteral("1 = 1"), {}), rowsBefore + 1);
        QSqlQuery row = folder.exec(
            QStringLiteral("SELECT EmpID, JobNo, OperNo, CotrNo, Status, StartDate, ReworkFlag, SignID, "
                           "FinishDate FROM TimeLog WHERE ID = ?"),
            {id});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toLongLong(), 3);
        QCOMPARE(row.value(1).toLongLong(), jobNo);
        QCOMPARE(row.value(2).toLongLong(), plating);
        QCOMPARE(row.value(3).toLongLong(), acme);
        QCOMPARE(row.value(4).toString(), letter);
        QCOMPARE(row.value(5).toString(), QStringLiteral("2026-03-02 09:15:30"));
        QCOMPARE(row.value(6).toLongLong(), 1);
        QCOMPARE(row.value(7).toLongLong(), 8);
        QVERIFY(row.value(8).isNull());
        QCOMPARE(shop.operStatus(jobOper), letter);
    }

    // A receive of one row, or of the whole operation, against what the terminal showed.
    void receiveFromContractor_data() {
        QTest::addColumn<bool>("wholeOperation");
        QTest::addColumn<QString>("shown");  // the letters shown of Acme's and Beta's rows
        QTest::addColumn<QString>("stored"); // the letters stored ("-": Beta's row not yet sent)
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("after"); // the letters after, "" when nothing is written
        QTest::addColumn<QString>("operAfter");
        QTest::newRow("row, part") << false << "UX"
                                   << "UX" << false << "VX"
                                   << "V";
        QTest::newRow("row, all") << false << "XU"
                                  << "XU" << true << "ZU"
                                  << "Z";
        QTest::newRow("row received meanwhile") << false << "UX"
                                                << "VX" << false << ""
                                                << "";
        QTest::newRow("row with nothing out") << false << "WX"
                                              << "WX" << true << ""
                                              << "";
        QTest::newRow("operation, last send partial") << true << "XU"
                                                      << "XU" << true << "ZW"
                                                      << "W";
        QTest::newRow("operation, last send all") << true << "UX"
                                                  << "UX" << true << "WZ"
                                                  << "Z";
        QTest::newRow("operation, one row already back") << true << "ZV"
                                                         << "ZV" << true << "ZW"
                                                         << "W";
        QTest::newRow("operation, a row received meanwhile") << true << "UX"
                                                             << "UY" << true << ""
                                                             << "";
        QTest::newRow("operation, a row sent meanwhile") << true << "U-"
                                                         << "UU" << true << ""
                                                         << "";
        QTest::newRow("operation, nothing out") << true << "WZ"
                                                << "WZ" << true << ""
                                                << "";
    }
    void receiveFromContractor() {
        QFETCH(bool, wholeOperation);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(bool, all);
        QFETCH(QString, after);
        QFETCH(QString, operAfter);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 plating = shop.operation(QStringLiteral("C"));
        const qint64 coating = shop.operation(QStringLiteral("C"));
        const qint64 acme = shop.vendor(QStringLiteral("Acme Plating"));
        const qint64 beta = shop.vendor(QStringLiteral("Beta Coat"));
        const qint64 jobNo = shop.job(1);
        const QString operBefore = stored.right(1) == QLatin1String("-") ? stored.left(1) : stored.right(1);
        const qint64 jobOper = shop.jobOper(jobNo, 1, plating, 0, operBefore);
        const qint64 acmeRow = shop.timeRow(3, jobNo, plating, stored.left(1), acme);
        const qint64 betaRow =
            stored.at(1) == QLatin1Char('-') ? 0 : shop.timeRow(4, jobNo, plating, stored.mid(1, 1), beta);
        const qint64 otherRow = shop.timeRow(3, jobNo, coating, QStringLiteral("X"), acme);
        const TimeLogClock clock = clockAt(at("2026-03-04 11:00:00"));

        TimeLogResult result;
        if (wholeOperation) {
            QList<ContractorRowShown> rows{{acmeRow, shown.left(1)}};
            if (shown.at(1) != QLatin1Char('-'))
                rows.append({betaRow, shown.mid(1, 1)});
            result = ReceiveOperationFromContractors(folder.db(), jobNo, plating, rows, clock);
        } else {
            QString received;
            result = ReceiveFromContractorRow(folder.db(), jobNo, plating, {acmeRow, shown.left(1)}, all,
                                              clock, &received);
            if (result.done())
                QCOMPARE(received, after.left(1));
        }
        QCOMPARE(result.outcome, after.isEmpty() ? TimeLogOutcome::AlreadyClosed : TimeLogOutcome::Done);
        const QString expected = after.isEmpty() ? stored : after;
        QCOMPARE(shop.timeStatus(acmeRow), expected.left(1));
        if (betaRow)
            QCOMPARE(shop.timeStatus(betaRow), expected.mid(1, 1));
        QCOMPARE(shop.operStatus(jobOper), after.isEmpty() ? operBefore : operAfter);
        // A row moved on gets the time of its return; a row left alone keeps none.
        QCOMPARE(shop.timeText("FinishDate", acmeRow), !after.isEmpty() && expected.at(0) != stored.at(0)
                                                           ? QStringLiteral("2026-03-04 11:00:00")
                                                           : QString());
        QCOMPARE(shop.timeStatus(otherRow), QStringLiteral("X")); // another operation's row stays
    }

    // Two or more workstations do the same change to the same records at once: each record is
    // changed once, by one of them, and the others are told AlreadyClosed and write nothing. Locating
    // sets a flag rather than closing anything: every workstation's locate is done and the row is
    // located once.
    void workstationsRaceToChange_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("finish") << "finish";
        QTest::newRow("send all") << "send all";
        QTest::newRow("receive a row") << "receive row";
        QTest::newRow("receive the operation") << "receive operation";
        QTest::newRow("locate") << "locate";
    }
    void workstationsRaceToChange() {
        QFETCH(QString, action);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        constexpr int kWorkstations = 4;
        constexpr int kRecords = 20;
        const bool locating = action == QLatin1String("locate");
        const qint64 oper = shop.operation(
            action == QLatin1String("finish") || locating ? QStringLiteral("I") : QStringLiteral("C"));
        const qint64 acme = shop.vendor(QStringLiteral("Acme Plating"));
        const qint64 beta = shop.vendor(QStringLiteral("Beta Coat"));
        // Each record is one job with the operation, and the rows the action changes.
        struct Record {
            qint64 jobNo = 0;
            qint64 jobOper = 0;
            std::vector<qint64> rows;
        };
        std::vector<Record> records(kRecords);
        for (Record &record : records) {
            record.jobNo = shop.job(1);
            if (action == QLatin1String("finish")) {
                record.jobOper = shop.jobOper(record.jobNo, 1, oper, 0, QStringLiteral("D"));
                record.rows = {shop.timeRow(1, record.jobNo, oper, QStringLiteral("D")),
                               shop.timeRow(2, record.jobNo, oper, QStringLiteral("D"))};
            } else if (action == QLatin1String("send all") || locating) {
                record.jobOper = shop.jobOper(record.jobNo, 1, oper, 0);
            } else if (action == QLatin1String("receive row")) {
                record.jobOper = shop.jobOper(record.jobNo, 1, oper, 0, QStringLiteral("X"));
                record.rows = {shop.timeRow(1, record.jobNo, oper, QStringLiteral("X"), acme)};
            } else {
                record.jobOper = shop.jobOper(record.jobNo, 1, oper, 0, QStringLiteral("X"));
                record.rows = {shop.timeRow(1, record.jobNo, oper, QStringLiteral("U"), acme),
                               shop.timeRow(1, record.jobNo, oper, QStringLiteral("X"), beta)};
            }
        }
        const QDateTime base = at("2026-03-05 08:00:00");
        // Each workstation writes as itself: its employee or supervisor number and its own clock.
        auto change = [&](const QSqlDatabase &db, int workstation, const Record &record) {
            const qint64 who = 100 + workstation;
            const TimeLogClock clock = clockAt(base.addSecs(60 * workstation));
            if (action == QLatin1String("finish"))
                return FinishJobOperation(db, record.jobNo, oper, who, clock());
            if (action == QLatin1String("send all")) {
                ContractorSendRow send;
                send.empID = who;
                send.jobNo = record.jobNo;
                send.operNo = oper;
                send.vendID = acme;
                send.letter = QStringLiteral("X");
                return SendPartsToContractor(db, send, clock);
            }
            if (action == QLatin1String("receive row"))
                return ReceiveFromContractorRow(db, record.jobNo, oper, {record.rows[0], QStringLiteral("X")},
                                                false, clock);
            if (action == QLatin1String("receive operation"))
                return ReceiveOperationFromContractors(
                    db, record.jobNo, oper,
                    {{record.rows[0], QStringLiteral("U")}, {record.rows[1], QStringLiteral("X")}}, clock);
            return SetOperLocated(db, record.jobOper, true);
        };
        std::mutex mutex;
        std::vector<std::vector<int>> winners(kRecords);
        const QStringList failures =
            runWorkstations(folder, kWorkstations, [&](QSqlDatabase db, int workstation) -> QString {
                for (int i = 0; i < kRecords; ++i) {
                    // Half go forwards and half backwards, so they meet on every record.
                    const int index = workstation % 2 ? i : kRecords - 1 - i;
                    const TimeLogResult result =
                        untilNotBusy([&] { return change(db, workstation, records[index]); });
                    if (result.outcome == TimeLogOutcome::Failed)
                        return result.error;
                    if (result.done()) {
                        std::lock_guard<std::mutex> lock(mutex);
                        winners[index].push_back(workstation);
                    }
                }
                return QString();
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));

        for (int i = 0; i < kRecords; ++i) {
            const Record &record = records[i];
            if (locating) {
                QCOMPARE(int(winners[i].size()), kWorkstations);
                QCOMPARE(shop.value(QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?"),
                                    {record.jobOper})
                             .toInt(),
                         1);
                continue;
            }
            QCOMPARE(int(winners[i].size()), 1);
            const int winner = winners[i].front();
            const QString winnerTime = TimeLogTimeText(base.addSecs(60 * winner));
            if (action == QLatin1String("finish")) {
                QCOMPARE(shop.operStatus(record.jobOper), QStringLiteral("F"));
                for (const qint64 id : record.rows) {
                    QCOMPARE(shop.timeStatus(id), QStringLiteral("F"));
                    QCOMPARE(shop.timeText("SupervID", id), QString::number(100 + winner));
                    QCOMPARE(shop.timeText("FinishDate", id), winnerTime);
                }
            } else if (action == QLatin1String("send all")) {
                QCOMPARE(shop.rowCount(QStringLiteral("JobNo = ?"), {record.jobNo}), 1);
                QCOMPARE(shop.rowCount(
                             QStringLiteral("JobNo = ? AND EmpID = ? AND Status = 'X' AND StartDate = ?"),
                             {record.jobNo, 100 + winner, winnerTime}),
                         1);
                QCOMPARE(shop.operStatus(record.jobOper), QStringLiteral("X"));
            } else {
                const QString received =
                    action == QLatin1String("receive row") ? QStringLiteral("Y") : QStringLiteral("W");
                QCOMPARE(shop.timeStatus(record.rows[0]), received);
                if (record.rows.size() > 1)
                    QCOMPARE(shop.timeStatus(record.rows[1]), QStringLiteral("Z"));
                for (const qint64 id : record.rows)
                    QCOMPARE(shop.timeText("FinishDate", id), winnerTime);
                QCOMPARE(shop.operStatus(record.jobOper),
                         action == QLatin1String("receive row") ? QStringLiteral("Y") : QStringLiteral("Z"));
            }
        }
    }

    // Sign-out closes what was begun by the stop time and leaves what was begun after it open.
    void signOut() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1, 0, true);
        const qint64 inHouse = shop.operation(QStringLiteral("I"));
        const qint64 overhead = shop.operation(QStringLiteral("O"));
        const qint64 contractor = shop.operation(QStringLiteral("C"));
        const qint64 jobNo = shop.job(2);
        const qint64 jobOper = shop.jobOper(jobNo, 1, inHouse, 20);
        const qint64 period = shop.signIn(1, "2026-03-02 06:00:00");
        const qint64 work = shop.start(1, jobNo, inHouse, "2026-03-02 06:30:00");
        const qint64 meeting = shop.start(1, 0, overhead, "2026-03-02 09:00:00");
        const qint64 sent = shop.start(1, jobNo, contractor, "2026-03-02 09:30:00");
        const qint64 nextPeriod = shop.signIn(1, "2026-03-02 13:00:00");
        const qint64 afterStop = shop.start(1, jobNo, inHouse, "2026-03-02 13:10:00");
        QCOMPARE(shop.openJobs(1), 4);

        QDateTime stop = at("2026-03-02 12:00:00");
        QDateTime laterWork;
        const TimeLogResult result = SignOutEmployee(folder.db(), 1, true, &stop, {}, &laterWork);
        QVERIFY2(result.done(), qPrintable(result.error));
        // The period begun after the stop holds the later work, so the earlier one closes.
        QCOMPARE(laterWork, at("2026-03-02 13:10:00"));
        QCOMPARE(shop.timeStatus(work), QStringLiteral("D"));
        QCOMPARE(shop.accumTime(work), 5.5);
        QCOMPARE(shop.value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {work}).toInt(), 1);
        QCOMPARE(shop.timeStatus(meeting), QStringLiteral("F"));
        QCOMPARE(shop.accumTime(meeting), 3.0);
        QCOMPARE(shop.timeStatus(sent), QStringLiteral("A"));
        QCOMPARE(shop.timeStatus(afterStop), QStringLiteral("A"));
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("A")); // the later stretch is still active
        QCOMPARE(shop.totalHours(jobNo), 5.5);
        const QString signOut = QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?");
        QCOMPARE(folder.scalar(signOut, {period}).toString(), QStringLiteral("2026-03-02 12:00:00"));
        QVERIFY(folder.scalar(signOut, {nextPeriod}).isNull());
        QCOMPARE(shop.openJobs(1), 2);
        QVERIFY(shop.signedIn(1));

        QDateTime evening = at("2026-03-02 17:00:00");
        QVERIFY(SignOutEmployee(folder.db(), 1, false, &evening).done());
        QCOMPARE(shop.timeStatus(afterStop), QStringLiteral("D"));
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("D"));
        QCOMPARE(shop.openJobs(1), 1); // the contractor row stays active
        QVERIFY(!shop.signedIn(1));
    }

    void signOutWithoutWork() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1, 3, true); // a wrong count is put right
        const qint64 period = shop.signIn(1, "2026-03-02 22:00:00");
        QDateTime stop;
        QVERIFY(SignOutEmployee(folder.db(), 1, false, &stop, clockAt(at("2026-03-03 06:05:00"))).done());
        QCOMPARE(stop, at("2026-03-03 06:05:00"));
        QCOMPARE(
            folder.scalar(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {period}).toString(),
            QStringLiteral("2026-03-03 06:05:00"));
        QCOMPARE(shop.openJobs(1), 0);
        QVERIFY(!shop.signedIn(1));
    }

    // The office closes a stretch at a time before it began: no hours, nothing added.
    void officeCloseBeforeStart() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(6);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 36);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 10:00:00");
        double hours = -1;
        const TimeLogResult result = CloseTimeLogRowAt(folder.db(), id, at("2026-03-02 08:00:00"), &hours);
        QVERIFY2(result.done(), qPrintable(result.error));
        QCOMPARE(hours, 0.0);
        QCOMPARE(shop.timeStatus(id), QStringLiteral("D"));
        QCOMPARE(shop.accumTime(id), 0.0);
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("D"));
        QCOMPARE(shop.operHours(jobOper), 0.0);
        QCOMPARE(shop.totalHours(jobNo), 0.0);
        QCOMPARE(shop.shopCost(jobNo), Money());
        QCOMPARE(shop.openJobs(1), 0);
    }

    void officeCloseUsesJobRateAndFinishesOverhead() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 overhead = shop.operation(QStringLiteral("O"));
        const qint64 jobNo = shop.job(6, 45, true);
        shop.jobOper(jobNo, 1, oper, 36);
        const qint64 work = shop.start(1, jobNo, oper, "2026-03-02 06:50:00");
        const qint64 meeting = shop.start(1, 0, overhead, "2026-03-02 06:50:00");
        QVERIFY(CloseTimeLogRowAt(folder.db(), work, at("2026-03-02 10:20:00")).done());
        QVERIFY(CloseTimeLogRowAt(folder.db(), meeting, at("2026-03-02 10:20:00")).done());
        QCOMPARE(shop.shopCost(jobNo), money("26.25"));
        QCOMPARE(shop.timeStatus(meeting), QStringLiteral("F"));
        QCOMPARE(shop.openJobs(1), 0);
        QCOMPARE(CloseTimeLogRowAt(folder.db(), work, at("2026-03-02 11:00:00")).outcome,
                 TimeLogOutcome::AlreadyClosed);
    }

    void deleteRefusesActiveAndClearsStatus() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 10);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00");
        const TimeLogResult refused = DeleteTimeLogRow(folder.db(), id);
        QCOMPARE(refused.outcome, TimeLogOutcome::Failed);
        QVERIFY(!refused.error.isEmpty());
        QDateTime stop = at("2026-03-02 09:00:00");
        QVERIFY(SuspendTimeLogRow(folder.db(), id, 0, 0, false, &stop).done());
        QVERIFY(SetJobOperStatus(folder.db(), jobNo, oper, QStringLiteral("F")).done());
        ClearOperOutcome cleared = ClearOperOutcome::Failed;
        QVERIFY(DeleteTimeLogRow(folder.db(), id, &cleared).done());
        QCOMPARE(cleared, ClearOperOutcome::ClearedFinished);
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral(" "));
        QCOMPARE(shop.totalHours(jobNo), 0.0);
        QCOMPARE(DeleteTimeLogRow(folder.db(), id).outcome, TimeLogOutcome::Failed);
    }

    void deleteRefusesARecordWithoutStatus() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(1);
        shop.jobOper(jobNo, 1, oper, 10);
        const qint64 id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00");
        // Nobody can tell whether such a record still runs: it is kept like an active one.
        folder.exec(QStringLiteral("UPDATE TimeLog SET Status = NULL WHERE ID = ?"), {id});
        const TimeLogResult refused = DeleteTimeLogRow(folder.db(), id);
        QCOMPARE(refused.outcome, TimeLogOutcome::Failed);
        QVERIFY(!refused.error.isEmpty());
        QCOMPARE(
            folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE ID = ?"), {id}).toLongLong(), 1);
    }

    void deleteSignInPeriod_data() {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("closed, unnamed") << true << false << true;
        QTest::newRow("open") << false << false << false;
        QTest::newRow("named by a time record") << true << true << false;
    }
    void deleteSignInPeriod() {
        QFETCH(bool, closed);
        QFETCH(bool, named);
        QFETCH(bool, deleted);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        const qint64 period = shop.signIn(
            1, "2026-03-02 06:00:00", closed ? QVariant(QStringLiteral("2026-03-02 14:00:00")) : QVariant());
        if (named)
            folder.exec(QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, SignID) "
                                       "VALUES (1, 0, 1, 'F', ?)"),
                        {period});
        const TimeLogResult result = DeleteSignInPeriod(folder.db(), period);
        QCOMPARE(result.done(), deleted);
        QCOMPARE(result.error.isEmpty(), deleted);
        QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Sign_In WHERE ID = ?"), {period}).toInt(),
                 deleted ? 0 : 1);
        QCOMPARE(DeleteSignInPeriod(folder.db(), period + 100).outcome, TimeLogOutcome::Failed);
    }

    // A period typed in the office: a new one gets its own key, a changed one keeps it, a vanished one
    // fails; the employee's SignedIn goes only when the corrected period is the latest.
    void officeSignInPeriods() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        shop.employee(2);
        const qint64 other = shop.signIn(2, "2026-03-02 06:00:00");
        qint64 added = 0;
        QVERIFY(
            WriteSignInPeriod(folder.db(), 1, 0, at("2026-03-02 06:00:00"), at("2026-03-02 14:00:00"), &added)
                .done());
        QVERIFY(added != 0 && added != other);
        qint64 changed = 0;
        QVERIFY(WriteSignInPeriod(folder.db(), 1, added, at("2026-03-02 06:30:00"), at("2026-03-02 14:30:00"),
                                  &changed)
                    .done());
        QCOMPARE(changed, added);
        QCOMPARE(shop.value(QStringLiteral("SELECT Sign_In FROM Sign_In WHERE ID = ?"), {added}).toString(),
                 QStringLiteral("2026-03-02 06:30:00"));
        QCOMPARE(shop.value(QStringLiteral("SELECT Sign_Out FROM Sign_In WHERE ID = ?"), {added}).toString(),
                 QStringLiteral("2026-03-02 14:30:00"));
        QCOMPARE(WriteSignInPeriod(folder.db(), 1, added + other + 100, at("2026-03-02 06:00:00"),
                                   at("2026-03-02 07:00:00"))
                     .outcome,
                 TimeLogOutcome::Failed);

        // Employee 1 is signed in on a later period: correcting the earlier one leaves SignedIn.
        const qint64 later = shop.signIn(1, "2026-03-03 06:00:00");
        folder.exec(QStringLiteral("UPDATE Employee SET SignedIn = 1 WHERE EmpID = 1"));
        bool cleared = true;
        QVERIFY(SignOutAfterPeriodEdit(folder.db(), 1, added, &cleared).done());
        QVERIFY(!cleared);
        QCOMPARE(shop.value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 1"), {}).toInt(), 1);
        QVERIFY(SignOutAfterPeriodEdit(folder.db(), 1, later, &cleared).done());
        QVERIFY(cleared);
        QCOMPARE(shop.value(QStringLiteral("SELECT SignedIn FROM Employee WHERE EmpID = 1"), {}).toInt(), 0);
    }

    void partsQty() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 id = shop.start(1, 0, oper, "2026-03-02 07:00:00");
        QDateTime stop = at("2026-03-02 08:00:00");
        QVERIFY(SuspendTimeLogRow(folder.db(), id, 0, 0, true, &stop).done());
        QVERIFY(SetTimeLogPartsQty(folder.db(), id, 12, 2).done());
        QCOMPARE(shop.value(QStringLiteral("SELECT PartsQty FROM TimeLog WHERE ID = ?"), {id}).toInt(), 12);
        QCOMPARE(shop.value(QStringLiteral("SELECT PartsScrap FROM TimeLog WHERE ID = ?"), {id}).toInt(), 2);
        QCOMPARE(shop.value(QStringLiteral("SELECT PartsFlag FROM TimeLog WHERE ID = ?"), {id}).toInt(), 0);
        QCOMPARE(SetTimeLogPartsQty(folder.db(), id + 1, 1, 0).outcome, TimeLogOutcome::Failed);
    }

    // Parts counts are whole numbers however a record gets them, on either engine.
    void partsCountsAreWholeNumbers_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("suspended with counts") << "suspend";
        QTest::newRow("counts entered later") << "set";
        QTest::newRow("record entered by hand") << "hand";
    }
    void partsCountsAreWholeNumbers() {
        QFETCH(QString, write);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(10);
        shop.jobOper(jobNo, 1, oper, 20);
        qint64 id = 0;
        if (write == QLatin1String("hand")) {
            HandTimeLogRow row;
            row.empID = 1;
            row.jobNo = jobNo;
            row.operNo = oper;
            row.startDate = at("2026-03-02 07:00:00");
            row.finishDate = at("2026-03-02 08:00:00");
            row.accumTime = 1;
            row.partsQty = 4;
            row.partsScrap = 1;
            QVERIFY(AddTimeLogRow(folder.db(), row, &id).done());
        } else {
            id = shop.start(1, jobNo, oper, "2026-03-02 07:00:00");
            QDateTime stop = at("2026-03-02 08:00:00");
            const bool later = write == QLatin1String("set");
            QVERIFY(SuspendTimeLogRow(folder.db(), id, later ? 0 : 4, later ? 0 : 1, later, &stop).done());
            if (later)
                QVERIFY(SetTimeLogPartsQty(folder.db(), id, 4, 1).done());
        }
        for (const auto &[column, count] : {std::pair{"PartsQty", 4}, std::pair{"PartsScrap", 1}}) {
            const QVariant stored = shop.value(
                QStringLiteral("SELECT %1 FROM TimeLog WHERE ID = ?").arg(QLatin1String(column)), {id});
            // The drivers read a 64-bit column as signed (SQLite) or unsigned (PostgreSQL) 64 bits.
            QVERIFY2(QList<int>({QMetaType::LongLong, QMetaType::ULongLong}).contains(stored.metaType().id()),
                     stored.metaType().name());
            QCOMPARE(stored.toLongLong(), count);
            if (TestProgramFolder::engine() == Engine::SQLite)
                QCOMPARE(shop.value(QStringLiteral("SELECT typeof(%1) FROM TimeLog WHERE ID = ?")
                                        .arg(QLatin1String(column)),
                                    {id})
                             .toString(),
                         QStringLiteral("integer"));
        }
    }

    // Eight workstations start and suspend stretches on one job at once: no hours are lost.
    void workstationsStartAndSuspend() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        constexpr int kWorkstations = 8;
        constexpr int kStretches = 200;
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(6);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 36);
        for (int i = 1; i <= kWorkstations; ++i)
            shop.employee(i);
        const QStringList failures =
            runWorkstations(folder, kWorkstations, [&](QSqlDatabase db, int workstation) -> QString {
                const QDateTime base = at("2026-03-02 06:00:00");
                for (int i = 0; i < kStretches; ++i) {
                    qint64 id = 0;
                    TimeLogResult result = untilNotBusy([&] {
                        return StartTimeLogRow(db, workstation + 1, jobNo, oper, false, {}, 0, &id,
                                               clockAt(base));
                    });
                    if (!result.done())
                        return result.error;
                    QDateTime stop = base.addSecs(60 * (15 + (i * 37 + workstation * 11) % 91));
                    result = untilNotBusy([&] { return SuspendTimeLogRow(db, id, 1, 0, false, &stop); });
                    if (!result.done())
                        return QStringLiteral("suspend: %1").arg(result.error);
                }
                return QString();
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog WHERE Status = 'D'")).toInt(),
                 kWorkstations * kStretches);
        const double sum = folder.scalar(QStringLiteral("SELECT SUM(AccumTime) FROM TimeLog")).toDouble();
        QCOMPARE(cents(shop.totalHours(jobNo)), cents(sum));
        QCOMPARE(cents(shop.operHours(jobOper)), cents(sum));
        QCOMPARE(shop.shopCost(jobNo), Money::fromDouble(shop.totalHours(jobNo)).multiply(6));
        for (int i = 1; i <= kWorkstations; ++i)
            QCOMPARE(shop.openJobs(i), 0);
    }

    // Eight workstations race to close the same stretches: each is closed and counted once.
    void workstationsRaceToClose() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        Shop shop(folder);
        constexpr int kWorkstations = 8;
        constexpr int kStretches = 200;
        shop.employee(1);
        const qint64 oper = shop.operation(QStringLiteral("I"));
        const qint64 jobNo = shop.job(6);
        const qint64 jobOper = shop.jobOper(jobNo, 1, oper, 36);
        std::vector<qint64> ids;
        const QDateTime base = at("2026-03-02 06:00:00");
        {
            Transaction transaction(folder.db());
            for (int i = 0; i < kStretches; ++i) {
                qint64 id = 0;
                QVERIFY(
                    StartTimeLogRow(folder.db(), 1, jobNo, oper, false, {}, 0, &id, clockAt(base)).done());
                ids.push_back(id);
            }
            QVERIFY(transaction.commit());
        }
        std::mutex mutex;
        int closes = 0;
        const QStringList failures =
            runWorkstations(folder, kWorkstations, [&](QSqlDatabase db, int workstation) -> QString {
                int mine = 0;
                for (int i = 0; i < kStretches; ++i) {
                    // Half go forwards and half backwards, so they meet on every row.
                    const qint64 id = ids[workstation % 2 ? i : kStretches - 1 - i];
                    QDateTime stop = base.addSecs(60 * (15 + (id * 37) % 91));
                    const TimeLogResult result =
                        untilNotBusy([&] { return SuspendTimeLogRow(db, id, 0, 0, false, &stop); });
                    if (result.outcome == TimeLogOutcome::Failed)
                        return result.error;
                    if (result.done())
                        ++mine;
                }
                std::lock_guard<std::mutex> lock(mutex);
                closes += mine;
                return QString();
            });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(closes, kStretches);
        const double sum = folder.scalar(QStringLiteral("SELECT SUM(AccumTime) FROM TimeLog")).toDouble();
        QVERIFY(sum > 0);
        QCOMPARE(cents(shop.totalHours(jobNo)), cents(sum));
        QCOMPARE(cents(shop.operHours(jobOper)), cents(sum));
        QCOMPARE(shop.shopCost(jobNo), Money::fromDouble(shop.totalHours(jobNo)).multiply(6));
        QCOMPARE(shop.openJobs(1), 0);
        QCOMPARE(shop.operStatus(jobOper), QStringLiteral("D"));
    }
};

QTEST_GUILESS_MAIN(TestTimeLog)
#include "tst_timelog.moc"
