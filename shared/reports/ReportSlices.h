#pragma once

#include "ReportData.h"
#include "ReportEngine.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

#include <memory>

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
// whole.
std::unique_ptr<RenderedReport> groupedRun(const ReportDefinition &report, const QSqlDatabase &db,
                                           const QList<Column> &columns, const QList<QList<QVariant>> &values,
                                           const QList<qsizetype> &groupKeys,
                                           const QList<qsizetype> &barcodeColumns, bool amountsShown);

} // namespace ReportSlices
