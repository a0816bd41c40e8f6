// Compacting the shared database on either engine: it gives back the room of deleted rows, keeps
// every other row, and runs only while no other program has the database open.
#include "Compaction.h"
#include "Database.h"
#include "DatabaseSettings.h"
#include "Dialect.h"
#include "PostgresServer.h"
#include "ProgramLock.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

const QString kConnection = QStringLiteral("tst_compaction");
const QString kSecondConnection = QStringLiteral("tst_compaction_second");
const QString kLockConnection = QStringLiteral("tst_compaction_lock");

bool writeFile(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A program folder using one engine: the model database copied as Tavex.mdb, or a connection file
// naming a new database with this system's structure on the test server.
class EngineFolder {
public:
    bool make(const QString &engine, const QString &databaseName, QString *error) {
        m_engine = engine;
        if (engine == QLatin1String("sqlite")) {
            m_sqlite = std::make_unique<TestProgramFolder>(Engine::SQLite, false);
            if (error)
                *error = m_sqlite->error();
            return m_sqlite->isValid();
        }
        m_databaseName = databaseName;
        PostgresServer &server = PostgresServer::shared();
        if (!server.createTavexDatabase(databaseName, error))
            return false;
        const QByteArray text = QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                                    .arg(server.host())
                                    .arg(server.port())
                                    .arg(databaseName, server.userName())
                                    .toUtf8();
        if (writeFile(QDir(m_dir.path()).filePath(ConnectionFileName()), text))
            return true;
        if (error)
            *error = QStringLiteral("cannot write the connection file");
        return false;
    }

    QString path() const { return m_sqlite ? m_sqlite->path() : m_dir.path(); }
    bool isSQLite() const { return m_sqlite != nullptr; }
    QString databasePath() const { return m_sqlite->databasePath(); }

    // The shared database lock as another program takes it.
    std::unique_ptr<ProgramLock> otherProgramsLock() const {
        if (m_sqlite)
            return std::make_unique<ProgramLock>(path());
        return std::make_unique<ProgramLock>(
            PostgresServer::shared().addConnection(kLockConnection, m_databaseName));
    }

    // The arguments that make this test program play another program that tries for the database
    // exclusively (see main()).
    QStringList otherProgramsArguments() const {
        if (m_sqlite)
            return {QStringLiteral("contend"), path()};
        const PostgresServer &server = PostgresServer::shared();
        return {QStringLiteral("contend"), server.host(), QString::number(server.port()), m_databaseName,
                server.userName()};
    }

    // The refusal of a compaction while another program uses the database.
    QString inUseText() const {
        const QString tail = QStringLiteral(" is in use by another program; compaction needs it to itself.");
        if (m_sqlite)
            return QStringLiteral("The database file '%1'").arg(QDir::toNativeSeparators(databasePath())) +
                   tail;
        return QStringLiteral("The database '%1' on the server '%2'")
                   .arg(m_databaseName, PostgresServer::shared().host()) +
               tail;
    }

private:
    QString m_engine;
    QString m_databaseName;
    QTemporaryDir m_dir;
    std::unique_ptr<TestProgramFolder> m_sqlite;
};

qint64 scalar(const QSqlDatabase &db, const QString &sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        qWarning() << sql << query.lastError().text();
        return -1;
    }
    return query.value(0).toLongLong();
}

qint64 manufacturerCount(const QSqlDatabase &db) {
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM manufacturer"));
}

// The room the database takes: the file and its log on SQLite, the table and its indexes on the
// server.
qint64 storageSize(const EngineFolder &folder, const QSqlDatabase &db) {
    if (folder.isSQLite())
        return QFileInfo(folder.databasePath()).size() +
               QFileInfo(folder.databasePath() + QStringLiteral("-wal")).size();
    return scalar(db, QStringLiteral("SELECT pg_total_relation_size('manufacturer')"));
}

// Whether another program could take the database for itself: not while this one holds its shared lock.
ProgramLock::Result exclusiveAttempt(const EngineFolder &folder) {
    ProgramLock::Result result;
    {
        const std::unique_ptr<ProgramLock> lock = folder.otherProgramsLock();
        result = lock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive);
    }
    QSqlDatabase::removeDatabase(kLockConnection);
    return result;
}

// The connection settings from which a process started as another program makes its lock: the
// folder of the database file, or the server's host, port, database and user.
QSqlDatabase lockSettings(const QStringList &arguments) {
    QSqlDatabase settings;
    if (arguments.size() == 3) {
        settings = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kLockConnection);
        settings.setDatabaseName(QDir(arguments.at(2)).filePath(QStringLiteral("Tavex.mdb")));
    } else {
        settings = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kLockConnection);
        settings.setHostName(arguments.at(2));
        settings.setPort(arguments.value(3).toInt());
        settings.setDatabaseName(arguments.value(4));
        settings.setUserName(arguments.value(5));
    }
    return settings;
}

// Renames as the compaction does, except that renaming to one path fails, and, when failBack,
// renaming the previous file back as well.
CompactionRename failingRename(const QString &refusedTarget, bool failBack) {
    return [refusedTarget, failBack](const QString &from, const QString &to, QString *error) {
        const bool back = QFileInfo(from).fileName() == PreviousDatabaseFileName();
        if (QFileInfo(to).absoluteFilePath() == QFileInfo(refusedTarget).absoluteFilePath() &&
            (!back || failBack)) {
            *error = QStringLiteral("Renaming refused.");
            return false;
        }
        QFile::remove(to);
        if (QFile::rename(from, to))
            return true;
        *error = QStringLiteral("Renaming failed.");
        return false;
    };
}

// The same for a program folder with its database in a file.
ProgramLock::Result exclusiveAttempt(const QString &programFolder) {
    return ProgramLock(programFolder).tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive);
}

} // namespace

class TestCompaction : public QObject {
    Q_OBJECT

private:
    // Makes the folder of the row's engine and opens it as a program does; skips a server row
    // when there is no server.
    bool open(EngineFolder *folder, SharedConnection *connection) {
        QFETCH(QString, engine);
        if (engine == QLatin1String("postgresql")) {
            PostgresServer &server = PostgresServer::shared();
            if (!server.isAvailable()) {
                QTest::qSkip(qPrintable(server.unavailableReason()), __FILE__, __LINE__);
                return false;
            }
            [&] { QVERIFY2(server.isRunning(), qPrintable(server.error())); }();
            if (QTest::currentTestFailed())
                return false;
        }
        // Each row gets a database of its own on the shared server.
        static int serial = 0;
        const QString name = QStringLiteral("tst_compaction_%1").arg(++serial);
        QString error;
        [&] {
            QVERIFY2(folder->make(engine, name, &error), qPrintable(error));
            QVERIFY2(OpenProgramDatabase(folder->path(), kConnection, connection, &error), qPrintable(error));
        }();
        return !QTest::currentTestFailed();
    }

    // Adds a large table's worth of rows and deletes all but one of them.
    static void leaveDeletedRoom(const QSqlDatabase &db) {
        {
            Transaction transaction(db);
            QVERIFY2(transaction.isActive(), qPrintable(transaction.error()));
            QSqlQuery insert(db);
            QVERIFY(insert.prepare(QStringLiteral("INSERT INTO manufacturer (company) VALUES (?)")));
            for (int i = 0; i < 2000; ++i) {
                insert.addBindValue(QStringLiteral("Company %1 ").arg(i) + QString(400, QLatin1Char('x')));
                QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
            }
            QVERIFY2(transaction.commit(), qPrintable(transaction.error()));
        }
        QSqlQuery remove(db);
        QVERIFY2(remove.exec(QStringLiteral("DELETE FROM manufacturer WHERE company LIKE 'Company %' "
                                            "AND company NOT LIKE 'Company 7 %'")),
                 qPrintable(remove.lastError().text()));
    }

    static void addEngines() {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

private slots:
    void cleanup() {
        CloseDatabase(kConnection);
        CloseDatabase(kSecondConnection);
    }

    void compactionGivesBackDeletedRoom_data() { addEngines(); }
    // Most of a large table is deleted: deleting leaves its room in the database, compacting gives it
    // back, and the rows kept are all still there.
    void compactionGivesBackDeletedRoom() {
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        const QSqlDatabase &db = connection.db;
        const qint64 before = manufacturerCount(db);
        leaveDeletedRoom(db);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(manufacturerCount(db), before + 1);
        // The deleted rows' pages are in the file itself, not only in its log.
        if (folder.isSQLite())
            QCOMPARE(scalar(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), 0);
        const qint64 sizeBefore = storageSize(folder, db);

        QString error;
        QVERIFY2(CompactDatabase(&connection, &error), qPrintable(error));

        QVERIFY2(storageSize(folder, db) < sizeBefore, qPrintable(QString::number(sizeBefore)));
        if (folder.isSQLite())
            QCOMPARE(scalar(db, QStringLiteral("PRAGMA freelist_count")), 0);
        QCOMPARE(manufacturerCount(db), before + 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM manufacturer WHERE company LIKE "
                                           "'Company 7 x%'")),
                 1);
        // The program is back to holding its shared lock.
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        CloseProgramDatabase(&connection, kConnection);
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Acquired);
    }

    void noOtherProgramGetsInDuringIt_data() { addEngines(); }
    // Another program, in a process of its own, tries again and again to take the database to
    // itself before, while and after this one compacts it: it never gets it, as this program's lock
    // is held all along, shared or exclusive.
    void noOtherProgramGetsInDuringIt() {
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        leaveDeletedRoom(connection.db);
        if (QTest::currentTestFailed())
            return;
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), folder.otherProgramsArguments());
        QVERIFY(other.waitForReadyRead(20000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("trying"));
        QString error;
        QVERIFY2(CompactDatabase(&connection, &error), qPrintable(error));
        other.closeWriteChannel(); // one more attempt, after the compaction, and it stops
        QVERIFY(other.waitForFinished(20000));
        const QByteArray said = other.readAllStandardOutput().trimmed();
        QVERIFY2(said.startsWith("refused "), said.constData());
        CloseProgramDatabase(&connection, kConnection);
    }

    void refusedWhileAnotherProgramUsesIt_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("wholeProgram");
        QTest::newRow("sqlite-lock") << QStringLiteral("sqlite") << false;
        QTest::newRow("sqlite-program") << QStringLiteral("sqlite") << true;
        QTest::newRow("postgresql-lock") << QStringLiteral("postgresql") << false;
        QTest::newRow("postgresql-program") << QStringLiteral("postgresql") << true;
    }
    // Another program holds the shared database lock, by itself or as it does with the database
    // open: the compaction is refused, the caller keeps its own shared lock and its data, and once
    // the other program has gone the compaction runs.
    void refusedWhileAnotherProgramUsesIt() {
        QFETCH(bool, wholeProgram);
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        QString error;
        SharedConnection second;
        std::unique_ptr<ProgramLock> secondLock;
        if (wholeProgram) {
            QVERIFY2(OpenProgramDatabase(folder.path(), kSecondConnection, &second, &error),
                     qPrintable(error));
        } else {
            secondLock = folder.otherProgramsLock();
            QCOMPARE(secondLock->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Shared, &error),
                     ProgramLock::Result::Acquired);
        }
        const qint64 before = manufacturerCount(connection.db);

        QVERIFY(!CompactDatabase(&connection, &error));
        QCOMPARE(error, folder.inUseText());
        QVERIFY(!CompactDatabase(connection.db, &error));
        QCOMPARE(error, folder.inUseText());
        QVERIFY(connection.lock ? connection.lock->isHeld() : connection.serverLock->isHeld());
        QCOMPARE(manufacturerCount(connection.db), before);

        // With the other program gone, this one's own shared lock is still there to keep out others.
        if (wholeProgram)
            CloseProgramDatabase(&second, kSecondConnection);
        secondLock.reset();
        QSqlDatabase::removeDatabase(kLockConnection);
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        QVERIFY2(CompactDatabase(&connection, &error), qPrintable(error));
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        CloseProgramDatabase(&connection, kConnection);
    }

    void stopsWhenItsLockWasTakenAway_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("withReport");
        QTest::newRow("postgresql-report") << QStringLiteral("postgresql") << true;
        QTest::newRow("postgresql-plain") << QStringLiteral("postgresql") << false;
    }
    // On a server the program's lock goes with its session (a restart, a cut). When another program
    // has the database by the time the compaction checks its lock, it stops there and says so.
    void stopsWhenItsLockWasTakenAway() {
        QFETCH(bool, withReport);
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        const qint64 key = ProgramLock::serverKey(ProgramLock::Kind::Database);
        QSqlQuery end(connection.db);
        QVERIFY(end.prepare(QStringLiteral(
            "SELECT COUNT(pg_terminate_backend(l.pid, 10000)) FROM pg_locks l JOIN pg_database d ON "
            "d.oid = l.database WHERE l.locktype = 'advisory' AND l.classid = ? AND l.objid = ? AND "
            "l.objsubid = 1 AND d.datname = current_database()")));
        end.addBindValue(key >> 32);
        end.addBindValue(key & 0xffffffff);
        QVERIFY2(end.exec() && end.next(), qPrintable(end.lastError().text()));
        QCOMPARE(end.value(0).toInt(), 1);
        {
            const std::unique_ptr<ProgramLock> other = folder.otherProgramsLock();
            QTRY_COMPARE(other->tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive),
                         ProgramLock::Result::Acquired);
            if (withReport) {
                const CompactionReport report = CompactProgramDatabase(&connection, kConnection);
                QVERIFY(!report.compacted);
                QCOMPARE(report.step, QStringLiteral("Taking the database for the compaction"));
                QCOMPARE(report.description, folder.inUseText());
            } else {
                QString error;
                QVERIFY(!CompactDatabase(&connection, &error));
                QCOMPARE(error, folder.inUseText());
            }
            QVERIFY(!connection.serverLock->isHeld());
        }
        QSqlDatabase::removeDatabase(kLockConnection);
        CloseProgramDatabase(&connection, kConnection);
    }

    void refusedInsideATransaction_data() { addEngines(); }
    // Neither engine compacts inside a transaction; the refusal leaves the program holding the database
    // shared.
    void refusedInsideATransaction() {
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        QString error;
        {
            Transaction transaction(connection.db);
            QVERIFY2(transaction.isActive(), qPrintable(transaction.error()));
            QVERIFY(!CompactDatabase(&connection, &error));
            QVERIFY2(error.endsWith(QLatin1String(" cannot be compacted while a transaction is open on it.")),
                     qPrintable(error));
            QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        }
        QVERIFY2(CompactDatabase(&connection, &error), qPrintable(error));
        CloseProgramDatabase(&connection, kConnection);
    }
    void programCompactionKeepsRowsAndCounters_data() { addEngines(); }
    // The program's own compaction, as its window runs it: on SQLite through a checked copy that takes
    // the file's place, on the server in place. Every row is kept, the counters of new rows go on where
    // they were, and the program holds its database shared and open again afterwards.
    void programCompactionKeepsRowsAndCounters() {
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        leaveDeletedRoom(connection.db);
        if (QTest::currentTestFailed())
            return;
        const qint64 rows = manufacturerCount(connection.db);
        const qint64 highest = scalar(connection.db, QStringLiteral("SELECT MAX(ID) FROM manufacturer"));
        QStringList files;
        if (folder.isSQLite()) {
            // Left from an earlier run: a copy that never went in, and the file before the last one.
            QVERIFY(writeFile(QDir(folder.path()).filePath(CompactionCopyFileName()), "left over"));
            QVERIFY(writeFile(QDir(folder.path()).filePath(PreviousDatabaseFileName()), "older"));
        }
        // The deleted rows' pages are in the file itself, so its size is the database's.
        if (folder.isSQLite())
            QCOMPARE(scalar(connection.db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), 0);
        const qint64 sizeBefore = folder.isSQLite() ? QFileInfo(folder.databasePath()).size() : 0;

        const CompactionReport report = CompactProgramDatabase(&connection, kConnection);
        QVERIFY2(report.compacted, qPrintable(report.step + QLatin1String(": ") + report.description));
        QVERIFY(report.reopened);

        QVERIFY(connection.db.isOpen());
        QCOMPARE(connection.db.connectionName(), kConnection);
        QCOMPARE(manufacturerCount(connection.db), rows);
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        if (folder.isSQLite()) {
            QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(CompactionCopyFileName())));
            QCOMPARE(QFileInfo(QDir(folder.path()).filePath(PreviousDatabaseFileName())).size(), sizeBefore);
            QVERIFY(QFileInfo(folder.databasePath()).size() < sizeBefore);
            // Opened as at start-up: the compacted copy was written without the log.
            QSqlQuery mode(QStringLiteral("PRAGMA journal_mode"), connection.db);
            QVERIFY(mode.next());
            QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        }
        // The next row gets the number after the highest ever given, deleted ones counted.
        const std::optional<qint64> key =
            InsertReturningKey(connection.db, QStringLiteral("INSERT INTO manufacturer (company) VALUES (?)"),
                               QStringLiteral("ID"), {QStringLiteral("After")});
        QVERIFY(key);
        QVERIFY2(*key > highest, qPrintable(QString::number(*key)));
        QCOMPARE(*key, scalar(connection.db, QStringLiteral("SELECT MAX(ID) FROM manufacturer")));
        CloseProgramDatabase(&connection, kConnection);
    }

    void programCompactionRefusedWhileAnotherProcessHoldsIt_data() { addEngines(); }
    // Another program, in a process of its own, has the database open: the compaction is refused as
    // busy (5), nothing is written beside the file, and this program goes on with its connection.
    void programCompactionRefusedWhileAnotherProcessHoldsIt() {
        EngineFolder folder;
        SharedConnection connection;
        if (!open(&folder, &connection))
            return;
        const qint64 rows = manufacturerCount(connection.db);
        QProcess other;
        QStringList arguments = folder.otherProgramsArguments();
        arguments[0] = QStringLiteral("hold");
        other.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(other.waitForReadyRead(20000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("holding"));

        const CompactionReport report = CompactProgramDatabase(&connection, kConnection);
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(20000));
        QVERIFY(!report.compacted);
        QVERIFY(report.reopened);
        QCOMPARE(report.code, QStringLiteral("5"));
        QCOMPARE(report.step, QStringLiteral("Taking the database for the compaction"));
        QCOMPARE(report.description, folder.inUseText());
        QVERIFY(connection.db.isOpen());
        QCOMPARE(manufacturerCount(connection.db), rows);
        if (folder.isSQLite()) {
            QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(CompactionCopyFileName())));
            QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(PreviousDatabaseFileName())));
        }
        // Still shared: with the other program gone, nobody else takes it while this one runs.
        QCOMPARE(exclusiveAttempt(folder), ProgramLock::Result::Busy);
        CloseProgramDatabase(&connection, kConnection);
    }

    void failedRenameKeepsTheDatabase_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("old file aside") << PreviousDatabaseFileName();
        QTest::newRow("copy in place") << QStringLiteral("Tavex.mdb");
        QTest::newRow("previous is a folder") << QString();
    }
    // A rename of the swap fails: Tavex.mdb is the database it was, open and usable, and the program
    // holds it shared; the failure says which step and that it was the file system's (10).
    void failedRenameKeepsTheDatabase() {
        QFETCH(QString, failing);
        TestProgramFolder folder(Engine::SQLite, false);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        SharedConnection connection;
        QString error;
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &connection, &error), qPrintable(error));
        leaveDeletedRoom(connection.db);
        if (QTest::currentTestFailed())
            return;
        const qint64 rows = manufacturerCount(connection.db);
        CompactionRename rename;
        if (failing.isEmpty()) // a folder of that name, not empty, cannot be replaced by a file
            QVERIFY(QDir(folder.path()).mkpath(PreviousDatabaseFileName() + QStringLiteral("/inside")));
        else
            rename = failingRename(folder.filePath(failing), false);

        const CompactionReport report = CompactProgramDatabase(&connection, kConnection, rename);
        QVERIFY(!report.compacted);
        QVERIFY(report.reopened);
        QCOMPARE(report.code, QStringLiteral("10"));
        QCOMPARE(report.step, QStringLiteral("Putting the compacted copy in place"));
        QVERIFY(!report.description.isEmpty());

        QVERIFY(connection.db.isOpen());
        QCOMPARE(manufacturerCount(connection.db), rows);
        QSqlQuery insert(connection.db);
        QVERIFY2(insert.exec(QStringLiteral("INSERT INTO manufacturer (company) VALUES ('After')")),
                 qPrintable(insert.lastError().text()));
        QVERIFY(!QFileInfo::exists(folder.filePath(CompactionCopyFileName())));
        QCOMPARE(exclusiveAttempt(folder.path()), ProgramLock::Result::Busy);
        CloseProgramDatabase(&connection, kConnection);
    }

    // Neither the copy nor the old file can go back in: the database file is missing, the
    // connection cannot be opened again, and the data is kept in the previous file.
    void databaseKeptWhenNothingGoesBack() {
        TestProgramFolder folder(Engine::SQLite, false);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        SharedConnection connection;
        QString error;
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &connection, &error), qPrintable(error));
        const qint64 rows = manufacturerCount(connection.db);

        const CompactionReport report =
            CompactProgramDatabase(&connection, kConnection, failingRename(folder.databasePath(), true));
        QVERIFY(!report.compacted);
        QVERIFY(!report.reopened);
        QCOMPARE(report.code, QStringLiteral("14"));
        QVERIFY2(report.description.contains(QDir::toNativeSeparators(folder.databasePath())),
                 qPrintable(report.description));
        QVERIFY2(report.description.contains(PreviousDatabaseFileName()), qPrintable(report.description));
        QVERIFY(!connection.db.isOpen());
        CloseProgramDatabase(&connection, kConnection);

        QVERIFY(QFile::rename(folder.filePath(PreviousDatabaseFileName()), folder.databasePath()));
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &connection, &error), qPrintable(error));
        QCOMPARE(manufacturerCount(connection.db), rows);
        CloseProgramDatabase(&connection, kConnection);
    }

    // Another connection of this program still has the file open, so its log stays when the
    // program's connection closes: the copy does not go in (the log would be played into it), and the
    // connection opens again on the file as it was.
    void logLeftOpenStopsTheSwap() {
        TestProgramFolder folder(Engine::SQLite, false);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        SharedConnection connection;
        QString error;
        QVERIFY2(OpenProgramDatabase(folder.path(), kConnection, &connection, &error), qPrintable(error));
        QSqlDatabase second;
        QVERIFY2(OpenDatabaseFile(folder.databasePath(), kSecondConnection, &second, &error),
                 qPrintable(error));
        const qint64 rows = manufacturerCount(second);

        const CompactionReport report = CompactProgramDatabase(&connection, kConnection);
        QVERIFY(!report.compacted);
        QVERIFY(report.reopened);
        QCOMPARE(report.code, QStringLiteral("5"));
        QCOMPARE(report.step, QStringLiteral("Closing the database"));
        QVERIFY(!QFileInfo::exists(folder.filePath(CompactionCopyFileName())));
        QVERIFY(!QFileInfo::exists(folder.filePath(PreviousDatabaseFileName())));
        QCOMPARE(manufacturerCount(connection.db), rows);
        second = QSqlDatabase();
        CloseProgramDatabase(&connection, kConnection);
    }
};

int main(int argc, char *argv[]) {
    // Started again as "hold" with the arguments of "contend" below: plays another program that
    // has the database open. It takes the shared database lock, says "holding", and keeps it until
    // the test closes its input.
    if (argc >= 3 && QByteArray(argv[1]) == "hold") {
        QCoreApplication app(argc, argv);
        const QSqlDatabase settings = lockSettings(app.arguments());
        ProgramLock lock(settings);
        QString error;
        QTextStream out(stdout);
        if (lock.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Shared, &error) !=
            ProgramLock::Result::Acquired) {
            out << "not held " << error << Qt::endl;
            return 1;
        }
        out << "holding" << Qt::endl;
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
        return 0;
    }
    // Started again as "contend <folder>" or "contend <host> <port> <database> <user>": plays
    // another program that tries to take the database exclusively again and again. It says "trying"
    // after its first attempt was refused and keeps on until the test closes its input; then it
    // tries once more and says "refused" and how often. Should it ever get the database, it says
    // "taken" and ends at once.
    if (argc >= 3 && QByteArray(argv[1]) == "contend") {
        QCoreApplication app(argc, argv);
        const QSqlDatabase settings = lockSettings(app.arguments());
        QTextStream out(stdout);
        for (int refused = 0;;) {
            // The test's input closing is the last word; until then, a moment's wait between attempts.
            pollfd input{STDIN_FILENO, POLLIN, 0};
            const bool last = ::poll(&input, 1, refused == 0 ? 0 : 1) > 0;
            ProgramLock lock(settings);
            QString error;
            switch (lock.tryAcquire(ProgramLock::Kind::Database, ProgramLock::Mode::Exclusive, &error)) {
            case ProgramLock::Result::Acquired:
                out << "taken" << Qt::endl;
                return 0;
            case ProgramLock::Result::Busy:
                if (++refused == 1)
                    out << "trying" << Qt::endl;
                break;
            case ProgramLock::Result::Failed:
                out << error << Qt::endl;
                return 1;
            }
            if (last) {
                out << "refused " << refused << Qt::endl;
                return 0;
            }
        }
    }
    QCoreApplication app(argc, argv);
    TestCompaction test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_compaction.moc"
