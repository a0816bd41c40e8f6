#include "LineWriter.h"

#include "Dialect.h"
#include "StatementCache.h"
#include "Statements.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {
// The most rows one statement writes or deletes. On a server a save costs what its round trips
// cost, so the rows go many at a time; the bound keeps a statement's text and its bound values
// small enough for both engines.
constexpr qsizetype kMostRows = 256;
// The most rows of one list a server reads as arrays (BindRowList): far more, as the list binds one
// value a column however long it is; bounded only so a very long record is not one huge text.
constexpr qsizetype kMostListRows = 4096;

QString keyTest(const LineTable &t) {
    return QStringLiteral("%1 = ? AND %2 = ?").arg(SqlName(t.parentColumn), SqlName(t.keyColumn));
}

// The rows one statement takes when each binds valuesPerRow values beside `fixed` values of its
// own: a power of two, at most kMostRows, within what the engine binds.
qsizetype mostRows(const QSqlDatabase &db, qsizetype valuesPerRow, qsizetype fixed) {
    const qsizetype fits =
        std::max<qsizetype>(1, (MaxBoundValues(db) - fixed) / std::max<qsizetype>(1, valuesPerRow));
    qsizetype most = 1;
    while (most * 2 <= std::min(fits, kMostRows))
        most *= 2;
    return most;
}

// The statements' sizes for `count` rows: whole statements of `most` rows, then the rest as powers
// of two, largest first. Statements are kept prepared by their text, so only a few sizes (powers
// of two) ever exist, however long the records that are saved; yet the number of statements stays
// within count / most plus the powers below most.
QList<qsizetype> statementSizes(qsizetype count, qsizetype most) {
    QList<qsizetype> sizes;
    for (; count >= most; count -= most)
        sizes << most;
    for (qsizetype size = most / 2; size > 0; size /= 2)
        if (count >= size) {
            sizes << size;
            count -= size;
        }
    return sizes;
}

// Runs a statement kept prepared with its values bound in order (cleaned on the way in); *changed,
// when asked for, receives the number of rows it changed, and *returned the first column of the
// rows it gives back.
bool runKept(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error,
             qint64 *changed = nullptr, QList<qint64> *returned = nullptr) {
    std::optional<QSqlQuery> kept = StatementCache::instance().query(db, sql, error);
    if (!kept)
        return false;
    QSqlQuery &query = *kept;
    query.setForwardOnly(true);
    BindInOrder(query, values);
    const bool ran = RunPrepared(query, db, error);
    if (ran && changed)
        *changed = query.numRowsAffected();
    while (ran && returned && query.next())
        returned->append(query.value(0).toLongLong());
    query.finish();
    // A failed statement may have spoilt the server's prepared ones: they are prepared anew.
    if (!ran)
        StatementCache::instance().forgetStatements(db.driver());
    return ran;
}

// Runs a statement over `count` items, a bounded number of items to a statement: sqlFor(size)
// gives the text for `size` items and valuesOf(items) their values. The last statement is filled
// up to a power of two with its last item again, which must change nothing more (a key listed
// twice), so the statement is one of few texts kept prepared.
template <typename Text, typename Values>
bool runPadded(const QSqlDatabase &db, qsizetype count, qsizetype valuesPerItem, qsizetype fixed, Text sqlFor,
               Values valuesOf, QString *error) {
    const qsizetype most = mostRows(db, valuesPerItem, fixed);
    for (qsizetype from = 0; from < count; from += most) {
        const qsizetype items = std::min(most, count - from);
        qsizetype size = 1;
        while (size < items)
            size *= 2;
        QList<qsizetype> picked;
        for (qsizetype i = 0; i < size; ++i)
            picked << from + std::min(i, items - 1);
        if (!runKept(db, sqlFor(size), valuesOf(picked), error))
            return false;
    }
    return true;
}

QString marks(qsizetype count) {
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QString columnList(const QStringList &columns) {
    QStringList names;
    for (const QString &column : columns)
        names << SqlName(column);
    return names.join(QStringLiteral(", "));
}

// Inserts the rows, each under its given key, several rows to a statement.
bool insertRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey,
                const QList<const LineRow *> &rows, const QList<qint64> &keys, QString *error) {
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        values.append(QVariantList{parentKey, keys.at(i)} + rows.at(i)->values);
    return InsertRows(db, t.table, QStringList{t.parentColumn, t.keyColumn} + t.columns, values, error);
}

// The rows to update, each key once with its last row's values: what one statement a row leaves.
QList<const LineRow *> lastOfEachKey(const QList<LineRow> &rows) {
    QList<const LineRow *> picked;
    QHash<qint64, qsizetype> at;
    for (const LineRow &row : rows) {
        const auto found = at.constFind(row.key);
        if (found == at.cend()) {
            at.insert(row.key, picked.size());
            picked << &row;
        } else {
            picked[*found] = &row;
        }
    }
    return picked;
}

// The updates one kept statement a row: SQLite's way, which has no round trips.
std::optional<QList<qint64>> updateEachRow(const QSqlDatabase &db, const LineTable &t, qint64 parentKey,
                                           const QList<const LineRow *> &rows, QString *error) {
    QStringList assignments;
    for (const QString &column : t.columns)
        assignments << SqlName(column) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(SqlName(t.table), assignments.join(QStringLiteral(", ")), keyTest(t));
    QList<qint64> changedKeys;
    for (const LineRow *row : rows) {
        qint64 changed = 0;
        if (!runKept(db, sql, row->values + QVariantList{parentKey, row->key}, error, &changed))
            return std::nullopt;
        if (changed > 0)
            changedKeys << row->key;
    }
    return changedKeys;
}

// The updates many rows to a statement, from a list of each row's key and values bound as the
// engine takes many rows best (BindRowList): a server's way, where each statement is a round trip.
// A list of values on SQLite is filled up to a power of two with rows of Nulls, whose Null key
// matches no row, so only a few texts are kept prepared; a server's list is one text whatever its
// length.
std::optional<QList<qint64>> updateManyRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey,
                                            const QList<const LineRow *> &rows, QString *error) {
    const qsizetype width = t.columns.size() + 1;
    QStringList assignments;
    for (qsizetype i = 0; i < t.columns.size(); ++i)
        assignments << QStringLiteral("%1 = v.column%2").arg(SqlName(t.columns.at(i))).arg(i + 2);
    const QString table = SqlName(t.table);
    const bool padded = EngineOf(db) != Engine::PostgreSQL;

    const qsizetype most = std::min(MostRowsInList(db, width, 1), padded ? kMostRows : kMostListRows);
    QList<qint64> returned;
    for (qsizetype from = 0; from < rows.size(); from += most) {
        const qsizetype items = std::min(most, rows.size() - from);
        QList<QVariantList> list;
        list.reserve(items);
        for (qsizetype i = from; i < from + items; ++i)
            list.append(QVariantList{rows.at(i)->key} + rows.at(i)->values);
        if (padded) {
            qsizetype size = 1;
            while (size < items)
                size *= 2;
            while (list.size() < size)
                list.append(QVariantList(width));
        }
        const std::optional<BoundRowList> bound =
            BindRowList(db, t.table, QStringList{t.keyColumn} + t.columns, list, error);
        if (!bound)
            return std::nullopt;
        const QString sql =
            QStringLiteral("UPDATE %1 SET %2 FROM %3 WHERE %1.%4 = ? AND %1.%5 = v.column1 RETURNING %1.%5")
                .arg(table, assignments.join(QStringLiteral(", ")), bound->sql, SqlName(t.parentColumn),
                     SqlName(t.keyColumn));
        if (!runKept(db, sql, bound->values + QVariantList{parentKey}, error, nullptr, &returned))
            return std::nullopt;
    }
    // Each key once (rows that share a key come back once each), in the order of the rows given.
    const QSet<qint64> changed(returned.cbegin(), returned.cend());
    QList<qint64> changedKeys;
    for (const LineRow *row : rows)
        if (changed.contains(row->key))
            changedKeys << row->key;
    return changedKeys;
}
} // namespace

bool DeleteRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey, const QList<qint64> &keys,
                QString *error) {
    return runPadded(
        db, keys.size(), 1, 1,
        [&t](qsizetype size) {
            return QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 IN (%4)")
                .arg(SqlName(t.table), SqlName(t.parentColumn), SqlName(t.keyColumn), marks(size));
        },
        [&](const QList<qsizetype> &picked) {
            QVariantList values{parentKey};
            for (const qsizetype i : picked)
                values << keys.at(i);
            return values;
        },
        error);
}

std::optional<QList<qint64>> UpdateRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey,
                                        const QList<LineRow> &rows, QString *error) {
    if (t.columns.isEmpty() || rows.isEmpty())
        return QList<qint64>();
    const QList<const LineRow *> picked = lastOfEachKey(rows);
    return UpdatesManyRowsPerStatement(db) ? updateManyRows(db, t, parentKey, picked, error)
                                           : updateEachRow(db, t, parentKey, picked, error);
}

bool InsertRows(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                const QList<QVariantList> &rows, QString *error) {
    QStringList picked;
    for (qsizetype i = 0; i < columns.size(); ++i)
        picked << QStringLiteral("v.column%1").arg(i + 1);
    // On SQLite whole statements of the most rows, then the rest in powers of two (so only a few
    // texts are kept prepared); a server's list is one text whatever its length.
    const bool server = EngineOf(db) == Engine::PostgreSQL;
    const qsizetype most = std::min(MostRowsInList(db, columns.size(), 0), server ? kMostListRows : kMostRows);
    QList<qsizetype> sizes;
    if (server)
        for (qsizetype left = rows.size(); left > 0; left -= most)
            sizes << std::min(left, most);
    else
        sizes = statementSizes(rows.size(), mostRows(db, columns.size(), 0));
    qsizetype next = 0;
    for (const qsizetype size : std::as_const(sizes)) {
        const std::optional<BoundRowList> bound = BindRowList(db, table, columns, rows.mid(next, size), error);
        if (!bound)
            return false;
        next += size;
        if (!runKept(db,
                     QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                         .arg(SqlName(table), columnList(columns), picked.join(QStringLiteral(", ")), bound->sql),
                     bound->values, error))
            return false;
    }
    return true;
}

bool WriteLines(const QSqlDatabase &db, const LineTable &t, qint64 parentKey, const QList<qint64> &removed,
                const QList<LineRow> &rows, QList<qint64> *keys, QString *error) {
    if (keys)
        keys->clear();
    // Removed lines go first, so a line taken out and put back under the same item number is
    // inserted anew rather than refused as a duplicate.
    if (!DeleteRows(db, t, parentKey, removed, error))
        return false;

    // Stored lines are written over their own rows; new ones are gathered and go in together after.
    QList<LineRow> kept;
    QList<const LineRow *> added;
    for (const LineRow &row : rows) {
        if (row.stored)
            kept << row;
        else
            added << &row;
    }
    if (!t.columns.isEmpty() && !kept.isEmpty()) {
        const std::optional<QList<qint64>> changed = UpdateRows(db, t, parentKey, kept, error);
        if (!changed)
            return false;
        // A line read as stored but no longer there would lose what was typed into it, and the
        // save would still say it was written.
        if (changed->size() != lastOfEachKey(kept).size()) {
            SetError(error,
                     QStringLiteral("A line of this record was deleted on another workstation meanwhile."));
            return false;
        }
    }

    // New counter lines on a server take their numbers from the counter in one go, in the order
    // of the lines, and go in together: each statement there is a round trip. SQLite runs in the
    // program, so there each line is its own insert and takes the key that insert is given; no
    // number is ever worked out from the rows already stored. Other new lines carry their own.
    QList<qint64> addedKeys;
    if (t.counterKey && EngineOf(db) != Engine::PostgreSQL) {
        QStringList columns{SqlName(t.parentColumn)};
        for (const QString &column : t.columns)
            columns << SqlName(column);
        const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(SqlName(t.table), columns.join(QStringLiteral(", ")),
                                           marks(columns.size()));
        for (const LineRow *row : std::as_const(added)) {
            QVariantList values{parentKey};
            values << row->values;
            const std::optional<qint64> key = InsertReturningKey(db, insertSql, t.keyColumn, values, error);
            if (!key)
                return false;
            addedKeys << *key;
        }
        if (keys) {
            qsizetype next = 0;
            for (const LineRow &row : rows)
                keys->append(row.stored ? row.key : addedKeys.at(next++));
        }
        return true;
    }
    if (t.counterKey) {
        const std::optional<QList<qint64>> reserved =
            ReserveKeys(db, t.table, t.keyColumn, added.size(), error);
        if (!reserved)
            return false;
        addedKeys = *reserved;
    } else {
        for (const LineRow *row : std::as_const(added))
            addedKeys << row->key;
    }
    if (!insertRows(db, t, parentKey, added, addedKeys, error))
        return false;

    if (keys) {
        qsizetype next = 0;
        for (const LineRow &row : rows)
            keys->append(row.stored ? row.key : addedKeys.at(next++));
    }
    return true;
}

bool MoveReferences(const QSqlDatabase &db, const QString &table, const QString &column,
                    const QList<std::pair<qint64, qint64>> &moves, QString *error) {
    const QString name = SqlName(column);
    return runPadded(
        db, moves.size(), 3, 0,
        [&](qsizetype size) {
            // The new key is cast, or the server would take a CASE of bare parameters for text.
            const QStringList whens(size, QStringLiteral("WHEN ? THEN CAST(? AS bigint)"));
            return QStringLiteral("UPDATE %1 SET %2 = CASE %2 %3 ELSE %2 END WHERE %2 IN (%4)")
                .arg(SqlName(table), name, whens.join(u' '), marks(size));
        },
        [&moves](const QList<qsizetype> &picked) {
            QVariantList values;
            for (const qsizetype i : picked)
                values << moves.at(i).first << moves.at(i).second;
            for (const qsizetype i : picked)
                values << moves.at(i).first;
            return values;
        },
        error);
}
