#include "Money.h"
#include "MoneyEdit.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Editing finishes as a user ends it: Enter for the tables, leaving the box elsewhere.
void finishByFocusOut(QLineEdit *box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

class TestMoneyEdit : public QObject {
    Q_OBJECT
private slots:
    void typed_data();
    void typed();
    void setValue_data();
    void setValue();
    void valueChangedOncePerAmount();
    void leavingTheBoxShowsTheLocalesForm();
    void settingsRewriteTheAmount();
};

void TestMoneyEdit::typed_data() {
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("shown"); // the text once editing has finished

    QTest::newRow("grouped") << "en_US" << 2 << true << "1,234.5" << true << qint64(12345000) << "$1,234.50";
    QTest::newRow("symbol and cents") << "en_US" << 2 << true << "$1,234.50" << true << qint64(12345000) << "$1,234.50";
    QTest::newRow("symbol behind") << "en_US" << 2 << true << "1234.5 $" << true << qint64(12345000) << "$1,234.50";
    QTest::newRow("parentheses") << "en_US" << 2 << true << "(12.00)" << true << qint64(-120000) << "-$12.00";
    QTest::newRow("minus") << "en_US" << 2 << true << "-12" << true << qint64(-120000) << "-$12.00";
    QTest::newRow("spaces around") << "en_US" << 2 << true << " 7 " << true << qint64(70000) << "$7.00";
    QTest::newRow("no whole part") << "en_US" << 2 << true << ".5" << true << qint64(5000) << "$0.50";
    QTest::newRow("half a cent up") << "en_US" << 2 << true << "2.675" << true << qint64(26800) << "$2.68";
    QTest::newRow("1.005 up") << "en_US" << 2 << true << "1.005" << true << qint64(10100) << "$1.01";
    QTest::newRow("negative half away") << "en_US" << 2 << true << "-1.005" << true << qint64(-10100) << "-$1.01";
    QTest::newRow("rounded once") << "en_US" << 2 << true << "1.00499" << true << qint64(10000) << "$1.00";
    QTest::newRow("empty is zero, stays empty") << "en_US" << 2 << true << "" << true << qint64(0) << "";
    QTest::newRow("spaces only") << "en_US" << 2 << true << "   " << true << qint64(0) << "";
    QTest::newRow("unit price") << "en_US" << 4 << true << "0.12345" << true << qint64(1235) << "$0.1235";
    QTest::newRow("whole dollars") << "en_US" << 0 << true << "12.5" << true << qint64(130000) << "$13";
    QTest::newRow("no symbol shown") << "en_US" << 2 << false << "$5" << true << qint64(50000) << "5.00";
    QTest::newRow("no symbol, negative") << "en_US" << 2 << false << "(1,234.5)" << true << qint64(-12345000) << "-1,234.50";
    QTest::newRow("German") << "de_DE" << 2 << true << "1.234,5" << true << qint64(12345000) << "1.234,50\u00a0€";
    QTest::newRow("German, point typed") << "de_DE" << 2 << true << "12.5" << true << qint64(125000) << "12,50\u00a0€";
    // A machine set to no country: the C locale has no currency symbol; "$" is read all the same.
    QTest::newRow("C, dollar") << "C" << 4 << true << "$0.45" << true << qint64(4500) << "0.4500";
    QTest::newRow("C, leading point") << "C" << 2 << true << ".45" << true << qint64(4500) << "0.45";
    QTest::newRow("C, grouped with dollar") << "C" << 2 << true << "$1,234.50" << true << qint64(12345000) << "1234.50";
    QTest::newRow("C, minus and dollar") << "C" << 2 << true << "-$12" << true << qint64(-120000) << "-12.00";
    QTest::newRow("German, dollar") << "de_DE" << 2 << true << "$12,5" << true << qint64(125000) << "12,50\u00a0€";

    QTest::newRow("letters") << "en_US" << 2 << true << "abc" << false << qint64(0) << "abc";
    QTest::newRow("two points") << "en_US" << 2 << true << "1.2.3" << false << qint64(0) << "1.2.3";
    QTest::newRow("comma as a decimal point") << "en_US" << 2 << true << "1,5" << false << qint64(0) << "1,5";
    QTest::newRow("trailing letter") << "en_US" << 2 << true << "12a" << false << qint64(0) << "12a";
    QTest::newRow("two symbols") << "en_US" << 2 << true << "$$12" << false << qint64(0) << "$$12";
    QTest::newRow("two signs") << "en_US" << 2 << true << "--1" << false << qint64(0) << "--1";
    QTest::newRow("exponent") << "en_US" << 2 << true << "1e5" << false << qint64(0) << "1e5";
    QTest::newRow("sign only") << "en_US" << 2 << true << "-" << false << qint64(0) << "-";
    QTest::newRow("too large") << "en_US" << 2 << true << "99999999999999999" << false << qint64(0) << "99999999999999999";
    QTest::newRow("C, two dollars") << "C" << 2 << true << "$$12" << false << qint64(0) << "$$12";
    QTest::newRow("German, comma groups") << "de_DE" << 2 << true << "1,2,3" << false << qint64(0) << "1,2,3";
    // clang-format on
}

void TestMoneyEdit::typed() {
    QFETCH(QString, locale);
    QFETCH(int, decimals);
    QFETCH(bool, symbol);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(qint64, units);
    QFETCH(QString, shown);

    MoneyEdit box;
    box.setLocale(QLocale(locale));
    box.setDecimals(decimals);
    box.setShowSymbol(symbol);
    QSignalSpy finished(&box, &QLineEdit::editingFinished);
    box.show();
    QTest::keyClicks(&box, typed);

    QCOMPARE(box.isValid(), accepted);
    QCOMPARE(box.hasAcceptableInput(), accepted);
    QCOMPARE(box.property("invalid").toBool(), !accepted);
    QCOMPARE(box.value().has_value(), accepted);
    if (accepted)
        QCOMPARE(box.value()->units(), units);

    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), shown);
    // Refused text never finishes editing, so a window's handler of it sees only amounts.
    QCOMPARE(finished.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(box.value()->units(), units);
}

void TestMoneyEdit::setValue_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("units");

    QTest::newRow("2.675") << 2.675 << 2 << "$2.68" << qint64(26800);
    QTest::newRow("1.005") << 1.005 << 2 << "$1.01" << qint64(10100);
    QTest::newRow("grouped, negative") << -1234.5 << 2 << "-$1,234.50" << qint64(-12345000);
    QTest::newRow("rounds to zero without a sign") << -0.004 << 2 << "$0.00" << qint64(0);
    QTest::newRow("four places kept") << 1.2345 << 4 << "$1.2345" << qint64(12345);
    QTest::newRow("four places shown with two") << 1.2345 << 2 << "$1.23" << qint64(12300);
}

void TestMoneyEdit::setValue() {
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(qint64, units);

    MoneyEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.setDecimals(decimals);
    box.setValue(Money::fromDouble(amount));
    QCOMPARE(box.text(), shown);
    // What the box holds is what it shows.
    QVERIFY(box.isValid());
    QCOMPARE(box.value()->units(), units);
}

void TestMoneyEdit::valueChangedOncePerAmount() {
    MoneyEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QSignalSpy changed(&box, &MoneyEdit::valueChanged);
    box.show();

    // "1," to "1,23" are not amounts yet, and "1,234." is the same amount as "1,234".
    QTest::keyClicks(&box, "1,234.5");
    QList<qint64> amounts;
    for (const QList<QVariant> &call : changed)
        amounts << call.at(0).value<Money>().units();
    QCOMPARE(amounts, (QList<qint64>{10000, 12340000, 12345000}));

    // Showing the amount in the locale's form does not change it.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), QStringLiteral("$1,234.50"));
    QCOMPARE(changed.size(), 3);

    box.selectAll();
    QTest::keyClicks(&box, "abc");
    QCOMPARE(changed.size(), 3);
    box.setValue(Money::fromUnits(12345000));
    QCOMPARE(changed.size(), 3);

    box.setValue(Money::fromUnits(-5000));
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.last().at(0).value<Money>().units(), qint64(-5000));
}

void TestMoneyEdit::leavingTheBoxShowsTheLocalesForm() {
    MoneyEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.show();
    QTest::keyClicks(&box, "1234.5");
    finishByFocusOut(&box);
    QCOMPARE(box.text(), QStringLiteral("$1,234.50"));

    box.selectAll();
    QTest::keyClicks(&box, "12,34");
    finishByFocusOut(&box);
    QCOMPARE(box.text(), QStringLiteral("12,34"));
    QVERIFY(!box.isValid());
}

void TestMoneyEdit::settingsRewriteTheAmount() {
    MoneyEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.setDecimals(4);
    box.setValue(Money::fromUnits(12345));
    QCOMPARE(box.text(), QStringLiteral("$1.2345"));
    box.setDecimals(2);
    QCOMPARE(box.text(), QStringLiteral("$1.23"));
    QCOMPARE(box.value()->units(), qint64(12300));
    box.setShowSymbol(false);
    QCOMPARE(box.text(), QStringLiteral("1.23"));

    // A blank box is not filled in, and refused text is left as typed.
    box.clear();
    box.setShowSymbol(true);
    QCOMPARE(box.text(), QString());
    box.setText(QStringLiteral("abc"));
    box.setDecimals(3);
    QCOMPARE(box.text(), QStringLiteral("abc"));
    QVERIFY(!box.isValid());
}

QTEST_MAIN(TestMoneyEdit)
#include "tst_moneyedit.moc"
