// The reads behind the spare-parts dialogs and the edit write by Index: what an edit writes and
// leaves, its checks, a batch gone meanwhile, and a refused update.
#include "Money.h"
#include "SpareEditRules.h"
#include "SpareParts.h"
#include "StoredDate.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

const QDate kDay(2026, 3, 10);

SpareEdit goodEdit() {
    SpareEdit edit;
    edit.spareQty = 5;
    edit.location = QStringLiteral("Rack 9");
    edit.empId = 18;
    edit.notes = QStringLiteral("moved up");
    edit.price = money("4.50");
    edit.total = money("22.50");
    edit.date = kDay;
    return edit;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(SpareEdit &)>)
Q_DECLARE_METATYPE(SpareEditResult)

class TestSpareEditRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readsTheCustomersJob();
    void readsLocationsAndJobs();
    void readsABatch();
    void editWritesItsBatchAlone();
    void editRefusals_data();
    void editRefusals();
    void editOfABatchGone();
    void refusedUpdateChangesNothing();

private:
    qint64 addBatch(const QString &part, const QString &location, qint64 custId = 4);
    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_three = 0, m_seven = 0;
};

qint64 TestSpareEditRules::addBatch(const QString &part, const QString &location, qint64 custId) {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO SpareParts (SPartNo, SCustID, SJobNo, SDate, SPONo, SSpareQty, SJobQty, SLocation, "
            "SparePrice, SpareTotPrice, SEmpID, Notes) VALUES (?, ?, 2041, '2025-01-02', 'PO-1', 3, 10, ?, "
            "4.5, 20, 17, 'old')"),
        {part, custId, location}, QStringLiteral("Index"));
}

void TestSpareEditRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(
        QStringLiteral("INSERT INTO Job (JobNo, CustID, PartNo, PONo, Quantity, InvoiceEach, InvoiceTotal) "
                       "VALUES (2041, 4, 'C-7', 'PO-77', 12, 31.25, 375), (2050, 5, 'Z-1', 'PO-9', 4, 2, 8), "
                       "(2060, 4, 'C-8', NULL, 1, 0, 0)"));
    m_three = addBatch(QStringLiteral("A-1"), QStringLiteral("Rack 1"));
    m_seven = addBatch(QStringLiteral("B-2"), QStringLiteral("Rack 1"));
    addBatch(QStringLiteral("A-1"), QStringLiteral("O'Neil Bay"));
    addBatch(QStringLiteral("Z-9"), QStringLiteral("Elsewhere"), 5);
}

void TestSpareEditRules::cleanup() {
    m_folder.reset();
}

void TestSpareEditRules::readsTheCustomersJob() {
    const auto job = ReadSpareJob(m_folder->db(), 4, 2041);
    QVERIFY(job && job->has_value());
    QCOMPARE((*job)->quantity, 12);
    QCOMPARE((*job)->partNo, QStringLiteral("C-7"));
    QCOMPARE((*job)->poNo, QStringLiteral("PO-77"));
    QCOMPARE((*job)->invoiceEach, money("31.25"));
    QCOMPARE((*job)->invoiceTotal, money("375"));
    // Another customer's job and a job nobody has are no job of this customer's.
    for (qint64 other : {qint64(2050), qint64(9999)}) {
        const auto none = ReadSpareJob(m_folder->db(), 4, other);
        QVERIFY(none && !none->has_value());
    }
}

void TestSpareEditRules::readsLocationsAndJobs() {
    QCOMPARE(SpareLocations(m_folder->db(), 4), std::optional<QStringList>({"O'Neil Bay", "Rack 1"}));
    QCOMPARE(SpareLocations(m_folder->db(), 6), std::optional<QStringList>(QStringList()));
    QCOMPARE(ReadSpareJobNumbers(m_folder->db(), 4), std::optional<QList<qint64>>({2060, 2041}));
}

void TestSpareEditRules::readsABatch() {
    const auto batch = ReadSpareBatch(m_folder->db(), m_seven);
    QVERIFY(batch && batch->has_value());
    QCOMPARE((*batch)->partNo, QStringLiteral("B-2"));
    QCOMPARE((*batch)->custId, 4);
    QCOMPARE((*batch)->spareQty, 3);
    QCOMPARE((*batch)->empId, 17);
    QCOMPARE((*batch)->price, money("4.50"));
    QCOMPARE((*batch)->total, money("20"));
    QCOMPARE((*batch)->date, QDate(2025, 1, 2));
    const auto gone = ReadSpareBatch(m_folder->db(), m_seven + 100);
    QVERIFY(gone && !gone->has_value());
}

void TestSpareEditRules::editWritesItsBatchAlone() {
    QCOMPARE(SaveSpareEdit(m_folder->db(), m_seven, goodEdit()).result, SpareEditResult::Done);
    QSqlQuery row = m_folder->exec(
        QStringLiteral(
            "SELECT SSpareQty, SLocation, SEmpID, Notes, SparePrice, SpareTotPrice, SDate, SPartNo, SCustID, "
            "SJobNo, SPONo, SJobQty FROM SpareParts WHERE \"index\" = ?"),
        {m_seven});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), 5);
    QCOMPARE(row.value(1).toString(), QStringLiteral("Rack 9"));
    QCOMPARE(row.value(2).toLongLong(), 18);
    QCOMPARE(row.value(3).toString(), QStringLiteral("moved up"));
    QCOMPARE(Money::fromSql(row.value(4)), money("4.50"));
    QCOMPARE(Money::fromSql(row.value(5)), money("22.50"));
    QCOMPARE(ReadStoredDate(row.value(6)), kDay);
    QCOMPARE(row.value(7).toString(), QStringLiteral("B-2"));
    QCOMPARE(row.value(8).toLongLong(), 4);
    QCOMPARE(row.value(9).toLongLong(), 2041);
    QCOMPARE(row.value(10).toString(), QStringLiteral("PO-1"));
    QCOMPARE(row.value(11).toLongLong(), 10);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT SLocation FROM SpareParts WHERE \"index\" = ?"), {m_three})
            .toString(),
        QStringLiteral("Rack 1"));
}

void TestSpareEditRules::editRefusals_data() {
    using Change = std::function<void(SpareEdit &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<SpareEditResult>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("location") << Change([](SpareEdit &e) {
        e.location = QStringLiteral(" ");
        e.empId = 0;
    }) << SpareEditResult::LocationBlank
                              << "You must enter a location!";
    QTest::newRow("employee") << Change([](SpareEdit &e) {
        e.empId = 0;
        e.spareQty = 0;
    }) << SpareEditResult::EmployeeBlank
                              << "You must enter an Employee!";
    QTest::newRow("quantity 0") << Change([](SpareEdit &e) { e.spareQty = 0; })
                                << SpareEditResult::QuantityBlank
                                << "You must enter a Quantity. You cannot have a Quantity of 0!";
    QTest::newRow("quantity too large")
        << Change([](SpareEdit &e) { e.spareQty = 10000000; }) << SpareEditResult::QuantityTooLarge
        << "The Spare Quantity cannot be more than 9,999,999!";
    QTest::newRow("long location") << Change([](SpareEdit &e) { e.location = QString(26, QLatin1Char('L')); })
                                   << SpareEditResult::LocationTooLong
                                   << "The Location holds at most 25 characters!";
    QTest::newRow("negative price") << Change([](SpareEdit &e) { e.price = money("-1"); })
                                    << SpareEditResult::PriceOutOfRange
                                    << "The Price must be from 0 to 999,999,999!";
    QTest::newRow("total too large") << Change([](SpareEdit &e) { e.total = money("1000000000"); })
                                     << SpareEditResult::TotalOutOfRange
                                     << "The Total Price must be from 0 to 999,999,999!";
}

void TestSpareEditRules::editRefusals() {
    QFETCH(std::function<void(SpareEdit &)>, change);
    QFETCH(SpareEditResult, result);
    QFETCH(QString, message);
    SpareEdit edit = goodEdit();
    change(edit);
    const SpareEditOutcome outcome = SaveSpareEdit(m_folder->db(), m_seven, edit);
    QCOMPARE(outcome.result, result);
    QCOMPARE(SpareEditMessage(outcome.result), message);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT SSpareQty FROM SpareParts WHERE \"index\" = ?"), {m_seven})
            .toLongLong(),
        3);
}

void TestSpareEditRules::editOfABatchGone() {
    m_folder->exec(QStringLiteral("DELETE FROM SpareParts WHERE \"index\" = ?"), {m_seven});
    const SpareEditOutcome outcome = SaveSpareEdit(m_folder->db(), m_seven, goodEdit());
    QCOMPARE(outcome.result, SpareEditResult::Gone);
    QCOMPARE(SpareEditMessage(outcome.result),
             QStringLiteral("This spare parts record was deleted by another user. Nothing was saved."));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts WHERE SLocation = 'Rack 9'"))
                 .toLongLong(),
             0);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestSpareEditRules::refusedUpdateChangesNothing() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("UPDATE"),
                          QStringLiteral("locked shelf"), {}, &error),
             qPrintable(error));
    const SpareEditOutcome outcome = SaveSpareEdit(m_folder->db(), m_seven, goodEdit());
    QCOMPARE(outcome.result, SpareEditResult::Failed);
    QVERIFY2(outcome.error.contains(QStringLiteral("locked shelf")), qPrintable(outcome.error));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts"), &error));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT SSpareQty FROM SpareParts WHERE \"index\" = ?"), {m_seven})
            .toLongLong(),
        3);
}

QTEST_GUILESS_MAIN(TestSpareEditRules)
#include "tst_spareeditrules.moc"
