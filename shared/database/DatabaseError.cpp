#include "DatabaseError.h"

#include "Database.h"
#include "DatabaseSettings.h"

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
constexpr int kSqliteError = 1;
constexpr int kSqliteTooBig = 18;
// Extended codes of SQLITE_CONSTRAINT (19), which Qt's driver asks the library for.
constexpr int kSqliteForeignKey = 787;
constexpr int kSqliteNotNull = 1299;
constexpr int kSqlitePrimaryKey = 1555;
constexpr int kSqliteUnique = 2067;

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
        {"57014", DatabaseFailure::ConnectionFailed}, // the statement ran out of time
        {"3D000", DatabaseFailure::NoSuchDatabase},
        {"28P01", DatabaseFailure::LoginFailed}, // wrong password
        {"28000", DatabaseFailure::LoginFailed}, // the user may not log in (no role, no pg_hba entry)
        {"55P03", DatabaseFailure::Busy},        // a lock wait timed out
        {"40P01", DatabaseFailure::Busy},        // deadlock: this side was chosen to give way
        {"40001", DatabaseFailure::Busy},        // the transaction must be tried again
        {"42501", DatabaseFailure::ReadOnly},    // no privilege for the table or statement
        {"53100", DatabaseFailure::DiskFull},
        {"53200", DatabaseFailure::OutOfMemory},
        {"XX001", DatabaseFailure::Corrupt}, // damaged table data
        {"XX002", DatabaseFailure::Corrupt}, // damaged index
        {"23505", DatabaseFailure::DuplicateKey},
        {"22003", DatabaseFailure::ValueTooLarge}, // a number out of its column's range
        {"22001", DatabaseFailure::ValueTooLarge}, // a text longer than its column
        {"54000", DatabaseFailure::ValueTooLarge}, // a value past the server's own limits
        {"23503", DatabaseFailure::RelatedMissing},
        {"23502", DatabaseFailure::ValueMissing},
    };
    for (const auto &entry : known) {
        if (state == QLatin1String(entry.state))
            return entry.failure;
    }
    return DatabaseFailure::Other;
}

// libpq reports a connection it could not make or lost without an SQL state; its words
// are all there is. They are its English ones; under a translated libpq a lost connection
// is still told by the connection's own state (see ClassifyDatabaseError with a
// connection). The first match wins, so the causes of a failed connect stand before the
// general words of a lost one.
DatabaseFailure classifyDriverText(const QString &text) {
    static const struct {
        const char *words;
        DatabaseFailure failure;
    } known[] = {
        {"could not translate host name", DatabaseFailure::UnknownHost},
        {"Name or service not known", DatabaseFailure::UnknownHost},
        {"Temporary failure in name resolution", DatabaseFailure::UnknownHost},
        {"Connection refused", DatabaseFailure::ServerRefused},
        {"No such file or directory", DatabaseFailure::ServerRefused}, // no socket: no server there
        {"does not exist", DatabaseFailure::Other},                    // decided below
        {"password authentication failed", DatabaseFailure::LoginFailed},
        {"no password supplied", DatabaseFailure::LoginFailed},
        {"no pg_hba.conf entry", DatabaseFailure::LoginFailed},
        {"authentication failed", DatabaseFailure::LoginFailed},
        {"terminating connection", DatabaseFailure::ConnectionFailed},
        {"server closed the connection", DatabaseFailure::ConnectionFailed},
        {"no connection to the server", DatabaseFailure::ConnectionFailed},
        {"connection not open", DatabaseFailure::ConnectionFailed},
        {"database not open", DatabaseFailure::ConnectionFailed},
        {"could not receive data", DatabaseFailure::ConnectionFailed},
        {"could not send data", DatabaseFailure::ConnectionFailed},
        {"could not connect", DatabaseFailure::ConnectionFailed},
        {"No route to host", DatabaseFailure::ConnectionFailed},
        {"Network is unreachable", DatabaseFailure::ConnectionFailed},
        {"Connection reset", DatabaseFailure::ConnectionFailed},
        {"Connection timed out", DatabaseFailure::ConnectionFailed},
        {"timeout expired", DatabaseFailure::ConnectionFailed},
        {"Broken pipe", DatabaseFailure::ConnectionFailed},
        {"SSL SYSCALL error", DatabaseFailure::ConnectionFailed},
    };
    for (const auto &entry : known) {
        if (!text.contains(QLatin1String(entry.words), Qt::CaseInsensitive))
            continue;
        if (entry.failure != DatabaseFailure::Other)
            return entry.failure;
        // 'database "x" does not exist' against 'role "x" does not exist'.
        if (text.contains(QLatin1String("database \""), Qt::CaseInsensitive))
            return DatabaseFailure::NoSuchDatabase;
        if (text.contains(QLatin1String("role \""), Qt::CaseInsensitive))
            return DatabaseFailure::LoginFailed;
    }
    return DatabaseFailure::Other;
}

// How a sentence names the database: its file, its server, or neither.
struct Place {
    QString subject; // at the start of a sentence
    QString object;  // inside one
    bool server = false;
    QString host;     // a server's host name or socket folder
    int port = 0;     // and its port
    QString database; // the database on it
    QString user;     // the user it connects as, empty for the account's own name
};

Place fileOrNothing(const QString &file) {
    if (file.isEmpty())
        return {QStringLiteral("The database"), QStringLiteral("the database"), false, {}, 0, {}, {}};
    return {QStringLiteral("The database file '%1'").arg(shown(file)),
            QStringLiteral("the database file '%1'").arg(shown(file)),
            false,
            {},
            0,
            {},
            {}};
}

Place placeOf(const QSqlDatabase &db) {
    const QString server = DatabaseServerOf(db);
    if (server.isEmpty())
        return fileOrNothing(DatabaseFileOf(db));
    const QString name = db.databaseName();
    return {QStringLiteral("The database '%1' on the server '%2'").arg(name, server),
            QStringLiteral("the database '%1' on the server '%2'").arg(name, server),
            true,
            server,
            db.port() > 0 ? db.port() : kDefaultServerPort,
            name,
            db.userName()};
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
        if (place.server)
            return QStringLiteral("The connection to %1 (port %2) failed or was lost; work not reported as "
                                  "saved was not saved. Check that the server is running and can be reached "
                                  "over the network, then try again.")
                .arg(object)
                .arg(place.port);
        return QStringLiteral("The connection to %1 failed or was lost. Check that the server is running "
                              "and can be reached over the network, then try again.")
            .arg(object);
    case DatabaseFailure::UnknownHost:
        return QStringLiteral("The server '%1' named for %2 is not known on the network. Check the host "
                              "name in the connection file and the network, then try again.")
            .arg(place.host, object);
    case DatabaseFailure::ServerRefused:
        return QStringLiteral(
                   "Nothing answers at the server '%1' on port %2, so the database '%3' cannot be "
                   "opened. Check that the database server is running and that the connection file "
                   "names its port, then try again.")
            .arg(place.host)
            .arg(place.port)
            .arg(place.database);
    case DatabaseFailure::NoSuchDatabase:
        return QStringLiteral("The server '%1' (port %2) holds no database named '%3'. Check the database "
                              "name in the connection file.")
            .arg(place.host)
            .arg(place.port)
            .arg(place.database);
    case DatabaseFailure::LoginFailed:
        return QStringLiteral("The server '%1' (port %2) refused the user '%3' for the database '%4': the "
                              "user or its password is wrong. Check the user in the connection file and "
                              "the password in your password file (~/.pgpass).")
            .arg(place.host)
            .arg(place.port)
            .arg(place.user.isEmpty() ? QStringLiteral("(your account's own name)") : place.user)
            .arg(place.database);
    case DatabaseFailure::OutOfMemory:
        return subject + QStringLiteral(" ran out of memory. Try again in a moment.");
    case DatabaseFailure::DuplicateKey:
        return subject + QStringLiteral(" already holds a record with the same number, code or name, so this "
                                        "one was not saved. Enter one that is not in use and try again.");
    case DatabaseFailure::ValueTooLarge:
        return QStringLiteral("A value is too large for %1 to store (a number beyond its range or a text "
                              "longer than its field), so it was not saved. Enter a smaller value and try "
                              "again.")
            .arg(object);
    case DatabaseFailure::RelatedMissing:
        return QStringLiteral("The record refers to one that is not in %1, or other records still refer to "
                              "it, so the change was not saved. Refresh the window and try again.")
            .arg(object);
    case DatabaseFailure::ValueMissing:
        return QStringLiteral("A value that %1 needs was left empty, so the record was not saved. Fill it "
                              "in and try again.")
            .arg(object);
    }
    return QString();
}
} // namespace

DatabaseFailure ClassifyDatabaseError(const QSqlError &error) {
    const QString code = error.nativeErrorCode();
    if (code.isEmpty()) {
        const DatabaseFailure byWords =
            classifyDriverText(error.databaseText() + QLatin1Char(' ') + error.driverText());
        if (byWords != DatabaseFailure::Other)
            return byWords;
    }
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
    switch (value) {
    case kSqliteUnique:
    case kSqlitePrimaryKey:
        return DatabaseFailure::DuplicateKey;
    case kSqliteForeignKey:
        return DatabaseFailure::RelatedMissing;
    case kSqliteNotNull:
        return DatabaseFailure::ValueMissing;
    case kSqliteError:
        // A sum past the 64-bit range is SQLite's one overflow; it has no code of its own.
        if (error.databaseText().contains(QLatin1String("integer overflow"), Qt::CaseInsensitive))
            return DatabaseFailure::ValueTooLarge;
        break;
    default:
        break;
    }
    switch (value & 0xff) {
    case kSqliteTooBig:
        return DatabaseFailure::ValueTooLarge;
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

namespace {
// The engine's own words of a failure, for the technician: the first line of the database's text
// without the server's "ERROR:" and the SQL state the driver adds; the driver's words ("Unable to
// create query", without the driver's name it puts before them) only when the database gave none.
QString engineWords(const QSqlError &error) {
    QString words = error.databaseText().trimmed();
    if (words.isEmpty()) {
        words = error.driverText().trimmed();
        for (const char *driver : {"QPSQL:", "QSQLITE:"}) {
            if (words.startsWith(QLatin1String(driver))) {
                words = words.mid(int(qstrlen(driver))).trimmed();
                break;
            }
        }
    }
    words = words.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const char *severity : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (words.startsWith(QLatin1String(severity))) {
            words = words.mid(int(qstrlen(severity))).trimmed();
            break;
        }
    }
    const QString code = error.nativeErrorCode();
    if (!code.isEmpty() && words.endsWith(QStringLiteral("(%1)").arg(code)))
        words = words.left(words.size() - code.size() - 2).trimmed();
    return words;
}

// The failures of a statement the engine answered with its code, whose sentence is followed by
// the detail line; a failure of the connection or the file says all in its sentence.
bool hasDetailLine(DatabaseFailure failure) {
    switch (failure) {
    case DatabaseFailure::DuplicateKey:
    case DatabaseFailure::ValueTooLarge:
    case DatabaseFailure::RelatedMissing:
    case DatabaseFailure::ValueMissing:
    case DatabaseFailure::Other:
        return true;
    default:
        return false;
    }
}

// The text of a failure: its sentence and, for a failure of a statement, the detail line.
QString errorText(const QSqlError &error, DatabaseFailure failure, const QString &sentence) {
    const QString code = error.nativeErrorCode();
    if (failure != DatabaseFailure::Other)
        return code.isEmpty() || !hasDetailLine(failure)
                   ? sentence
                   : sentence + QStringLiteral("\n\nError code: ") + code;
    const QString words = engineWords(error);
    if (code.isEmpty() && words.isEmpty())
        return QStringLiteral("The database did not carry out the work and gave no reason. Try again; if it "
                              "fails again, tell your administrator.");
    QString detail = code.isEmpty() ? words : QStringLiteral("Error code: ") + code;
    if (!code.isEmpty() && !words.isEmpty())
        detail += QStringLiteral(" (") + words + QLatin1Char(')');
    return QStringLiteral("The database could not carry out the work.\n\n") + detail;
}
} // namespace

QString DatabaseEngineWords(const QSqlError &error) {
    if (!error.databaseText().trimmed().isEmpty()) {
        const QString words = engineWords(error);
        if (!words.isEmpty())
            return words;
    }
    const QString sentence = DatabaseFailureText(ClassifyDatabaseError(error), QString());
    return sentence.isEmpty() ? QStringLiteral("The database could not carry out the work.") : sentence;
}

QString DatabaseErrorText(const QSqlError &error, const QString &file) {
    const DatabaseFailure failure = ClassifyDatabaseError(error);
    return errorText(error, failure, DatabaseFailureText(failure, file));
}

DatabaseFailure ClassifyDatabaseError(const QSqlError &error, const QSqlDatabase &db) {
    const DatabaseFailure failure = ClassifyDatabaseError(error);
    if (failure != DatabaseFailure::Other || DatabaseServerOf(db).isEmpty())
        return failure;
    // A server connection that failed to connect without saying why, or that is closed
    // or found lost (Qt then may refuse a statement without any error), lost its server.
    const bool noState = error.nativeErrorCode().isEmpty();
    if ((error.type() == QSqlError::ConnectionError && noState) ||
        (noState && (db.isOpen() || error.text().trimmed().isEmpty()) && ConnectionLost(db)))
        return DatabaseFailure::ConnectionFailed;
    return failure;
}

QString DatabaseErrorText(const QSqlError &error, const QSqlDatabase &db) {
    const DatabaseFailure failure = ClassifyDatabaseError(error, db);
    return errorText(error, failure, DatabaseFailureText(failure, db));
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
