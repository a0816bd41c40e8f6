#pragma once

#include "ReportBlocks.h"
#include "ReportCodes.h"
#include "ReportFile.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <variant>

class QPainter;
class QPrinter;

// A report's HTML given a part at a time: the parts LayoutSplitter (ReportBlocks.h) is fed,
// the header and the first rows of a long list first, then its further rows a slice at a time,
// then what follows them. A preview shows page one once the first parts are laid out; the
// rest are filled in only as later pages are laid out.
class ReportHtmlParts {
public:
    virtual ~ReportHtmlParts() = default;
    // The next part; empty once everything has been given.
    virtual QString next() = 0;
    // How much has been given, from 0 to 1.
    virtual double given() const = 0;
    // Whether a part can be given again (again()), so that its blocks need not be kept for the
    // whole run: cut again from it when a later page asks for them.
    virtual bool givesAgain() const { return false; }
    // The part given n-th (from 0) made again, exactly as it was given.
    virtual QString again(int /*part*/) { return QString(); }
    // Why the parts stopped short (the rest of the report's rows could not be read); empty when
    // nothing went wrong.
    virtual QString failure() const { return QString(); }
};

// The images a report's HTML shows (barcodes), each by the name its <img src> gives it. They are
// made when a page that shows them is laid out, so a long report holds what each one shows rather
// than the picture.
class ReportImages {
public:
    virtual ~ReportImages() = default;
    // Every name, in the order the report first shows them.
    virtual QStringList names() const = 0;
    // The image by that name; null for a name it does not know.
    virtual QImage image(const QString &name) const = 0;
};

// What a report's [layout] can name (mustache; {{x}} escapes HTML, {{{x}}} does not):
//
//   {{title}} {{printed}} {{company}} {{count}}
//       the report's title, when it was run, the shop's name (System Preferences), rows read
//   {{#rows}}...{{/rows}}       every row in the query's order
//   {{#groups}}...{{/groups}}   runs of rows with equal [group] columns (without [group], one
//                               group of all rows). A group holds its first row's columns and
//                               {{#rows}}, {{count}}, {{index}}, {{#first}}, {{#last}}, {{sum.X}},
//                               and {{#newpage}}, true from the second group on when [group]
//                               says newpage = yes (put it on a page-break-before style)
//   a row: each column under its alias, a dotted alias nesting as written ({{Job.JobNo}}
//          for a column aliased "Job.JobNo"), {{index}} from 1, {{#first}} {{#last}}
//          {{#odd}} {{#even}}, and {{#linestart}} {{#lineend}} for the first and last row of
//          each line of [report] columns = N (open and close a <tr> with them); a NULL or
//          empty value counts as false in a section
//   {{{barcode.X}}}             a Code 39 image of column X of the row or group
//   {{sum.X}}                   the total of numeric column X over the report or the group
//   {{#money}}..{{/money}}  {{#price}}..{{/price}} (four places)  {{#currency}}..{{/currency}}  {{#hours}}..{{/hours}}
//   {{#date}}..{{/date}}  {{#datetime}}..{{/datetime}}  {{#longdate}}..{{/longdate}}
//                               the number or stored date inside, formatted: an amount with two
//                               decimals (currency: with the currency symbol), hours with two, a
//                               date as the short date with a four-digit year, a moment as that
//                               date and the time, a long date spelled out (DateText.h)
//   {{#showmoney}}..{{/showmoney}}
//                               shown only when the run shows amounts (AmountsShown, Globals.h:
//                               the office program's "ShowDollar" right). When it does not,
//                               {{#money}}, {{#price}} and {{#currency}} print nothing whatever they hold, and
//                               a template puts whole money columns, header cells included,
//                               inside {{#showmoney}} so no empty column is left
//
// The page is laid out at 96 pixels to the inch whatever the screen, so a report breaks
// its pages the same way on every workstation, in the preview, on paper and in a PDF.
//
// Pages are filled block by block (ReportBlocks.h): the report header, each group header,
// each row or line of rows, each group footer and the report footer are laid out once each,
// and a block never splits across pages; only a block taller than a page does, starting on
// a page of its own. A group header is never left alone at the foot of a page, and a
// table's <thead> is printed again at the top of every page the table runs on. Laying out
// costs time in proportion to the rows, and it can be done a slice at a time (layOutFor),
// so a preview can show its first page while the rest is still being laid out.
class RenderedReport {
public:
    static constexpr int LayoutDpi = 96;
    // The most pages one run lays out. A report that would run on is cut there (its last pages
    // left out) and pageLimitReached() tells so, for the preview to say; what a shop prints is
    // far shorter, and a run that long means a selection or a layout went wrong.
    static constexpr int MaxPages = 10000;

    // images: what the HTML's images show, or null when it shows none.
    RenderedReport(const ReportDefinition &report, SplitLayout layout,
                   std::shared_ptr<const ReportImages> images);
    // The same for HTML that comes in parts, with each table's measuring HTML (ReportTable)
    // made beforehand, so that the first page has the widths of the whole report.
    RenderedReport(const ReportDefinition &report, std::unique_ptr<ReportHtmlParts> parts,
                   const QStringList &tableMeasures);
    // The same with each table measured, as in a report cut whole, once its last block is cut:
    // for HTML whose tables each close within a part or a little after (the groups of a
    // grouped report given a few at a time), so the first page waits only for its own.
    RenderedReport(const ReportDefinition &report, std::unique_ptr<ReportHtmlParts> parts,
                   std::shared_ptr<const ReportImages> images);
    ~RenderedReport();
    RenderedReport(const RenderedReport &) = delete;
    RenderedReport &operator=(const RenderedReport &) = delete;

    QString title() const { return m_title; }
    const QPageLayout &pageLayout() const { return m_pageLayout; }
    // One page in layout pixels.
    QSizeF pageSize() const;

    // Lays out blocks for about `milliseconds`; true once every page is laid out.
    bool layOutFor(int milliseconds);
    bool isLaidOut() const;
    // True once the layout stopped at MaxPages with blocks left over.
    bool pageLimitReached() const;
    // Why the report stops short: its later rows, read as the pages come to them, could not be read
    // (the database failed meanwhile). Empty when nothing went wrong.
    QString readFailure() const;
    // Pages that are final so far: every page once the report is laid out.
    int pagesReady() const;
    // How far the layout has got, from 0 to 1.
    double layoutProgress() const;
    // How much of the report's HTML is made, from 0 to 1: all of it at once for most reports, a
    // slice of rows at a time, as the pages come to them, for a long list (ReportHtmlParts).
    double htmlMade() const;

    // Lays out whatever is left first.
    int pageCount() const;

    // The report's text, block after block, a line between blocks: for looking a report over.
    QString plainText() const;
    QString blockText(int block) const;
    // The images the report shows (barcodes), by the names its HTML gives them, each made
    // afresh: for looking a report over.
    QList<QPair<QString, QImage>> images() const;

    // Where a block was put: its page (from 0) and its top and bottom within the page's
    // printable area, in layout pixels. A block taller than a page has a placement on each
    // page it runs over.
    struct Placement {
        int block = 0;
        int page = 0;
        double top = 0;
        double bottom = 0;
    };
    QList<Placement> placements() const;
    // Every block (the parts all cut). A long grouped report holds the HTML only of the blocks
    // of the last few groups a page asked for; the others' is empty.
    const SplitLayout &blocks() const;
    // Rows of plain text in a table are drawn from plain text layouts, much faster than as
    // rich text and to the same look (ReportRows.h). Turned off before the first layout,
    // every block is drawn as rich text, which is how the two are compared.
    void setPlainRows(bool on);
    // How many rows are drawn that way (once laid out).
    int rowsDrawnPlain() const;

    // Page (from 0) drawn into target, which the page fills whatever its own size. Lays out
    // as far as that page needs. While later pages are still being laid out, the page
    // number at the foot says "Page n" without the count.
    void paintPage(QPainter &painter, int page, const QRectF &target) const;
    // Page (from 0) as an image, scale 1 being one layout pixel to one image pixel.
    QImage pageImage(int page, double scale = 1.0) const;

    // Told the pages done and the pages in all as printing or saving goes on; returning
    // false stops it (the result is then ReportCode::Cancelled).
    using Progress = std::function<bool(int done, int total)>;
    // Prints the printer's page range (every page when none is set), each page scaled to
    // the printer's paper. Returns a result code.
    int print(QPrinter &printer, const Progress &progress = {}) const;
    // Writes every page to a PDF file. Returns a result code; a cancelled or failed PDF
    // leaves no file behind.
    int writePdf(const QString &path, const Progress &progress = {}) const;

private:
    class Pages;
    QString m_title;
    QPageLayout m_pageLayout;
    SplitLayout m_layout;
    std::shared_ptr<const ReportImages> m_images;
    std::unique_ptr<Pages> m_pages;
};

using ReportRun = std::variant<std::unique_ptr<RenderedReport>, ReportError>;

// Runs a report on MainDatabase(): the selection formula is translated against the
// report's [fields] and put into its query, the rows fill the layout, and the result is
// laid out on pages. Whether amounts print is asked of AmountsShown() once, as the run starts. Failures come back as result codes (ReportCodes.h).
// A grouped report that shows nothing of the whole list outside its groups comes back once its
// first groups are read; it reads the rest of its rows, on the report's own connection, when a
// later page needs them, and tells of a failure then by readFailure().
ReportRun RunReport(const ReportDefinition &report, const QString &formula);
// The same for a report file of the program folder (LoadReport).
ReportRun RunReport(const QString &fileName, const QString &formula);
