#include "TableRebuild.h"

#include "Transaction.h"
#include "UpdaterDatabase.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariantList &values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Sets a connection pragma for the life of the object and then puts back what it was.
// Both pragmas used here must be set outside a transaction to take effect.
class PragmaSetting {
public:
    PragmaSetting(QSqlDatabase &db, const QString &pragma, int value) : m_db(db), m_pragma(pragma) {
        m_old = scalar(db, QStringLiteral("PRAGMA %1").arg(pragma));
        ExecSql(db, QStringLiteral("PRAGMA %1 = %2").arg(pragma).arg(value));
    }
    ~PragmaSetting() {
        if (m_old.isValid())
            ExecSql(m_db, QStringLiteral("PRAGMA %1 = %2").arg(m_pragma).arg(m_old.toInt()));
    }
    PragmaSetting(const PragmaSetting &) = delete;
    PragmaSetting &operator=(const PragmaSetting &) = delete;

private:
    QSqlDatabase &m_db;
    QString m_pragma;
    QVariant m_old;
};

QString storageClassOf(const QString &type) {
    const QString t = type.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("integer");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return QStringLiteral("text");
    return QStringLiteral("real");
}

} // namespace

bool ReadTableText(QSqlDatabase &db, const QString &table, TableText *out, QString *error) {
    const QVariant sql = scalar(
        db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    if (sql.isNull()) {
        *error = QStringLiteral("no such table: %1").arg(table);
        return false;
    }
    if (!out->parse(sql.toString())) {
        *error = QStringLiteral("the definition of %1 cannot be read").arg(table);
        return false;
    }
    return true;
}

bool RebuildTable(QSqlDatabase &db, const QString &table, const TableText &definition,
                  const QHash<QString, QString> &expressions, const RebuildCheck &check, QString *error) {
    // Foreign keys off, or dropping the old table would act on the rows that refer to
    // it; legacy renaming, so renaming the new table does not try to rewrite, or
    // refuse over, the views that name the table while it is briefly missing.
    PragmaSetting keys(db, QStringLiteral("foreign_keys"), 0);
    PragmaSetting renaming(db, QStringLiteral("legacy_alter_table"), 1);
    Transaction tx(db);
    if (!tx.isActive()) {
        *error = tx.error();
        return false;
    }
    // The name as the database spells it, which the rebuilt table keeps.
    const QString realName =
        scalar(
            db,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
            {table})
            .toString();
    QStringList columns, sources;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        q.addBindValue(realName);
        if (realName.isEmpty() || !q.exec()) {
            *error = realName.isEmpty() ? QStringLiteral("no such table: %1").arg(table)
                                        : EngineError(q.lastError());
            return false;
        }
        while (q.next()) {
            const QString column = q.value(0).toString();
            columns << QuoteName(column);
            sources << expressions.value(column.toLower(), QuoteName(column));
        }
    }
    // Indexes and triggers go with the old table and are made again on the new one.
    const QList<SchemaObject> indexes = ListIndexes(db, realName);
    QList<SchemaObject> triggers;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE "
            "ORDER BY rowid"));
        q.addBindValue(realName);
        if (q.exec())
            while (q.next())
                triggers.append({q.value(0).toString(), q.value(1).toString()});
    }
    // The highest number an AUTOINCREMENT table ever handed out, which may lie above
    // its highest row: the new table must not hand it out again.
    const QVariant sequence = scalar(
        db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {realName});

    const QString temporary = realName + QStringLiteral("_rebuilt");
    const QString quotedTable = QuoteName(realName), quotedTemporary = QuoteName(temporary);
    const QString rowCount = QStringLiteral("SELECT count(*) FROM %1");
    if (!ExecSql(db, definition.statementFor(temporary), {}, error) ||
        !ExecSql(db,
                 QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                     .arg(quotedTemporary, columns.join(QLatin1String(", ")),
                          sources.join(QLatin1String(", ")), quotedTable),
                 {}, error))
        return false;
    if (scalar(db, rowCount.arg(quotedTable)) != scalar(db, rowCount.arg(quotedTemporary))) {
        *error = QStringLiteral("not every row of %1 could be copied").arg(realName);
        return false;
    }
    if (check && !check(db, temporary, error))
        return false;
    if (!ExecSql(db, QStringLiteral("DROP TABLE %1").arg(quotedTable), {}, error) ||
        !ExecSql(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedTemporary, quotedTable), {},
                 error))
        return false;
    for (const SchemaObject &object : indexes + triggers)
        if (!ExecSql(db, object.sql, {}, error))
            return false;
    if (!sequence.isNull()) {
        if (!ExecSql(db, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                     {sequence, realName}, error))
            return false;
        if (scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_sequence WHERE name = ?"), {realName})
                    .toInt() == 0 &&
            !ExecSql(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
                     {realName, sequence}, error))
            return false;
    }
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
}

TypeChange ChangeColumnType(QSqlDatabase &db, const QString &table, const QString &column,
                            const ColumnType &type, QString *error) {
    QString why;
    auto refused = [&](const QString &reason) {
        if (error)
            *error = reason;
        return TypeChange::Refused;
    };
    TableText definition;
    if (!ReadTableText(db, table, &definition, &why))
        return refused(why);
    if (!definition.hasColumn(column))
        return refused(QStringLiteral("no such column: %1.%2").arg(table, column));
    const QString current = definition.declaredType(column);
    if (current.compare(type.type, Qt::CaseInsensitive) == 0 &&
        (type.collation.isEmpty() ||
         definition.collation(column).compare(type.collation, Qt::CaseInsensitive) == 0))
        return TypeChange::AlreadyDeclared;

    definition.setColumnType(column, type.type, type.collation);
    const QString storage = storageClassOf(type.type);
    const QString quoted = QuoteName(column);
    QHash<QString, QString> expressions;
    if (storage != QLatin1String("text"))
        expressions.insert(
            column.toLower(),
            QStringLiteral("CASE WHEN typeof(%1) = 'text' AND trim(%1) = '' THEN NULL ELSE %1 END")
                .arg(quoted));
    const RebuildCheck convertedAll = [&](QSqlDatabase &d, const QString &newTable, QString *e) {
        const QString tableName = QuoteName(newTable);
        const int strays =
            scalar(d,
                   QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND typeof(%2) <> ?")
                       .arg(tableName, quoted),
                   {storage})
                .toInt();
        if (strays > 0) {
            *e = QStringLiteral("%1 value(s) of %2.%3 cannot be converted to %4")
                     .arg(strays)
                     .arg(table, column, type.type);
            return false;
        }
        return type.decimals < 0 ||
               ExecSql(d,
                       QStringLiteral("UPDATE %1 SET %2 = round(%2, %3) WHERE %2 IS NOT NULL")
                           .arg(tableName, quoted)
                           .arg(type.decimals),
                       {}, e);
    };
    if (!RebuildTable(db, table, definition, expressions, convertedAll, &why))
        return refused(why);
    return TypeChange::Changed;
}
