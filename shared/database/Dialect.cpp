#include "Dialect.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "SqliteHandle.h"
#include "StatementCache.h"
#include "Statements.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <sqlite3.h>

namespace {
// A name that goes into a statement's text is taken only when it is a plain name.
bool isPlainName(const QString &name) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plainName.match(name).hasMatch();
}
} // namespace

Engine EngineOf(const QSqlDatabase &db) {
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

QString SqlName(QStringView name) {
    QString text = name.toString().toLower();
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QSqlRecord TableRecord(const QSqlDatabase &db, const QString &table) {
    // The server's driver looks a name up as given, and the structure there is in lower case.
    return db.record(EngineOf(db) == Engine::PostgreSQL ? table.toLower() : table);
}

QStringList TableColumnNames(const QSqlDatabase &db, const QString &table) {
    QStringList names;
    if (EngineOf(db) != Engine::PostgreSQL) {
        const QSqlRecord record = db.record(table);
        for (int i = 0; i < record.count(); ++i)
            names.append(record.fieldName(i));
        return names;
    }
    // The table as the driver looks it up: the one of that name the session sees first; a name that
    // is no table reads no rows.
    KeptStatement columns(db);
    if (!columns.run(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = "
                                    "to_regclass(quote_ident(?)) AND attnum > 0 AND NOT attisdropped "
                                    "ORDER BY attnum"),
                     {table.toLower()}, nullptr))
        return {};
    while (columns.next())
        names.append(columns.value(0).toString());
    return names;
}

QStringList BeginWriteStatements(Engine engine) {
    // Made once: every write transaction asks for them.
    static const QStringList server{
        QStringLiteral("BEGIN; SELECT pg_advisory_xact_lock(%1)").arg(kWriteLockKey)};
    static const QStringList file{QStringLiteral("BEGIN IMMEDIATE")};
    switch (engine) {
    case Engine::PostgreSQL:
        return server;
    case Engine::SQLite:
        break;
    }
    return file;
}

std::optional<qint64> InsertReturningKey(const QSqlDatabase &db, const QString &insertSql,
                                         const QString &keyColumn, const QVariantList &values,
                                         QString *error) {
    const auto fail = [error](const QString &text) -> std::optional<qint64> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    // The column name goes into the statement's text, so only a plain name is taken.
    if (!isPlainName(keyColumn))
        return fail(QStringLiteral("The key column name '%1' is not a plain name.").arg(keyColumn));

    const Engine engine = EngineOf(db);
    QString sql = insertSql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    if (engine == Engine::PostgreSQL)
        sql += QStringLiteral(" RETURNING ") + SqlName(keyColumn);

    // Kept prepared: a scan or a line writer inserts with the same text again and again, and
    // preparing it each time cost more than a tenth of a scan.
    QString why;
    std::optional<QSqlQuery> kept = StatementCache::instance().query(db, sql, &why);
    if (!kept)
        return fail(why);
    QSqlQuery &query = *kept;
    BindInOrder(query, values);
    if (!query.exec()) {
        const QString text = DatabaseErrorText(query.lastError(), db);
        // A failed statement may have spoilt the server's prepared ones: they are prepared anew.
        StatementCache::instance().forgetStatements(db.driver());
        return fail(text);
    }

    QVariant key;
    if (engine == Engine::PostgreSQL) {
        if (query.next())
            key = query.value(0);
    } else {
        key = query.lastInsertId();
    }
    // The kept statement lets go of its result, so nothing stays open until the next insert.
    query.finish();
    bool ok = false;
    const qint64 value = key.toLongLong(&ok);
    if (!key.isValid() || key.isNull() || !ok)
        return fail(QStringLiteral("The new row got no key in '%1'.").arg(keyColumn));
    return value;
}

int MaxBoundValues(const QSqlDatabase &db) {
    if (EngineOf(db) == Engine::PostgreSQL)
        return 65535;
    if (sqlite3 *connection = SqliteHandle(db))
        return std::max(1, sqlite3_limit(connection, SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    return 999;
}

std::optional<QList<qint64>> ReserveKeys(const QSqlDatabase &db, const QString &table,
                                         const QString &keyColumn, qsizetype count, QString *error) {
    const auto fail = [error](const QString &text) -> std::optional<QList<qint64>> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!isPlainName(table) || !isPlainName(keyColumn))
        return fail(QStringLiteral("The counter '%1.%2' is not named plainly.").arg(table, keyColumn));
    QList<qint64> keys;
    if (count <= 0)
        return keys;
    keys.reserve(count);

    const Engine engine = EngineOf(db);
    QString sql;
    QVariantList values;
    if (engine == Engine::PostgreSQL) {
        // An identity is a sequence of its own; the whole run of numbers is one round trip.
        sql = QStringLiteral(
            "SELECT nextval(pg_get_serial_sequence(?, ?)) FROM generate_series(1, CAST(? AS integer))");
        values = {SqlName(table), keyColumn.toLower(), qlonglong(count)};
    } else {
        // A number worked out from the rows already stored is no counter's: on SQLite each insert
        // takes the key it is given (InsertReturningKey), which costs no round trip there.
        return fail(QStringLiteral("Keys are taken ahead from a server's counter only."));
    }

    QString why;
    std::optional<QSqlQuery> kept = StatementCache::instance().query(db, sql, &why);
    if (!kept)
        return fail(why);
    QSqlQuery &query = *kept;
    BindInOrder(query, values);
    if (!query.exec()) {
        const QString text = DatabaseErrorText(query.lastError(), db);
        StatementCache::instance().forgetStatements(db.driver());
        return fail(text);
    }
    bool ok = true;
    while (ok && query.next()) {
        const QVariant value = query.value(0);
        const qint64 key = value.toLongLong(&ok);
        ok = ok && !value.isNull();
        if (engine == Engine::PostgreSQL) {
            keys << key;
        } else {
            for (qsizetype i = 1; i <= count; ++i)
                keys << key + i;
        }
    }
    query.finish();
    if (!ok || keys.size() != count)
        return fail(QStringLiteral("No new keys could be had in '%1'.").arg(keyColumn));
    // Another session may draw from the sequence meanwhile, so the run need not be unbroken, and
    // rows need not come back in the order they were drawn: the lines take them in ascending order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool UpdatesManyRowsPerStatement(const QSqlDatabase &db) {
    return EngineOf(db) == Engine::PostgreSQL;
}

namespace {
// The types of a server table's columns (lower-case name -> type as format_type writes it), read
// once for each database and table: the structure does not change while a program runs.
std::optional<QHash<QString, QString>> serverColumnTypes(const QSqlDatabase &db, const QString &table,
                                                        QString *error) {
    static QMutex mutex;
    static QHash<QString, QHash<QString, QString>> known;
    const QString key = QStringList{db.hostName(), QString::number(db.port()), db.databaseName(), table.toLower()}
                            .join(QChar(0x1f));
    {
        const QMutexLocker lock(&mutex);
        const auto found = known.constFind(key);
        if (found != known.cend())
            return *found;
    }
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute "
                                     "WHERE attrelid = to_regclass(CAST(? AS text)) AND attnum > 0 "
                                     "AND NOT attisdropped"),
                      {SqlName(table)}, error))
        return std::nullopt;
    QHash<QString, QString> types;
    while (query.next())
        types.insert(query.value(0).toString(), query.value(1).toString());
    if (types.isEmpty()) {
        SetError(error, QStringLiteral("There is no table %1.").arg(table));
        return std::nullopt;
    }
    const QMutexLocker lock(&mutex);
    known.insert(key, types);
    return types;
}

// Appends one element of an array's text as the server reads it: Null bare, anything else between
// double quotes with quotes and backslashes escaped, so commas, braces and the word NULL stay text.
// A save's lists hold hundreds of values, so each is written straight into the array's text.
void appendArrayElement(QString &out, const QVariant &value) {
    if (BoundAsNull(value)) {
        out += QLatin1String("NULL");
        return;
    }
    out += QLatin1Char('"');
    switch (value.typeId()) {
    case QMetaType::Bool:
        out += QLatin1Char(value.toBool() ? '1' : '0');
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        out += QString::number(value.toLongLong());
        break;
    case QMetaType::Double: {
        // A whole amount as a whole number ("1000000", never "1e+06"), which a whole-number column
        // reads as well as a decimal one, as it reads the value bound alone.
        const double number = value.toDouble();
        out += std::abs(number) < 1e15 && number == std::trunc(number) ? QString::number(qint64(number))
                                                                       : value.toString();
        break;
    }
    default: {
        const QString text = CleanValue(value).toString();
        for (const QChar c : text) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
                out += QLatin1Char('\\');
            out += c;
        }
        break;
    }
    }
    out += QLatin1Char('"');
}
} // namespace

qsizetype MostRowsInList(const QSqlDatabase &db, qsizetype width, qsizetype fixed) {
    // A server's list is bounded only to keep one statement's text to a few megabytes.
    if (EngineOf(db) == Engine::PostgreSQL)
        return 16384;
    return std::max<qsizetype>(1, (MaxBoundValues(db) - fixed) / std::max<qsizetype>(1, width));
}

std::optional<BoundRowList> BindRowList(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                                        const QList<QVariantList> &rows, QString *error) {
    if (!isPlainName(table)) {
        SetError(error, QStringLiteral("The table name '%1' is not a plain name.").arg(table));
        return std::nullopt;
    }
    for (const QString &column : columns)
        if (!isPlainName(column)) {
            SetError(error, QStringLiteral("The column name '%1' is not a plain name.").arg(column));
            return std::nullopt;
        }
    BoundRowList list;
    if (EngineOf(db) != Engine::PostgreSQL) {
        const QString row = QLatin1Char('(') +
                            QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                            QLatin1Char(')');
        list.sql = QStringLiteral("(VALUES %1) AS v").arg(QStringList(rows.size(), row).join(QStringLiteral(", ")));
        for (const QVariantList &values : rows)
            list.values << values;
        return list;
    }
    const std::optional<QHash<QString, QString>> types = serverColumnTypes(db, table, error);
    if (!types)
        return std::nullopt;
    QStringList arrays;
    QStringList names;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QString type = types->value(columns.at(c).toLower());
        if (type.isEmpty()) {
            SetError(error, QStringLiteral("The table %1 has no column %2.").arg(table, columns.at(c)));
            return std::nullopt;
        }
        arrays << QStringLiteral("CAST(? AS %1[])").arg(type);
        names << QStringLiteral("column%1").arg(c + 1);
        QString array;
        array.reserve(rows.size() * 12 + 2);
        array += QLatin1Char('{');
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r > 0)
                array += QLatin1Char(',');
            appendArrayElement(array, rows.at(r).value(c));
        }
        array += QLatin1Char('}');
        list.values << array;
    }
    list.sql = QStringLiteral("unnest(%1) AS v(%2)")
                   .arg(arrays.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")));
    return list;
}
