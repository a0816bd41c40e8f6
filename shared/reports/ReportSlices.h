#pragma once

#include "ReportData.h"
#include "ReportEngine.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

#include <memory>

namespace ReportFill {
class QueryReader;
}

// The long reports whose first page is laid out before their later rows are filled in: a list
// without groups a slice of rows at a time, a grouped report a few groups at a time, each part cut
// again from its rows when a later pass asks for it. What RunReport needs of them.
namespace ReportSlices {

using ReportFill::Column;
using ReportFill::Data;
using ReportFill::Totals;

// The data of one row for the template engine.
Data rowData(const QList<Column> &columns, const QList<QVariant> &row);
// The values every report's layout may name besides its rows: title, date printed, company,
// count and sums, and the formatters.
void setReportData(Data &top, const ReportDefinition &report, const QSqlDatabase &db, qsizetype rowCount,
                   const Totals &totals, const QList<Column> &columns, bool amountsShown);
// A long list without groups; null when the layout is not one of those, and the list is filled in
// whole.
std::unique_ptr<RenderedReport> slicedRun(const ReportDefinition &report, const QSqlDatabase &db,
                                          const QList<Column> &columns, const QList<QList<QVariant>> &values,
                                          bool amountsShown);
// A grouped report with many rows; null when the layout is not one of these, and it is filled in
// whole. With `rest`, `values` are the first groups' rows (readFirstGroups) and the report takes
// the reader, to read the rest of the rows once a page needs more than those groups; the reader is
// left where it is when the report is null.
std::unique_ptr<RenderedReport> groupedRun(const ReportDefinition &report, const QSqlDatabase &db,
                                           const QList<Column> &columns, const QList<QList<QVariant>> &values,
                                           const QList<qsizetype> &groupKeys,
                                           const QList<qsizetype> &barcodeColumns, bool amountsShown,
                                           std::unique_ptr<ReportFill::QueryReader> *rest);
// Whether a grouped report can be filled in from its first groups before the rest of its rows are
// read: its groups come by columns of the query, and nothing outside its groups names what only
// the whole list gives (the count of rows and their sums).
bool fillsGroupsAsRead(const ReportDefinition &report, const QList<qsizetype> &groupKeys);
// Reads on (onto `values`, which hold the rows read so far) until the whole groups read hold the
// first part's rows and the first row of the group after them, or to the last row; false on a
// failure, told by the reader.
bool readFirstGroups(ReportFill::QueryReader &reader, QList<QList<QVariant>> &values,
                     const QList<qsizetype> &groupKeys);

} // namespace ReportSlices
