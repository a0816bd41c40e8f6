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
// first run makes the structure and the administrator's password, later runs change nothing,
// and a failure names the server.
class TestServerSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRunMakesStructureSecondChangesNothing();
    void failure_data();
    void failure();

private:
    // A program folder with master.mdb (unless left out) and a connection file naming the
    // database of the test server (unless the name is empty).
    bool makeFolder(QTemporaryDir &dir, const QString &database, bool withModel);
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

bool TestServerSetup::makeFolder(QTemporaryDir &dir, const QString &database, bool withModel) {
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
                   .arg(server.port())
                   .arg(database, server.userName())
                   .toUtf8());
    return true;
}

std::optional<BuiltInAccount> TestServerSetup::readAccount(const QString &database, int *users) {
    const QString name = QStringLiteral("check-") + database;
    std::optional<BuiltInAccount> account;
    {
        QSqlDatabase db = PostgresServer::shared().addConnection(name, database);
        if (db.open()) {
            account = ReadBuiltInAccount(db);
            QSqlQuery q(db);
            *users = q.exec(QStringLiteral(R"(SELECT COUNT(*) FROM Users)")) && q.next()
                         ? q.value(0).toInt()
                         : -1;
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

void TestServerSetup::failure_data() {
    QTest::addColumn<QString>("database");     // in the connection file; empty: no file
    QTest::addColumn<bool>("create");          // the database exists on the server
    QTest::addColumn<bool>("withModel");       // master.mdb is in the folder
    QTest::addColumn<QStringList>("mentions"); // what the error names
    QTest::addColumn<bool>("namesServer");

    QTest::newRow("missing database") << QStringLiteral("serversetup_missing") << false << true
                                      << QStringList{QStringLiteral("serversetup_missing")} << true;
    QTest::newRow("no connection file")
        << QString() << false << true << QStringList{QStringLiteral("Tavex.connection")} << false;
    QTest::newRow("no model") << QStringLiteral("serversetup_nomodel") << true << false
                              << QStringList{QStringLiteral("master.mdb")} << false;
}

void TestServerSetup::failure() {
    QFETCH(QString, database);
    QFETCH(bool, create);
    QFETCH(bool, withModel);
    QFETCH(QStringList, mentions);
    QFETCH(bool, namesServer);
    QString error;
    if (create)
        QVERIFY2(PostgresServer::shared().createDatabase(database, &error), qPrintable(error));
    QTemporaryDir dir;
    QVERIFY(makeFolder(dir, database, withModel));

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
    }
}

QTEST_GUILESS_MAIN(TestServerSetup)
#include "tst_serversetup.moc"
