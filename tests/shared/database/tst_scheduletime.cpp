// The days and times of schedule entries: the four conversions, and MINUTEOFDAY giving the same
// minutes on the run's engine, so statements can sort entries by their time.
#include "ScheduleTime.h"
#include "Statements.h"
#include "TestProgramFolder.h"

#include <QDate>
#include <QTest>

#include <memory>

class TestScheduleTime : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void minutes_data();
    void minutes();
    void unreadableTimes_data();
    void unreadableTimes();
    void timeTextRoundTrip();
    void days_data();
    void days();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestScheduleTime::initTestCase() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestScheduleTime::cleanupTestCase() {
    m_folder.reset();
}

void TestScheduleTime::minutes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minute");
    QTest::newRow("12:15 AM") << "12:15 AM" << 15;
    QTest::newRow("12:15 am") << "12:15 am" << 15;
    QTest::newRow("midnight") << "12:00 AM" << 0;
    QTest::newRow("12:00 PM") << "12:00 PM" << 720;
    QTest::newRow("12:15 PM") << "12:15 PM" << 735;
    QTest::newRow("1:30:00 pm") << "1:30:00 pm" << 810;
    QTest::newRow("01:30 PM") << "01:30 PM" << 810;
    QTest::newRow("half down to even") << "08:00:30 AM" << 480;
    QTest::newRow("half up to even") << "08:01:30 AM" << 482;
    QTest::newRow("end of the day") << "11:59:59 PM" << 1440;
    QTest::newRow("blanks") << "  9:05PM " << 1265;
    QTest::newRow("00:30 AM") << "00:30 AM" << 30;
    QTest::newRow("10:45 PM") << "10:45 PM" << 1365;
    QTest::newRow("11:59 PM") << "11:59 PM" << 1439;
    QTest::newRow("one-digit minute") << "8:5 am" << 485;
    QTest::newRow("dotted marker") << " 08:00:30 P.M. " << 1200;
    QTest::newRow("tabs and a line end") << "\t8:00\tam\n" << 480;
}

void TestScheduleTime::minutes() {
    QFETCH(QString, text);
    QFETCH(int, minute);
    QCOMPARE(minuteOfDayOf(text), std::optional<int>(minute));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT MINUTEOFDAY(?)"), {text}).toInt(), minute);
}

void TestScheduleTime::unreadableTimes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("no marker") << "08:00";
    QTest::newRow("hour 13") << "13:00 PM";
    QTest::newRow("minute 60") << "08:60 AM";
    QTest::newRow("words") << "noon";
    QTest::newRow("three-digit minute") << "8:123 AM";
    QTest::newRow("three-digit hour") << "123:00 AM";
    QTest::newRow("colon without seconds") << "8:00: AM";
    QTest::newRow("second 60") << "08:00:60 AM";
    QTest::newRow("blank before the colon") << "8 :00 AM";
    QTest::newRow("marker only half") << "8:00 A";
    QTest::newRow("text after") << "8:00 AM x";
    QTest::newRow("no minute") << "8: AM";
    QTest::newRow("non-ASCII after") << QStringLiteral("8:00 AM\u00e9");
    QTest::newRow("no-break space") << QStringLiteral("8:00\u00a0AM");
    QTest::newRow("another script's digit") << QStringLiteral("\u0668:00 AM");
}

void TestScheduleTime::unreadableTimes() {
    QFETCH(QString, text);
    QCOMPARE(minuteOfDayOf(text), std::nullopt);
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT MINUTEOFDAY(?)"), {text}).isNull());
}

void TestScheduleTime::timeTextRoundTrip() {
    QCOMPARE(timeTextOf(0), QStringLiteral("12:00 AM"));
    QCOMPARE(timeTextOf(780), QStringLiteral("01:00 PM"));
    QCOMPARE(timeTextOf(1050), QStringLiteral("05:30 PM"));
    // The end of a day is not midnight of its start.
    QCOMPARE(timeTextOf(1440), QStringLiteral("11:59:59 PM"));
    for (int minute = 0; minute <= 1440; ++minute)
        QCOMPARE(minuteOfDayOf(timeTextOf(minute)), std::optional<int>(minute));
    // The database reads every stored time as the program does (on a server the stored form has
    // a way of its own).
    for (int minute = 0; minute <= 1440; ++minute)
        QCOMPARE(m_folder->scalar(QStringLiteral("SELECT MINUTEOFDAY(?)"), {timeTextOf(minute)}).toInt(), minute);
}

void TestScheduleTime::days_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("day");
    const QDate march3(2025, 3, 3);
    QTest::newRow("ISO") << QVariant(QStringLiteral("2025-03-03")) << march3;
    QTest::newRow("ISO with a time") << QVariant(QStringLiteral("2025-03-03 00:00:00")) << march3;
    QTest::newRow("month/day/year") << QVariant(QStringLiteral("03/03/2025")) << march3;
    QTest::newRow("without zeros") << QVariant(QStringLiteral("3/3/2025")) << march3;
    QTest::newRow("a date") << QVariant(march3) << march3;
    QTest::newRow("Null") << QVariant() << QDate();
    QTest::newRow("empty") << QVariant(QString()) << QDate();
    QTest::newRow("day 31 of February") << QVariant(QStringLiteral("02/31/2025")) << QDate();
}

void TestScheduleTime::days() {
    QFETCH(QVariant, stored);
    QFETCH(QDate, day);
    const std::optional<int> number = dayNumberOf(stored);
    QCOMPARE(number.has_value(), day.isValid());
    if (number) {
        QCOMPARE(*number, int(day.toJulianDay()));
        QCOMPARE(dateTextOf(*number), day.toString(Qt::ISODate));
    }
}

QTEST_GUILESS_MAIN(TestScheduleTime)
#include "tst_scheduletime.moc"
