#include "ProgramFolderSetup.h"

#include "BuiltInAccount.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSettings.h"
#include "PostgresSchema.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <sqlite3.h>

bool CreateDatabaseFromSchema(const QString &schemaPath, const QString &databasePath, QString *error) {
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(schemaPath, schema.errorString());
        return false;
    }
    const QByteArray sql = schema.readAll();
    if (QFileInfo::exists(databasePath)) {
        if (error)
            *error = QStringLiteral("%1 exists already.").arg(databasePath);
        return false;
    }
    // Build beside the target and rename at the end, so a failed run never leaves
    // a half-made model database.
    const QString partial = databasePath + QStringLiteral(".partial");
    QFile::remove(partial);
    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(partial);
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char *message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    QString why;
    if (rc != SQLITE_OK)
        why = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK || !QFile::rename(partial, databasePath)) {
        QFile::remove(partial);
        if (error)
            *error = why.isEmpty() ? QStringLiteral("Cannot write %1.").arg(databasePath)
                                   : QStringLiteral("%1: %2").arg(schemaPath, why);
        return false;
    }
    return true;
}

namespace {
// The built-in administrator of a new installation, on either engine: an initial password when
// there is none, and its Users row when Users is empty.
bool prepareBuiltInAccount(const QSqlDatabase &db, FolderSetUp *result, QString *error) {
    bool added = false;
    if (!EnsureBuiltInPassword(db, &result->initialPassword, error) ||
        !EnsureBuiltInUser(db, &added, nullptr, error))
        return false;
    auto account = ReadBuiltInAccount(db, error);
    if (!account)
        return false;
    result->adminLogin = account->userId;
    return true;
}

QString uniqueConnectionName(const QString &prefix) {
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

QString ProgramFolderContents() {
    return QStringLiteral(
        "A program folder holds the programs (Tavex, Barcode, Vorlo, Cribhall, TavexUpdater), the "
        "model database master.mdb, the report templates (*.rpt) and the help pages (help/*.html); "
        "setup-folder copies master.mdb, the reports and the help pages from the program folder of "
        "the build it belongs to (build/Tavex beside build/tools) when it finds one, and makes "
        "Tavex.mdb from master.mdb.");
}

QString BuildProgramFolderOf(const QString &toolFolder) {
    return QDir::cleanPath(QDir(toolFolder).filePath(QStringLiteral("../Tavex")));
}

bool IsPlainDatabaseName(const QString &name) {
    if (name.isEmpty() || name.size() > 63)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

namespace {
// The files of a build's program folder that a new folder takes, relative to it: master.mdb, the
// reports and the help pages. Empty when the folder holds no master.mdb, so is no program folder.
QStringList modelFiles(const QString &modelFolder) {
    const QDir model(modelFolder);
    if (modelFolder.isEmpty() || !QFileInfo(model.filePath(QStringLiteral("master.mdb"))).isFile())
        return {};
    QStringList files{QStringLiteral("master.mdb")};
    const QStringList reports =
        model.entryList({QStringLiteral("*.rpt")}, QDir::Files | QDir::Readable, QDir::Name);
    files += reports;
    const QDir help(model.filePath(QStringLiteral("help")));
    const QStringList pages =
        help.exists() ? help.entryList(QDir::Files | QDir::Readable, QDir::Name) : QStringList();
    for (const QString &page : pages)
        files << QStringLiteral("help/") + page;
    return files;
}

// Copies what the folder lacks of the model folder's files; what is there already stays as it is,
// so a shop's own changes to a report survive and a build's own folder copies nothing onto itself.
bool copyModelFiles(const QString &modelFolder, const QString &folder, QStringList *copied, QString *error) {
    const QStringList files = modelFiles(modelFolder);
    if (files.isEmpty())
        return true;
    const QDir model(modelFolder);
    const QDir target(folder);
    for (const QString &file : files) {
        const QString to = target.filePath(file);
        if (QFileInfo::exists(to))
            continue;
        const QString from = model.filePath(file);
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to)) {
            if (error)
                *error = QStringLiteral("Cannot copy %1 to %2.")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
            return false;
        }
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
        copied->append(file);
    }
    return true;
}
} // namespace

bool SetUpProgramFolder(const QString &folder, FolderSetUp *result, QString *error,
                        const QString &modelFolder) {
    *result = FolderSetUp{};
    const QDir dir(folder);
    if (!copyModelFiles(modelFolder, folder, &result->copiedFiles, error))
        return false;
    // A folder with a connection file works on the server: a Tavex.mdb there would be used by
    // nobody, and its password would mislead. setup-server makes the server's database.
    if (QFileInfo::exists(dir.filePath(ConnectionFileName()))) {
        result->usesServer = true;
        return true;
    }
    const QString database = dir.filePath(DatabaseFileName());
    if (!QFileInfo::exists(database)) {
        const QString model = dir.filePath(QStringLiteral("master.mdb"));
        if (!QFileInfo::exists(model)) {
            if (error) {
                *error = QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(model));
                if (!modelFolder.isEmpty())
                    *error +=
                        QStringLiteral(" No program folder of a build was found at '%1' to copy it from.")
                            .arg(QDir::toNativeSeparators(modelFolder));
                *error += QLatin1Char(' ') + ProgramFolderContents();
            }
            return false;
        }
        if (!QFile::copy(model, database)) {
            if (error)
                *error = QStringLiteral("Cannot copy %1 to %2.").arg(model, database);
            return false;
        }
        QFile::setPermissions(database, QFile::permissions(database) | QFile::WriteOwner);
        result->createdDatabase = true;
    }
    const QString connection = uniqueConnectionName(QStringLiteral("setup-"));
    bool ok = false;
    {
        // Opened like any program opens it, so the updater never works on it meanwhile.
        SharedConnection shared;
        if (OpenSharedDatabase(database, connection, &shared, error)) {
            QSqlDatabase &db = shared.db;
            ok = prepareBuiltInAccount(db, result, error);
            db.close();
            db = QSqlDatabase();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

namespace {
// Makes the structure and the administrator's password on an open server connection, in one
// transaction; the check for an existing structure runs under the write lock, so two setups
// started at once cannot both make it.
bool makeServerStructure(const QSqlDatabase &server, const QStringList &statements, FolderSetUp *result,
                         QString *error) {
    Transaction tx(server);
    if (!tx.isActive()) {
        if (error)
            *error = tx.error();
        return false;
    }
    QSqlQuery q(server);
    // to_regclass gives NULL for a table that does not exist, where a query of it would fail.
    if (!q.exec(QStringLiteral(R"(SELECT to_regclass('systemsettings') IS NOT NULL)")) || !q.next()) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), server);
        return false;
    }
    if (q.value(0).toBool())
        return true; // nothing to do; the transaction rolls back harmlessly
    q.finish();
    // Without our structure the database must be empty: tables there belong to another
    // application, and making ours beside them would mix the two.
    if (!q.exec(QStringLiteral(R"(SELECT n.nspname || '.' || c.relname FROM pg_class c
        JOIN pg_namespace n ON n.oid = c.relnamespace
        WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND n.nspname <> 'information_schema'
          AND n.nspname NOT LIKE 'pg\_%'
        ORDER BY 1 LIMIT 4)"))) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), server);
        return false;
    }
    QStringList foreign;
    while (q.next())
        foreign << q.value(0).toString();
    if (!foreign.isEmpty()) {
        if (error)
            *error =
                QStringLiteral("The database '%1' on the server '%2' holds tables of another application "
                               "(%3%4) and no Tavex structure; nothing was changed. Name a new or empty "
                               "database in %5.")
                    .arg(server.databaseName(), DatabaseServerOf(server), foreign.mid(0, 3).join(u", "),
                         foreign.size() > 3 ? QStringLiteral(", ...") : QString(), ConnectionFileName());
        return false;
    }
    q.finish();
    for (const QString &statement : statements) {
        if (!q.exec(statement)) {
            if (error)
                *error = DatabaseErrorText(q.lastError(), server);
            return false;
        }
    }
    q.finish();
    if (!prepareBuiltInAccount(server, result, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    result->createdDatabase = true;
    return true;
}
} // namespace

namespace {
QString quotedIdentifier(QString name) {
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Who connects: the connection file's user, or libpq's default (PGUSER, else the login name).
QString userShown(const DatabaseChoice &choice) {
    if (!choice.userName.isEmpty())
        return choice.userName;
    for (const char *variable : {"PGUSER", "USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("(your login name)");
}

// A plain connection with the choice's host, port and user to the named database; false with what
// failed in the system's words (DatabaseErrorText names the host, the port, the user or the database).
bool connectPlain(const DatabaseChoice &choice, const QString &databaseName, const QString &connectionName,
                  QString *why) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(choice.host);
    db.setPort(choice.port);
    db.setDatabaseName(databaseName);
    db.setUserName(choice.userName);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(kServerConnectTimeoutSeconds));
    if (db.open())
        return true;
    *why = DatabaseErrorText(db.lastError(), db);
    if (!why->endsWith(QLatin1Char('.')) && !why->endsWith(QLatin1Char('?')))
        why->append(QLatin1Char('.'));
    return false;
}

// Creates the database on the maintenance connection when the account may, after checking that the
// server can hold the structure; otherwise says which database to create and with which rights.
bool createServerDatabase(const QSqlDatabase &maintenance, const DatabaseChoice &choice, const QString &where,
                          bool *created, QString *error) {
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QSqlQuery q(maintenance);
    // The structure compares text without regard to case through citext and the ICU root
    // collation (see PostgresSchema.h and PostgresFunctions.h); a server without them cannot hold it.
    if (!q.exec(QStringLiteral(R"(SELECT
        EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu'),
        EXISTS (SELECT 1 FROM pg_available_extensions WHERE name = 'citext'),
        (SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user),
        current_user)")) ||
        !q.next())
        return fail(QStringLiteral("The database '%1' does not exist %2, and the server could not be asked "
                                   "whether it may be created: %3")
                        .arg(choice.databaseName, where, DatabaseErrorText(q.lastError(), maintenance)));
    const bool icu = q.value(0).toBool();
    const bool citext = q.value(1).toBool();
    const bool mayCreate = q.value(2).toBool();
    const QString user = q.value(3).toString();
    q.finish();
    if (!icu || !citext)
        return fail(
            QStringLiteral("The database '%1' does not exist %2, and that server cannot hold Tavex: it "
                           "lacks %3. Install a PostgreSQL built with ICU and with its contrib "
                           "extensions (Debian's postgresql package has both).")
                .arg(choice.databaseName, where,
                     !icu && !citext ? QStringLiteral("ICU collations and the citext extension")
                     : !icu          ? QStringLiteral("ICU collations")
                                     : QStringLiteral("the citext extension")));
    // UTF8 because the structure's functions normalize text; the C locale (byte order, letters
    // folded as SQLite's NOCASE folds them) is valid with any encoding, so template0 takes it
    // whatever the server's default, and case-insensitive matching of other letters runs under
    // ICU's root collation where it is needed.
    const QString options = QStringLiteral("TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'");
    const QString howTo =
        QStringLiteral(" Either let the user create databases (as a superuser: ALTER ROLE %1 "
                       "CREATEDB) or create the database for it (CREATE DATABASE %2 OWNER %1 %3), "
                       "then run setup-server again.")
            .arg(quotedIdentifier(user), quotedIdentifier(choice.databaseName), options);
    if (!mayCreate)
        return fail(QStringLiteral("The database '%1' does not exist %2, and the user '%3' may not create "
                                   "databases.")
                        .arg(choice.databaseName, where, user) +
                    howTo);
    // The name cannot be a bound value here; IsPlainDatabaseName has checked it, and it is quoted.
    if (!q.exec(
            QStringLiteral("CREATE DATABASE %1 %2").arg(quotedIdentifier(choice.databaseName), options))) {
        // Another setup made it meanwhile: the structure step finds it.
        if (q.lastError().nativeErrorCode() == QLatin1String("42P04"))
            return true;
        return fail(
            QStringLiteral("The database '%1' could not be created %2 by the user '%3': %4")
                .arg(choice.databaseName, where, user, DatabaseErrorText(q.lastError(), maintenance)) +
            howTo);
    }
    *created = true;
    return true;
}

// Makes sure the database of the choice exists, creating it when it does not. A connection that
// fails says which host, port, user and database it tried.
bool ensureServerDatabase(const DatabaseChoice &choice, bool *created, QString *error) {
    const QString where =
        QStringLiteral("on the PostgreSQL server at host '%1', port %2").arg(choice.host).arg(choice.port);
    QString whyDirect;
    const QString direct = uniqueConnectionName(QStringLiteral("setup-check-"));
    const bool reached = connectPlain(choice, choice.databaseName, direct, &whyDirect);
    QSqlDatabase::removeDatabase(direct);
    if (reached)
        return true;

    const QString maintenanceName = uniqueConnectionName(QStringLiteral("setup-maintenance-"));
    QString whyMaintenance;
    bool ok = false;
    if (!connectPlain(choice, QStringLiteral("postgres"), maintenanceName, &whyMaintenance)) {
        if (error)
            *error =
                QStringLiteral("Could not connect to the database '%1' %2 as the user '%3': %4 Check the "
                               "host and port in '%5', that the server is running there and accepts "
                               "connections, and that the user exists and ~/.pgpass holds its password.")
                    .arg(choice.databaseName, where, userShown(choice), whyDirect,
                         QDir::toNativeSeparators(choice.connectionFile));
    } else {
        QSqlDatabase maintenance = QSqlDatabase::database(maintenanceName, false);
        {
            QSqlQuery q(maintenance);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(choice.databaseName);
            if (!q.exec()) {
                if (error)
                    *error = QStringLiteral("Could not connect to the database '%1' %2 as the user '%3': %4")
                                 .arg(choice.databaseName, where, userShown(choice), whyDirect);
            } else if (q.next()) {
                if (error)
                    *error = QStringLiteral(
                                 "The database '%1' exists %2, but the user '%3' cannot connect to it: %4")
                                 .arg(choice.databaseName, where, userShown(choice), whyDirect);
            } else {
                q.finish();
                ok = createServerDatabase(maintenance, choice, where, created, error);
            }
        }
        maintenance.close();
    }
    QSqlDatabase::removeDatabase(maintenanceName);
    return ok;
}
} // namespace

bool SetUpServerDatabase(const QString &folder, FolderSetUp *result, QString *error) {
    *result = FolderSetUp{};
    const QDir dir(folder);
    auto choice = ReadDatabaseChoice(folder, error);
    if (!choice)
        return false;
    if (choice->engine != Engine::PostgreSQL) {
        if (error)
            *error = QStringLiteral("Could not find file '%1'.")
                         .arg(QDir::toNativeSeparators(dir.filePath(ConnectionFileName())));
        return false;
    }
    const QString model = dir.filePath(QStringLiteral("master.mdb"));
    if (!QFileInfo::exists(model)) {
        if (error)
            *error = QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(model));
        return false;
    }
    // The statements are made before the server is touched, so a model that cannot be carried over
    // changes nothing there.
    QStringList statements;
    const QString modelConnection = uniqueConnectionName(QStringLiteral("setup-model-"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), modelConnection);
        db.setDatabaseName(model);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            if (error)
                *error = DatabaseErrorText(db.lastError(), model);
        } else {
            statements = PostgresSchemaStatements(db, error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(modelConnection);
    if (statements.isEmpty())
        return false;

    if (!IsPlainDatabaseName(choice->databaseName)) {
        if (error)
            *error = QStringLiteral("The database name '%1' in '%2' is not one Tavex sets up: use letters, "
                                    "digits and underscores only (at most 63).")
                         .arg(choice->databaseName, QDir::toNativeSeparators(choice->connectionFile));
        return false;
    }
    if (!ensureServerDatabase(*choice, &result->createdServerDatabase, error))
        return false;

    const QString serverConnection = uniqueConnectionName(QStringLiteral("setup-server-"));
    if (!ConnectToServer(*choice, serverConnection, error))
        return false;
    bool ok = false;
    {
        QSqlDatabase server = QSqlDatabase::database(serverConnection, false);
        result->databaseName = server.databaseName();
        result->server = DatabaseServerOf(server);
        ok = makeServerStructure(server, statements, result, error);
        server.close();
    }
    ForgetTransactions(serverConnection);
    QSqlDatabase::removeDatabase(serverConnection);
    if (!ok)
        result->initialPassword.clear(); // a password of a transaction that did not commit
    return ok;
}
