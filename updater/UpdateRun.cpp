#include "UpdateRun.h"

#include "Database.h"
#include "DatabaseLock.h"
#include "MessageBox.h"
#include "ServerUpdate.h"
#include "UpdaterDatabase.h"
#include "cUpdateDAO.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QString kTitle = QStringLiteral("Tavex Update");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// Makes the database file complete on its own: with nobody else connected (the
// caller holds the exclusive lock), a checkpoint moves every page from the write-
// ahead log into the file. The file is opened as it is, so a database in another
// journal mode is left in it.
bool completeDatabaseFile(const QString &database, QString *error) {
    ScopedConnection connection(QStringLiteral("checkpoint"));
    if (!connection.openAsIs(database, error))
        return false;
    {
        QSqlQuery q(connection.db());
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next()) {
            *error =
                QStringLiteral("'%1' cannot be read: %2").arg(shown(database), EngineError(q.lastError()));
            return false;
        }
        if (q.value(0).toInt() != 0) {
            *error = QStringLiteral("another program is still writing to '%1'").arg(shown(database));
            return false;
        }
    }
    connection.close(); // the last connection to close removes the emptied log
    if (QFileInfo(database + QStringLiteral("-wal")).size() > 0) {
        *error = QStringLiteral("the changes logged beside '%1' could not be written into it")
                     .arg(shown(database));
        return false;
    }
    return true;
}

QByteArray fileHash(const QString &path, qint64 *size, QString *error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        *error = file.errorString();
        return {};
    }
    *size = file.size();
    return hash.result();
}

// Why a write of the copy failed. A full disk shows itself in three ways: the file's
// resource error, the system's ENOSPC, or a write that took fewer bytes than it was
// given without saying why.
QString writeFailure(const QFile &out, qint64 written, int systemError) {
    if (out.error() == QFileDevice::ResourceError || systemError == ENOSPC || written >= 0)
        return QStringLiteral("the disk is full");
    if (out.error() != QFileDevice::NoError)
        return out.errorString();
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return QStringLiteral("the copy could not be written");
}

// Writes the copy and makes sure it reached the disk; false with the reason.
bool writeCopy(const QString &source, const QString &target, const BackupWriter &write, QString *error) {
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    // Unbuffered, so each write reaches the file at once and a failure belongs to it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        *error = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return false;
        }
        errno = 0;
        const qint64 written = write ? write(out, chunk) : out.write(chunk);
        if (written != chunk.size()) {
            *error = writeFailure(out, written, errno);
            return false;
        }
    }
    errno = 0;
    if (::fsync(out.handle()) != 0) {
        *error = writeFailure(out, -1, errno);
        return false;
    }
    return true;
}

// Copies the database to `target` through a temporary file beside it, so whatever the
// target held is only replaced by a copy known to be complete.
bool copyVerified(const QString &database, const QString &target, const BackupWriter &write, QString *why) {
    const QString partial = target + QStringLiteral(".partial");
    auto discard = [&]() {
        if (QFileInfo(partial).isFile())
            QFile::remove(partial);
        return false;
    };
    if (!writeCopy(database, partial, write, why))
        return discard();
    qint64 sourceSize = -1, copySize = -2;
    const QByteArray sourceHash = fileHash(database, &sourceSize, why);
    const QByteArray copyHash = sourceHash.isEmpty() ? QByteArray() : fileHash(partial, &copySize, why);
    if (sourceHash.isEmpty() || copyHash.isEmpty() || sourceSize != copySize || sourceHash != copyHash) {
        if (why->isEmpty())
            *why = QStringLiteral("the copy differs from the database");
        return discard();
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return discard();
    }
    return true;
}

void stop(const QString &why) {
    ShowMessage(why + QStringLiteral("\n\nThe update has stopped."), QMessageBox::Critical, QMessageBox::Ok,
                kTitle);
}

} // namespace

BackupResult MakeBackup(const UpdateFiles &files, QString *error, QString *copy, const BackupWriter &write) {
    QString target = files.backup, why;
    auto failed = [&]() {
        *error = QStringLiteral("The backup copy '%1' of '%2' could not be made: %3")
                     .arg(shown(target), shown(files.database), why);
        if (!error->endsWith(u'.'))
            *error += u'.';
        return BackupResult::Failed;
    };
    if (!completeDatabaseFile(files.database, &why))
        return failed();
    BackupResult result = BackupResult::Made;
    // The update never runs without a copy of this very file: when the user keeps the
    // old backup, this one goes beside it under a name of its own.
    if (QFileInfo(files.backup).isFile() &&
        ShowMessage(QStringLiteral("TavexBACKUP.mdb already exists. Replace it?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, kTitle) != QMessageBox::Yes) {
        target = DatedBackupPath(files, QDateTime::currentDateTime());
        result = BackupResult::MadeDated;
    }
    if (!copyVerified(files.database, target, write, &why))
        return failed();
    if (copy)
        *copy = target;
    return result;
}

bool UpdateStructure(const UpdateFiles &files, const StatusFunction &status, QString *error) {
    status(QStringLiteral("Updating Tavex table structure..."));
    cUpdateDAO dao;
    dao.sDBModel = files.model;
    dao.sDBApplication = files.database;
    const bool changed = dao.Update();
    *error = dao.error();
    return changed;
}

int RunUpdate(const QString &folder, const StatusFunction &status, const ServerTools &tools) {
    const UpdateFiles files(folder);
    {
        QString why;
        const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(folder, &why);
        if (!choice) {
            ShowMessage(why, QMessageBox::Critical, QMessageBox::Ok, kTitle);
            return 1;
        }
        if (choice->engine == Engine::PostgreSQL)
            return RunServerUpdate(files, *choice, status, tools);
    }
    if (!QFileInfo(files.database).isFile()) {
        ShowMessage(
            QStringLiteral("Can't find file Tavex.mdb.  TavexUpdater must be run from the same directory "
                           "as Tavex.mdb."),
            QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return 1;
    }
    // Checked before the lock is taken, so a file that is no database of ours (empty, text,
    // another program's, read-only) leaves the folder as it was: no lock file beside it.
    QString why;
    if (!CheckDatabaseFile(files.database, &why)) {
        ShowMessage(why, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return 1;
    }
    // Held to the end of the run: programs that start meanwhile find the database busy.
    DatabaseLock lock;
    switch (lock.acquire(files.lock, DatabaseLock::Mode::Exclusive, &why)) {
    case DatabaseLock::Result::Acquired:
        break;
    case DatabaseLock::Result::Busy:
        ShowMessage(QStringLiteral("The updater cannot be run while the database is in use."),
                    QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return 1;
    case DatabaseLock::Result::Failed:
        stop(why + QStringLiteral("\nNothing has been changed."));
        return 1;
    }

    status(QStringLiteral("Creating backup before update..."));
    if (MakeBackup(files, &why) == BackupResult::Failed) {
        stop(why + QStringLiteral("\nNothing has been changed."));
        return 1;
    }

    // The seeding runs on every run, not only after a structural change: each of its
    // steps is safe to repeat, and a run that stopped after the structure was already
    // brought up to date must still get the model's new reports, rights and column types.
    UpdateStructure(files, status, &why);
    if (!why.isEmpty()) {
        stop(why);
        return 1;
    }
    ScopedConnection app(QStringLiteral("application"));
    if (!app.openApplication(files.database, &why)) {
        stop(why);
        return 1;
    }
    {
        // The new catalogue rows come from the model: without it there is no seeding.
        ScopedConnection model(QStringLiteral("model"));
        if (!model.openModel(files.model, &why)) {
            stop(why);
            return 1;
        }
        UpdateDataAndTypes(app.db(), model.db(), status);
    }
    status(QStringLiteral("Updating new fields..."));
    SetNewFieldDefaults(app.db());
    app.close();

    status(QStringLiteral("Update Complete..."));
    ShowMessage(QStringLiteral("Database update complete. Click OK to continue."), QMessageBox::NoIcon,
                QMessageBox::Ok, kTitle);
    return 0;
}
