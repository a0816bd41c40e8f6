#include "ReceivedStock.h"

bool StockReceivedLine(const QSqlDatabase &db, const ReceivedLine &line, QList<ReceivedLineToStock> *left,
                       QString *error) {
    const std::optional<QList<qint64>> items = ItemsMatching(db, line.partNumber, line.description, error);
    if (!items)
        return false;
    if (items->size() != 1) {
        left->append({line, *items});
        return true;
    }
    return StockInReceived(db, items->first(), line, error) && MarkReceiptStocked(db, line.receiptId, error);
}
