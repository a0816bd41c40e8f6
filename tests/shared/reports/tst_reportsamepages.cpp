#include "Globals.h"
#include "ReportEngine.h"
#include "TestProgramFolder.h"
#include "TestReports.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// A shipped report draws the same pages whichever way it is asked for them: page one at once,
// while the rest is still to be laid out; every page after the whole report is laid out; pages
// again after later ones pushed their rows out of memory. With TAVEX_REPORT_PAGES naming a
// folder, each page is also compared with the one saved there (and saved when there is none),
// which is how a change to the engine is checked against the pages it drew before.

namespace {

// A small shop: enough jobs for the job list to run over pages (so its head repeats), and a
// little of everything else the shipped reports read.
void fillShop(const TestProgramFolder &folder) {
    QSqlQuery q(folder.db());
    folder.exec(QStringLiteral("INSERT INTO Customer (CustID, Company, City) VALUES "
                               "(7, 'Northwind Aerospace', 'Dayton'), (8, 'Acme Fixtures & Co.', 'Toledo')"));
    folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES "
                               "(1, 'Saw Cut Stock', 'I'), (2, 'CNC Mill', 'I'), (3, 'Anodize', 'C')"));
    q.prepare(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, JobDateIn, "
                       "JobDueDate, TotalHours, JobShopCost, InvoiceTotal, Shipped) "
                       "VALUES (?, ?, ?, ?, ?, ?, '2024-02-01', '2024-03-14', ?, ?, ?, ?)"));
    for (int i = 0; i < 70; ++i) {
        q.addBindValue(1200 + i);
        q.addBindValue(i % 3 == 0 ? 8 : 7);
        q.addBindValue(QStringLiteral("PO-%1").arg(5500 + i));
        q.addBindValue(QStringLiteral("BRK-%1").arg(i));
        q.addBindValue(i % 5 == 0
                           ? QStringLiteral("Mounting bracket, anodized, with a description long enough "
                                            "to run over two lines of its cell")
                           : QStringLiteral("Dowel pin"));
        q.addBindValue(10 + i);
        q.addBindValue(i * 1.25);
        q.addBindValue(i * 3.1416);
        q.addBindValue(i * 100.5);
        q.addBindValue(i % 2);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    folder.exec(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, EstOper) VALUES "
                       "(1200, 30, 3, 0), (1200, 10, 1, 0.5), (1200, 20, 2, 3.25), (1201, 10, 2, 1)"));
    q.prepare(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus) "
                             "VALUES (?, ?, ?, 'Machinist', 'Active')"));
    for (int i = 1; i <= 12; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("First%1").arg(i));
        q.addBindValue(QStringLiteral("Last%1").arg(i));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    q.prepare(QStringLiteral("INSERT INTO Vendor (Company, City) VALUES (?, 'Akron')"));
    for (int i = 1; i <= 20; ++i) {
        q.addBindValue(QStringLiteral("Vendor %1").arg(i));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// The shipped report's text with the time it was printed fixed, so that pages compare across runs;
// empty when there is no such file.
QString shippedText(const QString &fileName) {
    QFile file(shippedReport(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1String("{{printed}}"), QLatin1String("02/01/2024 08:30"));
    return text;
}

ReportRun runShipped(const QString &fileName) {
    const QString text = shippedText(fileName);
    if (text.isEmpty())
        return ReportError{ReportCode::UnableToLoad, shippedReport(fileName)};
    return runText(text);
}

// The page with its foot left out: it says "Page n" alone while later pages are laid out.
QImage withoutFoot(const RenderedReport &report, const QImage &page) {
    const int foot = report.pageLayout().marginsPixels(RenderedReport::LayoutDpi).bottom();
    return page.copy(0, 0, page.width(), page.height() - foot);
}

// Purchase orders of 1 to 23 lines (one of none), their lines' texts of different lengths, for the
// shipped order report to run over many orders.
void fillOrders(const TestProgramFolder &folder) {
    QSqlQuery q(folder.db());
    for (int po = 1; po <= 14; ++po) {
        q.prepare(QStringLiteral("INSERT INTO PO (PONumber, Title, PODate, ReqDate, Ship2Name, Ship2City) "
                                 "VALUES (?, ?, '2024-02-01', '2024-03-14', 'Tavex Machining', 'Dayton')"));
        q.addBindValue(4100 + po);
        q.addBindValue(QStringLiteral("Stock for order %1").arg(po));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        q.prepare(QStringLiteral("INSERT INTO POVendor (OrderNumber, VendorID, Company, MailCity, Terms) "
                                 "VALUES (?, ?, ?, 'Akron', 'Net 30')"));
        q.addBindValue(4100 + po);
        q.addBindValue(po % 3 + 1);
        q.addBindValue(QStringLiteral("Vendor %1").arg(po % 3 + 1));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const int lines = po == 5 ? 0 : (po * 7) % 23 + 1;
        for (int line = 1; line <= lines; ++line) {
            q.prepare(
                QStringLiteral("INSERT INTO POItem (ItemKey, PONumber, ItemNumber, Quantity, PartNumber, "
                               "Description, DeliverySchedule, UnitPrice, ItemTotal, UnitOfMeasure) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'EA')"));
            q.addBindValue(QStringLiteral("%1-%2").arg(4100 + po).arg(line));
            q.addBindValue(4100 + po);
            q.addBindValue(line);
            q.addBindValue(line * po);
            q.addBindValue(QStringLiteral("P-%1").arg(QString((po + line) % 9 + 1, QLatin1Char('7'))));
            q.addBindValue(QStringLiteral("Bar stock, %1").arg(QString((po * line) % 40, QLatin1Char('x'))));
            q.addBindValue(line % 4 == 0 ? QStringLiteral("Week %1").arg(line) : QString());
            q.addBindValue(1.25 * po);
            q.addBindValue(1.25 * po * line * po);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
}

// Travelers of jobs with routings of different lengths: one with none, one that runs over two pages,
// their descriptions long and short, so the shipped traveler is a page a job and more.
void fillTravelers(const TestProgramFolder &folder) {
    QSqlQuery q(folder.db());
    folder.exec(QStringLiteral("INSERT INTO Customer (CustID, Company, City) VALUES "
                               "(7, 'Northwind Aerospace', 'Dayton'), (8, 'Acme Fixtures & Co.', 'Toledo')"));
    folder.exec(QStringLiteral("INSERT INTO OperDepartment (ID, Department) VALUES (1, 'Saws'), (2, 'Mills')"));
    folder.exec(QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType, OperDepartment_ID) VALUES "
                               "(1, 'Saw Cut Stock', 'I', 1), (2, 'CNC Mill', 'I', 2), (3, 'Anodize', 'C', NULL)"));
    for (int job = 1; job <= 12; ++job) {
        q.prepare(QStringLiteral(
            "INSERT INTO Job (JobNo, CustID, PONo, PartNo, Description, Quantity, JobDateIn, JobDueDate, "
            "Material, OrderRequired) VALUES (?, ?, ?, ?, ?, ?, '2024-02-01', '2024-03-14', ?, ?)"));
        q.addBindValue(3000 + job);
        q.addBindValue(job % 3 == 0 ? 8 : 7);
        q.addBindValue(QStringLiteral("PO-%1").arg(7700 + job));
        q.addBindValue(QStringLiteral("BRK-%1").arg(job));
        q.addBindValue(job % 4 == 1 ? QStringLiteral("Mounting bracket, anodized, with a description long "
                                                     "enough to run over two lines of its cell")
                                    : QStringLiteral("Dowel pin"));
        q.addBindValue(5 * job);
        q.addBindValue(job % 2 == 0 ? QStringLiteral("6061-T6 bar, 2 in.") : QString());
        q.addBindValue(job % 2);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const int operations = job == 3 ? 0 : job == 5 ? 48 : (job * 7) % 11 + 1;
        for (int seq = 1; seq <= operations; ++seq) {
            q.prepare(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, EstOper) VALUES (?, ?, ?, ?)"));
            q.addBindValue(3000 + job);
            q.addBindValue(seq * 10);
            q.addBindValue((job + seq) % 3 + 1);
            q.addBindValue(0.25 * ((job * seq) % 13));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
}

// A report's pages as text: each page's number, then the blocks placed on it, each with its kind
// and its text, the page breaks being where one page's blocks end.
QString pagesText(const RenderedReport &report) {
    static const char *const kinds[] = {"header", "group header", "row", "group footer", "footer"};
    QString text = QStringLiteral("%1 pages\n").arg(report.pageCount());
    int page = -1;
    for (const RenderedReport::Placement &placed : report.placements()) {
        if (placed.page != page) {
            page = placed.page;
            text += QStringLiteral("== page %1\n").arg(page + 1);
        }
        text += QStringLiteral("-- %1\n").arg(QLatin1String(kinds[report.blocks().blocks.at(placed.block).kind]));
        text += report.blockText(placed.block).trimmed() + QLatin1Char('\n');
    }
    return text;
}

// The rows listed after the groups with nothing to show for them print nothing; a layout that lists
// rows outside its groups is filled in whole.
const QString kFilledInWhole = QStringLiteral("{{#rows}}{{/rows}}");

// A report run as it is and with its layout filled in whole, amounts shown.
std::pair<ReportRun, ReportRun> runSlicedAndWhole(const QString &report) {
    SetAmountsShownRule([] { return true; });
    std::pair<ReportRun, ReportRun> runs{runText(report),
                                         runText(report.trimmed() + kFilledInWhole + QLatin1Char('\n'))};
    SetAmountsShownRule({});
    return runs;
}

// A report filled in slices against the same one filled in whole, once both are laid out: as many
// pages of more than three, the same page by page, pixel for pixel, and page one as first drawn
// the same but for its foot.
void comparePages(RenderedReport &sliced, RenderedReport &filled, const QImage &pageOne) {
    QCOMPARE(filled.htmlMade(), 1.0);
    const int pages = filled.pageCount();
    QVERIFY(pages > 3);
    QCOMPARE(sliced.pageCount(), pages);
    QCOMPARE(sliced.htmlMade(), 1.0);
    QCOMPARE(withoutFoot(sliced, pageOne), withoutFoot(filled, filled.pageImage(0)));
    for (int page = 0; page < pages; ++page)
        QVERIFY2(sliced.pageImage(page) == filled.pageImage(page),
                 qPrintable(QStringLiteral("page %1").arg(page + 1)));
}

} // namespace

class TestReportSamePages : public QObject {
    Q_OBJECT
private slots:
    void shippedReportsDrawTheSamePages_data();
    void shippedReportsDrawTheSamePages();
    void longListDrawsItsFirstPagesAgain_data();
    void longListDrawsItsFirstPagesAgain();
    void listFilledInSlicesDrawsThePagesOfOneFilledInWhole_data();
    void listFilledInSlicesDrawsThePagesOfOneFilledInWhole();
    void groupsFilledInSlicesDrawThePagesOfGroupsFilledInWhole_data();
    void groupsFilledInSlicesDrawThePagesOfGroupsFilledInWhole();
    void groupedReportsKeepTheirPages_data();
    void groupedReportsKeepTheirPages();
};

void TestReportSamePages::shippedReportsDrawTheSamePages_data() {
    QTest::addColumn<QString>("fileName");
    const QStringList names = QDir(shippedReportFolder()).entryList({QStringLiteral("*.rpt")});
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestReportSamePages::shippedReportsDrawTheSamePages() {
    QFETCH(QString, fileName);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    fillShop(folder);
    SetAmountsShownRule([] { return true; });
    const ReportRun first = runShipped(fileName);
    const ReportRun whole = runShipped(fileName);
    SetAmountsShownRule({});
    QVERIFY2(reportOf(first) && reportOf(whole), qPrintable(detailOf(first)));

    const QImage pageOne = reportOf(first)->pageImage(0);
    RenderedReport &report = *reportOf(whole);
    const int pages = report.pageCount();
    QList<QImage> drawn;
    for (int page = 0; page < pages; ++page)
        drawn.append(report.pageImage(page));
    QCOMPARE(withoutFoot(report, pageOne), withoutFoot(report, drawn.first()));
    for (int page = pages - 1; page >= 0; --page)
        QVERIFY2(report.pageImage(page) == drawn.at(page),
                 qPrintable(QStringLiteral("page %1").arg(page + 1)));

    const QString saved = qEnvironmentVariable("TAVEX_REPORT_PAGES");
    if (saved.isEmpty())
        return;
    QVERIFY(QDir().mkpath(saved));
    for (int page = 0; page < pages; ++page) {
        const QString path = QDir(saved).filePath(QStringLiteral("%1-%2.png").arg(fileName).arg(page + 1));
        if (!QFile::exists(path)) {
            QVERIFY(drawn.at(page).save(path));
            continue;
        }
        const QImage before(path);
        QVERIFY2(before.convertToFormat(QImage::Format_RGB32) == drawn.at(page),
                 qPrintable(QStringLiteral("%1 differs from the page saved before").arg(path)));
    }
    QVERIFY2(!QFile::exists(QDir(saved).filePath(QStringLiteral("%1-%2.png").arg(fileName).arg(pages + 1))),
             "fewer pages than before");
}

void TestReportSamePages::longListDrawsItsFirstPagesAgain_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("plainRows");
    QTest::newRow("plain rows") << "{{N.x}}" << 1500;
    QTest::newRow("rich-text rows") << "<b>{{N.x}}</b>" << 0;
}

// A list longer than the rows kept laid out: its first pages, drawn again after the last one,
// are laid out again from their text, the same as before.
void TestReportSamePages::longListDrawsItsFirstPagesAgain() {
    QFETCH(QString, cell);
    QFETCH(int, plainRows);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const ReportRun run =
        runText(QStringLiteral(
                    "[query]\nWITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1500) "
                    "SELECT x AS \"N.x\", 'Row ' || x AS \"N.text\" FROM n WHERE {selection} ORDER BY x\n"
                    "[layout]\n<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                    "style=\"border-collapse: collapse\"><thead><tr bgcolor=\"#e0e0e0\"><th>No.</th>"
                    "<th>Text</th></tr></thead>{{#rows}}<tr><td>%1</td><td>{{N.text}}</td></tr>{{/rows}}"
                    "</table>\n")
                    .arg(cell));
    RenderedReport *report = reportOf(run);
    QVERIFY2(report, qPrintable(detailOf(run)));
    const int pages = report->pageCount();
    QVERIFY(pages > 20);
    const QImage first = report->pageImage(0);
    const QImage second = report->pageImage(1);
    QVERIFY(!report->pageImage(pages - 1).isNull());
    QVERIFY(report->pageImage(1) == second);
    QVERIFY(report->pageImage(0) == first);
    QCOMPARE(report->rowsDrawnPlain(), plainRows);
}

void TestReportSamePages::listFilledInSlicesDrawsThePagesOfOneFilledInWhole_data() {
    QTest::addColumn<QString>("cells");
    QTest::addColumn<bool>("amounts");
    QTest::newRow("plain text") << "<td>{{N.x}}</td><td>{{N.text}}</td><td>{{N.word}}</td><td>{{N.flag}}</td>"
                                << true;
    QTest::newRow("formatted")
        << "<td>{{#date}}{{N.day}}{{/date}}</td><td align=\"right\">{{#money}}{{N.amount}}"
           "{{/money}}</td><td>{{#hours}}{{N.hours}}{{/hours}}</td><td>{{N.text}}</td>"
        << true;
    QTest::newRow("amounts hidden")
        << "<td>{{N.word}}</td>{{#showmoney}}<td>{{#price}}{{N.amount}}{{/price}}</td>"
           "{{/showmoney}}<td>{{#currency}}{{N.amount}}{{/currency}}</td><td>{{N.text}}</td>"
        << false;
    QTest::newRow("rich text") << "<td><b>{{N.x}}</b></td><td>{{N.html}}</td><td><i>{{N.text}}</i></td>"
                               << true;
    // Rows of their own shown by a column's value, their section tags on lines of their own (which
    // the template engine drops), and a kind of row only the last rows are (N.late empty).
    QTest::newRow("sections")
        << "<td>{{N.x}}</td><td>{{N.word}}</td><td>{{N.text}}</td><td>{{N.flag}}</td></tr>\n"
           "  {{#N.flag}}\n  <tr bgcolor=\"#f0f0f0\"><td colspan=\"4\"><b>Heading</b> {{N.text}}</td></tr>\n"
           "  {{/N.flag}}{{^N.late}}\n  <tr><td colspan=\"4\">nothing for {{N.x}}</td></tr>\n  {{/N.late}}\n"
           "  <tr><td>{{#date}}{{N.day}}{{/date}}</td><td>{{#N.late}}{{N.late}} {{N.word}}{{/N.late}}</td>"
           "<td>{{#showmoney}}{{N.amount}}{{/showmoney}}</td><td></td>"
        << true;
    QTest::newRow("sections, amounts hidden")
        << "<td>{{N.x}}</td>{{#showmoney}}\n  <td>{{N.amount}}</td>\n  {{/showmoney}}<td>{{N.text}}</td></tr>\n"
           "  {{^N.flag}}\n  <tr><td colspan=\"3\">{{N.word}}</td></tr>\n  {{/N.flag}}\n  <tr><td>{{N.late}}</td>"
           "<td></td><td></td>"
        << false;
}

// A long list is filled in a slice of rows at a time, as its pages come to them, and its columns
// are measured on the widest rows of the whole list as found from the values: its pages are those
// of the same list filled in whole (an empty {{#first}} section in a cell, which a list filled in
// slices does not take, makes that one), widths, breaks and all.
void TestReportSamePages::listFilledInSlicesDrawsThePagesOfOneFilledInWhole() {
    QFETCH(QString, cells);
    QFETCH(bool, amounts);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    const QString report = QStringLiteral(
        "[query]\nWITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300) "
        "SELECT x AS \"N.x\", "
        "substr('Mounting bracket & \"anodized\" <b>side</b>, with a description long enough to run over "
        "two lines of its cell', 1, (x * 37) % 110) AS \"N.text\", "
        "substr('Supercalifragilisticexpialidocious-and-then-some', 1, (x * 13) % 45) AS \"N.word\", "
        "CASE WHEN x % 4 = 0 THEN '' ELSE 'Yes' END AS \"N.flag\", "
        "CASE x % 3 WHEN 0 THEN '2024-02-29' WHEN 1 THEN '2023-12-31 08:15:00' ELSE 'not a date' END AS "
        "\"N.day\", "
        "x * 1.375 - (x % 7) * 100 AS \"N.amount\", x * 0.25 AS \"N.hours\", "
        "'<i>' || x || '</i>' AS \"N.html\", CASE WHEN x > 280 THEN '' ELSE 'Op' END AS \"N.late\" "
        "FROM n WHERE {selection} ORDER BY x\n"
        "[layout]\n<p>{{count}} rows</p>\n<table width=\"100%\" border=\"1\" cellspacing=\"0\" "
        "cellpadding=\"3\" "
        "style=\"border-collapse: collapse\"><thead><tr bgcolor=\"#e0e0e0\"><th>A</th><th>B</th><th>C</th>"
        "<th>D</th></tr></thead>\n  {{#rows}}\n  <tr>%1</tr>\n  {{/rows}}\n  <tr><td colspan=\"4\">{{count}} "
        "row(s)</td></tr>\n</table>\n");
    QString whole = cells;
    whole.replace(whole.indexOf(QLatin1String("</td>")), 0, QStringLiteral("{{#first}}{{/first}}"));
    SetAmountsShownRule([amounts] { return amounts; });
    const ReportRun slicedRun = runText(report.arg(cells));
    const ReportRun wholeRun = runText(report.arg(whole));
    SetAmountsShownRule({});
    RenderedReport *sliced = reportOf(slicedRun);
    RenderedReport *filled = reportOf(wholeRun);
    QVERIFY2(sliced && filled, qPrintable(detailOf(slicedRun) + detailOf(wholeRun)));

    const QImage pageOne = sliced->pageImage(0);
    QVERIFY2(sliced->htmlMade() < 0.5, "the first page waited for the whole list");
    comparePages(*sliced, *filled, pageOne);
    if (QTest::currentTestFailed())
        return;
}

void TestReportSamePages::groupsFilledInSlicesDrawThePagesOfGroupsFilledInWhole_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("soon");
    QTest::addColumn<bool>("letGo"); // more groups than the blocks' HTML is kept for
    const QString rows = QStringLiteral(
        "[query]\nWITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
        "SELECT x AS \"N.x\", x / %2 AS \"N.g\", "
        "substr('Mounting bracket & \"anodized\" <b>side</b>, with a description long enough to run over "
        "two lines of its cell', 1, (x * 37) % 110) AS \"N.text\", "
        "substr('Supercalifragilisticexpialidocious-and-then-some', 1, (x * 13) % 45) AS \"N.word\", "
        "x * 1.375 AS \"N.amount\" FROM n WHERE {selection} ORDER BY x\n"
        "[group]\nby = N.g\n");
    const QString query = rows.arg(240).arg(35);
    // Each group's own table, its columns measured on the group's rows alone.
    const QString tableAGroup = QStringLiteral(
                   "[layout]\n<p>{{count}} rows, {{sum.N.amount}} in all</p>\n{{#groups}}\n<h2>Group {{N.g}} "
                   "of {{count}} rows{{#last}}, the last{{/last}}</h2>\n<table width=\"100%\" border=\"1\" "
                   "cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse\"><thead><tr "
                   "bgcolor=\"#e0e0e0\"><th>No.</th><th>Text</th><th>Word</th></tr></thead>\n  {{#rows}}\n"
                   "  <tr><td>{{index}}</td><td>{{N.text}}</td><td>{{N.word}}</td></tr>\n  {{/rows}}\n"
                   "  <tr><td colspan=\"3\">{{sum.N.amount}}</td></tr>\n</table>\n{{/groups}}\n"
                   "{{^groups}}<p>None</p>{{/groups}}\n<p>The end</p>\n");
    QTest::newRow("a table a group") << query + tableAGroup << true << false;
    // Small groups over many pages: the first pages' blocks are cut again from their rows when
    // they are drawn after the last.
    QTest::newRow("many small groups") << rows.arg(360).arg(3) + tableAGroup << true << true;
    // One table round all the groups: its columns are measured on every row, so the first page waits.
    QTest::newRow("one table round the groups")
        << query + QStringLiteral(
                       "[layout]\n<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                       "<thead><tr><th>Text</th><th>Word</th></tr></thead>\n{{#groups}}\n<tr><td "
                       "colspan=\"2\"><b>Group {{N.g}}</b></td></tr>\n{{#rows}}\n<tr><td>{{N.text}}</td>"
                       "<td>{{N.word}}</td></tr>\n{{/rows}}\n{{/groups}}\n</table>\n")
        << false << false;
    QFile order(shippedReport(QStringLiteral("PO.rpt")));
    QVERIFY(order.open(QIODevice::ReadOnly));
    QString orders = QString::fromUtf8(order.readAll());
    orders.replace(QLatin1String("{{printed}}"), QLatin1String("02/01/2024 08:30"));
    QTest::newRow("purchase orders, a page each") << orders << true << false;
}

// A grouped report with many rows is filled in a few groups at a time, as its pages come to them;
// a table of one group is measured once its rows are all cut, on them, so the pages are those of
// the same report filled in whole, widths, breaks and all; a table round several groups is
// measured only once they are all cut, so that report is the same too.
void TestReportSamePages::groupsFilledInSlicesDrawThePagesOfGroupsFilledInWhole() {
    QFETCH(QString, report);
    QFETCH(bool, soon);
    QFETCH(bool, letGo);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    fillOrders(folder);
    const auto [slicedRun, wholeRun] = runSlicedAndWhole(report);
    RenderedReport *sliced = reportOf(slicedRun);
    RenderedReport *filled = reportOf(wholeRun);
    QVERIFY2(sliced && filled, qPrintable(detailOf(slicedRun) + detailOf(wholeRun)));

    const QImage pageOne = sliced->pageImage(0);
    QCOMPARE(sliced->htmlMade() < 0.5, soon);
    sliced->pageCount();
    QCOMPARE(sliced->blocks().blocks.first().html.isEmpty(), letGo);
    comparePages(*sliced, *filled, pageOne);
    if (QTest::currentTestFailed())
        return;
    // back to the start, as a preview scrolled back after the last page
    QVERIFY(sliced->pageImage(0) == filled->pageImage(0));
    QCOMPARE(sliced->plainText(), filled->plainText());
}

void TestReportSamePages::groupedReportsKeepTheirPages_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("orders");
    QTest::newRow("job traveler") << "Job_Traveler.rpt" << false;
    QTest::newRow("purchase orders") << "PO.rpt" << true;
}

// A grouped report, a page a group, prints the pages it printed before the engine laid out each
// group on its own: the same text on each page, the same pages, broken in the same places (as kept
// in pages/, the report's name with .txt), and draws each page as the same report filled in whole.
void TestReportSamePages::groupedReportsKeepTheirPages() {
    QFETCH(QString, fileName);
    QFETCH(bool, orders);
    TestProgramFolder folder;
    QVERIFY(folder.isValid());
    if (orders)
        fillOrders(folder);
    else
        fillTravelers(folder);
    const QString text = shippedText(fileName);
    QVERIFY(!text.isEmpty());
    const auto [run, wholeRun] = runSlicedAndWhole(text);
    RenderedReport *report = reportOf(run);
    RenderedReport *whole = reportOf(wholeRun);
    QVERIFY2(report && whole, qPrintable(detailOf(run) + detailOf(wholeRun)));
    // page one as the preview first shows it, before the later groups are filled in
    const QImage pageOne = report->pageImage(0);
    const double madeForPageOne = report->htmlMade();
    const QString pages = pagesText(*report);

    QFile kept(sourcePath(QStringLiteral("tests/shared/reports/pages/%1.txt").arg(fileName)));
    QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
    const QString before = QString::fromUtf8(kept.readAll());
    if (pages != before) {
        // what it prints now, to set beside what it printed
        QFile now(QDir::temp().filePath(fileName + QStringLiteral(".txt")));
        if (now.open(QIODevice::WriteOnly))
            now.write(pages.toUtf8());
        QFAIL(qPrintable(QStringLiteral("the pages differ from %1 (now: %2)").arg(kept.fileName(), now.fileName())));
    }
    QCOMPARE(pagesText(*whole), pages);
    QVERIFY2(madeForPageOne < 0.5, "the first page waited for the whole report");
    comparePages(*report, *whole, pageOne);
}

QTEST_MAIN(TestReportSamePages)
#include "tst_reportsamepages.moc"
