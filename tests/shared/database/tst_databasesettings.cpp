// Which database a program folder names (the connection file beside the programs) and opening a
// connection to a PostgreSQL server with it.
#include "Database.h"
#include "DatabaseSettings.h"
#include "PostgresSchema.h"
#include "PostgresServer.h"
#include "ProgramLock.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kConnection = QStringLiteral("tst_databasesettings");

// The choice in one line, so a table can say what it expects.
QString describe(const DatabaseChoice &choice) {
    if (choice.engine == Engine::SQLite)
        return QStringLiteral("SQLite %1").arg(QFileInfo(choice.databasePath).fileName());
    return QStringLiteral("PostgreSQL host=%1 port=%2 database=%3 user=%4")
        .arg(choice.host)
        .arg(choice.port)
        .arg(choice.databaseName, choice.userName);
}

bool writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray connectionText(const QString &host, int port, const QString &database, const QString &user) {
    return QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
        .arg(host)
        .arg(port)
        .arg(database, user)
        .toUtf8();
}

// Makes a database on the test server holding this system's structure, made from the model file.
#define SKIP_WITHOUT_SERVER()                                                                                \
    do {                                                                                                     \
        PostgresServer &server = PostgresServer::shared();                                                   \
        if (!server.isAvailable())                                                                           \
            QSKIP(qPrintable(server.unavailableReason()));                                                   \
        QVERIFY2(server.isRunning(), qPrintable(server.error()));                                            \
    } while (false)

} // namespace

class TestDatabaseSettings : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseDatabase(kConnection); }

    void withoutConnectionFile() {
        QTemporaryDir folder;
        QString error;
        const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(folder.path(), &error);
        QVERIFY2(choice, qPrintable(error));
        QCOMPARE(choice->engine, Engine::SQLite);
        QCOMPARE(choice->databasePath, QDir(folder.path()).filePath(QStringLiteral("Tavex.mdb")));
    }

    void connectionFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected"); // the choice, or the refusal with %1 for the file

        QTest::newRow("host name, all settings")
            << QByteArray("[server]\nhost = db.shop.example\nport = 5433\ndatabase = tavex\nuser = shop\n")
            << QStringLiteral("PostgreSQL host=db.shop.example port=5433 database=tavex user=shop");
        QTest::newRow("socket folder, default port, no user")
            << QByteArray("[server]\nhost=/run/postgresql\ndatabase=tavex")
            << QStringLiteral("PostgreSQL host=/run/postgresql port=5432 database=tavex user=");
        QTest::newRow("comments, blank lines, spaces, case of names, Windows line ends")
            << QByteArray("\xEF\xBB\xBF# the shop's server\r\n\r\n  [Server]  \r\n; main office\r\n"
                          "  HOST   =  10.0.0.5 \r\n\r\nDatabase = Tavex Shop\r\n")
            << QStringLiteral("PostgreSQL host=10.0.0.5 port=5432 database=Tavex Shop user=");
        QTest::newRow("empty file") << QByteArray()
                                    << QStringLiteral("The connection file '%1' cannot be used: it names no "
                                                      "server. Add a line 'host = ...' under [server].");
        QTest::newRow("empty host")
            << QByteArray("[server]\nhost =\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: it names no server. Add a line "
                              "'host = ...' under [server].");
        QTest::newRow("missing database")
            << QByteArray("[server]\nhost = db\nuser = shop\n")
            << QStringLiteral("The connection file '%1' cannot be used: it names no database. Add a line "
                              "'database = ...' under [server].");
        QTest::newRow("port zero") << QByteArray("[server]\nhost = db\nport = 0\ndatabase = tavex\n")
                                   << QStringLiteral("The connection file '%1' cannot be used: the port '0' "
                                                     "is not a number from 1 to 65535.");
        QTest::newRow("port too high")
            << QByteArray("[server]\nhost = db\nport = 65536\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: the port '65536' is not a number "
                              "from 1 to 65535.");
        QTest::newRow("port not a number")
            << QByteArray("[server]\nhost = db\nport = fifty\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: the port 'fifty' is not a number "
                              "from 1 to 65535.");
        QTest::newRow("highest port") << QByteArray("[server]\nhost = db\nport = 65535\ndatabase = tavex\n")
                                      << QStringLiteral("PostgreSQL host=db port=65535 database=tavex user=");
        QTest::newRow("password")
            << QByteArray("[server]\nhost = db\ndatabase = tavex\nuser = shop\nPassword = secret\n")
            << QStringLiteral("Tavex.connection must not hold a password (line 5 of '%1'): each user keeps "
                              "it in PostgreSQL's password file (~/.pgpass) or in the PGPASSWORD "
                              "environment variable.");
        QTest::newRow("password before anything else")
            << QByteArray("password = secret\n[server]\nhost = db\ndatabase = tavex\n")
            << QStringLiteral("Tavex.connection must not hold a password (line 1 of '%1'): each user keeps "
                              "it in PostgreSQL's password file (~/.pgpass) or in the PGPASSWORD "
                              "environment variable.");
        QTest::newRow("unknown setting")
            << QByteArray("[server]\nhost = db\ndatabase = tavex\nsslmode = require\n")
            << QStringLiteral("The connection file '%1' cannot be used: it holds the unknown setting "
                              "'sslmode' on line 4. Only host, port, database, user, statement_timeout, "
                              "keepalives_idle, keepalives_interval and keepalives_count are allowed.");
        QTest::newRow("unknown section")
            << QByteArray("[server]\nhost = db\ndatabase = tavex\n[backup]\nhost = other\n")
            << QStringLiteral("The connection file '%1' cannot be used: it holds the unknown section "
                              "[backup] on line 4. Only [server] is allowed.");
        QTest::newRow("setting before the section")
            << QByteArray("host = db\n[server]\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: the setting 'host' on line 1 stands "
                              "before the [server] section.");
        QTest::newRow("setting given twice")
            << QByteArray("[server]\nhost = db\ndatabase = tavex\nhost = other\n")
            << QStringLiteral("The connection file '%1' cannot be used: the setting 'host' is given again on "
                              "line 4.");
        QTest::newRow("line without a value")
            << QByteArray("[server]\nhost db\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: line 2 is neither a section such as "
                              "[server] nor a setting 'name = value'.");
        // A damaged or foreign file is named with its line, never echoed back.
        QTest::newRow("binary file")
            << (QByteArray("[server]\nhost = db\n") + QByteArray("\x00\x01\xff\xfe garbage \x07", 15).repeated(14))
            << QStringLiteral("The connection file '%1' cannot be used: line 3 is not text. The file must be "
                              "UTF-8 text with a [server] section of 'name = value' lines.");
        QTest::newRow("long unknown setting")
            << QByteArray("[server]\nhost = db\n" + QByteArray(200, 'z') + " = 1\n")
            << QStringLiteral("The connection file '%1' cannot be used: it holds the unknown setting '%2...' "
                              "on line 3. Only host, port, database, user, statement_timeout, keepalives_idle, "
                              "keepalives_interval and keepalives_count are allowed.")
                   .arg(QStringLiteral("%1"), QString(40, u'z'));
        QTest::newRow("relative socket folder")
            << QByteArray("[server]\nhost = run/postgresql\ndatabase = tavex\n")
            << QStringLiteral("The connection file '%1' cannot be used: the host 'run/postgresql' is neither "
                              "a host name nor the absolute path of a socket folder.");
    }

    void connectionFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Tavex.connection"));
        QVERIFY(writeFile(path, text));

        QString error;
        const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(folder.path(), &error);
        if (expected.startsWith(QLatin1String("PostgreSQL "))) {
            QVERIFY2(choice, qPrintable(error));
            QCOMPARE(describe(*choice), expected);
            QCOMPARE(choice->connectionFile, path);
        } else {
            QVERIFY(!choice);
            QCOMPARE(error, expected.arg(QDir::toNativeSeparators(path)));
        }
    }

    void unreadableConnectionFile() {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Tavex.connection"));
        // A folder of that name cannot be read as a file, even by the superuser.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Tavex.connection")));
        QString error;
        QVERIFY(!ReadDatabaseChoice(folder.path(), &error));
        QVERIFY2(error.startsWith(QStringLiteral("The connection file '%1' cannot be read: ")
                                      .arg(QDir::toNativeSeparators(path))),
                 qPrintable(error));
    }

    void openTavexDatabase() {
        SKIP_WITHOUT_SERVER();
        PostgresServer &server = PostgresServer::shared();
        const QString database = QStringLiteral("tst_databasesettings_tavex");
        QString error;
        QVERIFY2(PostgresServer::shared().createTavexDatabase(database, &error), qPrintable(error));

        QTemporaryDir folder;
        QVERIFY(writeFile(QDir(folder.path()).filePath(QStringLiteral("Tavex.connection")),
                          connectionText(server.host(), server.port(), database, server.userName())));
        const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(folder.path(), &error);
        QVERIFY2(choice, qPrintable(error));
        QVERIFY2(OpenServerConnection(*choice, kConnection, &error), qPrintable(error));

        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        QVERIFY(db.isOpen());
        QCOMPARE(EngineOf(db), Engine::PostgreSQL);
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral("SELECT count(*) FROM systemsettings")),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QVERIFY(query.value(0).toInt() > 0);
        // A write waiting for another program's lock gives up as a busy SQLite file would.
        QVERIFY(query.prepare(QStringLiteral("SELECT current_setting('lock_timeout')::interval = "
                                             "make_interval(secs => ?)")));
        query.addBindValue(kBusyTimeoutMs / 1000.0);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QVERIFY(query.value(0).toBool());
    }

    void databaseWithoutStructure() {
        SKIP_WITHOUT_SERVER();
        PostgresServer &server = PostgresServer::shared();
        const QString database = QStringLiteral("tst_databasesettings_empty");
        QString error;
        QVERIFY2(server.createDatabase(database, &error), qPrintable(error));
        DatabaseChoice choice;
        choice.engine = Engine::PostgreSQL;
        choice.host = server.host();
        choice.port = server.port();
        choice.databaseName = database;
        choice.userName = server.userName();

        QVERIFY(!OpenServerConnection(choice, kConnection, &error));
        QCOMPARE(error,
                 QStringLiteral("The database 'tst_databasesettings_empty' on the server '%1' is not a "
                                "Tavex database.")
                     .arg(server.host()));
        QVERIFY(!QSqlDatabase::contains(kConnection));
    }

    void serverNotThere() {
        SKIP_WITHOUT_SERVER();
        // A socket folder with no server in it: nothing answers.
        QTemporaryDir socketFolder;
        DatabaseChoice choice;
        choice.engine = Engine::PostgreSQL;
        choice.host = socketFolder.path();
        choice.databaseName = QStringLiteral("tavex");
        choice.userName = PostgresServer::shared().userName();

        QString error;
        QVERIFY(!OpenServerConnection(choice, kConnection, &error));
        QCOMPARE(error,
                 QStringLiteral("Nothing answers at the server '%1' on port 5432, so the database 'tavex' "
                                "cannot be opened. Check that the database server is running and that the "
                                "connection file names its port, then try again.")
                     .arg(socketFolder.path()));
        QVERIFY(!QSqlDatabase::contains(kConnection));
    }

    // Without a connection file the program folder's Tavex.mdb is opened, with the lock file beside it.
    void programFolderOpensItsFile() {
        TestProgramFolder folder(Engine::SQLite, false);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        SharedConnection shared;
        QString error;
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &shared, &error), qPrintable(error));
        QCOMPARE(EngineOf(shared.db), Engine::SQLite);
        QVERIFY(shared.lock && !shared.serverLock);
        DatabaseLock updater;
        QCOMPARE(
            updater.acquire(DatabaseLock::lockPathFor(folder.databasePath()), DatabaseLock::Mode::Exclusive),
            DatabaseLock::Result::Busy);
        CloseProgramDatabase(&shared, kConnection);
    }

    // A connection file that cannot be used is refused with its own sentence, and nothing is opened.
    void programFolderWithBadConnectionFile() {
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Tavex.connection"));
        QVERIFY(writeFile(path, QByteArray("[server]\nhost = db.example\n")));
        SharedConnection shared;
        QString error;
        QVERIFY(!OpenProgramDatabase(folder.path(), kConnection, &shared, &error));
        QCOMPARE(error, QStringLiteral("The connection file '%1' cannot be used: it names no database. Add a "
                                       "line 'database = ...' under [server].")
                            .arg(QDir::toNativeSeparators(path)));
        QVERIFY(!QSqlDatabase::contains(kConnection));
        QVERIFY(!shared.db.isValid() && !shared.lock && !shared.serverLock);
        QVERIFY(!QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Tavex.ldb"))));
    }

    // With a connection file the server's database is opened, and the program holds the database
    // lock there: the updater's exclusive lock waits until the program has gone, and a program
    // cannot start while the updater holds it.
    void programFolderOpensTheServer() {
        SKIP_WITHOUT_SERVER();
        PostgresServer &server = PostgresServer::shared();
        const QString database = QStringLiteral("tst_databasesettings_program");
        QString error;
        QVERIFY2(PostgresServer::shared().createTavexDatabase(database, &error), qPrintable(error));
        QTemporaryDir folder;
        QVERIFY(writeFile(QDir(folder.path()).filePath(QStringLiteral("Tavex.connection")),
                          connectionText(server.host(), server.port(), database, server.userName())));

        SharedConnection shared;
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &shared, &error), qPrintable(error));
        QVERIFY(shared.db.isOpen());
        QCOMPARE(EngineOf(shared.db), Engine::PostgreSQL);
        QCOMPARE(shared.db.databaseName(), database);
        QVERIFY(shared.serverLock && shared.serverLock->isHeld());
        QVERIFY(!QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Tavex.ldb"))));

        const QString updaterConnection = QStringLiteral("tst_databasesettings_updater");
        auto updater = std::make_unique<ProgramLock>(server.addConnection(updaterConnection, database));
        QCOMPARE(updater->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive, &error),
                 ProgramLock::Result::Busy);
        CloseProgramDatabase(&shared, kConnection);
        QCOMPARE(updater->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive, &error),
                 ProgramLock::Result::Acquired);

        QVERIFY(!OpenProgramDatabase(folder.path(), kConnection, &shared, &error));
        QCOMPARE(error,
                 QStringLiteral("The database '%1' on the server '%2' is opened exclusively by another "
                                "program (the updater or a compaction). Try again when it has finished.")
                     .arg(database, server.host()));
        QVERIFY(!QSqlDatabase::contains(kConnection));
        QVERIFY(!shared.serverLock);
        updater.reset();
        QSqlDatabase::removeDatabase(updaterConnection);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSettings)
#include "tst_databasesettings.moc"
