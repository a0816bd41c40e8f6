#include "JobShipRules.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "Transaction.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <limits>

namespace {
void setError(QString *error, const QString &text) {
    if (error)
        *error = text;
}

bool run(QSqlQuery &query, const QSqlDatabase &db, const QString &sql, const QVariantList &values,
         QString *error) {
    if (!query.prepare(sql)) {
        setError(error, DatabaseErrorText(query.lastError(), db));
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        setError(error, DatabaseErrorText(query.lastError(), db));
        return false;
    }
    return true;
}

// A stored date as a day, whichever way the engine hands it back.
QDate dayOf(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

const QString kSelect = QStringLiteral(
    "SELECT JobShip.jobshipid, JobShip.JobNo, JobShip.ShippedDate, JobShip.Quantity, JobShip.ShippedByEmpID, "
    "Employee.FirstName, Employee.LastName, Employee.EmpID FROM JobShip LEFT JOIN Employee "
    "ON JobShip.ShippedByEmpID = Employee.EmpID ");

ShipmentRow readRow(const QSqlQuery &query) {
    ShipmentRow row;
    row.id = query.value(0).toLongLong();
    row.jobNo = query.value(1).toLongLong();
    row.shippedDate = dayOf(query.value(2));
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
    query.setForwardOnly(true);
    if (!run(query, db,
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
    query.setForwardOnly(true);
    if (!run(query, db, kSelect + QStringLiteral("WHERE JobShip.jobshipid = ?"), {id}, error))
        return std::nullopt;
    setError(error, QString());
    if (!query.next())
        return std::nullopt;
    return readRow(query);
}

std::optional<QList<EmployeeChoice>> ShipmentEmployees(const QSqlDatabase &db, QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, db,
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
    const QVariantList values{entry.jobNo, entry.shippedDate.toString(Qt::ISODate), quantity.value_or(0),
                              entry.empId};
    Transaction transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return ShipmentResult::Failed;
    }
    if (entry.id == 0) {
        const std::optional<qint64> key = InsertReturningKey(
            db,
            QStringLiteral(
                "INSERT INTO JobShip (JobNo, ShippedDate, Quantity, ShippedByEmpID) VALUES (?, ?, ?, ?)"),
            QStringLiteral("jobshipid"), values, error);
        if (!key)
            return ShipmentResult::Failed;
        if (!transaction.commit()) {
            setError(error, transaction.error());
            return ShipmentResult::Failed;
        }
        entry.id = *key;
        return ShipmentResult::Done;
    }
    QSqlQuery query(db);
    if (!run(query, db,
             QStringLiteral("UPDATE JobShip SET JobNo = ?, ShippedDate = ?, Quantity = ?, ShippedByEmpID = ? "
                            "WHERE jobshipid = ?"),
             values + QVariantList{entry.id}, error))
        return ShipmentResult::Failed;
    if (query.numRowsAffected() == 0)
        return ShipmentResult::Missing;
    if (!transaction.commit()) {
        setError(error, transaction.error());
        return ShipmentResult::Failed;
    }
    return ShipmentResult::Done;
}

ShipmentResult DeleteShipment(const QSqlDatabase &db, qint64 id, QString *error) {
    Transaction transaction(db);
    if (!transaction.isActive()) {
        setError(error, transaction.error());
        return ShipmentResult::Failed;
    }
    QSqlQuery query(db);
    if (!run(query, db, QStringLiteral("DELETE FROM JobShip WHERE jobshipid = ?"), {id}, error))
        return ShipmentResult::Failed;
    if (query.numRowsAffected() == 0)
        return ShipmentResult::Missing;
    if (!transaction.commit()) {
        setError(error, transaction.error());
        return ShipmentResult::Failed;
    }
    return ShipmentResult::Done;
}

std::optional<bool> EmployeeExists(const QSqlDatabase &db, qint64 empId, QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!run(query, db, QStringLiteral("SELECT EmpID FROM Employee WHERE EmpID = ?"), {empId}, error))
        return std::nullopt;
    return query.next();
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
