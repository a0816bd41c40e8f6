#include "HoursEdit.h"
#include "Money.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

class TestHoursEdit : public QObject {
    Q_OBJECT
private slots:
    void typed_data();
    void typed();
    void setValue_data();
    void setValue();
    void refusingNegativesChecksTheText();
};

void TestHoursEdit::typed_data() {
    // clang-format off
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("negativeAllowed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("shown"); // the text once editing has finished

    QTest::newRow("plain") << "en_US" << true << "1.5" << true << 1.5 << "1.50";
    QTest::newRow("grouped") << "en_US" << true << "1,234.5" << true << 1234.5 << "1,234.50";
    QTest::newRow("no whole part") << "en_US" << true << ".25" << true << 0.25 << "0.25";
    QTest::newRow("2.345 up") << "en_US" << true << "2.345" << true << 2.35 << "2.35";
    QTest::newRow("1.005 up") << "en_US" << true << "1.005" << true << 1.01 << "1.01";
    QTest::newRow("negative") << "en_US" << true << "-2" << true << -2.0 << "-2.00";
    QTest::newRow("empty is zero, stays empty") << "en_US" << true << "" << true << 0.0 << "";
    QTest::newRow("zero when negatives are refused") << "en_US" << false << "-0" << true << 0.0 << "0.00";
    QTest::newRow("German comma") << "de_DE" << true << "1,5" << true << 1.5 << "1,50";

    QTest::newRow("negative refused when asked") << "en_US" << false << "-2" << false << 0.0 << "-2";
    QTest::newRow("parentheses refused when asked") << "en_US" << false << "(1.5)" << false << 0.0 << "(1.5)";
    QTest::newRow("currency symbol") << "en_US" << true << "$3" << false << 0.0 << "$3";
    QTest::newRow("currency symbol behind") << "en_US" << true << "3 $" << false << 0.0 << "3 $";
    QTest::newRow("letters") << "en_US" << true << "abc" << false << 0.0 << "abc";
    QTest::newRow("hours and minutes") << "en_US" << true << "1:30" << false << 0.0 << "1:30";
    QTest::newRow("two points") << "en_US" << true << "1.2.3" << false << 0.0 << "1.2.3";
    // clang-format on
}

void TestHoursEdit::typed() {
    QFETCH(QString, locale);
    QFETCH(bool, negativeAllowed);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, hours);
    QFETCH(QString, shown);

    HoursEdit box;
    box.setLocale(QLocale(locale));
    box.setNegativeAllowed(negativeAllowed);
    box.show();
    QTest::keyClicks(&box, typed);

    QCOMPARE(box.isValid(), accepted);
    QCOMPARE(box.hasAcceptableInput(), accepted);
    QCOMPARE(box.value().has_value(), accepted);
    if (accepted) // exactly the double of the 2-decimal text
        QCOMPARE(QString::number(*box.value(), 'g', 17), QString::number(hours, 'g', 17));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text(), shown);
}

void TestHoursEdit::setValue_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("shown");

    QTest::newRow("2.345") << 2.345 << "2.35";
    QTest::newRow("-1.005") << -1.005 << "-1.01";
    QTest::newRow("third") << 1.0 / 3.0 << "0.33";
    QTest::newRow("grouped") << 12345.0 << "12,345.00";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.00";
}

void TestHoursEdit::setValue() {
    QFETCH(double, hours);
    QFETCH(QString, shown);

    HoursEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QSignalSpy changed(&box, &HoursEdit::valueChanged);
    box.setValue(hours);
    QCOMPARE(box.text(), shown);
    QCOMPARE(*box.value(), RoundHours(hours));
    QCOMPARE(changed.size(), RoundHours(hours) == 0.0 ? 0 : 1);
}

void TestHoursEdit::refusingNegativesChecksTheText() {
    HoursEdit box;
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.setValue(-2.0);
    QVERIFY(box.isValid());
    box.setNegativeAllowed(false);
    QVERIFY(!box.isValid());
    QCOMPARE(box.text(), QStringLiteral("-2.00"));
    QVERIFY(!box.value());
}

QTEST_MAIN(TestHoursEdit)
#include "tst_hoursedit.moc"
