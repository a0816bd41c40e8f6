// The job cost roll-up: hours summed from the time records, the job's cost per piece and invoice
// total, and the status taken off an operation whose last time record is gone.
#include "CodedValues.h"
#include "JobCost.h"
#include "Money.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QtTest>

#include <vector>

namespace {

Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

QVariant nullNumber() {
    return QVariant(QMetaType(QMetaType::Double));
}

// Rows of a job made with plain SQL, as the other programs would have written them.
class Shop {
public:
    explicit Shop(const TestProgramFolder &folder) : m_folder(folder) {}

    qint64 operation(const QString &type, double rate) const {
        return m_folder.insert(QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) "
                                              "VALUES (?, ?, ?)"),
                               {QStringLiteral("Operation ") + type, type, rate}, QStringLiteral("OperNo"));
    }
    qint64 job(const QVariant &quantity, bool oneShopRate, double jobShopRate,
               const QVariant &invoiceEach) const {
        return m_folder.insert(
            QStringLiteral("INSERT INTO Job (PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                           "InvoiceEach, TotalHours, JobShopCost, InvoiceTotal) "
                           "VALUES ('PO', 'Part', ?, ?, ?, ?, 99, 99, 99)"),
            {quantity, oneShopRate ? 1 : 0, jobShopRate, invoiceEach}, QStringLiteral("JobNo"));
    }
    qint64 jobOper(qint64 jobNo, int seqNo, qint64 operNo, double timeOrAmount, double rate,
                   const QString &status = QStringLiteral(" ")) const {
        return m_folder.insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, "
                                              "OperShopRate, Status) VALUES (?, ?, ?, ?, ?, ?)"),
                               {jobNo, seqNo, operNo, timeOrAmount, rate, status}, QStringLiteral("ID"));
    }
    qint64 time(qint64 jobNo, qint64 operNo, const char *status, const QVariant &accumTime,
                qint64 empId = 1) const {
        return m_folder.insert(QStringLiteral("INSERT INTO TimeLog (EmpID, JobNo, OperNo, Status, AccumTime) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {empId, jobNo, operNo, QString::fromLatin1(status), accumTime},
                               QStringLiteral("ID"));
    }
    void fixedCost(qint64 jobNo, qint64 itemNo, double unitPrice, double quantity, double cost) const {
        m_folder.exec(
            QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitPrice, Quantity, CostAmount) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {jobNo, itemNo, unitPrice, quantity, cost});
    }

    double hours(qint64 jobOperId) const {
        return m_folder
            .scalar(QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {jobOperId})
            .toDouble();
    }
    QVariant jobValue(qint64 jobNo, const QString &column) const {
        return m_folder.scalar(QStringLiteral("SELECT %1 FROM Job WHERE JobNo = ?").arg(column), {jobNo});
    }
    QString status(qint64 jobOperId) const {
        return m_folder.scalar(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {jobOperId})
            .toString();
    }

private:
    const TestProgramFolder &m_folder;
};

// Runs the roll-up in a transaction of its own, as a caller would.
bool recalc(const TestProgramFolder &folder, qint64 jobNo, RecalcJobCostResult *result = nullptr) {
    Transaction transaction(folder.db());
    QString error;
    if (!RecalcJobCost(folder.db(), jobNo, result, &error)) {
        qWarning() << error;
        return false;
    }
    return transaction.commit();
}

ClearOperOutcome clear(const TestProgramFolder &folder, qint64 jobNo, qint64 operNo) {
    Transaction transaction(folder.db());
    QString error;
    const ClearOperOutcome outcome = ClearOperFinished(folder.db(), jobNo, operNo, &error);
    if (outcome == ClearOperOutcome::Failed || !transaction.commit())
        qWarning() << error << transaction.error();
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(ClearOperOutcome)

class TestJobCost : public QObject {
    Q_OBJECT

private slots:
    void shopJob_data();
    void shopJob();
    void recordsWithoutHours();
    void jobWithoutRecords();
    void jobWithoutOperations();
    void manyOperationsChanged_data();
    void manyOperationsChanged();
    void operationListedTwice_data();
    void operationListedTwice();
    void otherTypesCountNowhere();
    void jobWithoutRow();
    void needsTransaction();
    void undoneWithCaller();
    void connectionOpenedAgain();
    void totalsOfPlainValues();
    void clearOperFinished_data();
    void clearOperFinished();
    void clearOperFinishedListedTwice();
    void noticeText();
};

// The shop of a job of 8 pieces: Saw and Mill in-house, Anodize sent out, two fixed-cost lines, and
// a Saw record of another job that must not count.
void TestJobCost::shopJob_data() {
    QTest::addColumn<bool>("oneShopRate");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("invoiceEach");
    QTest::addColumn<QString>("jobShopCost");
    QTest::addColumn<QVariant>("invoiceTotal");

    const QVariant each(31.25);
    QTest::newRow("own rates") << false << QVariant(8) << each << "59.3875" << QVariant(250.0);
    QTest::newRow("one rate") << true << QVariant(8) << each << "56.8438" << QVariant(250.0);
    QTest::newRow("quantity 0") << false << QVariant(0) << each << "475.10" << QVariant(0.0);
    QTest::newRow("one rate, quantity 0") << true << QVariant(0) << each << "454.75" << QVariant(0.0);
    QTest::newRow("quantity -1") << false << QVariant(-1) << each << "475.10" << QVariant(-31.25);
    QTest::newRow("quantity empty") << false << QVariant(QMetaType(QMetaType::LongLong)) << each << "475.10"
                                    << QVariant();
    QTest::newRow("InvoiceEach empty") << false << QVariant(8) << nullNumber() << "59.3875" << QVariant();
}

void TestJobCost::shopJob() {
    QFETCH(bool, oneShopRate);
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, invoiceEach);
    QFETCH(QString, jobShopCost);
    QFETCH(QVariant, invoiceTotal);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 36.00);
    const qint64 mill = shop.operation(QStringLiteral("I"), 58.00);
    const qint64 anodize = shop.operation(QStringLiteral("C"), 0);
    const qint64 jobNo = shop.job(quantity, oneShopRate, 42.50, invoiceEach);
    // Stale hours on the in-house rows: the roll-up rebuilds them, it does not add to them.
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 11.0, 36.00);
    const qint64 millRow = shop.jobOper(jobNo, 2, mill, 0.5, 58.00);
    const qint64 anodizeRow = shop.jobOper(jobNo, 3, anodize, 96.40, 0);
    shop.time(jobNo, saw, TimeStatus::Finished, 2.25);
    shop.time(jobNo, saw, TimeStatus::Suspended, 1.50);
    shop.time(jobNo, saw, TimeStatus::Manual, 0.75);
    shop.time(jobNo, mill, TimeStatus::Suspended, 3.20);
    shop.time(jobNo, mill, TimeStatus::Active, nullNumber());
    shop.fixedCost(jobNo, 1, 4.20, 3, 12.60);
    shop.fixedCost(jobNo, 2, 18.50, 1, 18.50);
    const qint64 otherJob = shop.job(5, false, 42.50, 10.0);
    const qint64 otherSawRow = shop.jobOper(otherJob, 1, saw, 1.0, 36.00);
    shop.time(otherJob, saw, TimeStatus::Suspended, 5.0);

    RecalcJobCostResult result;
    QVERIFY(recalc(folder, jobNo, &result));

    QVERIFY(result.jobFound);
    QCOMPARE(shop.hours(sawRow), 4.50);
    QCOMPARE(shop.hours(millRow), 3.20);
    QCOMPARE(shop.hours(anodizeRow), 96.40);
    QCOMPARE(shop.hours(otherSawRow), 1.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 7.70);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))),
             money(qPrintable(jobShopCost)));
    const QVariant storedInvoiceTotal = shop.jobValue(jobNo, QStringLiteral("InvoiceTotal"));
    QCOMPARE(storedInvoiceTotal.isNull(), invoiceTotal.isNull());
    if (!invoiceTotal.isNull())
        QCOMPARE(Money::fromSql(storedInvoiceTotal), Money::fromDouble(invoiceTotal.toDouble()));
    QCOMPARE(shop.jobValue(otherJob, QStringLiteral("JobShopCost")).toDouble(), 99.0);

    QCOMPARE(result.totals.totalHours, 7.70);
    QCOMPARE(result.totals.fixedCost, money("31.10"));
    QCOMPARE(result.totals.contractorCost, money("96.40"));
    QCOMPARE(result.totals.inhouseCost, oneShopRate ? money("327.25") : money("347.60"));
    QCOMPARE(result.totals.jobShopCost, money(qPrintable(jobShopCost)));

    // What the job window shows from the stored rows is what was written.
    JobTotalsInput input;
    bool found = false;
    QVERIFY(ReadJobTotalsInput(folder.db(), jobNo, &input, &found));
    QVERIFY(found);
    const JobTotals shown = ComputeJobTotals(input);
    QCOMPARE(shown.totalHours, result.totals.totalHours);
    QCOMPARE(shown.jobShopCost, result.totals.jobShopCost);
    QCOMPARE(shown.invoiceTotal, result.totals.invoiceTotal);
}

void TestJobCost::recordsWithoutHours() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 36.00);
    const qint64 jobNo = shop.job(2, false, 40.0, 10.0);
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 5.0, 36.00);
    shop.time(jobNo, saw, TimeStatus::Active, nullNumber());
    shop.time(jobNo, saw, TimeStatus::Active, nullNumber());

    QVERIFY(recalc(folder, jobNo));

    QCOMPARE(shop.hours(sawRow), 0.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), Money());
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("InvoiceTotal"))), money("20.00"));
}

void TestJobCost::jobWithoutRecords() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 36.00);
    const qint64 plate = shop.operation(QStringLiteral("C"), 0);
    const qint64 jobNo = shop.job(4, false, 40.0, 10.0);
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 3.0, 36.00);
    shop.jobOper(jobNo, 2, plate, 10.0, 0);

    QVERIFY(recalc(folder, jobNo));

    QCOMPARE(shop.hours(sawRow), 0.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), money("2.50"));
}

// A job of fixed costs alone still gets its figures.
void TestJobCost::jobWithoutOperations() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 jobNo = shop.job(2, false, 40.0, 10.0);
    shop.fixedCost(jobNo, 1, 4.20, 3, 12.60);
    shop.fixedCost(jobNo, 2, 18.50, 1, 18.50);

    RecalcJobCostResult result;
    QVERIFY(recalc(folder, jobNo, &result));

    QVERIFY(result.jobFound);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), money("15.55"));
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("InvoiceTotal"))), money("20.00"));
}

// However many operations change at once, each gets its own hours (written in statements of many
// rows each), from the records of several employees.
void TestJobCost::manyOperationsChanged_data() {
    QTest::addColumn<int>("operations");
    QTest::newRow("one") << 1;
    QTest::newRow("a few") << 3;
    QTest::newRow("one statement full") << 32;
    QTest::newRow("one over") << 33;
    QTest::newRow("three statements") << 70;
}

void TestJobCost::manyOperationsChanged() {
    QFETCH(int, operations);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 jobNo = shop.job(4, false, 40.0, 10.0);
    const qint64 unchangedOper = shop.operation(QStringLiteral("I"), 40.00);
    const qint64 unchangedRow = shop.jobOper(jobNo, 0, unchangedOper, 1.5, 40.00);
    shop.time(jobNo, unchangedOper, TimeStatus::Finished, 1.5);
    std::vector<qint64> rows;
    std::vector<double> expected;
    double total = 1.5;
    for (int i = 0; i < operations; ++i) {
        const qint64 operNo = shop.operation(QStringLiteral("I"), 40.00);
        rows.push_back(shop.jobOper(jobNo, 10 * (i + 1), operNo, 99.0, 40.00));
        // Two employees' records of (i + 1) quarter hours in all.
        shop.time(jobNo, operNo, TimeStatus::Finished, 0.25 * i, 7);
        shop.time(jobNo, operNo, TimeStatus::Suspended, 0.25, 8);
        expected.push_back(0.25 * (i + 1));
        total += 0.25 * (i + 1);
    }

    QVERIFY(recalc(folder, jobNo));

    QCOMPARE(shop.hours(unchangedRow), 1.5);
    for (int i = 0; i < operations; ++i)
        QCOMPARE(shop.hours(rows[size_t(i)]), expected[size_t(i)]);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), total);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))),
             money("40.00").multiply(total).divide(4));
}

// Time records name the job and the operation only: the operation's first row in working order
// takes them, whatever order the rows were inserted in.
void TestJobCost::operationListedTwice_data() {
    QTest::addColumn<bool>("firstInsertedFirst");
    QTest::newRow("first row inserted first") << true;
    QTest::newRow("first row inserted last") << false;
}

void TestJobCost::operationListedTwice() {
    QFETCH(bool, firstInsertedFirst);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 36.00);
    const qint64 mill = shop.operation(QStringLiteral("I"), 50.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    qint64 first = 0;
    qint64 second = 0;
    if (firstInsertedFirst) {
        first = shop.jobOper(jobNo, 1, saw, 7.0, 36.00);
        second = shop.jobOper(jobNo, 3, saw, 7.0, 36.00);
    } else {
        second = shop.jobOper(jobNo, 3, saw, 7.0, 36.00);
        first = shop.jobOper(jobNo, 1, saw, 7.0, 36.00);
    }
    shop.jobOper(jobNo, 2, mill, 0, 50.00);
    shop.time(jobNo, saw, TimeStatus::Suspended, 1.25);
    shop.time(jobNo, saw, TimeStatus::Finished, 2.00);
    shop.time(jobNo, mill, TimeStatus::Finished, 1.00);

    QVERIFY(recalc(folder, jobNo));

    QCOMPARE(shop.hours(first), 3.25);
    QCOMPARE(shop.hours(second), 0.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 4.25);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), money("167.00"));
}

// An overhead operation ("O") is neither hours nor an amount of the job.
void TestJobCost::otherTypesCountNowhere() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 overhead = shop.operation(QStringLiteral("O"), 20.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    shop.jobOper(jobNo, 1, saw, 0, 30.00);
    const qint64 overheadRow = shop.jobOper(jobNo, 2, overhead, 50.0, 20.00);
    shop.time(jobNo, saw, TimeStatus::Finished, 1.00);
    shop.time(jobNo, overhead, TimeStatus::Finished, 2.00);

    QVERIFY(recalc(folder, jobNo));

    QCOMPARE(shop.hours(overheadRow), 50.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 1.0);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), money("30.00"));
}

void TestJobCost::jobWithoutRow() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    folder.exec(QStringLiteral("DELETE FROM Job WHERE JobNo = ?"), {jobNo});
    const qint64 orphanRow = shop.jobOper(jobNo, 1, saw, 6.0, 30.00);
    shop.time(jobNo, saw, TimeStatus::Finished, 1.00);

    RecalcJobCostResult result;
    result.jobFound = true;
    QVERIFY(recalc(folder, jobNo, &result));

    QVERIFY(!result.jobFound);
    QCOMPARE(shop.hours(orphanRow), 6.0);
}

void TestJobCost::needsTransaction() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 6.0, 30.00, QStringLiteral("F"));

    QString error;
    QVERIFY(!RecalcJobCost(folder.db(), jobNo, nullptr, &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QCOMPARE(ClearOperFinished(folder.db(), jobNo, saw, &error), ClearOperOutcome::Failed);
    QVERIFY(!error.isEmpty());

    QCOMPARE(shop.hours(sawRow), 6.0);
    QCOMPARE(shop.status(sawRow), QStringLiteral("F"));
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 99.0);
}

// The caller's rollback takes the roll-up back with the rest of its work.
void TestJobCost::undoneWithCaller() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 6.0, 30.00);
    shop.time(jobNo, saw, TimeStatus::Finished, 1.00);
    {
        Transaction transaction(folder.db());
        QVERIFY(RecalcJobCost(folder.db(), jobNo));
        QCOMPARE(shop.hours(sawRow), 1.0);
        transaction.rollback();
    }
    QCOMPARE(shop.hours(sawRow), 6.0);
    QCOMPARE(shop.jobValue(jobNo, QStringLiteral("TotalHours")).toDouble(), 99.0);
}

// The roll-up keeps its statements prepared between calls; a connection closed and opened again
// (or a new one under the same name, as every fixture makes) gets them prepared anew.
void TestJobCost::connectionOpenedAgain() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 6.0, 30.00);
    shop.time(jobNo, saw, TimeStatus::Finished, 1.00);
    QVERIFY(recalc(folder, jobNo));
    QCOMPARE(shop.hours(sawRow), 1.0);

    QSqlDatabase db = folder.db();
    db.close();
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    shop.time(jobNo, saw, TimeStatus::Finished, 2.00);
    QVERIFY(recalc(folder, jobNo));
    QCOMPARE(shop.hours(sawRow), 3.0);
    QCOMPARE(Money::fromSql(shop.jobValue(jobNo, QStringLiteral("JobShopCost"))), money("90.00"));
}

// The window's working lists go through the same rule: hours to 2 decimals, types by letter in
// any case, fixed costs summed.
void TestJobCost::totalsOfPlainValues() {
    JobTotalsInput input;
    input.jobShopRate = money("40.00");
    input.quantity = 3;
    input.invoiceEach = money("12.3456");
    input.operations = {{QStringLiteral("i"), 1.004, money("30.00")},
                        {QStringLiteral("I"), 0.333, money("30.00")},
                        {QStringLiteral("c"), 20.0, Money()},
                        {QStringLiteral("O"), 500.0, money("30.00")},
                        {QString(), 100.0, money("30.00")}};
    input.fixedCosts = {money("1.00"), money("0.01")};

    const JobTotals totals = ComputeJobTotals(input);

    QCOMPARE(totals.totalHours, 1.33);
    QCOMPARE(totals.inhouseCost, money("39.90"));
    QCOMPARE(totals.contractorCost, money("20.00"));
    QCOMPARE(totals.fixedCost, money("1.01"));
    QCOMPARE(totals.totalCost, money("60.91"));
    QCOMPARE(totals.jobShopCost, money("20.3033"));
    QCOMPARE(totals.invoiceTotal, std::optional<Money>(money("37.0368")));

    input.oneShopRate = true;
    QCOMPARE(ComputeJobTotals(input).inhouseCost, money("53.20"));
}

void TestJobCost::clearOperFinished_data() {
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<int>("recordsLeft");
    QTest::addColumn<ClearOperOutcome>("outcome");
    QTest::addColumn<QString>("statusAfter");

    QTest::newRow("last record of F") << QVariant("F") << 0 << ClearOperOutcome::ClearedFinished << " ";
    QTest::newRow("last record of f") << QVariant("f") << 0 << ClearOperOutcome::ClearedFinished << " ";
    QTest::newRow("last record of D") << QVariant("D") << 0 << ClearOperOutcome::Cleared << " ";
    QTest::newRow("last record of A") << QVariant("A") << 0 << ClearOperOutcome::Cleared << " ";
    QTest::newRow("status empty") << QVariant(QMetaType(QMetaType::QString)) << 0 << ClearOperOutcome::Cleared
                                  << " ";
    QTest::newRow("status blank") << QVariant(" ") << 0 << ClearOperOutcome::Unchanged << " ";
    QTest::newRow("one of two of F") << QVariant("F") << 1 << ClearOperOutcome::Unchanged << "F";
}

void TestJobCost::clearOperFinished() {
    QFETCH(QVariant, status);
    QFETCH(int, recordsLeft);
    QFETCH(ClearOperOutcome, outcome);
    QFETCH(QString, statusAfter);

    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 mill = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    const qint64 otherJob = shop.job(1, false, 40.0, 10.0);
    // The other job's record and the other operation's record of the same job keep nothing alive.
    const qint64 sawRow = shop.jobOper(jobNo, 1, saw, 1.0, 30.00, status.toString());
    if (status.isNull())
        folder.exec(QStringLiteral("UPDATE JobOper SET Status = NULL WHERE ID = ?"), {sawRow});
    const qint64 millRow = shop.jobOper(jobNo, 2, mill, 1.0, 30.00, QStringLiteral("F"));
    shop.time(jobNo, mill, TimeStatus::Finished, 1.0);
    shop.time(otherJob, saw, TimeStatus::Finished, 1.0);
    for (int i = 0; i < recordsLeft; ++i)
        shop.time(jobNo, saw, TimeStatus::Finished, 1.0);

    QCOMPARE(clear(folder, jobNo, saw), outcome);

    QCOMPARE(shop.status(sawRow), statusAfter);
    QCOMPARE(shop.status(millRow), QStringLiteral("F"));
}

// Both rows of an operation listed twice lose the status; one finished row is enough for the notice.
void TestJobCost::clearOperFinishedListedTwice() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const Shop shop(folder);
    const qint64 saw = shop.operation(QStringLiteral("I"), 30.00);
    const qint64 jobNo = shop.job(1, false, 40.0, 10.0);
    const qint64 first = shop.jobOper(jobNo, 1, saw, 1.0, 30.00, QStringLiteral("D"));
    const qint64 second = shop.jobOper(jobNo, 2, saw, 0, 30.00, QStringLiteral("F"));

    QCOMPARE(clear(folder, jobNo, saw), ClearOperOutcome::ClearedFinished);

    QCOMPARE(shop.status(first), QStringLiteral(" "));
    QCOMPARE(shop.status(second), QStringLiteral(" "));
}

void TestJobCost::noticeText() {
    QCOMPARE(ClearOperFinishedTitle(), QStringLiteral("Notice!"));
    QCOMPARE(ClearOperFinishedText(12),
             QStringLiteral("You have deleted the All Timelog Records for Operation 12.  "
                            "The Operation will no longer be marked as finished!"));
}

QTEST_MAIN(TestJobCost)
#include "tst_jobcost.moc"
