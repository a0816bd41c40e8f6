#include "ReportBlocks.h"
#include "ReportRows.h"

#include <QTest>

namespace {

// The marked HTML of a layout as the mustache run would give it: rows and groups written
// out by hand, with the marks where MarkLayout puts them.
const QString G0(QChar(ReportMark::GroupStart));
const QString G1(QChar(ReportMark::GroupEnd));
const QString R0(QChar(ReportMark::RowStart));
const QString R1(QChar(ReportMark::RowEnd));
const QString L(QChar(ReportMark::LineStart));

QString kinds(const SplitLayout &layout) {
    QString text;
    for (const ReportBlock &block : layout.blocks)
        text += QStringLiteral("HGRFE").at(int(block.kind));
    return text;
}

QStringList pieces(const SplitLayout &layout) {
    QStringList list;
    for (const ReportBlock &block : layout.blocks)
        list << block.html.mid(block.pieceAt);
    return list;
}

} // namespace

class TestReportBlocks : public QObject {
    Q_OBJECT
private slots:
    void marksGoAroundRowsAndGroups();
    void valuesCannotCarryMarks();
    void blocksOfAList();
    void linesOfLabels();
    void groupsWithHeadersAndFooters();
    void contextReopensWhatIsOpen_data();
    void contextReopensWhatIsOpen();
    void tablesAcrossBlocks();
    void measuringStopsWhereTheTableCloses();
    void tablesMeasuredOnceCut();
    void pageBreaksAndEmptyPieces();
    void plainRows_data();
    void plainRows();
};

void TestReportBlocks::marksGoAroundRowsAndGroups() {
    const QString marked =
        MarkLayout(QStringLiteral("a{{#groups}}b{{# rows }}c{{/rows}}{{^rows}}x{{/rows}}d{{/groups}}"));
    QCOMPARE(marked, QStringLiteral("a{{#groups}}") + G0 + QStringLiteral("b{{# rows }}") + R0 +
                         QStringLiteral("{{#linestart}}") + L + QStringLiteral("{{/linestart}}c") + R1 +
                         QStringLiteral("{{/rows}}{{^rows}}x{{/rows}}d") + G1 +
                         QStringLiteral("{{/groups}}"));
}

void TestReportBlocks::valuesCannotCarryMarks() {
    QCOMPARE(WithoutMarks(QStringLiteral("a") + R0 + QStringLiteral("b") + G1 + L), QStringLiteral("ab"));
}

void TestReportBlocks::blocksOfAList() {
    const SplitLayout layout = SplitReportLayout(
        QStringLiteral("<p>Title</p><table border=\"1\"><thead><tr><th>No.</th></tr></thead>") + R0 + L +
        QStringLiteral("<tr><td>1</td></tr>") + R1 + QStringLiteral("\n") + R0 + L +
        QStringLiteral("<tr><td>2</td></tr>") + R1 +
        QStringLiteral("<tr><td>total</td></tr></table><p>End</p>"));
    QCOMPARE(kinds(layout), QStringLiteral("HRRE"));
    QCOMPARE(pieces(layout).at(1), QStringLiteral("<tr><td>1</td></tr>\n"));
    QCOMPARE(pieces(layout).at(2), QStringLiteral("<tr><td>2</td></tr>"));
    // Rows reopen the table; the footer too, and closes it.
    QVERIFY(layout.blocks.at(1).html.startsWith(QStringLiteral("<table border=\"1\">")));
    QCOMPARE(layout.blocks.at(3).html,
             QStringLiteral("<table border=\"1\"><tr><td>total</td></tr></table><p>End</p>"));
    QCOMPARE(layout.tables.size(), 1);
    const ReportTable &table = layout.tables.first();
    QVERIFY(table.hasHead);
    QCOMPARE(table.firstBlock, 0);
    QCOMPARE(table.headHtml, QStringLiteral("<table border=\"1\"><thead><tr><th>No.</th></tr></thead>"));
    QCOMPARE(table.headHtml.mid(table.headAt), QStringLiteral("<thead><tr><th>No.</th></tr></thead>"));
    QCOMPARE(layout.blocks.at(0).openedTables, QList<int>{0});
    QCOMPARE(layout.blocks.at(1).contextTables, QList<int>{0});
    QVERIFY(layout.blocks.at(1).openedTables.isEmpty());
}

void TestReportBlocks::linesOfLabels() {
    // Three across: a line is one block, however many labels it holds.
    QString html = QStringLiteral("<table>");
    for (int i = 0; i < 7; ++i)
        html += R0 + (i % 3 == 0 ? L + QStringLiteral("<tr>") : QString()) +
                QStringLiteral("<td>%1</td>").arg(i) +
                (i % 3 == 2 || i == 6 ? QStringLiteral("</tr>") : QString()) + R1;
    html += QStringLiteral("</table>");
    const SplitLayout layout = SplitReportLayout(html);
    QCOMPARE(kinds(layout), QStringLiteral("HRRR"));
    QCOMPARE(pieces(layout).mid(1),
             (QStringList{"<tr><td>0</td><td>1</td><td>2</td></tr>",
                          "<tr><td>3</td><td>4</td><td>5</td></tr>", "<tr><td>6</td></tr>"}));
}

void TestReportBlocks::groupsWithHeadersAndFooters() {
    QString html;
    for (int g = 1; g <= 2; ++g) {
        html += G0 + QStringLiteral("<h1>Group %1</h1><table>").arg(g);
        for (int r = 1; r <= 2; ++r)
            html += R0 + L + QStringLiteral("<tr><td>%1.%2</td></tr>").arg(g).arg(r) + R1;
        html += QStringLiteral("<tr><td>sum</td></tr></table>") + G1;
    }
    // A group without rows is a header alone.
    html += G0 + QStringLiteral("<h1>Empty</h1>") + G1 + QStringLiteral("<p>The end</p>");
    const SplitLayout layout = SplitReportLayout(html);
    QCOMPARE(kinds(layout), QStringLiteral("GRRFGRRFGE"));
    for (const ReportBlock &block : layout.blocks)
        QCOMPARE(block.keepWithNext, block.kind == ReportBlock::GroupHeader);
    QCOMPARE(layout.tables.size(), 2);
    QCOMPARE(layout.tables.at(1).firstBlock, 4);
    QCOMPARE(layout.blocks.at(5).contextTables, QList<int>{1});
}

void TestReportBlocks::contextReopensWhatIsOpen_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("context");
    QTest::newRow("closed elements are not reopened")
        << "<div class=\"a\"><p>x</p><b>y</b></div><div style=\"color: red\"><span>"
        << "<div style=\"color: red\"><span>";
    QTest::newRow("a paragraph closes at the next block element") << "<p>text<table>"
                                                                  << "<table>";
    QTest::newRow("cells and rows close themselves")
        << "<table><tr><td>a<td>b<tr><td>c</table><table width=\"50%\">"
        << "<table width=\"50%\">";
    QTest::newRow("void elements never open") << "<div><br><img src=\"x\"><hr/>"
                                              << "<div>";
    QTest::newRow("quotes may hold angle brackets") << "<div title=\"a > b\">"
                                                    << "<div title=\"a > b\">";
    QTest::newRow("comments are no elements") << "<!-- <div> --><span>"
                                              << "<span>";
    QTest::newRow("a style sheet goes before every block") << "<style>td { color: red }</style><body>"
                                                           << "<style>td { color: red }</style><body>";
}

void TestReportBlocks::contextReopensWhatIsOpen() {
    QFETCH(QString, before);
    QFETCH(QString, context);
    const SplitLayout layout = SplitReportLayout(before + R0 + L + QStringLiteral("row") + R1);
    QCOMPARE(kinds(layout), QStringLiteral("HR"));
    QCOMPARE(layout.blocks.at(1).html, context + QStringLiteral("row"));
}

void TestReportBlocks::tablesAcrossBlocks() {
    // A table inside a cell of a table that runs across blocks: both run across.
    const SplitLayout layout = SplitReportLayout(
        QStringLiteral("<table id=\"outer\"><tr><td><table id=\"inner\">") + R0 + L +
        QStringLiteral("<tr><td>1</td></tr>") + R1 + QStringLiteral("</table></td></tr></table>"));
    QCOMPARE(layout.blocks.at(0).openedTables, (QList<int>{0, 1}));
    QCOMPARE(layout.blocks.at(1).contextTables, (QList<int>{0, 1}));
    // A table that opens and closes inside one row is that row's own business.
    const SplitLayout own = SplitReportLayout(QStringLiteral("<div>") + R0 + L +
                                              QStringLiteral("<table><tr><td>1</td></tr></table>") + R1);
    QVERIFY(own.blocks.at(1).contextTables.isEmpty());
    QVERIFY(own.blocks.at(1).openedTables.isEmpty());
    QCOMPARE(own.tables.first().firstBlock, -1);
}

void TestReportBlocks::measuringStopsWhereTheTableCloses() {
    // The footer goes on after the table with another table of other columns: the widths of the
    // rows' table are measured on its own rows and totals only.
    const SplitLayout layout = SplitReportLayout(
        QStringLiteral("<table id=\"lines\"><thead><tr><th>No.</th><th>Amount</th></tr></thead>") + R0 + L +
        QStringLiteral("<tr><td>1</td><td>20.00</td></tr>") + R1 +
        QStringLiteral("<tr><td colspan=\"2\">Total 20.00</td></tr></table>"
                       "<table id=\"breaks\"><tr><td>A</td><td>B</td><td>C</td></tr></table>"));
    QVERIFY(!layout.tables.isEmpty());
    const QString measured = layout.tables.first().measureHtml;
    QVERIFY2(measured.contains(QLatin1String("Total 20.00")), qPrintable(measured));
    QVERIFY2(!measured.contains(QLatin1String("breaks")), qPrintable(measured));
}

// Fed a group at a time, a table is measured at the end of the part that cut its last block, on
// what it would be measured on once everything is cut; one that runs round the groups waits for
// the end.
void TestReportBlocks::tablesMeasuredOnceCut() {
    QStringList parts{QStringLiteral("<table id=\"outer\"><tr><td>")};
    for (int g = 1; g <= 3; ++g) {
        QString group = G0 + QStringLiteral("<h1>Group %1</h1><table id=\"g%1\"><thead><tr><th>No.</th></tr>"
                                            "</thead>")
                                 .arg(g);
        for (int r = 1; r <= g + 1; ++r)
            group +=
                R0 + L + QStringLiteral("<tr><td>%1</td></tr>").arg(QString(r * g, QLatin1Char('w'))) + R1;
        parts << group + QStringLiteral("<tr><td>sum %1</td></tr></table>").arg(g) + G1;
    }
    parts << QStringLiteral("</td></tr></table><p>The end</p>");
    const SplitLayout whole = SplitReportLayout(parts.join(QString()));
    QCOMPARE(whole.tables.size(), 4);

    SplitLayout cut;
    LayoutSplitter splitter(cut, LayoutSplitter::Measure::OnceCut);
    splitter.feed(parts.at(0));
    splitter.feed(parts.at(1));
    QCOMPARE(cut.tables.size(), 2);
    QCOMPARE(cut.tables.at(1).measureHtml, whole.tables.at(1).measureHtml);
    QVERIFY(cut.tables.at(0).measureHtml.isEmpty());
    // a group cut up to its last row: its table waits for its totals
    const QString second = parts.at(2);
    const qsizetype lastRow = second.lastIndexOf(R1) + 1;
    splitter.feed(second.left(lastRow));
    QVERIFY(cut.tables.at(2).measureHtml.isEmpty());
    splitter.feed(second.mid(lastRow));
    QCOMPARE(cut.tables.at(2).measureHtml, whole.tables.at(2).measureHtml);
    for (qsizetype i = 3; i < parts.size(); ++i)
        splitter.feed(parts.at(i));
    QVERIFY(cut.tables.at(0).measureHtml.isEmpty());
    splitter.finish();
    QCOMPARE(cut.blocks.size(), whole.blocks.size());
    for (qsizetype t = 0; t < whole.tables.size(); ++t)
        QCOMPARE(cut.tables.at(t).measureHtml, whole.tables.at(t).measureHtml);
}

void TestReportBlocks::pageBreaksAndEmptyPieces() {
    const SplitLayout layout =
        SplitReportLayout(G0 + QStringLiteral("<div>A</div>") + G1 + G0 +
                          QStringLiteral("<div style=\"page-break-before : Always\">B") +
                          QStringLiteral("</div>") + G1 + QStringLiteral("  </div>\n") + G0 +
                          QStringLiteral("<p style=\"page-break-after: always\">C</p>") + G1);
    // The blanks and closing tags between groups make no block.
    QCOMPARE(kinds(layout), QStringLiteral("GGG"));
    QCOMPARE(layout.blocks.at(0).breakBefore, false);
    QCOMPARE(layout.blocks.at(1).breakBefore, true);
    QCOMPARE(layout.blocks.at(2).breakAfter, true);
}

void TestReportBlocks::plainRows_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("cells of text")
        << "\n <tr><td align=\"right\">12</td><td>Bracket  for\n the  left</td></tr>\n"
        << true << QStringList{"12", "Bracket for the left"};
    QTest::newRow("entities read") << "<tr><td>&lt;a&gt; &amp; &quot;b&quot; &#39;c&#x27;&nbsp;d</td></tr>"
                                   << true
                                   << QStringList{QStringLiteral("<a> & \"b\" 'c'") + QChar(0xA0) +
                                                  QStringLiteral("d")};
    QTest::newRow("cells without closing tags") << "<tr><td>a<td>b</tr>" << true << QStringList{"a", "b"};
    QTest::newRow("empty cells") << "<tr><td></td><th> </th></tr>" << true << QStringList{"", ""};
    QTest::newRow("a head") << "<thead><tr bgcolor=\"#e0e0e0\"><th>No.</th></tr></thead>" << true
                            << QStringList{"No."};
    QTest::newRow("bold text") << "<tr><td><b>a</b></td></tr>" << false << QStringList();
    QTest::newRow("line break") << "<tr><td>a<br>b</td></tr>" << false << QStringList();
    QTest::newRow("spanning cell") << "<tr><td colspan=\"2\">a</td></tr>" << false << QStringList();
    QTest::newRow("two rows") << "<tr><td>a</td></tr><tr><td>b</td></tr>" << false << QStringList();
    QTest::newRow("text outside cells") << "<tr>x<td>a</td></tr>" << false << QStringList();
    QTest::newRow("unknown entity") << "<tr><td>&bogus;</td></tr>" << false << QStringList();
    QTest::newRow("no row") << "<td>a</td>" << false << QStringList();
}

void TestReportBlocks::plainRows() {
    QFETCH(QString, piece);
    QFETCH(bool, plain);
    QFETCH(QStringList, texts);
    const auto row = PlainTableRows::parseRow(piece);
    QCOMPARE(row.has_value(), plain);
    if (!row)
        return;
    QStringList got;
    for (const PlainTableRows::Cell &cell : row->cells)
        got << cell.text;
    QCOMPARE(got, texts);
}

QTEST_MAIN(TestReportBlocks)
#include "tst_reportblocks.moc"
