#include "Database.h"
#include "DatabaseSettings.h"
#include "MessageRecorder.h"
#include "PostgresServer.h"
#include "ProgramLock.h"
#include "ServerUpdate.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "UpdateRun.h"
#include "UpdaterDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// The updater on a database of a PostgreSQL server: a database an older release made is brought
// up to the model with its rows kept, and nothing changes while the database is in use or
// without a checked backup.
class TestUpdaterServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bringsDatabaseUpToTheModel();
    void refusedWhileAnotherProgramUsesTheDatabase();
    void stopsWhenTheLockIsTakenMeanwhile();
    void nothingChangesWithoutACheckedBackup_data();
    void nothingChangesWithoutACheckedBackup();
    void columnOfAnotherType_data();
    void columnOfAnotherType();
    void timetableGetsItsCounterKey();
    void stockFiguresAddedUnknownOnOldRows();
    void existingBackupIsReplacedOrKept_data();
    void existingBackupIsReplacedOrKept();

private:
    // A program folder with master.mdb and a connection file naming a new Tavex database of the
    // test server, to which an older release's structure is given: the seeded table EmpStatus,
    // Customer.QBSent and the index idx_Job_CustID are missing, Job.Quantity is text, the shift
    // timetable is keyed by its shift, kind and time instead of a counter, and there are
    // customers, a job and a timetable, but no tray program's row and one shipped report fewer.
    bool makeOlderFolder(QTemporaryDir &dir, QString *database);
    // The client programs of the test server, so their version is the server's.
    ServerTools serverTools() const;

    int m_databases = 0;
};

namespace {

const QString kCheck = QStringLiteral("tst_updaterserver_check");

// One value read from a database of the test server; invalid when the query fails.
QVariant queryValue(const QString &database, const QString &sql) {
    QVariant value;
    {
        QString error;
        if (!PostgresServer::shared().openConnection(kCheck, database, &error))
            qWarning("%s", qPrintable(error));
        QSqlQuery q(QSqlDatabase::database(kCheck, false));
        if (q.exec(sql) && q.next())
            value = q.value(0);
    }
    QSqlDatabase::removeDatabase(kCheck);
    return value;
}

bool execAll(const QString &database, const QStringList &statements) {
    bool done = true;
    {
        QString error;
        done = PostgresServer::shared().openConnection(kCheck, database, &error);
        QSqlQuery q(QSqlDatabase::database(kCheck, false));
        for (const QString &sql : statements) {
            if (done && !q.exec(sql)) {
                qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                done = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(kCheck);
    return done;
}

bool hasColumn(const QString &database, const QString &table, const QString &column) {
    return queryValue(database, QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE "
                                               "table_schema = 'public' AND table_name = '%1' AND "
                                               "column_name = '%2'")
                                    .arg(table, column))
               .toInt() == 1;
}

// UpdateServerStructure on a database of the test server with the built model; what it returned,
// or nothing when it set an error.
std::optional<bool> updateStructure(const QString &database) {
    const QString connection = QStringLiteral("tst_updaterserver_structure");
    std::optional<bool> changed;
    QString error;
    if (PostgresServer::shared().openConnection(connection, database, &error)) {
        QSqlDatabase server = QSqlDatabase::database(connection, false);
        ScopedConnection model(QStringLiteral("model"));
        if (model.openModel(masterDatabasePath(), &error)) {
            const bool result = UpdateServerStructure(
                server, model.db(), [](const QString &) {}, &error);
            if (error.isEmpty())
                changed = result;
        }
    }
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    QSqlDatabase::removeDatabase(connection);
    return changed;
}

// A shell script standing in for a client program.
QString script(const QTemporaryDir &dir, const QString &name, const QString &body) {
    const QString path = QDir(dir.path()).filePath(name);
    writeFile(path, QStringLiteral("#!/bin/sh\n") + body + u'\n');
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

} // namespace

void TestUpdaterServer::initTestCase() {
    PostgresServer &server = PostgresServer::shared();
    if (!server.isAvailable())
        QSKIP(qPrintable(server.unavailableReason()));
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
}

ServerTools TestUpdaterServer::serverTools() const {
    const QDir bin(PostgresServer::shared().binDir());
    return {bin.filePath(QStringLiteral("pg_dump")), bin.filePath(QStringLiteral("pg_restore"))};
}

bool TestUpdaterServer::makeOlderFolder(QTemporaryDir &dir, QString *database) {
    PostgresServer &server = PostgresServer::shared();
    *database = QStringLiteral("tst_updaterserver_%1").arg(++m_databases);
    QString error;
    if (!dir.isValid() || !server.createTavexDatabase(*database, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    const QDir folder(dir.path());
    if (!QFile::copy(masterDatabasePath(), folder.filePath(QStringLiteral("master.mdb"))))
        return false;
    return writeFile(folder.filePath(ConnectionFileName()),
                     QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                         .arg(server.host())
                         .arg(server.port())
                         .arg(*database, server.userName())) &&
           execAll(
               *database,
               {QStringLiteral("DROP TABLE EmpStatus"), QStringLiteral("DROP TABLE PendingSend"),
                QStringLiteral("ALTER TABLE Customer DROP COLUMN QBSent"),
                QStringLiteral("DROP INDEX idx_Job_CustID"),
                QStringLiteral("ALTER TABLE Job ALTER COLUMN Quantity DROP DEFAULT"),
                QStringLiteral("ALTER TABLE Job ALTER COLUMN Quantity TYPE text"),
                QStringLiteral("INSERT INTO Customer (CustID, Company) VALUES (41, 'Acme'), (42, 'Brill')"),
                QStringLiteral("INSERT INTO Job (JobNo, CustID, Quantity) VALUES (7, 41, ' 25')"),
                QStringLiteral("DELETE FROM Reports WHERE Name = 'Job Traveler with Notes'"),
                QStringLiteral("DELETE FROM Vorlo"), QStringLiteral("DROP TABLE ShiftsTimer"),
                QStringLiteral("CREATE TABLE shiftstimer (shiftsid bigint NOT NULL, runtime citext NOT NULL, "
                               "runtype citext NOT NULL, PRIMARY KEY (shiftsid, runtype, runtime))"),
                QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES "
                               "(2, '23:30:00', 'Signout'), (2, '05:00:00', 'Signout'), "
                               "(2, '01:00:00', 'Suspend')")});
}

void TestUpdaterServer::bringsDatabaseUpToTheModel() {
    QTemporaryDir dir;
    QString database;
    QVERIFY(makeOlderFolder(dir, &database));
    const auto modelCount = [](const QString &table) {
        ScopedConnection model(QStringLiteral("seeded"));
        QString error;
        if (!model.openModel(masterDatabasePath(), &error))
            return -1;
        QSqlQuery q(model.db());
        return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next() ? q.value(0).toInt()
                                                                                        : -1;
    };
    const int seeded = modelCount(QStringLiteral("EmpStatus"));
    QVERIFY(seeded > 0);

    MessageRecorder boxes;
    QStringList statuses;
    QCOMPARE(RunUpdate(
                 dir.path(), [&](const QString &s) { statuses << s; }, serverTools()),
             0);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Database update complete. Click OK to continue.")});
    QVERIFY(statuses.contains(QStringLiteral("Creating backup before update...")));

    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM EmpStatus")).toInt(), seeded);
    // The model's rows the database lacked, and none twice.
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM Reports")).toInt(),
             modelCount(QStringLiteral("Reports")));
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM Reports WHERE Name = "
                                                 "'Job Traveler with Notes' AND \"default\" = 0 AND OEM = 1"))
                 .toInt(),
             1);
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM Vorlo")).toInt(), 1);
    QCOMPARE(queryValue(database, QStringLiteral("SELECT string_agg(Company || ':' || QBSent, ',' ORDER BY "
                                                 "CustID) FROM Customer WHERE CustID IN (41, 42)"))
                 .toString(),
             QStringLiteral("Acme:0,Brill:0"));
    QCOMPARE(queryValue(database,
                        QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'idx_job_custid'"))
                 .toInt(),
             1);
    // The sends on their way to the accounting package have their table, with its index.
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = "
                                                 "'idx_pendingsend_sendkey'"))
                 .toInt(),
             1);
    QVERIFY(execAll(database, {QStringLiteral("INSERT INTO PendingSend (SendKey, Kind, Quantity) VALUES "
                                              "('Tavex k', 'Bill', 2.5)")}));
    QCOMPARE(queryValue(database, QStringLiteral("SELECT pg_typeof(Quantity)::text || ' ' || Quantity FROM "
                                                 "Job WHERE JobNo = 7"))
                 .toString(),
             QStringLiteral("bigint 25"));

    // The dump is a whole archive of the database as it was before.
    QProcess list;
    list.start(serverTools().restore,
               {QStringLiteral("--list"), QDir(dir.path()).filePath("TavexBACKUP.dump")});
    QVERIFY(list.waitForFinished(60000));
    QCOMPARE(list.exitCode(), 0);
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    QVERIFY2(listing.contains(QStringLiteral(" TABLE public job ")), qPrintable(listing));
    QVERIFY(!listing.contains(QStringLiteral(" TABLE public empstatus ")));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("TavexBACKUP.dump.partial")));

    // A second run finds nothing to do.
    boxes.clear();
    QCOMPARE(updateStructure(database), std::optional<bool>(false));
    QCOMPARE(boxes.texts(), QStringList());
}

void TestUpdaterServer::refusedWhileAnotherProgramUsesTheDatabase() {
    QTemporaryDir dir, other;
    QString database, error;
    QVERIFY(makeOlderFolder(dir, &database));
    // Another folder pointing at the same database, with a program running from it.
    QVERIFY(other.isValid());
    QVERIFY(QFile::copy(QDir(dir.path()).filePath(ConnectionFileName()),
                        QDir(other.path()).filePath(ConnectionFileName())));
    const QString running = QStringLiteral("tst_updaterserver_running");
    SharedConnection program;
    QVERIFY2(OpenProgramDatabase(other.path(), running, &program, &error), qPrintable(error));

    MessageRecorder boxes;
    QCOMPARE(RunUpdate(
                 dir.path(), [](const QString &) {}, serverTools()),
             1);
    CloseProgramDatabase(&program, running);
    QCOMPARE(
        boxes.texts(),
        QStringList{QStringLiteral("The updater cannot be run while the database '%1' on the server '%2' is "
                                   "in use.")
                        .arg(database, PostgresServer::shared().host())});
    QVERIFY(!hasColumn(database, QStringLiteral("customer"), QStringLiteral("qbsent")));
    QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath("TavexBACKUP.dump")));
}

// The updater's lock goes with its session (a restart of the server, a cut). When a program has
// taken the database meanwhile, the update stops before its next step and changes nothing.
void TestUpdaterServer::stopsWhenTheLockIsTakenMeanwhile() {
    QTemporaryDir dir;
    QString database, error;
    QVERIFY(makeOlderFolder(dir, &database));
    const QString running = QStringLiteral("tst_updaterserver_started");
    SharedConnection program;
    const auto takeAway = [&](const QString &status) {
        if (status != QLatin1String("Creating backup before update..."))
            return;
        const QString name = QStringLiteral("tst_updaterserver_ender");
        {
            QVERIFY2(PostgresServer::shared().openConnection(name, database, &error), qPrintable(error));
            const qint64 key = ProgramLock::serverKey(ProgramLock::Kind::Database);
            QSqlQuery end(QSqlDatabase::database(name, false));
            QVERIFY(end.prepare(QStringLiteral(
                "SELECT COUNT(pg_terminate_backend(l.pid, 10000)) FROM pg_locks l JOIN pg_database d ON "
                "d.oid = l.database WHERE l.locktype = 'advisory' AND l.classid = ? AND l.objid = ? AND "
                "l.objsubid = 1 AND d.datname = current_database()")));
            end.addBindValue(key >> 32);
            end.addBindValue(key & 0xffffffff);
            QVERIFY2(end.exec() && end.next(), qPrintable(end.lastError().text()));
            QCOMPARE(end.value(0).toInt(), 1);
        }
        QSqlDatabase::removeDatabase(name);
        // A program starts while the updater's lock is gone.
        QVERIFY2(OpenProgramDatabase(dir.path(), running, &program, &error), qPrintable(error));
    };

    MessageRecorder boxes;
    QCOMPARE(RunUpdate(dir.path(), takeAway, serverTools()), 1);
    QVERIFY(program.db.isValid());
    CloseProgramDatabase(&program, running);
    QCOMPARE(boxes.texts(),
             QStringList{
                 QStringLiteral("Another program has taken the database '%1' on the server '%2' during the "
                                "update.\nNothing has been changed.\n\nThe update has stopped.")
                     .arg(database, PostgresServer::shared().host())});
    QVERIFY(!hasColumn(database, QStringLiteral("customer"), QStringLiteral("qbsent")));
}

void TestUpdaterServer::nothingChangesWithoutACheckedBackup_data() {
    QTest::addColumn<QString>("dump");    // a script's body, or empty for the server's pg_dump
    QTest::addColumn<QString>("restore"); // the same for pg_restore
    QTest::addColumn<QString>("reason");
    QTest::newRow("pg_dump fails") << QStringLiteral("echo 'no such database' >&2; exit 1") << QString()
                                   << QStringLiteral("pg_dump ended with the code 1: no such database");
    QTest::newRow("pg_dump is missing")
        << QStringLiteral("-") << QString() << QStringLiteral("pg_dump could not be started");
    QTest::newRow("the dump is no archive")
        << QStringLiteral("for a; do case \"$a\" in --file=*) echo garbage > \"${a#--file=}\";; esac; done")
        << QString() << QStringLiteral("pg_restore ended with the code 1");
    QTest::newRow("the dump lists no table") << QString() << QStringLiteral("echo ';'; exit 0")
                                             << QStringLiteral("pg_restore finds no table in it");
}

void TestUpdaterServer::nothingChangesWithoutACheckedBackup() {
    QFETCH(QString, dump);
    QFETCH(QString, restore);
    QFETCH(QString, reason);
    QTemporaryDir dir, tools;
    QString database;
    QVERIFY(makeOlderFolder(dir, &database));
    ServerTools used = serverTools();
    if (dump == QLatin1String("-"))
        used.dump = QDir(tools.path()).filePath(QStringLiteral("pg_dump"));
    else if (!dump.isEmpty())
        used.dump = script(tools, QStringLiteral("pg_dump"), dump);
    if (!restore.isEmpty())
        used.restore = script(tools, QStringLiteral("pg_restore"), restore);

    MessageRecorder boxes;
    QCOMPARE(RunUpdate(
                 dir.path(), [](const QString &) {}, used),
             1);
    QCOMPARE(boxes.shown().size(), 1);
    const QString text = boxes.last().text;
    QVERIFY2(
        text.startsWith(QStringLiteral("The backup copy '%1' of the database '%2' on the server '%3' could "
                                       "not be made: ")
                            .arg(shownPath(QDir(dir.path()).filePath("TavexBACKUP.dump")), database,
                                 PostgresServer::shared().host())),
        qPrintable(text));
    QVERIFY2(text.contains(reason), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Nothing has been changed.")));
    QVERIFY(!hasColumn(database, QStringLiteral("customer"), QStringLiteral("qbsent")));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("TavexBACKUP*")}), QStringList());
}

void TestUpdaterServer::columnOfAnotherType_data() {
    QTest::addColumn<QString>("type");   // of Job.Quantity on the server, whose model type is bigint
    QTest::addColumn<QString>("value");  // the quantity of job 7, as SQL
    QTest::addColumn<QString>("reason"); // empty when the column is converted
    QTest::newRow("whole numbers") << QStringLiteral("numeric(19,4)") << QStringLiteral("12") << QString();
    QTest::newRow("a number with decimals")
        << QStringLiteral("double precision") << QStringLiteral("2.5")
        << QStringLiteral("1 of its values have decimals, which bigint cannot hold");
    QTest::newRow("text that is no number") << QStringLiteral("text") << QStringLiteral("'a dozen'")
                                            << QStringLiteral("invalid input syntax for type bigint");
    QTest::newRow("bytes") << QStringLiteral("bytea") << QStringLiteral("'\\x01'")
                           << QStringLiteral("its values cannot all be converted from bytea to bigint");
}

// A column's type is brought to the model's only when every value converts; otherwise it is
// reported and left with its values.
void TestUpdaterServer::columnOfAnotherType() {
    QFETCH(QString, type);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString database;
    QVERIFY(makeOlderFolder(dir, &database));
    QVERIFY(execAll(database,
                    {QStringLiteral("ALTER TABLE Job ALTER COLUMN Quantity TYPE %1 USING NULL").arg(type),
                     QStringLiteral("UPDATE Job SET Quantity = %1 WHERE JobNo = 7").arg(value)}));
    const QVariant before =
        queryValue(database, QStringLiteral("SELECT Quantity::text FROM Job WHERE JobNo = 7"));

    MessageRecorder boxes;
    QCOMPARE(updateStructure(database), std::optional<bool>(true)); // the missing table, column and index
    const QString now = queryValue(database, QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM "
                                                            "pg_attribute WHERE attrelid = 'job'::regclass "
                                                            "AND attname = 'quantity'"))
                            .toString();
    if (reason.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(now, QStringLiteral("bigint"));
        QCOMPARE(
            queryValue(database, QStringLiteral("SELECT Quantity FROM Job WHERE JobNo = 7")).toLongLong(),
            12);
        return;
    }
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unable to update Table 'job'")});
    QVERIFY2(boxes.last().title.contains(
                 QStringLiteral("the column quantity keeps its type %1 instead of bigint: ").arg(type)) &&
                 boxes.last().title.contains(reason),
             qPrintable(boxes.last().title));
    QCOMPARE(now, type);
    QCOMPARE(queryValue(database, QStringLiteral("SELECT Quantity::text FROM Job WHERE JobNo = 7")), before);
}

// The timetable rows get the numbers the tray program keeps them by, the counter becomes the
// key, and the columns of the old key stay indexed, no longer unique.
void TestUpdaterServer::timetableGetsItsCounterKey() {
    QTemporaryDir dir;
    QString database;
    QVERIFY(makeOlderFolder(dir, &database));
    MessageRecorder boxes;
    QCOMPARE(updateStructure(database), std::optional<bool>(true));
    QCOMPARE(boxes.texts(), QStringList());
    const QString rows = QStringLiteral("SELECT string_agg(shiftsid || ' ' || runtime || ' ' || runtype, ',' "
                                        "ORDER BY ID) FROM ShiftsTimer");
    QCOMPARE(queryValue(database, rows).toString(),
             QStringLiteral("2 23:30:00 Signout,2 05:00:00 Signout,2 01:00:00 Suspend"));
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(DISTINCT ID) FROM ShiftsTimer")).toInt(), 3);
    QCOMPARE(
        queryValue(database, QStringLiteral("SELECT string_agg(a.attname, ',') FROM pg_index i "
                                            "JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                            "AND a.attnum = ANY(i.indkey) "
                                            "WHERE i.indrelid = 'shiftstimer'::regclass AND i.indisprimary"))
            .toString(),
        QStringLiteral("id"));
    QCOMPARE(queryValue(database, QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = "
                                                 "'idx_shiftstimer_shiftsid_runtype_runtime'"))
                 .toInt(),
             1);
    // A row the old key would have refused gets the next number.
    QVERIFY(execAll(database, {QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES "
                                              "(2, '23:30:00', 'Signout')")}));
    QCOMPARE(
        queryValue(database, QStringLiteral("SELECT count(*) FROM ShiftsTimer WHERE ID > "
                                            "(SELECT max(ID) FROM ShiftsTimer WHERE runtype = 'Suspend')"))
            .toInt(),
        1);
    QCOMPARE(updateStructure(database), std::optional<bool>(false));
    QCOMPARE(boxes.texts(), QStringList());
}

// An issue's charge to its job and a receipt's stocked quantity come to a database without them as
// columns with no value on the rows already there.
void TestUpdaterServer::stockFiguresAddedUnknownOnOldRows() {
    QTemporaryDir dir;
    QString database;
    QVERIFY(makeOlderFolder(dir, &database));
    QVERIFY(execAll(
        database,
        {QStringLiteral("ALTER TABLE ItemIssue DROP COLUMN FixedCostQty"),
         QStringLiteral("ALTER TABLE POReceived DROP COLUMN QtyStocked"),
         QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, IssueTo, Type) VALUES (1, 10, 4420, "
                        "'Job'), (1, 4, 4420, 'Job')"),
         QStringLiteral("INSERT INTO POReceived (ItemID, QtyRecvd, StockInventory) VALUES (5, 7, 1), "
                        "(5, 15, 0)")}));
    QVERIFY(!hasColumn(database, QStringLiteral("itemissue"), QStringLiteral("fixedcostqty")));
    MessageRecorder boxes;
    QCOMPARE(updateStructure(database), std::optional<bool>(true));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(hasColumn(database, QStringLiteral("itemissue"), QStringLiteral("fixedcostqty")));
    QVERIFY(hasColumn(database, QStringLiteral("poreceived"), QStringLiteral("qtystocked")));
    QCOMPARE(queryValue(database,
                        QStringLiteral("SELECT string_agg(Quantity || ':' || COALESCE(FixedCostQty::text, "
                                       "'null'), ',' ORDER BY ID) FROM ItemIssue"))
                 .toString(),
             QStringLiteral("10:null,4:null"));
    QCOMPARE(
        queryValue(database, QStringLiteral("SELECT string_agg(QtyRecvd || ' ' || StockInventory || ':' || "
                                            "COALESCE(QtyStocked::text, 'null'), ',' ORDER BY ID) FROM "
                                            "POReceived"))
            .toString(),
        QStringLiteral("7 1:null,15 0:null"));
}

void TestUpdaterServer::existingBackupIsReplacedOrKept_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("replaced") << QMessageBox::Yes;
    QTest::newRow("kept") << QMessageBox::No;
}

void TestUpdaterServer::existingBackupIsReplacedOrKept() {
    QFETCH(QMessageBox::StandardButton, answer);
    QTemporaryDir dir;
    QString database, error, copy;
    QVERIFY(makeOlderFolder(dir, &database));
    const QString backup = QDir(dir.path()).filePath(QStringLiteral("TavexBACKUP.dump"));
    QVERIFY(writeFile(backup, "old"));
    const std::optional<DatabaseChoice> choice = ReadDatabaseChoice(dir.path(), &error);
    QVERIFY2(choice, qPrintable(error));

    MessageRecorder boxes;
    boxes.answer(answer);
    const BackupResult result = MakeServerBackup(*choice, backup, serverTools(), &error, &copy);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("TavexBACKUP.dump already exists. Replace it?")});
    QCOMPARE(result, answer == QMessageBox::Yes ? BackupResult::Made : BackupResult::MadeDated);
    QCOMPARE(fileBytes(backup) == "old", answer == QMessageBox::No);
    QCOMPARE(copy == backup, answer == QMessageBox::Yes);
    QVERIFY(QFileInfo(copy).size() > 3);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("TavexBACKUP*")}).size(),
             answer == QMessageBox::Yes ? 1 : 2);
}

QTEST_MAIN(TestUpdaterServer)
#include "tst_updaterserver.moc"
