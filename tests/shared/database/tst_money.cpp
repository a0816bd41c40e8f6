#include "Money.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qint64 Max = std::numeric_limits<qint64>::max();
constexpr qint64 Min = std::numeric_limits<qint64>::min();

QLocale us() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

QLocale french() {
    return QLocale(QLocale::French, QLocale::France);
}

QLocale india() {
    return QLocale(QLocale::English, QLocale::India);
}

} // namespace

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseToDecimals_data();
    void parseToDecimals();
    void fromDouble_data();
    void fromDouble();
    void toString_data();
    void toString();
    void format_data();
    void format();
    void rounded_data();
    void rounded();
    void multiply_data();
    void multiply();
    void divide_data();
    void divide();
    void tenDimesMakeOne();
    void orderAndSigns();
    void fromSql_data();
    void fromSql();
    void realColumnRoundTrip_data();
    void realColumnRoundTrip();
    void roundHours_data();
    void roundHours();
    void roundScaled_data();
    void roundScaled();
    void parseWholeNumber_data();
    void parseWholeNumber();
};

void TestMoney::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("units");

    const QLocale c = QLocale::c();
    QTest::newRow("plain") << "12.5" << c << "" << true << qint64(125000);
    QTest::newRow("whole") << "7" << c << "" << true << qint64(70000);
    QTest::newRow("nothing before the point") << ".5" << c << "" << true << qint64(5000);
    QTest::newRow("no fraction after point") << "5." << c << "" << true << qint64(50000);
    QTest::newRow("spaces, symbol, groups") << "  $1,234.50 " << us() << "$" << true << qint64(12345000);
    QTest::newRow("locale's own symbol") << "$3" << us() << "" << true << qint64(30000);
    QTest::newRow("symbol behind") << "12.00 $" << us() << "$" << true << qint64(120000);
    QTest::newRow("minus") << "-12" << c << "" << true << qint64(-120000);
    QTest::newRow("plus") << "+12" << c << "" << true << qint64(120000);
    QTest::newRow("minus then symbol") << "-$12.00" << us() << "$" << true << qint64(-120000);
    QTest::newRow("symbol then minus") << "$ -12.00" << us() << "$" << true << qint64(-120000);
    QTest::newRow("parentheses") << "($12.00)" << us() << "$" << true << qint64(-120000);
    QTest::newRow("parentheses, spaces inside") << "( 12 )" << c << "" << true << qint64(-120000);
    QTest::newRow("minus zero") << "-0.00" << c << "" << true << qint64(0);
    QTest::newRow("four decimals") << "0.0001" << c << "" << true << qint64(1);
    QTest::newRow("fifth decimal rounds up") << "1.23445" << c << "" << true << qint64(12345);
    QTest::newRow("half a unit") << "0.00005" << c << "" << true << qint64(1);
    QTest::newRow("minus half a unit") << "-0.00005" << c << "" << true << qint64(-1);
    QTest::newRow("just under half a unit") << "0.0000499999" << c << "" << true << qint64(0);
    QTest::newRow("many decimals") << "0.123456789" << c << "" << true << qint64(1235);
    QTest::newRow("leading zeros") << "000000000000000000000000001" << c << "" << true << qint64(10000);
    QTest::newRow("largest") << "922337203685477.5807" << c << "" << true << Max;
    QTest::newRow("most negative") << "-922337203685477.5807" << c << "" << true << -Max;
    QTest::newRow("german") << "1.234,5" << german() << "€" << true << qint64(12345000);
    QTest::newRow("german, symbol behind") << "1.234,56 €" << german() << "€" << true << qint64(12345600);
    QTest::newRow("german, dot as decimal point") << "1.5" << german() << "€" << true << qint64(15000);
    QTest::newRow("german, several dots group")
        << "1.234.567" << german() << "€" << true << qint64(12345670000);
    QTest::newRow("french, typed space groups")
        << "1 234,50 €" << french() << "€" << true << qint64(12345000);
    QTest::newRow("several groups") << "1,234,567.89" << us() << "$" << true << qint64(12345678900);
    QTest::newRow("india, groups of two before the last three")
        << "12,34,567.50" << india() << "" << true << qint64(12345675000);

    QTest::newRow("empty") << "" << c << "" << false << qint64(0);
    QTest::newRow("spaces") << "   " << c << "" << false << qint64(0);
    QTest::newRow("symbol only") << "$" << us() << "$" << false << qint64(0);
    QTest::newRow("sign only") << "-" << c << "" << false << qint64(0);
    QTest::newRow("point only") << "." << c << "" << false << qint64(0);
    QTest::newRow("words") << "abc" << c << "" << false << qint64(0);
    QTest::newRow("trailing letter") << "12a" << c << "" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << c << "" << false << qint64(0);
    QTest::newRow("two signs") << "--1" << c << "" << false << qint64(0);
    QTest::newRow("sign and parentheses") << "(-12)" << c << "" << false << qint64(0);
    QTest::newRow("open parenthesis") << "(12" << c << "" << false << qint64(0);
    QTest::newRow("close parenthesis") << "12)" << c << "" << false << qint64(0);
    QTest::newRow("two symbols") << "$$12" << us() << "$" << false << qint64(0);
    QTest::newRow("other symbol") << "€12" << us() << "$" << false << qint64(0);
    QTest::newRow("group first") << ",100" << us() << "$" << false << qint64(0);
    QTest::newRow("double group") << "1,,000" << us() << "$" << false << qint64(0);
    QTest::newRow("group in fraction") << "1.000,5" << us() << "$" << false << qint64(0);
    QTest::newRow("space inside") << "12 34" << us() << "$" << false << qint64(0);
    // A comma typed as a decimal point must not make the amount ten or a hundred times larger.
    QTest::newRow("one digit after a group") << "1,5" << us() << "$" << false << qint64(0);
    QTest::newRow("two digits after a group") << "1,50" << us() << "$" << false << qint64(0);
    QTest::newRow("four digits after a group") << "1,2345" << us() << "$" << false << qint64(0);
    QTest::newRow("first group too long") << "1234,567" << us() << "$" << false << qint64(0);
    QTest::newRow("short group in the middle") << "1,23,456" << us() << "$" << false << qint64(0);
    QTest::newRow("india, groups of three") << "1,234,567" << india() << "" << false << qint64(0);
    QTest::newRow("german, dots that do not group") << "1.5.6" << german() << "€" << false << qint64(0);
    QTest::newRow("exponent") << "1e5" << c << "" << false << qint64(0);
    QTest::newRow("superscript digit") << "1\u00b2" << c << "" << false << qint64(0);
    QTest::newRow("one unit too large") << "922337203685477.5808" << c << "" << false << qint64(0);
    QTest::newRow("rounds beyond the largest") << "922337203685477.58075" << c << "" << false << qint64(0);
    QTest::newRow("far too large") << "99999999999999999999" << c << "" << false << qint64(0);
}

void TestMoney::parse() {
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(QString, symbol);
    QFETCH(bool, accepted);
    QFETCH(qint64, units);

    const std::optional<Money> money = Money::parse(text, locale, symbol);
    QCOMPARE(money.has_value(), accepted);
    if (accepted)
        QCOMPARE(money->units(), units);
}

void TestMoney::parseToDecimals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("units");

    QTest::newRow("half a cent") << "2.675" << 2 << qint64(26800);
    QTest::newRow("minus half a cent") << "-2.675" << 2 << qint64(-26800);
    QTest::newRow("under half a cent") << "2.674" << 2 << qint64(26700);
    // Rounding first to four places (1.0050) and then to two would give 1.01.
    QTest::newRow("rounded once, on the digits typed") << "1.00499" << 2 << qint64(10000);
    QTest::newRow("whole dollars") << "12.5" << 0 << qint64(130000);
    QTest::newRow("four places") << "0.12345" << 4 << qint64(1235);
    QTest::newRow("more than four asked for") << "0.12345" << 9 << qint64(1235);
    QTest::newRow("largest whole amount") << "922337203685477" << 0 << qint64(9223372036854770000);
    QTest::newRow("rounds beyond the largest") << "922337203685477.5" << 0 << qint64(-1);
}

void TestMoney::parseToDecimals() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(qint64, units);

    const std::optional<Money> money = Money::parse(text, QLocale::c(), QString(), decimals);
    QCOMPARE(money.has_value(), units != -1);
    if (money)
        QCOMPARE(money->units(), units);
}

void TestMoney::fromDouble_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("units");

    QTest::newRow("half a unit") << 0.00005 << true << qint64(1);
    QTest::newRow("minus half a unit") << -0.00005 << true << qint64(-1);
    QTest::newRow("under half a unit") << 0.00004999 << true << qint64(0);
    // Binary 1.11475 lies just below the decimal, and so does its product with 10000; the amount rounds
    // as it reads.
    QTest::newRow("tie stored just below") << 1.11475 << true << qint64(11148);
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << true << qint64(3000);
    QTest::newRow("negative zero") << -0.0 << true << qint64(0);
    QTest::newRow("tiny") << 1e-300 << true << qint64(0);
    QTest::newRow("large") << 900000000000000.0 << true << qint64(9000000000000000000);
    QTest::newRow("too large") << 1e15 << false << qint64(0);
    QTest::newRow("too small") << -1e15 << false << qint64(0);
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false << qint64(0);
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
}

void TestMoney::fromDouble() {
    QFETCH(double, value);
    QFETCH(bool, accepted);
    QFETCH(qint64, units);

    const std::optional<Money> money = Money::tryFromDouble(value);
    QCOMPARE(money.has_value(), accepted);
    // A refused value becomes zero in the plain conversion.
    QCOMPARE(Money::fromDouble(value).units(), units);
}

void TestMoney::toString_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("negative") << qint64(-125000) << 2 << "-12.50";
    QTest::newRow("zero") << qint64(0) << 2 << "0.00";
    QTest::newRow("rounds down") << qint64(12344) << 2 << "1.23";
    QTest::newRow("half rounds up") << qint64(12350) << 2 << "1.24";
    QTest::newRow("negative half rounds away") << qint64(-12350) << 2 << "-1.24";
    QTest::newRow("rounds to zero, no sign") << qint64(-49) << 2 << "0.00";
    QTest::newRow("all decimals") << qint64(12345) << 4 << "1.2345";
    QTest::newRow("small fraction padded") << qint64(7) << 4 << "0.0007";
    QTest::newRow("no decimals") << qint64(15000) << 0 << "2";
    QTest::newRow("no grouping") << qint64(12345678900) << 2 << "1234567.89";
    QTest::newRow("largest") << Max << 4 << "922337203685477.5807";
    QTest::newRow("most negative") << Min << 4 << "-922337203685477.5808";
}

void TestMoney::toString() {
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Money::fromUnits(units).toString(decimals), expected);
}

void TestMoney::format_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("grouped") << qint64(12345000) << "$" << 2 << us() << "$1,234.50";
    QTest::newRow("negative, minus in front") << qint64(-120000) << "$" << 2 << us() << "-$12.00";
    QTest::newRow("rounded half away") << qint64(-50) << "$" << 2 << us() << "-$0.01";
    QTest::newRow("no decimals") << qint64(9999999) << "$" << 0 << us() << "$1,000";
    QTest::newRow("four decimals, fraction not grouped")
        << qint64(12345678) << "$" << 4 << us() << "$1,234.5678";
    QTest::newRow("padded fraction") << qint64(10500) << "$" << 2 << us() << "$1.05";
    QTest::newRow("locale's symbol") << qint64(10000) << "" << 2 << us() << "$1.00";
    QTest::newRow("german") << qint64(-12345600) << "€" << 2 << german() << "-1.234,56\u00a0€";
    QTest::newRow("german, below a thousand") << qint64(-1234560) << "€" << 4 << german() << "-123,4560\u00a0€";
    QTest::newRow("C locale, symbol in front") << qint64(12345000) << "$" << 2 << QLocale::c() << "$1234.50";
    QTest::newRow("india") << qint64(12345675000) << "₹" << 2 << india() << "₹12,34,567.50";
}

void TestMoney::format() {
    QFETCH(qint64, units);
    QFETCH(QString, symbol);
    QFETCH(int, decimals);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const Money amount = Money::fromUnits(units);
    QCOMPARE(amount.format(symbol, decimals, locale), expected);

    // Without the symbol: the same number, and what is shown reads back as the amount shown.
    QString number = expected;
    number.remove(symbol.isEmpty() ? locale.currencySymbol() : symbol);
    QCOMPARE(amount.formatNumber(decimals, locale), number.trimmed());
    const std::optional<Money> readBack = Money::parse(amount.formatNumber(decimals, locale), locale);
    QVERIFY(readBack);
    QCOMPARE(readBack->units(), amount.rounded(decimals).units());
}

void TestMoney::rounded_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("to cents, down") << qint64(12344) << 2 << qint64(12300);
    QTest::newRow("to cents, half up") << qint64(12350) << 2 << qint64(12400);
    QTest::newRow("to cents, negative half away") << qint64(-12350) << 2 << qint64(-12400);
    QTest::newRow("to cents, negative under half") << qint64(-12349) << 2 << qint64(-12300);
    QTest::newRow("to whole, carries") << qint64(99999) << 0 << qint64(100000);
    QTest::newRow("four places unchanged") << qint64(-12345) << 4 << qint64(-12345);
    QTest::newRow("decimals beyond four") << qint64(12345) << 7 << qint64(12345);
    QTest::newRow("largest to cents") << Max << 2 << qint64(9223372036854775800);
    QTest::newRow("largest to whole, no room to round up") << Max << 0 << qint64(9223372036854770000);
    QTest::newRow("most negative to cents") << Min << 2 << qint64(-9223372036854775800);
}

void TestMoney::rounded() {
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(qint64, expected);
    QCOMPARE(Money::fromUnits(units).rounded(decimals).units(), expected);
}

void TestMoney::multiply_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("price x quantity") << qint64(199900) << 3.0 << true << qint64(599700);
    QTest::newRow("rate x hours") << qint64(455000) << 2.25 << true << qint64(1023750);
    QTest::newRow("rate x hours, binary factor") << qint64(455000) << 2.35 << true << qint64(1069250);
    // 50 x 1.15 is 57.5 units exactly in decimals; multiplied in binary it comes out just below.
    QTest::newRow("tie on decimal factor") << qint64(50) << 1.15 << true << qint64(58);
    QTest::newRow("negative tie") << qint64(-50) << 1.15 << true << qint64(-58);
    QTest::newRow("negative factor") << qint64(100000) << -1.5 << true << qint64(-150000);
    QTest::newRow("half a unit") << qint64(1) << 0.5 << true << qint64(1);
    QTest::newRow("under half a unit") << qint64(1) << 0.49 << true << qint64(0);
    QTest::newRow("zero") << qint64(123456) << 0.0 << true << qint64(0);
    QTest::newRow("large factor") << qint64(10000) << 1e14 << true << qint64(1000000000000000000);
    QTest::newRow("overflow") << qint64(10000) << 1e15 << false << qint64(0);
    QTest::newRow("not a number") << qint64(10000) << std::numeric_limits<double>::quiet_NaN() << false
                                  << qint64(0);
}

void TestMoney::multiply() {
    QFETCH(qint64, units);
    QFETCH(double, factor);
    QFETCH(bool, accepted);
    QFETCH(qint64, expected);

    const Money amount = Money::fromUnits(units);
    QCOMPARE(amount.tryMultiply(factor).has_value(), accepted);
    QCOMPARE((amount * factor).units(), expected);
}

void TestMoney::divide_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("third, down") << qint64(100000) << qint64(3) << qint64(33333);
    QTest::newRow("two thirds, up") << qint64(200000) << qint64(3) << qint64(66667);
    QTest::newRow("half away from zero") << qint64(5) << qint64(2) << qint64(3);
    QTest::newRow("negative dividend") << qint64(-5) << qint64(2) << qint64(-3);
    QTest::newRow("negative divisor") << qint64(5) << qint64(-2) << qint64(-3);
    QTest::newRow("both negative") << qint64(-5) << qint64(-2) << qint64(3);
    QTest::newRow("largest by largest") << Max << Max << qint64(1);
    QTest::newRow("by zero") << qint64(70000) << qint64(0) << qint64(0);
}

void TestMoney::divide() {
    QFETCH(qint64, units);
    QFETCH(qint64, divisor);
    QFETCH(qint64, expected);
    QCOMPARE(Money::fromUnits(units).divide(divisor).units(), expected);
}

void TestMoney::tenDimesMakeOne() {
    const Money dime = Money::fromDouble(0.1);
    Money total;
    for (int i = 0; i < 10; ++i)
        total += dime;
    QVERIFY(total == Money::fromDouble(1.0));
    total -= dime;
    QCOMPARE(total.units(), qint64(9000));
    QVERIFY((total - total).isZero());
}

void TestMoney::orderAndSigns() {
    std::vector<Money> amounts = {Money::fromUnits(5), -Money::fromUnits(7), Money(), Money::fromUnits(-1)};
    std::sort(amounts.begin(), amounts.end());
    QCOMPARE(amounts.front().units(), qint64(-7));
    QCOMPARE(amounts.back().units(), qint64(5));
    QVERIFY(Money::fromUnits(-1) < Money() && Money() <= Money() &&
            Money::fromUnits(2) > Money::fromUnits(1));
    QVERIFY(Money::fromUnits(3) + -Money::fromUnits(3) == Money());
}

void TestMoney::fromSql_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("units");

    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << qint64(0);
    QTest::newRow("empty variant") << QVariant() << qint64(0);
    QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
    QTest::newRow("real") << QVariant(12.34) << qint64(123400);
    QTest::newRow("real with binary noise") << QVariant(0.1 + 0.2) << qint64(3000);
    QTest::newRow("integer") << QVariant(qlonglong(5)) << qint64(50000);
    QTest::newRow("integer too large") << QVariant(qlonglong(1) << 62) << qint64(0);
    QTest::newRow("number text") << QVariant("12.5") << qint64(125000);
    QTest::newRow("number text with exponent") << QVariant("2.5e-04") << qint64(3);
    QTest::newRow("garbage text") << QVariant("n/a") << qint64(0);
}

void TestMoney::fromSql() {
    QFETCH(QVariant, value);
    QFETCH(qint64, units);
    QCOMPARE(Money::fromSql(value).units(), units);
}

void TestMoney::realColumnRoundTrip_data() {
    QTest::addColumn<QString>("amount");

    QTest::newRow("dime") << "0.1";
    QTest::newRow("price") << "19.99";
    QTest::newRow("negative, four decimals") << "-102.375";
    QTest::newRow("one unit") << "0.0001";
    QTest::newRow("eleven whole digits") << "12345678901.2345";
    QTest::newRow("zero") << "0";
}

void TestMoney::realColumnRoundTrip() {
    QFETCH(QString, amount);
    const Money money = *Money::parse(amount, QLocale::c());

    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE Invoice (ID INTEGER PRIMARY KEY, Amount REAL)")));
        // Ten rows, so the column's SUM (done in binary) is read back as well.
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO Invoice (Amount) VALUES (?)")));
        for (int i = 0; i < 10; ++i) {
            query.addBindValue(money.toSql());
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(query.exec(QStringLiteral("SELECT Amount, typeof(Amount) FROM Invoice LIMIT 1")));
        QVERIFY(query.next());
        QCOMPARE(Money::fromSql(query.value(0)).units(), money.units());
        QCOMPARE(query.value(1).toString(), QStringLiteral("real"));

        QVERIFY(query.exec(QStringLiteral("SELECT SUM(Amount) FROM Invoice")));
        QVERIFY(query.next());
        QCOMPARE(Money::fromSql(query.value(0)).units(), money.units() * 10);
    }
    QSqlDatabase::removeDatabase(name);
}

void TestMoney::roundHours_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("expected");

    // The first three are stored a little below their decimal text; a naive x100 rounding goes down.
    QTest::newRow("2.345") << 2.345 << 2.35;
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("negative 1.005") << -1.005 << -1.01;
    QTest::newRow("exact tie") << 0.125 << 0.13;
    QTest::newRow("carries into the whole") << 7.999 << 8.0;
    QTest::newRow("third") << 1.0 / 3.0 << 0.33;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestMoney::roundHours() {
    QFETCH(double, hours);
    QFETCH(double, expected);
    // Exactly the double of the 2-decimal text, not merely close to it (QCOMPARE on doubles is fuzzy).
    QCOMPARE(QString::number(RoundHours(hours), 'g', 17), QString::number(expected, 'g', 17));
}

void TestMoney::roundScaled_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("half a cent") << 2.675 << 2 << true << qint64(268);
    QTest::newRow("negative half") << -0.5 << 0 << true << qint64(-1);
    QTest::newRow("negative decimals count as none") << 1.5 << -3 << true << qint64(2);
    QTest::newRow("eight places") << 0.123456785 << 8 << true << qint64(12345679);
    QTest::newRow("zero, any number of places") << 0.0 << 100000 << true << qint64(0);
    QTest::newRow("too large for the count") << 1e17 << 2 << false << qint64(0);
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 2 << false << qint64(0);
}

void TestMoney::roundScaled() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(bool, fits);
    QFETCH(qint64, expected);
    const std::optional<qint64> scaled = RoundScaled(value, decimals);
    QCOMPARE(scaled.has_value(), fits);
    if (fits)
        QCOMPARE(*scaled, expected);
}

void TestMoney::parseWholeNumber_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("plain") << us() << "42" << true << qint64(42);
    QTest::newRow("grouped in the user's form") << us() << "1,000" << true << qint64(1000);
    QTest::newRow("grouped with points") << german() << "1.000" << true << qint64(1000);
    QTest::newRow("plain digits under a decimal comma") << german() << "1234" << true << qint64(1234);
    QTest::newRow("negative") << german() << "-7" << true << qint64(-7);
    QTest::newRow("a decimal comma is no whole number") << german() << "1,000" << false << qint64(0);
    QTest::newRow("a fraction") << us() << "12.5" << false << qint64(0);
    QTest::newRow("largest") << us() << "9223372036854775807" << true << Max;
    QTest::newRow("beyond the largest") << us() << "9223372036854775808" << false << qint64(0);
    QTest::newRow("a word") << us() << "ten" << false << qint64(0);
}

void TestMoney::parseWholeNumber() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(qint64, expected);
    const std::optional<qint64> number = ParseWholeNumber(text, locale);
    QCOMPARE(number.has_value(), read);
    if (read)
        QCOMPARE(*number, expected);
}

QTEST_MAIN(TestMoney)
#include "tst_money.moc"
