#include "PostgresServer.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// The throwaway PostgreSQL server the tests run against: it starts, makes separate databases,
// listens on its socket alone, and leaves nothing behind.
class TestPostgresServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void refusedDatabaseName_data();
    void refusedDatabaseName();
    void noTcpPort();
    void sharedServer();
    void goneWhenDestroyed();

private:
    std::unique_ptr<PostgresServer> m_server;
};

void TestPostgresServer::initTestCase() {
    // These tests start and stop servers of their own; a server given for the whole run is not one.
    if (qEnvironmentVariableIsSet(PostgresServer::kHostVariable))
        QSKIP("the tests run on a server given from outside");
    m_server = std::make_unique<PostgresServer>();
    if (!m_server->isAvailable())
        QSKIP(qPrintable(m_server->unavailableReason()));
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
    QVERIFY(QFileInfo::exists(m_server->socketPath()));
}

void TestPostgresServer::roundTrip_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("text");
    // The same table in both: creating it the second time fails unless the databases are apart.
    QTest::newRow("first") << "first"
                           << "Späne und Öl";
    QTest::newRow("mixed case") << "Second_Db"
                                << "second";
}

void TestPostgresServer::roundTrip() {
    QFETCH(QString, database);
    QFETCH(QString, text);
    QString error;
    QVERIFY2(m_server->createDatabase(database, &error), qPrintable(error));
    {
        QSqlDatabase db = m_server->addConnection(database, database);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec("CREATE TABLE Note (ID integer PRIMARY KEY, Body text)"),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.prepare("INSERT INTO Note (ID, Body) VALUES (?, ?)"));
        q.addBindValue(7);
        q.addBindValue(text);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec("SELECT ID, Body, (SELECT COUNT(*) FROM Note) FROM Note"),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(q.value(1).toString(), text);
        QCOMPARE(q.value(2).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(database);
}

void TestPostgresServer::refusedDatabaseName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("leading digit") << "1jobs";
    QTest::newRow("quote") << "a\"b";
    QTest::newRow("statement") << "x; DROP DATABASE postgres";
    QTest::newRow("too long") << QString(64, QLatin1Char('a'));
    QTest::newRow("exists") << "postgres";
}

void TestPostgresServer::refusedDatabaseName() {
    QFETCH(QString, name);
    QString error;
    QVERIFY(!m_server->createDatabase(name, &error));
    QVERIFY(!error.isEmpty());
}

void TestPostgresServer::noTcpPort() {
    {
        QSqlDatabase db = m_server->addConnection(QStringLiteral("tcp"), QStringLiteral("postgres"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        QVERIFY(!db.open());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tcp"));
}

// The one server a test program shares is made once and runs beside any other.
void TestPostgresServer::sharedServer() {
    PostgresServer &server = PostgresServer::shared();
    QCOMPARE(&PostgresServer::shared(), &server);
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    QVERIFY(server.socketPath() != m_server->socketPath());
    QString error;
    QVERIFY2(server.createDatabase(QStringLiteral("first"), &error), qPrintable(error));
}

void TestPostgresServer::goneWhenDestroyed() {
    const QString socket = m_server->socketPath();
    const QString folder = m_server->host();
    QVERIFY(QFileInfo::exists(socket));
    m_server.reset();
    QVERIFY(!QFileInfo::exists(socket));
    QVERIFY(!QFileInfo::exists(folder));
}

QTEST_MAIN(TestPostgresServer)
#include "tst_postgresserver.moc"
