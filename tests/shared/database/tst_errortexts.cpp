// What a user is told when the engine refuses a statement: the system's sentence for the kind of
// failure, the engine's code on a detail line for the technician, never the driver's words; on
// the engine the run uses, for each failure that engine can give.
#include "DatabaseError.h"
#include "Globals.h"
#include "PostgresServer.h"
#include "Statements.h"
#include "TestProgramFolder.h"

#include <QtTest>

class TestErrorTexts : public QObject {
    Q_OBJECT

private:
    // Ends the main connection's session from another one, as a restart of the server does.
    static bool endSession(const QSqlDatabase &db, QString *error) {
        const std::optional<QVariant> backend =
            StatementValue(db, QStringLiteral("SELECT pg_backend_pid()"), {}, error);
        if (!backend)
            return false;
        const QString name = QStringLiteral("tst_errortexts_admin");
        bool ok = false;
        {
            if (!PostgresServer::shared().openConnection(name, QStringLiteral("postgres"), error))
                return false;
            ok = RunStatement(QSqlDatabase::database(name, false),
                              QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {*backend}, error);
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

private slots:
    void refusedStatement_data() {
        QTest::addColumn<QString>("setup");    // run first, on either engine
        QTest::addColumn<QString>("sqlite");   // the refused statement; empty: SQLite cannot refuse it so
        QTest::addColumn<QString>("postgres"); // the same on the server
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<DatabaseFailure>("failure");
        QTest::addColumn<QString>("sqliteCode");
        QTest::addColumn<QString>("postgresCode");
        QTest::addColumn<QString>("words"); // in the sentence

        const QString job =
            QStringLiteral("INSERT INTO Job (PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                           "OrderRequired, TotalHours, JobShopCost) VALUES ('PO', 'Part', 1, 0, ?, "
                           "0, 0, 0)");
        const QString type =
            QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (?, 'Taps', 0)");
        QTest::newRow("duplicate key")
            << QStringLiteral("INSERT INTO Types (ID, Description, Parent) VALUES (7, 'Drills', 0)") << type
            << type << QVariantList{7} << DatabaseFailure::DuplicateKey << "1555"
            << "23505"
            << "already holds a record with the same number, code or name";
        QTest::newRow("number beyond its column")
            << QString() << QString() << job << QVariantList{1e16} << DatabaseFailure::ValueTooLarge << ""
            << "22003"
            << "A value is too large";
        QTest::newRow("sum beyond whole numbers")
            << QStringLiteral(
                   "INSERT INTO Types (ID, Description, Parent) VALUES (9223372036854775806, 'Big', 0)")
            << QStringLiteral("SELECT SUM(x) FROM (SELECT ID AS x FROM Types UNION ALL SELECT ?)")
            << QString() << QVariantList{qlonglong(2)} << DatabaseFailure::ValueTooLarge << "1"
            << ""
            << "A value is too large";
        QTest::newRow("no such table") << QString() << QStringLiteral("SELECT * FROM Nowhere WHERE ID = ?")
                                       << QStringLiteral("SELECT * FROM Nowhere WHERE ID = ?")
                                       << QVariantList{1} << DatabaseFailure::Other << "1"
                                       << "42P01"
                                       << "The database could not carry out the work.";
    }

    void refusedStatement() {
        QFETCH(QString, setup);
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QFETCH(QVariantList, values);
        QFETCH(DatabaseFailure, failure);
        QFETCH(QString, sqliteCode);
        QFETCH(QString, postgresCode);
        QFETCH(QString, words);
        const bool server = TestProgramFolder::engine() == Engine::PostgreSQL;
        const QString sql = server ? postgres : sqlite;
        if (sql.isEmpty())
            QSKIP("this engine stores the value without a failure");
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        if (!setup.isEmpty())
            folder.exec(setup);
        const QSqlDatabase db = MainDatabase();
        QString error;
        QVERIFY(!RunStatement(db, sql, values, &error));
        const QString code = server ? postgresCode : sqliteCode;
        const QString sentence = failure == DatabaseFailure::Other
                                     ? QStringLiteral("The database could not carry out the work.")
                                     : DatabaseFailureText(failure, db);
        QVERIFY2(error.startsWith(sentence + QStringLiteral("\n\nError code: ") + code), qPrintable(error));
        QVERIFY2(sentence.contains(words), qPrintable(sentence));
        // The engine's own words stay on the detail line; the driver's are gone.
        const QString main = error.section(QStringLiteral("\n\n"), 0, 0);
        for (const char *raw : {"QPSQL", "ERROR:", "Unable to", "constraint", "overflow"})
            QVERIFY2(!main.contains(QLatin1String(raw)), qPrintable(error));
        QVERIFY2(!error.contains(QLatin1String("QPSQL")), qPrintable(error));
        if (failure != DatabaseFailure::Other)
            QCOMPARE(error, sentence + QStringLiteral("\n\nError code: ") + code);

        // On one line, for a box's title: the engine's own words, those of the detail line where it
        // holds them.
        QSqlQuery query(db);
        bool run = query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        run = run && query.exec() && (!query.isSelect() || query.next());
        QVERIFY(!run);
        const QString line = DatabaseEngineWords(query.lastError());
        QVERIFY2(!line.isEmpty() && !line.contains(QLatin1Char('\n')), qPrintable(line));
        if (failure == DatabaseFailure::Other)
            QVERIFY2(error.contains(line), qPrintable(line));
        for (const char *raw : {"QPSQL", "ERROR:", "DETAIL", "Unable to"})
            QVERIFY2(!line.contains(QLatin1String(raw)), qPrintable(line));
    }

    // A failure the engine gave no words for keeps the driver's words on the detail line, without
    // the driver's name; on one line it is told in the system's words alone.
    void driverWordsOnly() {
        const QSqlError error(QStringLiteral("QPSQL: Unable to create query"), QString(),
                              QSqlError::StatementError);
        QCOMPARE(DatabaseErrorText(error, QString()),
                 QStringLiteral("The database could not carry out the work.\n\nUnable to create query"));
        QCOMPARE(DatabaseEngineWords(error), QStringLiteral("The database could not carry out the work."));
    }

    // A lost connection is the one sentence naming the server, with no detail line.
    void lostConnection() {
        if (TestProgramFolder::engine() != Engine::PostgreSQL)
            QSKIP("about a connection to a database server");
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        QString error;
        QVERIFY2(endSession(MainDatabase(), &error), qPrintable(error));
        const QSqlDatabase db = MainDatabase();
        QVERIFY(!RunStatement(db, QStringLiteral("SELECT COUNT(*) FROM Types WHERE ID > ?"), {0}, &error));
        QCOMPARE(error, DatabaseFailureText(DatabaseFailure::ConnectionFailed, db));
        QVERIFY(error.startsWith(
            QStringLiteral("The connection to the database '%1' on the server '%2' (port %3) "
                           "failed or was lost;")
                .arg(db.databaseName(), DatabaseServerOf(db))
                .arg(db.port())));
        // The next action reads on a new session.
        QVERIFY2(RunStatement(MainDatabase(), QStringLiteral("SELECT COUNT(*) FROM Types WHERE ID > ?"), {0},
                              &error),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
