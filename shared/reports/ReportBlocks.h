#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

// A filled-in report layout cut into the pieces that pages are made of: the report header,
// each group header, each row (or each line of rows when a report prints several across),
// each group footer and the report footer. A piece never splits across pages, so a label,
// a badge or a table row is always printed whole.
//
// The layout marks where the pieces are: MarkLayout puts a mark at the start and the end of
// every {{#rows}} and {{#groups}} section, the mustache run copies those marks into the
// HTML once per row and group, and SplitReportLayout cuts the HTML at them. A piece
// usually sits inside elements that an earlier piece opened (a row inside the report's
// table); each block's HTML starts with those opening tags again, so it lays out on its
// own exactly as it would inside the whole page.
namespace ReportMark {
inline constexpr char16_t GroupStart = 0xE000;
inline constexpr char16_t GroupEnd = 0xE001;
inline constexpr char16_t RowStart = 0xE002;
inline constexpr char16_t RowEnd = 0xE003;
inline constexpr char16_t LineStart = 0xE004; // right after RowStart: this row begins a line
} // namespace ReportMark

// The layout with the marks added to its {{#rows}} and {{#groups}} sections.
QString MarkLayout(const QString &layout);
// Text with any of the marks taken out, so a value read from the database can never cut a
// report where its layout does not.
QString WithoutMarks(QString text);

struct ReportBlock {
    enum Kind { Header, GroupHeader, Row, GroupFooter, Footer };
    Kind kind = Header;
    QString html;              // standalone HTML: the elements open around it, then the piece
    qsizetype pieceAt = 0;     // where in html the piece itself starts
    bool keepWithNext = false; // a group header never stands alone at the foot of a page
    bool breakBefore = false;  // page-break-before: always inside the piece
    bool breakAfter = false;   // page-break-after: always inside the piece
    // Tables that run across several blocks (their rows are separate blocks) and are open
    // at the start of this block, outermost first, as indexes into SplitLayout::tables.
    QList<int> contextTables;
    // Tables this block opens and leaves open, outermost first.
    QList<int> openedTables;
};

// A table that runs across blocks. Every block of it is laid out with the same column
// widths, measured once on the table's header and its widest rows.
struct ReportTable {
    QString headHtml;     // the elements open around the table, the table, and its <thead>
    bool hasHead = false; // a <thead> to repeat at the top of every page the table runs on
    qsizetype headAt = 0; // where in headHtml the <thead> starts
    QString measureHtml;  // headHtml with the rows that decide the column widths
    int firstBlock = -1;  // the block that opens it
    bool measured = false; // measureHtml is made (a long report may since have let it go)
};

struct SplitLayout {
    QList<ReportBlock> blocks;
    QList<ReportTable> tables;
};

// Cuts marked HTML into blocks. Pieces with nothing to show (only blanks and closing tags)
// are dropped.
SplitLayout SplitReportLayout(const QString &html);

// The same a part at a time, so that a long list's first page can be laid out before its
// later rows are even filled in: the parts, fed in order, are the HTML SplitReportLayout
// would be given, each ending where a row ends (never inside a tag); the blocks and tables
// cut so far are in the layout given. finish() cuts the last block and, unless the tables
// are measured elsewhere, makes their measuring HTML. Measured OnceCut, a table's measuring
// HTML is made at the end of the part that cut its last block (a table of one group of a
// grouped report, say), the same as finish() would make it; a table that runs on to the end
// is measured only by finish().
class LayoutSplitter {
public:
    enum class Measure { AtFinish, OnceCut };
    explicit LayoutSplitter(SplitLayout &into, Measure measure = Measure::AtFinish);
    ~LayoutSplitter();
    LayoutSplitter(const LayoutSplitter &) = delete;
    LayoutSplitter &operator=(const LayoutSplitter &) = delete;

    void feed(const QString &html);
    void finish(bool measureTables = true);
    bool isFinished() const { return m_finished; }

    // Where the cutting stands between two parts, kept so that the part fed next can be cut again
    // on its own (cutAgain) once its blocks' HTML has been let go; null while a piece is under way
    // there, as a part that starts inside a piece is not cut the same on its own.
    struct Resume;
    std::shared_ptr<const Resume> resumeHere() const;
    // The part that was fed right after `from`, cut again: its blocks and the tables it opened,
    // the same as they were cut the first time and numbered on from where `from` stood (block
    // blocks[0] is the block that was then the next one), each table it closed measured
    // (Measure::OnceCut). Its last piece, still under way at its end, is not among them.
    static SplitLayout cutAgain(const Resume &from, const QString &part);

private:
    class Splitter;
    std::unique_ptr<Splitter> m_splitter;
    bool m_finished = false;
};

// For each cell of a table row's piece, how long its text is all on one line and its longest
// word, in characters: what decides which rows a table's column widths are measured on (the
// first row with the longest of either, column by column).
QList<std::pair<int, int>> RowCellMeasures(const QString &rowPiece);
