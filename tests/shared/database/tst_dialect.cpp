// What SQLite and PostgreSQL must do alike through the dialect seam: new keys, case-less text,
// money, nested transactions, writers from several threads, and the sentences for PostgreSQL's
// failures. Every case runs on both engines; PostgreSQL rows skip when no server can run here.
#include "Database.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "Money.h"
#include "PostgresSchema.h"
#include "PostgresServer.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(Engine)

namespace {

const QString kMain = QStringLiteral("tst_dialect_main");

// A fresh database with the whole structure on one engine: a temporary program folder on
// SQLite, a new database made from the model on the test server for PostgreSQL.
class EngineDatabase {
public:
    explicit EngineDatabase(Engine engine) : m_engine(engine) {
        if (engine == Engine::SQLite) {
            m_folder = std::make_unique<TestProgramFolder>(Engine::SQLite);
            m_error = m_folder->error();
            return;
        }
        PostgresServer &server = PostgresServer::shared();
        if (!server.isRunning()) {
            m_error = server.error();
            return;
        }
        static int made = 0;
        m_name = QStringLiteral("tst_dialect_%1").arg(++made);
        if (!server.createTavexDatabase(m_name, &m_error))
            return;
        server.openConnection(kMain, m_name, &m_error);
    }
    ~EngineDatabase() {
        if (m_engine == Engine::PostgreSQL) {
            ForgetTransactions(kMain);
            QSqlDatabase::removeDatabase(kMain);
        }
    }

    QString error() const { return m_error; }
    QSqlDatabase db() const {
        return m_engine == Engine::SQLite ? m_folder->db() : QSqlDatabase::database(kMain, false);
    }

    // Opens another connection to the same database, for the thread that calls it.
    bool openOther(const QString &connectionName, QString *error) const {
        if (m_engine == Engine::SQLite) {
            QSqlDatabase db;
            return OpenDatabaseFile(m_folder->databasePath(), connectionName, &db, error);
        }
        return PostgresServer::shared().openConnection(connectionName, m_name, error);
    }
    static void closeOther(const QString &connectionName) { CloseDatabase(connectionName); }

    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const {
        QSqlQuery query(db());
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return query;
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const {
        QSqlQuery query = exec(sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

private:
    Engine m_engine;
    std::unique_ptr<TestProgramFolder> m_folder;
    QString m_name;
    QString m_error;
};

void addEngineRows() {
    QTest::addColumn<Engine>("engine");
    QTest::newRow("SQLite") << Engine::SQLite;
    QTest::newRow("PostgreSQL") << Engine::PostgreSQL;
}

// The database of the current row, or a skip (no server here) or a failure (it would not start).
#define ENGINE_DATABASE(name)                                                                                \
    QFETCH(Engine, engine);                                                                                  \
    if (engine == Engine::PostgreSQL && !PostgresServer::shared().isAvailable())                             \
        QSKIP(qPrintable(PostgresServer::shared().unavailableReason()));                                     \
    EngineDatabase name(engine);                                                                             \
    QVERIFY2(name.error().isEmpty(), qPrintable(name.error()));                                              \
    QCOMPARE(EngineOf(name.db()), engine)

const QString kInsertTerms =
    QStringLiteral("INSERT INTO terms (description, netdue) VALUES (?, ?)");

// Runs body on several threads at once, each with a connection of its own to the database.
QStringList runThreads(const EngineDatabase &database, int threads,
                       const std::function<QString(QSqlDatabase)> &body) {
    QStringList failures;
    std::mutex mutex;
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
        running.emplace_back([&, i] {
            const QString name = QStringLiteral("tst_dialect_thread_%1").arg(i);
            QString failure;
            if (database.openOther(name, &failure))
                failure = body(QSqlDatabase::database(name, false));
            EngineDatabase::closeOther(name);
            if (!failure.isEmpty()) {
                std::lock_guard<std::mutex> lock(mutex);
                failures << failure;
            }
        });
    }
    for (std::thread &thread : running)
        thread.join();
    return failures;
}

} // namespace

class TestDialect : public QObject {
    Q_OBJECT

private slots:
    void newKey_data() { addEngineRows(); }
    void newKey() {
        ENGINE_DATABASE(database);
        QString error;
        const std::optional<qint64> first = InsertReturningKey(
            database.db(), kInsertTerms, QStringLiteral("Index"), {QStringLiteral("First"), 10}, &error);
        QVERIFY2(first, qPrintable(error));
        const std::optional<qint64> second =
            InsertReturningKey(database.db(), kInsertTerms + QStringLiteral(";"), QStringLiteral("Index"),
                               {QStringLiteral("Second"), 20}, &error);
        QVERIFY2(second, qPrintable(error));
        QVERIFY(*second > *first);
        QCOMPARE(database
                     .scalar(QStringLiteral("SELECT description FROM terms WHERE \"index\" = ?"),
                             {*second})
                     .toString(),
                 QStringLiteral("Second"));

        // The highest key, once deleted, is never handed out again.
        database.exec(QStringLiteral("DELETE FROM terms WHERE \"index\" = ?"), {*second});
        const std::optional<qint64> third = InsertReturningKey(
            database.db(), kInsertTerms, QStringLiteral("Index"), {QStringLiteral("Third"), 30}, &error);
        QVERIFY2(third, qPrintable(error));
        QVERIFY(*third > *second);
    }

    // The columns of a table as the driver's record of it names them, in its order, the table
    // named in any letter case; nothing for a name that is no table, without spoiling a
    // transaction under way on the connection.
    void tableColumnNames_data() { addEngineRows(); }
    void tableColumnNames() {
        ENGINE_DATABASE(database);
        for (const QString &table :
             {QStringLiteral("Job"), QStringLiteral("employee"), QStringLiteral("TIMELOG")}) {
            const QSqlRecord record = TableRecord(database.db(), table);
            QStringList expected;
            for (int i = 0; i < record.count(); ++i)
                expected << record.fieldName(i);
            QVERIFY2(expected.size() > 3, qPrintable(table));
            QCOMPARE(TableColumnNames(database.db(), table), expected);
        }
        Transaction t(database.db());
        QVERIFY2(t.isActive(), qPrintable(t.error()));
        for (const QString &table : {QStringLiteral("NoSuchTable"), QStringLiteral("Job; DROP TABLE Job"),
                                     QStringLiteral("a.b.c.d"), QStringLiteral("\"x\"")})
            QVERIFY2(TableColumnNames(database.db(), table).isEmpty(), qPrintable(table));
        QCOMPARE(database.scalar(QStringLiteral("SELECT 7")).toInt(), 7);
    }

    void newKeyFailures_data() { addEngineRows(); }
    void newKeyFailures() {
        ENGINE_DATABASE(database);
        QString error;
        QCOMPARE(InsertReturningKey(database.db(),
                                    QStringLiteral("INSERT INTO nosuchtable (a) VALUES (?)"),
                                    QStringLiteral("Index"), {1}, &error),
                 std::nullopt);
        QVERIFY(!error.isEmpty());
        error.clear();
        QCOMPARE(InsertReturningKey(database.db(), kInsertTerms, QStringLiteral("Index\" FROM x; --"),
                                    {QStringLiteral("x"), 1}, &error),
                 std::nullopt);
        QCOMPARE(error, QStringLiteral("The key column name 'Index\" FROM x; --' is not a plain name."));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM terms WHERE description = 'x'"))
                     .toInt(),
                 0);
    }

    // Keys taken ahead for rows inserted with them given: past every number handed out, the
    // highest deleted one too, in ascending order; and the engine's own counter goes on past them.
    void reservedKeys_data() { addEngineRows(); }
    void reservedKeys() {
        ENGINE_DATABASE(database);
        QString error;
        // Keys are taken ahead only from a server's counter; SQLite inserts take their own.
        if (EngineOf(database.db()) == Engine::SQLite) {
            QCOMPARE(ReserveKeys(database.db(), QStringLiteral("Terms"), QStringLiteral("Index"), 2, &error),
                     std::nullopt);
            QVERIFY(!error.isEmpty());
            return;
        }
        const std::optional<qint64> gone = InsertReturningKey(
            database.db(), kInsertTerms, QStringLiteral("Index"), {QStringLiteral("Gone"), 10}, &error);
        QVERIFY2(gone, qPrintable(error));
        database.exec(QStringLiteral("DELETE FROM terms WHERE \"index\" = ?"), {*gone});

        QList<qint64> keys;
        {
            Transaction t(database.db());
            QVERIFY2(t.isActive(), qPrintable(t.error()));
            QCOMPARE(ReserveKeys(database.db(), QStringLiteral("Terms"), QStringLiteral("Index"), 0, &error),
                     std::optional<QList<qint64>>(QList<qint64>()));
            const std::optional<QList<qint64>> reserved =
                ReserveKeys(database.db(), QStringLiteral("Terms"), QStringLiteral("Index"), 5, &error);
            QVERIFY2(reserved, qPrintable(error));
            keys = *reserved;
            QCOMPARE(keys.size(), 5);
            QVERIFY(keys.first() > *gone);
            QVERIFY(std::adjacent_find(keys.cbegin(), keys.cend(), std::greater_equal<qint64>()) ==
                    keys.cend());
            for (const qint64 key : std::as_const(keys))
                database.exec(
                    QStringLiteral("INSERT INTO terms (\"index\", description, netdue) VALUES (?, ?, ?)"),
                    {key, QStringLiteral("Reserved"), 1});
            QVERIFY2(t.commit(), qPrintable(t.error()));
        }
        const std::optional<qint64> after = InsertReturningKey(
            database.db(), kInsertTerms, QStringLiteral("Index"), {QStringLiteral("After"), 20}, &error);
        QVERIFY2(after, qPrintable(error));
        QVERIFY(*after > keys.last());
        const std::optional<QList<qint64>> again =
            ReserveKeys(database.db(), QStringLiteral("terms"), QStringLiteral("INDEX"), 1, &error);
        QVERIFY2(again, qPrintable(error));
        QVERIFY(again->first() > *after);

        QCOMPARE(ReserveKeys(database.db(), QStringLiteral("terms; --"), QStringLiteral("Index"), 1, &error),
                 std::nullopt);
        QVERIFY(!error.isEmpty());
    }

    void noCase_data() { addEngineRows(); }
    void noCase() {
        ENGINE_DATABASE(database);
        const QString insert =
            QStringLiteral("INSERT INTO users (userid, username) VALUES (?, ?)");
        QString error;
        QVERIFY2(InsertReturningKey(database.db(), insert, QStringLiteral("ID"),
                                    {QStringLiteral("zeta"), QStringLiteral("b")}, &error),
                 qPrintable(error));
        QVERIFY2(InsertReturningKey(database.db(), insert, QStringLiteral("ID"),
                                    {QStringLiteral("Alpha"), QStringLiteral("a")}, &error),
                 qPrintable(error));
        QVERIFY2(InsertReturningKey(database.db(), insert, QStringLiteral("ID"),
                                    {QStringLiteral("beta"), QStringLiteral("c")}, &error),
                 qPrintable(error));

        QCOMPARE(database
                     .scalar(QStringLiteral("SELECT username FROM users WHERE userid = ?"),
                             {QStringLiteral("ALPHA")})
                     .toString(),
                 QStringLiteral("a"));
        QSqlQuery sorted = database.exec(QStringLiteral("SELECT userid FROM users WHERE userid "
                                                        "IN ('zeta', 'Alpha', 'beta') ORDER BY userid"));
        QStringList order;
        while (sorted.next())
            order << sorted.value(0).toString();
        QCOMPARE(order,
                 (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("zeta")}));

        // The unique index on UserID takes a name in other letters as the same name.
        QVERIFY(!InsertReturningKey(database.db(), insert, QStringLiteral("ID"),
                                    {QStringLiteral("ZETA"), QStringLiteral("d")}, &error));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE userid = 'zeta'"))
                     .toInt(),
                 1);
    }

    void money_data() { addEngineRows(); }
    void money() {
        ENGINE_DATABASE(database);
        const QList<Money> amounts{Money::fromUnits(1),
                                   Money::fromUnits(-1),
                                   Money::fromUnits(123456789),
                                   Money::fromUnits(999999999999),
                                   Money::fromUnits(-999999999999),
                                   Money::fromUnits(10000),
                                   Money::fromUnits(0)};
        for (const Money &amount : amounts) {
            QString error;
            const std::optional<qint64> job = InsertReturningKey(
                database.db(), QStringLiteral("INSERT INTO job (qtyquotedprice) VALUES (?)"),
                QStringLiteral("JobNo"), {amount.toSql()}, &error);
            QVERIFY2(job, qPrintable(error));
            const Money back = Money::fromSql(database.scalar(
                QStringLiteral("SELECT qtyquotedprice FROM job WHERE jobno = ?"), {*job}));
            QCOMPARE(back.units(), amount.units());
        }
    }

    void nestedRollback_data() { addEngineRows(); }
    void nestedRollback() {
        ENGINE_DATABASE(database);
        QString error;
        {
            Transaction outer(database.db());
            QVERIFY2(outer.isActive(), qPrintable(outer.error()));
            QVERIFY(InsertReturningKey(database.db(), kInsertTerms, QStringLiteral("Index"),
                                       {QStringLiteral("Outer"), 1}, &error));
            {
                Transaction inner(database.db());
                QVERIFY2(inner.isActive(), qPrintable(inner.error()));
                QVERIFY(inner.isNested());
                QVERIFY(InsertReturningKey(database.db(), kInsertTerms, QStringLiteral("Index"),
                                           {QStringLiteral("Inner"), 2}, &error));
                {
                    Transaction innermost(database.db());
                    QVERIFY(InsertReturningKey(database.db(), kInsertTerms, QStringLiteral("Index"),
                                               {QStringLiteral("Innermost"), 3}, &error));
                    QVERIFY(innermost.commit());
                }
                inner.rollback();
            }
            Transaction after(database.db());
            QVERIFY(InsertReturningKey(database.db(), kInsertTerms, QStringLiteral("Index"),
                                       {QStringLiteral("After"), 4}, &error));
            QVERIFY2(after.commit(), qPrintable(after.error()));
            QVERIFY2(outer.commit(), qPrintable(outer.error()));
        }
        QSqlQuery rows = database.exec(QStringLiteral(
            "SELECT description FROM terms WHERE netdue BETWEEN 1 AND 4 ORDER BY netdue"));
        QStringList kept;
        while (rows.next())
            kept << rows.value(0).toString();
        QCOMPARE(kept, (QStringList{QStringLiteral("Outer"), QStringLiteral("After")}));
        QCOMPARE(TransactionDepth(database.db().connectionName()), 0);
    }

    // While a workspace transaction is open, no other connection gets the write lock.
    void workspaceHoldsWriteLock_data() { addEngineRows(); }
    void workspaceHoldsWriteLock() {
        ENGINE_DATABASE(database);
        const QString other = QStringLiteral("tst_dialect_other");
        QString error;
        QVERIFY2(database.openOther(other, &error), qPrintable(error));
        // Whether the other connection could start writing now, without waiting.
        const auto otherCanWrite = [&]() -> bool {
            QSqlQuery query(QSqlDatabase::database(other, false));
            if (engine == Engine::SQLite) {
                query.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
                if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
                    return false;
                query.exec(QStringLiteral("ROLLBACK"));
                return true;
            }
            query.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?)"));
            query.addBindValue(kWriteLockKey);
            if (!query.exec() || !query.next())
                return false;
            const bool got = query.value(0).toBool();
            if (got) {
                query.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
                query.addBindValue(kWriteLockKey);
                query.exec();
            }
            return got;
        };
        {
            Workspace workspace(database.db().connectionName());
            QVERIFY(otherCanWrite());
            QVERIFY2(workspace.BeginTrans(&error), qPrintable(error));
            QVERIFY(!otherCanWrite());
            QVERIFY2(workspace.BeginTrans(&error), qPrintable(error)); // a savepoint
            QVERIFY2(workspace.CommitTrans(&error), qPrintable(error));
            QVERIFY(!otherCanWrite());
            QVERIFY2(workspace.CommitTrans(&error), qPrintable(error));
            QVERIFY(otherCanWrite());
        }
        EngineDatabase::closeOther(other);
    }

    // Relative updates from several connections at once: none is lost.
    void concurrentIncrements_data() { addEngineRows(); }
    void concurrentIncrements() {
        ENGINE_DATABASE(database);
        QString error;
        const std::optional<qint64> row = InsertReturningKey(
            database.db(), kInsertTerms, QStringLiteral("Index"), {QStringLiteral("Counter"), 0}, &error);
        QVERIFY2(row, qPrintable(error));
        constexpr int kThreads = 4;
        constexpr int kRounds = 25;
        const QStringList failures = runThreads(database, kThreads, [&](QSqlDatabase db) -> QString {
            for (int round = 0; round < kRounds; ++round) {
                Transaction t(db);
                if (!t.isActive())
                    return t.error();
                QSqlQuery update(db);
                update.prepare(
                    QStringLiteral("UPDATE terms SET netdue = netdue + 1 WHERE \"index\" = ?"));
                update.addBindValue(*row);
                if (!update.exec())
                    return DatabaseErrorText(update.lastError(), db);
                if (!t.commit())
                    return t.error();
            }
            return QString();
        });
        QCOMPARE(failures, QStringList());
        QCOMPARE(
            database.scalar(QStringLiteral("SELECT netdue FROM terms WHERE \"index\" = ?"), {*row})
                .toInt(),
            kThreads * kRounds);
    }

    // "Is there one named X? No: add X" in one transaction, from several connections at once,
    // adds X once.
    void concurrentCheckThenInsert_data() { addEngineRows(); }
    void concurrentCheckThenInsert() {
        ENGINE_DATABASE(database);
        constexpr int kThreads = 4;
        constexpr int kNames = 15;
        const QStringList failures = runThreads(database, kThreads, [&](QSqlDatabase db) -> QString {
            for (int i = 0; i < kNames; ++i) {
                const QString code = QStringLiteral("X%1").arg(i);
                Transaction t(db);
                if (!t.isActive())
                    return t.error();
                QSqlQuery check(db);
                check.prepare(QStringLiteral("SELECT COUNT(*) FROM states WHERE code = ?"));
                check.addBindValue(code);
                if (!check.exec() || !check.next())
                    return DatabaseErrorText(check.lastError(), db);
                if (check.value(0).toInt() == 0) {
                    // Give the other threads every chance to look in between.
                    std::this_thread::yield();
                    QString error;
                    if (!InsertReturningKey(db,
                                            QStringLiteral("INSERT INTO states (code) VALUES (?)"),
                                            QStringLiteral("ID"), {code}, &error))
                        return error;
                }
                if (!t.commit())
                    return t.error();
            }
            return QString();
        });
        QCOMPARE(failures, QStringList());
        for (int i = 0; i < kNames; ++i) {
            const QString code = QStringLiteral("X%1").arg(i);
            QCOMPARE(
                database.scalar(QStringLiteral("SELECT COUNT(*) FROM states WHERE code = ?"), {code})
                    .toInt(),
                1);
        }
    }

    void postgresErrorText_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSqlError::ErrorType>("type");
        QTest::addColumn<QString>("text");

        const QString place = QStringLiteral("the database 'tavex' on the server 'shopserver'");
        const QString lost =
            QStringLiteral("The connection to %1 (port 5432) failed or was lost; work not reported as saved "
                           "was not saved. Check that the server is running and can be reached over the "
                           "network, then try again.")
                .arg(place);
        const QString busy =
            QStringLiteral("The database 'tavex' on the server 'shopserver' is busy: another user is "
                           "saving changes to it. Try again in a moment.");
        const QString corrupt = QStringLiteral(
            "The database 'tavex' on the server 'shopserver' is damaged. Restore it from a backup copy.");
        QTest::newRow("connection failure") << QStringLiteral("08006") << QSqlError::StatementError << lost;
        QTest::newRow("cannot connect") << QStringLiteral("08001") << QSqlError::ConnectionError << lost;
        QTest::newRow("never reached") << QString() << QSqlError::ConnectionError << lost;
        QTest::newRow("shut down") << QStringLiteral("57P01") << QSqlError::StatementError << lost;
        QTest::newRow("crashed") << QStringLiteral("57P02") << QSqlError::StatementError << lost;
        QTest::newRow("starting") << QStringLiteral("57P03") << QSqlError::ConnectionError << lost;
        QTest::newRow("lock timeout") << QStringLiteral("55P03") << QSqlError::StatementError << busy;
        QTest::newRow("deadlock") << QStringLiteral("40P01") << QSqlError::TransactionError << busy;
        QTest::newRow("serialization") << QStringLiteral("40001") << QSqlError::StatementError << busy;
        QTest::newRow("no right")
            << QStringLiteral("42501") << QSqlError::StatementError
            << QStringLiteral(
                   "You have no right to change %1, so no changes can be saved. Ask your administrator "
                   "for the right to write to it.")
                   .arg(place);
        QTest::newRow("disk full")
            << QStringLiteral("53100") << QSqlError::StatementError
            << QStringLiteral("The disk that holds %1 is full. Free some space and try again.").arg(place);
        QTest::newRow("out of memory") << QStringLiteral("53200") << QSqlError::StatementError
                                       << QStringLiteral("The database 'tavex' on the server 'shopserver' "
                                                         "ran out of memory. Try again in a moment.");
        QTest::newRow("damaged data") << QStringLiteral("XX001") << QSqlError::StatementError << corrupt;
        QTest::newRow("damaged index") << QStringLiteral("XX002") << QSqlError::StatementError << corrupt;
        // A failure of a statement keeps its state on the detail line; one of no known kind keeps the
        // server's words there too, never the driver's; an all-digit state is no SQLite code.
        QTest::newRow("unique violation")
            << QStringLiteral("23505") << QSqlError::StatementError
            << QStringLiteral("The database 'tavex' on the server 'shopserver' already holds a record with the "
                              "same number, code or name, so this one was not saved. Enter one that is not in "
                              "use and try again.\n\nError code: 23505");
        QTest::newRow("numeric overflow")
            << QStringLiteral("22003") << QSqlError::StatementError
            << QStringLiteral("A value is too large for %1 to store (a number beyond its range or a text longer "
                              "than its field), so it was not saved. Enter a smaller value and try again.\n\n"
                              "Error code: 22003")
                   .arg(place);
        QTest::newRow("all digits") << QStringLiteral("00005") << QSqlError::StatementError
                                    << QStringLiteral("The database could not carry out the work.\n\nError code: "
                                                      "00005 (server text)");
    }
    void postgresErrorText() {
        QFETCH(QString, state);
        QFETCH(QSqlError::ErrorType, type);
        QFETCH(QString, text);
        const QString name = QStringLiteral("tst_dialect_errors");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(QStringLiteral("shopserver"));
            db.setDatabaseName(QStringLiteral("tavex"));
            const QSqlError error(QStringLiteral("driver text"), QStringLiteral("server text"), type, state);
            QCOMPARE(DatabaseErrorText(error, db), text);
            QCOMPARE(DatabaseServerOf(db), QStringLiteral("shopserver"));
        }
        QSqlDatabase::removeDatabase(name);
    }

    // On SQLite the connection's sentence is the one naming its file.
    void sqliteNamesItsFile() {
        TestProgramFolder folder(Engine::SQLite);
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const QSqlError busy(QStringLiteral("driver"), QStringLiteral("database is locked"),
                             QSqlError::StatementError, QStringLiteral("5"));
        QCOMPARE(DatabaseErrorText(busy, folder.db()), DatabaseErrorText(busy, folder.databasePath()));
        QCOMPARE(DatabaseServerOf(folder.db()), QString());
    }
};

QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
