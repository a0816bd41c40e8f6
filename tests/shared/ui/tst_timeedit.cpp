#include "TimeEdit.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

class TestTimeEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typedOver_data();
    void typedOver();
    void typingIsNeverCorrected();
    void limits_data();
    void limits();
    void spins();
    void displayFormat();
};

void TestTimeEdit::typedOver_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("mayBeEmpty");
    QTest::addColumn<QTime>("time"); // committed; invalid when refused
    QTest::addColumn<QString>("shown");
    // Each is typed over "6:50:35 PM".
    QTest::newRow("morning over afternoon") << "6:00:00 AM" << false << QTime(6, 0) << "6:00:00 AM";
    QTest::newRow("small letters") << "6:00 pm" << false << QTime(18, 0) << "6:00:00 PM";
    QTest::newRow("hour and half") << "6 AM" << false << QTime(6, 0) << "6:00:00 AM";
    QTest::newRow("24-hour") << "18:00" << false << QTime(18, 0) << "6:00:00 PM";
    QTest::newRow("empty, may be empty") << "" << true << QTime() << "";
    QTest::newRow("empty, may not be") << "" << false << QTime() << "";
    QTest::newRow("garbage") << "6:00 xm" << false << QTime() << "6:00 xm";
    QTest::newRow("no such hour") << "25:00" << false << QTime() << "25:00";
}

void TestTimeEdit::typedOver() {
    QFETCH(QString, typed);
    QFETCH(bool, mayBeEmpty);
    QFETCH(QTime, time);
    TimeEdit box;
    box.setMayBeEmpty(mayBeEmpty);
    box.setTime(QTime(18, 50, 35));
    QCOMPARE(box.text(), QStringLiteral("6:50:35 PM"));
    QSignalSpy changed(&box, &TimeEdit::timeChanged);
    QSignalSpy refused(&box, &TimeEdit::refused);
    box.selectAll();
    QTest::keyClicks(&box, typed);
    if (typed.isEmpty())
        QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QTEST(box.text(), "shown");
    const bool accepted = time.isValid() || (typed.isEmpty() && mayBeEmpty);
    QCOMPARE(refused.size(), accepted ? 0 : 1);
    QCOMPARE(changed.size(), accepted ? 1 : 0);
    QCOMPARE(box.time(), time);
}

void TestTimeEdit::typingIsNeverCorrected() {
    TimeEdit box;
    box.setTime(QTime(18, 50, 35));
    QSignalSpy changed(&box, &TimeEdit::timeChanged);
    box.clear();
    for (const QString &typed : {QStringLiteral("6"), QStringLiteral(":00"), QStringLiteral(" A")}) {
        QTest::keyClicks(&box, typed);
        QCOMPARE(changed.size(), 0);
    }
    QCOMPARE(box.text(), QStringLiteral("6:00 A"));
    QVERIFY(box.commit());
    QCOMPARE(box.time(), QTime(6, 0));
}

void TestTimeEdit::limits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");
    QTest::newRow("within") << "9:00 AM" << int(TypedEdit::Problem::None);
    QTest::newRow("too early") << "7:59 AM" << int(TypedEdit::Problem::TooEarly);
    QTest::newRow("too late") << "5:01 PM" << int(TypedEdit::Problem::TooLate);
}

void TestTimeEdit::limits() {
    QFETCH(QString, typed);
    QFETCH(int, problem);
    TimeEdit box;
    box.setMinimumTime(QTime(8, 0));
    box.setMaximumTime(QTime(17, 0));
    QSignalSpy refused(&box, &TimeEdit::refused);
    QTest::keyClicks(&box, typed);
    QCOMPARE(int(box.problem()), problem);
    QCOMPARE(box.commit(), problem == int(TypedEdit::Problem::None));
    QCOMPARE(refused.size(), problem == int(TypedEdit::Problem::None) ? 0 : 1);
}

void TestTimeEdit::spins() {
    TimeEdit box;
    box.setTime(QTime(23, 59, 59));
    box.setSpins(true);
    // Minutes only, yet the seconds it was given stay while the text is untouched.
    QCOMPARE(box.text(), QStringLiteral("11:59 PM"));
    QCOMPARE(box.time(), QTime(23, 59, 59));
    QSignalSpy spun(&box, &TimeEdit::spun);
    QSignalSpy changed(&box, &TimeEdit::timeChanged);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    auto *down = box.findChild<QAction *>(QStringLiteral("spinDown"));
    QVERIFY(down);
    down->trigger();
    // The box only reports the steps; the window sets the time.
    QCOMPARE(spun.size(), 3);
    QCOMPARE(spun.at(0).at(0).toBool(), true);
    QCOMPARE(spun.at(1).at(0).toBool(), false);
    QCOMPARE(spun.at(2).at(0).toBool(), false);
    QCOMPARE(changed.size(), 0);
    // Typed over, the text is what counts.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("7:30 am"));
    QCOMPARE(box.time(), QTime(7, 30));
    // Read-only, nothing spins.
    box.setReadOnly(true);
    QTest::keyClick(&box, Qt::Key_Up);
    down->trigger();
    QCOMPARE(spun.size(), 3);
}

// A box with its own form shows every time in it and still takes what reads as a time.
void TestTimeEdit::displayFormat() {
    TimeEdit box;
    box.setTime(QTime(0, 0));
    box.setDisplayFormat(QStringLiteral("hh:mm ap"));
    QCOMPARE(box.text(), QStringLiteral("12:00 am"));
    box.setTime(QTime(15, 15));
    QCOMPARE(box.text(), QStringLiteral("03:15 pm"));
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("7:05 AM"));
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.time(), QTime(7, 5));
    QCOMPARE(box.text(), QStringLiteral("07:05 am"));
    box.clearTime();
    QCOMPARE(box.text(), QString());
}

QTEST_MAIN(TestTimeEdit)
#include "tst_timeedit.moc"
