#include "Dialect.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "StatementCache.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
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

QStringList BeginWriteStatements(Engine engine) {
    switch (engine) {
    case Engine::PostgreSQL:
        return {QStringLiteral("BEGIN"),
                QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kWriteLockKey)};
    case Engine::SQLite:
        break;
    }
    return {QStringLiteral("BEGIN IMMEDIATE")};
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
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, CleanValue(values.at(i)));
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
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData()))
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
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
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
