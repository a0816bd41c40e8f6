#include "Money.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "TimeLog.h"
#include "TimeRecordDelete.h"

#include <QtTest>

namespace {

QDateTime at(const char *text) {
    return TimeLogTimeFromText(QString::fromLatin1(text));
}

// Job 1 of quantity 4 costed at the job's rate of 50.00 (OneShopRate), with the in-house operation 10
// whose own rate is 40.00, and employee 7 signed in at 07:00 on 2024-03-04 in period P.
class Shop {
public:
    explicit Shop(const TestProgramFolder &folder) : m_folder(folder) {
        m_folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) "
                                     "VALUES (10, 'Turning', 'I')"));
        m_folder.exec(
            QStringLiteral("INSERT INTO Job (JobNo, PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                           "TotalHours, JobShopCost) VALUES (1, 'PO', 'Part', 4, 1, 50, 0, 0)"));
        jobOper =
            m_folder.insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, "
                                           "OperShopRate, Status) VALUES (1, 1, 10, 0, 40, ' ')"),
                            {}, QStringLiteral("ID"));
        m_folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, "
                                     "SignedIn) VALUES (7, 'Ann', 'Smith', 'Active', 0, 1)"));
        period = m_folder.insert(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (7, ?)"),
                                 {QStringLiteral("2024-03-04 07:00:00")}, QStringLiteral("ID"));
    }

    qint64 start(const char *when) const {
        qint64 id = 0;
        const QDateTime time = at(when);
        const TimeLogResult result =
            StartTimeLogRow(m_folder.db(), 7, 1, 10, false, QString(), period, &id, [time] { return time; });
        if (!result.done())
            qWarning("%s", qPrintable(result.error));
        return id;
    }
    qint64 stretch(const char *from, const char *to) const {
        const qint64 id = start(from);
        QDateTime stop = at(to);
        const TimeLogResult result = SuspendTimeLogRow(m_folder.db(), id, 0, 0, false, &stop);
        if (!result.done())
            qWarning("%s", qPrintable(result.error));
        return id;
    }
    void closeAt(qint64 id, const char *when) const {
        const TimeLogResult result = CloseTimeLogRowAt(m_folder.db(), id, at(when));
        if (!result.done())
            qWarning("%s", qPrintable(result.error));
    }

    // Operation hours, job hours and job shop cost, as the database holds them.
    QString figures() const {
        return QStringLiteral("%1 / %2 / %3")
            .arg(
                m_folder.scalar(QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {jobOper})
                    .toDouble(),
                0, 'f', 2)
            .arg(m_folder.scalar(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = 1")).toDouble(), 0,
                 'f', 2)
            .arg(
                Money::fromSql(m_folder.scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 1")))
                    .toString(4));
    }
    qint64 count(const QString &table) const {
        return m_folder.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    qint64 jobOper = 0;
    qint64 period = 0;

private:
    const TestProgramFolder &m_folder;
};

} // namespace

class TestTimeRecordDelete : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void deletingAClosedRecordTakesItsHoursOffExactly();
    void activeAndSuspendedSelection();
    void recordWithoutStatusIsKept();
    void vanishedRecordIsPassedOver();
    void lastRecordOfAFinishedOperationClearsIt();
    void failureHalfWayLeavesEverything();
    void signInPeriods();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<Shop> m_shop;
};

void TestTimeRecordDelete::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<Shop>(*m_folder);
}

void TestTimeRecordDelete::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

void TestTimeRecordDelete::deletingAClosedRecordTakesItsHoursOffExactly() {
    m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = m_shop->start("2024-03-04 07:45:00");
    QCOMPARE(m_shop->figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
    m_shop->closeAt(r2, "2024-03-04 11:15:00");
    QCOMPARE(m_shop->figures(), QStringLiteral("4.25 / 4.25 / 53.1250"));

    const TimeRecordDeleteResult deleted = DeleteTimeRecord(m_folder->db(), r2);
    QCOMPARE(deleted.outcome, RecordDeleteOutcome::Deleted);
    QCOMPARE(deleted.empID, 7);
    QCOMPARE(m_shop->figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));

    // Again: the record is gone, and nothing changes.
    QCOMPARE(DeleteTimeRecord(m_folder->db(), r2).outcome, RecordDeleteOutcome::Missing);
    QCOMPARE(m_shop->figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 1);
}

void TestTimeRecordDelete::activeAndSuspendedSelection() {
    const qint64 r1 = m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = m_shop->stretch("2024-03-04 07:45:00", "2024-03-04 11:15:00");
    const qint64 r3 = m_shop->start("2024-03-04 11:15:00");
    QCOMPARE(m_shop->figures(), QStringLiteral("4.25 / 4.25 / 53.1250"));

    const TimeRecordDeleteResult active = DeleteTimeRecord(m_folder->db(), r3);
    QCOMPARE(active.outcome, RecordDeleteOutcome::Active);
    QCOMPARE(active.empID, 7);
    QCOMPARE(DeleteTimeRecord(m_folder->db(), r1).outcome, RecordDeleteOutcome::Deleted);
    QCOMPARE(DeleteTimeRecord(m_folder->db(), r2).outcome, RecordDeleteOutcome::Deleted);

    QCOMPARE(m_shop->figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Status FROM TimeLog WHERE ID = ?"), {r3}).toString(),
             QStringLiteral("A"));
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 1);
}

void TestTimeRecordDelete::recordWithoutStatusIsKept() {
    const qint64 id = m_folder->insert(
        QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, StartDate) VALUES (7, 1, 10, ?)"),
        {QStringLiteral("2024-03-04 08:00:00")}, QStringLiteral("ID"));
    QCOMPARE(DeleteTimeRecord(m_folder->db(), id).outcome, RecordDeleteOutcome::Active);
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 1);
}

void TestTimeRecordDelete::vanishedRecordIsPassedOver() {
    const qint64 id = m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    m_folder->exec(QStringLiteral("DELETE FROM TimeLog WHERE ID = ?"), {id});
    const TimeRecordDeleteResult result = DeleteTimeRecord(m_folder->db(), id);
    QCOMPARE(result.outcome, RecordDeleteOutcome::Missing);
    QCOMPARE(DeleteSignInRecord(m_folder->db(), m_shop->period + 100).outcome, RecordDeleteOutcome::Missing);
}

void TestTimeRecordDelete::lastRecordOfAFinishedOperationClearsIt() {
    const qint64 id = m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'F' WHERE ID = ?"), {m_shop->jobOper});
    const TimeRecordDeleteResult result = DeleteTimeRecord(m_folder->db(), id);
    QCOMPARE(result.outcome, RecordDeleteOutcome::Deleted);
    QCOMPARE(result.cleared, ClearOperOutcome::ClearedFinished);
    QCOMPARE(result.operNo, 10);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {m_shop->jobOper})
                 .toString(),
             QStringLiteral(" "));
}

void TestTimeRecordDelete::failureHalfWayLeavesEverything() {
    const qint64 id = m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    // The record goes first, then the job's figures are written: that write fails.
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("Job"), QStringLiteral("UPDATE"),
                          QStringLiteral("job refused"), {}, &error),
             qPrintable(error));
    const TimeRecordDeleteResult result = DeleteTimeRecord(m_folder->db(), id);
    QCOMPARE(result.outcome, RecordDeleteOutcome::Failed);
    QVERIFY2(result.error.contains(QStringLiteral("job refused")), qPrintable(result.error));
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("Job"), &error));
    QCOMPARE(m_shop->count(QStringLiteral("TimeLog")), 1);
    QCOMPARE(m_shop->figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
    // Nothing is left open: the next delete goes through.
    QCOMPARE(DeleteTimeRecord(m_folder->db(), id).outcome, RecordDeleteOutcome::Deleted);
    QCOMPARE(m_shop->figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
}

void TestTimeRecordDelete::signInPeriods() {
    const QSqlDatabase db = m_folder->db();
    // Open.
    QCOMPARE(DeleteSignInRecord(db, m_shop->period).outcome, RecordDeleteOutcome::Active);
    // Closed, with a time record that names it.
    m_shop->stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    m_folder->exec(QStringLiteral("UPDATE Sign_In SET Sign_Out = '2024-03-04 15:30:00' WHERE ID = ?"),
                   {m_shop->period});
    const SignInDeleteResult related = DeleteSignInRecord(db, m_shop->period);
    QCOMPARE(related.outcome, RecordDeleteOutcome::Related);
    QCOMPARE(related.signIn, at("2024-03-04 07:00:00"));
    QCOMPARE(related.signOut, at("2024-03-04 15:30:00"));
    // Closed and named by nothing.
    const qint64 free = m_folder->insert(
        QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (7, ?, ?)"),
        {QStringLiteral("2024-03-05 07:00:00"), QStringLiteral("2024-03-05 15:00:00")}, QStringLiteral("ID"));
    QCOMPARE(DeleteSignInRecord(db, free).outcome, RecordDeleteOutcome::Deleted);
    QCOMPARE(m_shop->count(QStringLiteral("Sign_In")), 1);
}

QTEST_MAIN(TestTimeRecordDelete)
#include "tst_timerecorddelete.moc"
