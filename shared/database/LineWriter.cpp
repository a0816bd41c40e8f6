#include "LineWriter.h"

#include "Dialect.h"
#include "StatementCache.h"
#include "Statements.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// The most rows one statement writes or deletes. On a server a save costs what its round trips
// cost, so the rows go many at a time; the bound keeps a statement's text and its bound values
// small enough for both engines.
constexpr qsizetype kMostRows = 256;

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

// Runs a statement kept prepared with its values bound in order (cleaned on the way in).
bool runKept(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error) {
    std::optional<QSqlQuery> kept = StatementCache::instance().query(db, sql, error);
    if (!kept)
        return false;
    QSqlQuery &query = *kept;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    const bool ran = RunPrepared(query, db, error);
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

// Deletes the parent's rows of the given keys. A key of another parent's row is passed over,
// never deleted.
bool deleteRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey, const QList<qint64> &keys,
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

// Inserts the rows, each under its given key, several rows to a statement.
bool insertRows(const QSqlDatabase &db, const LineTable &t, qint64 parentKey,
                const QList<const LineRow *> &rows, const QList<qint64> &keys, QString *error) {
    QStringList columns{SqlName(t.parentColumn), SqlName(t.keyColumn)};
    for (const QString &column : t.columns)
        columns << SqlName(column);
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                             .arg(SqlName(t.table), columns.join(QStringLiteral(", ")));
    const QString rowMarks = QLatin1Char('(') + marks(columns.size()) + QLatin1Char(')');

    qsizetype next = 0;
    for (const qsizetype size : statementSizes(rows.size(), mostRows(db, columns.size(), 0))) {
        QVariantList values;
        values.reserve(size * columns.size());
        for (qsizetype i = next; i < next + size; ++i) {
            values << parentKey << keys.at(i);
            values << rows.at(i)->values;
        }
        next += size;
        if (!runKept(db, head + QStringList(size, rowMarks).join(QStringLiteral(", ")), values, error))
            return false;
    }
    return true;
}
} // namespace

bool WriteLines(const QSqlDatabase &db, const LineTable &t, qint64 parentKey, const QList<qint64> &removed,
                const QList<LineRow> &rows, QList<qint64> *keys, QString *error) {
    if (keys)
        keys->clear();
    // Removed lines go first, so a line taken out and put back under the same item number is
    // inserted anew rather than refused as a duplicate.
    if (!deleteRows(db, t, parentKey, removed, error))
        return false;

    QStringList assignments;
    for (const QString &column : t.columns)
        assignments << SqlName(column) + QStringLiteral(" = ?");
    const QString updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(SqlName(t.table), assignments.join(QStringLiteral(", ")), keyTest(t));

    // Stored lines are written over their own rows; new ones are gathered and go in together after.
    QSqlQuery query(db);
    QList<const LineRow *> added;
    for (const LineRow &row : rows) {
        if (!row.stored) {
            added << &row;
            continue;
        }
        if (t.columns.isEmpty())
            continue;
        QVariantList values = row.values;
        values << parentKey << row.key;
        if (!RunStatement(query, updateSql, values, error))
            return false;
        // A line read as stored but no longer there would lose what was typed into it, and the
        // save would still say it was written.
        if (query.numRowsAffected() != 1) {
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
