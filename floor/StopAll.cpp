#include "StopAll.h"

#include "Statements.h"

#include <QSqlQuery>

namespace Barcode {

std::optional<QList<ActiveStretch>> StretchesToSuspend(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(q,
                      QStringLiteral("SELECT TimeLog.ID, Operation.OperType FROM TimeLog "
                                     "JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                                     "WHERE TimeLog.Status = 'A' AND Operation.OperType IN ('I', 'O') "
                                     "ORDER BY TimeLog.ID"),
                      {}, error))
        return std::nullopt;
    QList<ActiveStretch> stretches;
    while (q.next())
        stretches.append({q.value(0).toLongLong(), q.value(1).toString().trimmed().compare(
                                                       QLatin1String("O"), Qt::CaseInsensitive) == 0});
    return stretches;
}

TimeLogResult SuspendStretch(const QSqlDatabase &db, const ActiveStretch &stretch, bool partsPending) {
    if (stretch.overhead)
        return FinishTimeLogRow(db, stretch.id);
    return SuspendTimeLogRow(db, stretch.id, 0, 0, partsPending);
}

std::optional<QList<EmployeeToSignOut>> EmployeesToSignOut(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!RunStatement(
            q,
            QStringLiteral("SELECT DISTINCT EmpID, FirstName, LastName FROM Employee WHERE SignedIn <> 0 "
                           "AND (EmpStatus IS NULL OR EmpStatus <> ?) ORDER BY EmpID"),
            {QStringLiteral("Terminated")}, error))
        return std::nullopt;
    QList<EmployeeToSignOut> employees;
    while (q.next())
        employees.append({q.value(0).toLongLong(), q.value(1).toString().trimmed() + QLatin1Char(' ') +
                                                       q.value(2).toString().trimmed()});
    return employees;
}

TimeLogResult SignOutForAll(const QSqlDatabase &db, qint64 empID, const QDateTime &stop,
                            QDateTime *laterWorkBegan) {
    QDateTime at = stop;
    return SignOutEmployee(db, empID, false, &at, {}, laterWorkBegan);
}

} // namespace Barcode
