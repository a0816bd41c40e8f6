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

bool SetUpProgramFolder(const QString &folder, FolderSetUp *result, QString *error) {
    *result = FolderSetUp{};
    const QDir dir(folder);
    const QString database = dir.filePath(DatabaseFileName());
    if (!QFileInfo::exists(database)) {
        const QString model = dir.filePath(QStringLiteral("master.mdb"));
        if (!QFileInfo::exists(model)) {
            if (error)
                *error = QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(model));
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
