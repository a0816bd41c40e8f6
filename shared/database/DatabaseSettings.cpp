#include "DatabaseSettings.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <algorithm>

namespace {
// PostgreSQL's SQL state for a table that does not exist.
const QLatin1String kUndefinedTable("42P01");

QString shown(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// A part of a line as a message may quote it: printable characters only (any other shown as '?')
// and short, so a damaged file is named, not echoed.
QString excerpt(const QString &text) {
    constexpr qsizetype kLongest = 40;
    QString shownText;
    for (const QChar c : text.left(kLongest))
        shownText += c.isPrint() ? c : QChar(u'?');
    if (text.size() > kLongest)
        shownText += QStringLiteral("...");
    return shownText;
}

// The number of the first line that is not text (not UTF-8, or holding control characters other
// than a tab or the carriage return of a Windows line end); 0 when every line is text.
int firstLineNotText(const QByteArray &bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    for (int index = 0; index < lines.size(); ++index) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder(lines.at(index));
        if (decoder.hasError())
            return index + 1;
        for (const QChar c : line)
            if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\r')
                return index + 1;
    }
    return 0;
}

// Reads the settings of the connection file into the choice; false with a sentence naming the
// file otherwise.
bool parseConnectionFile(const QString &path, const QByteArray &bytes, DatabaseChoice *choice,
                         QString *error) {
    const QString file = shown(path);
    const auto fail = [error](const QString &sentence) {
        *error = sentence;
        return false;
    };
    if (const int bad = firstLineNotText(bytes))
        return fail(QStringLiteral("The connection file '%1' cannot be used: line %2 is not text. The file "
                                   "must be UTF-8 text with a [server] section of 'name = value' lines.")
                        .arg(file)
                        .arg(bad));
    const QString text = QString::fromUtf8(bytes);
    QString section;
    QSet<QString> given;
    bool hasPort = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNo = index + 1;
        QString line = lines.at(index).trimmed();
        if (index == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return fail(QStringLiteral("The connection file '%1' cannot be used: line %2 is neither a "
                                           "section such as [server] nor a setting 'name = value'.")
                                .arg(file)
                                .arg(lineNo));
            section = line.mid(1, line.size() - 2).trimmed();
            if (section.compare(QLatin1String("server"), Qt::CaseInsensitive) != 0)
                return fail(QStringLiteral("The connection file '%1' cannot be used: it holds the unknown "
                                           "section [%2] on line %3. Only [server] is allowed.")
                                .arg(file, excerpt(section))
                                .arg(lineNo));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return fail(QStringLiteral("The connection file '%1' cannot be used: line %2 is neither a "
                                       "section such as [server] nor a setting 'name = value'.")
                            .arg(file)
                            .arg(lineNo));
        const QString name = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        // A password is refused wherever it stands, before anything else is said about the line.
        if (name == QLatin1String("password"))
            return fail(QStringLiteral("Tavex.connection must not hold a password (line %1 of '%2'): each "
                                       "user keeps it in PostgreSQL's password file (~/.pgpass) or in the "
                                       "PGPASSWORD environment variable.")
                            .arg(lineNo)
                            .arg(file));
        if (section.isEmpty())
            return fail(QStringLiteral("The connection file '%1' cannot be used: the setting '%2' on line "
                                       "%3 stands before the [server] section.")
                            .arg(file, excerpt(name))
                            .arg(lineNo));
        static const QStringList known{QStringLiteral("host"),
                                       QStringLiteral("port"),
                                       QStringLiteral("database"),
                                       QStringLiteral("user"),
                                       QStringLiteral("statement_timeout"),
                                       QStringLiteral("keepalives_idle"),
                                       QStringLiteral("keepalives_interval"),
                                       QStringLiteral("keepalives_count")};
        if (!known.contains(name))
            return fail(QStringLiteral("The connection file '%1' cannot be used: it holds the unknown "
                                       "setting '%2' on line %3. Only host, port, database, user, "
                                       "statement_timeout, keepalives_idle, keepalives_interval and "
                                       "keepalives_count are allowed.")
                            .arg(file, excerpt(name))
                            .arg(lineNo));
        if (given.contains(name))
            return fail(QStringLiteral("The connection file '%1' cannot be used: the setting '%2' is given "
                                       "again on line %3.")
                            .arg(file, name)
                            .arg(lineNo));
        given.insert(name);
        if (name == QLatin1String("host")) {
            choice->host = value;
        } else if (name == QLatin1String("port")) {
            bool ok = false;
            const int port = value.toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                return fail(QStringLiteral("The connection file '%1' cannot be used: the port '%2' is not "
                                           "a number from 1 to 65535.")
                                .arg(file, excerpt(value)));
            choice->port = port;
            hasPort = true;
        } else if (name == QLatin1String("database")) {
            choice->databaseName = value;
        } else if (name != QLatin1String("user")) {
            // The timeouts and keepalives: whole seconds (or probes), within a day.
            const int largest = name == QLatin1String("keepalives_count") ? 100 : 86400;
            bool ok = false;
            const int number = value.toInt(&ok);
            if (!ok || number < 1 || number > largest)
                return fail(QStringLiteral("The connection file '%1' cannot be used: the setting '%2' on "
                                           "line %3 is '%4', not a whole number from 1 to %5.")
                                .arg(file, name)
                                .arg(lineNo)
                                .arg(excerpt(value))
                                .arg(largest));
            if (name == QLatin1String("statement_timeout"))
                choice->statementTimeoutSeconds = number;
            else if (name == QLatin1String("keepalives_idle"))
                choice->keepalivesIdleSeconds = number;
            else if (name == QLatin1String("keepalives_interval"))
                choice->keepalivesIntervalSeconds = number;
            else
                choice->keepalivesCount = number;
        } else {
            choice->userName = value;
        }
    }
    if (!hasPort)
        choice->port = kDefaultServerPort;
    if (choice->host.isEmpty())
        return fail(QStringLiteral("The connection file '%1' cannot be used: it names no server. Add a "
                                   "line 'host = ...' under [server].")
                        .arg(file));
    // libpq takes a host starting with '/' as a socket folder; a relative path would be looked up
    // as a host name and fail with a puzzling message.
    if (!choice->host.startsWith(QLatin1Char('/')) &&
        (choice->host.contains(QLatin1Char('/')) || choice->host.contains(QLatin1Char('\\'))))
        return fail(QStringLiteral("The connection file '%1' cannot be used: the host '%2' is neither a "
                                   "host name nor the absolute path of a socket folder.")
                        .arg(file, excerpt(choice->host)));
    if (choice->databaseName.isEmpty())
        return fail(QStringLiteral("The connection file '%1' cannot be used: it names no database. Add a "
                                   "line 'database = ...' under [server].")
                        .arg(file));
    return true;
}

void discard(const QString &connectionName) {
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
} // namespace

std::optional<DatabaseChoice> ReadDatabaseChoice(const QString &programFolder, QString *error) {
    const QDir folder(programFolder);
    DatabaseChoice choice;
    const QString path = folder.filePath(ConnectionFileName());
    if (!QFileInfo::exists(path)) {
        choice.engine = Engine::SQLite;
        choice.databasePath = folder.filePath(DatabaseFileName());
        return choice;
    }
    QString why;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("The connection file '%1' cannot be read: %2")
                  .arg(shown(path), file.errorString());
    } else {
        choice.engine = Engine::PostgreSQL;
        choice.connectionFile = path;
        if (parseConnectionFile(path, file.readAll(), &choice, &why))
            return choice;
    }
    if (error)
        *error = why;
    return std::nullopt;
}

int ClientStatementBoundMs(const DatabaseChoice &choice) {
    const int seconds = choice.statementTimeoutSeconds + std::min(choice.statementTimeoutSeconds, 10);
    return seconds * 1000;
}

QString ServerConnectOptions(const DatabaseChoice &choice) {
    // lock_timeout (milliseconds) bounds every wait for a lock, the write lock that queues the
    // writers included; statement_timeout (milliseconds) every statement. Given as options of the
    // session, not SET after it began, they come back with a connection opened again.
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                          "keepalives_count=%4;options='-c lock_timeout=%5 -c statement_timeout=%6'")
        .arg(kServerConnectTimeoutSeconds)
        .arg(choice.keepalivesIdleSeconds)
        .arg(choice.keepalivesIntervalSeconds)
        .arg(choice.keepalivesCount)
        .arg(kBusyTimeoutMs)
        .arg(qint64(choice.statementTimeoutSeconds) * 1000);
}

namespace {
bool openServer(const DatabaseChoice &choice, const QString &connectionName, bool needStructure,
                QString *error) {
    // A connection made anew under a used name starts outside any transaction.
    ForgetTransactions(connectionName);
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(choice.host);
        db.setPort(choice.port);
        db.setDatabaseName(choice.databaseName);
        db.setUserName(choice.userName);
        db.setConnectOptions(ServerConnectOptions(choice));
        SetStatementBound(connectionName, ClientStatementBoundMs(choice));
        if (!db.open()) {
            why = DatabaseErrorText(db.lastError(), db);
        } else {
            QSqlQuery query(db);
            if (needStructure && !query.exec(QStringLiteral("SELECT 1 FROM SystemSettings LIMIT 1")))
                why = query.lastError().nativeErrorCode() == kUndefinedTable
                          ? QStringLiteral("The database '%1' on the server '%2' is not a Tavex database.")
                                .arg(db.databaseName(), DatabaseServerOf(db))
                          : DatabaseErrorText(query.lastError(), db);
        }
    }
    if (why.isEmpty())
        return true;
    discard(connectionName);
    if (error)
        *error = why;
    return false;
}
} // namespace

bool OpenServerConnection(const DatabaseChoice &choice, const QString &connectionName, QString *error) {
    return openServer(choice, connectionName, true, error);
}

bool ConnectToServer(const DatabaseChoice &choice, const QString &connectionName, QString *error) {
    return openServer(choice, connectionName, false, error);
}
