// The age of a batch of spare parts against the months the user picks: thirty-day months, a batch
// exactly that many days old is old, and an undated batch keeps whatever it showed.
#include "SpareAgeRules.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<SpareAge>)

class TestSpareAge : public QObject {
    Q_OBJECT
private slots:
    void age_data();
    void age();
};

void TestSpareAge::age_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<std::optional<SpareAge>>("expected");
    QTest::newRow("12 months, 359 days") << 12 << 359 << true << std::optional(SpareAge::Fresh);
    QTest::newRow("12 months, 360 days") << 12 << 360 << true << std::optional(SpareAge::Old);
    QTest::newRow("6 months, 200 days") << 6 << 200 << true << std::optional(SpareAge::Old);
    QTest::newRow("6 months, today") << 6 << 0 << true << std::optional(SpareAge::Fresh);
    QTest::newRow("0 months, today") << 0 << 0 << true << std::optional(SpareAge::Old);
    QTest::newRow("dated tomorrow") << 1 << -1 << true << std::optional(SpareAge::Fresh);
    QTest::newRow("no date") << 12 << 500 << false << std::optional<SpareAge>();
    QTest::newRow("months below 0") << -1 << 10 << true << std::optional<SpareAge>();
}

void TestSpareAge::age() {
    QFETCH(int, months);
    QFETCH(int, days);
    QFETCH(bool, dated);
    QFETCH(std::optional<SpareAge>, expected);
    const QDate today(2026, 12, 18);
    const QDate stored = dated ? today.addDays(-days) : QDate();
    QCOMPARE(SpareBatchAge(stored, months, today), expected);
}

QTEST_APPLESS_MAIN(TestSpareAge)
#include "tst_spareage.moc"
