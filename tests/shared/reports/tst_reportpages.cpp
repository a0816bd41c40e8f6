#include "Globals.h"
#include "Money.h"
#include "ReportEngine.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

namespace {

// Rows numbered 1..count with as many extra lines as `lines` gives for each.
QString numbersQuery(int count) {
    return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                          "SELECT x AS \"N.x\", x % 7 AS \"N.lines\", (x - 1) / 10 AS \"N.g\" FROM n "
                          "WHERE {selection} ORDER BY x")
        .arg(count);
}

double printableHeight(const RenderedReport &report) {
    return report.pageLayout().paintRectPixels(RenderedReport::LayoutDpi).height();
}

// Every block is on a page whole, in order, once (a block taller than a page on pages of
// its own, one after another).
void checkNothingCut(const RenderedReport &report) {
    const double room = printableHeight(report);
    const QList<RenderedReport::Placement> placed = report.placements();
    QList<int> seen(report.blocks().blocks.size(), 0);
    int lastBlock = -1, lastPage = 0;
    double lastTop = -1;
    for (const RenderedReport::Placement &p : placed) {
        QVERIFY2(p.top >= -0.01, qPrintable(QStringLiteral("block %1 starts above its page").arg(p.block)));
        QVERIFY2(p.bottom <= room + 0.01,
                 qPrintable(QStringLiteral("block %1 runs past the foot of page %2 (%3 > %4)")
                                .arg(p.block)
                                .arg(p.page + 1)
                                .arg(p.bottom)
                                .arg(room)));
        QVERIFY(p.block >= lastBlock);
        QVERIFY(p.page >= lastPage);
        if (p.page == lastPage && p.block != lastBlock)
            QVERIFY(p.top >= lastTop);
        ++seen[p.block];
        if (seen.at(p.block) > 1) // only a block taller than a page comes again, on the next page
            QCOMPARE(p.page, lastPage + 1);
        lastBlock = p.block;
        lastPage = p.page;
        lastTop = p.top;
    }
    for (int b = 0; b < seen.size(); ++b)
        QVERIFY2(seen.at(b) >= 1, qPrintable(QStringLiteral("block %1 is on no page").arg(b)));
    QCOMPARE(report.pageCount(), placed.isEmpty() ? 1 : placed.last().page + 1);
}

// The text of each page of a PDF.
QStringList pdfPages(const QString &path) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(120000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void addEmployees(const TestProgramFolder &folder, int count) {
    QSqlQuery q(folder.db());
    q.prepare(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus) "
                             "VALUES (?, ?, ?, ?, 'Active')"));
    for (int i = 1; i <= count; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Fern%1").arg(i));
        q.addBindValue(QStringLiteral("Okafor%1").arg(i));
        q.addBindValue(i % 3 ? QStringLiteral("Machinist") : QStringLiteral("Lead Machinist, Second Shift"));
        QVERIFY(q.exec());
    }
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void blocksAreNeverCut_data();
    void blocksAreNeverCut();
    void labelSheetPrintsWholeLabels();
    void groupsStartPagesAndKeepTheirHeader();
    void tallBlockRunsOverPagesOfItsOwn();
    void tableHeadRepeatsOnEveryPage();
    void rowTooTallForTheHeadGoesWithout();
    void moneyPrintsAsMoneyFormats_data();
    void moneyPrintsAsMoneyFormats();
    void layoutCanBeDoneInSlices();
    void plainRowsLookLikeRichText_data();
    void plainRowsLookLikeRichText();
    void badgeSheetPrintsEveryBadgeWhole();
    void longJobListPdfHasEveryJobOnce();
};

void TestReportPages::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestReportPages::blocksAreNeverCut_data() {
    QTest::addColumn<QString>("report");
    const QString settings = QStringLiteral("[report]\npage = A5\nmargins = 10\n");
    QTest::newRow("rows of uneven heights")
        << settings + QStringLiteral("[query]\n") + numbersQuery(120) +
               QStringLiteral("\n[layout]\n<p>Title</p>{{#rows}}<p>Row {{N.x}}{{#N.lines}}<br>more<br>"
                              "more{{/N.lines}}</p>{{/rows}}<p>The end</p>\n");
    QTest::newRow("table rows of uneven heights")
        << settings + QStringLiteral("[query]\n") + numbersQuery(150) +
               QStringLiteral("\n[layout]\n<table border=\"1\" cellpadding=\"2\" width=\"100%\">"
                              "<thead><tr><th>No.</th><th>Text</th></tr></thead>{{#rows}}<tr><td>{{N.x}}</td>"
                              "<td>x{{#N.lines}}<br>more<br>more<br>more{{/N.lines}}</td></tr>{{/rows}}"
                              "<tr><td colspan=\"2\">{{count}} rows</td></tr></table>\n");
    QTest::newRow("groups of rows")
        << settings + QStringLiteral("[group]\nby = N.g\n[query]\n") + numbersQuery(140) +
               QStringLiteral(
                   "\n[layout]\n{{#groups}}<h2>Group {{N.g}}</h2><table border=\"1\" width=\"100%\">"
                   "{{#rows}}<tr><td>{{N.x}}{{#N.lines}}<br>more{{/N.lines}}</td></tr>{{/rows}}"
                   "</table><p>{{count}} in group</p>{{/groups}}\n");
}

void TestReportPages::blocksAreNeverCut() {
    QFETCH(QString, report);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(report);
    RenderedReport *rendered = reportOf(run);
    QVERIFY2(rendered, qPrintable(detailOf(run)));
    QVERIFY(rendered->pageCount() > 3);
    checkNothingCut(*rendered);
}

void TestReportPages::labelSheetPrintsWholeLabels() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    addEmployees(folder, 44);
    const ReportRun run = runText(QStringLiteral(
        "[report]\npage = Letter\nmargins = 10\npagenumbers = no\ncolumns = 3\n"
        "[query]\nSELECT EmpID AS \"E.id\", FirstName AS \"E.first\", Position AS \"E.pos\" FROM Employee "
        "WHERE {selection} ORDER BY EmpID\n"
        "[layout]\n<table border=\"1\" cellpadding=\"20\" "
        "width=\"100%\">{{#rows}}{{#linestart}}<tr>{{/linestart}}"
        "<td width=\"33%\"><b>{{E.first}}</b><br>{{E.pos}}<br><br>ID {{E.id}}</td>"
        "{{#lineend}}</tr>{{/lineend}}{{/rows}}</table>\n"));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    checkNothingCut(*report);

    // A line of three labels is one block; the last line holds the last two.
    QList<int> rows;
    for (int b = 0; b < report->blocks().blocks.size(); ++b)
        if (report->blocks().blocks.at(b).kind == ReportBlock::Row)
            rows.append(b);
    QCOMPARE(rows.size(), 15);
    for (int line = 0; line < rows.size(); ++line) {
        const QString text = report->blockText(rows.at(line));
        for (int i = line * 3 + 1; i <= qMin(44, line * 3 + 3); ++i) {
            QVERIFY2(text.contains(QStringLiteral("Fern%1\n").arg(i)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("ID %1").arg(i)), qPrintable(text));
        }
    }
    QVERIFY(report->pageCount() >= 2);
}

void TestReportPages::groupsStartPagesAndKeepTheirHeader() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    // With a new page for each group, each header tops its page; without, a header that
    // would be left at the foot of a page goes over with its first row.
    for (const bool newPage : {true, false}) {
        const ReportRun run = runText(
            QStringLiteral("[report]\npage = A5\nmargins = 10\n[group]\nby = N.g\nnewpage = %1\n[query]\n")
                .arg(newPage ? QStringLiteral("yes") : QStringLiteral("no")) +
            numbersQuery(95) +
            QStringLiteral("\n[layout]\n{{#groups}}<h1{{#newpage}} style=\"page-break-before: always\""
                           "{{/newpage}}>Group {{N.g}}</h1>{{#rows}}<p>Row {{N.x}}<br>{{#N.lines}}more<br>"
                           "{{/N.lines}}</p>{{/rows}}{{/groups}}\n"));
        RenderedReport *report = reportOf(run);
        QVERIFY2(report, qPrintable(detailOf(run)));
        checkNothingCut(*report);
        const QList<RenderedReport::Placement> placed = report->placements();
        const auto &blocks = report->blocks().blocks;
        int headers = 0;
        for (int i = 0; i < placed.size(); ++i) {
            if (blocks.at(placed.at(i).block).kind != ReportBlock::GroupHeader)
                continue;
            ++headers;
            QVERIFY(i + 1 < placed.size());
            QCOMPARE(placed.at(i + 1).page, placed.at(i).page);
            if (newPage)
                QCOMPARE(placed.at(i).page, headers - 1);
        }
        QCOMPARE(headers, 10);
        QVERIFY(report->pageCount() >= (newPage ? 10 : 3));
    }
}

void TestReportPages::tallBlockRunsOverPagesOfItsOwn() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(
        QStringLiteral("[report]\npage = A5\nmargins = 10\n[query]\nSELECT column1 AS \"T.n\", column2 AS "
                       "\"T.tall\" FROM (VALUES (1, NULL), (2, 1), (3, NULL)) AS v WHERE {selection}\n[layout]\n"
                       "{{#rows}}<p>Row {{T.n}}</p>{{#T.tall}}<p>") +
        QStringLiteral("a line<br>").repeated(160) + QStringLiteral("</p>{{/T.tall}}{{/rows}}\n"));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    checkNothingCut(*report);
    const QList<RenderedReport::Placement> placed = report->placements();
    QList<int> pagesOfTall;
    for (const RenderedReport::Placement &p : placed)
        if (p.block == 1)
            pagesOfTall.append(p.page);
    QVERIFY(pagesOfTall.size() >= 3);
    QCOMPARE(pagesOfTall.first(), 1); // not after row 1 on its page
    QCOMPARE(placed.first().page, 0);
    QCOMPARE(placed.last().page, pagesOfTall.last() + 1); // row 3 after it, on a new page
    QCOMPARE(report->pageCount(), pagesOfTall.last() + 2);
}

void TestReportPages::tableHeadRepeatsOnEveryPage() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(
        QStringLiteral("[report]\npage = A5\nmargins = 10\n[query]\n") + numbersQuery(200) +
        QStringLiteral("\n[layout]\n<p>List</p><table border=\"1\" width=\"100%\"><thead><tr><th>Number</th>"
                       "<th>Twice</th></tr></thead>{{#rows}}<tr><td>Row {{N.x}}</td><td>{{N.lines}}</td></tr>"
                       "{{/rows}}</table>\n"));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    checkNothingCut(*report);
    const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
    QCOMPARE(report->writePdf(pdf), ReportCode::Success);
    const QStringList pages = pdfPages(pdf);
    if (pages.isEmpty())
        QSKIP("pdftotext is not installed");
    QCOMPARE(pages.size(), report->pageCount());
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages.at(p).contains(QLatin1String("Number")), qPrintable(QString::number(p + 1)));
        QVERIFY(pages.at(p).contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
    }
    QCOMPARE(pages.join(QString()).count(QRegularExpression(QStringLiteral("\\bRow \\d+\\b"))), 200);
}

void TestReportPages::rowTooTallForTheHeadGoesWithout() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    // Rows of n lines under a head; the second row fits a page alone, but not below the head.
    const auto report = [](int lines) {
        return runText(
            QStringLiteral("[report]\npage = A5\nmargins = 10\n[query]\nSELECT column1 AS \"T.n\", "
                           "column2 AS \"T.tall\" FROM (VALUES (1, NULL), (2, 1)) AS v WHERE {selection}\n"
                           "[layout]\n<table border=\"1\" width=\"100%\"><thead><tr><th>Head</th></tr>"
                           "</thead>{{#rows}}<tr><td>Row {{T.n}}{{#T.tall}}%1{{/T.tall}}</td></tr>{{/rows}}"
                           "</table>\n")
                .arg(QStringLiteral("<br>x").repeated(lines)));
    };
    const auto heights = [&](int lines) {
        const ReportRun run = report(lines);
        const QList<RenderedReport::Placement> placed = reportOf(run)->placements();
        return std::pair(placed.at(0).bottom - placed.at(0).top, placed.last().bottom - placed.last().top);
    };
    const auto [head, row] = heights(0); // the opening block is the head
    const double perLine = (heights(10).second - row) / 10;
    const ReportRun one = report(0);
    const double room = printableHeight(*reportOf(one));
    // Rows about as tall as the page less half the head.
    const int lines = int((room - head / 2 - row) / perLine);
    for (int n = lines - 1; n <= lines + 1; ++n) {
        const ReportRun run = report(n);
        RenderedReport *rendered = reportOf(run);
        QVERIFY2(rendered, qPrintable(detailOf(run)));
        checkNothingCut(*rendered);
    }
}

void TestReportPages::moneyPrintsAsMoneyFormats_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("expected");
    for (const double value : {2.675, 1.005, 1.115, -0.125, 1234567.895})
        QTest::newRow(qPrintable(QString::number(value)))
            << QStringLiteral("(%1)").arg(value, 0, 'g', 17)
            << QStringLiteral("{{#rows}}{{#money}}{{T.x}}{{/money}}{{/rows}}")
            << Money::fromDouble(value).formatNumber(2);
    QTest::newRow("sum of 0.1 three times")
        << "(0.1), (0.1), (0.1)"
        << "{{#money}}{{sum.T.x}}{{/money}}" << Money::fromDouble(0.3).formatNumber(2);
    QTest::newRow("sum of amounts to four places")
        << "(0.00005), (0.00005)"
        << "{{#money}}{{sum.T.x}}{{/money}}" << Money::fromDouble(0.0001).formatNumber(2);
    QTest::newRow("whole numbers add up exactly") << "(9007199254740993), (1)"
                                                  << "{{sum.T.x}}"
                                                  << "9007199254740994";
}

void TestReportPages::moneyPrintsAsMoneyFormats() {
    QFETCH(QString, values);
    QFETCH(QString, layout);
    QFETCH(QString, expected);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(QStringLiteral("[query]\nSELECT column1 AS \"T.x\" FROM (VALUES %1) AS v WHERE "
                                                 "{selection}\n[layout]\n%2\n")
                                      .arg(values, layout));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    QCOMPARE(report->plainText(), expected);
}

void TestReportPages::layoutCanBeDoneInSlices() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run = runText(QStringLiteral("[report]\npage = A5\n[query]\n") + numbersQuery(400) +
                                  QStringLiteral("\n[layout]\n{{#rows}}<p>Row {{N.x}}</p>{{/rows}}\n"));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    // The first page can be drawn before the rest is laid out.
    QVERIFY(!report->pageImage(0, 0.25).isNull());
    QVERIFY(!report->isLaidOut());
    QVERIFY(report->pagesReady() >= 1);
    QVERIFY(report->layoutProgress() < 1.0);
    int slices = 0;
    while (!report->layOutFor(0))
        ++slices;
    QVERIFY(slices > 10);
    QVERIFY(report->isLaidOut());
    QCOMPARE(report->pagesReady(), report->pageCount());
    QCOMPARE(report->layoutProgress(), 1.0);
}

void TestReportPages::plainRowsLookLikeRichText_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("allPlain");
    QTest::newRow("list with borders")
        << "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: "
           "collapse; border-color: #808080\"><thead><tr "
           "bgcolor=\"#e0e0e0\"><th>No.</th><th>Text</th><th>Amount</th>"
           "</tr></thead>"
        << "<tr><td align=\"right\">{{N.x}}</td><td>{{N.text}}</td><td align=\"right\">{{#money}}{{N.x}}"
           "{{/money}}</td></tr>"
        << true;
    QTest::newRow("list without borders")
        << "<table width=\"100%\" cellpadding=\"2\"><tr><th>No.</th><th>Text</th></tr>"
        << "<tr><td>{{N.x}}</td><td align=\"center\">{{N.text}}</td></tr>" << true;
    QTest::newRow("some rows not plain")
        << "<table width=\"100%\" border=\"1\" cellpadding=\"4\" style=\"border-collapse: collapse\">"
        << "<tr><td>{{N.x}}</td><td>{{#N.bold}}<b>{{/N.bold}}{{N.text}}{{#N.bold}}</b>{{/N.bold}}</td></tr>"
        << false;
}

void TestReportPages::plainRowsLookLikeRichText() {
    QFETCH(QString, table);
    QFETCH(QString, row);
    QFETCH(bool, allPlain);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString text = QStringLiteral(
        "[report]\npage = A5\nmargins = 10\n[query]\nWITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
        "FROM n "
        "WHERE x < 60) SELECT x AS \"N.x\", CASE x % 4 WHEN 0 THEN 'a longer text that runs over two lines "
        "or three "
        "in its cell, with &amp; and <angles>' WHEN 1 THEN '' ELSE 'Bracket ' || x END AS \"N.text\", "
        "CASE WHEN x % 5 = 0 THEN 1 END AS \"N.bold\" FROM n WHERE "
        "{selection}\n[layout]\n<p>Rows</p>%1{{#rows}}%2"
        "{{/rows}}</table>\n");
    const ReportRun plain = runText(text.arg(table, row));
    const ReportRun rich = runText(text.arg(table, row));
    QVERIFY2(reportOf(plain) && reportOf(rich), qPrintable(detailOf(plain)));
    reportOf(rich)->setPlainRows(false);
    QCOMPARE(reportOf(plain)->pageCount(), reportOf(rich)->pageCount());
    QCOMPARE(reportOf(plain)->placements().size(), reportOf(rich)->placements().size());
    QCOMPARE(reportOf(rich)->rowsDrawnPlain(), 0);
    if (allPlain)
        QCOMPARE(reportOf(plain)->rowsDrawnPlain(), 60);
    else
        QCOMPARE(reportOf(plain)->rowsDrawnPlain(), 48); // every fifth is bold
    for (int page = 0; page < reportOf(plain)->pageCount(); ++page) {
        const QImage a = reportOf(plain)->pageImage(page, 2.0);
        const QImage b = reportOf(rich)->pageImage(page, 2.0);
        QCOMPARE(a.size(), b.size());
        // Anti-aliased edges may differ by a shade; nothing may stand elsewhere.
        qint64 differ = 0, inked = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
                inked += gb < 200;
                differ += qAbs(ga - gb) > 96;
            }
        QVERIFY2(differ * 200 <= inked, qPrintable(QStringLiteral("page %1: %2 of %3 inked pixels differ")
                                                       .arg(page + 1)
                                                       .arg(differ)
                                                       .arg(inked)));
    }
}

void TestReportPages::badgeSheetPrintsEveryBadgeWhole() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Employee_ID_Badges.rpt")));
    addEmployees(folder, 44);
    const ReportRun run = RunReport(QStringLiteral("Employee_ID_Badges.rpt"), QString());
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    checkNothingCut(*report);
    const QString pdf = folder.filePath(QStringLiteral("badges.pdf"));
    QCOMPARE(report->writePdf(pdf), ReportCode::Success);
    const QStringList pages = pdfPages(pdf);
    if (pages.isEmpty())
        QSKIP("pdftotext is not installed");
    QCOMPARE(pages.size(), report->pageCount());
    // A badge's name and its ID line are on one page, and each badge is printed once.
    for (int i = 1; i <= 44; ++i) {
        const QRegularExpression name(QStringLiteral("\\bFern%1 Okafor%1\\b").arg(i));
        const QRegularExpression id(QStringLiteral("\\bID %1\\b").arg(i));
        int onPages = 0;
        for (const QString &page : pages) {
            const bool hasName = page.contains(name);
            QCOMPARE(page.contains(id), hasName);
            onPages += hasName ? int(page.count(name)) : 0;
        }
        QCOMPARE(onPages, 1);
    }
}

void TestReportPages::longJobListPdfHasEveryJobOnce() {
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(installShippedReport(folder.path(), QStringLiteral("Job_List.rpt")));
    const int jobs = 5000;
    QVERIFY(folder.db().transaction());
    QSqlQuery q(folder.db());
    q.prepare(QStringLiteral("INSERT INTO Job (JobNo, PONo, PartNo, Description, Quantity, TotalHours, "
                             "InvoiceTotal) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= jobs; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("PO-%1").arg(i, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("P-%1").arg(i));
        q.addBindValue(i % 9 ? QStringLiteral("Bracket")
                             : QStringLiteral("Mounting bracket for the left "
                                              "hand side, anodized, two holes"));
        q.addBindValue(i % 40);
        q.addBindValue(i * 0.25);
        q.addBindValue(i * 1.005);
        QVERIFY(q.exec());
    }
    QVERIFY(folder.db().commit());
    const ReportRun run = RunReport(QStringLiteral("Job_List.rpt"), QString());
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    checkNothingCut(*report);
    const QString pdf = folder.filePath(QStringLiteral("jobs.pdf"));
    QCOMPARE(report->writePdf(pdf), ReportCode::Success);
    const QStringList pages = pdfPages(pdf);
    if (pages.isEmpty())
        QSKIP("pdftotext is not installed");
    QCOMPARE(pages.size(), report->pageCount());
    const QString all = pages.join(QString());
    QList<int> seen(jobs + 1, 0);
    static const QRegularExpression po(QStringLiteral("\\bPO-(\\d{5})\\b"));
    for (auto it = po.globalMatch(all); it.hasNext();)
        ++seen[it.next().captured(1).toInt()];
    for (int i = 1; i <= jobs; ++i)
        QVERIFY2(seen.at(i) == 1,
                 qPrintable(QStringLiteral("PO-%1 is printed %2 times").arg(i).arg(seen.at(i))));
}

QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
