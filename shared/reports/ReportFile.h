#pragma once

#include "ReportCodes.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <variant>

// A report file (*.rpt) as read: UTF-8 text in sections.
//
//   [report]   title = ..., page = Letter|Legal|A4|A5|A3|Executive|Tabloid,
//              orientation = portrait|landscape, margins = top right bottom left (mm,
//              or one value for all four), pagenumbers = yes|no, columns = N (rows
//              laid out N across, for labels and badges: see {{#linestart}} in ReportEngine.h)
//   [fields]   the "Table.Field" names a selection formula may use ("Table.*" for all of
//              a table's fields), separated by blanks, commas or line ends
//   [query]    one SELECT (or WITH ... SELECT) that both engines read alike and that only
//              reads (ReportQuery.h); the token {selection} marks where the selection
//              formula's condition goes (an empty formula selects every row)
//   [group]    by = column[, column], newpage = yes|no
//   [layout]   HTML with mustache tags (see ReportEngine.h for what the tags can name)
//
// [query] and [layout] are required; the others are optional. In [report], [fields] and
// [group], blank lines and lines starting with '#' are ignored; [query] and [layout] are
// taken as written.
struct ReportDefinition {
    QString title;
    QPageLayout pageLayout;
    bool pageNumbers = true;
    int columns = 1;
    QStringList fields;
    QString query;
    QStringList groupBy;
    bool groupNewPage = false;
    QString layout;
};

using ReportLoad = std::variant<ReportDefinition, ReportError>;

// Bounds on a report file, so that a damaged or hostile one is refused as it loads instead of
// taking the program's time and memory: the layout's size, the file's size, and how deep the
// layout's {{#...}} sections may nest. Beyond that, {{#rows}} and {{#groups}} nest only as the
// data does (rows inside groups), since nested deeper they repeat the whole report at each level.
inline constexpr qsizetype kMaxLayoutBytes = 1024 * 1024;
inline constexpr qsizetype kMaxReportFileBytes = 2 * kMaxLayoutBytes;
inline constexpr int kMaxLayoutSectionDepth = 8;

// Parses the text of a report file; defaultTitle is used when [report] names no title.
// Anything malformed gives ReportCode::UnableToLoad with the line that is wrong.
ReportLoad ParseReport(const QString &text, const QString &defaultTitle = QString());

// Reads a report file from the program folder. fileName must be a bare file name: one
// with a path separator or ".." is refused, so a catalogue row can never reach outside.
// When no file has exactly that name, one that differs only in letter case is taken, as
// the shop's catalogue was written for a file system that ignores case.
ReportLoad LoadReport(const QString &fileName);
