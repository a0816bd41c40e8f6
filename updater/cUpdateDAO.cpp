#include "cUpdateDAO.h"

#include "MessageBox.h"
#include "SqlText.h"
#include "TableRebuild.h"
#include "Transaction.h"
#include "UpdaterDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {

struct ModelColumn {
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // the default's SQL text, NULL when the column has none
    int keyPosition = 0;   // place in the primary key, 0 when not part of it
};

QList<ModelColumn> readColumns(QSqlDatabase &db, const QString &table) {
    QList<ModelColumn> columns;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(table);
    if (q.exec())
        while (q.next())
            columns.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toBool(), q.value(3),
                            q.value(4).toInt()});
    return columns;
}

// The model's counter key that the database's table lacks: a lone INTEGER PRIMARY KEY, which
// numbers the rows; empty when the model has none or the database has it.
QString missingCounterKey(const QList<ModelColumn> &model, const QSet<QString> &present) {
    const ModelColumn *key = nullptr;
    for (const ModelColumn &column : model) {
        if (column.keyPosition == 0)
            continue;
        if (key)
            return {}; // a key of several columns numbers nothing
        key = &column;
    }
    if (!key || key->type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0 ||
        present.contains(key->name.toLower()))
        return {};
    return key->name;
}

QSet<QString> lowerNames(const QList<SchemaObject> &objects) {
    QSet<QString> names;
    for (const SchemaObject &o : objects)
        names.insert(o.name.toLower());
    return names;
}

// The column as ALTER TABLE .. ADD COLUMN can take it: type, collation and default
// of the model. A key cannot be added to a filled table, and NOT NULL only together
// with a default, so those are left out when they cannot apply.
QString addedColumnDefinition(const ModelColumn &column, const TableText &modelTable) {
    QString definition = QuoteName(column.name);
    if (!column.type.isEmpty())
        definition += u' ' + column.type;
    const QString collation = modelTable.collation(column.name);
    if (!collation.isEmpty())
        definition += QStringLiteral(" COLLATE ") + collation;
    const bool hasDefault =
        !column.defaultValue.isNull() &&
        column.defaultValue.toString().compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
    if (hasDefault)
        definition += QStringLiteral(" DEFAULT ") + column.defaultValue.toString();
    if (column.notNull && hasDefault)
        definition += QStringLiteral(" NOT NULL");
    return definition;
}

void warn(const QString &text, const QString &title) {
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, title);
}

// Runs statements as one change: all of them or none.
bool runAsOneChange(QSqlDatabase &db, const QStringList &statements, QString *error) {
    Transaction tx(db);
    if (!tx.isActive()) {
        *error = tx.error();
        return false;
    }
    for (const QString &sql : statements)
        if (!ExecSql(db, sql, {}, error))
            return false;
    if (!tx.commit()) {
        *error = tx.error();
        return false;
    }
    return true;
}

bool addTable(QSqlDatabase &model, QSqlDatabase &app, const SchemaObject &table) {
    QStringList statements{table.sql};
    for (const SchemaObject &index : ListIndexes(model, table.name))
        statements << index.sql;
    QString why;
    if (runAsOneChange(app, statements, &why))
        return true;
    warn(QStringLiteral("Unable to add Table '%1'").arg(table.name), QStringLiteral(" Can't Add - ") + why);
    return false;
}

// A value of a key as a message shows it: text in quotes, numbers as they are.
QString shownValue(const QVariant &value) {
    if (value.typeId() == QMetaType::QString)
        return u'\'' + value.toString() + u'\'';
    return value.toString();
}

// The keys that more than one row of the database's table holds, when a unique index
// of the model could not be made on it: each as the index compares them (under its
// collation, without NULLs, which never collide), with the number of rows that share
// it. Empty when the index is not unique, indexes an expression, or no key repeats.
QStringList repeatedKeys(QSqlDatabase &model, QSqlDatabase &app, const QString &table, const QString &index,
                         QStringList *columnNames) {
    QSqlQuery unique(model);
    unique.prepare(QStringLiteral("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"));
    unique.addBindValue(table);
    unique.addBindValue(index);
    if (!unique.exec() || !unique.next() || unique.value(0).toInt() == 0)
        return {};
    QSqlQuery key(model);
    key.prepare(QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"));
    key.addBindValue(index);
    if (!key.exec())
        return {};
    QStringList values, groups, present;
    while (key.next()) {
        if (key.value(0).isNull())
            return {};
        const QString column = QuoteName(key.value(0).toString());
        columnNames->append(key.value(0).toString());
        // One spelling of the key, the same on every run.
        values << QStringLiteral("min(%1 COLLATE BINARY)").arg(column);
        groups << QStringLiteral("%1 COLLATE %2").arg(column, QuoteName(key.value(1).toString()));
        present << column + QStringLiteral(" IS NOT NULL");
    }
    if (values.isEmpty())
        return {};
    QSqlQuery q(app);
    if (!q.exec(QStringLiteral("SELECT %1, count(*) FROM %2 WHERE %3 GROUP BY %4 HAVING count(*) > 1 "
                               "ORDER BY %4")
                    .arg(values.join(QLatin1String(", ")), QuoteName(table),
                         present.join(QLatin1String(" AND ")), groups.join(QLatin1String(", ")))))
        return {};
    // A long list helps nobody in a message box: the first ones and how many more.
    constexpr int kShown = 20;
    QStringList out;
    int more = 0;
    while (q.next()) {
        if (out.size() == kShown) {
            ++more;
            continue;
        }
        QStringList shownKey;
        for (int i = 0; i < values.size(); ++i)
            shownKey << shownValue(q.value(i));
        out << QStringLiteral("%1 (%2 rows)")
                   .arg(shownKey.join(QLatin1String(", ")))
                   .arg(q.value(values.size()).toInt());
    }
    if (more > 0)
        out << QStringLiteral("and %1 more").arg(more);
    return out;
}

// Adds the columns and indexes of the model table that the database's table lacks;
// true when it added any and met no failure.
bool updateTable(QSqlDatabase &model, QSqlDatabase &app, const SchemaObject &table) {
    TableText modelTable;
    modelTable.parse(table.sql);
    QSet<QString> present;
    for (const ModelColumn &c : readColumns(app, table.name))
        present.insert(c.name.toLower());
    bool changed = false;
    QString why;
    auto failed = [&]() {
        warn(QStringLiteral("Unable to update Table '%1'").arg(table.name),
             QStringLiteral(" Can't Update - ") + why);
        return false;
    };
    const QList<ModelColumn> modelColumns = readColumns(model, table.name);
    // A counter key cannot be added to a filled table, and ALTER TABLE cannot change a table's
    // key: the table is made again from the model's text with every row, which numbers them in
    // their order. The key the table had is dropped with its old text; where the model keeps
    // those columns indexed, its index comes in below.
    if (!missingCounterKey(modelColumns, present).isEmpty()) {
        if (!RebuildTable(app, table.name, modelTable, {}, {}, &why))
            return failed();
        changed = true;
        present.clear();
        for (const ModelColumn &c : readColumns(app, table.name))
            present.insert(c.name.toLower());
    }
    for (const ModelColumn &column : modelColumns) {
        if (present.contains(column.name.toLower()))
            continue;
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(QuoteName(table.name), addedColumnDefinition(column, modelTable));
        if (!runAsOneChange(app, {sql}, &why))
            return failed();
        changed = true;
    }
    const QSet<QString> indexes = lowerNames(ListIndexes(app, table.name));
    for (const SchemaObject &index : ListIndexes(model, table.name)) {
        if (indexes.contains(index.name.toLower()))
            continue;
        if (runAsOneChange(app, {index.sql}, &why)) {
            changed = true;
            continue;
        }
        // A unique index cannot be made over rows that already share a key. Rows are
        // never merged or dropped to make room for it: the repeated keys are named so
        // that somebody can make them differ, and the update goes on without the index.
        QStringList columns;
        const QStringList repeated = repeatedKeys(model, app, table.name, index.name, &columns);
        if (repeated.isEmpty())
            return failed();
        warn(QStringLiteral("Unable to add the unique index '%1' to Table '%2': these values of %3 occur in "
                            "more than one row:\n\n%4\n\nThe rest of the update goes on. Make the values "
                            "differ and run the update again.")
                 .arg(index.name, table.name, columns.join(QLatin1String(", ")), repeated.join(u'\n')),
             QStringLiteral(" Can't Update - duplicate values"));
    }
    return changed;
}

// A relation can be made only when the rows already keep it.
bool rowsKeepRelations(QSqlDatabase &db, const QString &table, QString *error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check(?)"));
    q.addBindValue(table);
    if (!q.exec() || !q.next()) {
        *error = EngineError(q.lastError());
        return false;
    }
    if (q.value(0).toInt() > 0) {
        *error = QStringLiteral("rows of %1 refer to rows that do not exist").arg(table);
        return false;
    }
    return true;
}

QHash<QString, QString> readQueryDates(QSqlDatabase &db) {
    QHash<QString, QString> dates;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT Name, LastUpdated FROM %1").arg(QueryDatesTable())))
        while (q.next())
            dates.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return dates;
}

QDateTime parseDate(QString text) {
    text = text.trimmed();
    text.replace(u' ', u'T');
    return QDateTime::fromString(text, Qt::ISODate);
}

// A model view replaces the database's one only when it is known to be newer.
bool isLater(const QString &modelDate, const QString &appDate) {
    const QDateTime model = parseDate(modelDate);
    if (!model.isValid())
        return false;
    const QDateTime app = parseDate(appDate);
    return !app.isValid() || model > app;
}

// The query of a view, as a message shows it: its text after AS.
QString queryText(const QString &createView) {
    const QList<SqlToken> tokens = TokenizeSql(createView);
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i)
        if (tokens[i].isKeyword("AS"))
            return createView.mid(tokens[i + 1].begin).trimmed();
    return createView;
}

enum class QueryMark { None, Add, Delete, Replace };

struct QueryEntry {
    QString name;
    QueryMark mark = QueryMark::None;
    SchemaObject source; // the model's view to add or to put in the old one's place
};

bool tableExists(QSqlDatabase &db, const QString &table) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// One view added, replaced or deleted, together with its date: all of it or nothing,
// so a view is never left deleted without the model's one in its place.
bool applyQueryChange(QSqlDatabase &app, const QueryEntry &e, const QString &modelDate, QString *why) {
    Transaction tx(app);
    if (!tx.isActive()) {
        *why = tx.error();
        return false;
    }
    const QString dates = QueryDatesTable();
    if (e.mark != QueryMark::Add &&
        !ExecSql(app, QStringLiteral("DROP VIEW %1").arg(QuoteName(e.name)), {}, why))
        return false;
    if (e.mark == QueryMark::Delete) {
        if (tableExists(app, dates) &&
            !ExecSql(app, QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(dates), {e.name}, why))
            return false;
    } else {
        const QVariant date = modelDate.isEmpty() ? QVariant() : QVariant(modelDate);
        if (!ExecSql(app, e.source.sql, {}, why) ||
            !ExecSql(app,
                     QStringLiteral(
                         "CREATE TABLE IF NOT EXISTS %1 (Name TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                         "LastUpdated DATETIME)")
                         .arg(dates),
                     {}, why) ||
            !ExecSql(app, QStringLiteral("DELETE FROM %1 WHERE Name = ?").arg(dates), {e.source.name}, why) ||
            !ExecSql(app, QStringLiteral("INSERT INTO %1 (Name, LastUpdated) VALUES (?, ?)").arg(dates),
                     {e.source.name, date}, why))
            return false;
    }
    if (!tx.commit()) {
        *why = tx.error();
        return false;
    }
    return true;
}

} // namespace

void cUpdateDAO::usePaths(const QString &model, const QString &application) {
    if (!model.isEmpty())
        sDBModel = model;
    if (!application.isEmpty())
        sDBApplication = application;
    m_error.clear();
}

bool cUpdateDAO::Update(const QString &model, const QString &application) {
    usePaths(model, application);
    // A pass that does not run because an earlier one stopped reports nothing.
    m_relationsAdded = m_relationsUpdated = 0;
    m_queriesAdded = m_queriesUpdated = m_queriesDeleted = 0;
    const bool tables = UpdateTables();
    if (!m_error.isEmpty())
        return tables;
    const bool relations = UpdateRelations();
    if (!m_error.isEmpty())
        return tables || relations;
    const bool queries = UpdateQueries();
    return tables || relations || queries;
}

bool cUpdateDAO::UpdateTables(const QString &model, const QString &application) {
    usePaths(model, application);
    m_tablesAdded = m_tablesUpdated = 0;
    ScopedConnection m(QStringLiteral("model")), a(QStringLiteral("application"));
    if (!m.openModel(sDBModel, &m_error) || !a.openApplication(sDBApplication, &m_error))
        return false;
    const QList<SchemaObject> modelTables = ListTables(m.db());
    if (modelTables.isEmpty())
        return false;
    // The database's own tables first, in its order, then the model's new ones in the
    // model's order; tables the model lacks are left alone.
    enum class Mark { None, Add, Update };
    struct Entry {
        SchemaObject table;
        Mark mark;
    };
    QList<Entry> entries;
    for (const SchemaObject &t : ListTables(a.db()))
        entries.append({t, Mark::None});
    for (const SchemaObject &t : modelTables) {
        auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry &e) {
            return e.table.name.compare(t.name, Qt::CaseInsensitive) == 0;
        });
        if (same != entries.end())
            *same = {{same->table.name, t.sql}, Mark::Update};
        else
            entries.append({t, Mark::Add});
    }
    for (const Entry &e : entries) {
        if (e.mark == Mark::Add && addTable(m.db(), a.db(), e.table))
            ++m_tablesAdded;
        else if (e.mark == Mark::Update && updateTable(m.db(), a.db(), e.table))
            ++m_tablesUpdated;
    }
    return m_tablesAdded + m_tablesUpdated > 0;
}

bool cUpdateDAO::UpdateRelations(const QString &model, const QString &application) {
    usePaths(model, application);
    m_relationsAdded = m_relationsUpdated = 0;
    ScopedConnection m(QStringLiteral("model")), a(QStringLiteral("application"));
    if (!m.openModel(sDBModel, &m_error) || !a.openApplication(sDBApplication, &m_error))
        return false;
    struct Relation {
        QString table;
        ForeignKeyText key;
    };
    QList<Relation> relations;
    for (const SchemaObject &t : ListTables(m.db())) {
        TableText text;
        if (text.parse(t.sql))
            for (const ForeignKeyText &key : text.foreignKeys())
                relations.append({t.name, key});
    }
    // Failures here are not reported: a relation the rows do not keep, or whose table
    // is missing, is simply not made, and the table stays as it was.
    for (const Relation &r : relations) {
        TableText app;
        QString why;
        const bool haveTable = ReadTableText(a.db(), r.table, &app, &why);
        const QList<ForeignKeyText> keys = haveTable ? app.foreignKeys() : QList<ForeignKeyText>();
        // The database's counterpart: the relation of the same name or, where either has
        // no name, the one on the same columns and table.
        auto same = std::find_if(keys.begin(), keys.end(), [&](const ForeignKeyText &k) {
            if (!r.key.name.isEmpty() && !k.name.isEmpty())
                return k.name.compare(r.key.name, Qt::CaseInsensitive) == 0;
            return k.identity == r.key.identity;
        });
        if (same != keys.end()) {
            ++m_relationsUpdated;
            if (same->signature == r.key.signature)
                continue;
            app.removeForeignKey(*same);
        } else {
            ++m_relationsAdded;
        }
        if (!haveTable)
            continue;
        app.addTableConstraint(r.key.clause);
        RebuildTable(a.db(), r.table, app, {}, rowsKeepRelations, &why);
    }
    return !relations.isEmpty();
}

bool cUpdateDAO::UpdateQueries(const QString &model, const QString &application) {
    usePaths(model, application);
    m_queriesAdded = m_queriesUpdated = m_queriesDeleted = 0;
    ScopedConnection m(QStringLiteral("model")), a(QStringLiteral("application"));
    if (!m.openModel(sDBModel, &m_error) || !a.openApplication(sDBApplication, &m_error))
        return false;
    const QList<SchemaObject> modelViews = ListViews(m.db());
    if (modelViews.isEmpty())
        return false;
    const QHash<QString, QString> modelDates = readQueryDates(m.db());
    const QHash<QString, QString> appDates = readQueryDates(a.db());

    QList<QueryEntry> entries;
    for (const SchemaObject &v : ListViews(a.db()))
        entries.append({v.name, QueryMark::None, {}});
    auto find = [&](const QString &name) {
        return std::find_if(entries.begin(), entries.end(), [&](const QueryEntry &e) {
            return e.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    const QString killPrefix = QStringLiteral("kill - ");
    for (const SchemaObject &v : modelViews) {
        if (v.name.startsWith(QLatin1String("old - "), Qt::CaseInsensitive))
            continue;
        if (v.name.startsWith(killPrefix, Qt::CaseInsensitive)) {
            auto target = find(v.name.mid(killPrefix.size()));
            if (target != entries.end())
                target->mark = QueryMark::Delete;
            continue;
        }
        auto same = find(v.name);
        if (same == entries.end())
            entries.append({v.name, QueryMark::Add, v});
        else if (isLater(modelDates.value(v.name.toLower()), appDates.value(v.name.toLower())))
            *same = {same->name, QueryMark::Replace, v};
    }

    for (const QueryEntry &e : entries) {
        QString why;
        if (e.mark == QueryMark::None)
            continue;
        if (applyQueryChange(a.db(), e, modelDates.value(e.source.name.toLower()), &why))
            ++(e.mark == QueryMark::Add      ? m_queriesAdded
               : e.mark == QueryMark::Delete ? m_queriesDeleted
                                             : m_queriesUpdated);
        else if (e.mark == QueryMark::Add)
            warn(QStringLiteral("Unable to add query '%1'\n\n%2").arg(e.name, queryText(e.source.sql)),
                 QStringLiteral(" Can't Add - ") + why);
        else if (e.mark == QueryMark::Replace)
            warn(QStringLiteral("Unable to update query '%1'\n\n%2").arg(e.name, queryText(e.source.sql)),
                 QStringLiteral(" Can't Update - ") + why);
    }
    return m_queriesAdded + m_queriesUpdated + m_queriesDeleted > 0;
}
