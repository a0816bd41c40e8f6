#pragma once

#include "QueryRules.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The schedule's query and its reports, without widgets: the job schedule query's criterion rows
// over the job table and its result list, the schedule window's quick report and the module's
// default report.

// The report catalogue's module of the schedule reports.
inline const QString kScheduleReportModule = QStringLiteral("Schedule");

// "Job Schedule Query" and "Schedule Query Results": jobs by customer (through its company, one
// name or a range of names), job number, part number, purchase order, date in and due date. The
// builder's statement reads every field of the jobs found; the list shows ten of them and prints
// the listed or selected jobs by their numbers.
const QueryDescription &ScheduleQuery();

// The schedule window's quick report of the view shown: in the job view the job by its number, in
// the purchase-order view the customer's jobs ordered under that number. nullopt when the job or
// customer number shown is no whole number (nothing is printed then).
std::optional<QString> QuickReportFormula(bool jobView, const QString &jobNo, const QString &order,
                                          const QString &customerNo);

// The file of the module's default schedule report: of the rows marked Default, the one whose file
// name sorts first. An empty text when there is none; nullopt, with *error, when the catalogue
// could not be read.
std::optional<QString> DefaultScheduleReport(const QSqlDatabase &db, QString *error = nullptr);
