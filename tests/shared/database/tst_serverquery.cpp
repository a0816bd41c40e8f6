// A server query over libpq must be indistinguishable from Qt's driver to the rest of the program:
// the same values read, the same values stored from what is bound, the same errors, the same
// session. Each case runs the same statement both ways on one connection and compares.
#include "DatabaseError.h"
#include "PostgresServer.h"
#include "ServerQuery.h"
#include "StatementCache.h"
#include "Statements.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTime>
#include <QUuid>

#include <cmath>

namespace {
const QString kConnection = QStringLiteral("serverquery");

QString describe(const QVariant &value) {
    return QStringLiteral("%1 (%2%3)")
        .arg(value.toString(), QString::fromLatin1(value.typeName()),
             value.isNull() ? QStringLiteral(", null") : QString());
}

bool sameValue(const QVariant &a, const QVariant &b) {
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull() || a.isValid() != b.isValid())
        return false;
    if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    return a == b;
}

// Every row of a query, every field; the record's fields as name, type, length and precision.
struct Read {
    QList<QVariantList> rows;
    QStringList fields;
    int size = 0;
    int affected = 0;
};

Read readAll(QSqlQuery &query) {
    Read read;
    const QSqlRecord record = query.record();
    for (int f = 0; f < record.count(); ++f) {
        const QSqlField field = record.field(f);
        read.fields << QStringLiteral("%1 %2 %3 %4")
                           .arg(field.name(), QString::fromLatin1(field.metaType().name()))
                           .arg(field.length())
                           .arg(field.precision());
    }
    read.size = query.size();
    read.affected = query.numRowsAffected();
    while (query.next()) {
        read.rows.append(QVariantList());
        for (int f = 0; f < record.count(); ++f)
            read.rows.last().append(query.value(f));
    }
    return read;
}

// How a value bound into a column ends up: "refused" or the stored value as text ("NULL").
QString stored(QSqlQuery query, const QSqlDatabase &db, const QString &column, const QVariant &value) {
    const bool server = IsServerQuery(query);
    QSqlQuery clear(db);
    clear.exec(QStringLiteral("DELETE FROM bound"));
    if (!query.prepare(QStringLiteral("INSERT INTO bound (%1) VALUES (?)").arg(column)))
        return QStringLiteral("refused at prepare");
    if (IsServerQuery(query) != server)
        return QStringLiteral("prepared by the other");
    query.addBindValue(value);
    if (!query.exec())
        return QStringLiteral("refused");
    QSqlQuery back(db);
    if (!back.exec(QStringLiteral("SELECT COALESCE(%1::text, 'NULL') FROM bound").arg(column)) || !back.next())
        return QStringLiteral("not read back");
    return back.value(0).toString();
}
} // namespace

class TestServerQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void readsAsTheDriver_data();
    void readsAsTheDriver();
    void storesAsTheDriver();
    void failsAsTheDriver_data();
    void failsAsTheDriver();
    void severalStatementsInOne();
    void keptStatementPreparedOnceAndLetGo();
    void repeatedStatementPreparedOnItsFifthRun();
    void repeatedStatementAfterAChangeOfStructure();
    void keptStatementAfterTheSessionWasLost();
    void sharesTheDriversTransaction();
    void runsWhileADriverQueryIsUnread();
    void otherConnectionsKeepTheirQuery();

private:
    QSqlDatabase db() const { return QSqlDatabase::database(kConnection); }
    int preparedCount() const;
    QString m_database;
};

void TestServerQuery::initTestCase() {
    PostgresServer &server = PostgresServer::shared();
    if (!server.isAvailable())
        QSKIP(qPrintable(server.unavailableReason()));
    QVERIFY2(server.isRunning(), qPrintable(server.error()));
    m_database = QStringLiteral("serverquery_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QString error;
    QVERIFY2(server.createDatabase(m_database, &error), qPrintable(error));
    QVERIFY2(server.openConnection(kConnection, m_database, &error), qPrintable(error));
    QSqlQuery setup(db());
    for (const char *sql :
         {"CREATE EXTENSION IF NOT EXISTS citext",
          "CREATE TABLE kinds (id bigint PRIMARY KEY, small smallint, whole integer, big bigint, money numeric(19,4), "
          "amount double precision, name text, folded citext, bytes bytea, plain numeric)",
          "INSERT INTO kinds VALUES (1, -3, 42, -9007199254740993, 1234.5678, 0.1, 'Größe ✓ 𝄞', 'MiXed', "
          "'\\x00ff41'::bytea, 12345678901234567890.123)",
          "INSERT INTO kinds VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
          "INSERT INTO kinds VALUES (3, 0, 0, 0, 0, 'NaN', '', '', '', 0)",
          "CREATE TABLE bound (name text, folded citext, whole integer, big bigint, money numeric(19,4), "
          "amount double precision, bytes bytea)"})
        QVERIFY2(setup.exec(QString::fromUtf8(sql)), qPrintable(setup.lastError().text()));
}

void TestServerQuery::cleanupTestCase() {
    QSqlDatabase::removeDatabase(kConnection);
    if (!m_database.isEmpty())
        PostgresServer::shared().dropDatabase(m_database);
}

void TestServerQuery::readsAsTheDriver_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("forwardOnly");

    const QString columns = QStringLiteral(
        "SELECT id, small, whole, big, money, amount, name, folded, bytes, plain, whole > 0 AS truth, "
        "DATE '2026-02-03' AS day, TIME '08:30:15.25' AS clock, TIMESTAMP '2026-02-03 08:30:15.25' AS moment, "
        "TIMESTAMPTZ '2026-02-03 08:30:15+02' AS zoned, CAST(NULL AS date) AS noday, amount * 2 AS \"Twice.Amount\" "
        "FROM kinds");
    QTest::newRow("every type, forward") << columns + QStringLiteral(" ORDER BY id") << QVariantList() << true;
    QTest::newRow("every type, scrollable") << columns + QStringLiteral(" ORDER BY id") << QVariantList() << false;
    QTest::newRow("with values, forward") << columns + QStringLiteral(" WHERE id >= ? AND name <> ? ORDER BY id")
                                          << QVariantList{1, QStringLiteral("x")} << true;
    QTest::newRow("with values, scrollable") << columns + QStringLiteral(" WHERE id >= ? ORDER BY id")
                                             << QVariantList{2} << false;
    QTest::newRow("no rows") << columns + QStringLiteral(" WHERE id = ?") << QVariantList{99} << true;
    QTest::newRow("a change of rows") << QStringLiteral("UPDATE kinds SET whole = whole WHERE id <= ?")
                                      << QVariantList{2} << true;
}

void TestServerQuery::readsAsTheDriver() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(bool, forwardOnly);
    const auto run = [&](QSqlQuery &query) {
        query.setForwardOnly(forwardOnly);
        bool ran = false;
        if (values.isEmpty()) {
            ran = query.exec(sql);
        } else {
            ran = query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            ran = ran && query.exec();
        }
        return ran ? readAll(query) : Read{{}, {QStringLiteral("failed: ") + query.lastError().text()}, 0, 0};
    };
    QSqlQuery plain(db());
    const Read driver = run(plain);
    QSqlQuery server = ServerQuery(db());
    QVERIFY(IsServerQuery(server));
    const Read read = run(server);
    QCOMPARE(read.fields, driver.fields);
    QCOMPARE(read.size, driver.size);
    QCOMPARE(read.affected, driver.affected);
    QCOMPARE(read.rows.size(), driver.rows.size());
    for (qsizetype r = 0; r < driver.rows.size(); ++r)
        for (qsizetype f = 0; f < driver.rows[r].size(); ++f)
            QVERIFY2(sameValue(read.rows[r][f], driver.rows[r][f]),
                     qPrintable(QStringLiteral("row %1, %2: %3 where the driver reads %4")
                                    .arg(r + 1)
                                    .arg(driver.fields.value(f), describe(read.rows[r][f]),
                                         describe(driver.rows[r][f]))));
}

// Every value the program may bind, into every kind of column it has: stored the same, or refused
// alike.
void TestServerQuery::storesAsTheDriver() {
    const QList<std::pair<const char *, QVariant>> values = {
        {"a null text", QVariant(QString())},
        {"an empty text", QVariant(QStringLiteral(""))},
        {"a text with quotes", QVariant(QStringLiteral("it's \\ a \"quote\" ✓ 𝄞"))},
        {"a text of digits", QVariant(QStringLiteral("0042"))},
        {"a text of a fraction", QVariant(QStringLiteral("2.5"))},
        {"a whole number", QVariant(42)},
        {"a negative long number", QVariant(qlonglong(-9007199254740993LL))},
        {"a fraction", QVariant(0.1)},
        {"a half", QVariant(2.5)},
        {"a whole double", QVariant(3.0)},
        {"a large double", QVariant(1e20)},
        {"a tiny double", QVariant(1.5e-7)},
        {"not a number", QVariant(std::nan(""))},
        {"a truth value", QVariant(true)},
        {"a day", QVariant(QDate(2026, 2, 3))},
        {"an invalid day", QVariant(QDate())},
        {"a time", QVariant(QTime(8, 30, 15, 250))},
        {"a moment", QVariant(QDateTime(QDate(2026, 2, 3), QTime(8, 30), Qt::UTC))},
        {"bytes", QVariant(QByteArray("a\0b'", 4))},
        {"no value", QVariant()},
        {"a null number", QVariant(QMetaType::fromType<int>())},
    };
    const QStringList columns = {QStringLiteral("name"),  QStringLiteral("folded"), QStringLiteral("whole"),
                                 QStringLiteral("big"),   QStringLiteral("money"),  QStringLiteral("amount"),
                                 QStringLiteral("bytes")};
    for (const auto &[name, value] : values) {
        for (const QString &column : columns) {
            // The driver's literal of a whole number is an integer, which the server will not store
            // as bytes; a parameter of its digits it will. No statement stores a number as bytes.
            if (column == QLatin1String("bytes") &&
                (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                 value.toString() == QLatin1String("3")))
                continue;
            const QString driver = stored(QSqlQuery(db()), db(), column, value);
            const QString server = stored(ServerQuery(db()), db(), column, value);
            QVERIFY2(server == driver, qPrintable(QStringLiteral("%1 into %2: %3 where the driver gives %4")
                                                      .arg(QLatin1String(name), column, server, driver)));
        }
    }
}

void TestServerQuery::failsAsTheDriver_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("a duplicate key") << QStringLiteral("INSERT INTO kinds (id) VALUES (?)") << QVariantList{1};
    QTest::newRow("no such table") << QStringLiteral("SELECT x FROM nowhere WHERE id = ?") << QVariantList{1};
    QTest::newRow("a wrong value") << QStringLiteral("SELECT id FROM kinds WHERE whole = ?")
                                   << QVariantList{QStringLiteral("many")};
    QTest::newRow("a value too large") << QStringLiteral("UPDATE kinds SET small = ? WHERE id = 1")
                                       << QVariantList{100000};
    QTest::newRow("a division by zero, no values") << QStringLiteral("SELECT 1 / 0") << QVariantList();
}

void TestServerQuery::failsAsTheDriver() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    // The driver's failure, then the same statement through the database layer, which runs it
    // over libpq: the same code, the same words for the user.
    {
        QSqlQuery query(db());
        bool ran = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
        if (!values.isEmpty() && ran) {
            for (const QVariant &value : values)
                query.addBindValue(value);
            ran = query.exec();
        }
        QVERIFY(!ran);
        QSqlQuery server = ServerQuery(db());
        QString error;
        QVERIFY(!RunStatement(server, db(), sql, values, &error));
        QVERIFY(IsServerQuery(server));
        // The server's message quotes the statement as it was sent, which differs (the driver
        // sends its PREPARE and its EXECUTE); what the user is told is the same.
        QCOMPARE(server.lastError().nativeErrorCode(), query.lastError().nativeErrorCode());
        QCOMPARE(server.lastError().type(), query.lastError().type());
        QCOMPARE(error, DatabaseErrorText(query.lastError(), db()));
    }
}

// A statement without values may be several, as with the driver: the first's rows are read, the
// next's after nextResult().
void TestServerQuery::severalStatementsInOne() {
    QSqlQuery query = ServerQuery(db());
    QVERIFY2(query.exec(QStringLiteral("SELECT 1; SELECT 'two', 3")), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(1));
    QVERIFY(!query.next());
    QVERIFY(query.nextResult());
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(QStringLiteral("two")));
    QCOMPARE(query.value(1), QVariant(3));
    QVERIFY(!query.nextResult());
}

int TestServerQuery::preparedCount() const {
    QSqlQuery count(db());
    count.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'tavex%'"));
    return count.next() ? count.value(0).toInt() : -1;
}

void TestServerQuery::keptStatementPreparedOnceAndLetGo() {
    const int before = preparedCount();
    {
        QSqlQuery kept = ServerQuery(db(), true);
        QVERIFY(kept.prepare(QStringLiteral("SELECT name FROM kinds WHERE id = ?")));
        for (const int id : {1, 3, 2}) {
            BindInOrder(kept, {id});
            QVERIFY2(kept.exec(), qPrintable(kept.lastError().text()));
            QVERIFY(kept.next());
            QCOMPARE(kept.value(0).isNull(), id == 2);
        }
        QCOMPARE(preparedCount(), before + 1);
        // One not kept leaves nothing prepared on the server.
        QSqlQuery once = ServerQuery(db());
        QVERIFY(RunStatement(once, db(), QStringLiteral("SELECT name FROM kinds WHERE id = ?"), {1}));
        QCOMPARE(preparedCount(), before + 1);
    }
    QCOMPARE(preparedCount(), before);
}

// A statement run again and again is prepared on the server on its fifth run and then run by its
// name, reading the same; the same text with values of another kind (a fraction where there was a
// whole number) is a statement of its own, read as those values ask.
void TestServerQuery::repeatedStatementPreparedOnItsFifthRun() {
    const QString sql = QStringLiteral("SELECT whole + ? FROM kinds WHERE id = ?");
    const int before = preparedCount();
    for (int run = 1; run <= 7; ++run) {
        QSqlQuery query = ServerQuery(db());
        QString error;
        QVERIFY2(RunStatement(query, db(), sql, {run, 1}, &error), qPrintable(error));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 42 + run);
        QCOMPARE(preparedCount(), before + (run >= 5 ? 1 : 0));
    }
    for (int run = 1; run <= 5; ++run) {
        QSqlQuery query = ServerQuery(db());
        QVERIFY(RunStatement(query, db(), sql, {0.5, 1}));
        QVERIFY(query.next());
        QCOMPARE(query.value(0), QVariant(42.5));
    }
    QCOMPARE(preparedCount(), before + 2);
}

// The server's plan of a prepared statement does not outlive a change of the table's columns: the
// statement reads the table as it is now, whether the change was sent here or through the driver.
void TestServerQuery::repeatedStatementAfterAChangeOfStructure() {
    QVERIFY(RunStatement(db(), QStringLiteral("CREATE TABLE changing (a integer, b integer)"), {}));
    QVERIFY(RunStatement(db(), QStringLiteral("INSERT INTO changing VALUES (1, 2)"), {}));
    const QString sql = QStringLiteral("SELECT * FROM changing WHERE b = ?");
    const auto read = [&] {
        QSqlQuery query = ServerQuery(db());
        QString error;
        if (!RunStatement(query, db(), sql, {2}, &error) || !query.next())
            return QStringLiteral("failed: ") + error;
        return query.record().count() == 2 ? query.value(0).toString() : QStringLiteral("columns %1").arg(query.record().count());
    };
    for (int run = 0; run < 6; ++run)
        QCOMPARE(read(), QStringLiteral("1"));
    QVERIFY(RunStatement(db(), QStringLiteral("ALTER TABLE changing ALTER COLUMN a TYPE text"), {}));
    QCOMPARE(read(), QStringLiteral("1"));
    for (int run = 0; run < 6; ++run)
        QCOMPARE(read(), QStringLiteral("1"));
    QSqlQuery driver(db());
    QVERIFY(driver.exec(QStringLiteral("ALTER TABLE changing ALTER COLUMN a TYPE bigint USING a::bigint")));
    QCOMPARE(read(), QStringLiteral("1"));
}

// A kept statement whose session was lost runs on the new session: the connection opened again
// has none of the old one's statements.
void TestServerQuery::keptStatementAfterTheSessionWasLost() {
    const QString name = QStringLiteral("serverquery_lost");
    QString error;
    QVERIFY2(PostgresServer::shared().openConnection(name, m_database, &error), qPrintable(error));
    {
        QSqlDatabase lost = QSqlDatabase::database(name);
        QSqlQuery kept = ServerQuery(lost, true);
        QVERIFY(kept.prepare(QStringLiteral("SELECT whole FROM kinds WHERE id = ?")));
        BindInOrder(kept, {1});
        QVERIFY(kept.exec() && kept.next());
        QSqlQuery pid(lost);
        QVERIFY(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
        QSqlQuery end(db());
        QVERIFY(end.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.value(0).toInt())));
        pid.finish();
        QVERIFY(!RunStatement(lost, QStringLiteral("SELECT 1"), {}, &error));
        lost.close();
        QVERIFY2(lost.open(), qPrintable(lost.lastError().text()));
        BindInOrder(kept, {1});
        QVERIFY2(kept.exec(), qPrintable(kept.lastError().text()));
        QVERIFY(kept.next());
        QCOMPARE(kept.value(0), QVariant(42));
    }
    QSqlDatabase::removeDatabase(name);
}

// A transaction begun through the driver holds what runs over libpq, and its rollback undoes it.
void TestServerQuery::sharesTheDriversTransaction() {
    QSqlDatabase connection = db();
    QVERIFY(connection.transaction());
    QVERIFY(RunStatement(connection, QStringLiteral("INSERT INTO kinds (id, name) VALUES (?, ?)"),
                         {10, QStringLiteral("rolled back")}));
    QCOMPARE(StatementValue(connection, QStringLiteral("SELECT COUNT(*) FROM kinds WHERE id = ?"), {10}),
             std::optional<QVariant>(QVariant(qlonglong(1))));
    QVERIFY(connection.rollback());
    QCOMPARE(StatementValue(connection, QStringLiteral("SELECT COUNT(*) FROM kinds WHERE id = ?"), {10}),
             std::optional<QVariant>(QVariant(qlonglong(0))));
}

// The driver reads a forward-only query's rows as they come; a statement sent before they are all
// read still runs, and the driver's query ends as it would for one of its own sent then.
void TestServerQuery::runsWhileADriverQueryIsUnread() {
    QSqlQuery unread(db());
    unread.setForwardOnly(true);
    QVERIFY(unread.exec(QStringLiteral("SELECT id FROM kinds ORDER BY id")));
    QVERIFY(unread.next());
    QString error;
    QCOMPARE(StatementValue(db(), QStringLiteral("SELECT whole FROM kinds WHERE id = ?"), {1}, &error),
             std::optional<QVariant>(QVariant(42)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!unread.next());
}

// Anything but the server driver keeps its own query.
void TestServerQuery::otherConnectionsKeepTheirQuery() {
    {
        QSqlDatabase sqlite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("serverquery_file"));
        sqlite.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(sqlite.open());
        QSqlQuery query = ServerQuery(sqlite, true);
        QVERIFY(!IsServerQuery(query));
        QVERIFY(query.exec(QStringLiteral("SELECT 1")) && query.next());
        QCOMPARE(query.value(0), QVariant(qlonglong(1)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("serverquery_file"));
}

QTEST_GUILESS_MAIN(TestServerQuery)
#include "tst_serverquery.moc"
