#include "ProgramFolderSetup.h"

#include "BuiltInAccount.h"
#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    const QString connection = QStringLiteral("setup-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        // Opened like any program opens it, so the updater never works on it meanwhile.
        SharedConnection shared;
        if (OpenSharedDatabase(database, connection, &shared, error)) {
            QSqlDatabase &db = shared.db;
            bool added = false;
            ok = EnsureBuiltInPassword(db, &result->initialPassword, error) &&
                 EnsureBuiltInUser(db, &added, nullptr, error);
            if (ok) {
                auto account = ReadBuiltInAccount(db, error);
                ok = account.has_value();
                if (ok)
                    result->adminLogin = account->userId;
            }
            db.close();
            db = QSqlDatabase();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
