#include "Globals.h"
#include "PostgresServer.h"
#include "TestReports.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString kMain = QLatin1String(kMainConnection);

// The jobs as the report lists them: job number and part number of each row, in order.
const QString kLayout = QStringLiteral("{{#rows}}[{{Job.JobNo}} {{Job.PartNo}}]{{/rows}}");

QString reportText(const QString &query) {
    return QStringLiteral("[fields]\nJob.*\n[query]\n") + query + QStringLiteral("\n[layout]\n") + kLayout +
           QLatin1Char('\n');
}

const QString kJobs =
    QStringLiteral("SELECT job.jobno AS \"Job.JobNo\", job.partno AS \"Job.PartNo\" "
                   "FROM job WHERE {selection} ORDER BY job.jobno");

bool exec(const QString &sql, QString *error = nullptr) {
    QSqlQuery query(MainDatabase());
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

int jobCount() {
    QSqlQuery query(MainDatabase());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM job")) && query.next() ? query.value(0).toInt()
                                                                                      : -1;
}

} // namespace

// Reports on a PostgreSQL database: the server connection stands as the program's main one.
class TestReportServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void selectionPicksTheRows_data();
    void selectionPicksTheRows();
    void refusedQueriesChangeNothing_data();
    void refusedQueriesChangeNothing();
    void insideATransactionTheOuterOneGoesOn();

private:
    bool m_opened = false;
};

void TestReportServer::initTestCase() {
    PostgresServer &server = PostgresServer::shared();
    if (!server.isAvailable())
        QSKIP(qPrintable(server.unavailableReason()));
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QString error;
    QVERIFY2(server.createTavexDatabase(QStringLiteral("tst_reportserver"), &error), qPrintable(error));
    m_opened = true;
    QVERIFY2(server.openConnection(kMain, QStringLiteral("tst_reportserver"), &error), qPrintable(error));
}

void TestReportServer::init() {
    QString error;
    QVERIFY2(exec(QStringLiteral("DELETE FROM job"), &error), qPrintable(error));
    QVERIFY2(
        exec(QStringLiteral("INSERT INTO job (jobno, partno) VALUES (12, 'P-12'), (13, 'P-13')"),
             &error),
        qPrintable(error));
}

void TestReportServer::cleanupTestCase() {
    if (!m_opened)
        return;
    ForgetTransactions(kMain);
    QSqlDatabase::removeDatabase(kMain);
}

void TestReportServer::selectionPicksTheRows_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << "{Job.JobNo} = 12"
                            << "[12 P-12]";
    QTest::newRow("text") << "{Job.PartNo} = 'P-13'"
                          << "[13 P-13]";
    QTest::newRow("none") << "{Job.JobNo} = 99"
                          << "";
    QTest::newRow("all") << ""
                         << "[12 P-12][13 P-13]";
}

void TestReportServer::selectionPicksTheRows() {
    QFETCH(QString, formula);
    QFETCH(QString, text);
    const ReportRun run = runText(reportText(kJobs), formula);
    const RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QCOMPARE(report->plainText().remove(QLatin1Char('\n')).trimmed(), text);
}

void TestReportServer::refusedQueriesChangeNothing_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("delete in a WITH")
        << "WITH d AS (DELETE FROM job RETURNING jobno) "
           "SELECT jobno AS \"Job.JobNo\" FROM d AS job WHERE {selection}";
    QTest::newRow("update in a WITH")
        << "WITH u AS (UPDATE job SET partno = 'X' RETURNING jobno) "
           "SELECT jobno AS \"Job.JobNo\" FROM u AS job WHERE {selection}";
    QTest::newRow("insert in a WITH")
        << "WITH i AS (INSERT INTO job (jobno) VALUES (20) RETURNING jobno) "
           "SELECT jobno AS \"Job.JobNo\" FROM i AS job WHERE {selection}";
    QTest::newRow("two statements")
        << "SELECT jobno AS \"Job.JobNo\" FROM job WHERE {selection}; DELETE FROM job";
    QTest::newRow("syntax") << "SELECT jobno AS \"Job.JobNo\" FROM job WHERE {selection} ORDER BY";
    QTest::newRow("unknown table")
        << "SELECT jobno AS \"Job.JobNo\" FROM nosuchtable WHERE {selection}";
}

void TestReportServer::refusedQueriesChangeNothing() {
    QFETCH(QString, query);
    const ReportRun run = runText(reportText(query), QStringLiteral("{Job.JobNo} = 12"));
    QCOMPARE(codeOf(run), ReportCode::UnableToLoad);
    QCOMPARE(jobCount(), 2);
    // No transaction is left open on the connection, read-only or failed: a write goes in and
    // another connection sees it.
    QString error;
    QVERIFY2(exec(QStringLiteral("UPDATE job SET partno = 'P-12b' WHERE jobno = 12"), &error),
             qPrintable(error));
    {
        QSqlDatabase other = PostgresServer::shared().addConnection(QStringLiteral("other"),
                                                                    QStringLiteral("tst_reportserver"));
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        QSqlQuery read(other);
        QVERIFY(read.exec(QStringLiteral("SELECT partno FROM job WHERE jobno = 12")) &&
                read.next());
        QCOMPARE(read.value(0).toString(), QStringLiteral("P-12b"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const ReportRun after = runText(reportText(kJobs), QStringLiteral("{Job.JobNo} = 12"));
    QVERIFY2(reportOf(after), qPrintable(detailOf(after)));
    QCOMPARE(reportOf(after)->plainText().trimmed(), QStringLiteral("[12 P-12b]"));
}

void TestReportServer::insideATransactionTheOuterOneGoesOn() {
    Transaction transaction(MainDatabase());
    QVERIFY2(transaction.isActive(), qPrintable(transaction.error()));
    QString error;
    QVERIFY2(exec(QStringLiteral("INSERT INTO job (jobno, partno) VALUES (14, 'P-14')"), &error),
             qPrintable(error));
    const ReportRun refused = runText(
        reportText(QStringLiteral("WITH d AS (DELETE FROM job RETURNING jobno) "
                                  "SELECT jobno AS \"Job.JobNo\" FROM d AS job WHERE {selection}")),
        QString());
    QCOMPARE(codeOf(refused), ReportCode::UnableToLoad);
    // The report runs on a connection of its own, so it sees what is committed, not the row the
    // transaction has yet to commit; the transaction can still write and commit.
    const ReportRun run = runText(reportText(kJobs), QStringLiteral("{Job.JobNo} >= 12"));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    QCOMPARE(reportOf(run)->plainText().remove(QLatin1Char('\n')).trimmed(), QStringLiteral("[12 P-12][13 P-13]"));
    QVERIFY2(exec(QStringLiteral("UPDATE job SET partno = 'P-14b' WHERE jobno = 14"), &error),
             qPrintable(error));
    QVERIFY2(transaction.commit(), qPrintable(transaction.error()));
    QCOMPARE(jobCount(), 3);
    const ReportRun after = runText(reportText(kJobs), QStringLiteral("{Job.JobNo} = 14"));
    QVERIFY2(reportOf(after), qPrintable(detailOf(after)));
    QCOMPARE(reportOf(after)->plainText().trimmed(), QStringLiteral("[14 P-14b]"));
}

QTEST_MAIN(TestReportServer)
#include "tst_reportserver.moc"
