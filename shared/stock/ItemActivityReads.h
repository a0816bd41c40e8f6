#pragma once

#include "StockMoves.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the issue dialog and the item-activity window read besides the moves themselves: the
// look-ups they offer and the company each activity row went to or came from. Reads only.

// The employees who may issue stock: the active ones, EmpID and "LastName,FirstName", by last
// name, then first name.
QString IssuingEmployeesSql();
// The jobs stock may be issued to: the unshipped ones, the latest first (the number is its text).
QString OpenJobsSql();
// The overhead operations stock may be charged to: OperNo and Description, by description.
QString OverheadOperationsSql();

// The employee who issued stock with the highest employee number, the one an issue is proposed
// for; nullopt with an empty *error when nobody has issued anything yet, with the reason when the
// read failed.
std::optional<qint64> LastIssuingEmployee(const QSqlDatabase &db, QString *error = nullptr);

// The company an activity row names, by its type as stored (compared exactly, case included): an
// issue to a job or a job's stock-in the job's customer, a sale the customer, an overhead issue the
// operation's description, a purchase-order stock-in the order's vendor copy, a manual stock-in
// the first order copy of its vendor. Empty when nothing is found or the type is none of these;
// nullopt with *error when a read failed.
std::optional<QString> ActivityCompany(const QSqlDatabase &db, const ActivityRow &row, bool stockIn,
                                       QString *error = nullptr);
