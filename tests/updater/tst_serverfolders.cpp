// Two program folders, standing for two workstations, whose connection files name one database on
// a server: what one saves the other finds, one tray program runs for both, and the updater of one
// waits for the office program of the other.
#include "Database.h"
#include "DatabaseSettings.h"
#include "Dialect.h"
#include "Globals.h"
#include "LoginRules.h"
#include "MessageRecorder.h"
#include "Password.h"
#include "PostgresServer.h"
#include "ProgramLock.h"
#include "ProgramStart.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "Transaction.h"
#include "TrayProgramHolder.h"
#include "UpdateRun.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The programs are sanitizer builds in the full test run: slow to start.
constexpr int kStartTimeoutMs = 30000;

const QString kDatabase = QStringLiteral("tst_serverfolders");

// A program started from a folder, killed when the test is over whatever the checks did.
class RunningProgram {
public:
    RunningProgram(const QString &folder, const QString &name) {
        const QString copy = QDir(folder).filePath(name);
        if (!QFile::exists(copy) && !QFile::copy(builtProgramPath(name), copy))
            return;
        m_process.setWorkingDirectory(folder);
        m_process.start(copy, {});
        m_process.waitForStarted(kStartTimeoutMs);
    }
    ~RunningProgram() { stop(); }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// Waits up to the start time for a program to hold a lock in the given mode ("ExclusiveLock" or
// "ShareLock"). It looks in the server's table of locks rather than trying the lock: a try would
// hold it for a moment, and a program starting in that moment would take itself for the second.
// Advisory locks belong to one database; the table shows those of every database on the server.
bool becomesHeld(const QSqlDatabase &db, ProgramLock::Kind kind, const QString &mode) {
    const qint64 key = ProgramLock::serverKey(kind);
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral(
                "SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted "
                "AND classid = ? AND objid = ? AND mode = ? AND database = (SELECT oid FROM pg_database "
                "WHERE datname = current_database())")))
            return false;
        query.addBindValue(qint64(quint64(key) >> 32));
        query.addBindValue(qint64(quint32(key)));
        query.addBindValue(mode);
        if (query.exec() && query.next() && query.value(0).toInt() > 0)
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace

class TestServerFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PostgresServer &server = PostgresServer::shared();
        if (!server.isAvailable())
            QSKIP(qPrintable(server.unavailableReason()));
        QVERIFY2(server.isRunning(), qPrintable(server.error()));
        QString error;
        QVERIFY2(server.createTavexDatabase(kDatabase, &error), qPrintable(error));
        SetPasswordHashIterations(16);
        const QString connection =
            QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                .arg(server.host())
                .arg(server.port())
                .arg(kDatabase, server.userName());
        for (QTemporaryDir *folder : {&m_first, &m_second}) {
            QVERIFY(folder->isValid());
            QVERIFY(writeFile(QDir(folder->path()).filePath(ConnectionFileName()), connection));
            // The updater brings the database to the model it finds in its folder.
            QVERIFY(QFile::copy(masterDatabasePath(),
                                QDir(folder->path()).filePath(QStringLiteral("master.mdb"))));
        }
    }

    // Both folders log in to the same users, and a customer saved through one is found through
    // the other.
    void savedInOneFoundInTheOther() {
        SharedConnection first, second;
        QString error;
        QVERIFY2(OpenProgramDatabase(m_first.path(), QStringLiteral("first"), &first, &error),
                 qPrintable(error));
        QVERIFY2(OpenProgramDatabase(m_second.path(), QStringLiteral("second"), &second, &error),
                 qPrintable(error));
        {
            Transaction save(first.db);
            QVERIFY2(save.isActive(), qPrintable(save.error()));
            QVERIFY2(InsertReturningKey(
                         first.db,
                         QStringLiteral("INSERT INTO Users (UserID, UserName, Password) VALUES (?, ?, ?)"),
                         QStringLiteral("ID"), {"Mara", "Mara Lind", HashPassword("cutter5")}, &error),
                     qPrintable(error));
            QVERIFY2(InsertReturningKey(first.db, QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                        QStringLiteral("CustID"), {"Keller Gear Works"}, &error),
                     qPrintable(error));
            QVERIFY(save.commit());
        }
        for (const SharedConnection *folder : {&first, &second})
            QVERIFY2(
                FindLogin(folder->db, QStringLiteral("mara"), QStringLiteral("cutter5"), &error).has_value(),
                qPrintable(error));
        QSqlQuery found(second.db);
        QVERIFY(found.prepare(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE Company = ?")));
        found.addBindValue(QStringLiteral("keller gear works"));
        QVERIFY(found.exec() && found.next());
        QCOMPARE(found.value(0).toInt(), 1);
        found = QSqlQuery();
        CloseProgramDatabase(&first, QStringLiteral("first"));
        CloseProgramDatabase(&second, QStringLiteral("second"));
    }

    // The tray program of the first folder keeps the second folder's from running.
    void secondTrayProgramIsRefused() {
        SharedConnection second;
        QString error;
        QVERIFY2(OpenProgramDatabase(m_second.path(), QStringLiteral("second"), &second, &error),
                 qPrintable(error));
        {
            // The first folder's tray program, played by a process of this test, which says when it
            // holds the lock.
            std::unique_ptr<QProcess> tray = TrayProgramHolder::start(m_first.path());
            QVERIFY(tray);
            MessageRecorder boxes;
            ProgramLock lock(second.db);
            QVERIFY(!TakeTrayProgramLock(&lock, QStringLiteral("Vorlo")));
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral(
                                        "This application is already running on another workstation!")});
            QVERIFY(TrayProgramHolder::stop(*tray));
        }
        {
            // Once the first one has ended, the second one runs.
            MessageRecorder boxes;
            ProgramLock lock(second.db);
            QVERIFY(TakeTrayProgramLock(&lock, QStringLiteral("Vorlo")));
            QVERIFY(boxes.texts().isEmpty());
        }
        CloseProgramDatabase(&second, QStringLiteral("second"));
    }

    // The updater of the second folder refuses while the office program of the first one runs,
    // and runs once it has ended.
    void updaterWaitsForTheOtherFolder() {
        QString error;
        {
            RunningProgram office(m_first.path(), QStringLiteral("Tavex"));
            const QString probe = QStringLiteral("probe");
            {
                const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(m_second.path(), &error);
                QVERIFY2(choice, qPrintable(error));
                QVERIFY2(OpenServerConnection(*choice, probe, &error), qPrintable(error));
                QVERIFY(becomesHeld(QSqlDatabase::database(probe, false), ProgramLock::Kind::Database,
                                    QStringLiteral("ShareLock")));
            }
            CloseDatabase(probe);
            QVERIFY(office.isRunning());
            MessageRecorder boxes;
            QCOMPARE(RunUpdate(
                         m_second.path(), [](const QString &) {}, tools()),
                     1);
            QCOMPARE(
                boxes.texts(),
                QStringList{QStringLiteral("The updater cannot be run while the database '%1' on the server "
                                           "'%2' is in use.")
                                .arg(kDatabase, PostgresServer::shared().host())});
            QVERIFY(!QFileInfo::exists(QDir(m_second.path()).filePath(QStringLiteral("TavexBACKUP.dump"))));
        }
        MessageRecorder boxes;
        QCOMPARE(RunUpdate(
                     m_second.path(), [](const QString &) {}, tools()),
                 0);
        QCOMPARE(boxes.texts(),
                 QStringList{QStringLiteral("Database update complete. Click OK to continue.")});
        QVERIFY(QFileInfo::exists(QDir(m_second.path()).filePath(QStringLiteral("TavexBACKUP.dump"))));
    }

private:
    // The client programs of the test server, so their version is the server's.
    static ServerTools tools() {
        const QDir bin(PostgresServer::shared().binDir());
        return {bin.filePath(QStringLiteral("pg_dump")), bin.filePath(QStringLiteral("pg_restore"))};
    }

    QTemporaryDir m_first;
    QTemporaryDir m_second;
};

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestServerFolders test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_serverfolders.moc"
