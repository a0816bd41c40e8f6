#include "JobShipRules.h"

#include "Dialect.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <limits>

namespace {
const QString kSelect = QStringLiteral(
    "SELECT JobShip.jobshipid, JobShip.JobNo, JobShip.ShippedDate, JobShip.Quantity, JobShip.ShippedByEmpID, "
    "Employee.FirstName, Employee.LastName, Employee.EmpID FROM JobShip LEFT JOIN Employee "
    "ON JobShip.ShippedByEmpID = Employee.EmpID ");

ShipmentRow readRow(const QSqlQuery &query) {
    ShipmentRow row;
    row.id = query.value(0).toLongLong();
    row.jobNo = query.value(1).toLongLong();
    row.shippedDate = ReadStoredDate(query.value(2));
    row.quantity = query.value(3).toLongLong();
    row.empId = query.value(4).toLongLong();
    row.firstName = query.value(5).toString();
    row.lastName = query.value(6).toString();
    row.employeeFound = !query.value(7).isNull();
    return row;
}
} // namespace

QString ShipmentRow::employeeText() const {
    return employeeFound ? firstName + u' ' + lastName : QString();
}

std::optional<QList<ShipmentRow>> LoadShipments(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      kSelect + QStringLiteral("WHERE JobShip.JobNo = ? ORDER BY JobShip.ShippedDate DESC, "
                                               "JobShip.jobshipid DESC"),
                      {jobNo}, error))
        return std::nullopt;
    QList<ShipmentRow> rows;
    while (query.next())
        rows << readRow(query);
    return rows;
}

std::optional<ShipmentRow> LoadShipment(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, kSelect + QStringLiteral("WHERE JobShip.jobshipid = ?"), {id}, error))
        return std::nullopt;
    SetError(error, QString());
    if (!query.next())
        return std::nullopt;
    return readRow(query);
}

std::optional<QList<EmployeeChoice>> ShipmentEmployees(const QSqlDatabase &db, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral(
                "SELECT EmpID, LastName, FirstName FROM Employee ORDER BY LastName, FirstName, EmpID"),
            {}, error))
        return std::nullopt;
    QList<EmployeeChoice> out;
    while (query.next())
        out << EmployeeChoice{query.value(0).toLongLong(),
                              query.value(1).toString() + QStringLiteral(", ") + query.value(2).toString()};
    return out;
}

std::optional<qint64> ShipmentQuantityValue(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e15)
        return std::nullopt;
    // Halves away from zero, as the box's own format rounds.
    return qint64(std::llround(value));
}

ShipmentCheck CheckShipment(const ShipmentEntry &entry, const QDate &today) {
    if (!entry.shippedDate.isValid() || entry.shippedDate > today)
        return {ShipmentField::Date, QStringLiteral("Please enter a valid Shipped Date!")};
    const std::optional<qint64> quantity = ShipmentQuantityValue(entry.quantityText);
    // An empty box reads as no quantity at all: a shipment of nothing is no shipment.
    if (!quantity || *quantity <= 0)
        return {ShipmentField::Quantity, QStringLiteral("Quantity may not be blank")};
    if (*quantity > std::numeric_limits<qint32>::max())
        return {ShipmentField::Quantity,
                QStringLiteral("Quantity may not be more than %1").arg(std::numeric_limits<qint32>::max())};
    if (entry.empId == 0)
        return {ShipmentField::Employee, QStringLiteral("Employee may not be blank!")};
    return {};
}

ShipmentResult SaveShipment(const QSqlDatabase &db, ShipmentEntry &entry, QString *error) {
    const std::optional<qint64> quantity = ShipmentQuantityValue(entry.quantityText);
    const QVariantList values{entry.jobNo, StoredDate(entry.shippedDate), quantity.value_or(0), entry.empId};
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return ShipmentResult::Failed;
    if (entry.id == 0) {
        const std::optional<qint64> key = InsertReturningKey(
            db,
            QStringLiteral(
                "INSERT INTO JobShip (JobNo, ShippedDate, Quantity, ShippedByEmpID) VALUES (?, ?, ?, ?)"),
            QStringLiteral("jobshipid"), values, error);
        if (!key)
            return ShipmentResult::Failed;
        if (!CommitTransaction(transaction, error))
            return ShipmentResult::Failed;
        entry.id = *key;
        return ShipmentResult::Done;
    }
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("UPDATE JobShip SET JobNo = ?, ShippedDate = ?, Quantity = ?, ShippedByEmpID = ? "
                           "WHERE jobshipid = ?"),
            values + QVariantList{entry.id}, error))
        return ShipmentResult::Failed;
    if (query.numRowsAffected() == 0)
        return ShipmentResult::Missing;
    if (!CommitTransaction(transaction, error))
        return ShipmentResult::Failed;
    return ShipmentResult::Done;
}

ShipmentResult DeleteShipment(const QSqlDatabase &db, qint64 id, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return ShipmentResult::Failed;
    const std::optional<int> deleted =
        ChangedRows(db, QStringLiteral("DELETE FROM JobShip WHERE jobshipid = ?"), {id}, error);
    if (!deleted)
        return ShipmentResult::Failed;
    if (*deleted == 0)
        return ShipmentResult::Missing;
    if (!CommitTransaction(transaction, error))
        return ShipmentResult::Failed;
    return ShipmentResult::Done;
}

std::optional<bool> EmployeeExists(const QSqlDatabase &db, qint64 empId, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT EmpID FROM Employee WHERE EmpID = ?"), {empId}, error);
}

QString ShipmentNotFoundMessage(qint64 id) {
    return QString::number(id) +
           QStringLiteral(" shipping no. not found! Jobship table may need to be fixed!");
}

QString ShipmentGoneMessage(qint64 id) {
    return QStringLiteral(
               "Shipping no. %1 no longer exists. It may have been deleted on another workstation.")
        .arg(id);
}

QString MissingEmployeeMessage(const QString &empId) {
    return QStringLiteral("The Employee ID (") + empId +
           QStringLiteral(") for this record does not exist in the employee table!");
}
