#include "TestTriggers.h"

#include "Dialect.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
// The triggers made, by table (in lower case).
QHash<QString, QStringList> &madeTriggers() {
    static QHash<QString, QStringList> made;
    return made;
}

bool runAll(const QSqlDatabase &db, const QStringList &statements, QString *error) {
    // Run as they are: the server prepares no statement that makes a function or a trigger.
    for (const QString &sql : statements) {
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    return true;
}
} // namespace

bool RefuseWrites(const QSqlDatabase &db, const QString &table, const QString &event, const QString &message,
                  const QString &condition, QString *error) {
    static int serial = 0;
    const QString name = QStringLiteral("refuse_writes_%1").arg(++serial);
    QString text = message;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    QStringList statements;
    if (EngineOf(db) == Engine::PostgreSQL) {
        const QString raise = QStringLiteral("RAISE EXCEPTION '%1';").arg(text);
        statements << QStringLiteral(
                          "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %2 "
                          "RETURN NULL; END $body$")
                          .arg(name, condition.isEmpty()
                                         ? raise
                                         : QStringLiteral("IF %1 THEN %2 END IF;").arg(condition, raise))
                   << QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                          .arg(name, event, table.toLower());
    } else {
        statements << QStringLiteral(
                          "CREATE TRIGGER %1 AFTER %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                          .arg(name, event, table,
                               condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, text);
    }
    if (!runAll(db, statements, error))
        return false;
    madeTriggers()[table.toLower()].append(name);
    return true;
}

bool AllowWrites(const QSqlDatabase &db, const QString &table, QString *error) {
    const QStringList names = madeTriggers().take(table.toLower());
    QStringList statements;
    for (const QString &name : names) {
        if (EngineOf(db) == Engine::PostgreSQL)
            statements << QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table.toLower())
                       << QStringLiteral("DROP FUNCTION %1()").arg(name);
        else
            statements << QStringLiteral("DROP TRIGGER %1").arg(name);
    }
    return runAll(db, statements, error);
}
