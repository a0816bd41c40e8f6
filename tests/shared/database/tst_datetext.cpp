#include "DateText.h"

#include <QTest>

// Dates and times as users read and type them, in the US form and in one that puts the day first.
class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void formats_data();
    void formats();
    void typedDate_data();
    void typedDate();
    void typedTime_data();
    void typedTime();
};

namespace {
// "c" is a machine set to no country (LANG=C.UTF-8), "gb" a locale writing its dates day first with
// slashes.
QLocale localeNamed(const QString &name) {
    if (name == QLatin1String("c"))
        return QLocale::c();
    if (name == QLatin1String("gb"))
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    return name == QLatin1String("de") ? QLocale(QLocale::German, QLocale::Germany)
                                       : QLocale(QLocale::English, QLocale::UnitedStates);
}
} // namespace

void TestDateText::formats_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateTime");
    QTest::newRow("US") << "us" << "3/4/2026" << "Wednesday, March 4, 2026" << "6:05:09 PM" << "3/4/2026 6:05:09 PM";
    QTest::newRow("German") << "de" << "04.03.2026" << "Mittwoch, 4. März 2026" << "18:05:09" << "04.03.2026 18:05:09";
    QTest::newRow("no country: dates month first, its own time")
        << "c" << "3/4/2026" << "Wednesday, March 4, 2026" << "18:05:09" << "3/4/2026 18:05:09";
    QTest::newRow("Britain") << "gb" << "04/03/2026" << "Wednesday, 4 March 2026" << "18:05:09" << "04/03/2026 18:05:09";
}

void TestDateText::formats() {
    QFETCH(QString, locale);
    QLocale::setDefault(localeNamed(locale));
    const QDate day(2026, 3, 4);
    const QTime time(18, 5, 9);
    QTEST(ShortDate(day), "shortDate");
    QTEST(LongDate(day), "longDate");
    QTEST(TimeText(time), "time");
    QTEST(ShortDateTime(QDateTime(day, time)), "dateTime");
    QVERIFY(ShortDateFormat().contains(QLatin1String("yyyy")));
    QVERIFY(!TimeFormat().contains(QLatin1Char('t')));
    QCOMPARE(ShortDate(QDate()), QString());
    QCOMPARE(TimeText(QTime()), QString());
}

void TestDateText::typedDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    const QDate eve(2026, 12, 31);
    QTest::newRow("US four-digit year") << "us" << "12/31/2026" << eve;
    QTest::newRow("US two-digit year") << "us" << "12/31/26" << eve;
    QTest::newRow("US two-digit year, last century") << "us" << "3/4/45" << QDate(1945, 3, 4);
    QTest::newRow("US month first") << "us" << "3/4/2026" << QDate(2026, 3, 4);
    QTest::newRow("US ISO") << "us" << "2026-12-31" << eve;
    QTest::newRow("US long") << "us" << "Thursday, December 31, 2026" << eve;
    QTest::newRow("US spaces around") << "us" << "  12/31/2026 " << eve;
    QTest::newRow("US empty") << "us" << "" << QDate();
    QTest::newRow("US blank") << "us" << "   " << QDate();
    QTest::newRow("US junk") << "us" << "soon" << QDate();
    QTest::newRow("US no such day") << "us" << "2/31/2026" << QDate();
    QTest::newRow("US unfinished") << "us" << "12/3" << QDate();
    QTest::newRow("German day first") << "de" << "04.03.2026" << QDate(2026, 3, 4);
    QTest::newRow("German two-digit year") << "de" << "31.12.26" << eve;
    QTest::newRow("German ISO") << "de" << "2026-12-31" << eve;
    QTest::newRow("German long") << "de" << "Donnerstag, 31. Dezember 2026" << eve;
    QTest::newRow("German day first, no zeros") << "de" << "4.3.2026" << QDate(2026, 3, 4);
    // Month first with slashes reads beside a locale's own form that does not use them.
    QTest::newRow("German, month first") << "de" << "12/31/2026" << eve;
    QTest::newRow("German junk") << "de" << "31/12/2026" << QDate();
    QTest::newRow("German, English long") << "de" << "31 Dec 2026" << eve;

    const QDate day(2026, 12, 19);
    QTest::newRow("no country, month first") << "c" << "12/19/2026" << day;
    QTest::newRow("no country, two-digit year") << "c" << "12/19/26" << day;
    QTest::newRow("no country, no zeros") << "c" << "3/4/2026" << QDate(2026, 3, 4);
    QTest::newRow("no country, ISO") << "c" << "2026-12-19" << day;
    QTest::newRow("no country, short month") << "c" << "19 Dec 2026" << day;
    QTest::newRow("no country, month spelled out") << "c" << "December 19, 2026" << day;
    QTest::newRow("no country, long with weekday") << "c" << "Saturday, December 19, 2026" << day;
    QTest::newRow("no country, weekday day first") << "c" << "Saturday, 19 December 2026" << day;
    QTest::newRow("no country, day first") << "c" << "19/12/2026" << QDate();
    QTest::newRow("no country, junk") << "c" << "19.12.2026x" << QDate();
    QTest::newRow("US short month") << "us" << "19 Dec 2026" << day;
    QTest::newRow("US month spelled out") << "us" << "December 19, 2026" << day;
    QTest::newRow("US abbreviated, comma") << "us" << "Dec 19, 2026" << day;
    QTest::newRow("US day first") << "us" << "19/12/2026" << QDate();
    // Britain keeps its own order for every numeric date.
    QTest::newRow("Britain day first") << "gb" << "19/12/2026" << day;
    QTest::newRow("Britain no zeros") << "gb" << "3/4/2026" << QDate(2026, 4, 3);
    QTest::newRow("Britain two-digit year") << "gb" << "3/4/26" << QDate(2026, 4, 3);
    QTest::newRow("Britain month first") << "gb" << "12/19/2026" << QDate();
    QTest::newRow("Britain ISO") << "gb" << "2026-12-19" << day;
    QTest::newRow("Britain short month") << "gb" << "19 Dec 2026" << day;
    QTest::newRow("Britain month spelled out") << "gb" << "December 19, 2026" << day;
    QTest::newRow("Britain long") << "gb" << "Saturday, 19 December 2026" << day;
}

void TestDateText::typedDate() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(localeNamed(locale));
    QTEST(ParseTypedDate(typed), "date");
    // What is shown reads back as the same day.
    QFETCH(QDate, date);
    if (date.isValid()) {
        QCOMPARE(ParseTypedDate(ShortDate(date)), date);
        QCOMPARE(ParseTypedDate(LongDate(date)), date);
    }
}

void TestDateText::typedTime_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::newRow("US long") << "us" << "6:00:00 AM" << QTime(6, 0);
    QTest::newRow("US afternoon") << "us" << "6:50:35 PM" << QTime(18, 50, 35);
    QTest::newRow("US small letters") << "us" << "6:00 am" << QTime(6, 0);
    QTest::newRow("US hour only") << "us" << "6 AM" << QTime(6, 0);
    QTest::newRow("US dotted") << "us" << "6:15 p.m." << QTime(18, 15);
    QTest::newRow("US midnight") << "us" << "12:00:00 AM" << QTime(0, 0);
    QTest::newRow("US noon") << "us" << "12:30 PM" << QTime(12, 30);
    QTest::newRow("US 24-hour") << "us" << "18:00" << QTime(18, 0);
    QTest::newRow("US 24-hour with seconds") << "us" << "18:00:05" << QTime(18, 0, 5);
    QTest::newRow("US no hour 13 PM") << "us" << "13:00 PM" << QTime();
    QTest::newRow("US no minute 60") << "us" << "6:60" << QTime();
    QTest::newRow("US no hour 24") << "us" << "24:00" << QTime();
    QTest::newRow("US empty") << "us" << "" << QTime();
    QTest::newRow("US junk") << "us" << "soon" << QTime();
    QTest::newRow("German") << "de" << "18:05:09" << QTime(18, 5, 9);
    QTest::newRow("German short") << "de" << "18:05" << QTime(18, 5);
    QTest::newRow("German PM typed") << "de" << "6 PM" << QTime(18, 0);
}

void TestDateText::typedTime() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QLocale::setDefault(localeNamed(locale));
    QTEST(ParseTypedTime(typed), "time");
    QFETCH(QTime, time);
    if (time.isValid())
        QCOMPARE(ParseTypedTime(TimeText(time)), time);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
