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
#include <atomic>
#include <memory>

using Kind = ProgramLock::Kind;
using Mode = ProgramLock::Mode;
using Result = ProgramLock::Result;

Q_DECLARE_METATYPE(ProgramLock::Kind)

namespace {
const QString kServerDatabase = QStringLiteral("programlock");
// Another shop's database on the same server: the same key there is another lock.
const QString kOtherShopDatabase = QStringLiteral("programlock_other");

QSqlDatabase serverConnection(const QString &name, const QString &host, int port, const QString &database) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(QStringLiteral("postgres"));
    db.setDatabaseName(database);
    return db;
}

// Ends, from a session of its own, the server session that holds a lock, as a server restart or a
// cut network does: the lock goes with it. False when no session held it.
bool cutHolder(QSqlDatabase db, Kind kind) {
    if (!db.open())
        return false;
    bool cut = false;
    {
        // A 64-bit advisory key shows in pg_locks as its high half and its low half.
        const qint64 key = ProgramLock::serverKey(kind);
        QSqlQuery q(db);
        cut = q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype = "
                                       "'advisory' AND classid = ? AND objid = ? AND objsubid = 1 "
                                       "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")) &&
              (q.addBindValue(key >> 32), q.addBindValue(key & 0xffffffff), q.exec()) && q.next() &&
              q.value(0).toBool();
    }
    db.close();
    return cut;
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
    void changedModeKeepsTheLockHeld_data();
    void changedModeKeepsTheLockHeld();
    void sessionsOwnAdvisoryLocksDoNotConflict();
    void changeToSharedPassesAWaitingSession();
    void testTakesNothingAndMakesNoFile_data();
    void testTakesNothingAndMakesNoFile();
    void lostLockIsTakenAgainUnlessAnotherHasIt_data();
    void lostLockIsTakenAgainUnlessAnotherHasIt();
    void fileLockStaysHeld();

private:
    void addBackings();
    // The arguments that make this test program play another program using the lock (see main()).
    QStringList otherProgram(const char *verb, Kind kind, Mode mode, const QSqlDatabase &db) const;
    // Whether another program, in a process of its own, can take the lock; it lets go at once.
    Result otherProgramTries(Kind kind, Mode mode, const QSqlDatabase &db) const;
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
        QVERIFY2(server.createDatabase(kOtherShopDatabase, &error), qPrintable(error));
        server.addConnection(QStringLiteral("other shop"), kOtherShopDatabase);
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

QStringList TestProgramLock::otherProgram(const char *verb, Kind kind, Mode mode,
                                          const QSqlDatabase &db) const {
    QStringList arguments{QString::fromLatin1(verb), QString::number(int(kind)), QString::number(int(mode))};
    if (db.driverName() == QLatin1String("QSQLITE"))
        arguments << m_folder.path();
    else
        arguments << db.hostName() << QString::number(db.port()) << db.databaseName();
    return arguments;
}

Result TestProgramLock::otherProgramTries(Kind kind, Mode mode, const QSqlDatabase &db) const {
    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), otherProgram("try", kind, mode, db));
    if (!other.waitForFinished(20000) || other.exitStatus() != QProcess::NormalExit)
        return Result::Failed;
    return static_cast<Result>(other.exitCode());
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
                                         "'advisory' AND classid = ? AND objid = ? AND objsubid = 1 "
                                         "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())")));
        q.addBindValue(key >> 32);
        q.addBindValue(key & 0xffffffff);
        QVERIFY2(q.exec() && q.next() && q.value(0).toBool(), qPrintable(q.lastError().text()));
        q = QSqlQuery();
        db.close();
        QTRY_COMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
        // The first holder's release on its dead connection does no harm.
    } else {
        // Another program, in a process of its own, holds the lock until it is killed.
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     otherProgram("hold", kind, Mode::Exclusive, db));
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
        // The server's refusal in the system's words, never the driver's.
        if (backing == QLatin1String("server"))
            QVERIFY2(error.contains(QStringLiteral("holds no database named 'gone'")), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("QPSQL")), qPrintable(error));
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

void TestProgramLock::changedModeKeepsTheLockHeld_data() {
    addBackings();
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("server") << QStringLiteral("server");
}

// A program holding the database shared takes it to itself and gives it back, the lock held all
// along; the others are other programs in processes of their own.
void TestProgramLock::changedModeKeepsTheLockHeld() {
    QFETCH(QString, backing);
    SETTINGS(backing, db)
    const Kind kind = Kind::Database;
    ProgramLock program(db), third(db);
    QString error;
    // Nothing held, nothing to change.
    QCOMPARE(program.changeMode(Mode::Exclusive, &error), Result::Failed);
    QVERIFY(!error.isEmpty());
    QVERIFY(!program.isHeld());

    QCOMPARE(program.tryAcquire(kind, Mode::Shared), Result::Acquired);
    {
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), otherProgram("hold", kind, Mode::Shared, db));
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
        QCOMPARE(program.changeMode(Mode::Exclusive, &error), Result::Busy);
        QVERIFY(program.isHeld());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(holder.exitCode(), int(Result::Acquired));
    }
    // The refused change left the program's shared lock as it was: with the other program gone it
    // still keeps out an exclusive holder, and it lets in a shared one.
    QCOMPARE(third.tryAcquire(kind, Mode::Exclusive), Result::Busy);
    QCOMPARE(third.tryAcquire(kind, Mode::Shared), Result::Acquired);
    third.release();

    // Alone, the program's own shared lock does not stand in its way.
    QCOMPARE(program.changeMode(Mode::Exclusive, &error), Result::Acquired);
    QCOMPARE(otherProgramTries(kind, Mode::Shared, db), Result::Busy);
    QCOMPARE(otherProgramTries(kind, Mode::Exclusive, db), Result::Busy);
    QCOMPARE(program.changeMode(Mode::Exclusive, &error), Result::Acquired);

    QCOMPARE(program.changeMode(Mode::Shared, &error), Result::Acquired);
    QVERIFY(program.isHeld());
    QCOMPARE(otherProgramTries(kind, Mode::Shared, db), Result::Acquired);
    QCOMPARE(otherProgramTries(kind, Mode::Exclusive, db), Result::Busy);

    program.release();
    QCOMPARE(otherProgramTries(kind, Mode::Exclusive, db), Result::Acquired);
}

// What the change of mode on a server stands on: on one session, the shared and the exclusive
// advisory lock of one key go together, while another session can take neither.
void TestProgramLock::sessionsOwnAdvisoryLocksDoNotConflict() {
    SETTINGS(QStringLiteral("server"), server)
    const QString ownName = QStringLiteral("own"), otherName = QStringLiteral("other");
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(server, ownName);
        QSqlDatabase other = QSqlDatabase::cloneDatabase(server, otherName);
        QVERIFY2(own.open(), qPrintable(own.lastError().text()));
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        const auto call = [](const QSqlDatabase &db, const char *function) {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("SELECT %1(?)").arg(QLatin1String(function))))
                return QVariant();
            q.addBindValue(ProgramLock::serverKey(Kind::TrayPass));
            if (!q.exec() || !q.next())
                return QVariant();
            return q.value(0);
        };
        QVERIFY(call(own, "pg_try_advisory_lock_shared").toBool());
        QVERIFY(call(own, "pg_try_advisory_lock").toBool());
        QVERIFY(call(own, "pg_advisory_unlock_shared").toBool());
        QVERIFY(!call(other, "pg_try_advisory_lock_shared").toBool());
        QVERIFY(call(own, "pg_try_advisory_lock_shared").toBool());
        QVERIFY(call(own, "pg_advisory_unlock").toBool());
        QVERIFY(!call(other, "pg_try_advisory_lock").toBool());
        QVERIFY(call(other, "pg_try_advisory_lock_shared").toBool());
    }
    QSqlDatabase::removeDatabase(ownName);
    QSqlDatabase::removeDatabase(otherName);
}

// A session waiting for the key (none of this system's programs waits, but a person at the server
// may) never keeps a program from giving its exclusive lock back to shared.
void TestProgramLock::changeToSharedPassesAWaitingSession() {
    SETTINGS(QStringLiteral("server"), db)
    const Kind kind = Kind::TrayProgram;
    const qint64 key = ProgramLock::serverKey(kind);
    ProgramLock program(db);
    QCOMPARE(program.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
    std::atomic<bool> waited{false};
    std::unique_ptr<QThread> waiter(QThread::create([&waited, key, name = db.connectionName()] {
        const QString own = QStringLiteral("waiter");
        {
            QSqlDatabase session = QSqlDatabase::cloneDatabase(name, own);
            QSqlQuery q(session);
            if (session.open() && q.prepare(QStringLiteral("SELECT pg_advisory_lock(?)"))) {
                q.addBindValue(key);
                waited = q.exec();
            }
            q = QSqlQuery();
            session.close();
        }
        QSqlDatabase::removeDatabase(own);
    }));
    waiter->start();
    // A 64-bit advisory key shows in pg_locks as its high half and its low half.
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    const auto waiting = [&db, key] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted "
                                 "AND classid = ? AND objid = ? AND objsubid = 1 "
                                 "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"));
        q.addBindValue(key >> 32);
        q.addBindValue(key & 0xffffffff);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    QTRY_COMPARE(waiting(), 1);

    QString error;
    QCOMPARE(program.changeMode(Mode::Shared, &error), Result::Acquired);
    QCOMPARE(waiting(), 1);
    program.release();
    QVERIFY(waiter->wait());
    QVERIFY(waited);
    db.close();
}

void TestProgramLock::testTakesNothingAndMakesNoFile_data() {
    QTest::addColumn<QString>("backing");
    QTest::addColumn<bool>("sharedHolder");
    for (const QString &backing : {QStringLiteral("file"), QStringLiteral("server")}) {
        QTest::addRow("%s, held exclusively", qPrintable(backing)) << backing << false;
        QTest::addRow("%s, held shared", qPrintable(backing)) << backing << true;
    }
}

// The tester asks and leaves everything as it found it: no lock file made where there was none,
// none removed where one is held or left behind, and its own object's lock untouched.
void TestProgramLock::testTakesNothingAndMakesNoFile() {
    QFETCH(QString, backing);
    QFETCH(bool, sharedHolder);
    SETTINGS(backing, db)
    const bool files = backing == QLatin1String("file");
    const Kind kind = Kind::TrayProgram;
    const QString file = m_folder.filePath(ProgramLock::fileName(kind));
    // Left by the tests before, none of which holds it now.
    QFile::remove(file);
    ProgramLock tester(db);
    QString error;
    QCOMPARE(tester.test(kind, &error), Result::Acquired);
    QVERIFY(!QFile::exists(file));
    {
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     otherProgram("hold", kind, sharedHolder ? Mode::Shared : Mode::Exclusive, db));
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
        QCOMPARE(tester.test(kind, &error), Result::Busy);
        QCOMPARE(tester.test(kind, &error), Result::Busy);
        QVERIFY(!tester.isHeld());
        QCOMPARE(QFile::exists(file), files);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(20000));
        QCOMPARE(holder.exitCode(), int(Result::Acquired));
    }
    // Left behind by its holder, the file is held by nobody and stays.
    QCOMPARE(tester.test(kind, &error), Result::Acquired);
    QCOMPARE(QFile::exists(file), files);
    QCOMPARE(otherProgramTries(kind, Mode::Exclusive, db), Result::Acquired);

    // The lock the tester's own object holds is not let go by a test.
    QCOMPARE(tester.tryAcquire(Kind::TrayPass, Mode::Exclusive, &error), Result::Acquired);
    QCOMPARE(tester.test(kind, &error), Result::Acquired);
    QCOMPARE(tester.test(Kind::TrayPass, &error), Result::Busy);
    QVERIFY(tester.isHeld());
    QCOMPARE(otherProgramTries(Kind::TrayPass, Mode::Shared, db), Result::Busy);
}

void TestProgramLock::lostLockIsTakenAgainUnlessAnotherHasIt_data() {
    QTest::addColumn<bool>("anotherTakesIt");
    QTest::addColumn<bool>("otherShopHolds");
    QTest::newRow("nobody else") << false << false;
    QTest::newRow("another holder meanwhile") << true << false;
    QTest::newRow("another shop's database holds the key") << false << true;
}

// On a server the lock goes with its connection; before the work it guards goes on, the holder
// makes sure of it and takes it again, unless another program took it meanwhile.
void TestProgramLock::lostLockIsTakenAgainUnlessAnotherHasIt() {
    QFETCH(bool, anotherTakesIt);
    QFETCH(bool, otherShopHolds);
    SETTINGS(QStringLiteral("server"), db)
    const Kind kind = Kind::TrayProgram;
    ProgramLock otherShop(QSqlDatabase::database(QStringLiteral("other shop"), false));
    if (otherShopHolds)
        QCOMPARE(otherShop.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
    ProgramLock first(db);
    QCOMPARE(first.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
    QCOMPARE(first.ensureHeld(), Result::Acquired);
    QVERIFY(cutHolder(db, kind));
    ProgramLock second(db);
    QString error;
    if (anotherTakesIt) {
        QTRY_COMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Acquired);
        QCOMPARE(first.ensureHeld(&error), Result::Busy);
        QVERIFY(!first.isHeld());
        QVERIFY(second.isHeld());
        QCOMPARE(second.ensureHeld(), Result::Acquired);
        // Gone for good: it is not taken again once the other lets go.
        second.release();
        QCOMPARE(first.ensureHeld(&error), Result::Failed);
        QVERIFY(!first.isHeld());
    } else {
        // Until the server has ended the cut session, the key still shows as that session's.
        QTRY_COMPARE(first.ensureHeld(&error), Result::Acquired);
        QVERIFY(first.isHeld());
        QCOMPARE(second.tryAcquire(kind, Mode::Exclusive), Result::Busy);
        QCOMPARE(otherProgramTries(kind, Mode::Exclusive, db), Result::Busy);
    }
}

// A file lock is not lost while its file is open; a lock let go is not taken again.
void TestProgramLock::fileLockStaysHeld() {
    SETTINGS(QStringLiteral("file"), db)
    ProgramLock lock(db);
    QString error;
    QCOMPARE(lock.ensureHeld(&error), Result::Failed);
    QCOMPARE(lock.tryAcquire(Kind::TrayProgram, Mode::Exclusive), Result::Acquired);
    QCOMPARE(lock.ensureHeld(&error), Result::Acquired);
    QCOMPARE(otherProgramTries(Kind::TrayProgram, Mode::Exclusive, db), Result::Busy);
    lock.release();
    QCOMPARE(lock.ensureHeld(&error), Result::Failed);
    QVERIFY(!error.isEmpty());
}

int main(int argc, char *argv[]) {
    // Started again as "<verb> <kind> <mode> <folder>" or "<verb> <kind> <mode> <host> <port>
    // <database>": plays another program using a lock. "hold" takes it, says "held" and holds it
    // until the test closes its input or kills it; "try" takes it and lets go at once, its exit
    // code the Result.
    const QByteArray verb = argc >= 5 ? QByteArray(argv[1]) : QByteArray();
    if (verb == "hold" || verb == "try") {
        QCoreApplication app(argc, argv);
        const QStringList arguments = app.arguments();
        const auto kind = static_cast<Kind>(arguments.at(2).toInt());
        const auto mode = static_cast<Mode>(arguments.at(3).toInt());
        const QSqlDatabase db = arguments.size() == 5
                                    ? fileConnection(QStringLiteral("held"), arguments.at(4))
                                    : serverConnection(QStringLiteral("held"), arguments.at(4),
                                                       arguments.value(5).toInt(), arguments.value(6));
        ProgramLock lock(db);
        const Result result = lock.tryAcquire(kind, mode);
        if (verb == "try" || result != Result::Acquired)
            return int(result);
        QTextStream(stdout) << "held" << Qt::endl;
        QTextStream(stdin).readLine(); // the lock goes with the object when the test lets this one end
        return int(result);
    }
    QCoreApplication app(argc, argv);
    TestProgramLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programlock.moc"
