#include "ServerUpdate.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "MessageBox.h"
#include "PostgresSchema.h"
#include "ProgramLock.h"
#include "Transaction.h"
#include "UpdaterDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
#include <QVersionNumber>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Tavex Update");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

void stop(const QString &why) {
    ShowMessage(why + QStringLiteral("\n\nThe update has stopped."), QMessageBox::Critical, QMessageBox::Ok,
                kTitle);
}

void warn(const QString &text, const QString &title) {
    ShowMessage(text, QMessageBox::Warning, QMessageBox::Ok, title);
}

// Runs a client program to its end with the arguments as they are (no shell reads them);
// false with the reason when it cannot start, crashes or ends with another code than 0.
bool runTool(const QString &program, const QStringList &arguments, QByteArray *output, QString *why) {
    const QString name = QFileInfo(program).fileName();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A server that does not answer is given up on as the programs' own connections give up.
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(kServerConnectTimeoutSeconds));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        *why = QStringLiteral("%1 could not be started: %2").arg(name, process.errorString());
        return false;
    }
    process.closeWriteChannel();
    // A dump takes as long as the database is large: no time limit.
    process.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = process.exitStatus() != QProcess::NormalExit
                   ? QStringLiteral("%1 stopped unexpectedly").arg(name)
                   : QStringLiteral("%1 ended with the code %2").arg(name).arg(process.exitCode());
        if (!said.isEmpty())
            *why += QStringLiteral(": ") + said;
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// The database name as pg_dump takes it: a name holding '=' or starting like a URI would be
// read as connection settings, so such a one goes in as the one setting dbname.
QString dumpDatabaseArgument(const QString &database) {
    if (!database.contains(u'=') && !database.startsWith(QLatin1String("postgres://")) &&
        !database.startsWith(QLatin1String("postgresql://")))
        return database;
    QString value = database;
    value.replace(u'\\', QLatin1String("\\\\"));
    value.replace(u'\'', QLatin1String("\\'"));
    return QStringLiteral("dbname='%1'").arg(value);
}

// A listing of pg_restore names a table in lines such as "215; 1259 16390 TABLE public job x".
bool listsTable(const QByteArray &listing) {
    static const QRegularExpression table(QStringLiteral("^\\d+;\\s+\\d+\\s+\\d+\\s+TABLE\\s"),
                                          QRegularExpression::MultilineOption);
    return table.match(QString::fromUtf8(listing)).hasMatch();
}

// The database of an open connection in words, for the messages of the structure update.
QString placeOf(const QSqlDatabase &db) {
    return QStringLiteral("the database '%1' on the server '%2'")
        .arg(db.databaseName(), DatabaseServerOf(db));
}

// --- The server's structure as its catalogue holds it -------------------------------------------

struct ServerColumn {
    QString type;
    QString defaultValue; // the default's expression, empty when the column has none
    bool notNull = false;
    bool identity = false;
};

struct Catalogue {
    QHash<QString, QHash<QString, ServerColumn>> tables; // by table, then column; all lower case
    QSet<QString> indexes;
    QHash<QString, QString> primaryKeys; // the name of each table's primary key constraint
};

bool readCatalogue(QSqlDatabase &db, Catalogue *catalogue, QString *error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Tables first, so a table without columns is known too.
    if (!q.exec(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p')"))) {
        *error = DatabaseErrorText(q.lastError(), db);
        return false;
    }
    while (q.next())
        catalogue->tables.insert(q.value(0).toString(), {});
    if (!q.exec(QStringLiteral(
            "SELECT c.relname, a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, "
            "pg_catalog.pg_get_expr(d.adbin, d.adrelid), a.attidentity <> '' "
            "FROM pg_catalog.pg_attribute a "
            "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
            "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
            "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND a.attnum > 0 "
            "AND NOT a.attisdropped"))) {
        *error = DatabaseErrorText(q.lastError(), db);
        return false;
    }
    while (q.next())
        catalogue->tables[q.value(0).toString()].insert(
            q.value(1).toString(),
            {q.value(2).toString(), q.value(4).toString(), q.value(3).toBool(), q.value(5).toBool()});
    if (!q.exec(QStringLiteral("SELECT indexname FROM pg_catalog.pg_indexes WHERE schemaname = 'public'"))) {
        *error = DatabaseErrorText(q.lastError(), db);
        return false;
    }
    while (q.next())
        catalogue->indexes.insert(q.value(0).toString());
    if (!q.exec(QStringLiteral("SELECT c.relname, k.conname FROM pg_catalog.pg_constraint k "
                               "JOIN pg_catalog.pg_class c ON c.oid = k.conrelid "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = 'public' AND k.contype = 'p'"))) {
        *error = DatabaseErrorText(q.lastError(), db);
        return false;
    }
    while (q.next())
        catalogue->primaryKeys.insert(q.value(0).toString(), q.value(1).toString());
    return true;
}

// A type as one text for comparing: the catalogue writes "numeric(19,4)" and may qualify an
// extension's type with its schema; the model may write "decimal" or a space after the comma.
QString normalType(QString type) {
    type = type.toLower().trimmed();
    if (type.startsWith(QLatin1String("public.")))
        type = type.mid(7);
    type.replace(QLatin1String(", "), QLatin1String(","));
    if (type.startsWith(QLatin1String("decimal")))
        type.replace(0, 7, QStringLiteral("numeric"));
    return type;
}

enum class Family { Integer, Number, Text, Other };

Family familyOf(const QString &type) {
    if (type == QLatin1String("smallint") || type == QLatin1String("integer") ||
        type == QLatin1String("bigint"))
        return Family::Integer;
    if (type.startsWith(QLatin1String("numeric")) || type == QLatin1String("double precision") ||
        type == QLatin1String("real"))
        return Family::Number;
    if (type == QLatin1String("text") || type == QLatin1String("citext") ||
        type.startsWith(QLatin1String("character")))
        return Family::Text;
    return Family::Other;
}

// Whether a column's values can be converted without losing any: to text from anything but raw
// bytes; between numbers (to whole numbers only when every value is whole, checked first); from
// text to numbers, where a value that does not read as one makes the conversion fail as a whole.
bool convertible(const QString &from, const QString &to) {
    const Family source = familyOf(from), target = familyOf(to);
    if (target == Family::Text)
        return from != QLatin1String("bytea");
    return source != Family::Other && target != Family::Other;
}

bool hasValue(const QString &defaultValue) {
    return !defaultValue.isEmpty() && defaultValue.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
}

// The column as ALTER TABLE .. ADD COLUMN takes it: a counter numbers the rows there are and is
// the table's key, as in the model; NOT NULL only together with a default, which fills them.
QString addedColumn(const PostgresColumn &column) {
    QString definition = SqlName(column.name) + u' ';
    if (column.identity)
        return definition + QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    definition += column.type;
    if (hasValue(column.defaultValue)) {
        definition += QStringLiteral(" DEFAULT ") + column.defaultValue;
        if (column.notNull)
            definition += QStringLiteral(" NOT NULL");
    }
    return definition;
}

// Runs one change in a transaction of its own: all of it or none. `check`, when given, runs first
// inside the transaction and may refuse the change with a reason.
bool runAsOneChange(QSqlDatabase &db, const QStringList &statements, QString *why,
                    const std::function<bool(QString *)> &check = {}) {
    Transaction tx(db);
    if (!tx.isActive()) {
        *why = tx.error();
        return false;
    }
    if (check && !check(why))
        return false;
    // Run as they are: PostgreSQL prepares no statement that changes the structure.
    QSqlQuery q(db);
    for (const QString &sql : statements)
        if (!q.exec(sql)) {
            *why = EngineError(q.lastError());
            return false;
        }
    if (!tx.commit()) {
        *why = tx.error();
        return false;
    }
    return true;
}

// Converts a column of an existing table to the model's type in one transaction; false with the
// reason when it was refused or failed, the column then keeping its type.
bool convertColumn(QSqlDatabase &db, const QString &table, const PostgresColumn &column,
                   const ServerColumn &present, QString *why) {
    const QString from = normalType(present.type), to = normalType(column.type);
    if (!convertible(from, to)) {
        *why =
            QStringLiteral("its values cannot all be converted from %1 to %2").arg(present.type, column.type);
        return false;
    }
    const QString alter =
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 ").arg(SqlName(table), SqlName(column.name));
    QStringList statements;
    // The old default need not read as the new type; the model's takes its place.
    if (!present.defaultValue.isEmpty() && !present.identity)
        statements << alter + QStringLiteral("DROP DEFAULT");
    statements << alter + QStringLiteral("TYPE %1 USING %2::%1").arg(column.type, SqlName(column.name));
    if (hasValue(column.defaultValue) && !column.identity)
        statements << alter + QStringLiteral("SET DEFAULT ") + column.defaultValue;
    std::function<bool(QString *)> check;
    // A cast to a whole number rounds; a value with decimals keeps the column as it is.
    if (familyOf(to) == Family::Integer && familyOf(from) == Family::Number)
        check = [&](QString *reason) {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> trunc(%2)")
                            .arg(SqlName(table), SqlName(column.name))) ||
                !q.next()) {
                *reason = EngineError(q.lastError());
                return false;
            }
            if (q.value(0).toLongLong() == 0)
                return true;
            *reason = QStringLiteral("%1 of its values have decimals, which %2 cannot hold")
                          .arg(q.value(0).toLongLong())
                          .arg(column.type);
            return false;
        };
    return runAsOneChange(db, statements, why, check);
}

} // namespace

QString FindServerTool(const QString &name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    for (const QString &version : std::as_const(versions)) {
        const QFileInfo tool(root.filePath(version + QStringLiteral("/bin/") + name));
        if (tool.isFile() && tool.isExecutable())
            return tool.absoluteFilePath();
    }
    return {};
}

QString ServerDatabaseText(const DatabaseChoice &choice) {
    return QStringLiteral("the database '%1' on the server '%2'").arg(choice.databaseName, choice.host);
}

BackupResult MakeServerBackup(const DatabaseChoice &choice, const QString &backup, const ServerTools &tools,
                              QString *error, QString *copy) {
    QString target = backup, why;
    auto failed = [&]() {
        *error = QStringLiteral("The backup copy '%1' of %2 could not be made: %3")
                     .arg(shown(target), ServerDatabaseText(choice), why);
        if (!error->endsWith(u'.'))
            *error += u'.';
        return BackupResult::Failed;
    };
    const QString dump = tools.dump.isEmpty() ? FindServerTool(QStringLiteral("pg_dump")) : tools.dump;
    const QString restore =
        tools.restore.isEmpty() ? FindServerTool(QStringLiteral("pg_restore")) : tools.restore;
    if (dump.isEmpty() || restore.isEmpty()) {
        why = QStringLiteral("%1 cannot be found. Install PostgreSQL's client programs, of the server's "
                             "version or newer")
                  .arg(dump.isEmpty() ? QStringLiteral("pg_dump") : QStringLiteral("pg_restore"));
        return failed();
    }
    BackupResult result = BackupResult::Made;
    // The update never runs without a dump of this very database: when the user keeps the old
    // one, this one goes beside it under a name of its own.
    if (QFileInfo(backup).isFile() &&
        ShowMessage(QStringLiteral("%1 already exists. Replace it?").arg(QFileInfo(backup).fileName()),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, kTitle) != QMessageBox::Yes) {
        target = DatedBackupPath(backup, QDateTime::currentDateTime());
        result = BackupResult::MadeDated;
    }
    // Whatever stood under the target is replaced only by a dump known to be whole.
    const QString partial = target + QStringLiteral(".partial");
    auto discard = [&]() {
        if (QFileInfo(partial).isFile())
            QFile::remove(partial);
        return failed();
    };
    if (QFileInfo(partial).isFile())
        QFile::remove(partial);
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--file=") + partial,
                          QStringLiteral("--no-password"), QStringLiteral("--host=") + choice.host,
                          QStringLiteral("--port=") + QString::number(choice.port)};
    if (!choice.userName.isEmpty())
        arguments << QStringLiteral("--username=") + choice.userName;
    arguments << QStringLiteral("--dbname=") + dumpDatabaseArgument(choice.databaseName);
    if (!runTool(dump, arguments, nullptr, &why))
        return discard();
    QByteArray listing;
    if (!runTool(restore, {QStringLiteral("--list"), partial}, &listing, &why))
        return discard();
    if (!listsTable(listing)) {
        why = QStringLiteral("pg_restore finds no table in it");
        return discard();
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return discard();
    }
    if (copy)
        *copy = target;
    return result;
}

bool UpdateServerStructure(QSqlDatabase &server, QSqlDatabase &model, const StatusFunction &status,
                           QString *error) {
    error->clear();
    status(QStringLiteral("Updating Tavex table structure..."));
    QList<PostgresTable> tables;
    if (!PostgresSchemaTables(model, &tables, error))
        return false;
    QString why;
    // This release's functions replace the ones there; that is no change of the structure.
    // The extension is there already, which PostgreSQL would say on the program's console.
    if (!runAsOneChange(server,
                        QStringList{QStringLiteral("SET LOCAL client_min_messages = warning")} +
                            PostgresPreludeStatements(),
                        &why))
        warn(QStringLiteral("Unable to define the functions of %1").arg(placeOf(server)),
             QStringLiteral(" Can't Update - ") + why);
    Catalogue catalogue;
    if (!readCatalogue(server, &catalogue, error))
        return false;

    bool changed = false;
    QList<const PostgresTable *> added;
    for (const PostgresTable &table : std::as_const(tables)) {
        const auto present = catalogue.tables.constFind(table.name);
        if (present == catalogue.tables.constEnd()) {
            QStringList statements{table.createStatement};
            for (const PostgresIndex &index : table.indexes)
                statements << index.statement;
            statements << table.rowStatements;
            if (runAsOneChange(server, statements, &why)) {
                changed = true;
                added << &table;
            } else {
                warn(QStringLiteral("Unable to add Table '%1'").arg(table.name),
                     QStringLiteral(" Can't Add - ") + why);
            }
            continue;
        }
        auto failed = [&]() {
            warn(QStringLiteral("Unable to update Table '%1'").arg(table.name),
                 QStringLiteral(" Can't Update - ") + why);
        };
        for (const PostgresColumn &column : table.columns) {
            const auto have = present->constFind(column.name);
            if (have == present->constEnd()) {
                QStringList statements;
                // A counter takes the place of the key the table had; where the model keeps those
                // columns indexed, its index comes in below.
                const QString oldKey = catalogue.primaryKeys.value(table.name);
                if (column.identity && !oldKey.isEmpty())
                    statements << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
                                      .arg(SqlName(table.name), SqlName(oldKey));
                statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                  .arg(SqlName(table.name), addedColumn(column));
                if (runAsOneChange(server, statements, &why))
                    changed = true;
                else
                    failed();
            } else if (normalType(have->type) != normalType(column.type)) {
                if (convertColumn(server, table.name, column, *have, &why)) {
                    changed = true;
                } else {
                    why = QStringLiteral("the column %1 keeps its type %2 instead of %3: %4")
                              .arg(column.name, have->type, column.type, why);
                    failed();
                }
            }
        }
        for (const PostgresIndex &index : table.indexes) {
            if (catalogue.indexes.contains(index.name))
                continue;
            if (runAsOneChange(server, {index.statement}, &why))
                changed = true;
            else
                failed();
        }
    }
    // Keys between tables once every new table is there, whichever order they were made in.
    for (const PostgresTable *table : std::as_const(added)) {
        for (const QString &key : table->foreignKeyStatements) {
            if (!runAsOneChange(server, {key}, &why))
                warn(QStringLiteral("Unable to update Table '%1'").arg(table->name),
                     QStringLiteral(" Can't Update - ") + why);
        }
    }
    return changed;
}

int RunServerUpdate(const UpdateFiles &files, const DatabaseChoice &choice, const StatusFunction &status,
                    const ServerTools &tools) {
    const QString name =
        QStringLiteral("updater-server-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString why;
    // Opened first: a server that cannot be reached or holds no Tavex database is refused
    // before anything else happens.
    if (!OpenServerConnection(choice, name, &why)) {
        ShowMessage(why, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    auto lock = std::make_unique<ProgramLock>(db);
    // The lock keeps a handle of the connection, so it goes first.
    const auto close = qScopeGuard([&]() {
        lock.reset();
        db = QSqlDatabase();
        CloseDatabase(name);
    });
    // Held to the end of the run: programs that start meanwhile find the database busy.
    switch (lock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        ShowMessage(
            QStringLiteral("The updater cannot be run while %1 is in use.").arg(ServerDatabaseText(choice)),
            QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return 1;
    case ProgramLock::Result::Failed:
        stop(why + QStringLiteral("\nNothing has been changed."));
        return 1;
    }

    // The lock goes with a lost connection: before each step it is made sure of (taken again when
    // it went), and when another program has the database meanwhile the update stops there.
    const auto stillHeld = [&](const QString &soFar) {
        QString lost;
        switch (lock->ensureHeld(&lost)) {
        case ProgramLock::Result::Acquired:
            return true;
        case ProgramLock::Result::Busy:
            stop(QStringLiteral("Another program has taken %1 during the update.\n%2")
                     .arg(ServerDatabaseText(choice), soFar));
            break;
        case ProgramLock::Result::Failed:
            stop(lost + QStringLiteral("\n") + soFar);
            break;
        }
        return false;
    };
    const QString nothingChanged = QStringLiteral("Nothing has been changed.");
    const QString nothingMore = QStringLiteral("Nothing more has been changed.");

    status(QStringLiteral("Creating backup before update..."));
    if (MakeServerBackup(choice, files.dump, tools, &why) == BackupResult::Failed) {
        stop(why + QStringLiteral("\n") + nothingChanged);
        return 1;
    }
    if (!stillHeld(nothingChanged))
        return 1;
    {
        ScopedConnection model(QStringLiteral("model"));
        if (!model.openModel(files.model, &why)) {
            stop(why);
            return 1;
        }
        UpdateServerStructure(db, model.db(), status, &why);
        if (!why.isEmpty()) {
            stop(why);
            return 1;
        }
        if (!stillHeld(nothingMore))
            return 1;
        // As on a database file, on every run: each step is safe to repeat.
        UpdateDataAndTypes(db, model.db(), status);
    }
    if (!stillHeld(nothingMore))
        return 1;
    status(QStringLiteral("Updating new fields..."));
    SetNewFieldDefaults(db);

    status(QStringLiteral("Update Complete..."));
    ShowMessage(QStringLiteral("Database update complete. Click OK to continue."), QMessageBox::NoIcon,
                QMessageBox::Ok, kTitle);
    return 0;
}
