#include "Database.h"

#include "JetLike.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {
bool exec(QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}
// Tells a database of this system from any other file before anything is written
// to it (an empty file would otherwise open as an empty database).
bool holdsStructure(QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'SystemSettings'"))) {
        *error = q.lastError().text();
        return false;
    }
    if (q.next() && q.value(0).toInt() == 1)
        return true;
    *error = QStringLiteral("it is not a Tavex database");
    return false;
}
bool isReadableFile(const QFileInfo &info, QString *error) {
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists() || !info.isFile()) {
        if (error)
            *error = QStringLiteral("Could not find file '%1'.").arg(shown);
        return false;
    }
    if (!info.isReadable()) {
        if (error)
            *error = QStringLiteral("The database file '%1' cannot be read.").arg(shown);
        return false;
    }
    return true;
}
} // namespace

bool PrepareConnection(QSqlDatabase &db, QString *error) {
    QString why;
    // Reading the catalogue first tells a file that is not a database from one that is.
    if (!exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"), &why) ||
        !exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs), &why) ||
        !exec(db, QStringLiteral("PRAGMA journal_mode = WAL"), &why) ||
        !exec(db, QStringLiteral("PRAGMA synchronous = FULL"), &why) ||
        !exec(db, QStringLiteral("PRAGMA foreign_keys = ON"), &why) || !RegisterJetLike(db, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

QSqlDatabase AddExistingFileConnection(const QString &databasePath, const QString &connectionName,
                                       bool readOnly) {
    // A connection made anew under a used name starts outside any transaction.
    ForgetTransactions(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // mode=rw and mode=ro open an existing file only.
    QUrl url = QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath());
    url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1%2")
                             .arg(kBusyTimeoutMs)
                             .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    return db;
}

bool OpenDatabaseFile(const QString &databasePath, const QString &connectionName, QSqlDatabase *out,
                      QString *error) {
    const QFileInfo info(databasePath);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!isReadableFile(info, error))
        return false;
    // A file that vanished since the test above is reported, never created empty.
    QSqlDatabase db = AddExistingFileConnection(databasePath, connectionName);
    QString why;
    if (!db.open())
        why = db.lastError().text();
    else if (!holdsStructure(db, &why) || !PrepareConnection(db, &why))
        db.close();
    if (!why.isEmpty()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        if (error)
            *error = QStringLiteral("The database file '%1' cannot be opened: %2").arg(shown, why);
        return false;
    }
    *out = db;
    return true;
}

bool OpenSharedDatabase(const QString &databasePath, const QString &connectionName, SharedConnection *out,
                        QString *error) {
    const QFileInfo info(databasePath);
    if (!isReadableFile(info, error)) // before the lock, so a wrong folder gets no lock file
        return false;
    auto lock = std::make_unique<DatabaseLock>();
    QString why;
    switch (lock->acquire(DatabaseLock::lockPathFor(databasePath), DatabaseLock::Mode::Shared, &why)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::Busy:
        if (error)
            *error = QStringLiteral("The database file '%1' is opened exclusively by another program "
                                    "(the updater or a compaction). Try again when it has finished.")
                         .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    case DatabaseLock::Result::Failed:
        if (error)
            *error = why;
        return false;
    }
    if (!OpenDatabaseFile(databasePath, connectionName, &out->db, error))
        return false;
    out->lock = std::move(lock);
    return true;
}

void CloseDatabase(const QString &connectionName) {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    ForgetTransactions(connectionName);
}
