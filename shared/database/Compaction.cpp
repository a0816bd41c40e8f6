#include "Compaction.h"

#include "DatabaseError.h"
#include "Dialect.h"
#include "ProgramLock.h"
#include "Statements.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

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

bool compact(const QSqlDatabase &db, QString *error) {
    if (EngineOf(db) == Engine::PostgreSQL)
        return RunStatement(db, QStringLiteral("VACUUM (FULL, ANALYZE)"), {}, error);
    // VACUUM writes the rebuilt file through the log; the second checkpoint puts it back into the
    // file, so the file really shrinks now and the log is left empty.
    return RunStatement(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, error) &&
           RunStatement(db, QStringLiteral("VACUUM"), {}, error) &&
           RunStatement(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, error) &&
           RunStatement(db, QStringLiteral("PRAGMA optimize"), {}, error);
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
    if (connection->serverLock) {
        // A lock that went with a lost connection is taken again first, or the compaction stops.
        switch (connection->serverLock->ensureHeld(&why)) {
        case ProgramLock::Result::Acquired:
            break;
        case ProgramLock::Result::Busy:
            return fail(error, inUse(db));
        case ProgramLock::Result::Failed:
            return fail(error, why);
        }
    }
    switch (changeMode(connection, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        return fail(error, inUse(db));
    case ProgramLock::Result::Failed:
        return fail(error, why);
    }
    if (connection->serverLock && connection->serverLock->ensureHeld(&why) != ProgramLock::Result::Acquired)
        return fail(error, why.isEmpty() ? inUse(db) : why);
    const bool compacted = compact(db, error);
    // Back to shared whatever came of the compaction; nobody else can hold the lock to keep it from that.
    if (changeMode(connection, ProgramLock::Mode::Shared, &why) != ProgramLock::Result::Acquired)
        return fail(error, why);
    return compacted;
}

namespace {

// SQLite's primary result codes the report gives for failures that are not a statement's.
constexpr int kSqliteError = 1;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteCantOpen = 14;

const QString kCopyConnection = QStringLiteral("TavexCompactionCopy");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool failed(CompactionReport *report, const QString &code, const QString &step, const QString &description) {
    report->compacted = false;
    report->code = code;
    report->step = step;
    report->description = description;
    return false;
}

bool failed(CompactionReport *report, int code, const QString &step, const QString &description) {
    return failed(report, QString::number(code), step, description);
}

// Whether the program's own database lock is still held before a step that changes the database.
// A server lock that went with a lost connection is taken again; when another program has the
// database by then, or the server cannot be asked, the compaction stops where it is.
bool keepsLock(SharedConnection *connection, const QString &step, CompactionReport *report) {
    QString why;
    if (connection->serverLock) {
        switch (connection->serverLock->ensureHeld(&why)) {
        case ProgramLock::Result::Acquired:
            return true;
        case ProgramLock::Result::Busy:
            return failed(report, kSqliteBusy, step, inUse(connection->db));
        case ProgramLock::Result::Failed:
            break;
        }
        return failed(report, kSqliteError, step, why);
    }
    if (connection->lock && connection->lock->ensureHeld(&why) == DatabaseLock::Result::Acquired)
        return true;
    return failed(report, kSqliteIoError, step, why);
}

// The number of a statement's failure: the server's SQL state, or SQLite's primary result code
// (the driver may give the extended one).
QString errorCode(const QSqlError &error, const QSqlDatabase &db) {
    if (EngineOf(db) == Engine::PostgreSQL)
        return error.nativeErrorCode().isEmpty() ? QString::number(kSqliteError) : error.nativeErrorCode();
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return QString::number(ok && code != 0 ? code & 0xff : kSqliteError);
}

bool runStep(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QString &step,
             CompactionReport *report) {
    QSqlQuery query(db);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql); // the server prepares no VACUUM
    } else if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (ok)
        return true;
    return failed(report, errorCode(query.lastError(), db), step, DatabaseErrorText(query.lastError(), db));
}

bool renameFile(const QString &from, const QString &to, QString *error) {
    // rename() replaces a file of the new name in one step, so an older previous file goes only
    // when the new one takes its place.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = QStringLiteral("The file '%1' cannot be renamed to '%2': %3")
                     .arg(shown(from), shown(to), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

// Puts a file's contents, or a folder's list of names, on the disk.
bool syncToDisk(const QString &path, bool folder, QString *error) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    const int err = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok && error)
        *error = QStringLiteral("'%1' cannot be written to the disk: %2")
                     .arg(shown(path), QString::fromLocal8Bit(std::strerror(err)));
    return ok;
}

// The names of the tables of a SQLite database, sqlite_sequence among them.
QStringList tableNames(const QSqlDatabase &db) {
    QStringList names;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        while (query.next())
            names << query.value(0).toString();
    return names;
}

std::optional<qint64> rowCount(const QSqlDatabase &db, const QString &table) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqlName(table))) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

QStringList counterValues(const QSqlDatabase &db) {
    QStringList values;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name")))
        while (query.next())
            values << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
    return values;
}

// Checks the compacted copy on a connection of its own: the engine finds nothing wrong in it,
// it holds the original's tables with as many rows each, and its counters go on where the
// original's do, so no key is ever given twice.
bool checkCopy(const QSqlDatabase &db, const QString &copyPath, CompactionReport *report) {
    const QString step = QStringLiteral("Checking the compacted copy");
    QString problem;
    QString code = QString::number(kSqliteCorrupt);
    {
        QSqlDatabase copy = AddExistingFileConnection(copyPath, kCopyConnection, true);
        if (!copy.open()) {
            code = errorCode(copy.lastError(), copy);
            problem = DatabaseErrorText(copy.lastError(), copyPath);
        } else {
            QSqlQuery integrity(copy);
            QStringList findings;
            if (integrity.exec(QStringLiteral("PRAGMA integrity_check")))
                while (integrity.next())
                    findings << integrity.value(0).toString();
            else
                findings << DatabaseErrorText(integrity.lastError(), copyPath);
            if (findings != QStringList{QStringLiteral("ok")})
                problem = QStringLiteral("The file '%1' is damaged: %2")
                              .arg(shown(copyPath), findings.join(QStringLiteral("; ")));
            const QStringList tables = tableNames(db);
            if (problem.isEmpty() && (tables.isEmpty() || tableNames(copy) != tables))
                problem = QStringLiteral("The file '%1' does not hold the tables of the database.")
                              .arg(shown(copyPath));
            for (const QString &table : tables) {
                if (!problem.isEmpty())
                    break;
                const std::optional<qint64> original = rowCount(db, table);
                const std::optional<qint64> copied = rowCount(copy, table);
                if (!original || !copied || *original != *copied)
                    problem =
                        QStringLiteral("The table %1 has %2 rows in the file '%3' but %4 in the database.")
                            .arg(table, copied ? QString::number(*copied) : QStringLiteral("no"),
                                 shown(copyPath),
                                 original ? QString::number(*original) : QStringLiteral("no"));
            }
            if (problem.isEmpty() && counterValues(copy) != counterValues(db))
                problem =
                    QStringLiteral("The counters of new rows in the file '%1' differ from the database's.")
                        .arg(shown(copyPath));
            copy.close();
        }
    }
    QSqlDatabase::removeDatabase(kCopyConnection);
    if (problem.isEmpty())
        return true;
    return failed(report, code, step, problem);
}

// Writes the compacted copy beside the database, checks it and puts it on the disk.
bool writeCopy(const QSqlDatabase &db, const QString &copyPath, CompactionReport *report) {
    QString why;
    if (QFileInfo::exists(copyPath) && !QFile::remove(copyPath))
        return failed(report, kSqliteIoError,
                      QStringLiteral("Removing the left-over %1").arg(CompactionCopyFileName()),
                      QStringLiteral("The file '%1' cannot be deleted.").arg(shown(copyPath)));
    if (!runStep(db, QStringLiteral("VACUUM INTO ?"), {QFileInfo(copyPath).absoluteFilePath()},
                 QStringLiteral("Writing the compacted copy"), report))
        return false;
    if (!checkCopy(db, copyPath, report))
        return false;
    if (!syncToDisk(copyPath, false, &why))
        return failed(report, kSqliteIoError, QStringLiteral("Writing the compacted copy"), why);
    return true;
}

// Writes the log into the file and closes the connection; the log must be gone then, or it would
// be played into the compacted file that takes the database's place.
bool closeDatabase(SharedConnection *connection, const QString &connectionName, const QString &path,
                   CompactionReport *report) {
    const QString step = QStringLiteral("Closing the database");
    {
        QSqlQuery checkpoint(connection->db);
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
            return failed(report, errorCode(checkpoint.lastError(), connection->db), step,
                          DatabaseErrorText(checkpoint.lastError(), connection->db));
        if (checkpoint.next() && checkpoint.value(0).toInt() != 0)
            return failed(report, kSqliteBusy, step,
                          QStringLiteral("The log of the database file '%1' cannot be written into it: "
                                         "the file is still being read.")
                              .arg(shown(path)));
    }
    connection->db = QSqlDatabase();
    CloseDatabase(connectionName);
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo::exists(log))
        return failed(report, kSqliteBusy, step,
                      QStringLiteral("The log file '%1' is still there: the database file is open elsewhere "
                                     "in this program.")
                          .arg(shown(log)));
    return true;
}

// Puts the checked copy in the database's place and keeps the old file as the previous one. The
// database's path never stays empty: should the copy not go in, the old file comes back.
bool swapFiles(const QString &path, const QString &copyPath, const QString &previousPath,
               const CompactionRename &rename, CompactionReport *report) {
    const QString step = QStringLiteral("Putting the compacted copy in place");
    QString why;
    if (!rename(path, previousPath, &why)) {
        QFile::remove(copyPath);
        return failed(report, kSqliteIoError, step, why);
    }
    if (!rename(copyPath, path, &why)) {
        QString back;
        if (!rename(previousPath, path, &back))
            return failed(
                report, kSqliteIoError, step,
                QStringLiteral("%1 The database is kept as '%2'; %3").arg(why, shown(previousPath), back));
        QFile::remove(copyPath);
        return failed(report, kSqliteIoError, step, why);
    }
    if (!syncToDisk(QFileInfo(path).absolutePath(), true, &why))
        return failed(report, kSqliteIoError, step, why);
    return true;
}

CompactionReport compactOnServer(SharedConnection *connection) {
    CompactionReport report;
    const QSqlDatabase &db = connection->db;
    const QString step = QStringLiteral("Compacting the database");
    QString why;
    if (!checkConnection(db, &why)) {
        failed(&report, kSqliteError, step, why);
        return report;
    }
    const QString lockStep = QStringLiteral("Taking the database for the compaction");
    if (!keepsLock(connection, lockStep, &report))
        return report;
    switch (changeMode(connection, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        failed(&report, kSqliteBusy, lockStep, inUse(db));
        return report;
    case ProgramLock::Result::Failed:
        failed(&report, kSqliteError, lockStep, why);
        return report;
    }
    // A lock lost on the way is not the compaction's any more: nothing is changed without it.
    if (!keepsLock(connection, step, &report))
        return report;
    report.compacted = runStep(db, QStringLiteral("VACUUM (FULL, ANALYZE)"), {}, step, &report);
    if (changeMode(connection, ProgramLock::Mode::Shared, &why) != ProgramLock::Result::Acquired)
        failed(&report, kSqliteError, QStringLiteral("Sharing the database again"), why);
    return report;
}

} // namespace

CompactionReport CompactProgramDatabase(SharedConnection *connection, const QString &connectionName,
                                        const CompactionRename &rename) {
    if (EngineOf(connection->db) == Engine::PostgreSQL)
        return compactOnServer(connection);
    CompactionReport report;
    const QString path = QFileInfo(DatabaseFileOf(connection->db)).absoluteFilePath();
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString copyPath = folder.filePath(CompactionCopyFileName());
    const QString previousPath = folder.filePath(PreviousDatabaseFileName());
    const QString lockStep = QStringLiteral("Taking the database for the compaction");
    QString why;
    if (!checkConnection(connection->db, &why)) {
        failed(&report, kSqliteError, lockStep, why);
        return report;
    }
    if (!connection->lock) {
        failed(&report, kSqliteError, lockStep,
               QStringLiteral("%1 is not held by this program's lock.").arg(placeOf(connection->db)));
        return report;
    }
    switch (changeMode(connection, ProgramLock::Mode::Exclusive, &why)) {
    case ProgramLock::Result::Acquired:
        break;
    case ProgramLock::Result::Busy:
        failed(&report, kSqliteBusy, lockStep, inUse(connection->db));
        return report;
    case ProgramLock::Result::Failed:
        failed(&report, kSqliteIoError, lockStep, why);
        return report;
    }

    // The lock is checked before each step that changes a file: without it nothing more changes.
    if (!keepsLock(connection, QStringLiteral("Writing the compacted copy"), &report) ||
        !writeCopy(connection->db, copyPath, &report)) {
        QFile::remove(copyPath);
    } else if (!keepsLock(connection, QStringLiteral("Closing the database"), &report) ||
               !closeDatabase(connection, connectionName, path, &report)) {
        QFile::remove(copyPath);
    } else if (!keepsLock(connection, QStringLiteral("Putting the compacted copy in place"), &report)) {
        QFile::remove(copyPath);
    } else {
        report.compacted = swapFiles(path, copyPath, previousPath, rename ? rename : renameFile, &report);
    }

    // Opened again whatever came of it, still under the exclusive lock, so nobody else gets the new
    // file before this program has it.
    if (!connection->db.isOpen()) {
        connection->db = QSqlDatabase();
        if (!OpenDatabaseFile(path, connectionName, &connection->db, &why)) {
            const QString earlier = report.compacted ? QString() : report.description;
            failed(&report, kSqliteCantOpen, QStringLiteral("Opening the database again"),
                   earlier.isEmpty() ? why : why + QLatin1Char(' ') + earlier);
            report.reopened = false;
        }
    }
    if (changeMode(connection, ProgramLock::Mode::Shared, &why) != ProgramLock::Result::Acquired)
        failed(&report, kSqliteError, QStringLiteral("Sharing the database again"), why);
    return report;
}
