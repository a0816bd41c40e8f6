#include "DatabaseError.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// SQLite's primary result codes; an extended code keeps its primary one in the low byte.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

QString shown(const QString &file) {
    return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
}
} // namespace

DatabaseFailure ClassifyDatabaseError(const QSqlError &error) {
    const QString code = error.nativeErrorCode();
    // SQLite's codes have at most four digits; a PostgreSQL SQL state has five characters
    // and may be all digits, so it must not be taken for one of them.
    if (code.isEmpty() || code.size() > 4)
        return DatabaseFailure::Other;
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok || value <= 0)
        return DatabaseFailure::Other;
    switch (value & 0xff) {
    case kSqliteBusy:
        return DatabaseFailure::Busy;
    case kSqliteLocked:
        return DatabaseFailure::Locked;
    case kSqliteReadOnly:
        return DatabaseFailure::ReadOnly;
    case kSqliteIoError:
        return DatabaseFailure::IoError;
    case kSqliteCorrupt:
        return DatabaseFailure::Corrupt;
    case kSqliteFull:
        return DatabaseFailure::DiskFull;
    case kSqliteCantOpen:
        return DatabaseFailure::CannotOpen;
    case kSqliteNotADatabase:
        return DatabaseFailure::NotADatabase;
    default:
        return DatabaseFailure::Other;
    }
}

QString DatabaseFailureText(DatabaseFailure failure, const QString &file) {
    // The subject at the start of a sentence and inside one.
    const QString subject = file.isEmpty() ? QStringLiteral("The database")
                                           : QStringLiteral("The database file '%1'").arg(shown(file));
    const QString object = file.isEmpty() ? QStringLiteral("the database")
                                          : QStringLiteral("the database file '%1'").arg(shown(file));
    switch (failure) {
    case DatabaseFailure::Other:
        return QString();
    case DatabaseFailure::Busy:
        return subject +
               QStringLiteral(" is busy: another user is saving changes to it. Try again in a moment.");
    case DatabaseFailure::Locked:
        return subject + QStringLiteral(" is locked by another task of this program. Try again in a moment.");
    case DatabaseFailure::ReadOnly:
        return subject + QStringLiteral(" is read-only, so no changes can be saved. Ask your administrator "
                                        "for permission to write to it.");
    case DatabaseFailure::IoError:
        return subject + QStringLiteral(" could not be read or written because of a disk or network error.");
    case DatabaseFailure::Corrupt:
        return subject + QStringLiteral(" is damaged. Restore it from a backup copy.");
    case DatabaseFailure::DiskFull:
        return QStringLiteral("The disk that holds %1 is full. Free some space and try again.").arg(object);
    case DatabaseFailure::CannotOpen:
        return subject + QStringLiteral(" cannot be opened. Check that it exists and that you may read and "
                                        "write it and its folder.");
    case DatabaseFailure::NotADatabase:
        return file.isEmpty() ? QStringLiteral("The file is not a database.")
                              : QStringLiteral("The file '%1' is not a database.").arg(shown(file));
    }
    return QString();
}

QString DatabaseErrorText(const QSqlError &error, const QString &file) {
    const QString sentence = DatabaseFailureText(ClassifyDatabaseError(error), file);
    return sentence.isEmpty() ? error.text() : sentence;
}

QString DatabaseFileOf(const QSqlDatabase &db) {
    if (db.driverName() != QLatin1String("QSQLITE"))
        return QString();
    const QString name = db.databaseName();
    if (name.isEmpty() || name == QLatin1String(":memory:"))
        return QString();
    if (name.startsWith(QLatin1String("file:"))) {
        const QUrl url(name);
        return url.isLocalFile() ? url.toLocalFile() : QString();
    }
    return name;
}
