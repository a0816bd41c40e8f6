#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSettings.h"
#include "Globals.h"
#include "PostgresServer.h"
#include "ProgramLock.h"
#include "Statements.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/types.h>

// A lost or refused server connection is one failure with one sentence naming the server, a
// server that stops answering is given up on, and the next write opens the connection again.
class TestConnectionLoss : public QObject {
    Q_OBJECT

private:
    static void skipUnlessServer() {
        if (TestProgramFolder::engine() != Engine::PostgreSQL)
            QSKIP("about a connection to a database server");
    }

    // The sentence of a lost connection to db's server.
    static QString lostText(const QSqlDatabase &db) {
        return DatabaseFailureText(DatabaseFailure::ConnectionFailed, db);
    }

    // Runs statements on the server's maintenance database as its superuser.
    static bool admin(const QString &sql, const QVariantList &values, QString *error) {
        const QString name = QStringLiteral("tst_connectionloss_admin");
        bool ok = false;
        {
            if (!PostgresServer::shared().openConnection(name, QStringLiteral("postgres"), error))
                return false;
            QSqlQuery query(QSqlDatabase::database(name, false));
            ok = RunStatement(query, QSqlDatabase::database(name, false), sql, values, error);
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    static qint64 backendOf(const QSqlDatabase &db) {
        return StatementValue(db, QStringLiteral("SELECT pg_backend_pid()"), {})
            .value_or(QVariant())
            .toLongLong();
    }

    static int statesCoded(const QString &code) {
        // Read on a session of its own, so what the test's connection left is not what is seen.
        const QString name = QStringLiteral("tst_connectionloss_reader");
        int count = -1;
        {
            QSqlDatabase main = QSqlDatabase::database(QLatin1String(kMainConnection), false);
            QSqlDatabase reader = QSqlDatabase::cloneDatabase(main, name);
            if (reader.open())
                count = StatementValue(reader, QStringLiteral("SELECT COUNT(*) FROM States WHERE Code = ?"),
                                       {code})
                            .value_or(QVariant(-1))
                            .toInt();
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    // Ends, from another session, the sessions of a database that hold the shared database lock
    // (as a restart of the server does to them), waiting until each has gone.
    static bool endLockSessions(const QString &databaseName, QString *error) {
        const qint64 key = ProgramLock::serverKey(ProgramLock::Kind::Database);
        return admin(QStringLiteral("SELECT COUNT(pg_terminate_backend(l.pid, 10000)) FROM pg_locks l "
                                    "JOIN pg_database d ON d.oid = l.database WHERE l.locktype = 'advisory' "
                                    "AND l.classid = ? AND l.objid = ? AND l.objsubid = 1 AND d.datname = ?"),
                     {key >> 32, key & 0xffffffff, databaseName}, error);
    }

private slots:
    void classify_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("words");
        QTest::addColumn<DatabaseFailure>("failure");
        const auto lost = DatabaseFailure::ConnectionFailed;
        QTest::newRow("administrator shut down") << "57P01"
                                                 << "terminating connection" << lost;
        QTest::newRow("crash shut down") << "57P02"
                                         << "" << lost;
        QTest::newRow("cannot connect now") << "57P03"
                                            << "" << lost;
        QTest::newRow("statement timed out") << "57014"
                                             << "canceling statement" << lost;
        QTest::newRow("connection exception") << "08000"
                                              << "" << lost;
        QTest::newRow("connection failure") << "08006"
                                            << "" << lost;
        QTest::newRow("no such database") << "3D000"
                                          << "" << DatabaseFailure::NoSuchDatabase;
        QTest::newRow("wrong password") << "28P01"
                                        << "" << DatabaseFailure::LoginFailed;
        QTest::newRow("no such user") << "28000"
                                      << "" << DatabaseFailure::LoginFailed;
        QTest::newRow("unique violation") << "23505"
                                          << "" << DatabaseFailure::DuplicateKey;
        QTest::newRow("numeric overflow") << "22003"
                                          << "" << DatabaseFailure::ValueTooLarge;
        QTest::newRow("prepared statement gone") << "26000"
                                                 << "" << DatabaseFailure::Other;
        QTest::newRow("terminated, no state")
            << ""
            << "FATAL:  terminating connection due to administrator command" << lost;
        QTest::newRow("closed unexpectedly")
            << ""
            << "server closed the connection unexpectedly\n\tThis probably means..." << lost;
        QTest::newRow("no connection") << ""
                                       << "no connection to the server" << lost;
        QTest::newRow("not open") << ""
                                  << "database not open" << lost;
        QTest::newRow("no route") << ""
                                  << "could not connect: No route to host" << lost;
        QTest::newRow("timeout") << ""
                                 << "timeout expired" << lost;
        QTest::newRow("unknown host")
            << ""
            << "could not translate host name \"nohost\" to address: Name or service not known"
            << DatabaseFailure::UnknownHost;
        QTest::newRow("refused")
            << ""
            << "connection to server at \"db\" (10.0.0.9), port 5433 failed: Connection refused"
            << DatabaseFailure::ServerRefused;
        QTest::newRow("no socket")
            << ""
            << "connection to server on socket \"/run/x/.s.PGSQL.5433\" failed: No such file or directory"
            << DatabaseFailure::ServerRefused;
        QTest::newRow("database missing, no state")
            << ""
            << "FATAL:  database \"tavx\" does not exist" << DatabaseFailure::NoSuchDatabase;
        QTest::newRow("role missing, no state")
            << ""
            << "FATAL:  role \"shopx\" does not exist" << DatabaseFailure::LoginFailed;
        QTest::newRow("password refused, no state")
            << ""
            << "FATAL:  password authentication failed for user \"shop\"" << DatabaseFailure::LoginFailed;
        QTest::newRow("other words") << ""
                                     << "syntax error at or near \"SELEC\"" << DatabaseFailure::Other;
    }
    void classify() {
        QFETCH(QString, state);
        QFETCH(QString, words);
        QFETCH(DatabaseFailure, failure);
        const QSqlError error(QStringLiteral("QPSQL: Unable to prepare statement"), words,
                              QSqlError::StatementError, state);
        QCOMPARE(ClassifyDatabaseError(error), failure);
    }

    // Never the driver's words for a lost connection, never an empty sentence.
    void sentences() {
        const QString name = QStringLiteral("tst_connectionloss_sentences");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("shopserver"));
            db.setPort(5433);
            db.setDatabaseName(QStringLiteral("tavex"));
            db.setUserName(QStringLiteral("shop"));
            const QSqlError terminated(
                QStringLiteral("QPSQL: Unable to prepare statement"),
                QStringLiteral("FATAL:  terminating connection due to administrator command"),
                QSqlError::StatementError, QStringLiteral("57P01"));
            QCOMPARE(DatabaseErrorText(terminated, db),
                     QStringLiteral(
                         "The connection to the database 'tavex' on the server 'shopserver' (port 5433) "
                         "failed or was lost; work not reported as saved was not saved. Check that the "
                         "server is running and can be reached over the network, then try again."));
            // Qt refuses a statement on a closed connection without any error.
            QCOMPARE(DatabaseErrorText(QSqlError(), db), DatabaseErrorText(terminated, db));
            const QSqlError missing(QString(), QStringLiteral("FATAL:  database \"tavex\" does not exist"),
                                    QSqlError::ConnectionError);
            QCOMPARE(
                DatabaseErrorText(missing, db),
                QStringLiteral("The server 'shopserver' (port 5433) holds no database named 'tavex'. Check "
                               "the database name in the connection file."));
        }
        QSqlDatabase::removeDatabase(name);
        QVERIFY(!DatabaseErrorText(QSqlError(), QStringLiteral("/srv/Tavex.mdb")).isEmpty());
    }

    // Each way a connect fails is named for what it is.
    void connectFailures_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("portOffset");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<DatabaseFailure>("failure");
        QTest::newRow("unknown host") << "no-such-host.invalid" << 0 << "postgres"
                                      << "postgres" << DatabaseFailure::UnknownHost;
        QTest::newRow("wrong port") << "" << 1 << "postgres"
                                    << "postgres" << DatabaseFailure::ServerRefused;
        QTest::newRow("no such database") << "" << 0 << "tavex_nowhere"
                                          << "postgres" << DatabaseFailure::NoSuchDatabase;
        QTest::newRow("no such user") << "" << 0 << "postgres"
                                      << "nobody_at_all" << DatabaseFailure::LoginFailed;
    }
    void connectFailures() {
        skipUnlessServer();
        QFETCH(QString, host);
        QFETCH(int, portOffset);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(DatabaseFailure, failure);
        PostgresServer &server = PostgresServer::shared();
        QVERIFY2(server.isRunning(), qPrintable(server.error()));
        DatabaseChoice choice;
        choice.engine = Engine::PostgreSQL;
        choice.host = host.isEmpty() ? server.host() : host;
        choice.port = server.port() + portOffset;
        choice.databaseName = database;
        choice.userName = user;
        const QString name = QStringLiteral("tst_connectionloss_connect");
        QString error;
        QVERIFY(!ConnectToServer(choice, name, &error));
        {
            QSqlDatabase named = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            named.setHostName(choice.host);
            named.setPort(choice.port);
            named.setDatabaseName(database);
            named.setUserName(user);
            QCOMPARE(error, DatabaseFailureText(failure, named));
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A connection ended from another session under a write: the write is reported as not
    // done, nothing of it is stored, and the next write opens the connection again.
    void killedUnderWrite() {
        skipUnlessServer();
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        QSqlDatabase db = folder.db();
        const int before = ReconnectCount(db.connectionName());
        QSignalSpy reconnected(&DatabaseEvents::instance(), &DatabaseEvents::reconnected);
        const qint64 backend = backendOf(db);
        QVERIFY(backend > 0);
        QCOMPARE(backendOf(db), backend);
        QString error;
        {
            Transaction write(db);
            QVERIFY2(write.isActive(), qPrintable(write.error()));
            QVERIFY2(RunStatement(db, QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                                  {QStringLiteral("K1"), QStringLiteral("half")}, &error),
                     qPrintable(error));
            // With a timeout it returns only when the server process has ended.
            QVERIFY2(admin(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {backend}, &error),
                     qPrintable(error));
            const bool written =
                RunStatement(db, QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                             {QStringLiteral("K1"), QStringLiteral("other half")}, &error) &&
                CommitTransaction(write, &error);
            QVERIFY(!written);
            QCOMPARE(error, lostText(db));
        }
        QCOMPARE(statesCoded(QStringLiteral("K1")), 0);
        QCOMPARE(reconnected.count(), 0);
        {
            Transaction write(db);
            QVERIFY2(write.isActive(), qPrintable(write.error()));
            QVERIFY2(RunStatement(db, QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                                  {QStringLiteral("K2"), QStringLiteral("whole")}, &error),
                     qPrintable(error));
            QVERIFY2(CommitTransaction(write, &error), qPrintable(error));
        }
        QCOMPARE(statesCoded(QStringLiteral("K2")), 1);
        QCOMPARE(ReconnectCount(db.connectionName()), before + 1);
        QCOMPARE(reconnected.count(), 1);
        QCOMPARE(reconnected.at(0).at(0).toString(), db.connectionName());
        QVERIFY(backendOf(db) != backend);
    }

    // A server process that stops answering under a write is given up on after the bound the
    // connection file sets; once it goes on, the next write works.
    void stoppedUnderWrite() {
        skipUnlessServer();
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        QString error;
        std::optional<DatabaseChoice> choice = ReadDatabaseChoice(folder.path(), &error);
        QVERIFY2(choice, qPrintable(error));
        choice->statementTimeoutSeconds = 1;
        const QString name = QStringLiteral("tst_connectionloss_stopped");
        QVERIFY2(OpenServerConnection(*choice, name, &error), qPrintable(error));
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            const qint64 backend = backendOf(db);
            QVERIFY(backend > 0);
            {
                Transaction write(db);
                QVERIFY2(write.isActive(), qPrintable(write.error()));
                QVERIFY2(::kill(pid_t(backend), SIGSTOP) == 0, strerror(errno));
                const bool written =
                    RunStatement(db, QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                                 {QStringLiteral("S1"), QStringLiteral("stopped")}, &error) &&
                    CommitTransaction(write, &error);
                ::kill(pid_t(backend), SIGCONT);
                QVERIFY(!written);
                QCOMPARE(error, lostText(db));
            }
            Transaction write(db);
            QVERIFY2(write.isActive(), qPrintable(write.error()));
            QVERIFY2(RunStatement(db, QStringLiteral("INSERT INTO States (Code, Description) VALUES (?, ?)"),
                                  {QStringLiteral("S2"), QStringLiteral("going on")}, &error),
                     qPrintable(error));
            QVERIFY2(CommitTransaction(write, &error), qPrintable(error));
        }
        CloseDatabase(name);
        QCOMPARE(statesCoded(QStringLiteral("S1")), 0);
        QCOMPARE(statesCoded(QStringLiteral("S2")), 1);
    }

    void nextActionAfterLoss_data() {
        QTest::addColumn<bool>("lockLost");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("connection") << false << false;
        QTest::newRow("connection and lock") << true << false;
        QTest::newRow("lock taken by the updater meanwhile") << true << true;
    }

    // The program's main connection is lost, and with a restart its shared lock too: the read that
    // meets the loss fails with the one sentence, the next action reads again on a new session,
    // and the lock is held again. When the updater took the database meanwhile, reads go on but
    // writes are refused.
    void nextActionAfterLoss() {
        QFETCH(bool, lockLost);
        QFETCH(bool, takenOver);
        skipUnlessServer();
        TestProgramFolder folder(false);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        SharedConnection program;
        QString error;
        QVERIFY2(OpenProgramDatabase(folder.path(), QLatin1String(kMainConnection), &program, &error),
                 qPrintable(error));
        const auto close =
            qScopeGuard([&] { CloseProgramDatabase(&program, QLatin1String(kMainConnection)); });
        const QSqlDatabase db = program.db;
        const int before = ReconnectCount(db.connectionName());
        const qint64 backend = backendOf(db);
        QVERIFY(backend > 0);
        QVERIFY2(admin(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {backend}, &error),
                 qPrintable(error));
        if (lockLost)
            QVERIFY2(endLockSessions(db.databaseName(), &error), qPrintable(error));
        ProgramLock updater(db);
        if (takenOver)
            QTRY_COMPARE(updater.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive),
                         ProgramLock::Result::Acquired);

        const QString read = QStringLiteral("SELECT COUNT(*) FROM States");
        {
            QSqlQuery first(MainDatabase());
            QVERIFY(!first.exec(read));
            QCOMPARE(DatabaseErrorText(first.lastError(), db), lostText(db));
        }
        QSqlQuery second(MainDatabase());
        QVERIFY2(second.exec(read) && second.next(), qPrintable(second.lastError().text()));
        QCOMPARE(ReconnectCount(db.connectionName()), before + 1);
        QVERIFY(backendOf(db) != backend);

        Transaction write(MainDatabase());
        if (takenOver) {
            QVERIFY(!write.isActive());
            QCOMPARE(write.error(),
                     QStringLiteral(
                         "The database '%1' on the server '%2' is being updated or compacted by another "
                         "program, so nothing can be saved now. Close this program and start it "
                         "again when that has finished.")
                         .arg(db.databaseName(), DatabaseServerOf(db)));
            QVERIFY(!program.serverLock->isHeld());
            // It stays refused after the updater has gone: the program has to start again.
            updater.release();
            QVERIFY(!SharedLockHeld(db.connectionName()));
            return;
        }
        QVERIFY2(write.isActive(), qPrintable(write.error()));
        write.rollback();
        QVERIFY(program.serverLock->isHeld());
        QCOMPARE(updater.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive),
                 ProgramLock::Result::Busy);
    }

    // The connection file may set the timeouts and keepalives; they reach libpq as options.
    void serverOptions() {
        DatabaseChoice choice;
        QCOMPARE(
            ServerConnectOptions(choice),
            QStringLiteral("connect_timeout=10;keepalives=1;keepalives_idle=30;keepalives_interval=10;"
                           "keepalives_count=3;options='-c lock_timeout=8000 -c statement_timeout=120000'"));
        QCOMPARE(ClientStatementBoundMs(choice), 130000);
        QTemporaryDir dir;
        QFile file(dir.filePath(ConnectionFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[server]\nhost = db\ndatabase = tavex\nstatement_timeout = 5\nkeepalives_idle = 7\n"
                   "keepalives_interval = 2\nkeepalives_count = 4\n");
        file.close();
        QString error;
        const std::optional<DatabaseChoice> read = ReadDatabaseChoice(dir.path(), &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(
            ServerConnectOptions(*read),
            QStringLiteral("connect_timeout=10;keepalives=1;keepalives_idle=7;keepalives_interval=2;"
                           "keepalives_count=4;options='-c lock_timeout=8000 -c statement_timeout=5000'"));
        QCOMPARE(ClientStatementBoundMs(*read), 10000);
    }
};

QTEST_GUILESS_MAIN(TestConnectionLoss)
#include "tst_connectionloss.moc"
