#include "PostgresSchema.h"

#include "DatabaseError.h"
#include "PostgresFunctions.h"
#include "ScheduleTime.h"
#include "SqliteHandle.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <sqlite3.h>

namespace {

// PostgreSQL keeps only this many bytes of a name and silently cuts the rest.
constexpr int kMaxNameBytes = 63;

struct Column {
    QString name;
    QString declaredType; // upper case, as written
    QString collation;    // upper case, empty for BINARY
    bool notNull = false;
    int keyPosition = 0; // place in the primary key, 0 when not part of it
    bool autoIncrement = false;
    // Numbers new rows by itself: AUTOINCREMENT, or a lone INTEGER PRIMARY KEY, which SQLite
    // fills in from the row id when no key is given.
    bool counter = false;
    QVariant defaultValue; // the default's text as written, null when it has none
    QString pgType;
};

struct Table {
    QString name;
    QList<Column> columns;
};

QString quoted(const QString &name) {
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A name as the PostgreSQL structure holds it: in lower case, quoted so that a reserved word
// stays a name.
QString pgName(const QString &name) {
    return quoted(name.toLower());
}

QString stringLiteral(const QString &value) {
    QString text = value;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool checkName(const QString &name, const QString &what, QString *error) {
    if (name.toUtf8().size() <= kMaxNameBytes)
        return true;
    *error = QStringLiteral("The %1 %2 is longer than PostgreSQL keeps a name.").arg(what, name);
    return false;
}

// What the model's engine refused, in the system's words after the first line.
QString modelUnread(const QSqlQuery &query) {
    return QStringLiteral("The model could not be read: %1")
        .arg(DatabaseErrorText(query.lastError(), QString()));
}

bool runQuery(QSqlQuery &query, const QString &sql, QString *error) {
    if (query.exec(sql))
        return true;
    *error = modelUnread(query);
    return false;
}

// The PostgreSQL type of a column, or an empty text and *error when it has none.
QString postgresType(const QString &table, const Column &column, QString *error) {
    const QString type = column.declaredType;
    const QString where = QStringLiteral("%1.%2").arg(table, column.name);
    const bool isText = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
                        type.contains(QLatin1String("TEXT"));
    if (!column.collation.isEmpty() && !(isText && column.collation == QLatin1String("NOCASE"))) {
        *error = QStringLiteral("The column %1 has the collation %2, which has no PostgreSQL counterpart.")
                     .arg(where, column.collation);
        return {};
    }
    if (type.isEmpty()) {
        *error = QStringLiteral("The column %1 has no declared type.").arg(where);
        return {};
    }
    if (type.contains(QLatin1String("INT"))) {
        if (type == QLatin1String("INT") || type == QLatin1String("INT4") ||
            type == QLatin1String("MEDIUMINT"))
            return QStringLiteral("integer");
        if (type == QLatin1String("SMALLINT") || type == QLatin1String("INT2") ||
            type == QLatin1String("TINYINT"))
            return QStringLiteral("smallint");
        return QStringLiteral("bigint");
    }
    if (isText)
        return column.collation.isEmpty() ? QStringLiteral("text") : QStringLiteral("citext");
    if (type == QLatin1String("BOOLEAN") || type == QLatin1String("BOOL"))
        return QStringLiteral("integer");
    if (type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("DOUBLE")) ||
        type.startsWith(QLatin1String("FLOAT")))
        return IsMoneyColumn(column.name) ? QStringLiteral("numeric(19,4)")
                                          : QStringLiteral("double precision");
    if (type == QLatin1String("DATE") || type == QLatin1String("DATETIME") || type == QLatin1String("TIME"))
        return QStringLiteral("text");
    if (type == QLatin1String("BLOB"))
        return QStringLiteral("bytea");
    if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL")))
        return type.toLower();
    *error = QStringLiteral("The column %1 has the type %2, which has no PostgreSQL counterpart.")
                 .arg(where, type);
    return {};
}

// A default carried over only when it is a plain literal, which means the same on both engines.
bool defaultClause(const QString &table, const Column &column, QString *clause, QString *error) {
    clause->clear();
    if (column.defaultValue.isNull())
        return true;
    const QString text = column.defaultValue.toString().trimmed();
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?$"));
    static const QRegularExpression string(QStringLiteral("^'([^']|'')*'$"));
    if (number.match(text).hasMatch() || string.match(text).hasMatch() ||
        text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        *clause = QStringLiteral(" DEFAULT ") + text;
        return true;
    }
    *error = QStringLiteral("The column %1.%2 has the default %3, which is not a plain value.")
                 .arg(table, column.name, text);
    return false;
}

bool readTables(const QSqlDatabase &model, QList<Table> *tables, QString *error) {
    sqlite3 *handle = SqliteHandle(model);
    if (!handle) {
        *error = QStringLiteral("The model is not an open SQLite database.");
        return false;
    }
    QSqlQuery query(model);
    if (!runQuery(query,
                  QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                 "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                  error))
        return false;
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    QSqlQuery other(model);
    if (!runQuery(other,
                  QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger')"),
                  error))
        return false;
    if (other.next()) {
        *error = QStringLiteral("The model's %1 %2 has no PostgreSQL counterpart here.")
                     .arg(other.value(0).toString(), other.value(1).toString());
        return false;
    }

    for (const QString &name : std::as_const(names)) {
        if (!checkName(name, QStringLiteral("table"), error))
            return false;
        Table table;
        table.name = name;
        if (!runQuery(query, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(name)), error))
            return false;
        while (query.next()) {
            Column column;
            column.name = query.value(1).toString();
            column.declaredType = query.value(2).toString().simplified().toUpper();
            column.notNull = query.value(3).toInt() != 0;
            column.defaultValue = query.value(4);
            column.keyPosition = query.value(5).toInt();
            const QByteArray tableName = name.toUtf8();
            const QByteArray columnName = column.name.toUtf8();
            const char *collation = nullptr;
            int autoIncrement = 0;
            if (sqlite3_table_column_metadata(handle, "main", tableName.constData(), columnName.constData(),
                                              nullptr, &collation, nullptr, nullptr,
                                              &autoIncrement) != SQLITE_OK) {
                *error = QStringLiteral("The model could not be read: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(handle)));
                return false;
            }
            column.collation = QString::fromUtf8(collation).toUpper();
            if (column.collation == QLatin1String("BINARY"))
                column.collation.clear();
            column.autoIncrement = autoIncrement != 0;
            if (!checkName(column.name, QStringLiteral("column"), error))
                return false;
            column.pgType = postgresType(name, column, error);
            if (column.pgType.isEmpty())
                return false;
            table.columns << column;
        }
        QList<Column *> key;
        for (Column &column : table.columns) {
            if (column.keyPosition > 0)
                key << &column;
        }
        for (Column &column : table.columns)
            column.counter = column.autoIncrement || (key.size() == 1 && key.first() == &column &&
                                                      column.declaredType == QLatin1String("INTEGER"));
        tables->append(table);
    }
    return true;
}

QString createTable(const Table &table, QString *error) {
    QStringList definitions;
    QList<const Column *> key;
    for (const Column &column : table.columns) {
        if (column.keyPosition > 0)
            key << &column;
    }
    std::sort(key.begin(), key.end(),
              [](const Column *a, const Column *b) { return a->keyPosition < b->keyPosition; });
    for (const Column &column : table.columns) {
        QString definition = pgName(column.name) + QLatin1Char(' ');
        if (column.counter) {
            definition += QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
        } else {
            QString defaultText;
            if (!defaultClause(table.name, column, &defaultText, error))
                return {};
            definition += column.pgType + defaultText;
            if (column.notNull)
                definition += QStringLiteral(" NOT NULL");
            if (key.size() == 1 && key.first() == &column)
                definition += QStringLiteral(" PRIMARY KEY");
        }
        definitions << definition;
    }
    if (key.size() > 1) {
        QStringList names;
        for (const Column *column : std::as_const(key))
            names << pgName(column->name);
        definitions << QStringLiteral("PRIMARY KEY (%1)").arg(names.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(pgName(table.name), definitions.join(QStringLiteral(", ")));
}

const Column *findColumn(const Table &table, const QString &name) {
    for (const Column &column : table.columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

bool createIndexes(const QSqlDatabase &model, const Table &table, QList<PostgresIndex> *statements,
                   QString *error) {
    QSqlQuery list(model);
    if (!runQuery(list, QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table.name)), error))
        return false;
    struct Index {
        QString name;
        bool unique;
        QString origin;
        bool partial;
    };
    QList<Index> indexes;
    while (list.next())
        indexes.append({list.value(1).toString(), list.value(2).toInt() != 0, list.value(3).toString(),
                        list.value(4).toInt() != 0});
    // The same model always gives the same statements.
    std::sort(indexes.begin(), indexes.end(), [](const Index &a, const Index &b) { return a.name < b.name; });
    for (const Index &index : std::as_const(indexes)) {
        if (index.origin == QLatin1String("pk"))
            continue;
        if (index.partial) {
            *error = QStringLiteral("The index %1 is partial, which is not carried over.").arg(index.name);
            return false;
        }
        // A UNIQUE written on a column gets an index named by SQLite; PostgreSQL gets a name of ours.
        QString name = index.name;
        if (index.origin == QLatin1String("u"))
            name = QStringLiteral("%1_unique_%2").arg(table.name, name.section(QLatin1Char('_'), -1));
        if (!checkName(name, QStringLiteral("index"), error))
            return false;
        QSqlQuery info(model);
        if (!runQuery(info, QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoted(index.name)), error))
            return false;
        QStringList parts;
        while (info.next()) {
            if (info.value(5).toInt() == 0) // the row id every index ends with
                continue;
            if (info.value(1).toInt() < 0) {
                *error = QStringLiteral("The index %1 is on an expression, which is not carried over.")
                             .arg(index.name);
                return false;
            }
            const QString columnName = info.value(2).toString();
            const Column *column = findColumn(table, columnName);
            const QString collation = info.value(4).toString().toUpper();
            if (!column) {
                *error =
                    QStringLiteral("The index %1 names the unknown column %2.").arg(index.name, columnName);
                return false;
            }
            if (collation != QLatin1String("BINARY") && column->pgType != QLatin1String("citext")) {
                *error =
                    QStringLiteral("The index %1 compares %2 with the collation %3, which its column lacks.")
                        .arg(index.name, columnName, collation);
                return false;
            }
            if (collation == QLatin1String("BINARY") && column->pgType == QLatin1String("citext")) {
                *error =
                    QStringLiteral("The index %1 compares %2 with regard to case, which a case-less column "
                                   "cannot do.")
                        .arg(index.name, columnName);
                return false;
            }
            QString part = pgName(column->name);
            if (info.value(3).toInt() != 0)
                part += QStringLiteral(" DESC");
            parts << part;
        }
        *statements << PostgresIndex{
            name.toLower(), QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), pgName(name),
                                     pgName(table.name), parts.join(QStringLiteral(", ")))};
    }
    return true;
}

QString valueLiteral(const QVariant &value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        // The shortest text that reads back as the same double.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QStringLiteral("'\\x%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    default:
        return stringLiteral(value.toString());
    }
}

bool insertRows(const QSqlDatabase &model, const Table &table, QStringList *statements, QString *error) {
    QStringList names;
    QStringList targets;
    for (const Column &column : table.columns) {
        names << quoted(column.name);
        targets << pgName(column.name);
    }
    QSqlQuery query(model);
    query.setForwardOnly(true);
    if (!runQuery(query,
                  QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                      .arg(names.join(QStringLiteral(", ")), quoted(table.name)),
                  error))
        return false;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < table.columns.size(); ++i)
            values << valueLiteral(query.value(i));
        *statements << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(pgName(table.name), targets.join(QStringLiteral(", ")),
                                values.join(QStringLiteral(", ")));
    }
    return true;
}

// Moves an identity past the highest number the model ever handed out, so the first new row
// gets the number SQLite would have given it.
bool moveIdentity(const QSqlDatabase &model, const Table &table, QStringList *statements, QString *error) {
    const Column *counter = nullptr;
    for (const Column &column : table.columns) {
        if (column.counter)
            counter = &column;
    }
    if (!counter)
        return true;
    QSqlQuery query(model);
    qint64 last = 0;
    if (!runQuery(query,
                  QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(counter->name), quoted(table.name)),
                  error))
        return false;
    if (query.next())
        last = query.value(0).toLongLong();
    // Only AUTOINCREMENT remembers numbers of rows deleted since; a plain row id key does not.
    if (counter->autoIncrement) {
        query.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        query.addBindValue(table.name);
        if (!query.exec()) {
            *error = modelUnread(query);
            return false;
        }
        if (query.next())
            last = std::max(last, query.value(0).toLongLong());
    }
    if (last < 1)
        return true;
    *statements << QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), %3)")
                       .arg(stringLiteral(pgName(table.name)), stringLiteral(counter->name.toLower()),
                            QString::number(last));
    return true;
}

bool foreignKeys(const QSqlDatabase &model, const Table &table, QStringList *statements, QString *error) {
    QSqlQuery query(model);
    if (!runQuery(query, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted(table.name)), error))
        return false;
    struct Key {
        QString target;
        QStringList from;
        QStringList to;
        QString onUpdate;
        QString onDelete;
    };
    QMap<int, Key> keys;
    while (query.next()) {
        Key &key = keys[query.value(0).toInt()];
        key.target = query.value(2).toString();
        key.from << pgName(query.value(3).toString());
        if (!query.value(4).isNull())
            key.to << pgName(query.value(4).toString());
        key.onUpdate = query.value(5).toString();
        key.onDelete = query.value(6).toString();
    }
    for (const Key &key : std::as_const(keys)) {
        QString statement =
            QStringLiteral("ALTER TABLE %1 ADD FOREIGN KEY (%2) REFERENCES %3")
                .arg(pgName(table.name), key.from.join(QStringLiteral(", ")), pgName(key.target));
        if (!key.to.isEmpty())
            statement += QStringLiteral(" (%1)").arg(key.to.join(QStringLiteral(", ")));
        for (const auto &[word, action] : {std::pair{QStringLiteral("UPDATE"), key.onUpdate},
                                           std::pair{QStringLiteral("DELETE"), key.onDelete}}) {
            if (action.isEmpty() || action == QLatin1String("NO ACTION"))
                continue;
            static const QStringList known = {QStringLiteral("CASCADE"), QStringLiteral("SET NULL"),
                                              QStringLiteral("SET DEFAULT"), QStringLiteral("RESTRICT")};
            if (!known.contains(action)) {
                *error = QStringLiteral("A foreign key of %1 has the action %2, which is not carried over.")
                             .arg(table.name, action);
                return false;
            }
            statement += QStringLiteral(" ON %1 %2").arg(word, action);
        }
        *statements << statement;
    }
    return true;
}

} // namespace

bool IsMoneyColumn(const QString &column) {
    static const QRegularExpression money(
        QStringLiteral("price|cost|rate|pay|salary|invoice|total|^qtyqp[a-e]$"),
        QRegularExpression::CaseInsensitiveOption);
    return money.match(column).hasMatch() && !column.contains(QLatin1String("hours"), Qt::CaseInsensitive);
}

bool PostgresSchemaTables(const QSqlDatabase &model, QList<PostgresTable> *out, QString *error) {
    QString ignored;
    if (!error)
        error = &ignored;
    error->clear();
    out->clear();
    QList<Table> tables;
    if (!readTables(model, &tables, error))
        return false;
    // Step by step over all tables, so the first thing that cannot be carried over is the one
    // named, whichever table it is in.
    QList<PostgresTable> described;
    for (const Table &table : std::as_const(tables)) {
        PostgresTable pg;
        pg.name = table.name.toLower();
        pg.createStatement = createTable(table, error);
        if (pg.createStatement.isEmpty())
            return false;
        for (const Column &column : table.columns) {
            QString defaultText;
            if (!column.counter && !defaultClause(table.name, column, &defaultText, error))
                return false;
            pg.columns << PostgresColumn{column.name.toLower(),
                                         column.counter ? QStringLiteral("bigint") : column.pgType,
                                         defaultText.mid(QStringLiteral(" DEFAULT ").size()),
                                         column.notNull || column.counter, column.counter};
        }
        described << pg;
    }
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!createIndexes(model, tables.at(i), &described[i].indexes, error))
            return false;
    }
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!insertRows(model, tables.at(i), &described[i].rowStatements, error) ||
            !moveIdentity(model, tables.at(i), &described[i].rowStatements, error))
            return false;
    }
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (!foreignKeys(model, tables.at(i), &described[i].foreignKeyStatements, error))
            return false;
    }
    *out = described;
    return true;
}

QStringList PostgresPreludeStatements() {
    QStringList statements{QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")};
    statements << PostgresJetLikeStatements();
    statements << PostgresDateStatements();
    statements << PostgresMinuteOfDayStatements();
    return statements;
}

QStringList PostgresSchemaStatements(const QSqlDatabase &model, QString *error) {
    QList<PostgresTable> tables;
    if (!PostgresSchemaTables(model, &tables, error))
        return {};
    QStringList statements = PostgresPreludeStatements();
    for (const PostgresTable &table : std::as_const(tables))
        statements << table.createStatement;
    for (const PostgresTable &table : std::as_const(tables)) {
        for (const PostgresIndex &index : table.indexes)
            statements << index.statement;
    }
    for (const PostgresTable &table : std::as_const(tables))
        statements << table.rowStatements;
    for (const PostgresTable &table : std::as_const(tables))
        statements << table.foreignKeyStatements;
    return statements;
}
