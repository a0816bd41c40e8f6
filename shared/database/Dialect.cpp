#include "Dialect.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "StatementCache.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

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
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(keyColumn).hasMatch())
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
