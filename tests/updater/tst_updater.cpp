#include "DataAndTypes.h"
#include "DatabaseLock.h"
#include "MessageRecorder.h"
#include "ProgramFolderSetup.h"
#include "SqlText.h"
#include "TableRebuild.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestQueries.h"
#include "UpdateRun.h"
#include "UpdaterDatabase.h"
#include "cUpdateDAO.h"
#include "frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>

// The updater brings a database made by an older release up to the model: an older
// structure with a shop's rows is updated and checked row by row, and the run is
// driven from start to end with the message boxes recorded.
class TestUpdater : public QObject {
    Q_OBJECT

private slots:
    void bringsOlderDatabaseUpToTheModel();
    void timetableGetsItsCounterKey();
    void stockFiguresAddedUnknownOnOldRows();
    void forcedColumnType_data();
    void forcedColumnType();
    void relations_data();
    void relations();
    void failedChangeIsReportedAndLeavesNothing_data();
    void failedChangeIsReportedAndLeavesNothing();
    void uniqueIndexOverRepeatedKeysIsReported();
    void runUpdatesAndKeepsBackup_data();
    void runUpdatesAndKeepsBackup();
    void backupHoldsChangesStillInTheLog();
    void datedBackupNameIsNew();
    void failedWriteKeepsTheOldBackup_data();
    void failedWriteKeepsTheOldBackup();
    void upToDateStructureStillGetsTheModelsRows();
    void runStopsWithNothingChanged_data();
    void runStopsWithNothingChanged();
    void refusedFileLeavesTheFolderAsItWas_data();
    void refusedFileLeavesTheFolderAsItWas();
    void splashStartsTheRunOnce_data();
    void splashStartsTheRunOnce();
    void messageBoxStandsOverTheSplash();
};

namespace {

const QStringList kCribTables{QStringLiteral("Tools"),     QStringLiteral("Types"),
                              QStringLiteral("Locations"), QStringLiteral("CheckOutIn"),
                              QStringLiteral("Scrap"),     QStringLiteral("JobCribhall")};

QString schemaText() {
    return QString::fromUtf8(fileBytes(schemaSqlPath()));
}

// Saved queries of a database, with the dates the updater compares.
QString views(const QStringList &statements, const QStringList &dates) {
    QString sql = statements.join(u'\n') +
                  QStringLiteral("\nCREATE TABLE QueryDates (Name TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, "
                                 "LastUpdated DATETIME);\n");
    for (const QString &d : dates)
        sql += QStringLiteral("INSERT INTO QueryDates VALUES (%1);\n").arg(d);
    return sql;
}

// The structure as an older release had it: no tool crib, no pending sends, one field, one index, the
// tray program's row and one rights code fewer, the quantity of a job as text, a
// rights code under its old name, the shift timetable keyed by its shift, kind and
// time instead of a counter, and saved queries of its own. Empty when the
// structure no longer has what the edits expect.
QString olderSchema() {
    QString sql = schemaText();
    const QString crib = kCribTables.join(u'|');
    const qsizetype before = sql.size();
    sql.remove(QRegularExpression(QStringLiteral("CREATE TABLE (%1) \\([^;]*\\);").arg(crib)));
    sql.remove(QRegularExpression(QStringLiteral("CREATE (?:UNIQUE )?INDEX \\w+ ON (%1) \\([^;]*\\);").arg(crib)));
    if (sql.size() == before)
        return QString();
    const qsizetype withPending = sql.size();
    sql.remove(QRegularExpression(QStringLiteral("CREATE TABLE PendingSend \\([^;]*\\);")));
    sql.remove(QRegularExpression(QStringLiteral("CREATE INDEX \\w+ ON PendingSend \\([^;]*\\);")));
    if (sql.size() == withPending)
        return QString();
    const QList<std::pair<QString, QString>> edits{
        {QStringLiteral("    OpenJobs INTEGER DEFAULT 0,\n    QBSent INTEGER DEFAULT 0\n"),
         QStringLiteral("    OpenJobs INTEGER DEFAULT 0\n")},
        {QStringLiteral("CREATE INDEX idx_Job_CustID ON Job (CustID);\n"), QString()},
        // Customers and vendors from before the package's whole name was kept beside them.
        {QStringLiteral(
             "    InAltPhone TEXT COLLATE NOCASE,\n    QBSent INTEGER DEFAULT 0,\n    -- The accounting "
             "package's own name of the record, whole (Company keeps it cut to its\n    -- length); empty "
             "for a record the package knows by Company.\n    QBName TEXT COLLATE NOCASE\n"),
         QStringLiteral("    InAltPhone TEXT COLLATE NOCASE,\n    QBSent INTEGER DEFAULT 0\n")},
        {QStringLiteral(
             "    AltPhone TEXT COLLATE NOCASE,\n    QBSent INTEGER DEFAULT 0,\n    -- The accounting "
             "package's own name of the record, whole (Company keeps it cut to its\n    -- length); empty "
             "for a record the package knows by Company.\n    QBName TEXT COLLATE NOCASE\n"),
         QStringLiteral("    AltPhone TEXT COLLATE NOCASE,\n    QBSent INTEGER DEFAULT 0\n")},
        {QStringLiteral("    AssemblyJobNo INTEGER,\n    Quantity INTEGER DEFAULT 0,"),
         QStringLiteral("    AssemblyJobNo INTEGER,\n    Quantity TEXT,")},
        {QStringLiteral("INSERT INTO Vorlo (idle) VALUES (0);\n"), QString()},
        {QStringLiteral("('Show Currency Fields', 'ShowDollar', 450)"),
         QStringLiteral("('Show Dollar Amounts', 'ShowDollar', 450)")},
        {QStringLiteral("    ('Tables - Countries', 'mnuCountry', 340),\n"), QString()},
        {QStringLiteral(
             "    ID INTEGER PRIMARY KEY AUTOINCREMENT,\n    shiftsid INTEGER NOT NULL,\n"
             "    runtime TEXT COLLATE NOCASE NOT NULL,\n    runtype TEXT COLLATE NOCASE NOT NULL\n"),
         QStringLiteral(
             "    shiftsid INTEGER NOT NULL,\n    runtime TEXT COLLATE NOCASE NOT NULL,\n"
             "    runtype TEXT COLLATE NOCASE NOT NULL,\n    PRIMARY KEY (shiftsid, runtype, runtime)\n")},
        {QStringLiteral(
             "CREATE INDEX idx_ShiftsTimer_shiftsid_runtype_runtime ON ShiftsTimer (shiftsid, runtype, "
             "runtime);\n"),
         QString()},
    };
    for (const auto &[from, to] : edits) {
        if (sql.count(from) != 1)
            return QString();
        sql.replace(from, to);
    }
    return sql + views({QStringLiteral("CREATE VIEW Stale AS SELECT 1 AS Version;"),
                        QStringLiteral("CREATE VIEW Unchanged AS SELECT 'ours' AS Origin;"),
                        QStringLiteral("CREATE VIEW Retired AS SELECT JobNo, Quantity FROM Job;")},
                       {QStringLiteral("'Stale', '2020-01-01 00:00:00'"),
                        QStringLiteral("'Unchanged', '2024-01-01 00:00:00'"),
                        QStringLiteral("'Retired', '2020-01-01 00:00:00'")});
}

// This release's structure with saved queries that exercise every rule, and one
// more shipped report.
QString modelSchema() {
    return schemaText() +
           QStringLiteral(
               "INSERT INTO Reports (Name, Description, Module, FileName, \"default\", OEM) VALUES "
               "('Customer''s Parts', 'Parts by customer', 'Customers', 'Customer_Parts.rpt', 0, 1);\n") +
           views(
               {QStringLiteral("CREATE VIEW Stale AS SELECT 2 AS Version;"),
                QStringLiteral("CREATE VIEW Unchanged AS SELECT 'model' AS Origin;"),
                QStringLiteral("CREATE VIEW OpenJobs AS SELECT JobNo, Quantity FROM Job WHERE Shipped = 0;"),
                QStringLiteral("CREATE VIEW \"kill - Retired\" AS SELECT 1 AS Gone;"),
                QStringLiteral("CREATE VIEW \"old - Stale\" AS SELECT 0 AS Version;")},
               {QStringLiteral("'Stale', '2024-06-01 00:00:00'"),
                QStringLiteral("'Unchanged', '2024-01-01 00:00:00'"),
                QStringLiteral("'OpenJobs', '2024-06-01 00:00:00'")});
}

bool makeDatabase(const QString &path, const QString &sql) {
    const QString script = path + QStringLiteral(".sql");
    if (!writeFile(script, sql))
        return false;
    QString error;
    const bool ok = CreateDatabaseFromSchema(script, path, &error);
    QFile::remove(script);
    if (!ok)
        qWarning() << error;
    return ok;
}

bool execAll(QSqlDatabase &db, const QStringList &statements) {
    for (const QString &sql : statements) {
        QString why;
        if (!ExecSql(db, sql, {}, &why)) {
            qWarning() << sql << why;
            return false;
        }
    }
    return true;
}

// Reports a shop may hold: shipped ones (OEM 1) that are retired, and its own.
struct ReportRow {
    const char *name;
    const char *module;
    int oem;
    bool stays;
};
const ReportRow kReports[] = {
    {"Spare Parts - Cost Analysis", "Spare Parts", 0, true},
    {"Spare Parts - Cost Analysis", "Spare Parts", 1, false},
    {"Vendor -  Comprehensive", "Vendors", 1, false},
    {"Estimate - Operation", "Estimates", 1, false},
    {"Tool Usage", "Tools", 1, false},
    {"Tool Usage (ours)", "Tools", 0, true},
    {"Tools - Check Out", "Tools", 1, true},
};

// The shop's rows in the older database.
bool addShopRows(QSqlDatabase &db) {
    QStringList rows{
        QStringLiteral("INSERT INTO Job (JobNo, PartNo, Quantity) VALUES (1, 'A-1', '12'), (2, 'B-2', '7'), "
                       "(3, 'C-3', '5')"),
        // The highest job number was given out once and must never come again.
        QStringLiteral("DELETE FROM Job WHERE JobNo = 3"),
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName) VALUES (7, 'Ann')"),
        QStringLiteral("INSERT INTO Customer (Company, QBSent) VALUES ('Acme', NULL)"),
        QStringLiteral("INSERT INTO Vendor (Company, QBSent) VALUES ('Steel Co', NULL)"),
        QStringLiteral("INSERT INTO Terms (Description, NetDue, QBSent) VALUES ('Net 30', 30, NULL)"),
        QStringLiteral("UPDATE SystemSettings SET Vorlo = NULL, CompanyName = 'Precision Parts'"),
        // A night shift's timetable, its rows in the order they were written.
        QStringLiteral(
            "INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) VALUES (2, '23:30:00', 'Signout'), "
            "(2, '05:00:00', 'Signout'), (2, '01:00:00', 'Suspend')"),
    };
    for (const ReportRow &r : kReports)
        rows << QStringLiteral(
                    "INSERT INTO Reports (Name, Module, FileName, OEM) VALUES ('%1', '%2', 'x.rpt', %3)")
                    .arg(QLatin1String(r.name), QLatin1String(r.module))
                    .arg(r.oem);
    return execAll(db, rows);
}

// A program folder with the older database holding a shop's rows, and a model.
struct UpdateFolder {
    QTemporaryDir dir;
    UpdateFiles files{dir.path()};

    // modelSql empty: the model this build ships.
    bool make(const QString &modelSql = QString()) {
        const QString older = olderSchema();
        if (older.isEmpty() || !makeDatabase(files.database, older))
            return false;
        if (modelSql.isEmpty() ? !QFile::copy(masterDatabasePath(), files.model)
                               : !makeDatabase(files.model, modelSql))
            return false;
        ScopedConnection c(QStringLiteral("test"));
        QString why;
        return c.openApplication(files.database, &why) && addShopRows(c.db());
    }
};

QVariant scalar(QSqlDatabase &db, const QString &sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

QStringList names(const QList<SchemaObject> &objects) {
    QStringList out;
    for (const SchemaObject &o : objects)
        out << o.name;
    return out;
}

// Everything a database holds: its structure and every value with its storage class.
QStringList contents(QSqlDatabase &db) {
    QStringList out = column(db, QStringLiteral("SELECT type || ' ' || name || ': ' || coalesce(sql, '') "
                                                "FROM sqlite_master ORDER BY name"));
    for (const SchemaObject &t : ListTables(db) + QList<SchemaObject>{{QueryDatesTable(), {}}}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteName(t.name))))
            continue;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << QStringLiteral("%1=%2").arg(q.value(i).typeName(), q.value(i).toString());
            out << t.name + u' ' + row.join(u',');
        }
    }
    return out;
}

// What one copy counted: tables added and updated, relations added and updated, queries
// added, updated and deleted.
QList<long> counted(const cUpdateDAO &dao) {
    return {dao.lTablesAdded(),  dao.lTablesUpdated(),  dao.lRelationsAdded(), dao.lRelationsUpdated(),
            dao.lQueriesAdded(), dao.lQueriesUpdated(), dao.lQueriesDeleted()};
}

const QStringList kRunStatuses{QStringLiteral("Creating backup before update..."),
                               QStringLiteral("Updating Tavex table structure..."),
                               QStringLiteral("Altering table column types..."),
                               QStringLiteral("Inserting new reports..."),
                               QStringLiteral("Inserting new security objects..."),
                               QStringLiteral("Updating new fields..."),
                               QStringLiteral("Update Complete...")};
const QString kDone = QStringLiteral("Database update complete. Click OK to continue.");
const QString kInUse = QStringLiteral("The updater cannot be run while the database is in use.");
const QString kMissing = QStringLiteral(
    "Can't find file Tavex.mdb.  TavexUpdater must be run from the same directory as Tavex.mdb.");

} // namespace

void TestUpdater::bringsOlderDatabaseUpToTheModel() {
    UpdateFolder folder;
    QVERIFY(folder.make(modelSchema()));
    ScopedConnection app(QStringLiteral("app")), model(QStringLiteral("model"));
    QString why;
    QVERIFY2(model.openModel(folder.files.model, &why), qPrintable(why));
    QVERIFY2(app.openApplication(folder.files.database, &why), qPrintable(why));
    QMap<QString, int> rowsBefore;
    for (const SchemaObject &t : ListTables(app.db()))
        rowsBefore[t.name] = scalar(app.db(), QStringLiteral("SELECT count(*) FROM %1").arg(t.name)).toInt();

    cUpdateDAO dao;
    auto update = [&]() {
        const bool changed = dao.Update(folder.files.model, folder.files.database);
        if (!dao.error().isEmpty())
            qWarning() << dao.error();
        if (changed)
            UpdateDataAndTypes(app.db(), model.db(), [](const QString &) {});
        SetNewFieldDefaults(app.db());
        return changed;
    };
    MessageRecorder boxes;
    QVERIFY(update());
    QCOMPARE(boxes.texts(), QStringList());
    // Seven tables added; Employee, Customer and Vendor got a field, Job an index and ShiftsTimer
    // its counter; one query each added, replaced and deleted.
    QCOMPARE(counted(dao), (QList<long>{7, 5, 0, 0, 1, 1, 1}));
    // A customer and a vendor of before keep no package name: the package knows them by Company.
    QCOMPARE(column(app.db(), QStringLiteral(
                                  "SELECT Company || ' ' || coalesce(QBName, 'none') FROM Customer "
                                  "UNION ALL SELECT Company || ' ' || coalesce(QBName, 'none') FROM Vendor")),
             (QStringList{QStringLiteral("Acme none"), QStringLiteral("Steel Co none")}));

    for (const SchemaObject &t : ListTables(model.db())) {
        QVERIFY2(
            column(app.db(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.name)) ==
                column(model.db(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.name)),
            qPrintable(t.name));
        QStringList indexes = names(ListIndexes(app.db(), t.name)),
                    modelIndexes = names(ListIndexes(model.db(), t.name));
        indexes.sort();
        modelIndexes.sort();
        QCOMPARE(indexes, modelIndexes);
    }
    for (const auto &[table, rows] : rowsBefore.asKeyValueRange())
        if (table != QLatin1String("Reports") && table != QLatin1String("SecurityObjects") &&
            table != QLatin1String("Vorlo"))
            QVERIFY2(scalar(app.db(), QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() == rows,
                     qPrintable(table));

    QCOMPARE(
        column(app.db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name")),
        (QStringList{QStringLiteral("OpenJobs"), QStringLiteral("Stale"), QStringLiteral("Unchanged")}));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT Version FROM Stale")).toInt(), 2);
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT Origin FROM Unchanged")).toString(),
             QStringLiteral("ours"));
    QCOMPARE(
        column(app.db(), QStringLiteral("SELECT Name || ' ' || LastUpdated FROM QueryDates ORDER BY Name")),
        (QStringList{QStringLiteral("OpenJobs 2024-06-01 00:00:00"),
                     QStringLiteral("Stale 2024-06-01 00:00:00"),
                     QStringLiteral("Unchanged 2024-01-01 00:00:00")}));

    // The job quantities became whole numbers under the view that reads them, and
    // the next job still gets a number never handed out before.
    TableText job;
    QVERIFY(ReadTableText(app.db(), QStringLiteral("Job"), &job, &why));
    QCOMPARE(job.declaredType(QStringLiteral("Quantity")), QStringLiteral("INTEGER"));
    QCOMPARE(column(app.db(), QStringLiteral("SELECT typeof(Quantity) || ':' || Quantity FROM OpenJobs")),
             (QStringList{QStringLiteral("integer:12"), QStringLiteral("integer:7")}));
    QCOMPARE(column(app.db(), QStringLiteral("SELECT PartNo FROM Job WHERE Quantity > 10")),
             QStringList{QStringLiteral("A-1")});
    QVERIFY(execAll(app.db(), {QStringLiteral("INSERT INTO Job (PartNo) VALUES ('D-4')")}));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT JobNo FROM Job WHERE PartNo = 'D-4'")).toInt(), 4);
    QVERIFY(execAll(app.db(), {QStringLiteral("DELETE FROM Job WHERE JobNo = 4")}));

    QCOMPARE(column(app.db(),
                    QStringLiteral("SELECT QBSent FROM Employee UNION ALL SELECT QBSent FROM Customer "
                                   "UNION ALL SELECT QBSent FROM Vendor UNION ALL SELECT QBSent FROM Terms "
                                   "UNION ALL SELECT Vorlo FROM SystemSettings")),
             QStringList(5, QStringLiteral("0")));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT CompanyName FROM SystemSettings")).toString(),
             QStringLiteral("Precision Parts"));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT count(*) FROM Vorlo")).toInt(), 1);

    QStringList reports = column(model.db(), QStringLiteral("SELECT Name FROM Reports"));
    for (const ReportRow &r : kReports)
        if (r.stays)
            reports << QLatin1String(r.name);
    reports.sort(Qt::CaseInsensitive);
    QCOMPARE(column(app.db(), QStringLiteral("SELECT Name FROM Reports ORDER BY Name")), reports);
    QCOMPARE(
        column(app.db(), QStringLiteral("SELECT ObjectName || ' ' || SecurityCode FROM SecurityObjects "
                                        "ORDER BY DisplayOrder, ObjectID")),
        column(model.db(), QStringLiteral("SELECT ObjectName || ' ' || SecurityCode FROM SecurityObjects "
                                          "ORDER BY DisplayOrder, ObjectID")));

    // A second run of the same copy finds nothing to do and counts nothing, and seeding
    // again adds nothing.
    const QStringList updated = contents(app.db());
    QVERIFY(!update());
    UpdateDataAndTypes(app.db(), model.db(), [](const QString &) {});
    QCOMPARE(counted(dao), QList<long>(7, 0));
    QCOMPARE(contents(app.db()), updated);
    QCOMPARE(boxes.texts(), QStringList());
}

// The timetable rows get the numbers the tray program keeps them by, in the order they were
// written, and the columns of the old key stay indexed, no longer unique.
void TestUpdater::timetableGetsItsCounterKey() {
    UpdateFolder folder;
    QVERIFY(folder.make());
    ScopedConnection app(QStringLiteral("app"));
    QString why;
    QVERIFY2(app.openApplication(folder.files.database, &why), qPrintable(why));
    const QString rows = QStringLiteral("SELECT ID || ' ' || shiftsid || ' ' || runtime || ' ' || runtype "
                                        "FROM ShiftsTimer ORDER BY ID");
    QVERIFY(!execAll(app.db(), {rows}));

    MessageRecorder boxes;
    cUpdateDAO dao;
    QVERIFY(dao.UpdateTables(folder.files.model, folder.files.database));
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(column(app.db(), rows),
             (QStringList{"1 2 23:30:00 Signout", "2 2 05:00:00 Signout", "3 2 01:00:00 Suspend"}));
    QCOMPARE(
        column(app.db(), QStringLiteral("SELECT name FROM pragma_table_info('ShiftsTimer') WHERE pk > 0")),
        QStringList{"ID"});
    TableText timer;
    QVERIFY(ReadTableText(app.db(), QStringLiteral("ShiftsTimer"), &timer, &why));
    QVERIFY(timer.sql().contains(QLatin1String("AUTOINCREMENT")));
    QCOMPARE(names(ListIndexes(app.db(), QStringLiteral("ShiftsTimer"))),
             QStringList{"idx_ShiftsTimer_shiftsid_runtype_runtime"});
    // A row the old key would have refused; the next number.
    QVERIFY(execAll(app.db(), {QStringLiteral("INSERT INTO ShiftsTimer (shiftsid, runtime, runtype) "
                                              "VALUES (2, '23:30:00', 'Signout')")}));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT max(ID) FROM ShiftsTimer")).toInt(), 4);

    // Once there, the key is left alone.
    const QStringList updated = contents(app.db());
    QVERIFY(!dao.UpdateTables(folder.files.model, folder.files.database));
    QCOMPARE(contents(app.db()), updated);
}

// An issue's charge to its job and a receipt's stocked quantity come to a database without them as
// columns with no value on the rows already there: nobody knows an old issue's charge, and an old
// receipt is stocked as its StockInventory says.
void TestUpdater::stockFiguresAddedUnknownOnOldRows() {
    UpdateFolder folder;
    QVERIFY(folder.make());
    ScopedConnection app(QStringLiteral("app"));
    QString why;
    QVERIFY2(app.openApplication(folder.files.database, &why), qPrintable(why));
    QVERIFY(execAll(app.db(),
                    {QStringLiteral("ALTER TABLE ItemIssue DROP COLUMN FixedCostQty"),
                     QStringLiteral("ALTER TABLE POReceived DROP COLUMN QtyStocked"),
                     QStringLiteral("INSERT INTO ItemIssue (ItemID, Quantity, IssueTo, Type) VALUES (1, 10, "
                                    "4420, 'Job'), (1, 4, 4420, 'Job')"),
                     QStringLiteral("INSERT INTO POReceived (ItemID, QtyRecvd, StockInventory) VALUES (5, 7, "
                                    "1), (5, 15, 0)")}));

    cUpdateDAO dao;
    QVERIFY(dao.UpdateTables(folder.files.model, folder.files.database));
    QCOMPARE(column(app.db(), QStringLiteral("SELECT Quantity || ':' || typeof(FixedCostQty) FROM ItemIssue "
                                             "ORDER BY ID")),
             (QStringList{"10.0:null", "4.0:null"}));
    QCOMPARE(column(app.db(), QStringLiteral("SELECT QtyRecvd || ' ' || StockInventory || ':' || "
                                             "typeof(QtyStocked) FROM POReceived ORDER BY ID")),
             (QStringList{"7.0 1:null", "15.0 0:null"}));
    // New rows take the figures.
    QVERIFY(execAll(app.db(), {QStringLiteral("UPDATE POReceived SET QtyStocked = 6, StockInventory = 1 "
                                              "WHERE QtyRecvd = 15")}));
    QCOMPARE(scalar(app.db(), QStringLiteral("SELECT QtyStocked FROM POReceived WHERE QtyRecvd = 15")).toInt(),
             6);
}

void TestUpdater::forcedColumnType_data() {
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("forced");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("declaredAfter");
    QTest::addColumn<QStringList>("stored");
    const int longType = int(ForcedType::Long), money = int(ForcedType::Currency),
              text = int(ForcedType::Text);
    const int changed = int(TypeChange::Changed), refused = int(TypeChange::Refused);
    QTest::newRow("text to whole number") << "TEXT" << QVariantList{"12", "7"} << longType << changed
                                          << "INTEGER" << QStringList{"integer:12", "integer:7"};
    QTest::newRow("blank text has no value") << "TEXT" << QVariantList{"12", " "} << longType << changed
                                             << "INTEGER" << QStringList{"integer:12", "null:"};
    QTest::newRow("text that is no number") << "TEXT" << QVariantList{"12", "abc"} << longType << refused
                                            << "TEXT" << QStringList{"text:12", "text:abc"};
    QTest::newRow("fraction is no whole number")
        << "NUMERIC" << QVariantList{12.5} << longType << refused << "NUMERIC" << QStringList{"real:12.5"};
    QTest::newRow("money to four places") << "DOUBLE" << QVariantList{1.23456, 2} << money << changed
                                          << "REAL" << QStringList{"real:1.2346", "real:2.0"};
    QTest::newRow("number to text") << "INTEGER" << QVariantList{12} << text << changed << "TEXT"
                                    << QStringList{"text:12"};
    QTest::newRow("already so") << "INTEGER" << QVariantList{5} << longType
                                << int(TypeChange::AlreadyDeclared) << "INTEGER" << QStringList{"integer:5"};
}

void TestUpdater::forcedColumnType() {
    QFETCH(QString, declared);
    QFETCH(QVariantList, values);
    QFETCH(int, forced);
    QFETCH(int, result);
    QFETCH(QString, declaredAfter);
    QFETCH(QStringList, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavex.mdb"));
    QVERIFY(makeDatabase(
        path, QStringLiteral("CREATE TABLE SystemSettings (Vorlo INTEGER);\n"
                             "CREATE TABLE Item (ID INTEGER PRIMARY KEY AUTOINCREMENT, Amount %1 DEFAULT 0,\n"
                             "    Note TEXT COLLATE NOCASE);\n"
                             "CREATE INDEX idx_Item_Amount ON Item (Amount);\n"
                             "CREATE TRIGGER Item_Noted AFTER INSERT ON item BEGIN\n"
                             "    UPDATE Item SET Note = 'new' WHERE ID = NEW.ID AND Note IS NULL; END;\n"
                             "CREATE VIEW ItemView AS SELECT ID, Amount FROM Item;\n")
                  .arg(declared)));
    ScopedConnection c(QStringLiteral("test"));
    QString why;
    QVERIFY2(c.openApplication(path, &why), qPrintable(why));
    for (const QVariant &v : values)
        QVERIFY(ExecSql(c.db(), QStringLiteral("INSERT INTO Item (Amount) VALUES (?)"), {v}));
    QVERIFY(execAll(c.db(), {QStringLiteral("INSERT INTO Item (Amount) VALUES (NULL)"),
                             QStringLiteral("DELETE FROM Item WHERE Amount IS NULL")}));

    const ColumnType type = ColumnTypeFor(ForcedType(forced));
    QCOMPARE(int(ChangeColumnType(c.db(), QStringLiteral("item"), QStringLiteral("AMOUNT"), type, &why)),
             result);
    TableText item;
    QVERIFY(ReadTableText(c.db(), QStringLiteral("Item"), &item, &why));
    QCOMPARE(item.declaredType(QStringLiteral("Amount")), declaredAfter);
    if (result == int(TypeChange::Changed))
        QCOMPARE(item.collation(QStringLiteral("Amount")), type.collation);
    QCOMPARE(
        column(c.db(), QStringLiteral(
                           "SELECT typeof(Amount) || ':' || coalesce(Amount, '') FROM ItemView ORDER BY ID")),
        stored);
    // Everything else of the table is as it was: notes, index, trigger (named on the table
    // in another case), counter.
    QCOMPARE(column(c.db(), QStringLiteral("SELECT DISTINCT Note FROM Item")), QStringList{"new"});
    QCOMPARE(names(ListIndexes(c.db(), QStringLiteral("Item"))), QStringList{"idx_Item_Amount"});
    QVERIFY(execAll(c.db(), {QStringLiteral("INSERT INTO Item (Amount) VALUES (1)")}));
    QCOMPARE(scalar(c.db(),
                    QStringLiteral("SELECT max(ID) || Note FROM Item WHERE ID = (SELECT max(ID) FROM Item)"))
                 .toString(),
             QStringLiteral("%1new").arg(values.size() + 2));
}

void TestUpdater::relations_data() {
    QTest::addColumn<QString>("appConstraint");
    QTest::addColumn<int>("secondParent");
    QTest::addColumn<QList<long>>("relationCounts"); // relations added, updated
    QTest::addColumn<bool>("made");
    QTest::newRow("missing relation is made") << QString() << 1 << QList<long>{1, 0} << true;
    QTest::newRow("rows that break it keep the table") << QString() << 9 << QList<long>{1, 0} << false;
    QTest::newRow("relation of the same name is replaced")
        << QStringLiteral(",\n    CONSTRAINT ChildParent FOREIGN KEY (ParentID) REFERENCES Parent (ID) "
                          "ON DELETE CASCADE")
        << 1 << QList<long>{0, 1} << true;
}

void TestUpdater::relations() {
    QFETCH(QString, appConstraint);
    QFETCH(int, secondParent);
    QFETCH(QList<long>, relationCounts);
    QFETCH(bool, made);
    const QString structure = QStringLiteral(
        "CREATE TABLE SystemSettings (Vorlo INTEGER);\n"
        "CREATE TABLE Parent (ID INTEGER PRIMARY KEY, Name TEXT);\n"
        "CREATE TABLE Child (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID INTEGER, Note TEXT%1);\n"
        "CREATE INDEX idx_Child_ParentID ON Child (ParentID);\n");
    const QString relation =
        QStringLiteral(",\n    CONSTRAINT ChildParent FOREIGN KEY (ParentID) REFERENCES Parent (ID)");
    QTemporaryDir dir;
    const UpdateFiles files(dir.path());
    QVERIFY(makeDatabase(files.model, structure.arg(relation)));
    QVERIFY(makeDatabase(files.database, structure.arg(appConstraint)));
    {
        ScopedConnection c(QStringLiteral("rows"));
        QString why;
        QVERIFY(c.openApplication(files.database, &why));
        QVERIFY(execAll(
            c.db(),
            {QStringLiteral("INSERT INTO Parent VALUES (1, 'p')"),
             QStringLiteral("INSERT INTO Child VALUES (1, 1, 'a'), (2, %1, 'b')").arg(secondParent)}));
    }
    auto childText = [&]() {
        ScopedConnection c(QStringLiteral("read"));
        QString why;
        TableText text;
        if (c.openApplication(files.database, &why))
            ReadTableText(c.db(), QStringLiteral("Child"), &text, &why);
        return text;
    };
    TableText modelChild;
    QVERIFY(modelChild.parse(structure.arg(relation).split(u';')[2]));

    cUpdateDAO dao;
    QVERIFY(dao.Update(files.model, files.database));
    QCOMPARE(counted(dao).mid(2, 2), relationCounts);
    const TableText child = childText();
    QStringList keys;
    for (const ForeignKeyText &k : child.foreignKeys())
        keys << k.signature;
    QCOMPARE(keys, made ? QStringList{modelChild.foreignKeys().first().signature} : QStringList());
    ScopedConnection c(QStringLiteral("check"));
    QString why;
    QVERIFY(c.openApplication(files.database, &why));
    QCOMPARE(column(c.db(), QStringLiteral("SELECT ID || ParentID || Note FROM Child")),
             (QStringList{"11a", QStringLiteral("2%1b").arg(secondParent)}));
    QCOMPARE(names(ListIndexes(c.db(), QStringLiteral("Child"))), QStringList{"idx_Child_ParentID"});
    c.close();

    // Every run counts the model's relations, but a database that has them is left as it is.
    QVERIFY(dao.UpdateRelations());
    QCOMPARE(counted(dao).mid(2, 2), made ? (QList<long>{0, 1}) : (QList<long>{1, 0}));
    QCOMPARE(childText().sql(), child.sql());
}

void TestUpdater::failedChangeIsReportedAndLeavesNothing_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("table whose index name is taken")
        << "CREATE TABLE NewTable (ID INTEGER PRIMARY KEY, Name TEXT);\n"
           "CREATE INDEX idx_Name ON NewTable (Name);\n"
        << "CREATE TABLE Other (Name TEXT);\nCREATE INDEX idx_Name ON Other (Name);\n"
        << "Unable to add Table 'NewTable'"
        << " Can't Add - index idx_Name already exists";
    QTest::newRow("query whose name is taken") << "CREATE VIEW Other AS SELECT 1 AS One;\n"
                                               << "CREATE TABLE Other (Name TEXT);\n"
                                               << "Unable to add query 'Other'\n\nSELECT 1 AS One"
                                               << " Can't Add - table Other already exists";
}

void TestUpdater::failedChangeIsReportedAndLeavesNothing() {
    QFETCH(QString, model);
    QFETCH(QString, app);
    QFETCH(QString, text);
    QFETCH(QString, title);
    const QString settings = QStringLiteral("CREATE TABLE SystemSettings (Vorlo INTEGER);\n");
    QTemporaryDir dir;
    const UpdateFiles files(dir.path());
    QVERIFY(makeDatabase(files.model, settings + model));
    QVERIFY(makeDatabase(files.database, settings + app));
    ScopedConnection c(QStringLiteral("check"));
    QString why;
    QVERIFY(c.openApplication(files.database, &why));
    const QStringList before = contents(c.db());

    MessageRecorder boxes;
    cUpdateDAO dao;
    QVERIFY(!dao.Update(files.model, files.database));
    QCOMPARE(boxes.texts(), QStringList{text});
    QCOMPARE(boxes.last().title, title);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(contents(c.db()), before);
}

void TestUpdater::uniqueIndexOverRepeatedKeysIsReported() {
    const QString settings = QStringLiteral("CREATE TABLE SystemSettings (Vorlo INTEGER);\n");
    const QString users = QStringLiteral("CREATE TABLE Users (ID INTEGER PRIMARY KEY AUTOINCREMENT, UserID "
                                         "TEXT COLLATE NOCASE, UserName TEXT);\n");
    QTemporaryDir dir;
    const UpdateFiles files(dir.path());
    QVERIFY(makeDatabase(
        files.model, settings + users +
                         "CREATE UNIQUE INDEX idx_Users_UserID_Unique ON Users (UserID COLLATE NOCASE);\n"
                         "CREATE INDEX idx_Users_UserName ON Users (UserName);\n"
                         "CREATE TABLE Shifts (ID INTEGER PRIMARY KEY, Name TEXT, Hours REAL DEFAULT 0);\n"));
    // Login names that differ only in case, and users without one (NULLs never collide).
    QVERIFY(makeDatabase(files.database,
                         settings + users +
                             "CREATE TABLE Shifts (ID INTEGER PRIMARY KEY, Name TEXT);\n"
                             "INSERT INTO Users (UserID, UserName) VALUES ('admin', 'A'), ('bob', 'B'), "
                             "('carl', 'C'), ('ADMIN', 'D'), ('Bob', 'E'), ('BOB', 'F'), (NULL, 'G'), "
                             "(NULL, 'H');\n"));
    ScopedConnection c(QStringLiteral("check"));
    QString why;
    QVERIFY2(c.openApplication(files.database, &why), qPrintable(why));
    const QStringList rowsBefore =
        column(c.db(), QStringLiteral("SELECT ID || ' ' || coalesce(UserID, '') FROM Users ORDER BY ID"));

    MessageRecorder boxes;
    cUpdateDAO dao;
    QVERIFY(dao.Update(files.model, files.database));
    QCOMPARE(
        boxes.texts(),
        QStringList{"Unable to add the unique index 'idx_Users_UserID_Unique' to Table 'Users': these "
                    "values of UserID occur in more than one row:\n\n'ADMIN' (2 rows)\n'BOB' (3 rows)\n\n"
                    "The rest of the update goes on. Make the values differ and run the update again."});
    QCOMPARE(boxes.last().title, QStringLiteral(" Can't Update - duplicate values"));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    // No row merged or lost; the unique index is missing, everything else was done.
    QCOMPARE(
        column(c.db(), QStringLiteral("SELECT ID || ' ' || coalesce(UserID, '') FROM Users ORDER BY ID")),
        rowsBefore);
    QCOMPARE(names(ListIndexes(c.db(), QStringLiteral("Users"))), QStringList{"idx_Users_UserName"});
    QVERIFY(column(c.db(), QStringLiteral("SELECT name FROM pragma_table_info('Shifts')"))
                .contains(QStringLiteral("Hours")));
    QCOMPARE(dao.lTablesAdded(), 0);
    QCOMPARE(dao.lTablesUpdated(), 2);

    // Once the names differ, the next run makes the index, which then refuses a repeat.
    QVERIFY(execAll(c.db(), {QStringLiteral("UPDATE Users SET UserID = UserID || ID WHERE UserID IS NOT NULL "
                                            "AND UserID <> 'carl'")}));
    boxes.clear();
    QVERIFY(dao.Update(files.model, files.database));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!execAll(c.db(), {QStringLiteral("INSERT INTO Users (UserID) VALUES ('CARL')")}));
}

void TestUpdater::runUpdatesAndKeepsBackup_data() {
    QTest::addColumn<QByteArray>("oldBackup");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("leftOverLockFile");
    QTest::newRow("first update") << QByteArray() << true << false;
    QTest::newRow("lock file of a crashed program") << QByteArray() << true << true;
    QTest::newRow("old backup replaced") << QByteArray("last year's backup") << true << false;
    QTest::newRow("old backup kept") << QByteArray("last year's backup") << false << false;
}

void TestUpdater::runUpdatesAndKeepsBackup() {
    QFETCH(QByteArray, oldBackup);
    QFETCH(bool, replace);
    QFETCH(bool, leftOverLockFile);
    UpdateFolder folder;
    QVERIFY(folder.make());
    const UpdateFiles &files = folder.files;
    if (!oldBackup.isEmpty()) {
        QFile f(files.backup);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oldBackup) == oldBackup.size());
    }
    if (leftOverLockFile) {
        QFile f(files.lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray database = fileBytes(files.database);

    MessageRecorder boxes;
    QStringList expected;
    if (!oldBackup.isEmpty()) {
        boxes.answer(replace ? QMessageBox::Yes : QMessageBox::No);
        expected << QStringLiteral("TavexBACKUP.mdb already exists. Replace it?");
    }
    expected << kDone;
    QStringList statuses;
    QCOMPARE(RunUpdate(folder.dir.path(), [&](const QString &s) { statuses << s; }), 0);
    QCOMPARE(boxes.texts(), expected);
    QCOMPARE(boxes.last().title, QStringLiteral("Tavex Update"));
    QCOMPARE(boxes.last().icon, QMessageBox::NoIcon);
    QCOMPARE(statuses, kRunStatuses);
    QCOMPARE(fileBytes(files.backup), oldBackup.isEmpty() || replace ? database : oldBackup);
    // Keeping the old backup still leaves a copy of the database as it was before the
    // update changed it, under a dated name.
    const QStringList dated = QDir(folder.dir.path()).entryList({QStringLiteral("TavexBACKUP-*")});
    QCOMPARE(dated.size(), replace ? 0 : 1);
    if (!replace) {
        QVERIFY2(QRegularExpression(QStringLiteral("^TavexBACKUP-\\d{4}-\\d\\d-\\d\\d-\\d{4}\\.mdb$"))
                     .match(dated.first())
                     .hasMatch(),
                 qPrintable(dated.first()));
        QCOMPARE(fileBytes(folder.dir.filePath(dated.first())), database);
    }
    QVERIFY(fileBytes(files.database) != database);
    QCOMPARE(QDir(folder.dir.path()).entryList({QStringLiteral("*.partial")}), QStringList());

    ScopedConnection c(QStringLiteral("check"));
    QString why;
    QVERIFY2(c.openApplication(files.database, &why), qPrintable(why));
    for (const QString &table : kCribTables)
        QVERIFY2(scalar(c.db(), QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt() == 0,
                 qPrintable(table));
    QCOMPARE(column(c.db(), QStringLiteral("SELECT Quantity FROM Job")), (QStringList{"12", "7"}));
    QCOMPARE(scalar(c.db(), QStringLiteral("SELECT Company FROM Customer")).toString(),
             QStringLiteral("Acme"));
}

void TestUpdater::upToDateStructureStillGetsTheModelsRows() {
    // A database whose structure is already the model's (or whose earlier run stopped
    // after the structure) must still get the model's new catalogue rows.
    QTemporaryDir dir;
    const UpdateFiles files{dir.path()};
    QVERIFY(QFile::copy(masterDatabasePath(), files.model));
    QVERIFY(QFile::copy(masterDatabasePath(), files.database));
    QFile::setPermissions(files.model, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(files.database, QFile::ReadOwner | QFile::WriteOwner);
    {
        ScopedConnection model(QStringLiteral("model-edit"));
        QString why;
        QVERIFY2(model.openApplication(files.model, &why), qPrintable(why));
        QVERIFY(execAll(model.db(),
                        {QStringLiteral("INSERT INTO Reports (Name, Module, FileName, OEM) "
                                        "VALUES ('Jobs - Late', 'Jobs', 'Late.rpt', 1)"),
                         QStringLiteral("INSERT INTO SecurityObjects (ObjectName, SecurityCode, "
                                        "DisplayOrder) VALUES ('Modules - Late Jobs', 'mnuLate', 999)")}));
        ScopedConnection app(QStringLiteral("app-edit"));
        QVERIFY2(app.openApplication(files.database, &why), qPrintable(why));
        QVERIFY(execAll(app.db(), {QStringLiteral("DELETE FROM Vorlo")}));
    }
    MessageRecorder boxes;
    QCOMPARE(RunUpdate(dir.path(), [](const QString &) {}), 0);
    QCOMPARE(boxes.texts(), QStringList{kDone});
    ScopedConnection c(QStringLiteral("check"));
    QString why;
    QVERIFY2(c.openApplication(files.database, &why), qPrintable(why));
    QCOMPARE(
        scalar(c.db(), QStringLiteral("SELECT count(*) FROM Reports WHERE Name = 'Jobs - Late'")).toInt(), 1);
    QCOMPARE(
        scalar(c.db(), QStringLiteral("SELECT count(*) FROM SecurityObjects WHERE SecurityCode = 'mnuLate'"))
            .toInt(),
        1);
    QCOMPARE(scalar(c.db(), QStringLiteral("SELECT count(*) FROM Vorlo")).toInt(), 1);
}

void TestUpdater::backupHoldsChangesStillInTheLog() {
    UpdateFolder folder;
    QVERIFY(folder.make());
    ScopedConnection writer(QStringLiteral("writer"));
    QString why;
    QVERIFY(writer.openApplication(folder.files.database, &why));
    QVERIFY(
        execAll(writer.db(), {QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                              QStringLiteral("INSERT INTO Customer (Company) VALUES ('Only in the log')")}));
    QVERIFY(QFileInfo(folder.files.database + QStringLiteral("-wal")).size() > 0);

    QCOMPARE(MakeBackup(folder.files, &why), BackupResult::Made);
    // The backup alone, without any log beside it, holds the change.
    QTemporaryDir restored;
    const QString copy = restored.filePath(QStringLiteral("Tavex.mdb"));
    QVERIFY(QFile::copy(folder.files.backup, copy));
    ScopedConnection reader(QStringLiteral("reader"));
    QVERIFY(reader.openApplication(copy, &why));
    QCOMPARE(scalar(reader.db(),
                    QStringLiteral("SELECT count(*) FROM Customer WHERE Company = 'Only in the log'")),
             QVariant(1));
}

void TestUpdater::datedBackupNameIsNew() {
    QTemporaryDir dir;
    const UpdateFiles files(dir.path());
    const QDateTime at(QDate(2026, 12, 17), QTime(20, 38, 59));
    for (const char *name : {"TavexBACKUP-2026-12-17-2038.mdb", "TavexBACKUP-2026-12-17-2038-2.mdb",
                             "TavexBACKUP-2026-12-17-2038-3.mdb"}) {
        const QString path = DatedBackupPath(files, at);
        QCOMPARE(path, dir.filePath(QLatin1String(name)));
        QFile taken(path);
        QVERIFY(taken.open(QIODevice::WriteOnly));
    }
}

void TestUpdater::failedWriteKeepsTheOldBackup_data() {
    QTest::addColumn<int>("failure"); // 0: fewer bytes written than given, else errno of a failed write
    QTest::addColumn<QString>("why");
    QTest::newRow("short write") << 0 << "the disk is full";
    QTest::newRow("no space left") << ENOSPC << "the disk is full";
    QTest::newRow("device error") << EIO << QString::fromLocal8Bit(std::strerror(EIO));
}

void TestUpdater::failedWriteKeepsTheOldBackup() {
    QFETCH(int, failure);
    QFETCH(QString, why);
    UpdateFolder folder;
    QVERIFY(folder.make());
    const UpdateFiles &files = folder.files;
    const QByteArray oldBackup("last year's backup");
    {
        QFile f(files.backup);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oldBackup) == oldBackup.size());
    }
    // The disk fills up part of the way into the copy.
    const BackupWriter fillsUp = [&](QFile &file, const QByteArray &data) -> qint64 {
        if (failure != 0) {
            errno = failure;
            return -1;
        }
        return file.write(data.left(data.size() / 2));
    };
    MessageRecorder boxes;
    boxes.answer(QMessageBox::Yes);
    QString error, copy;
    QCOMPARE(MakeBackup(files, &error, &copy, fillsUp), BackupResult::Failed);
    QCOMPARE(error,
             QStringLiteral("The backup copy '%1' of '%2' could not be made: %3.")
                 .arg(QDir::toNativeSeparators(files.backup), QDir::toNativeSeparators(files.database), why));
    QCOMPARE(copy, QString());
    QCOMPARE(fileBytes(files.backup), oldBackup);
    QCOMPARE(QDir(folder.dir.path()).entryList({QStringLiteral("*.partial")}), QStringList());
}

void TestUpdater::runStopsWithNothingChanged_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("database missing") << "no database" << kMissing;
    QTest::newRow("database in use") << "in use" << kInUse;
    QTest::newRow("backup name taken by a folder") << "backup folder"
                                                   << "The backup copy";
    QTest::newRow("copy cannot be written") << "partial folder"
                                            << "The backup copy";
    QTest::newRow("model missing") << "no model"
                                   << "The model database";
}

void TestUpdater::runStopsWithNothingChanged() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    UpdateFolder folder;
    QVERIFY(folder.make());
    const UpdateFiles &files = folder.files;
    QProcess holder;
    const auto endHolder = qScopeGuard([&] {
        holder.kill();
        holder.waitForFinished();
    });
    if (situation == QLatin1String("no database")) {
        QVERIFY(QFile::remove(files.database));
    } else if (situation == QLatin1String("in use")) {
        // Another program, in a process of its own, has the database open.
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("hold"), files.lock});
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
    } else if (situation == QLatin1String("backup folder")) {
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("TavexBACKUP.mdb")));
    } else if (situation == QLatin1String("partial folder")) {
        QVERIFY(QDir(folder.dir.path()).mkdir(QStringLiteral("TavexBACKUP.mdb.partial")));
    } else if (situation == QLatin1String("no model")) {
        QVERIFY(QFile::remove(files.model));
    }
    const QByteArray database = fileBytes(files.database);

    MessageRecorder boxes;
    QStringList statuses;
    QCOMPARE(RunUpdate(folder.dir.path(), [&](const QString &s) { statuses << s; }), 1);
    QCOMPARE(boxes.shown().size(), 1);
    QVERIFY2(boxes.last().text.startsWith(message), qPrintable(boxes.last().text));
    QCOMPARE(boxes.last().title, QStringLiteral("Tavex Update"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QVERIFY(!statuses.contains(QStringLiteral("Altering table column types...")));
    QCOMPARE(fileBytes(files.database), database);
    QCOMPARE(QFileInfo(files.backup).isFile(), situation == QLatin1String("no model"));
    if (situation == QLatin1String("no database"))
        QVERIFY(!QFileInfo::exists(files.lock));
}

void TestUpdater::refusedFileLeavesTheFolderAsItWas_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("this is not a database file, just text\n").repeated(200);
}

void TestUpdater::refusedFileLeavesTheFolderAsItWas() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const UpdateFiles files(dir.path());
    QVERIFY(QFile::copy(masterDatabasePath(), files.model));
    QVERIFY(writeFile(files.database, content));
    const QStringList before = folderListing(dir.path());

    MessageRecorder boxes;
    QStringList statuses;
    QCOMPARE(RunUpdate(dir.path(), [&](const QString &s) { statuses << s; }), 1);
    QCOMPARE(boxes.texts(),
             QStringList{QStringLiteral("The file '%1' is not a database.").arg(shownPath(files.database))});
    QCOMPARE(boxes.last().title, QStringLiteral("Tavex Update"));
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(statuses, QStringList());
    // No lock file, no log files, no backup: nothing beside the file it refused.
    QCOMPARE(folderListing(dir.path()), before);
}

void TestUpdater::splashStartsTheRunOnce_data() {
    QTest::addColumn<QString>("trigger");
    for (const char *t : {"key", "mouse down", "mouse up", "timer"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestUpdater::splashStartsTheRunOnce() {
    QFETCH(QString, trigger);
    QTemporaryDir empty; // no database: the run ends at its first step with its message
    MessageRecorder boxes;
    TavexUpdater::frmSplash splash(empty.path());
    splash.show();
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral(TAVEX_VERSION));
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("Running Tavex Update"));
    QVERIFY(splash.Timer1.isActive());
    QCOMPARE(splash.Timer1.interval(), 5000);

    auto fire = [&](const QString &how) {
        if (how == QLatin1String("key"))
            QTest::keyClick(&splash, Qt::Key_Space);
        else if (how == QLatin1String("mouse down"))
            QTest::mousePress(&splash, Qt::LeftButton);
        else if (how == QLatin1String("mouse up"))
            QTest::mouseRelease(&splash, Qt::LeftButton);
        else
            splash.Timer1.start(1);
    };
    fire(trigger);
    QTRY_COMPARE(boxes.texts(), QStringList{kMissing});
    QCOMPARE(boxes.last().parent, &splash);
    for (const char *other : {"key", "mouse down", "mouse up", "timer"})
        fire(QString::fromLatin1(other));
    QTest::qWait(50);
    QCOMPARE(boxes.texts(), QStringList{kMissing});
}

void TestUpdater::messageBoxStandsOverTheSplash() {
    QTemporaryDir empty; // no database: the run shows its first message and ends
    TavexUpdater::frmSplash splash(empty.path());
    QSignalSpy finished(&splash, &TavexUpdater::frmSplash::runFinished);
    splash.show();
    splash.move(10, 20); // away from the middle of the screen
    // A splash need not be the active window: another one is.
    QWidget other;
    other.setGeometry(600, 500, 100, 100);
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    QLabel *status = splash.findChild<QLabel *>(QStringLiteral("lblStatus"));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The real box, looked at while it waits for its answer.
    QColor textColour;
    QPoint boxCentre;
    QTimer look;
    connect(&look, &QTimer::timeout, &splash, [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        QLabel *text = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        textColour = text ? text->palette().color(QPalette::WindowText) : QColor();
        boxCentre = box->frameGeometry().center();
        box->button(QMessageBox::Ok)->click();
    });
    look.start(10);
    QTest::keyClick(&splash, Qt::Key_Space);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(textColour.isValid());
    QCOMPARE(textColour, QApplication::palette("QLabel").color(QPalette::WindowText));
    QVERIFY2((boxCentre - splash.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("box centred at %1,%2, splash at %3,%4")
                            .arg(boxCentre.x())
                            .arg(boxCentre.y())
                            .arg(splash.frameGeometry().center().x())
                            .arg(splash.frameGeometry().center().y())));
}

int main(int argc, char *argv[]) {
    // Started again as "hold <lock file>": plays another program that has the
    // database open, until the test ends it.
    if (argc == 3 && QByteArray(argv[1]) == "hold") {
        QCoreApplication app(argc, argv);
        DatabaseLock lock;
        if (lock.acquire(QString::fromLocal8Bit(argv[2]), DatabaseLock::Mode::Shared) !=
            DatabaseLock::Result::Acquired)
            return 1;
        QTextStream(stdout) << "held" << Qt::endl;
        for (;;)
            QThread::sleep(60);
    }
    QApplication app(argc, argv);
    TestUpdater test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updater.moc"
