#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>
#include <optional>

// The shipments of a job (JobShip rows) as the shipping history and its dialog read and write
// them. No window here.

// One shipment as the shipping history lists it.
struct ShipmentRow {
    qint64 id = 0; // jobshipid
    qint64 jobNo = 0;
    QDate shippedDate;
    qint64 quantity = 0;
    qint64 empId = 0; // ShippedByEmpID; 0 when none is stored
    QString firstName;
    QString lastName;
    bool employeeFound = false; // the ID is one of Employee's

    // "FirstName LastName", empty when the employee is not in Employee.
    QString employeeText() const;
};

// The shipments of a job, newest first (the later-added first on the same day). A shipment whose
// employee is gone is listed too, with no name.
std::optional<QList<ShipmentRow>> LoadShipments(const QSqlDatabase &db, qint64 jobNo,
                                                QString *error = nullptr);

// One shipment; nullopt when there is no such row (*error then empty) or the database could not
// answer (*error says why).
std::optional<ShipmentRow> LoadShipment(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// One entry of the dialog's employee list.
struct EmployeeChoice {
    qint64 empId = 0;
    QString text; // "LastName, FirstName"
};

// Every employee, by last name.
std::optional<QList<EmployeeChoice>> ShipmentEmployees(const QSqlDatabase &db, QString *error = nullptr);

// A shipment as the dialog holds it.
struct ShipmentEntry {
    qint64 id = 0; // 0 for a new shipment
    qint64 jobNo = 0;
    QDate shippedDate; // invalid when the box holds no complete date
    QString quantityText;
    qint64 empId = 0; // 0 when no employee is chosen
};

// The number a quantity text stands for, rounded to a whole number ("12.6" is 13); nullopt when
// the text is no number. Blanks around it are ignored.
std::optional<qint64> ShipmentQuantityValue(const QString &text);

enum class ShipmentField { None, Date, Quantity, Employee };

// What the checks before a save found: the field at fault and what to tell (None: nothing).
struct ShipmentCheck {
    ShipmentField field = ShipmentField::None;
    QString message;
    bool ok() const { return field == ShipmentField::None; }
};

// The checks in the dialog's order: a whole date not after today, a quantity of 1 to the largest
// 32-bit number, an employee.
ShipmentCheck CheckShipment(const ShipmentEntry &entry, const QDate &today);

enum class ShipmentResult {
    Done,    // written (or deleted) and committed
    Missing, // the row to change or delete is no longer there; nothing was written
    Failed,  // the database refused; nothing was written (*error says why)
};

// Writes the shipment in one transaction: a new row (its key into entry.id) or the row of
// entry.id. The date is stored as a day only. The entry must have passed CheckShipment.
ShipmentResult SaveShipment(const QSqlDatabase &db, ShipmentEntry &entry, QString *error = nullptr);

// Deletes the shipment of that key in one transaction.
ShipmentResult DeleteShipment(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether the employee of that ID exists; nullopt when the database could not answer.
std::optional<bool> EmployeeExists(const QSqlDatabase &db, qint64 empId, QString *error = nullptr);

// What the shipping history and the dialog tell.
QString ShipmentNotFoundMessage(qint64 id); // the row to edit has gone
QString ShipmentGoneMessage(qint64 id);     // a save or delete found the row gone
QString MissingEmployeeMessage(const QString &empId);
