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

QString inUse(const QSqlDatabase &db) {
    return QStringLiteral("%1 is in use by another program; compaction needs it to itself.").arg(placeOf(db));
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

// Changes the mode of the program's own database lock, on the server or on the lock file.
ProgramLock::Result changeMode(SharedConnection *connection, ProgramLock::Mode mode, QString *why) {
    if (connection->serverLock)
        return connection->serverLock->changeMode(mode, why);
    switch (connection->lock->changeMode(mode == ProgramLock::Mode::Shared ? DatabaseLock::Mode::Shared
                                                                           : DatabaseLock::Mode::Exclusive,
                                         why)) {
    case DatabaseLock::Result::Acquired:
        return ProgramLock::Result::Acquired;
    case DatabaseLock::Result::Busy:
        return ProgramLock::Result::Busy;
    case DatabaseLock::Result::Failed:
        break;
    }
    return ProgramLock::Result::Failed;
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
        return fail(error, inUse(db));
    case ProgramLock::Result::Failed:
        return fail(error, why);
    }
    return compact(db, error);
}

bool CompactDatabase(SharedConnection *connection, QString *error) {
    const QSqlDatabase &db = connection->db;
    // A connection that holds no lock of its own is compacted as any other.
    if (!connection->lock && !connection->serverLock)
        return CompactDatabase(db, error);
    if (!checkConnection(db, error))
        return false;
    // The program's shared lock changes mode in place: it is held all along, so no other program
    // can take the database between the compaction and this program's own work.
    QString why;
    switch (changeMode(connection, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        return fail(error, inUse(db));
    case ProgramLock::Result::Failed:
        return fail(error, why);
    }
    const bool compacted = compact(db, error);
    // Back to shared whatever came of the compaction; nobody else can hold the lock to keep it from that.
    if (changeMode(connection, ProgramLock::Mode::Shared, &why) != ProgramLock::Result::Acquired)
        return fail(error, why);
    return compacted;
}
