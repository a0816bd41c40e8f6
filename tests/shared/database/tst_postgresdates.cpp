// PostgreSQL's date() and datetime() read stored date texts as SQLite's do, so that the SQL of
// selection formulas and criteria selects the same rows on both.
#include "PostgresServer.h"
#include "SelectionFormula.h"
#include "TestQueries.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace {

struct JobRow {
    qlonglong number;
    QVariant dueDate;
};

// Due dates as they are kept: a day, a day with a time (with and without seconds), and none.
const QList<JobRow> &jobRows() {
    static const QList<JobRow> rows = {{1, QStringLiteral("2024-03-14")},
                                       {2, QStringLiteral("2024-03-14 16:30:00")},
                                       {3, QStringLiteral("2024-03-01 00:00:00")},
                                       {4, QStringLiteral("2024-03-31 23:59")},
                                       {5, QStringLiteral("2024-04-01")},
                                       {6, QStringLiteral("2024-02-29 08:00:00")},
                                       {7, QVariant(QMetaType::fromType<QString>())},
                                       {8, QString()}};
    return rows;
}

const QStringList &formulaFields() {
    static const QStringList fields = {QStringLiteral("Job.JobNo"), QStringLiteral("Job.JobDueDate")};
    return fields;
}

} // namespace

class TestPostgresDates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void sameAsSqlite_data();
    void sameAsSqlite();
    void unqualifiedCalls_data();
    void unqualifiedCalls();
    void formulaSelectsSameRows_data();
    void formulaSelectsSameRows();

private:
    bool preparePostgres(QString *error);
    // The results of "SELECT date(?), datetime(?)" for one value.
    static QStringList datesOf(const QSqlDatabase &db, const QVariant &value, QString *error);

    QString m_sqlite;
    QString m_postgres;
    bool m_postgresReady = false;
};

#define REQUIRE_POSTGRES()                                                                                   \
    do {                                                                                                     \
        if (!PostgresServer::shared().isAvailable())                                                         \
            QSKIP(qPrintable(PostgresServer::shared().unavailableReason()));                                 \
        QString setupError;                                                                                  \
        QVERIFY2(preparePostgres(&setupError), qPrintable(setupError));                                      \
    } while (false)

void TestPostgresDates::initTestCase() {
    m_sqlite = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sqlite);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE Job (JobNo INTEGER PRIMARY KEY, JobDueDate DATETIME)")));
    for (const JobRow &row : jobRows()) {
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO Job (JobNo, JobDueDate) VALUES (?, ?)")));
        query.addBindValue(row.number);
        query.addBindValue(row.dueDate);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
}

void TestPostgresDates::cleanupTestCase() {
    for (const QString &name : {m_sqlite, m_postgres}) {
        if (name.isEmpty())
            continue;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

bool TestPostgresDates::preparePostgres(QString *error) {
    if (m_postgresReady)
        return true;
    PostgresServer &server = PostgresServer::shared();
    if (!server.isRunning()) {
        *error = server.error();
        return false;
    }
    const QString database = QStringLiteral("tst_postgresdates");
    if (!server.createTavexDatabase(database, error))
        return false;
    m_postgres = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!server.openConnection(m_postgres, database, error))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_postgres, false);
    QSqlQuery query(db);
    for (const JobRow &row : jobRows()) {
        if (!query.prepare(QStringLiteral("INSERT INTO job (jobno, jobduedate) VALUES (?, ?)"))) {
            *error = query.lastError().text();
            return false;
        }
        query.addBindValue(row.number);
        query.addBindValue(row.dueDate);
        if (!query.exec()) {
            *error = query.lastError().text();
            return false;
        }
    }
    m_postgresReady = true;
    return true;
}

QStringList TestPostgresDates::datesOf(const QSqlDatabase &db, const QVariant &value, QString *error) {
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("SELECT date(?), datetime(?)"))) {
        *error = query.lastError().text();
        return {};
    }
    query.addBindValue(value);
    query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        *error = query.lastError().text();
        return {};
    }
    QStringList results;
    for (int i = 0; i < 2; ++i)
        results << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
    return results;
}

void TestPostgresDates::sameAsSqlite_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("date");     // "NULL" for a NULL result
    QTest::addColumn<QString>("dateTime"); // the same

    const auto row = [](const char *name, const QVariant &value, const char *date, const char *dateTime) {
        QTest::newRow(name) << value << QString::fromLatin1(date) << QString::fromLatin1(dateTime);
    };
    row("day", QStringLiteral("2024-03-14"), "2024-03-14", "2024-03-14 00:00:00");
    row("day and time", QStringLiteral("2024-03-14 16:05:09"), "2024-03-14", "2024-03-14 16:05:09");
    row("without seconds", QStringLiteral("2024-03-14 16:05"), "2024-03-14", "2024-03-14 16:05:00");
    row("T separator", QStringLiteral("2024-03-14T16:05:09"), "2024-03-14", "2024-03-14 16:05:09");
    row("T separator without seconds", QStringLiteral("2024-03-14T16:05"), "2024-03-14",
        "2024-03-14 16:05:00");
    row("fraction of a second dropped", QStringLiteral("2024-03-14 16:05:09.987"), "2024-03-14",
        "2024-03-14 16:05:09");
    row("trailing Z", QStringLiteral("2024-03-14 16:05:09Z"), "2024-03-14", "2024-03-14 16:05:09");
    row("trailing spaces", QStringLiteral("2024-03-14 16:05  "), "2024-03-14", "2024-03-14 16:05:00");
    row("two spaces before the time", QStringLiteral("2024-03-14  16:05"), "2024-03-14",
        "2024-03-14 16:05:00");
    row("leap day", QStringLiteral("2024-02-29"), "2024-02-29", "2024-02-29 00:00:00");
    row("last moment", QStringLiteral("9999-12-31 23:59:59"), "9999-12-31", "9999-12-31 23:59:59");
    row("NULL", QVariant(QMetaType::fromType<QString>()), "NULL", "NULL");
    row("empty", QString(), "NULL", "NULL");
    row("not a date", QStringLiteral("soon"), "NULL", "NULL");
    row("month 13", QStringLiteral("2024-13-01"), "NULL", "NULL");
    row("month 0", QStringLiteral("2024-00-10"), "NULL", "NULL");
    row("day 0", QStringLiteral("2024-01-00"), "NULL", "NULL");
    row("day 32", QStringLiteral("2024-01-32"), "NULL", "NULL");
    row("one-digit month", QStringLiteral("2024-3-14"), "NULL", "NULL");
    row("two-digit year", QStringLiteral("24-03-14"), "NULL", "NULL");
    row("leading space", QStringLiteral(" 2024-03-14"), "NULL", "NULL");
    row("text after the day", QStringLiteral("2024-03-14x"), "NULL", "NULL");
    row("hours only", QStringLiteral("2024-03-14 16"), "NULL", "NULL");
    row("hour 25", QStringLiteral("2024-03-14 25:00"), "NULL", "NULL");
    row("minute 60", QStringLiteral("2024-03-14 10:60"), "NULL", "NULL");
    row("second 60", QStringLiteral("2024-03-14 10:20:60"), "NULL", "NULL");
    row("point without digits", QStringLiteral("2024-03-14 10:20:30."), "NULL", "NULL");
    row("US order", QStringLiteral("3/14/2024"), "NULL", "NULL");
}

void TestPostgresDates::sameAsSqlite() {
    QFETCH(QVariant, value);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    const QStringList expected{date, dateTime};

    QString error;
    QCOMPARE(datesOf(QSqlDatabase::database(m_sqlite), value, &error), expected);
    QCOMPARE(error, QString());

    REQUIRE_POSTGRES();
    QCOMPARE(datesOf(QSqlDatabase::database(m_postgres), value, &error), expected);
    QCOMPARE(error, QString());
}

// Unqualified, date(x) must reach the text function rather than be read as a cast to PostgreSQL's
// date type, which would give a different type and fail on a text that is not a date.
void TestPostgresDates::unqualifiedCalls_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("text column") << QStringLiteral(
                                        "SELECT date(jobduedate) || '|' || "
                                        "pg_typeof(date(jobduedate)) FROM job WHERE jobno = 2")
                                 << QStringList{QStringLiteral("2024-03-14|text")};
    QTest::newRow("citext column")
        << QStringLiteral(
               "SELECT coalesce(date(partno), 'NULL') || '|' || pg_typeof(date(partno)) || '|' || "
               "pg_typeof(datetime(partno)) FROM job WHERE jobno = 2")
        << QStringList{QStringLiteral("NULL|text|text")};
    QTest::newRow("not a date in a column")
        << QStringLiteral("SELECT count(*) FROM job WHERE date(jobduedate) IS NULL")
        << QStringList{QStringLiteral("2")};
    QTest::newRow("of a date") << QStringLiteral("SELECT datetime(date('2024-03-14 10:00'::text))")
                               << QStringList{QStringLiteral("2024-03-14 00:00:00")};
}

void TestPostgresDates::unqualifiedCalls() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    REQUIRE_POSTGRES();
    QSqlQuery query(QSqlDatabase::database(m_postgres));
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    QCOMPARE(columnTexts(query), expected);

    // A bound value is taken as text too, also one that is not a date.
    QString error;
    QCOMPARE(datesOf(QSqlDatabase::database(m_postgres), QStringLiteral("soon"), &error),
             (QStringList{QStringLiteral("NULL"), QStringLiteral("NULL")}));
    QCOMPARE(error, QString());
}

void TestPostgresDates::formulaSelectsSameRows_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<qlonglong>>("jobs");

    QTest::newRow("on a day") << QStringLiteral("{Job.JobDueDate} = #3/14/2024#") << QList<qlonglong>{1, 2};
    QTest::newRow("not on a day") << QStringLiteral("{Job.JobDueDate} <> #3/14/2024#")
                                  << QList<qlonglong>{3, 4, 5, 6};
    QTest::newRow("days of a month") << QStringLiteral("{Job.JobDueDate} in #3/1/2024# to #3/31/2024#")
                                     << QList<qlonglong>{1, 2, 3, 4};
    QTest::newRow("before a day") << QStringLiteral("{Job.JobDueDate} < #3/14/2024#")
                                  << QList<qlonglong>{3, 6};
    QTest::newRow("from a moment") << QStringLiteral("{Job.JobDueDate} >= #3/14/2024 4:30:00 PM#")
                                   << QList<qlonglong>{2, 4, 5};
    QTest::newRow("at a moment") << QStringLiteral("{Job.JobDueDate} = #3/31/2024 23:59:00#")
                                 << QList<qlonglong>{4};
    QTest::newRow("day of the field against a moment")
        << QStringLiteral("date({Job.JobDueDate}) < #3/14/2024 12:00:00#") << QList<qlonglong>{1, 2, 3, 6};
    QTest::newRow("day built from numbers")
        << QStringLiteral("{Job.JobDueDate} >= date(2024, 3, 31)") << QList<qlonglong>{4, 5};
}

void TestPostgresDates::formulaSelectsSameRows() {
    QFETCH(QString, formula);
    QFETCH(QList<qlonglong>, jobs);

    const auto translated = TranslateFormula(formula, formulaFields());
    if (const auto *failure = std::get_if<FormulaError>(&translated))
        QFAIL(qPrintable(failure->message));
    const auto *condition = std::get_if<SqlCondition>(&translated);

    const auto select = [&](const QSqlDatabase &db) {
        QSqlQuery query(db);
        if (!query.prepare(
                QStringLiteral("SELECT job.jobno FROM job WHERE %1 ORDER BY job.jobno")
                    .arg(condition->clause)))
            qWarning("%s", qPrintable(query.lastError().text()));
        for (const QVariant &value : condition->values)
            query.addBindValue(value);
        if (!query.exec())
            qWarning("%s", qPrintable(query.lastError().text()));
        return columnNumbers(query);
    };
    QCOMPARE(select(QSqlDatabase::database(m_sqlite)), jobs);

    REQUIRE_POSTGRES();
    QCOMPARE(select(QSqlDatabase::database(m_postgres)), jobs);
}

QTEST_MAIN(TestPostgresDates)
#include "tst_postgresdates.moc"
