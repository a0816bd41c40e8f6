#pragma once

#include "ReportCodes.h"
#include "ReportFile.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <variant>

class QPainter;
class QPrinter;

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
//   {{#money}}..{{/money}}  {{#hours}}..{{/hours}}  {{#date}}..{{/date}}  {{#longdate}}..{{/longdate}}
//                               the number or ISO date inside, formatted
//
// The page is laid out at 96 pixels to the inch whatever the screen, so a report breaks
// its pages the same way on every workstation, in the preview, on paper and in a PDF.
class RenderedReport {
public:
    static constexpr int LayoutDpi = 96;

    RenderedReport(const ReportDefinition &report, const QString &html,
                   const QList<QPair<QString, QImage>> &images);
    ~RenderedReport();
    RenderedReport(const RenderedReport &) = delete;
    RenderedReport &operator=(const RenderedReport &) = delete;

    QString title() const { return m_title; }
    const QPageLayout &pageLayout() const { return m_pageLayout; }
    int pageCount() const;
    // One page in layout pixels.
    QSizeF pageSize() const;
    const QTextDocument &document() const { return *m_document; }

    // Page (from 0) drawn into target, which the page fills whatever its own size.
    void paintPage(QPainter &painter, int page, const QRectF &target) const;
    // Page (from 0) as an image, scale 1 being one layout pixel to one image pixel.
    QImage pageImage(int page, double scale = 1.0) const;

    // Prints the printer's page range (every page when none is set), each page scaled to
    // the printer's paper. Returns a result code.
    int print(QPrinter &printer) const;
    // Writes every page to a PDF file. Returns a result code.
    int writePdf(const QString &path) const;

private:
    QString m_title;
    QPageLayout m_pageLayout;
    bool m_pageNumbers = true;
    QImage m_layoutDevice; // the fixed resolution the document is laid out for
    std::unique_ptr<QTextDocument> m_document;
};

using ReportRun = std::variant<std::unique_ptr<RenderedReport>, ReportError>;

// Runs a report on MainDatabase(): the selection formula is translated against the
// report's [fields] and put into its query, the rows fill the layout, and the result is
// laid out on pages. Failures come back as result codes (ReportCodes.h).
ReportRun RunReport(const ReportDefinition &report, const QString &formula);
// The same for a report file of the program folder (LoadReport).
ReportRun RunReport(const QString &fileName, const QString &formula);
