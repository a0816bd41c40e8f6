#include "ShipRules.h"

#include "Dialect.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

namespace Barcode {

namespace {

bool InRange(qint64 quantity) {
    return quantity >= 0 && quantity <= kShipMaxQuantity;
}

} // namespace

ShipRefusal CheckShipment(const Shipment &shipment) {
    if (!InRange(shipment.shipped) || !InRange(shipment.spare) || !InRange(shipment.stock))
        return ShipRefusal::QuantityTooLarge;
    if (shipment.spare > 0)
        return shipment.location.trimmed().isEmpty() ? ShipRefusal::InvalidLocation : ShipRefusal::None;
    if (shipment.shipped == 0 && shipment.stock == 0)
        return ShipRefusal::NothingToShip;
    return ShipRefusal::None;
}

QString ShipRefusalMessage(ShipRefusal refusal) {
    switch (refusal) {
    case ShipRefusal::None:
        break;
    case ShipRefusal::InvalidLocation:
        return QStringLiteral("Invalid Location.");
    case ShipRefusal::NothingToShip:
        return QStringLiteral("One of the ship quantities must be greater than 0.");
    case ShipRefusal::QuantityTooLarge:
        return QStringLiteral("A ship quantity may not be greater than %1.").arg(kShipMaxQuantity);
    }
    return {};
}

ShipmentRows SaveShipmentRows(const QSqlDatabase &db, const Shipment &shipment) {
    ShipmentRows rows;
    if (const ShipRefusal refusal = CheckShipment(shipment); refusal != ShipRefusal::None) {
        rows.error = ShipRefusalMessage(refusal);
        return rows;
    }
    const bool ships = shipment.shipped > 0;
    const bool keepsSpares = shipment.spare > 0 && !shipment.location.trimmed().isEmpty();
    if (!ships && !keepsSpares) {
        rows.done = true;
        return rows;
    }
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &rows.error))
        return rows;
    if (ships) {
        const std::optional<qint64> id = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO JobShip (JobNo, Quantity, ShippedDate, ShippedByEmpID) VALUES (?, ?, ?, ?)"),
            QStringLiteral("jobshipid"),
            {shipment.jobNo, shipment.shipped, StoredDate(shipment.day), shipment.empID}, &rows.error);
        if (!id) {
            transaction.rollback();
            return rows;
        }
        rows.jobShipID = *id;
    }
    if (keepsSpares) {
        SpareBatch batch;
        batch.custId = shipment.custID;
        batch.location = shipment.location;
        batch.spareQty = shipment.spare;
        batch.jobNo = shipment.jobNo;
        batch.price = shipment.invoiceEach;
        batch.jobQty = shipment.jobQuantity;
        batch.partNo = shipment.partNo;
        batch.poNo = shipment.poNo;
        batch.empId = shipment.empID;
        batch.date = shipment.day;
        batch.notes = shipment.notes;
        const SpareAddOutcome spare = AddSpareParts(db, batch);
        if (spare.result != SpareAddResult::Done) {
            transaction.rollback();
            rows.error = SpareAddMessage(spare.result, spare.error);
            rows.jobShipID = 0;
            return rows;
        }
        rows.spareIndex = spare.index;
    }
    if (!CommitTransaction(transaction, &rows.error)) {
        rows.jobShipID = 0;
        rows.spareIndex = 0;
        return rows;
    }
    rows.done = true;
    return rows;
}

std::optional<ShipWarning> ReadShipWarning(const QSqlDatabase &db, qint64 jobNo, bool orderRequired,
                                           QString *error) {
    if (!orderRequired)
        return ShipWarning::None;
    const std::optional<bool> notStarted = StatementHasRow(
        db,
        QStringLiteral("SELECT o.OperNo FROM JobOper o WHERE o.JobNo = ? AND NOT EXISTS (SELECT 1 FROM "
                       "TimeLog t WHERE t.JobNo = o.JobNo AND t.OperNo = o.OperNo)"),
        {jobNo}, error);
    if (!notStarted)
        return std::nullopt;
    if (*notStarted)
        return ShipWarning::OperationNotStarted;
    // Active, suspended, and out at a contractor but not received all.
    const std::optional<bool> open = StatementHasRow(
        db,
        QStringLiteral("SELECT t.ID FROM TimeLog t WHERE t.JobNo = ? AND UPPER(t.Status) IN ('A', 'D', 'U', "
                       "'V', 'X', 'Y') AND EXISTS (SELECT 1 FROM JobOper o WHERE o.JobNo = t.JobNo AND "
                       "o.OperNo = t.OperNo)"),
        {jobNo}, error);
    if (!open)
        return std::nullopt;
    return *open ? ShipWarning::NotReceivedAll : ShipWarning::None;
}

QString ShipWarningText(ShipWarning warning) {
    switch (warning) {
    case ShipWarning::None:
        break;
    case ShipWarning::OperationNotStarted:
        return QStringLiteral(
            "WARNING: For this Sequential Ordered Job, one of the Inhouse operations is not Finished");
    case ShipWarning::NotReceivedAll:
        return QStringLiteral("WARNING: For this Sequential Ordered Job, one of the O.C. operations is not "
                              "Received All!");
    }
    return {};
}

} // namespace Barcode
