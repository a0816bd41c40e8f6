#include "SpareMoveRules.h"

#include "DataChanges.h"
#include "DatabaseError.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

std::optional<SpareMoveOutcome> MoveSpareBatches(const QSqlDatabase &db, qint64 custId,
                                                 const QList<qint64> &indexes, const QString &location,
                                                 QString *error) {
    if (location.size() > kSpareLocationLength) {
        SetError(error, QStringLiteral("A location holds at most %1 characters.").arg(kSpareLocationLength));
        return std::nullopt;
    }
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    // Only the location changes; a batch is moved only while it is still the customer's, so a
    // batch deleted meanwhile is left out rather than failing the others.
    QSqlQuery update(db);
    if (!update.prepare(
            QStringLiteral("UPDATE SpareParts SET SLocation = ? WHERE \"index\" = ? AND SCustID = ?"))) {
        SetError(error, DatabaseErrorText(update.lastError(), db));
        return std::nullopt;
    }
    SpareMoveOutcome outcome;
    QSet<qint64> done;
    for (const qint64 index : indexes) {
        if (done.contains(index))
            continue;
        done.insert(index);
        update.bindValue(0, location);
        update.bindValue(1, qlonglong(index));
        update.bindValue(2, qlonglong(custId));
        if (!RunPrepared(update, db, error))
            return std::nullopt;
        if (update.numRowsAffected() > 0)
            ++outcome.moved;
        else
            ++outcome.skipped;
    }
    AnnounceChange(db, DataChange{QStringLiteral("SpareParts"), indexes, DataChange::Kind::Changed});
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return outcome;
}

QString SpareMoveFailedMessage(const QString &error) {
    return QStringLiteral("The spare parts were not moved; nothing was changed.\n\n%1").arg(error);
}

Criteria SparePartCriteria(const QString &pattern) {
    const QString part = QStringLiteral("SpareParts.SPartNo");
    Criteria criteria({part});
    criteria.add(part, CriteriaOperator::Like, CriteriaValue::text(pattern));
    return criteria;
}

SparePlaceRead ReadSparePlace(const QSqlDatabase &db, qint64 index) {
    SparePlaceRead read;
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT SCustID, SLocation FROM SpareParts WHERE \"index\" = ?"),
                      {qlonglong(index)}, &read.error))
        return read;
    read.ok = true;
    if (!query.next())
        return read;
    read.found = true;
    read.place.index = index;
    read.place.custId = query.value(0).toLongLong();
    read.place.location = query.value(1).toString();
    return read;
}
