#include "PostgresServer.h"
#include "ProgramLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

using Kind = ProgramLock::Kind;
using Mode = ProgramLock::Mode;
using Result = ProgramLock::Result;

Q_DECLARE_METATYPE(ProgramLock::Kind)

namespace {
const QString kServerDatabase = QStringLiteral("programlock");

QSqlDatabase serverConnection(const QString &name, const QString &host, int port, const QString &database) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(database);
    return db;
}

QSqlDatabase fileConnection(const QString &name, const QString &folder) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("Tavex.mdb")));
    return db;
}
} // namespace

// The locks between programs, on files in the program folder and on a PostgreSQL server alike.
// Every second holder is a lock object of its own (its own open file description, its own
// server connection), so it meets the first as another program or machine would.
class TestProgramLock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void secondHolderWaitsForTheFirst_data();
    void secondHolderWaitsForTheFirst();
    void sharedDatabaseLocksKeepOutAnExclusiveOne_data();
    void sharedDatabaseLocksKeepOutAnExclusiveOne();
    void deadHolderLetsGo_data();
    void deadHolderLetsGo();
    void unreachableFails_data();
    void unreachableFails();
    void transactionOnTheProgramsConnectionLeavesTheLock();

private:
    void addBackings();
    // Skips a server row when there is no server; the connection a lock of that backing is made from.
    bool settings(const QString &backing, QSqlDatabase *out);

    QTemporaryDir m_folder;
};

void TestProgramLock::initTestCase() {
    QVERIFY(m_folder.isValid());
    PostgresServer &server = PostgresServer::shared();
    if (server.isAvailable()) {
        QVERIFY2(server.isRunning(), qPrintable(server.error()));
        QString error;
        QVERIFY2(server.createDatabase(kServerDatabase, &error), qPrintable(error));
        server.addConnection(QStringLiteral("server"), kServerDatabase);
    }
    fileConnection(QStringLiteral("file"), m_folder.path());
}

void TestProgramLock::addBackings() {
    QTest::addColumn<QString>("backing");
}

bool TestProgramLock::settings(const QString &backing, QSqlDatabase *out) {
    if (backing == QLatin1String("server") && !PostgresServer::shared().isAvailable())
        return false;
    *out = QSqlDatabase::database(backing, false);
    return true;
}

#define SETTINGS(backing, db)                                                                                \
    QSqlDatabase db;                                                                                         \
    if (!settings(backing, &db))                                                                             \
        QSKIP(qPrintable(PostgresServer::shared().unavailableReason()));

void TestProgramLock::secondHolderWaitsForTheFirst_data() {
    QTest::addColumn<QString>("backing");
    QTest::addColumn<Kind>("kind");
    for (const QString &backing : {QStringLiteral("file"), QStringLiteral("server")}) {
        QTest::addRow("%s database", qPrintable(backing)) << backing << Kind::Database;
        QTest::addRow("%s tray program", qPrintable(backing)) << backing << Kind::TrayProgram;
        QTest::addRow("%s tray pass", qPrintable(backing)) << backing << Kind::TrayPass;
    }
}

void TestProgramLock::secondHolderWaitsForTheFirst() {
    QFETCH(QString, backing);
    QFETCH(Kind, kind);
    SETTINGS(backing, db)
    ProgramLock first(db), second(db), other(db);
    QString error;
    QCOMPARE(first.tryAcquire(kind, Mode::Exclusive, &error), Result::Acquired);
    QVERIFY(first.isHeld());
    QCOMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Busy);
    QCOMPARE(second.tryAcquire(kind, Mode::Shared), Result::Busy);
    QVERIFY(!second.isHeld());
    // The three locks are apart: holding one keeps nobody from the others.
    for (const Kind otherKind : {Kind::Database, Kind::TrayProgram, Kind::TrayPass}) {
        if (otherKind == kind)
            continue;
        QCOMPARE(other.tryAcquire(otherKind, Mode::Exclusive, &error), Result::Acquired);
        other.release();
    }
    first.release();
    QVERIFY(!first.isHeld());
    QCOMPARE(second.tryAcquire(kind, Mode::Exclusive, &error), Result::Acquired);
    QVERIFY(second.isHeld());
}

void TestProgramLock::sharedDatabaseLocksKeepOutAnExclusiveOne_data() {
    addBackings();
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("server") << QStringLiteral("server");
}

void TestProgramLock::sharedDatabaseLocksKeepOutAnExclusiveOne() {
    QFETCH(QString, backing);
    SETTINGS(backing, db)
    ProgramLock office(db), updater(db);
    QCOMPARE(office.tryAcquire(Kind::Database, Mode::Shared), Result::Acquired);
    {
        ProgramLock terminal(db);
        QCOMPARE(terminal.tryAcquire(Kind::Database, Mode::Shared), Result::Acquired);
        office.release();
        QCOMPARE(updater.tryAcquire(Kind::Database, Mode::Exclusive), Result::Busy);
        // The terminal ends: its lock goes with the object.
    }
    QCOMPARE(updater.tryAcquire(Kind::Database, Mode::Exclusive), Result::Acquired);
    QCOMPARE(office.tryAcquire(Kind::Database, Mode::Shared), Result::Busy);
}

void TestProgramLock::deadHolderLetsGo_data() {
    QTest::addColumn<QString>("backing");
    QTest::addColumn<bool>("cutConnection");
    QTest::newRow("file holder killed") << QStringLiteral("file") << false;
    QTest::newRow("server holder killed") << QStringLiteral("server") << false;
    QTest::newRow("server holder's connection cut") << QStringLiteral("server") << true;
}

void TestProgramLock::deadHolderLetsGo() {
    QFETCH(QString, backing);
    QFETCH(bool, cutConnection);
    SETTINGS(backing, db)
    const Kind kind = Kind::TrayProgram;
    ProgramLock second(db);
    if (cutConnection) {
        ProgramLock first(db);
        QCOMPARE(first.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
        QCOMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Busy);
        // A 64-bit advisory key shows in pg_locks as its high half and its low half.
        const qint64 key = ProgramLock::serverKey(kind);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = "
                                         "'advisory' AND classid = ? AND objid = ? AND objsubid = 1")));
        q.addBindValue(key >> 32);
        q.addBindValue(key & 0xffffffff);
        QVERIFY2(q.exec() && q.next() && q.value(0).toBool(), qPrintable(q.lastError().text()));
        q = QSqlQuery();
        db.close();
        QTRY_COMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
        // The first holder's release on its dead connection does no harm.
    } else {
        // Another program, in a process of its own, holds the lock until it is killed.
        QStringList arguments{QStringLiteral("hold"), QString::number(int(kind))};
        if (backing == QLatin1String("file"))
            arguments << m_folder.path();
        else
            arguments << db.hostName() << QString::number(db.port()) << db.databaseName();
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
        QCOMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Busy);
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QTRY_COMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
    }
    QVERIFY(second.isHeld());
}

void TestProgramLock::unreachableFails_data() {
    addBackings();
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("server") << QStringLiteral("server");
}

void TestProgramLock::unreachableFails() {
    QFETCH(QString, backing);
    SETTINGS(backing, db)
    const QString name = QStringLiteral("unreachable");
    {
        QSqlDatabase missing = backing == QLatin1String("file")
                                   ? fileConnection(name, m_folder.filePath(QStringLiteral("gone")))
                                   : serverConnection(name, db.hostName(), db.port(), QStringLiteral("gone"));
        ProgramLock lock(missing);
        QString error;
        QCOMPARE(lock.tryAcquire(Kind::TrayPass, Mode::Exclusive, &error), Result::Failed);
        QVERIFY(!lock.isHeld());
        const QString named =
            backing == QLatin1String("file") ? QStringLiteral("gone") : QStringLiteral("database server");
        QVERIFY2(error.contains(named), qPrintable(error));
    }
    QSqlDatabase::removeDatabase(name);
}

void TestProgramLock::transactionOnTheProgramsConnectionLeavesTheLock() {
    SETTINGS(QStringLiteral("server"), db)
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    ProgramLock lock(db), other(db);
    QVERIFY(db.transaction());
    QCOMPARE(lock.tryAcquire(Kind::TrayPass, Mode::Exclusive), Result::Acquired);
    QVERIFY(db.rollback());
    db.close();
    QCOMPARE(other.tryAcquire(Kind::TrayPass, Mode::Exclusive), Result::Busy);
}

int main(int argc, char *argv[]) {
    // Started again as "hold <kind> <folder>" or "hold <kind> <host> <port> <database>": plays
    // another program that holds a lock exclusively, until the test kills it.
    if (argc >= 4 && QByteArray(argv[1]) == "hold") {
        QCoreApplication app(argc, argv);
        const QStringList arguments = app.arguments();
        const auto kind = static_cast<Kind>(arguments.at(2).toInt());
        const QSqlDatabase db = arguments.size() == 4
                                    ? fileConnection(QStringLiteral("held"), arguments.at(3))
                                    : serverConnection(QStringLiteral("held"), arguments.at(3),
                                                       arguments.value(4).toInt(), arguments.value(5));
        ProgramLock lock(db);
        if (lock.tryAcquire(kind, Mode::Exclusive) != Result::Acquired)
            return 1;
        QTextStream(stdout) << "held" << Qt::endl;
        for (;;)
            QThread::sleep(60);
    }
    QCoreApplication app(argc, argv);
    TestProgramLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programlock.moc"
