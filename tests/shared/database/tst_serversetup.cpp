#include "BuiltInAccount.h"
#include "DatabaseSettings.h"
#include "Password.h"
#include "PostgresServer.h"
#include "ProgramFolderSetup.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Setting up the database on a PostgreSQL server from a program folder's connection file: the
// first run makes the database when it is missing, the structure and the administrator's
// password, later runs change nothing, a database of another application is left alone, and a
// failure names the server.
class TestServerSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRunMakesStructureSecondChangesNothing();
    void missingDatabaseIsCreated();
    void otherApplicationsDatabaseIsRefused();
    void userWithoutRightIsToldWhatToCreate();
    void failure_data();
    void failure();

private:
    // A program folder with master.mdb (unless left out) and a connection file naming the
    // database of the test server (unless the name is empty), on its port unless another is given.
    bool makeFolder(QTemporaryDir &dir, const QString &database, bool withModel, int port = 0,
                    const QString &user = QString());
    // A query on the maintenance database of the test server; false when it fails.
    bool onServer(const QString &database, const QString &sql, QVariant *value = nullptr);
    // The built-in account and the number of users of a database of the test server.
    std::optional<BuiltInAccount> readAccount(const QString &database, int *users);
};

void TestServerSetup::initTestCase() {
    PostgresServer &server = PostgresServer::shared();
    if (!server.isAvailable())
        QSKIP(qPrintable(server.unavailableReason()));
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    SetPasswordHashIterations(1000);
}

bool TestServerSetup::makeFolder(QTemporaryDir &dir, const QString &database, bool withModel, int port,
                                 const QString &user) {
    if (!dir.isValid())
        return false;
    const QDir folder(dir.path());
    if (withModel && !QFile::copy(masterDatabasePath(), folder.filePath(QStringLiteral("master.mdb"))))
        return false;
    if (database.isEmpty())
        return true;
    const PostgresServer &server = PostgresServer::shared();
    QFile file(folder.filePath(ConnectionFileName()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                   .arg(server.host())
                   .arg(port ? port : server.port())
                   .arg(database, user.isEmpty() ? server.userName() : user)
                   .toUtf8());
    return true;
}

bool TestServerSetup::onServer(const QString &database, const QString &sql, QVariant *value) {
    const QString name = QStringLiteral("query-") + database;
    bool ok = false;
    {
        QSqlDatabase db = PostgresServer::shared().addConnection(name, database);
        QSqlQuery q(db);
        ok = db.open() && q.exec(sql);
        if (ok && value)
            *value = q.next() ? q.value(0) : QVariant();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

std::optional<BuiltInAccount> TestServerSetup::readAccount(const QString &database, int *users) {
    const QString name = QStringLiteral("check-") + database;
    std::optional<BuiltInAccount> account;
    {
        QSqlDatabase db = PostgresServer::shared().addConnection(name, database);
        if (db.open()) {
            account = ReadBuiltInAccount(db);
            QSqlQuery q(db);
            *users =
                q.exec(QStringLiteral(R"(SELECT COUNT(*) FROM Users)")) && q.next() ? q.value(0).toInt() : -1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return account;
}

void TestServerSetup::firstRunMakesStructureSecondChangesNothing() {
    PostgresServer &server = PostgresServer::shared();
    const QString database = QStringLiteral("serversetup_fresh");
    QString error;
    QVERIFY2(server.createDatabase(database, &error), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, true));

    FolderSetUp first;
    QVERIFY2(SetUpServerDatabase(dir.path(), &first, &error), qPrintable(error));
    QVERIFY(first.createdDatabase);
    QCOMPARE(first.databaseName, database);
    QCOMPARE(first.server, server.host());
    QVERIFY(!first.initialPassword.isEmpty());
    int users = 0;
    auto account = readAccount(database, &users);
    QVERIFY(account.has_value());
    QCOMPARE(users, 1);
    QVERIFY(IsBuiltInLogin(first.adminLogin, *account));
    QVERIFY(IsHashedPassword(account->password));
    QVERIFY(PasswordMatches(account->password, first.initialPassword));
    // The programs open it like any other Tavex database now.
    auto choice = ReadDatabaseChoice(dir.path(), &error);
    QVERIFY2(choice.has_value(), qPrintable(error));
    QVERIFY2(OpenServerConnection(*choice, QStringLiteral("opened"), &error), qPrintable(error));
    QSqlDatabase::removeDatabase(QStringLiteral("opened"));

    FolderSetUp second;
    QVERIFY2(SetUpServerDatabase(dir.path(), &second, &error), qPrintable(error));
    QVERIFY(!second.createdDatabase);
    QVERIFY(second.initialPassword.isEmpty());
    QCOMPARE(second.databaseName, database);
    QCOMPARE(second.server, server.host());
    auto after = readAccount(database, &users);
    QVERIFY(after.has_value());
    QCOMPARE(users, 1);
    QCOMPARE(after->password, account->password);
}

void TestServerSetup::missingDatabaseIsCreated() {
    PostgresServer &server = PostgresServer::shared();
    const QString database = QStringLiteral("serversetup_missing");
    QString error;
    QVERIFY2(server.dropDatabase(database, &error), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, true));

    FolderSetUp done;
    QVERIFY2(SetUpServerDatabase(dir.path(), &done, &error), qPrintable(error));
    QVERIFY(done.createdServerDatabase);
    QVERIFY(done.createdDatabase);
    QCOMPARE(done.databaseName, database);
    QVariant encoding;
    QVERIFY(
        onServer(QStringLiteral("postgres"),
                 QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = '%1'")
                     .arg(database),
                 &encoding));
    QCOMPARE(encoding.toString(), QStringLiteral("UTF8"));
    int users = 0;
    auto account = readAccount(database, &users);
    QVERIFY(account.has_value());
    QCOMPARE(users, 1);
    QVERIFY(PasswordMatches(account->password, done.initialPassword));

    FolderSetUp again;
    QVERIFY2(SetUpServerDatabase(dir.path(), &again, &error), qPrintable(error));
    QVERIFY(!again.createdServerDatabase);
    QVERIFY(!again.createdDatabase);
}

void TestServerSetup::otherApplicationsDatabaseIsRefused() {
    PostgresServer &server = PostgresServer::shared();
    const QString database = QStringLiteral("serversetup_other");
    QString error;
    QVERIFY2(server.dropDatabase(database, &error), qPrintable(error));
    QVERIFY2(server.createDatabase(database, &error), qPrintable(error));
    QVERIFY(onServer(database, QStringLiteral("CREATE TABLE invoices (id integer, amount numeric)")));
    QVERIFY(onServer(database, QStringLiteral("INSERT INTO invoices VALUES (1, 10)")));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, true));

    FolderSetUp done;
    QVERIFY(!SetUpServerDatabase(dir.path(), &done, &error));
    QVERIFY(!done.createdDatabase);
    QVERIFY(done.initialPassword.isEmpty());
    QVERIFY2(error.contains(database) && error.contains(QStringLiteral("another application")) &&
                 error.contains(QStringLiteral("invoices")),
             qPrintable(error));
    // Nothing was added: the one table of the other application is all there is, with its row.
    QVariant tables;
    QVERIFY(onServer(
        database,
        QStringLiteral("SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE c.relkind = 'r' AND n.nspname = 'public'"),
        &tables));
    QCOMPARE(tables.toInt(), 1);
    QVariant rows;
    QVERIFY(onServer(database, QStringLiteral("SELECT COUNT(*) FROM invoices"), &rows));
    QCOMPARE(rows.toInt(), 1);
    QVariant citext;
    QVERIFY(onServer(database, QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'"),
                     &citext));
    QCOMPARE(citext.toInt(), 0);
}

void TestServerSetup::userWithoutRightIsToldWhatToCreate() {
    const QString role = QStringLiteral("serversetup_nocreate");
    const QString database = QStringLiteral("serversetup_denied");
    QVERIFY(onServer(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)));
    QVERIFY(
        onServer(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB").arg(role)));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, true, 0, role));

    FolderSetUp done;
    QString error;
    QVERIFY(!SetUpServerDatabase(dir.path(), &done, &error));
    for (const QString &mention : {database, role, QStringLiteral("may not create databases"),
                                   QStringLiteral("CREATEDB"), QStringLiteral("CREATE DATABASE")})
        QVERIFY2(error.contains(mention), qPrintable(error));
    QVariant exists;
    QVERIFY(onServer(QStringLiteral("postgres"),
                     QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(database),
                     &exists));
    QCOMPARE(exists.toInt(), 0);
}

void TestServerSetup::failure_data() {
    QTest::addColumn<QString>("database");     // in the connection file; empty: no file
    QTest::addColumn<bool>("create");          // the database exists on the server
    QTest::addColumn<bool>("withModel");       // master.mdb is in the folder
    QTest::addColumn<QStringList>("mentions"); // what the error names
    QTest::addColumn<bool>("namesServer");
    QTest::addColumn<int>("port"); // in the connection file; 0: the server's

    // Nothing listens on the port beside the test server's in its socket folder.
    const int wrongPort = PostgresServer::shared().port() % 65535 + 1;
    QTest::newRow("no connection file")
        << QString() << false << true << QStringList{QStringLiteral("Tavex.connection")} << false << 0;
    QTest::newRow("no model") << QStringLiteral("serversetup_nomodel") << true << false
                              << QStringList{QStringLiteral("master.mdb")} << false << 0;
    QTest::newRow("wrong port") << QStringLiteral("serversetup_port") << false << true
                                << QStringList{QStringLiteral("serversetup_port"),
                                               QStringLiteral("port %1").arg(wrongPort),
                                               PostgresServer::shared().userName()}
                                << true << wrongPort;
    QTest::newRow("name not plain") << QStringLiteral("serversetup-x") << false << true
                                    << QStringList{QStringLiteral("serversetup-x"),
                                                   QStringLiteral("letters, digits and underscores")}
                                    << false << 0;
}

void TestServerSetup::failure() {
    QFETCH(QString, database);
    QFETCH(bool, create);
    QFETCH(bool, withModel);
    QFETCH(QStringList, mentions);
    QFETCH(bool, namesServer);
    QFETCH(int, port);
    QString error;
    if (create)
        QVERIFY2(PostgresServer::shared().createDatabase(database, &error), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, withModel, port));

    FolderSetUp done;
    QVERIFY(!SetUpServerDatabase(dir.path(), &done, &error));
    QVERIFY(!done.createdDatabase);
    QVERIFY(done.initialPassword.isEmpty());
    for (const QString &mention : mentions)
        QVERIFY2(error.contains(mention), qPrintable(error));
    if (namesServer)
        QVERIFY2(error.contains(PostgresServer::shared().host()), qPrintable(error));
    if (create) {
        int users = 0;
        QVERIFY2(!readAccount(database, &users).has_value(), "the database was changed");
    } else if (!database.isEmpty() && PostgresServer::isValidDatabaseName(database)) {
        QVariant exists;
        QVERIFY(onServer(
            QStringLiteral("postgres"),
            QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = '%1'").arg(database), &exists));
        QCOMPARE(exists.toInt(), 0);
    }
}

QTEST_GUILESS_MAIN(TestServerSetup)
#include "tst_serversetup.moc"
