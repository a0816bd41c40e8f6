// A restart of the database server between two actions: the first action after it is either done
// or told as a lost connection, never in the driver's words, and the one after that is done, on
// every path a program reads or writes by (a terminal's time record, the crib's find, the
// schedule's read of a job).
#include "CribRules.h"
#include "DatabaseError.h"
#include "Globals.h"
#include "PostgresServer.h"
#include "ScheduleRules.h"
#include "TestProgramFolder.h"
#include "TimeLog.h"
#include "clsTools.h"

#include <QtTest>

#include <functional>

namespace {
// What an action came to: done, or the text it was refused with.
struct Outcome {
    bool done = false;
    QString error;
};

using Action = std::function<Outcome()>;
} // namespace

Q_DECLARE_METATYPE(Action)

class TestServerRestart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Restarting the server of the whole run would end the sessions of the tests beside this one.
        PostgresServer::ownSharedServer();
    }

    void actionsAfterRestart_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("terminal starts a time record") << QStringLiteral("time log");
        QTest::newRow("crib find") << QStringLiteral("crib find");
        QTest::newRow("schedule reads a job") << QStringLiteral("schedule read");
    }

    void actionsAfterRestart() {
        QFETCH(QString, path);
        if (TestProgramFolder::engine() != Engine::PostgreSQL)
            QSKIP("about a restart of the database server; a database file has no server to restart");
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        folder.exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, "
                                   "SignedIn) VALUES (1, 'Ann', 'Smith', 'Active', 0, 0)"));
        const qint64 oper = folder.insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType) VALUES ('Deburr', 'I')"), {},
            QStringLiteral("OperNo"));
        const qint64 jobNo = folder.insert(
            QStringLiteral(
                "INSERT INTO Job (PONo, PartNo, Quantity, OneShopRate, JobShopRate, OrderRequired, "
                "TotalHours, JobShopCost) VALUES ('PO 7', 'Bracket', 10, 0, 0, 0, 0, 0)"),
            {}, QStringLiteral("JobNo"));
        const qint64 folderId =
            folder.insert(QStringLiteral("INSERT INTO Types (Description, Parent) VALUES ('Drills', 0)"), {},
                          QStringLiteral("ID"));
        folder.exec(
            QStringLiteral("INSERT INTO Tools (Description, Type, Location, Out) VALUES ('Drill 5 mm', ?, "
                           "0, 0)"),
            {folderId});

        Crib::clsTools tools;
        Action action;
        if (path == QLatin1String("time log")) {
            action = [oper] {
                const TimeLogResult started = StartTimeLogRow(MainDatabase(), 1, 0, oper, false, {}, 0);
                return Outcome{started.done(), started.error};
            };
        } else if (path == QLatin1String("crib find")) {
            action = [&tools] {
                int rows = 0;
                QString error;
                const bool done = tools.Find(
                    QStringLiteral("Drill*"), Crib::kTypeMode, [&rows](const Crib::FoundRow &) { ++rows; },
                    {}, &error);
                // The folder and the tool.
                return Outcome{done && rows == 2, done ? QStringLiteral("%1 rows").arg(rows) : error};
            };
        } else {
            action = [jobNo] {
                QString error;
                const std::optional<ScheduleJob> job = ReadScheduleJob(MainDatabase(), jobNo, &error);
                return Outcome{job && job->state.exists, job ? QStringLiteral("the job is missing") : error};
            };
        }

        // Once before, so whatever the path keeps prepared is prepared on the session the restart ends.
        Outcome outcome = action();
        QVERIFY2(outcome.done, qPrintable(outcome.error));
        int done = 1;

        QString error;
        QVERIFY2(PostgresServer::shared().restart(&error), qPrintable(error));

        outcome = action();
        if (outcome.done)
            ++done;
        else
            QCOMPARE(outcome.error, DatabaseFailureText(DatabaseFailure::ConnectionFailed, MainDatabase()));
        outcome = action();
        QVERIFY2(outcome.done, qPrintable(outcome.error));
        ++done;

        // Nothing was reported as done that the server does not hold, and nothing it holds was not.
        if (path == QLatin1String("time log"))
            QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM TimeLog")).toInt(), done);
    }
};

QTEST_MAIN(TestServerRestart)
#include "tst_serverrestart.moc"
