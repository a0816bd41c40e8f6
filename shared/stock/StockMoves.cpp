#include "StockMoves.h"

#include "Statements.h"
#include "StoredDate.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<QList<qint64>> ItemsMatching(const QSqlDatabase &db, const QString &partNumber,
                                           const QString &description, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT ID FROM Items WHERE PartNumber = ? AND Description = ? ORDER BY ID"),
            {partNumber, description}, error))
        return std::nullopt;
    QList<qint64> items;
    while (q.next())
        items.append(q.value(0).toLongLong());
    return items;
}

bool StockInReceived(const QSqlDatabase &db, qint64 itemId, const ReceivedLine &line, QString *error) {
    const std::optional<int> raised =
        ChangedRows(db, QStringLiteral("UPDATE Items SET Quantity = COALESCE(Quantity, 0) + ? WHERE ID = ?"),
                    {line.quantity, itemId}, error);
    if (!raised)
        return false;
    if (*raised != 1) {
        SetError(error, QStringLiteral("The inventory item was deleted on another workstation meanwhile."));
        return false;
    }
    return RunStatement(
        db,
        QStringLiteral("INSERT INTO ItemReStock (ItemID, Quantity, Employee, Date, Type, Number, "
                       "Vendor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {itemId, line.quantity, line.receiver, StoredDate(line.date), kRestockTypePO, line.poNumber,
         line.vendor},
        error);
}

bool MarkReceiptStocked(const QSqlDatabase &db, qint64 receiptId, QString *error) {
    return RunStatement(db, QStringLiteral("UPDATE POReceived SET StockInventory = 1 WHERE ID = ?"),
                        {receiptId}, error);
}
