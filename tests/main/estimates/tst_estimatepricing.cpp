#include "EstimatePricing.h"
#include "EstimateRecord.h"

#include <QtTest>

// Pricing an estimate and the record's row lists, without a database.
class TestEstimatePricing : public QObject {
    Q_OBJECT

private slots:
    void pricing_data();
    void pricing();
    void doneWhenFigures();
    void breakTotals_data();
    void breakTotals();
    void breakTotalBeyondMoneyRefused();
    void readText_data();
    void readText();
    void discountText_data();
    void discountText();
    void fixedCostAmount();
    void rows_data();
    void rows();
    void checksInOrder_data();
    void checksInOrder();
};

namespace {
Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

// An operation written "I:hours:rate" (in-house) or "C:amount:rate" (contractor), with an optional
// ":note" after it.
EstimateOperation operation(const QString &written, qint64 operNo = 0) {
    const QStringList parts = written.split(u':');
    EstimateOperation row;
    row.operNo = operNo;
    row.operType = parts.value(0);
    row.description = QStringLiteral("Operation %1").arg(operNo);
    row.timeAmount = ReadMoneyText(parts.value(1));
    row.rate = ReadMoneyText(parts.value(2));
    row.note = parts.value(3);
    return row;
}

// The estimate of the figures users check by hand: quantity 20, one rate 50.00, in-house 1.5 h at
// 40.00 and 0.5 h at 60.00, a contractor at 80.00 (with a rate of its own that counts for nothing),
// fixed costs 2 x 10.00.
EstimateRecord handChecked() {
    EstimateRecord estimate;
    estimate.quantity = 20;
    estimate.shopRate = money("50.00");
    estimate.oneShopRate = true;
    estimate.operations = {operation(QStringLiteral("I:1.5:40.00"), 1),
                           operation(QStringLiteral("I:0.5:60.00"), 2),
                           operation(QStringLiteral("C:80.00:12.50"), 3)};
    EstimateFixedCost line;
    line.itemNo = 1;
    line.unitPrice = money("10.00");
    line.quantity = 2;
    line.costAmount = FixedCostAmount(line.unitPrice, line.quantity).value();
    estimate.fixedCosts = {line};
    estimate.breaks[1].discount = 10;
    return estimate;
}

QString rowsText(const EstimateRecord &estimate) {
    QStringList texts;
    for (const EstimateOperation &row : estimate.operations)
        texts << (row.note.isEmpty() ? row.description : row.description + u'/' + row.note);
    return texts.join(u' ');
}
} // namespace

void TestEstimatePricing::pricing_data() {
    QTest::addColumn<bool>("oneRate");
    QTest::addColumn<QString>("shopRate"); // as typed
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("fixed"); // line amounts as typed
    QTest::addColumn<QString>("discountB"); // as typed
    QTest::addColumn<QString>("operationsTotal");
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("fixedTotal");
    QTest::addColumn<QString>("priceA");
    QTest::addColumn<QString>("priceB");

    const QStringList mixed{QStringLiteral("I:1.5:40.00"), QStringLiteral("I:0.5:60.00"),
                            QStringLiteral("C:80.00:12.50")};
    const QStringList twoTens{QStringLiteral("20.00")};
    QTest::newRow("one rate") << true << "50.00" << qint64(20) << mixed << twoTens << "10"
                              << "180.0000"
                              << "80.0000"
                              << "20.0000"
                              << "10.0000"
                              << "9.0000";
    QTest::newRow("rate per operation") << false << "50.00" << qint64(20) << mixed << twoTens << "10"
                                        << "170.0000"
                                        << "80.0000"
                                        << "20.0000"
                                        << "9.5000"
                                        << "8.5500";
    QTest::newRow("contractor rows only, rate ignored")
        << true << "50.00" << qint64(10) << QStringList{"C:120:99", "O:30.50:7"} << QStringList{} << "0"
        << "150.5000"
        << "150.5000"
        << "0.0000"
        << "15.0500"
        << "15.0500";
    QTest::newRow("fixed lines only")
        << true << "50.00" << qint64(4) << QStringList{} << QStringList{"12.50", "0.75", "100"} << "0"
        << "0.0000"
        << "0.0000"
        << "113.2500"
        << "28.3125"
        << "28.3125";
    QTest::newRow("discount 0") << true << "50.00" << qint64(20) << mixed << twoTens << "0"
                                << "180.0000"
                                << "80.0000"
                                << "20.0000"
                                << "10.0000"
                                << "10.0000";
    QTest::newRow("discount 100") << true << "50.00" << qint64(20) << mixed << twoTens << "100"
                                  << "180.0000"
                                  << "80.0000"
                                  << "20.0000"
                                  << "10.0000"
                                  << "0.0000";
    QTest::newRow("discount 150 is 100") << true << "50.00" << qint64(20) << mixed << twoTens << "150"
                                         << "180.0000"
                                         << "80.0000"
                                         << "20.0000"
                                         << "10.0000"
                                         << "0.0000";
    QTest::newRow("quantity 0 prices the whole") << true << "50.00" << qint64(0) << mixed << twoTens << "10"
                                                 << "180.0000"
                                                 << "80.0000"
                                                 << "20.0000"
                                                 << "200.0000"
                                                 << "180.0000";
    QTest::newRow("rate text with thousands")
        << true << "1,250.00" << qint64(4) << QStringList{"I:2:0"} << QStringList{} << "10"
        << "2500.0000"
        << "0.0000"
        << "0.0000"
        << "625.0000"
        << "562.5000";
    // A single-precision total would hold 123456.78 as 123456.7813 and show 123456.8.
    QTest::newRow("fixed total kept exact")
        << true << "0" << qint64(1) << QStringList{} << QStringList{"123456.78"} << "0"
        << "0.0000"
        << "0.0000"
        << "123456.7800"
        << "123456.7800"
        << "123456.7800";
    QTest::newRow("price each at four decimals")
        << true << "100" << qint64(3) << QStringList{"I:1:0"} << QStringList{} << "10"
        << "100.0000"
        << "0.0000"
        << "0.0000"
        << "33.3333"
        << "30.0000";
    QTest::newRow("hours times rate at four decimals")
        << true << "33.33" << qint64(1) << QStringList{"I:0.3333:0"} << QStringList{} << "12.5"
        << "11.1089"
        << "0.0000"
        << "0.0000"
        << "11.1089"
        << "9.7203";
}

void TestEstimatePricing::pricing() {
    QFETCH(bool, oneRate);
    QFETCH(QString, shopRate);
    QFETCH(qint64, quantity);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, fixed);
    QFETCH(QString, discountB);

    EstimateRecord estimate;
    estimate.oneShopRate = oneRate;
    estimate.shopRate = ReadMoneyText(shopRate);
    estimate.quantity = quantity;
    for (const QString &written : operations)
        estimate.operations.push_back(operation(written, qint64(estimate.operations.size()) + 1));
    for (const QString &amount : fixed) {
        EstimateFixedCost line;
        line.itemNo = qint64(estimate.fixedCosts.size()) + 1;
        line.costAmount = ReadMoneyText(amount);
        estimate.fixedCosts.push_back(line);
    }
    estimate.breaks[0].discount = 25; // break A's own discount never counts
    estimate.breaks[1].discount = ReadNumberText(FormatDiscountText(discountB));

    const EstimateTotals totals = computeEstimateTotals(estimate);
    QVERIFY(totals.inRange);
    QTEST(totals.operations.toString(4), "operationsTotal");
    QTEST(totals.outsideContract.toString(4), "outside");
    QTEST(totals.fixed.toString(4), "fixedTotal");
    QCOMPARE(totals.grand, totals.operations + totals.fixed);
    QTEST(estimate.breaks[0].priceEach.toString(4), "priceA");
    QTEST(estimate.breaks[1].priceEach.toString(4), "priceB");
    QCOMPARE(estimate.breaks[0].quantity, quantity);
    QCOMPARE(estimate.breaks[0].discount, 0.0);
    // Breaks without a discount are priced as A, whatever their quantity.
    QCOMPARE(estimate.breaks[4].priceEach, estimate.breaks[0].priceEach);
}

void TestEstimatePricing::doneWhenFigures() {
    EstimateRecord estimate = handChecked();
    EstimateTotals totals = computeEstimateTotals(estimate);
    QCOMPARE(totals.outsideContract.toString(4), QStringLiteral("80.0000"));
    QCOMPARE(totals.fixed.toString(4), QStringLiteral("20.0000"));
    QCOMPARE(estimate.breaks[0].priceEach.toString(4), QStringLiteral("10.0000"));
    QCOMPARE(estimate.breaks[1].priceEach.toString(4), QStringLiteral("9.0000"));

    estimate.breaks[0].quotedPrice = money("10.50");
    estimate.breaks[1].quotedPrice = money("9.25");
    estimate.breaks[1].quantity = 50;
    QCOMPARE(computeBreakTotals(estimate), std::nullopt);
    QCOMPARE(estimate.breaks[0].total.toString(2), QStringLiteral("210.00"));
    QCOMPARE(estimate.breaks[1].total.toString(2), QStringLiteral("462.50"));

    // Switching to each operation's own rate reprices, and leaves the break totals alone.
    estimate.oneShopRate = false;
    totals = computeEstimateTotals(estimate);
    QCOMPARE(estimate.breaks[0].priceEach.toString(4), QStringLiteral("9.5000"));
    QCOMPARE(estimate.breaks[1].priceEach.toString(4), QStringLiteral("8.5500"));
    QCOMPARE(estimate.breaks[0].total.toString(2), QStringLiteral("210.00"));
    QCOMPARE(estimate.breaks[1].total.toString(2), QStringLiteral("462.50"));
}

void TestEstimatePricing::breakTotals_data() {
    QTest::addColumn<qint64>("estimateQuantity");
    QTest::addColumn<qint64>("breakQuantity"); // of break C
    QTest::addColumn<QString>("quoted");       // for both A and C
    QTest::addColumn<QString>("totalA");
    QTest::addColumn<QString>("totalC");
    QTest::newRow("quoted times quantity") << qint64(20) << qint64(50) << "9.25"
                                           << "185.0000"
                                           << "462.5000";
    QTest::newRow("quantity 0 gives 0") << qint64(0) << qint64(0) << "9.25"
                                        << "0.0000"
                                        << "0.0000";
    QTest::newRow("four decimals kept") << qint64(3) << qint64(7) << "0.3333"
                                        << "0.9999"
                                        << "2.3331";
    QTest::newRow("large but in range") << qint64(99999) << qint64(99999999) << "9000000"
                                        << "899991000000.0000"
                                        << "899999991000000.0000";
}

void TestEstimatePricing::breakTotals() {
    QFETCH(qint64, estimateQuantity);
    QFETCH(qint64, breakQuantity);
    QFETCH(QString, quoted);
    EstimateRecord estimate;
    estimate.quantity = estimateQuantity;
    estimate.breaks[0].quotedPrice = ReadMoneyText(quoted);
    estimate.breaks[2].quantity = breakQuantity;
    estimate.breaks[2].quotedPrice = ReadMoneyText(quoted);
    estimate.breaks[3].total = money("5"); // no quoted price: the total becomes 0
    QCOMPARE(computeBreakTotals(estimate), std::nullopt);
    QCOMPARE(estimate.breaks[0].quantity, estimateQuantity);
    QTEST(estimate.breaks[0].total.toString(4), "totalA");
    QTEST(estimate.breaks[2].total.toString(4), "totalC");
    QVERIFY(estimate.breaks[3].total.isZero());
}

void TestEstimatePricing::breakTotalBeyondMoneyRefused() {
    EstimateRecord estimate;
    estimate.quantity = 2;
    estimate.breaks[0].quotedPrice = money("3");
    estimate.breaks[1].quantity = 999999999;
    estimate.breaks[1].quotedPrice = money("9000000000");
    estimate.breaks[1].total = money("1.25");
    estimate.breaks[3].quantity = 999999999;
    estimate.breaks[3].quotedPrice = money("-9000000000");
    QCOMPARE(computeBreakTotals(estimate), std::optional<int>(1));
    // The refused totals keep what they held rather than a wrapped amount; the others are computed.
    QCOMPARE(estimate.breaks[1].total, money("1.25"));
    QVERIFY(estimate.breaks[3].total.isZero());
    QCOMPARE(estimate.breaks[0].total, money("6"));
    QVERIFY(BreakTotalTooLargeMessage(1).contains(QStringLiteral(" B ")));
}

void TestEstimatePricing::readText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("thousands") << "1,250.00"
                               << "1250.0000" << qint64(1250);
    QTest::newRow("plain") << "40"
                           << "40.0000" << qint64(40);
    QTest::newRow("blanks") << " 1 250.5 "
                            << "1250.5000" << qint64(1251);
    QTest::newRow("leading number") << "12x"
                                    << "12.0000" << qint64(12);
    QTest::newRow("rounded whole") << "12.6"
                                   << "12.6000" << qint64(13);
    QTest::newRow("bad grouping reads its start") << "1,5"
                                                  << "1.0000" << qint64(1);
    QTest::newRow("lone point") << "."
                                << "0.0000" << qint64(0);
    QTest::newRow("empty") << ""
                           << "0.0000" << qint64(0);
    QTest::newRow("letters") << "abc"
                             << "0.0000" << qint64(0);
    QTest::newRow("five decimals rounded") << "0.33335"
                                           << "0.3334" << qint64(0);
}

void TestEstimatePricing::readText() {
    QFETCH(QString, text);
    QTEST(ReadMoneyText(text).toString(4), "amount");
    QTEST(ReadWholeText(text), "whole");
    QCOMPARE(ReadNumberText(text), ReadMoneyText(text).toDouble());
}

void TestEstimatePricing::discountText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ten") << "10"
                         << "10.00";
    QTest::newRow("hundred") << "100"
                             << "100.00";
    QTest::newRow("above a hundred") << "150"
                                     << "100.00";
    QTest::newRow("thousand") << "1000"
                              << "100.00";
    QTest::newRow("just above") << "100.5"
                                << "100.00";
    QTest::newRow("two decimals") << "12.345"
                                  << "12.35";
    QTest::newRow("empty") << ""
                           << "0.00";
    QTest::newRow("lone point") << "."
                                << "0.00";
    QTest::newRow("not a number") << "x"
                                  << "0.00";
}

void TestEstimatePricing::discountText() {
    QFETCH(QString, typed);
    QTEST(FormatDiscountText(typed), "shown");
}

void TestEstimatePricing::fixedCostAmount() {
    QCOMPARE(FixedCostAmount(money("12.50"), 3), std::optional<Money>(money("37.50")));
    QCOMPARE(FixedCostAmount(money("0.3333"), 0.5), std::optional<Money>(money("0.1667")));
    QCOMPARE(FixedCostAmount(money("900000000000"), 1e9), std::nullopt);
}

void TestEstimatePricing::rows_data() {
    QTest::addColumn<QString>("start");  // descriptions, "/note" after one with a note
    QTest::addColumn<QString>("action"); // "+p" inserts X at position p, "-p" removes position p
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("result");
    const QString three = QStringLiteral("A/a B C/c");
    QTest::newRow("insert before the first") << three << "+0" << true << "X A/a B C/c";
    QTest::newRow("insert in the middle") << three << "+2" << true << "A/a B X C/c";
    QTest::newRow("insert after the last") << three << "+3" << true << "A/a B C/c X";
    QTest::newRow("insert past the end appends") << three << "+9" << true << "A/a B C/c X";
    QTest::newRow("insert into empty") << ""
                                       << "+0" << true << "X";
    QTest::newRow("remove the first") << three << "-0" << true << "B C/c";
    QTest::newRow("remove the middle") << three << "-1" << true << "A/a C/c";
    QTest::newRow("remove the last") << three << "-2" << true << "A/a B";
    QTest::newRow("remove the only") << "A/a"
                                     << "-0" << true << "";
    QTest::newRow("remove beyond the end") << three << "-3" << false << three;
    QTest::newRow("remove from empty") << ""
                                       << "-0" << false << "";
}

void TestEstimatePricing::rows() {
    QFETCH(QString, start);
    QFETCH(QString, action);
    EstimateRecord estimate;
    for (const QString &text : start.split(u' ', Qt::SkipEmptyParts)) {
        EstimateOperation row;
        row.operType = QStringLiteral("I");
        row.description = text.section(u'/', 0, 0);
        row.note = text.section(u'/', 1);
        estimate.operations.push_back(row);
    }
    const int position = action.mid(1).toInt();
    bool done = true;
    if (action.startsWith(u'+')) {
        EstimateOperation row;
        row.description = QStringLiteral("X");
        const int size = int(estimate.operations.size());
        QCOMPARE(estimate.insertOperation(position, row), std::min(position, size));
    } else {
        done = estimate.removeOperation(position);
    }
    QTEST(done, "done");
    QTEST(rowsText(estimate), "result");
}

void TestEstimatePricing::checksInOrder_data() {
    QTest::addColumn<int>("filled"); // how many of the six checked entries are filled in, in order
    QTest::addColumn<QString>("rfqNo");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("control");
    QTest::newRow("nothing") << 0 << "" << qint64(0) << int(EstimateCheck::RfqNoMissing)
                             << "Please enter Rfq No."
                             << "txtRfqno";
    QTest::newRow("blank RFQ number")
        << 6 << "   " << qint64(5) << int(EstimateCheck::RfqNoMissing) << "Please enter Rfq No."
        << "txtRfqno";
    QTest::newRow("no part") << 1 << "R1" << qint64(0) << int(EstimateCheck::PartNoMissing)
                             << "Please enter Part No."
                             << "txtPartno";
    QTest::newRow("quantity 0") << 2 << "R1" << qint64(0) << int(EstimateCheck::QuantityNotAbove0)
                                << "Please enter a Quantity greater than 0"
                                << "txtQuantity";
    QTest::newRow("quantity -1") << 6 << "R1" << qint64(-1) << int(EstimateCheck::QuantityNotAbove0)
                                 << "Please enter a Quantity greater than 0"
                                 << "txtQuantity";
    QTest::newRow("no customer") << 3 << "R1" << qint64(5) << int(EstimateCheck::CustomerMissing)
                                 << "Please select a Customer"
                                 << "dbcCustomer";
    QTest::newRow("no date") << 4 << "R1" << qint64(5) << int(EstimateCheck::EstDateMissing)
                             << "Please enter Estimate Date!"
                             << "txtEstDate";
    QTest::newRow("no operation") << 5 << "R1" << qint64(5) << int(EstimateCheck::NoOperations)
                                  << "Please enter at least one operation"
                                  << "sprOper";
    QTest::newRow("all there") << 6 << " R1 " << qint64(1) << int(EstimateCheck::Passed) << ""
                               << "";
}

void TestEstimatePricing::checksInOrder() {
    QFETCH(int, filled);
    QFETCH(QString, rfqNo);
    QFETCH(qint64, quantity);
    EstimateRecord estimate;
    estimate.rfqNo = rfqNo;
    estimate.quantity = quantity;
    if (filled >= 2)
        estimate.partNo = QStringLiteral("P-1");
    if (filled >= 4)
        estimate.custId = 7;
    if (filled >= 5)
        estimate.estDate = QDate(2026, 3, 4);
    if (filled >= 6)
        estimate.operations.push_back(operation(QStringLiteral("I:1:1"), 1));
    const EstimateCheck check = CheckEstimate(estimate);
    QTEST(int(check), "check");
    QTEST(EstimateCheckMessage(check), "message");
    QTEST(EstimateCheckControl(check), "control");
}

QTEST_GUILESS_MAIN(TestEstimatePricing)
#include "tst_estimatepricing.moc"
