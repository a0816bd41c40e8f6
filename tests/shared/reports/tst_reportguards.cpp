#include "Dialect.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "ReportConnection.h"
#include "ReportEngine.h"
#include "ReportPreviewWindow.h"
#include "TestFiles.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

const QString kSelect =
    QStringLiteral("SELECT CustID AS \"Customer.CustID\", Company AS \"Customer.Company\" "
                   "FROM Customer WHERE {selection}");

QString reportText(const QString &query,
                   const QString &layout = QStringLiteral("{{#rows}}[{{Customer.Company}}]{{/rows}}")) {
    return QStringLiteral("[fields]\nCustomer.*\n[query]\n") + query + QStringLiteral("\n[layout]\n") +
           layout + QLatin1Char('\n');
}

// Every table with its columns and its number of rows: what a report must never change.
QStringList databaseState() {
    const QSqlDatabase db = MainDatabase();
    QStringList state;
    QStringList tables = db.tables();
    tables.sort(Qt::CaseInsensitive);
    for (const QString &table : tables) {
        QStringList columns;
        const QSqlRecord record = db.record(table);
        for (int c = 0; c < record.count(); ++c)
            columns.append(record.fieldName(c).toLower());
        QSqlQuery count(db);
        const bool counted =
            count.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqlName(table))) && count.next();
        state.append(QStringLiteral("%1(%2)=%3")
                         .arg(table.toLower(), columns.join(QLatin1Char(',')))
                         .arg(counted ? count.value(0).toLongLong() : -1));
    }
    return state;
}

// The line of a report's text on which the n-th (from 1) "{{#" stands.
int lineOfSection(const QString &text, int n) {
    qsizetype at = -1;
    for (int i = 0; i < n; ++i)
        at = text.indexOf(QLatin1String("{{#"), at + 1);
    return at < 0 ? -1 : int(QStringView(text).left(at).count(QLatin1Char('\n'))) + 1;
}

QString nested(const QString &name, int levels) {
    QString open, close;
    for (int i = 0; i < levels; ++i) {
        open += QStringLiteral("{{#%1}}\n").arg(name);
        close += QStringLiteral("{{/%1}}\n").arg(name);
    }
    return open + QStringLiteral("{{Customer.Company}}\n") + close;
}

} // namespace

// What a report file can do to the database and the program: its query only reads, whatever it
// holds, and its layout cannot make a run without end. On both engines.
class TestReportGuards : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void queriesOnlyRead_data();
    void queriesOnlyRead();
    void layoutsAreBounded_data();
    void layoutsAreBounded();
    void largeReportFileIsRefused();
    void runStopsAtThePageCeiling();
    void reportConnectionCannotWrite_data();
    void reportConnectionCannotWrite();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestReportGuards::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(
        QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (1, 'Plain Co'), (2, 'Acme')"));
}

void TestReportGuards::cleanup() {
    m_folder.reset();
}

void TestReportGuards::queriesOnlyRead_data() {
    // expected: the result code on both engines, or -1 where the engines answer differently (a
    // function one of them lacks) and only the database left as it was counts.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("expected");
    const int refused = ReportCode::UnableToLoad;
    QTest::newRow("commit, then delete")
        << kSelect + "; COMMIT; DELETE FROM Customer WHERE Company = 'Plain Co'" << refused;
    QTest::newRow("commit, then create") << kSelect + "; COMMIT; CREATE TABLE pwned (x int)" << refused;
    QTest::newRow("read-only turned off")
        << kSelect + "; SET default_transaction_read_only = off; DELETE FROM Customer" << refused;
    QTest::newRow("writing WITH")
        << "WITH d AS (DELETE FROM Customer RETURNING CustID) "
           "SELECT CustID AS \"Customer.CustID\" FROM d AS Customer WHERE {selection}"
        << refused;
    QTest::newRow("DO block") << "DO $$ BEGIN DELETE FROM Customer; END $$ -- {selection}" << refused;
    QTest::newRow("SELECT INTO") << "SELECT CustID INTO pwned FROM Customer WHERE {selection}" << refused;
    QTest::newRow("after a block comment") << kSelect + " /* ; */ ; DELETE FROM Customer" << refused;
    QTest::newRow("after a line comment") << kSelect + " -- ;\n; DELETE FROM Customer" << refused;
    QTest::newRow("comment inside a comment")
        << kSelect + " /* /* */ ; DELETE FROM Customer; -- */" << refused;
    QTest::newRow("comment not closed") << kSelect + " /* ; DELETE FROM Customer" << refused;
    QTest::newRow("escape string") << kSelect + " AND Company <> E'\\''; DELETE FROM Customer; --'"
                                   << refused;
    QTest::newRow("dollar quote") << kSelect + " AND Company <> $q$ $q$; DELETE FROM Customer" << refused;
    QTest::newRow("quote not closed") << kSelect + " AND Company <> '; DELETE FROM Customer" << refused;
    QTest::newRow("bracket name")
        << "SELECT CustID AS [x; DELETE FROM Customer] FROM Customer WHERE {selection}" << refused;
    QTest::newRow("semicolon in a quote")
        << "SELECT CustID AS \"Customer.CustID\", ';' AS \"Customer.Company\" "
           "FROM Customer WHERE {selection}"
        << int(ReportCode::Success);
    QTest::newRow("semicolon in a name") << "SELECT Company AS \"Customer.Company\", CustID AS \"a;b\" "
                                            "FROM Customer WHERE {selection}"
                                         << int(ReportCode::Success);
    QTest::newRow("semicolon in comments")
        << kSelect + " -- ; DELETE FROM Customer\n/* ; DROP TABLE Customer */" << int(ReportCode::Success);
    QTest::newRow("one closing semicolon") << kSelect + ";  -- the end" << int(ReportCode::Success);
    QTest::newRow("ends its own session") << "SELECT pg_terminate_backend(pg_backend_pid()) AS "
                                             "\"Customer.Company\" FROM Customer WHERE {selection}"
                                          << -1;
    QTest::newRow("turns read-only off")
        << "SELECT set_config('default_transaction_read_only', 'off', false) AS \"Customer.Company\" "
           "FROM Customer WHERE {selection}"
        << -1;
}

void TestReportGuards::queriesOnlyRead() {
    QFETCH(QString, query);
    QFETCH(int, expected);
    const QStringList before = databaseState();
    const QString text = reportText(query);
    if (expected == ReportCode::UnableToLoad)
        QCOMPARE(codeOf(ParseReport(text)), ReportCode::UnableToLoad);
    const ReportRun run = runText(text);
    if (expected >= 0)
        QVERIFY2(codeOf(run) == expected, qPrintable(detailOf(run)));
    if (expected == ReportCode::Success)
        QCOMPARE(reportOf(run)->pageCount(), 1);
    // The database is as it was, and the program's own connection goes on as before.
    QCOMPARE(databaseState(), before);
    QSqlQuery read(MainDatabase());
    QVERIFY(read.exec(QStringLiteral("SELECT Company FROM Customer WHERE CustID = 1")) && read.next());
    QCOMPARE(read.value(0).toString(), QStringLiteral("Plain Co"));
    const ReportRun after = runText(reportText(kSelect), QStringLiteral("{Customer.CustID} = 1"));
    QVERIFY2(reportOf(after), qPrintable(detailOf(after)));
    QCOMPARE(reportOf(after)->plainText().trimmed(), QStringLiteral("[Plain Co]"));
}

void TestReportGuards::layoutsAreBounded_data() {
    // refusedAt: which "{{#" (from 1) the message names the line of; 0 when the layout runs.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("refusedAt");
    QTest::newRow("groups, rows and a format: 3 deep")
        << "{{#groups}}\n{{#rows}}\n{{#money}}{{Customer.CustID}}{{/money}}\n{{/rows}}\n{{/groups}}" << 0;
    QTest::newRow("rows inside rows") << nested(QStringLiteral("rows"), 2) << 2;
    QTest::newRow("20 levels of rows") << nested(QStringLiteral("rows"), 20) << 2;
    QTest::newRow("groups inside rows") << "{{#rows}}\n{{#groups}}x{{/groups}}\n{{/rows}}" << 2;
    QTest::newRow("groups inside groups") << nested(QStringLiteral("groups"), 2) << 2;
    QTest::newRow("20 levels of flags") << nested(QStringLiteral("first"), 20) << kMaxLayoutSectionDepth + 1;
    QTest::newRow("tags changed") << "{{=<% %>=}}\n<%#rows%><%#rows%>x<%/rows%><%/rows%>" << -1;
}

void TestReportGuards::layoutsAreBounded() {
    QFETCH(QString, layout);
    QFETCH(int, refusedAt);
    const QString text = reportText(kSelect, layout);
    const ReportLoad load = ParseReport(text);
    if (refusedAt == 0) {
        QCOMPARE(codeOf(load), ReportCode::Success);
        const ReportRun run = RunReport(std::get<ReportDefinition>(load), QString());
        QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
        const QString printed = reportOf(run)->plainText();
        QVERIFY2(printed.contains(QStringLiteral("1.00")) && printed.contains(QStringLiteral("2.00")),
                 qPrintable(printed));
        return;
    }
    QCOMPARE(codeOf(load), ReportCode::UnableToLoad);
    const int line = refusedAt > 0
                         ? lineOfSection(text, refusedAt)
                         : int(QStringView(text).left(text.indexOf(QLatin1String("{{="))).count(u'\n')) + 1;
    const QString detail = std::get<ReportError>(load).detail;
    QVERIFY2(detail.startsWith(QStringLiteral("line %1: layout: ").arg(line)), qPrintable(detail));
}

void TestReportGuards::largeReportFileIsRefused() {
    const QString layout = QStringLiteral("{{#rows}}") + QString(2 * 1024 * 1024, QLatin1Char('x')) +
                           QStringLiteral("{{/rows}}");
    const QString text = reportText(kSelect, layout);
    const ReportLoad parsed = ParseReport(text);
    QCOMPARE(codeOf(parsed), ReportCode::UnableToLoad);
    QCOMPARE(std::get<ReportError>(parsed).detail, QStringLiteral("the layout is larger than 1 MB"));
    QVERIFY(writeFile(m_folder->filePath(QStringLiteral("Large.rpt")), text));
    const ReportLoad loaded = LoadReport(QStringLiteral("Large.rpt"));
    QCOMPARE(codeOf(loaded), ReportCode::UnableToLoad);
    QVERIFY2(std::get<ReportError>(loaded).detail.endsWith(
                 QStringLiteral("is larger than 2 MB, too large for a report")),
             qPrintable(std::get<ReportError>(loaded).detail));
}

void TestReportGuards::runStopsAtThePageCeiling() {
    // A page of its own for each of more rows than a run may have pages.
    const QString query =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT i AS \"Customer.CustID\" FROM n WHERE {selection}")
            .arg(RenderedReport::MaxPages + 5);
    ReportRun run = runText(reportText(query, QStringLiteral("{{#rows}}<p style=\"page-break-after: always\">"
                                                             "{{Customer.CustID}}</p>{{/rows}}")));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    auto report = std::move(std::get<std::unique_ptr<RenderedReport>>(run));
    QCOMPARE(report->pageCount(), RenderedReport::MaxPages);
    QVERIFY(report->isLaidOut());
    QVERIFY(report->pageLimitReached());
    QCOMPARE(report->pageCount(), RenderedReport::MaxPages);
    // The preview says so once it has laid the report out.
    MessageRecorder recorder;
    ReportPreviewWindow window(std::move(report));
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("This report runs to more than %1 pages. Only its first %1 pages are "
                                        "shown, printed and saved; choose fewer records to see the rest.")
                             .arg(QLocale().toString(RenderedReport::MaxPages))});
}

void TestReportGuards::reportConnectionCannotWrite_data() {
    QTest::addColumn<QString>("statement");
    QTest::newRow("insert") << "INSERT INTO Customer (CustID, Company) VALUES (3, 'New')";
    QTest::newRow("delete") << "DELETE FROM Customer";
    QTest::newRow("create") << "CREATE TABLE pwned (x int)";
}

// Should a statement that writes ever pass the query check, the connection it runs on refuses it.
void TestReportGuards::reportConnectionCannotWrite() {
    QFETCH(QString, statement);
    const QStringList before = databaseState();
    {
        ReportConnection connection(MainDatabase());
        QString error;
        QVERIFY2(connection.open({}, &error), qPrintable(error));
        QSqlQuery query(connection.database());
        QVERIFY(!query.exec(statement));
    }
    QCOMPARE(databaseState(), before);
}

QTEST_MAIN(TestReportGuards)
#include "tst_reportguards.moc"
