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

// PostgreSQL reports a failure by its SQL state: two characters of class, three of condition.
DatabaseFailure classifySqlState(const QString &state) {
    if (state.startsWith(QLatin1String("08")))
        return DatabaseFailure::ConnectionFailed;
    static const struct {
        const char *state;
        DatabaseFailure failure;
    } known[] = {
        {"57P01", DatabaseFailure::ConnectionFailed}, // the administrator shut the server down
        {"57P02", DatabaseFailure::ConnectionFailed}, // the server crashed
        {"57P03", DatabaseFailure::ConnectionFailed}, // the server is starting or stopping
        {"55P03", DatabaseFailure::Busy},             // a lock wait timed out
        {"40P01", DatabaseFailure::Busy},             // deadlock: this side was chosen to give way
        {"40001", DatabaseFailure::Busy},             // the transaction must be tried again
        {"42501", DatabaseFailure::ReadOnly},         // no privilege for the table or statement
        {"53100", DatabaseFailure::DiskFull},
        {"53200", DatabaseFailure::OutOfMemory},
        {"XX001", DatabaseFailure::Corrupt}, // damaged table data
        {"XX002", DatabaseFailure::Corrupt}, // damaged index
    };
    for (const auto &entry : known) {
        if (state == QLatin1String(entry.state))
            return entry.failure;
    }
    return DatabaseFailure::Other;
}

// How a sentence names the database: its file, its server, or neither.
struct Place {
    QString subject; // at the start of a sentence
    QString object;  // inside one
    bool server = false;
};

Place fileOrNothing(const QString &file) {
    if (file.isEmpty())
        return {QStringLiteral("The database"), QStringLiteral("the database"), false};
    return {QStringLiteral("The database file '%1'").arg(shown(file)),
            QStringLiteral("the database file '%1'").arg(shown(file)), false};
}

Place placeOf(const QSqlDatabase &db) {
    const QString server = DatabaseServerOf(db);
    if (server.isEmpty())
        return fileOrNothing(DatabaseFileOf(db));
    const QString name = db.databaseName();
    return {QStringLiteral("The database '%1' on the server '%2'").arg(name, server),
            QStringLiteral("the database '%1' on the server '%2'").arg(name, server), true};
}

QString failureText(DatabaseFailure failure, const Place &place, const QString &file) {
    const QString &subject = place.subject;
    const QString &object = place.object;
    switch (failure) {
    case DatabaseFailure::Other:
        return QString();
    case DatabaseFailure::Busy:
        return subject +
               QStringLiteral(" is busy: another user is saving changes to it. Try again in a moment.");
    case DatabaseFailure::Locked:
        return subject + QStringLiteral(" is locked by another task of this program. Try again in a moment.");
    case DatabaseFailure::ReadOnly:
        if (place.server)
            return QStringLiteral("You have no right to change %1, so no changes can be saved. Ask your "
                                  "administrator for the right to write to it.")
                .arg(object);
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
    case DatabaseFailure::ConnectionFailed:
        return QStringLiteral("The connection to %1 failed or was lost. Check that the server is running "
                              "and can be reached over the network, then try again.")
            .arg(object);
    case DatabaseFailure::OutOfMemory:
        return subject + QStringLiteral(" ran out of memory. Try again in a moment.");
    }
    return QString();
}
} // namespace

DatabaseFailure ClassifyDatabaseError(const QSqlError &error) {
    const QString code = error.nativeErrorCode();
    // SQLite's codes have at most four digits; a PostgreSQL SQL state has five characters
    // and may be all digits, so it must not be taken for one of them.
    if (code.size() == 5)
        return classifySqlState(code);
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
    return failureText(failure, fileOrNothing(file), file);
}

QString DatabaseFailureText(DatabaseFailure failure, const QSqlDatabase &db) {
    return failureText(failure, placeOf(db), DatabaseFileOf(db));
}

QString DatabaseErrorText(const QSqlError &error, const QString &file) {
    const QString sentence = DatabaseFailureText(ClassifyDatabaseError(error), file);
    return sentence.isEmpty() ? error.text() : sentence;
}

QString DatabaseErrorText(const QSqlError &error, const QSqlDatabase &db) {
    DatabaseFailure failure = ClassifyDatabaseError(error);
    if (failure == DatabaseFailure::Other && !DatabaseServerOf(db).isEmpty() &&
        error.type() == QSqlError::ConnectionError && error.nativeErrorCode().isEmpty())
        failure = DatabaseFailure::ConnectionFailed;
    const QString sentence = DatabaseFailureText(failure, db);
    return sentence.isEmpty() ? error.text() : sentence;
}

QString DatabaseServerOf(const QSqlDatabase &db) {
    if (db.driverName() != QLatin1String("QPSQL"))
        return QString();
    const QString host = db.hostName();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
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
