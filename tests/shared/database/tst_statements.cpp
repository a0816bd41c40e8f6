// The statement helpers every rule runs its SQL through, and the stored form of a day, on the
// engine the test run uses.
#include "RowReader.h"
#include "Statements.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

class TestStatements : public QObject {
    Q_OBJECT
private slots:
    void statementValue_data();
    void statementValue();
    void changedRowsAndFailures();
    void statementWithoutValuesRunsUnprepared();
    void transactionHelpers();
    void keptStatementRunsAgainWithNewValues();
    void readStoredDate_data();
    void readStoredDate();
    void storedDateRoundTrip();
    void rowReaderReadsAsTheDriver();
    void rowReaderFailures();
};

void TestStatements::statementValue_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("null");
    QTest::addColumn<qlonglong>("number");

    QTest::newRow("a row") << "SELECT NetDue FROM Terms WHERE Description = ?" << QVariantList{"Net 30"}
                           << true << false << qlonglong(30);
    QTest::newRow("no row") << "SELECT NetDue FROM Terms WHERE Description = ?" << QVariantList{"None"}
                            << false << true << qlonglong(0);
    QTest::newRow("a Null field") << "SELECT NetDue FROM Terms WHERE Description = ?" << QVariantList{"Open"}
                                  << true << true << qlonglong(0);
    QTest::newRow("a count") << "SELECT COUNT(*) FROM Terms" << QVariantList{} << true << false
                             << qlonglong(2);
}

void TestStatements::statementValue() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(bool, valid);
    QFETCH(bool, null);
    QFETCH(qlonglong, number);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30)"));
    folder.exec(QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Open', NULL)"));

    QString error = QStringLiteral("untouched");
    const std::optional<QVariant> value = StatementValue(folder.db(), sql, values, &error);
    QVERIFY(value.has_value());
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(value->isValid(), valid);
    QCOMPARE(value->isNull(), null);
    QCOMPARE(value->toLongLong(), number);
}

void TestStatements::changedRowsAndFailures() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    folder.exec(
        QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30), ('Net 60', 60)"));

    QString error;
    QCOMPARE(ChangedRows(db, QStringLiteral("UPDATE Terms SET NetDue = NetDue + ? WHERE NetDue > ?"), {1, 20},
                         &error),
             std::optional<int>(2));
    QCOMPARE(ChangedRows(db, QStringLiteral("DELETE FROM Terms WHERE Description = ?"), {"None"}, &error),
             std::optional<int>(0));
    QVERIFY(error.isEmpty());

    // A refused write and a statement that cannot be prepared both come back with a reason.
    QVERIFY2(RefuseWrites(db, QStringLiteral("Terms"), QStringLiteral("DELETE"), QStringLiteral("kept"), {},
                          &error),
             qPrintable(error));
    QVERIFY(!ChangedRows(db, QStringLiteral("DELETE FROM Terms WHERE NetDue = ?"), {31}, &error));
    QVERIFY2(error.contains(QStringLiteral("kept")), qPrintable(error));
    error.clear();
    QVERIFY(!RunStatement(db, QStringLiteral("SELECT Nothing FROM NoSuchTable WHERE ID = ?"), {1}, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!StatementHasRow(db, QStringLiteral("SELECT Nothing FROM NoSuchTable"), {}, &error));
    QVERIFY(!error.isEmpty());
    // Without a place for the reason the failure is still told by the result.
    QVERIFY(!StatementValue(db, QStringLiteral("SELECT Nothing FROM NoSuchTable"), {}));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Terms")).toInt(), 2);
}

void TestStatements::statementWithoutValuesRunsUnprepared() {
    // A server prepares no statement that makes a table; without values none is prepared.
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    QString error;
    QVERIFY2(RunStatement(db, QStringLiteral("CREATE TEMP TABLE Scratch (Value INTEGER)"), {}, &error),
             qPrintable(error));
    QVERIFY2(RunStatement(db, QStringLiteral("INSERT INTO Scratch (Value) VALUES (?)"), {7}, &error),
             qPrintable(error));
    QSqlQuery query(db);
    QVERIFY2(RunStatement(query, db, QStringLiteral("SELECT Value FROM Scratch"), {}, &error),
             qPrintable(error));
    QVERIFY(query.isForwardOnly());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 7);
    query.finish();
    QVERIFY2(RunStatement(db, QStringLiteral("DROP TABLE Scratch"), {}, &error), qPrintable(error));
}

void TestStatements::transactionHelpers() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    QString error;
    {
        Transaction transaction(db);
        QVERIFY(TransactionStarted(transaction, &error));
        QVERIFY(
            RunStatement(db, QStringLiteral("INSERT INTO Terms (Description) VALUES (?)"), {"Kept"}, &error));
        QVERIFY2(CommitTransaction(transaction, &error), qPrintable(error));
        QVERIFY(!transaction.isActive());
    }
    QVERIFY(error.isEmpty());
    QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Terms")).toInt(), 1);

    SetError(nullptr, QStringLiteral("nowhere to go")); // asked for no reason: nothing happens
    SetError(&error, QStringLiteral("a reason"));
    QCOMPARE(error, QStringLiteral("a reason"));
}

// The terminal and the time log run the same statement for every scan: it is prepared once and
// gives each run's rows, its values cleaned; a failure says why.
void TestStatements::keptStatementRunsAgainWithNewValues() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    folder.exec(
        QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES ('Net 30', 30), ('Net 60', 60)"));
    const QString sql = QStringLiteral("SELECT NetDue FROM Terms WHERE Description = ?");
    QString error;
    for (const auto &[description, netDue] : {std::pair{"Net 30", 30}, std::pair{"Net 60", 60}}) {
        KeptStatement read(db);
        QVERIFY2(read.run(sql, {QString::fromLatin1(description)}, &error), qPrintable(error));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toInt(), netDue);
        QVERIFY(!read.next());
    }
    {
        KeptStatement write(db, QStringLiteral("UPDATE Terms SET Description = ? WHERE NetDue = ?"),
                            {QStringLiteral("Net\u0000 90"), 60});
        QVERIFY2(write.exec(&error), qPrintable(error));
        QCOMPARE(write.rowsAffected(), 1);
    }
    QCOMPARE(folder.scalar(QStringLiteral("SELECT Description FROM Terms WHERE NetDue = 60")).toString(),
             QStringLiteral("Net 90"));
    // Run again, the statement takes the new values in place of the old ones: text cleaned as on its
    // first run, an empty value as an empty one.
    const QString write = QStringLiteral("UPDATE Terms SET Description = ? WHERE NetDue = ?");
    for (const auto &[description, netDue] : {std::pair{QVariant(QStringLiteral("Net\u0000 120")), 30},
                                              std::pair{QVariant(QMetaType(QMetaType::QString)), 60}}) {
        KeptStatement again(db, write, {description, netDue});
        QVERIFY2(again.exec(&error), qPrintable(error));
        QCOMPARE(again.rowsAffected(), 1);
    }
    QCOMPARE(folder.scalar(QStringLiteral("SELECT Description FROM Terms WHERE NetDue = 30")).toString(),
             QStringLiteral("Net 120"));
    QCOMPARE(
        folder.scalar(QStringLiteral("SELECT COUNT(*) FROM Terms WHERE NetDue = 60 AND Description IS NULL"))
            .toInt(),
        1);
    KeptStatement broken(db);
    QVERIFY(!broken.run(QStringLiteral("SELECT Nothing FROM NoSuchTable WHERE ID = ?"), {1}, &error));
    QVERIFY(!error.isEmpty());
}

void TestStatements::readStoredDate_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("day");

    const QDate day(2024, 2, 29);
    QTest::newRow("day text") << QVariant(QStringLiteral("2024-02-29")) << day;
    QTest::newRow("day and time text") << QVariant(QStringLiteral("2024-02-29 16:30:00")) << day;
    QTest::newRow("ISO date-time text") << QVariant(QStringLiteral("2024-02-29T23:59:59")) << day;
    QTest::newRow("spaces around") << QVariant(QStringLiteral(" 2024-02-29 ")) << day;
    QTest::newRow("a QDate") << QVariant(day) << day;
    QTest::newRow("a QDateTime") << QVariant(QDateTime(day, QTime(23, 59, 59))) << day;
    QTest::newRow("Null text") << QVariant(QMetaType(QMetaType::QString)) << QDate();
    QTest::newRow("no value") << QVariant() << QDate();
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QDate();
    QTest::newRow("not a day") << QVariant(QStringLiteral("2024-02-30")) << QDate();
    QTest::newRow("another form") << QVariant(QStringLiteral("02/29/2024")) << QDate();
    QTest::newRow("month 13") << QVariant(QStringLiteral("2024-13-01")) << QDate();
    QTest::newRow("year 0") << QVariant(QStringLiteral("0000-01-01")) << QDate();
    QTest::newRow("first day of year 1") << QVariant(QStringLiteral("0001-01-01")) << QDate(1, 1, 1);
    QTest::newRow("slashes for dashes") << QVariant(QStringLiteral("2024/02/29")) << day;
    QTest::newRow("a letter in the day") << QVariant(QStringLiteral("2024-02-2x")) << QDate();
}

void TestStatements::readStoredDate() {
    QFETCH(QVariant, stored);
    QFETCH(QDate, day);
    QCOMPARE(ReadStoredDate(stored), day);
}

void TestStatements::storedDateRoundTrip() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    const QDate day(2024, 3, 14);
    QCOMPARE(StoredDate(day), QVariant(QStringLiteral("2024-03-14")));
    QVERIFY(StoredDate(QDate()).isNull());

    const qint64 jobNo =
        folder.insert(QStringLiteral("INSERT INTO Job (JobDateIn, JobDueDate) VALUES (?, ?)"),
                      {StoredDate(day), StoredDate(QDate())}, QStringLiteral("JobNo"));
    QVERIFY(jobNo > 0);
    QString error;
    QSqlQuery query(db);
    QVERIFY2(RunStatement(query, db, QStringLiteral("SELECT JobDateIn, JobDueDate FROM Job WHERE JobNo = ?"),
                          {jobNo}, &error),
             qPrintable(error));
    QVERIFY(query.next());
    QCOMPARE(ReadStoredDate(query.value(0)), day);
    QVERIFY(query.value(1).isNull());
    QCOMPARE(ReadStoredDate(query.value(1)), QDate());
    // A day compares with stored days as text on either engine.
    QCOMPARE(StatementHasRow(db, QStringLiteral("SELECT JobNo FROM Job WHERE JobDateIn >= ?"),
                             {StoredDate(day.addDays(-1))}),
             std::optional<bool>(true));
}

// A list read by RowReader holds what the driver gives for the same statement, field by field and
// type by type (on SQLite it reads the library itself; on a server it is the driver).
void TestStatements::rowReaderReadsAsTheDriver() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    QString error;
    QVERIFY2(RunStatement(db, QStringLiteral("INSERT INTO Terms (Description, NetDue) VALUES (?, ?), (?, ?), (?, ?)"),
                          {QStringLiteral("Net 30"), 30, QStringLiteral("Größe ✓ 𝄞"), QVariant(), QString(), -7},
                          &error),
             qPrintable(error));
    const QString sql = QStringLiteral("SELECT NetDue, Description, QBSent, NetDue * 0.5 AS \"Half.Due\", "
                                       "Description || '' AS Copied FROM Terms WHERE NetDue IS NULL OR NetDue < ? "
                                       "ORDER BY Description");
    const QVariantList values{100};
    // Read whole first: a server's driver reads one query at a time on a connection.
    QSqlQuery query(db);
    QVERIFY2(RunStatement(query, db, sql, values, &error), qPrintable(error));
    const QSqlRecord record = query.record();
    QList<QVariantList> expected;
    while (query.next()) {
        expected.append(QVariantList());
        for (int f = 0; f < record.count(); ++f)
            expected.last().append(query.value(f));
    }
    query.finish();
    QCOMPARE(expected.size(), 3);

    RowReader rows(db);
    QVERIFY2(rows.run(sql, values, &error), qPrintable(error));
    QCOMPARE(rows.fieldCount(), record.count());
    for (int f = 0; f < record.count(); ++f)
        QCOMPARE(rows.fieldName(f), record.fieldName(f));
    QCOMPARE(rows.fieldName(3).toLower(), QStringLiteral("half.due"));
    for (qsizetype row = 0; row < expected.size(); ++row) {
        QVERIFY(rows.next());
        for (int f = 0; f < record.count(); ++f) {
            const QVariant &driver = expected[row][f];
            const QVariant read = rows.value(f);
            QVERIFY2(read.typeId() == driver.typeId() && read.isNull() == driver.isNull() && read == driver,
                     qPrintable(QStringLiteral("row %1, %2: %3 (%4) where the driver reads %5 (%6)")
                                    .arg(row + 1)
                                    .arg(record.fieldName(f), read.toString(), QString::fromLatin1(read.typeName()),
                                         driver.toString(), QString::fromLatin1(driver.typeName()))));
        }
    }
    QVERIFY(!rows.next());
    QVERIFY(!rows.failed());
    // Past the last row nothing is read.
    QVERIFY(!rows.value(0).isValid());
}

// A statement that cannot run is refused in RunStatement's words; one that fails on a later row
// ends the rows with the failure told, never as if the list were whole.
void TestStatements::rowReaderFailures() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const QSqlDatabase db = folder.db();
    const QString unknown = QStringLiteral("SELECT Nothing FROM Terms WHERE ID > ?");
    QString expected;
    QSqlQuery query(db);
    QVERIFY(!RunStatement(query, db, unknown, {0}, &expected));
    RowReader rows(db);
    QString error;
    QVERIFY(!rows.run(unknown, {0}, &error));
    QCOMPARE(error, expected);
    QVERIFY(!rows.next());

    // SQLite's driver runs one statement at a time, and so does the reader there.
    if (TestProgramFolder::engine() == Engine::SQLite) {
        error.clear();
        QVERIFY(!rows.run(QStringLiteral("SELECT 1; SELECT 2"), {}, &error));
        QVERIFY(!error.isEmpty());
    }

    // Ten rows, of which the fourth cannot be worked out.
    const QString failing =
        TestProgramFolder::engine() == Engine::SQLite
            ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                             "SELECT i, abs(-9223372036854775807 - (i > 3)) FROM n")
            : QStringLiteral("SELECT i, 1 / (i - 4) FROM generate_series(1, 10) AS n(i)");
    error.clear();
    int read = 0;
    if (rows.run(failing, {}, &error)) {
        while (rows.next())
            ++read;
        QVERIFY(rows.failed());
        QVERIFY(!rows.error().isEmpty());
    } else {
        // A server works every row out before it sends the first.
        QVERIFY(!error.isEmpty());
    }
    QVERIFY2(read <= 3, qPrintable(QString::number(read)));
    // It runs again afresh.
    QVERIFY2(rows.run(QStringLiteral("SELECT COUNT(*) FROM Terms"), {}, &error), qPrintable(error));
    QVERIFY(rows.next());
    QVERIFY(!rows.failed());
    QCOMPARE(rows.value(0).toLongLong(), 0);
}

QTEST_MAIN(TestStatements)
#include "tst_statements.moc"
