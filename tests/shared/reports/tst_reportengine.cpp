#include "Barcode.h"
#include "Dialect.h"
#include "Globals.h"
#include "MessageRecorder.h"
#include "ReportPreviewWindow.h"
#include "ReportEngine.h"
#include "SelectionFormula.h"
#include "TestFiles.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

// A report file of just a query and a layout, with any other sections before them.
QString reportText(const QString &query, const QString &layout, const QString &sections = QString()) {
    return sections + QStringLiteral("\n[query]\n") + query + QStringLiteral("\n[layout]\n") + layout +
           QLatin1Char('\n');
}

// The bars across the middle of a barcode, a character for every step pixels.
QString bars(const QImage &image, int step) {
    QString row;
    for (int x = 0; step > 0 && x < image.width(); x += step)
        row += qGray(image.pixel(x, image.height() / 2)) < 128 ? QLatin1Char('|') : QLatin1Char(' ');
    return row;
}

bool hasBlackAndWhite(const QImage &image) {
    bool black = false, white = false;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            black |= gray < 64;
            white |= gray > 192;
        }
    return black && white;
}

// A customer, three catalogue operations and job 1234 routed through them (entered out
// of order, so the traveler has to sort them), plus job 1235 that a selection leaves out.
void addJobs(const TestProgramFolder &folder) {
    folder.exec(QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (7, 'Northwind Aerospace')"));
    folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES "
                               "(1, 'Saw Cut Stock', 'I'), (2, 'CNC Mill', 'I'), (3, 'Anodize', 'C')"));
    folder.exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, JobDueDate) "
                       "VALUES (1234, 7, 'PO-5581', 'BRK-100', 'Mounting bracket', 250, '2024-03-14'), "
                       "(1235, 7, 'PO-5582', 'PIN-9', 'Dowel pin', 40, '2024-04-01')"));
    folder.exec(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, EstOper) VALUES "
                       "(1234, 30, 3, 0), (1234, 10, 1, 0.5), (1234, 20, 2, 3.25), (1235, 10, 2, 1)"));
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void parseChecksTheFile_data();
    void parseChecksTheFile();
    void parseReadsTheSettings();
    void loadTakesOnlyProgramFolderFiles_data();
    void loadTakesOnlyProgramFolderFiles();
    void unreadableFileIsInUse();
    void runFailuresGiveTheirCodes_data();
    void runFailuresGiveTheirCodes();
    void closedDatabaseIsADatabaseError();
    void layoutNamesRowsGroupsAndTotals_data();
    void layoutNamesRowsGroupsAndTotals();
    void amountsFollowTheRule_data();
    void amountsFollowTheRule();
    void groupsStartNewPages();
    void travelerListsOperationsWithJobBarcode();
    void travelerPrintsToPdf();
    void groupsComeAsTheirRowsAreRead_data();
    void groupsComeAsTheirRowsAreRead();
    void laterRowsAreThoseOfWhenTheReportRan();
    void wholeNumbersPastTheLargestHaveNoTotal();
    void selectionFormulaPicksTheJob();
    void thousandsOfPickedRecords_data();
    void thousandsOfPickedRecords();
    void code39Images_data();
    void code39Images();
    void shippedTemplatesRun_data();
    void shippedTemplatesRun();
    void catalogueFilesAreShipped();
};

void TestReportEngine::initTestCase() {
    // Dates and money are written the shop's way; pin one so the texts are known.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestReportEngine::parseChecksTheFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    const QString query = QStringLiteral("SELECT 1 AS \"T.a\" WHERE {selection}");
    const QString layout = QStringLiteral("<p>{{#rows}}{{T.a}}{{/rows}}</p>");
    QTest::newRow("good") << reportText(query, layout, QStringLiteral("# a comment\n[report]\ntitle = T\n"))
                          << ReportCode::Success;
    QTest::newRow("no layout") << QStringLiteral("[query]\n") + query << ReportCode::UnableToLoad;
    QTest::newRow("no query") << QStringLiteral("[layout]\n") + layout << ReportCode::UnableToLoad;
    QTest::newRow("no selection token")
        << reportText(QStringLiteral("SELECT 1 AS \"T.a\""), layout) << ReportCode::UnableToLoad;
    QTest::newRow("not a select") << reportText(QStringLiteral("DELETE FROM Job WHERE {selection}"), layout)
                                  << ReportCode::UnableToLoad;
    QTest::newRow("unknown section") << reportText(query, layout, QStringLiteral("[sort]\n"))
                                     << ReportCode::UnableToLoad;
    QTest::newRow("section twice") << reportText(query, layout) + QStringLiteral("[query]\n") + query
                                   << ReportCode::UnableToLoad;
    QTest::newRow("text before a section")
        << QStringLiteral("title\n") + reportText(query, layout) << ReportCode::UnableToLoad;
    QTest::newRow("bad field name") << reportText(query, layout,
                                                  QStringLiteral("[fields]\nJob.JobNo, JobNo\n"))
                                    << ReportCode::UnableToLoad;
    QTest::newRow("unknown setting") << reportText(query, layout, QStringLiteral("[report]\ncolour = red\n"))
                                     << ReportCode::UnableToLoad;
    QTest::newRow("margins too wide")
        << reportText(query, layout, QStringLiteral("[report]\nmargins = 120\n")) << ReportCode::UnableToLoad;
    QTest::newRow("group without column")
        << reportText(query, layout, QStringLiteral("[group]\nnewpage = yes\n")) << ReportCode::UnableToLoad;
    QTest::newRow("unclosed section tag")
        << reportText(query, QStringLiteral("{{#rows}}{{T.a}}")) << ReportCode::UnableToLoad;
}

void TestReportEngine::parseChecksTheFile() {
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(codeOf(ParseReport(text)), code);
}

void TestReportEngine::parseReadsTheSettings() {
    const ReportLoad load = ParseReport(QStringLiteral("[report]\r\n"
                                                       "title = Open Jobs\r\n"
                                                       "page = A4\r\n"
                                                       "orientation = landscape\r\n"
                                                       "margins = 10 20 30 40\r\n"
                                                       "pagenumbers = no\r\n"
                                                       "columns = 3\r\n"
                                                       "[fields]\r\n"
                                                       "Job.JobNo, Customer.*\r\n"
                                                       "Job.PONo\r\n"
                                                       "[group]\r\n"
                                                       "by = Job.JobNo, Customer.CustID\r\n"
                                                       "newpage = yes\r\n"
                                                       "[query]\r\n"
                                                       "SELECT 1 WHERE {selection}\r\n"
                                                       "[layout]\r\n"
                                                       "<p>x</p>\r\n"));
    QCOMPARE(codeOf(load), ReportCode::Success);
    const auto &report = std::get<ReportDefinition>(load);
    QCOMPARE(report.title, QStringLiteral("Open Jobs"));
    QCOMPARE(report.pageLayout.pageSize().id(), QPageSize::A4);
    QCOMPARE(report.pageLayout.orientation(), QPageLayout::Landscape);
    QCOMPARE(report.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(40, 10, 20, 30));
    QCOMPARE(report.pageNumbers, false);
    QCOMPARE(report.columns, 3);
    QCOMPARE(report.fields, QStringList({"Job.JobNo", "Customer.*", "Job.PONo"}));
    QCOMPARE(report.groupBy, QStringList({"Job.JobNo", "Customer.CustID"}));
    QCOMPARE(report.groupNewPage, true);
    QCOMPARE(report.query, QStringLiteral("SELECT 1 WHERE {selection}"));
    QCOMPARE(report.layout, QStringLiteral("<p>x</p>"));
}

void TestReportEngine::loadTakesOnlyProgramFolderFiles_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("code");
    QTest::newRow("in the folder") << "Good.rpt" << ReportCode::Success;
    QTest::newRow("other letter case") << "GOOD.RPT" << ReportCode::Success;
    QTest::newRow("missing") << "Missing.rpt" << ReportCode::ReportNotFound;
    QTest::newRow("no name") << "" << ReportCode::ReportNotFound;
    QTest::newRow("a folder") << "sub" << ReportCode::ReportNotFound;
    QTest::newRow("parent folder") << "../Outside.rpt" << ReportCode::InvalidFileName;
    QTest::newRow("sub-folder") << "sub/Inside.rpt" << ReportCode::InvalidFileName;
    QTest::newRow("backslash") << "sub\\Inside.rpt" << ReportCode::InvalidFileName;
}

void TestReportEngine::loadTakesOnlyProgramFolderFiles() {
    QFETCH(QString, fileName);
    QFETCH(int, code);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    // Every one of these exists, so only the name decides.
    const QString good = reportText(QStringLiteral("SELECT 1 WHERE {selection}"), QStringLiteral("x"));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("inner/sub")));
    ProgramFolder = folder.filePath(QStringLiteral("inner"));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("inner/Good.rpt")), good));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("inner/sub/Inside.rpt")), good));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("Outside.rpt")), good));
    QCOMPARE(codeOf(LoadReport(fileName)), code);
}

void TestReportEngine::unreadableFileIsInUse() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Locked.rpt"));
    QVERIFY(writeFile(path, reportText(QStringLiteral("SELECT 1 WHERE {selection}"), QStringLiteral("x"))));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    if (QFile probe(path); probe.open(QIODevice::ReadOnly))
        QSKIP("file permissions do not bind this user");
    QCOMPARE(codeOf(LoadReport(QStringLiteral("Locked.rpt"))), ReportCode::ReportInUse);
}

void TestReportEngine::runFailuresGiveTheirCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("start"); // how the failure's detail begins
    const QString refused =
        QStringLiteral("query: The database could not carry out the work.\n\nError code: ");
    const QString layout = QStringLiteral("{{#rows}}{{Job.JobNo}}{{/rows}}");
    const QString jobs = QStringLiteral("SELECT Job.JobNo AS \"Job.JobNo\" FROM Job WHERE {selection}");
    QTest::newRow("field not allowed") << reportText(jobs, layout, QStringLiteral("[fields]\nJob.JobNo\n"))
                                       << "{Job.PONo} = 'A'" << ReportCode::FormulaError << QString();
    QTest::newRow("no fields at all")
        << reportText(jobs, layout) << "{Job.JobNo} = 1" << ReportCode::FormulaError << QString();
    QTest::newRow("syntax error") << reportText(
                                         QStringLiteral("SELECT JobNo FROM Job WHERE {selection} ORDER"),
                                         layout)
                                  << "" << ReportCode::UnableToLoad << refused;
    QTest::newRow("no such table") << reportText(QStringLiteral("SELECT 1 FROM Jobs WHERE {selection}"),
                                                 layout)
                                   << "" << ReportCode::UnableToLoad << refused;
    QTest::newRow("fields of no table") << reportText(jobs, layout, QStringLiteral("[fields]\nJobs.*\n"))
                                        << "" << ReportCode::UnableToLoad << QString();
    QTest::newRow("query that writes")
        << reportText(QStringLiteral("WITH x AS (SELECT 1) DELETE FROM Job WHERE {selection}"), layout) << ""
        << ReportCode::UnableToLoad << QString();
    QTest::newRow("group column not in the query")
        << reportText(jobs, layout, QStringLiteral("[group]\nby = Job.PONo\n")) << ""
        << ReportCode::UnableToLoad << QString();
    QTest::newRow("barcode of no column")
        << reportText(jobs, QStringLiteral("{{#rows}}{{{barcode.Job.PONo}}}{{/rows}}")) << ""
        << ReportCode::UnableToLoad << QString();
    QTest::newRow("two statements")
        << reportText(
               QStringLiteral("SELECT JobNo AS \"Job.JobNo\" FROM Job WHERE {selection}; DELETE FROM Job"),
               layout)
        << "" << ReportCode::UnableToLoad << QString();
    QTest::newRow("runs") << reportText(jobs, layout) << "" << ReportCode::Success << QString();
}

void TestReportEngine::runFailuresGiveTheirCodes() {
    QFETCH(QString, text);
    QFETCH(QString, formula);
    QFETCH(int, code);
    QFETCH(QString, start);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    folder.exec(QStringLiteral("INSERT INTO Job (JobNo) VALUES (1)"));
    const ReportRun run = runText(text, formula);
    QCOMPARE(codeOf(run), code);
    QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toInt(), 1);
    // What the log keeps of a query the engine refused is told in the system's words, the engine's
    // code and its own words on the detail line, never the driver's.
    const auto *error = std::get_if<ReportError>(&run);
    const QString detail = error ? error->detail : QString();
    QVERIFY2(detail.startsWith(start), qPrintable(detail));
    for (const char *raw : {"QPSQL", "QSQLITE", "Unable to"})
        QVERIFY2(!detail.contains(QLatin1String(raw)), qPrintable(detail));
}

void TestReportEngine::closedDatabaseIsADatabaseError() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    MainDatabase().close();
    QCOMPARE(codeOf(runText(reportText(QStringLiteral("SELECT 1 WHERE {selection}"), QStringLiteral("x")))),
             ReportCode::DatabaseError);
}

void TestReportEngine::layoutNamesRowsGroupsAndTotals_data() {
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("text");
    QTest::newRow("rows in order, dotted names") << ""
                                                 << "{{#rows}}{{T.name}};{{/rows}}"
                                                 << "bolt;<nut>;;";
    QTest::newRow("row flags") << ""
                               << "{{#rows}}{{index}}{{#first}}F{{/first}}{{#last}}L{{/last}}{{/rows}}"
                               << "1F23L";
    QTest::newRow("empty value is false") << ""
                                          << "{{#rows}}{{^T.name}}none{{/T.name}}{{/rows}}"
                                          << "none";
    QTest::newRow("count and totals") << ""
                                      << "{{count}} {{sum.T.qty}} {{sum.T.price}}|{{sum.T.name}}|"
                                      << "3 7 1.75||";
    QTest::newRow("lines of columns") << "[report]\ncolumns = 2\n"
                                      << "{{#rows}}{{#linestart}}[{{/linestart}}{{T.qty}}"
                                         "{{#lineend}}]{{/lineend}}{{/rows}}"
                                      << "[52][0]";
    QTest::newRow("groups with their totals")
        << "[group]\nby = T.kind\n"
        << "{{#groups}}{{T.kind}}:{{count}}/{{sum.T.qty}}{{#newpage}}!{{/newpage}} {{/groups}}"
        << "a:2/7 b:1/0 ";
    QTest::newRow("formatting")
        << ""
        << "{{#money}}1234.5{{/money}} {{#hours}}2{{/hours}} {{#date}}2024-03-14 "
           "08:00:00{{/date}} {{#longdate}}2024-03-14{{/longdate}} {{#date}}soon{{/date}} "
           "{{#datetime}}2024-03-14 13:05:09{{/datetime}} {{#currency}}120{{/currency}} "
           "{{#price}}23.5{{/price}}"
        << "1,234.50 2.00 3/14/2024 Thursday, March 14, 2024 soon 3/14/2024 1:05:09 PM $120.00 23.5000";
    QTest::newRow("title") << "[report]\ntitle = Parts\n"
                           << "{{title}}"
                           << "Parts";
}

void TestReportEngine::layoutNamesRowsGroupsAndTotals() {
    QFETCH(QString, sections);
    QFETCH(QString, layout);
    QFETCH(QString, text);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString query = QStringLiteral(
        "SELECT column1 AS \"T.kind\", column2 AS \"T.name\", column3 AS \"T.qty\", column4 AS \"T.price\" "
        "FROM (VALUES ('a', 'bolt', 5, 0.5), ('a', '<nut>', 2, 1.25), ('b', NULL, 0, NULL)) AS v WHERE "
        "{selection}");
    const ReportRun run = runText(reportText(query, layout, sections));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    // Each row and group is a block of its own; the text runs on across them.
    QCOMPARE(reportOf(run)->plainText().remove(QLatin1Char('\n')), text);
}

void TestReportEngine::amountsFollowTheRule_data() {
    QTest::addColumn<int>("rule"); // -1 none installed, 0 says no, 1 says yes
    QTest::addColumn<QString>("text");
    QTest::newRow("no rule: amounts shown") << -1 << "12.50|12.5000|$3.00|cost|0.50";
    QTest::newRow("rule says yes") << 1 << "12.50|12.5000|$3.00|cost|0.50";
    QTest::newRow("rule says no") << 0 << "||||0.50";
}

void TestReportEngine::amountsFollowTheRule() {
    QFETCH(int, rule);
    QFETCH(QString, text);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    CurrencySymbol = QStringLiteral("$");
    if (rule >= 0)
        SetAmountsShownRule([rule] { return rule == 1; });
    const ReportRun run = runText(reportText(
        QStringLiteral("SELECT 12.5 AS \"T.price\", 0.5 AS \"T.hours\" WHERE {selection}"),
        QStringLiteral("{{#rows}}{{#money}}{{T.price}}{{/money}}|{{#price}}{{T.price}}{{/price}}|"
                       "{{#currency}}3{{/currency}}|"
                       "{{#showmoney}}cost{{/showmoney}}|{{#hours}}{{T.hours}}{{/hours}}{{/rows}}")));
    SetAmountsShownRule({});
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    QCOMPARE(reportOf(run)->plainText(), text);
}

void TestReportEngine::groupsStartNewPages() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(reportText(
        QStringLiteral("SELECT column1 AS \"N.x\" FROM (VALUES (1), (2), (3)) AS v WHERE {selection}"),
        QStringLiteral("{{#groups}}<p{{#newpage}} style=\"page-break-before: always\"{{/newpage}}>Part "
                       "{{N.x}}</p>{{/groups}}"),
        QStringLiteral("[group]\nby = N.x\nnewpage = yes\n")));
    const RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QCOMPARE(report->pageCount(), 3);
    for (const RenderedReport::Placement &placed : report->placements())
        QCOMPARE(report->blockText(placed.block), QStringLiteral("Part %1").arg(placed.page + 1));
}

void TestReportEngine::travelerListsOperationsWithJobBarcode() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_Traveler.rpt")));
    addJobs(folder);
    folder.exec(QStringLiteral("DELETE FROM Job WHERE JobNo = 1235"));

    const ReportRun run = RunReport(QStringLiteral("Job_Traveler.rpt"), QString());
    const RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QCOMPARE(report->pageCount(), 1);

    const QString text = report->plainText();
    for (const char *expected : {"Job 1234", "Northwind Aerospace", "PO-5581", "BRK-100", "250"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    const qsizetype saw = text.indexOf(QLatin1String("Saw Cut Stock"));
    const qsizetype mill = text.indexOf(QLatin1String("CNC Mill"));
    const qsizetype anodize = text.indexOf(QLatin1String("Anodize"));
    QVERIFY(saw >= 0 && saw < mill && mill < anodize);
    QVERIFY(text.contains(QLatin1String("3.75"))); // estimated hours in total

    QCOMPARE(report->images().size(), 1);
    const QImage barcode = report->images().first().second;
    QVERIFY(!barcode.isNull());
    // The bars are those of the job number, whatever size the layout draws them at.
    const QImage narrow = Code39Image(QStringLiteral("1234"), 1, 1);
    QCOMPARE(bars(barcode, barcode.width() / narrow.width()), bars(narrow, 1));
    QVERIFY(hasBlackAndWhite(report->pageImage(0, 0.5)));
}

void TestReportEngine::travelerPrintsToPdf() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_Traveler.rpt")));
    addJobs(folder);
    const ReportRun run = RunReport(QStringLiteral("Job_Traveler.rpt"), QString());
    const RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QCOMPARE(report->pageCount(), 2); // a page per job

    const QString saved = folder.filePath(QStringLiteral("saved.pdf"));
    QCOMPARE(report->writePdf(saved), ReportCode::Success);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(printed);
    QCOMPARE(report->print(printer), ReportCode::Success);
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QCOMPARE(report->writePdf(folder.filePath(QStringLiteral("no/such/folder.pdf"))),
             ReportCode::FileIoError);

    for (const QString &path : {saved, printed}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 5000);
    }
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess process;
    process.start(pdftotext, {saved, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char *expected :
         {"Saw Cut Stock", "CNC Mill", "Anodize", "Job 1234", "Job 1235", "Page 2 of 2"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// A grouped report's groups of one page each, 400 rows in groups of four.
QString numberedGroups(const QString &failing, const QString &after) {
    const QString query = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "SELECT (i + 3) / 4 AS \"Customer.CustID\", i AS \"Customer.Company\", %1 AS \"Customer.City\" "
        "FROM n WHERE {selection}");
    return reportText(query.arg(failing),
                      QStringLiteral("{{#groups}}<p>[{{Customer.CustID}}:{{#rows}}{{Customer.Company}},{{/rows}}]</p>"
                                     "{{/groups}}") +
                          after,
                      QStringLiteral("[fields]\nCustomer.*\n[group]\nby = Customer.CustID\n"));
}

void TestReportEngine::groupsComeAsTheirRowsAreRead_data() {
    QTest::addColumn<QString>("after");   // what the layout shows after the groups
    QTest::addColumn<bool>("failsLate");  // rows after the 300th cannot be read
    QTest::addColumn<int>("groups");      // the groups printed
    QTest::addColumn<bool>("countShown"); // the layout shows the count of the whole list
    QTest::newRow("every row read") << QString() << false << 100 << false;
    QTest::newRow("the count of the whole list shown") << QStringLiteral("<p>{{count}} rows</p>") << false << 100 << true;
    QTest::newRow("the database fails on a later row") << QString() << true << 75 << false;
}

// A grouped report draws its first page from its first groups, before the rest of its rows are
// read; what it prints in the end is every group, or, should the database fail meanwhile, the
// groups read before, with the failure told.
void TestReportEngine::groupsComeAsTheirRowsAreRead() {
    QFETCH(QString, after);
    QFETCH(bool, failsLate);
    QFETCH(int, groups);
    QFETCH(bool, countShown);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    // SQLite fails on the absolute value of the lowest whole number, the server on a division by zero.
    const bool server = EngineOf(MainDatabase()) == Engine::PostgreSQL;
    const QString failing = !failsLate ? QStringLiteral("0")
                            : server   ? QStringLiteral("CASE WHEN i > 300 THEN 1 / (i - 301) ELSE 0 END")
                                       : QStringLiteral("abs(-9223372036854775807 - (i > 300))");
    ReportRun run = runText(numberedGroups(failing, after));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QVERIFY(!report->pageImage(0).isNull());
    const QString printed = report->plainText().remove(QLatin1Char('\n'));
    QCOMPARE(printed.count(QLatin1Char('[')), groups);
    const int last = 4 * groups;
    QVERIFY2(printed.contains(
                 QStringLiteral("[%1:%2,%3,%4,%5,]").arg(groups).arg(last - 3).arg(last - 2).arg(last - 1).arg(last)),
             qPrintable(printed.right(100)));
    QCOMPARE(printed.endsWith(QStringLiteral("400 rows")), countShown);
    QCOMPARE(report->readFailure().isEmpty(), !failsLate);

    // The preview of it tells of the failure.
    MessageRecorder recorder;
    ReportPreviewWindow window(std::move(std::get<std::unique_ptr<RenderedReport>>(run)));
    QCOMPARE(recorder.texts().size(), failsLate ? 1 : 0);
    if (failsLate)
        QVERIFY2(recorder.texts().constFirst().startsWith(
                     QStringLiteral("The rest of this report could not be read from the database")),
                 qPrintable(recorder.texts().constFirst()));
}

// Rows read after page one is drawn are those of the database as it stood when the report ran,
// whatever the program writes meanwhile.
void TestReportEngine::laterRowsAreThoseOfWhenTheReportRan() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    folder.exec(QStringLiteral("INSERT INTO Customer (CustID, Company) WITH RECURSIVE n(i) AS "
                               "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) SELECT i, 'Co ' || i FROM n"));
    const QString text = reportText(
        QStringLiteral("SELECT (CustID + 3) / 4 AS \"Customer.City\", Company AS \"Customer.Company\" "
                       "FROM Customer WHERE {selection} ORDER BY CustID"),
        QStringLiteral("{{#groups}}<p>[{{Customer.City}}:{{#rows}}{{Customer.Company}},{{/rows}}]</p>{{/groups}}"),
        QStringLiteral("[fields]\nCustomer.*\n[group]\nby = Customer.City\n"));
    ReportRun run = runText(text);
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QVERIFY(!report->pageImage(0).isNull());
    QVERIFY(report->htmlMade() < 0.5);
    folder.exec(QStringLiteral("UPDATE Customer SET Company = 'Renamed' WHERE CustID > 200"));
    folder.exec(QStringLiteral("DELETE FROM Customer WHERE CustID > 300"));
    const QString printed = report->plainText().remove(QLatin1Char('\n'));
    QCOMPARE(printed.count(QLatin1Char('[')), 100);
    QVERIFY2(printed.contains(QStringLiteral("[100:Co 397,Co 398,Co 399,Co 400,]")), qPrintable(printed.right(200)));
    QVERIFY(!printed.contains(QStringLiteral("Renamed")));
}

// Whole numbers that add up past the largest there is print no total, rather than one that wrapped
// round; the column's other totals and the other columns' are left as they are.
void TestReportEngine::wholeNumbersPastTheLargestHaveNoTotal() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString query = QStringLiteral(
        "SELECT column1 AS \"T.big\", column2 AS \"T.qty\" FROM (VALUES (9223372036854775807, 2), (1, 3)) AS v "
        "WHERE {selection}");
    const ReportRun run = runText(reportText(query, QStringLiteral("{{sum.T.big}}|{{sum.T.qty}}")));
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    QCOMPARE(reportOf(run)->plainText().trimmed(), QStringLiteral("|5"));
}

void TestReportEngine::selectionFormulaPicksTheJob() {
    if (!std::holds_alternative<SqlCondition>(
            TranslateFormula(QStringLiteral("{Job.JobNo} = 1"), {QStringLiteral("Job.JobNo")})))
        QSKIP("selection formulas are not translated yet");
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_Traveler.rpt")));
    addJobs(folder);
    // As the job window writes it: the field in other letter case.
    const ReportRun run = RunReport(QStringLiteral("Job_Traveler.rpt"), QStringLiteral("{Job.jobno} = 1235"));
    const RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    const QString text = report->plainText();
    QVERIFY(text.contains(QLatin1String("Dowel pin")));
    QVERIFY(!text.contains(QLatin1String("Mounting bracket")));
    QCOMPARE(report->pageCount(), 1);
}

void TestReportEngine::thousandsOfPickedRecords_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("formula");
    const QString numbers =
        QStringLiteral("(WITH RECURSIVE m(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM m WHERE x < 5000) "
                       "SELECT x, 'k' || x AS t FROM m) AS n");
    QStringList whole, texts;
    for (int x = 1; x < 6000; x += 2) {
        whole << QStringLiteral("{N.x} = %1").arg(x);
        texts << QStringLiteral("{N.t} = 'k%1'").arg(x);
    }
    const QString one = QStringLiteral("SELECT x AS \"N.x\" FROM %1 WHERE {selection}").arg(numbers);
    QTest::newRow("whole numbers") << one << whole.join(QLatin1String(" or "));
    QTest::newRow("texts") << one << texts.join(QLatin1String(" OR "));
    QTest::newRow("the selection twice")
        << QStringLiteral("SELECT x AS \"N.x\" FROM %1 WHERE x <= 2500 AND {selection} UNION ALL "
                          "SELECT x FROM %1 WHERE x > 2500 AND {selection}")
               .arg(numbers)
        << whole.join(QLatin1String(" or "));
}

// A selection of thousands of records picked one by one (the lines a results window lists) selects
// just them, each value bound where it belongs, however often the query names the selection.
void TestReportEngine::thousandsOfPickedRecords() {
    QFETCH(QString, query);
    QFETCH(QString, formula);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(
        reportText(query, QStringLiteral("{{count}} {{sum.N.x}}"), QStringLiteral("[fields]\nN.x\nN.t\n")),
        formula);
    QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
    // the odd numbers up to 4999
    QCOMPARE(reportOf(run)->plainText().trimmed(), QStringLiteral("2500 6250000"));
}

void TestReportEngine::code39Images_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("job number") << "1234" << true;
    QTest::newRow("command") << "+12%" << true;
    QTest::newRow("badge with security characters") << "$47/" << true;
    QTest::newRow("small letters") << "ab-1" << true;
    QTest::newRow("not in Code 39") << "A#1" << false;
    QTest::newRow("empty") << "" << false;
}

void TestReportEngine::code39Images() {
    QFETCH(QString, text);
    QFETCH(bool, drawn);
    const QImage image = Code39Image(text);
    QCOMPARE(!image.isNull(), drawn);
    if (!drawn)
        return;
    QVERIFY(hasBlackAndWhite(image));
    QVERIFY(image.width() > image.height());
    QCOMPARE(image, Code39Image(text.toUpper()));
    // A character more makes the symbol wider; a taller symbol keeps its width.
    QVERIFY(Code39Image(text + QLatin1Char('0')).width() > image.width());
    QCOMPARE(Code39Image(text, 4, 80).width(), image.width());
}

void TestReportEngine::shippedTemplatesRun_data() {
    QTest::addColumn<QString>("fileName");
    const QStringList names = QDir(shippedReportFolder()).entryList({QStringLiteral("*.rpt")});
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Every shipped report runs on an empty database and on one with a job in it.
void TestReportEngine::shippedTemplatesRun() {
    QFETCH(QString, fileName);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), fileName));
    for (const bool withJobs : {false, true}) {
        if (withJobs)
            addJobs(folder);
        for (const bool amounts : {true, false}) {
            SetAmountsShownRule([amounts] { return amounts; });
            const ReportRun run = RunReport(fileName, QString());
            SetAmountsShownRule({});
            QVERIFY2(reportOf(run), qPrintable(detailOf(run)));
            QVERIFY(!reportOf(run)->pageImage(0, 0.25).isNull());
        }
    }
}

void TestReportEngine::catalogueFilesAreShipped() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QSqlQuery q = folder.exec(QStringLiteral("SELECT FileName FROM Reports"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        QVERIFY2(QFile::exists(shippedReport(q.value(0).toString())), qPrintable(q.value(0).toString()));
    }
    QVERIFY(rows > 0);
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
