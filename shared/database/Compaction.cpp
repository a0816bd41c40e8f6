#include "Compaction.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "ProgramLock.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

// The database in words for the refusals: its file, or its name and server.
QString placeOf(const QSqlDatabase &db) {
    if (EngineOf(db) == Engine::PostgreSQL)
        return QStringLiteral("The database '%1' on the server '%2'")
            .arg(db.databaseName(), DatabaseServerOf(db));
    return QStringLiteral("The database file '%1'")
        .arg(QDir::toNativeSeparators(QFileInfo(DatabaseFileOf(db)).absoluteFilePath()));
}

std::unique_ptr<ProgramLock> databaseLockOf(const QSqlDatabase &db) {
    return std::make_unique<ProgramLock>(db);
}

bool fail(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}

bool run(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    return fail(error, DatabaseErrorText(query.lastError(), db));
}

bool compact(const QSqlDatabase &db, QString *error) {
    if (EngineOf(db) == Engine::PostgreSQL)
        return run(db, QStringLiteral("VACUUM (FULL, ANALYZE)"), error);
    // VACUUM writes the rebuilt file through the log; the second checkpoint puts it back into the
    // file, so the file really shrinks now and the log is left empty.
    return run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), error) &&
           run(db, QStringLiteral("VACUUM"), error) &&
           run(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), error) &&
           run(db, QStringLiteral("PRAGMA optimize"), error);
}

bool checkConnection(const QSqlDatabase &db, QString *error) {
    if (!db.isOpen())
        return fail(error, QStringLiteral("%1 is not open; it cannot be compacted.").arg(placeOf(db)));
    if (TransactionDepth(db.connectionName()) > 0)
        return fail(
            error,
            QStringLiteral("%1 cannot be compacted while a transaction is open on it.").arg(placeOf(db)));
    return true;
}

} // namespace

bool CompactDatabase(const QSqlDatabase &db, QString *error) {
    if (!checkConnection(db, error))
        return false;
    const std::unique_ptr<ProgramLock> lock = databaseLockOf(db);
    QString why;
    switch (lock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        return fail(error, QStringLiteral("%1 is in use by another program; compaction needs it to itself.")
                               .arg(placeOf(db)));
    case ProgramLock::Result::Failed:
        return fail(error, why);
    }
    return compact(db, error);
}

bool CompactDatabase(SharedConnection *connection, QString *error) {
    const QSqlDatabase &db = connection->db;
    // Refused before the shared lock is let go, so a refusal never leaves the program without it.
    if (!checkConnection(db, error))
        return false;
    const QString lockPath = DatabaseLock::lockPathFor(DatabaseFileOf(db));
    if (connection->lock)
        connection->lock->release();
    if (connection->serverLock)
        connection->serverLock->release();

    const bool compacted = CompactDatabase(db, error);

    // The shared lock comes back whatever came of the compaction; only a program that took the
    // database exclusively in the moment it was free can keep it out.
    DatabaseLock::Result fileLock = DatabaseLock::Result::Acquired;
    ProgramLock::Result serverLock = ProgramLock::Result::Acquired;
    QString why;
    if (connection->lock)
        fileLock = connection->lock->acquire(lockPath, DatabaseLock::Mode::Shared, &why);
    if (connection->serverLock)
        serverLock =
            connection->serverLock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Shared, &why);
    if (fileLock == DatabaseLock::Result::Busy || serverLock == ProgramLock::Result::Busy)
        return fail(error,
                    QStringLiteral("%1 was opened exclusively by another program before this one could "
                                   "take it back; close this program and start it again when that "
                                   "one has finished.")
                        .arg(placeOf(db)));
    if (fileLock == DatabaseLock::Result::Failed || serverLock == ProgramLock::Result::Failed)
        return fail(error, why);
    return compacted;
}
