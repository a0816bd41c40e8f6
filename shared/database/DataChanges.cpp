#include "DataChanges.h"

#include "Transaction.h"

namespace {
bool sameTable(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

bool DataChange::touches(const QString &otherTable) const {
    return sameTable(table, otherTable);
}

bool DataChange::touches(const QString &otherTable, qint64 key) const {
    return touches(otherTable) && (keys.isEmpty() || keys.contains(key));
}

bool Touches(const DataChangeList &changes, const QString &table) {
    for (const DataChange &change : changes)
        if (change.touches(table))
            return true;
    return false;
}

bool Touches(const DataChangeList &changes, const QString &table, qint64 key) {
    for (const DataChange &change : changes)
        if (change.touches(table, key))
            return true;
    return false;
}

QList<qint64> KeysOf(const DataChangeList &changes, const QString &table) {
    QList<qint64> keys;
    for (const DataChange &change : changes)
        if (change.touches(table))
            for (qint64 key : change.keys)
                if (!keys.contains(key))
                    keys.append(key);
    return keys;
}

bool AnyRowOf(const DataChangeList &changes, const QString &table) {
    for (const DataChange &change : changes)
        if (change.touches(table) && change.keys.isEmpty())
            return true;
    return false;
}

void AnnounceChange(const QSqlDatabase &db, const DataChange &change) {
    if (!HoldUntilCommit(db.connectionName(), change))
        DataChangeNotices::instance().announce({change});
}

void AnnounceChange(const QSqlDatabase &db, const QString &table, qint64 key, DataChange::Kind kind) {
    AnnounceChange(db, DataChange{table, {key}, kind});
}

DataChangeNotices &DataChangeNotices::instance() {
    // One for the program, kept to its end: listeners disconnect themselves as they go.
    static DataChangeNotices notices;
    return notices;
}

void DataChangeNotices::announce(const DataChangeList &changes) {
    if (!changes.isEmpty())
        emit committed(changes);
}
