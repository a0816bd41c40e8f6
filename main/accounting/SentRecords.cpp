#include "SentRecords.h"

#include "Statements.h"
#include "Transaction.h"

QList<SentRecordColumn> SentRecordColumns(SentRecordKind kind) {
    QList<SentRecordColumn> columns{{QStringLiteral("ID"), QStringLiteral("ID")}};
    if (kind == SentRecordKind::Invoice)
        columns.append({QStringLiteral("InvoiceNo"), QStringLiteral("Invoice #")});
    columns.append({{QStringLiteral("Description"), QStringLiteral("Description")},
                    {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                    {QStringLiteral("SentDate"), QStringLiteral("Date")}});
    return columns;
}

QString SentRecordTable(SentRecordKind kind) {
    return kind == SentRecordKind::Invoice ? QStringLiteral("SentInvoice") : QStringLiteral("SentAP");
}

QString SentRecordsSql(SentRecordKind kind) {
    QStringList fields;
    for (const SentRecordColumn &column : SentRecordColumns(kind))
        fields.append(column.field);
    // The order the lines were recorded in, so both engines list them alike.
    return QStringLiteral("SELECT %1 FROM %2 WHERE POID = ? ORDER BY ID")
        .arg(fields.join(QStringLiteral(", ")), SentRecordTable(kind));
}

QVariant SentRecordOrder(SentRecordKind kind, const QString &poText) {
    if (kind == SentRecordKind::Invoice)
        return poText;
    bool isNumber = false;
    const qint64 number = poText.trimmed().toLongLong(&isNumber);
    return isNumber ? QVariant(number) : QVariant(QMetaType(QMetaType::LongLong));
}

bool ReadSentRecords(QSqlQuery &query, const QSqlDatabase &db, SentRecordKind kind, const QString &poText,
                     QString *error) {
    return RunStatement(query, db, SentRecordsSql(kind), {SentRecordOrder(kind, poText)}, error);
}

QString SentRecordsCaption(int count) {
    return count == 1 ? QStringLiteral("1 Record sent to Quickbooks")
                      : QStringLiteral("%1 Records sent to Quickbooks").arg(count);
}

SentRecordsDeleted DeleteSentRecords(const QSqlDatabase &db, SentRecordKind kind, const QList<qint64> &ids) {
    SentRecordsDeleted result;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &result.error))
        return result;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(SentRecordTable(kind));
    int removed = 0;
    for (const qint64 id : ids) {
        const std::optional<int> changed = ChangedRows(db, sql, {id}, &result.error);
        if (!changed)
            return result; // the transaction rolls back as it goes
        removed += *changed;
    }
    if (!CommitTransaction(transaction, &result.error))
        return result;
    result.ok = true;
    result.removed = removed;
    return result;
}
