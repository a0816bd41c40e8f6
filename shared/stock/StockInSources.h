#pragma once

#include "Money.h"
#include "StockMoves.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the stock-in dialogs offer before any stock moves: the orders that have received goods,
// the shipped jobs, who stocked last, and the items a job's parts may go into. Reads only; the
// moves themselves are in StockMoves.h.

// How many orders and jobs the stock-in choice offers, newest first.
inline constexpr int kStockInChoiceRows = 500;

// The active employees as the stocking lists show them: EmpID, then "LastName, FirstName", by
// last name, then first name (for a LookupList over the Employee table).
QString ActiveEmployeesQuery();

// The order numbers on which anything was received, highest first, at most kStockInChoiceRows.
std::optional<QList<qint64>> ReceivedOrderNumbers(const QSqlDatabase &db, QString *error = nullptr);

// A shipped job as its stock-in needs it.
struct ShippedJob {
    qint64 jobNo = 0;
    QString description;
    QString partNo;
    Money invoiceEach; // the price invoiced per piece; 0 when none
    qint64 quantity = 0;
};

// The shipped jobs, highest JobNo first, at most kStockInChoiceRows.
std::optional<QList<ShippedJob>> ShippedJobs(const QSqlDatabase &db, QString *error = nullptr);
// One job (shipped or not); nullopt with an empty *error when it is gone.
std::optional<ShippedJob> ReadShippedJob(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr);

// The employee of the latest stock-in (highest ItemReStock.ID); 0 when nothing was stocked yet.
std::optional<qint64> LastStockingEmployee(const QSqlDatabase &db, QString *error = nullptr);

// An item a shipped job's parts may go into, with the names of its folders.
struct JobStockItem {
    qint64 id = 0;
    QString description;
    QString partNumber;
    QString type;     // the Description of its type folder
    QString location; // the Description of its location folder
    qint64 quantity = 0;
};

// The items that match the job (JobItemMatch), with both their folders (an item without one is
// left out), by description, then ID.
std::optional<QList<JobStockItem>> ItemsForJob(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr,
                                               JobItemMatch match = JobItemMatch::SameFields);
