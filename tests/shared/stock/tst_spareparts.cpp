// Storing a batch of a customer's spare parts: what is written, the total, the checks in their
// order, the ranges, and a refused insert that leaves nothing behind.
#include "Money.h"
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

SpareBatch goodBatch() {
    SpareBatch batch;
    batch.custId = 4;
    batch.location = QStringLiteral("Rack 1");
    batch.spareQty = 2;
    batch.jobNo = 2041;
    batch.price = money("31.25");
    batch.jobQty = 12;
    batch.partNo = QStringLiteral("C-7");
    batch.poNo = QStringLiteral("PO-77");
    batch.empId = 17;
    batch.date = kDay;
    batch.notes = QStringLiteral("Top shelf");
    return batch;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(SpareBatch &)>)
Q_DECLARE_METATYPE(SpareAddResult)

class TestSpareParts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storesEveryField();
    void totalIsRoundedOnce_data();
    void totalIsRoundedOnce();
    void noJobStoresZero();
    void invalidDateIsToday();
    void refusals_data();
    void refusals();
    void refusedInsertLeavesNothing();
    void insideACallersTransaction();

private:
    qint64 count() const {
        return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM SpareParts")).toLongLong();
    }
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestSpareParts::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestSpareParts::cleanup() {
    m_folder.reset();
}

void TestSpareParts::storesEveryField() {
    const SpareAddOutcome outcome = AddSpareParts(m_folder->db(), goodBatch());
    QCOMPARE(outcome.result, SpareAddResult::Done);
    QVERIFY(outcome.index > 0);
    QSqlQuery row = m_folder->exec(
        QStringLiteral(
            "SELECT SCustID, SLocation, SSpareQty, SJobNo, SparePrice, SpareTotPrice, SJobQty, SPartNo, "
            "SPONo, SEmpID, SDate, Notes FROM SpareParts WHERE \"index\" = ?"),
        {outcome.index});
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toLongLong(), 4);
    QCOMPARE(row.value(1).toString(), QStringLiteral("Rack 1"));
    QCOMPARE(row.value(2).toLongLong(), 2);
    QCOMPARE(row.value(3).toLongLong(), 2041);
    QCOMPARE(Money::fromSql(row.value(4)), money("31.25"));
    QCOMPARE(Money::fromSql(row.value(5)), money("62.50"));
    QCOMPARE(row.value(6).toLongLong(), 12);
    QCOMPARE(row.value(7).toString(), QStringLiteral("C-7"));
    QCOMPARE(row.value(8).toString(), QStringLiteral("PO-77"));
    QCOMPARE(row.value(9).toLongLong(), 17);
    QCOMPARE(ReadStoredDate(row.value(10)), kDay);
    QCOMPARE(row.value(11).toString(), QStringLiteral("Top shelf"));

    // The next batch gets a key of its own.
    const SpareAddOutcome second = AddSpareParts(m_folder->db(), goodBatch());
    QCOMPARE(second.result, SpareAddResult::Done);
    QVERIFY(second.index > outcome.index);
}

void TestSpareParts::totalIsRoundedOnce_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("total");
    QTest::newRow("cents") << "31.25" << qint64(2) << "62.50";
    QTest::newRow("ten-thousandths") << "0.3333" << qint64(3) << "1.00";
    QTest::newRow("half cent up once") << "0.0125" << qint64(1) << "0.01";
    QTest::newRow("largest") << "9999999" << qint64(99) << "989999901.00";
}

void TestSpareParts::totalIsRoundedOnce() {
    QFETCH(QString, price);
    QFETCH(qint64, quantity);
    QFETCH(QString, total);
    const Money each = Money::parse(price, QLocale::c()).value();
    QCOMPARE(SpareTotal(each, quantity), Money::parse(total, QLocale::c()).value());
}

void TestSpareParts::noJobStoresZero() {
    SpareBatch batch = goodBatch();
    batch.jobNo = 0;
    batch.jobQty = 0;
    batch.poNo.clear();
    batch.notes.clear();
    const SpareAddOutcome outcome = AddSpareParts(m_folder->db(), batch);
    QCOMPARE(outcome.result, SpareAddResult::Done);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT SJobNo FROM SpareParts")).toLongLong(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT SJobQty FROM SpareParts")).toLongLong(), 0);
}

void TestSpareParts::invalidDateIsToday() {
    SpareBatch batch = goodBatch();
    batch.date = QDate();
    QCOMPARE(AddSpareParts(m_folder->db(), batch).result, SpareAddResult::Done);
    QCOMPARE(ReadStoredDate(m_folder->scalar(QStringLiteral("SELECT SDate FROM SpareParts"))),
             QDate::currentDate());
}

void TestSpareParts::refusals_data() {
    using Change = std::function<void(SpareBatch &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<SpareAddResult>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("no company") << Change([](SpareBatch &b) { b.custId = 0; }) << SpareAddResult::CompanyBlank
                                << "You must enter a Company!";
    // The company is asked for first, whatever else is missing.
    QTest::newRow("nothing at all") << Change([](SpareBatch &b) { b = SpareBatch(); })
                                    << SpareAddResult::CompanyBlank << "You must enter a Company!";
    QTest::newRow("blank location") << Change([](SpareBatch &b) { b.location = QStringLiteral("  "); })
                                    << SpareAddResult::LocationBlank << "You must enter a Location!";
    QTest::newRow("spare quantity 0") << Change([](SpareBatch &b) {
        b.spareQty = 0;
        b.empId = 0;
    }) << SpareAddResult::SpareQtyBlank
                                      << "You must enter a Spare Quantity!";
    QTest::newRow("no employee") << Change([](SpareBatch &b) {
        b.empId = 0;
        b.partNo.clear();
    }) << SpareAddResult::EmployeeBlank
                                 << "You must enter an Employee ID!";
    QTest::newRow("no part") << Change([](SpareBatch &b) { b.partNo.clear(); }) << SpareAddResult::PartBlank
                             << "You must enter a Part Number!";
    QTest::newRow("spare quantity too large")
        << Change([](SpareBatch &b) { b.spareQty = kSpareMaxQuantity + 1; })
        << SpareAddResult::SpareQtyTooLarge << "The Spare Quantity cannot be more than 9,999,999!";
    QTest::newRow("job quantity too large")
        << Change([](SpareBatch &b) { b.jobQty = kSpareMaxQuantity + 1; }) << SpareAddResult::JobQtyOutOfRange
        << "The Job Quantity cannot be more than 9,999,999!";
    QTest::newRow("negative job") << Change([](SpareBatch &b) { b.jobNo = -1; })
                                  << SpareAddResult::JobNoOutOfRange << "That is not a valid Job Number!";
    QTest::newRow("negative price") << Change([](SpareBatch &b) { b.price = money("-0.01"); })
                                    << SpareAddResult::PriceOutOfRange
                                    << "The Price must be from 0 to 9,999,999!";
    QTest::newRow("price too large") << Change([](SpareBatch &b) { b.price = money("9999999.01"); })
                                     << SpareAddResult::PriceOutOfRange
                                     << "The Price must be from 0 to 9,999,999!";
    QTest::newRow("total too large") << Change([](SpareBatch &b) {
        b.price = money("9999999");
        b.spareQty = 101;
    }) << SpareAddResult::TotalTooLarge
                                     << "The Total Price cannot be more than 999,999,999!";
    QTest::newRow("long location") << Change([](SpareBatch &b) {
        b.location = QString(26, QLatin1Char('L'));
    }) << SpareAddResult::TextTooLong
                                   << "Location, Part # and P.O. # hold at most 25 characters!";
    QTest::newRow("long P.O.") << Change([](SpareBatch &b) { b.poNo = QString(26, QLatin1Char('P')); })
                               << SpareAddResult::TextTooLong
                               << "Location, Part # and P.O. # hold at most 25 characters!";
}

void TestSpareParts::refusals() {
    QFETCH(std::function<void(SpareBatch &)>, change);
    QFETCH(SpareAddResult, result);
    QFETCH(QString, message);
    SpareBatch batch = goodBatch();
    change(batch);
    const SpareAddOutcome outcome = AddSpareParts(m_folder->db(), batch);
    QCOMPARE(outcome.result, result);
    QCOMPARE(outcome.index, 0);
    QCOMPARE(SpareAddMessage(outcome.result), message);
    QCOMPARE(count(), 0);
}

void TestSpareParts::refusedInsertLeavesNothing() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("SpareParts"), QStringLiteral("INSERT"),
                          QStringLiteral("shelf full"), {}, &error),
             qPrintable(error));
    const SpareAddOutcome outcome = AddSpareParts(m_folder->db(), goodBatch());
    QCOMPARE(outcome.result, SpareAddResult::Failed);
    QVERIFY2(outcome.error.contains(QStringLiteral("shelf full")), qPrintable(outcome.error));
    QVERIFY(SpareAddMessage(outcome.result, outcome.error)
                .startsWith(QStringLiteral("The spare parts could not be saved. Nothing was changed.")));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("SpareParts"), &error));
    QCOMPARE(count(), 0);
    QCOMPARE(AddSpareParts(m_folder->db(), goodBatch()).result, SpareAddResult::Done);
}

void TestSpareParts::insideACallersTransaction() {
    {
        Transaction outer(m_folder->db());
        QVERIFY(outer.isActive());
        QCOMPARE(AddSpareParts(m_folder->db(), goodBatch()).result, SpareAddResult::Done);
        outer.rollback();
    }
    QCOMPARE(count(), 0);
}

QTEST_GUILESS_MAIN(TestSpareParts)
#include "tst_spareparts.moc"
