// Quantities and prices typed as query criteria read as the amount boxes read them.
#include "QueryEngine.h"

#include <QLocale>
#include <QTest>

class TestQueryNumbers : public QObject {
    Q_OBJECT
private slots:
    void typed_data();
    void typed();
};

void TestQueryNumbers::typed_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "en_US" << " 12.5 " << true << 12.5;
    QTest::newRow("grouped") << "en_US" << "1,234.5" << true << 1234.5;
    QTest::newRow("negative") << "en_US" << "-3" << true << -3.0;
    QTest::newRow("a word") << "en_US" << "ten" << false << 0.0;
    QTest::newRow("a comma where groups of three go") << "en_US" << "1,5" << false << 0.0;
    QTest::newRow("decimal comma") << "de_DE" << "1,5" << true << 1.5;
    QTest::newRow("a point under a decimal comma") << "de_DE" << "2.25" << true << 2.25;
}

void TestQueryNumbers::typed() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    const std::optional<double> read = ReadQueryNumber(text);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(read.has_value(), number);
    if (number)
        QCOMPARE(*read, value);
}

QTEST_GUILESS_MAIN(TestQueryNumbers)
#include "tst_querynumbers.moc"
