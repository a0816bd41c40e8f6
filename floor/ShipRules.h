#pragma once

#include "Money.h"
#include "SpareParts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// The rules behind the terminal's ship window: what a shipment of a job records (the parts sent to
// the customer, the parts the shop keeps as the customer's spares), the checks before it is
// recorded, the warnings of a job worked in sequence, and the spare-part locations offered. No
// windows here; frmShipJob shows what these return. What goes into stock is recorded afterwards
// by the stock dialogs, in a transaction of its own (StockMoves.h).
namespace Barcode {

// The quantities a box takes: whole numbers 0 to this.
inline constexpr qint64 kShipMaxQuantity = 2147483647;

// A shipment as the window holds it: the job as its header shows it, the quantities typed, who
// ships and the day.
struct Shipment {
    qint64 jobNo = 0;
    QString partNo;
    qint64 custID = 0;
    QString poNo;
    qint64 jobQuantity = 0;
    Money invoiceEach; // the price of one spare part

    qint64 shipped = 0;
    qint64 spare = 0;
    qint64 stock = 0;
    QString location; // where the spare parts are kept
    QString notes;    // of the spare parts

    qint64 empID = 0; // the employee of the command screen
    QDate day;        // the day shipped, without a time of day
};

// What the checks before a save find.
enum class ShipRefusal {
    None,
    InvalidLocation,  // spare parts without a location: "Invalid Location."
    NothingToShip,    // "One of the ship quantities must be greater than 0."
    QuantityTooLarge, // a quantity beyond kShipMaxQuantity
};

// The checks, in the order the window asks them: a spare quantity needs a location (and then the
// shipment may go on whatever else it holds); otherwise the shipped or the stock quantity must be
// more than 0. Quantities out of range are refused first.
ShipRefusal CheckShipment(const Shipment &shipment);
QString ShipRefusalMessage(ShipRefusal refusal);

// The rows a shipment wrote.
struct ShipmentRows {
    bool done = false;
    QString error;            // not done: why (a refusal of the spare-parts rule or the database)
    qint64 jobShipID = 0;     // the JobShip row; 0 when nothing was shipped
    qint64 spareIndex = 0;    // the SpareParts row; 0 when no spare parts were kept
};

// Records the shipment in one transaction: a JobShip row when parts were shipped, and a SpareParts
// row through the spare-parts rule (AddSpareParts: its checks, its total price by Money) when
// spare parts were kept at a location. Nothing is written unless all of it is; the stock quantity
// is not written here. The shipment is checked first (CheckShipment): a refused one writes
// nothing and says why.
ShipmentRows SaveShipmentRows(const QSqlDatabase &db, const Shipment &shipment);

// The warnings of a job whose operations are worked in sequence.
enum class ShipWarning {
    None,
    OperationNotStarted, // an operation of the job has no time record
    NotReceivedAll,      // a time record of one of its operations is still open or out at a contractor
};

// The warning the job gets; None for a job not worked in sequence. nullopt with *error when a
// read failed.
std::optional<ShipWarning> ReadShipWarning(const QSqlDatabase &db, qint64 jobNo, bool orderRequired,
                                           QString *error = nullptr);
QString ShipWarningText(ShipWarning warning);

} // namespace Barcode
