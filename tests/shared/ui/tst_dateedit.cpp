#include "DateEdit.h"
#include "DateText.h"
#include "MessageRecorder.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Leaving the box as a user does, with Tab.
void leave(QLineEdit *box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

class TestDateEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void typed_data();
    void typed();
    void monthFirstTyped_data();
    void monthFirstTyped();
    void typingIsNeverCorrected_data();
    void typingIsNeverCorrected();
    void limitsApplyOnLeaving_data();
    void limitsApplyOnLeaving();
    void emptyCalendarOpensAtToday();
    void pickedDayIsCommitted();
    void deleteEmpties_data();
    void deleteEmpties();
    void longDisplayRestsLong();
    void readOnlyHasNoButton();
    void refusalWithoutListenerIsSaid();
};

void TestDateEdit::typed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("mayBeEmpty");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QDate>("date"); // the date committed
    QTest::addColumn<QString>("shown"); // the text once committed (or refused)
    const QDate eve(2026, 12, 31);
    const QDate before(2026, 1, 5); // what the box held
    QTest::newRow("four-digit year") << "12/31/2026" << true << true << eve << "12/31/2026";
    QTest::newRow("two-digit year") << "12/31/26" << true << true << eve << "12/31/2026";
    QTest::newRow("ISO") << "2026-12-31" << true << true << eve << "12/31/2026";
    QTest::newRow("long") << "Thursday, December 31, 2026" << true << true << eve << "12/31/2026";
    QTest::newRow("empty, may be empty") << "" << true << true << QDate() << "";
    QTest::newRow("empty, may not be") << "" << false << false << before << "";
    QTest::newRow("garbage") << "31/12/2026" << true << false << before << "31/12/2026";
    QTest::newRow("letters") << "next week" << true << false << before << "next week";
}

void TestDateEdit::typed() {
    QFETCH(QString, typed);
    QFETCH(bool, mayBeEmpty);
    QFETCH(bool, accepted);
    QFETCH(QDate, date);
    DateEdit box;
    box.setMayBeEmpty(mayBeEmpty);
    box.setDate(QDate(2026, 1, 5));
    QSignalSpy changed(&box, &DateEdit::dateChanged);
    QSignalSpy refused(&box, &DateEdit::refused);
    box.clear();
    QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    QTEST(box.text(), "shown");
    QCOMPARE(refused.size(), accepted ? 0 : 1);
    QCOMPARE(box.property("invalid").toBool(), !accepted);
    if (accepted) {
        QCOMPARE(box.date(), date);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toDate(), date);
    } else {
        // The text stays for correction; nothing was committed.
        QVERIFY(!box.date().isValid());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(refused.at(0).at(0).value<TypedEdit::Problem>(),
                 typed.isEmpty() ? TypedEdit::Problem::Empty : TypedEdit::Problem::Unreadable);
        QVERIFY(!box.problemText(box.problem()).isEmpty());
    }
}

// A US shop's way of writing a date, typed on a machine set to no country (C, as LANG=C.UTF-8 gives)
// and in the US: taken and shown month first; in Britain the locale's own day-first order wins.
void TestDateEdit::monthFirstTyped_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::addColumn<QString>("shown");
    const QDate day(2026, 12, 19);
    QTest::newRow("C") << QLocale::c() << "12/19/2026" << day << "12/19/2026";
    QTest::newRow("C, long form") << QLocale::c() << "19 Dec 2026" << day << "12/19/2026";
    QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/19/2026" << day << "12/19/2026";
    QTest::newRow("Britain, its own order") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "19/12/2026"
                                            << day << "19/12/2026";
    QTest::newRow("Britain, month first") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "12/19/2026"
                                          << QDate() << "12/19/2026";
}

void TestDateEdit::monthFirstTyped() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QLocale::setDefault(locale);
    const auto restore =
        qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    DateEdit box;
    QSignalSpy refused(&box, &DateEdit::refused);
    QTest::keyClicks(&box, typed);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.date(), date);
    QCOMPARE(refused.size(), date.isValid() ? 0 : 1);
    QTEST(box.text(), "shown");
}

void TestDateEdit::typingIsNeverCorrected_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("a digit") << "1";
    QTest::newRow("month and a digit") << "12/3";
    QTest::newRow("short of the year") << "12/31/2";
    QTest::newRow("a day the month lacks") << "2/31/2026";
}

void TestDateEdit::typingIsNeverCorrected() {
    QFETCH(QString, typed);
    DateEdit box;
    box.setDate(QDate(2026, 12, 1));
    box.setMinimumDate(QDate(2026, 12, 1));
    QSignalSpy changed(&box, &DateEdit::dateChanged);
    QSignalSpy refused(&box, &DateEdit::refused);
    box.clear();
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), typed);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(refused.size(), 0);
}

void TestDateEdit::limitsApplyOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("problem");
    QTest::newRow("within") << "12/18/2026" << int(TypedEdit::Problem::None);
    QTest::newRow("first day") << "12/1/2026" << int(TypedEdit::Problem::None);
    QTest::newRow("before") << "11/30/2026" << int(TypedEdit::Problem::TooEarly);
    QTest::newRow("after") << "12/19/2026" << int(TypedEdit::Problem::TooLate);
}

void TestDateEdit::limitsApplyOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(int, problem);
    DateEdit box;
    box.setDateRange(QDate(2026, 12, 1), QDate(2026, 12, 18));
    QSignalSpy changed(&box, &DateEdit::dateChanged);
    QSignalSpy refused(&box, &DateEdit::refused);
    QTest::keyClicks(&box, typed);
    QCOMPARE(refused.size(), 0); // not while typing
    leave(&box);
    QCOMPARE(box.text(), problem == int(TypedEdit::Problem::None) ? ShortDate(ParseTypedDate(typed)) : typed);
    if (problem == int(TypedEdit::Problem::None)) {
        QCOMPARE(refused.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(box.date(), ParseTypedDate(typed));
    } else {
        QCOMPARE(refused.size(), 1);
        QCOMPARE(int(refused.at(0).at(0).value<TypedEdit::Problem>()), problem);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!box.date().isValid());
    }
}

void TestDateEdit::emptyCalendarOpensAtToday() {
    DateEdit box;
    box.show();
    box.calendarButton()->trigger();
    QVERIFY(box.calendar());
    QVERIFY(box.calendar()->isVisible());
    const QDate today = QDate::currentDate();
    QCOMPARE(box.calendar()->yearShown(), today.year());
    QCOMPARE(box.calendar()->monthShown(), today.month());
    QCOMPARE(box.calendar()->selectedDate(), today);
    // Opening it commits nothing.
    QCOMPARE(box.text(), QString());
}

void TestDateEdit::pickedDayIsCommitted() {
    DateEdit box;
    box.setDate(QDate(2026, 3, 4));
    box.show();
    QSignalSpy changed(&box, &DateEdit::dateChanged);
    box.showCalendar();
    QCOMPARE(box.calendar()->selectedDate(), QDate(2026, 3, 4));
    emit box.calendar()->clicked(QDate(2026, 3, 9));
    QVERIFY(!box.calendar()->isVisible());
    QCOMPARE(box.date(), QDate(2026, 3, 9));
    QCOMPARE(box.text(), QStringLiteral("3/9/2026"));
    QCOMPARE(changed.size(), 1);
}

void TestDateEdit::deleteEmpties_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("mayBeEmpty");
    QTest::addColumn<QString>("left"); // the text after the key
    QTest::newRow("Delete") << int(Qt::Key_Delete) << true << "";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << true << "";
    // A date that may not be empty is edited a character at a time.
    QTest::newRow("Backspace, may not be empty") << int(Qt::Key_Backspace) << false << "3/4/202";
}

void TestDateEdit::deleteEmpties() {
    QFETCH(int, key);
    QFETCH(bool, mayBeEmpty);
    DateEdit box;
    box.setMayBeEmpty(mayBeEmpty);
    box.setDate(QDate(2026, 3, 4));
    box.setCursorPosition(box.text().size());
    QSignalSpy changed(&box, &DateEdit::dateChanged);
    QTest::keyClick(&box, Qt::Key(key));
    QTEST(box.text(), "left");
    QCOMPARE(changed.size(), mayBeEmpty ? 1 : 0);
    if (mayBeEmpty)
        QVERIFY(!box.date().isValid());
}

void TestDateEdit::longDisplayRestsLong() {
    QWidget window;
    auto *box = new DateEdit(&window);
    auto *other = new QLineEdit(&window);
    box->move(0, 0);
    other->move(0, 40);
    box->setLongDisplay(true);
    box->resize(box->sizeHint());
    box->setDate(QDate(2026, 12, 31));
    QCOMPARE(box->text(), QStringLiteral("Thursday, December 31, 2026"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->text(), QStringLiteral("12/31/2026"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1/2/27"));
    other->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->date(), QDate(2027, 1, 2));
    QCOMPARE(box->text(), QStringLiteral("Saturday, January 2, 2027"));
    // At rest it reads from its start; it asks a layout for room for the longest day's name, and
    // where it gets less it shows the short date whole rather than a long one cut.
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(box->sizeHint().width() >
            box->fontMetrics().horizontalAdvance(QStringLiteral("Wednesday, September 30, 2026")));
    box->resize(box->minimumSizeHint());
    QCOMPARE(box->text(), QStringLiteral("1/2/2027"));
    QVERIFY(box->minimumSizeHint().width() > box->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026")));
    box->resize(box->sizeHint());
    QCOMPARE(box->text(), QStringLiteral("Saturday, January 2, 2027"));
}

void TestDateEdit::readOnlyHasNoButton() {
    DateEdit box;
    box.setDate(QDate(2026, 3, 4));
    box.setReadOnly(true);
    QVERIFY(!box.calendarButton()->isVisible());
    QTest::keyClick(&box, Qt::Key_Delete);
    QCOMPARE(box.date(), QDate(2026, 3, 4));
    box.setReadOnly(false);
    QVERIFY(box.calendarButton()->isVisible());
}

// A window that does not word refusals itself still tells the user: the box says its sentence.
void TestDateEdit::refusalWithoutListenerIsSaid() {
    MessageRecorder messages;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Salary"));
    auto *box = new DateEdit(&window);
    QTest::keyClicks(box, QStringLiteral("31/12/2026"));
    QVERIFY(!box->commit());
    QCOMPARE(messages.texts(), QStringList{box->problemText(TypedEdit::Problem::Unreadable)});
    QCOMPARE(messages.last().title, QStringLiteral("Salary"));
    QCOMPARE(box->text(), QStringLiteral("31/12/2026"));
}

QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
