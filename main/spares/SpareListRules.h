#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>

// What the spare-parts window reads and deletes, and the selections of its quick reports.
// Batches are always named by their Index, never by where they stand in a grid.

// The report module whose default report the quick reports print.
inline constexpr auto kSparePartsReportModule = "Spare Parts";

// The customer list of the window: customers that have at least one batch, by company, as
// (CustID, Company) for a LookupList. A customer deleted meanwhile drops out, its batches stay.
QString SpareCustomersSql();
// The tables that list reads, so it follows changes of either.
QStringList SpareCustomersTables();

// Whether the database holds any customer at all (the window is of no use without one).
std::optional<bool> AnyCustomers(const QSqlDatabase &db, QString *error = nullptr);

// Runs the selection the grid shows: every batch of the customer, or (with a location) those at
// that location, in the order they were stored. Each field comes under the grid column's name.
bool SelectSpareBatches(QSqlQuery &query, const QSqlDatabase &db, qint64 custId,
                        const std::optional<QString> &location, QString *error = nullptr);

// Deletes the batches in one transaction. A batch already gone is skipped; any failure rolls
// every deletion back and gives nullopt with the reason. The count of batches deleted otherwise.
std::optional<int> DeleteSpareBatches(const QSqlDatabase &db, const QList<qint64> &indexes,
                                      QString *error = nullptr);

// The quick reports' selection formulas. Every batch: empty. The shown batches: the customer,
// and the location when the window shows one (a quote in it doubled). The selected batches: one
// term per Index, the lowest grid row first, each term followed by a space and joined by "or".
QString SpareAllFormula();
QString SpareShownFormula(qint64 custId, const std::optional<QString> &location);
// indexes top to bottom, as the grid's selected rows stand; empty for an empty list.
QString SpareSelectedFormula(const QList<qint64> &indexes);

// The preview titles.
QString SpareAllTitle();
QString SpareShownTitle(const QString &company);
QString SpareSelectedTitle();
