// The entry dialogs driven by their controls over the schedule window of job 17: a new entry drawn
// for its estimate, an edited entry dragged on the load chart, OK's messages and what OK writes.
#include "CurrentUser.h"
#include "DateEdit.h"
#include "GanttChart.h"
#include "Globals.h"
#include "JobsWindows.h"
#include "MessageRecorder.h"
#include "ScheduleWindowsTest.h"
#include "ScheduleWindows.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TimeEdit.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmSchedule.h"
#include "frmScheduleEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <memory>

class TestScheduleEntryDialog : public QObject, ScheduleWindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addDrawsTheEstimate_data();
    void addDrawsTheEstimate();
    void editDragsTheEntry();
    void loadChartColumns_data();
    void loadChartColumns();
    void loadBarDetails();
    void startDateTakesTheEnd_data();
    void startDateTakesTheEnd();
    void okChecks();
    void timesSpin();
    void headingAndFinished();

private:
    frmSchedule *openJob17();
    // A point of the load chart's viewport inside the bar near its start, where a bar drawn above
    // it does not yet reach; the bar is scrolled into view first.
    static QPoint pointInBar(GanttChart *chart, int row, int bar) {
        chart->ShowRow(row);
        const QRectF rect = chart->barRect(row, bar);
        chart->GoToDate(chart->BarStartDay(row, bar), 0);
        return chart->timeArea()->mapFromScene(
            QPointF(rect.left() + std::min(rect.width() / 2, 6.0), rect.center().y()));
    }
    // The saw and the mill work in one department, Machining.
    void machiningDepartment();
    // That, and job 20 (unshipped, 02-20 to 03-10) with a stored Mill entry from 03-04 08:00 AM to
    // 11:00 AM on endDay.
    void millEntryOnJob20(const QString &endDay);

};

void TestScheduleEntryDialog::initTestCase() {
    registerWindows();
}

void TestScheduleEntryDialog::init() {
    const QString failed = setUpShop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TestScheduleEntryDialog::cleanup() {
    tearDownShop();
}

frmSchedule *TestScheduleEntryDialog::openJob17() {
    auto *window = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    if (!window)
        qFatal("frmSchedule did not open");
    auto *customer = child<QComboBox>(window, QStringLiteral("dbcCustomer"));
    customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
    auto *jobs = child<QComboBox>(window, QStringLiteral("dbcJobNo"));
    jobs->setCurrentIndex(jobs->findText(QStringLiteral("17")));
    return window;
}

void TestScheduleEntryDialog::machiningDepartment() {
    const qint64 machining = m_folder->insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"),
                                              {QStringLiteral("Machining")}, QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("UPDATE Operation SET OperDepartment_ID = ? WHERE OperNo IN (?, ?)"),
                   {machining, m_shop->saw, m_shop->mill});
}

void TestScheduleEntryDialog::millEntryOnJob20(const QString &endDay) {
    machiningDepartment();
    m_shop->job(20, QDate(2025, 2, 20), QDate(2025, 3, 10), QStringLiteral("Z-1"));
    m_shop->jobOper(20, 1, m_shop->mill, 3.0);
    m_shop->entry(20, 1, m_shop->mill, QStringLiteral("2025-03-04"), QStringLiteral("08:00 AM"),
                  endDay, QStringLiteral("11:00 AM"));
}

void TestScheduleEntryDialog::addDrawsTheEstimate_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("endDay");
    QTest::addColumn<int>("endMinute");
    QTest::addColumn<QString>("endText");
    QTest::newRow("2.50 h") << 2.5 << ScheduleShop::day(3, 3) << 150 << "02:30 am";
    QTest::newRow("30.00 h") << 30.0 << ScheduleShop::day(3, 4) << 360 << "06:00 am";
}

void TestScheduleEntryDialog::addDrawsTheEstimate() {
    QFETCH(double, hours);
    QFETCH(int, endDay);
    QFETCH(int, endMinute);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET EstOper = ? WHERE JobNo = 17 AND SeqNo = 1"), {hours});
    frmSchedule *window = openJob17();
    GanttChart *chart = window->chart();
    const int bars = chart->BarCount(1);
    const int in = ScheduleShop::day(3, 3);
    frmScheduleEntry dialog(FormMode::Add, window->entrySource(), window);
    QVERIFY(dialog.prepare(1));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Schedule Entry"));
    GanttChart *load = dialog.loadChart();
    QVERIFY(dialog.loadRow() != 0 && dialog.loadBar() != 0);
    QCOMPARE(load->BarColor(dialog.loadRow(), dialog.loadBar()), QColor(0, 0, 128));
    QCOMPARE(load->BarStartDay(dialog.loadRow(), dialog.loadBar()), in);
    QCOMPARE(load->BarEndDay(dialog.loadRow(), dialog.loadBar()), endDay);
    QCOMPARE(load->BarEndMinute(dialog.loadRow(), dialog.loadBar()), endMinute);
    QCOMPARE(child<TimeEdit>(&dialog, QStringLiteral("ctStartTime"))->time(), QTime(0, 0));
    QCOMPARE(child<TimeEdit>(&dialog, QStringLiteral("ctEndTime"))->time(),
             QTime::fromMSecsSinceStartOfDay(endMinute * 60000));
    // Hours and minutes with a small am or pm.
    QCOMPARE(child<TimeEdit>(&dialog, QStringLiteral("ctStartTime"))->text(), QStringLiteral("12:00 am"));
    QTEST(child<TimeEdit>(&dialog, QStringLiteral("ctEndTime"))->text(), "endText");
    QCOMPARE(child<DateEdit>(&dialog, QStringLiteral("txtStartDate"))->date(), QDate::fromJulianDay(in));
    QCOMPARE(child<DateEdit>(&dialog, QStringLiteral("txtEndDate"))->date(), QDate::fromJulianDay(endDay));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblCurrentJobNo"))->text(), QStringLiteral("17"));
    const int entries = m_shop->entryCount(17);
    dialog.cmdOK_Click();
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(window->applyEntry(dialog), bars + 1);
    QCOMPARE(chart->BarCount(1), bars + 1);
    QCOMPARE(chart->BarStartMinute(1, bars + 1), 0);
    QCOMPARE(chart->BarEndMinute(1, bars + 1), endMinute);
    QCOMPARE(chart->BarStartDay(1, bars + 1), in);
    QCOMPARE(chart->BarEndDay(1, bars + 1), endDay);
    QVERIFY(window->isEditMode());
    QCOMPARE(m_shop->entryCount(17), entries);
}

void TestScheduleEntryDialog::editDragsTheEntry() {
    // Job 20, unshipped, 02-20 to 03-10, holds a stored Mill entry: it is load on the Mill row.
    millEntryOnJob20(QStringLiteral("2025-03-04"));
    frmSchedule *window = openJob17();
    GanttChart *chart = window->chart();
    frmScheduleEntry dialog(FormMode::Edit, window->entrySource(), window);
    QVERIFY(dialog.prepare(2, 1));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Schedule Entry"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    GanttChart *load = dialog.loadChart();
    // The department's rows by description; Saw shows the schedule window's own Saw bar as a copy.
    QCOMPARE(load->RowCount(), 2);
    QCOMPARE(load->CellText(1, 2), QStringLiteral("Mill"));
    QCOMPARE(load->CellText(2, 2), QStringLiteral("Saw"));
    QCOMPARE(load->BarCount(2), 1);
    QCOMPARE(load->BarCount(1), 2);
    QCOMPARE(dialog.loadBar(), 2); // drawn above the stored bar
    QCOMPARE(load->BarStartMinute(1, 1), 480);

    // Dragged 24 hours on: the fields follow; the stored bar stays.
    emit load->BarChangeStart(1, 2);
    load->MoveBar(1, 2, 750, 810, ScheduleShop::day(3, 5), ScheduleShop::day(3, 6));
    emit load->BarChanged(1, 2, QString(), 750, 810, ScheduleShop::day(3, 5), ScheduleShop::day(3, 6));
    QCOMPARE(child<DateEdit>(&dialog, QStringLiteral("txtStartDate"))->date(), QDate(2025, 3, 5));
    QCOMPARE(child<DateEdit>(&dialog, QStringLiteral("txtEndDate"))->date(), QDate(2025, 3, 6));
    QCOMPARE(child<TimeEdit>(&dialog, QStringLiteral("ctStartTime"))->time(), QTime(12, 30));
    QCOMPARE(child<TimeEdit>(&dialog, QStringLiteral("ctEndTime"))->time(), QTime(13, 30));
    QCOMPARE(load->BarStartMinute(1, 1), 480);

    // Another job's bar shows its job while the mouse holds it and hides it on release; the click
    // that follows tells where it was.
    QWidget *area = load->timeArea()->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, pointInBar(load, 1, 1));
    QVERIFY(!child<QLabel>(&dialog, QStringLiteral("lblJobNo"))->isHidden());
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblJobNo"))->text(), QStringLiteral("20"));
    QTest::mouseRelease(area, Qt::LeftButton, {}, pointInBar(load, 1, 1));
    QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblJobNo"))->isHidden());
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblIndex"))->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblBar"))->text(), QStringLiteral("1"));
    QCOMPARE(load->BarStartMinute(1, 1), 480);
    // The entry's own bar shows no details, but its place all the same.
    QTest::mouseClick(area, Qt::LeftButton, {}, pointInBar(load, 1, 2));
    QVERIFY(child<QLabel>(&dialog, QStringLiteral("lblJobNo"))->isHidden());
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblBar"))->text(), QStringLiteral("2"));
    QCOMPARE(load->BarStartDay(1, 2), ScheduleShop::day(3, 5));

    const QStringList stored = m_shop->entries(17);
    dialog.cmdOK_Click();
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(window->applyEntry(dialog), 1);
    QCOMPARE(chart->BarStartDay(2, 1), ScheduleShop::day(3, 5));
    QCOMPARE(chart->BarStartMinute(2, 1), 750);
    QCOMPARE(chart->BarEndDay(2, 1), ScheduleShop::day(3, 6));
    QCOMPARE(chart->BarEndMinute(2, 1), 810);
    QCOMPARE(m_shop->entries(17), stored);
}

// A department's rows show their operation's number and description; the entry's row alone (a
// contractor's) shows its caption.
void TestScheduleEntryDialog::loadChartColumns_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Edit, department") << false << 2 << 2 << "Mill";
    QTest::newRow("Add, department") << true << 2 << 2 << "Mill";
    QTest::newRow("Edit, contractor") << false << 3 << 1 << "Anodize";
    QTest::newRow("Add, contractor") << true << 3 << 1 << "Anodize";
}

void TestScheduleEntryDialog::loadChartColumns() {
    QFETCH(bool, add);
    QFETCH(int, row);
    QFETCH(int, columns);
    machiningDepartment();
    frmSchedule *window = openJob17();
    frmScheduleEntry dialog(add ? FormMode::Add : FormMode::Edit, window->entrySource(), window);
    QVERIFY(add ? dialog.prepare(row) : dialog.prepare(row, 1));
    GanttChart *load = dialog.loadChart();
    QCOMPARE(load->ListColumnCount(), columns);
    QTEST(load->CellText(dialog.loadRow(), columns), "caption");
    // A rebuild keeps the columns.
    if (!add) {
        child<QCheckBox>(&dialog, QStringLiteral("chkViewUnScheduled"))->click();
        QCOMPARE(load->ListColumnCount(), columns);
    }
}

// A load bar's details show its dates as the date boxes do, and showing them leaves the dialog's
// size alone.
void TestScheduleEntryDialog::loadBarDetails() {
    millEntryOnJob20(QStringLiteral("2025-03-05"));
    frmSchedule *window = openJob17();
    frmScheduleEntry dialog(FormMode::Edit, window->entrySource(), window);
    QVERIFY(dialog.prepare(2, 1));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize before = dialog.minimumSizeHint();
    GanttChart *load = dialog.loadChart();
    QWidget *area = load->timeArea()->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, pointInBar(load, 1, 1));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblJobNo"))->text(), QStringLiteral("20"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblStartDate"))->text(), QStringLiteral("3/4/2025"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblEndDate"))->text(), QStringLiteral("3/5/2025"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("lblStartTime"))->text(), QStringLiteral("08:00 AM"));
    QVERIFY(child<QLabel>(&dialog, QStringLiteral("Label6"))->isEnabled());
    QCOMPARE(dialog.minimumSizeHint(), before);
    QTest::mouseRelease(area, Qt::LeftButton, {}, pointInBar(load, 1, 1));
    for (const char *value : {"lblJobNo", "lblStartDate", "lblEndDate", "lblStartTime", "lblEndTime"})
        QVERIFY(child<QLabel>(&dialog, value)->isHidden());
    QVERIFY(!child<QLabel>(&dialog, QStringLiteral("Label6"))->isEnabled());
    QCOMPARE(dialog.minimumSizeHint(), before);
}

// A start date typed past the end date takes the end with it, the entry keeping its length; when
// editing, only as far as the end may go (the window's due date, 3/7).
void TestScheduleEntryDialog::startDateTakesTheEnd_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    // Mill from 3/4 12:30 pm to 3/5 01:30 pm.
    QTest::newRow("Edit, past the end") << false << "3/6/2025" << QDate(2025, 3, 6) << QDate(2025, 3, 7) << "";
    QTest::newRow("Edit, onto the end") << false << "3/5/2025" << QDate(2025, 3, 5) << QDate(2025, 3, 5) << "";
    QTest::newRow("Edit, the end past the due date")
        << false << "3/7/2025" << QDate(2025, 3, 4) << QDate(2025, 3, 5)
        << "Please enter a date no later than 3/6/2025.";
    // A new entry of 30 hours, from 3/3 to 3/4, goes anywhere.
    QTest::newRow("Add, past the end") << true << "3/20/2025" << QDate(2025, 3, 20) << QDate(2025, 3, 21) << "";
}

void TestScheduleEntryDialog::startDateTakesTheEnd() {
    QFETCH(bool, add);
    QFETCH(QString, typed);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, message);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET EstOper = 30 WHERE JobNo = 17 AND SeqNo = 1"));
    frmSchedule *window = openJob17();
    frmScheduleEntry dialog(add ? FormMode::Add : FormMode::Edit, window->entrySource(), window);
    QVERIFY(add ? dialog.prepare(1) : dialog.prepare(2, 1));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *startDate = child<DateEdit>(&dialog, QStringLiteral("txtStartDate"));
    auto *endDate = child<DateEdit>(&dialog, QStringLiteral("txtEndDate"));
    startDate->setFocus(Qt::TabFocusReason);
    startDate->selectAll();
    QTest::keyClicks(startDate, typed);
    QTest::keyClick(startDate, Qt::Key_Tab);
    QCOMPARE(m_messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        return;
    QCOMPARE(startDate->date(), start);
    QCOMPARE(endDate->date(), end);
    GanttChart *load = dialog.loadChart();
    QCOMPARE(load->BarStartDay(dialog.loadRow(), dialog.loadBar()), int(start.toJulianDay()));
    QCOMPARE(load->BarEndDay(dialog.loadRow(), dialog.loadBar()), int(end.toJulianDay()));
    dialog.cmdOK_Click();
    QVERIFY(m_messages->shown().isEmpty());
}

void TestScheduleEntryDialog::okChecks() {
    frmSchedule *window = openJob17();
    GanttChart *chart = window->chart();
    chart->setBarTextAlign(1, 1, 5);
    frmScheduleEntry dialog(FormMode::Edit, window->entrySource(), window);
    QVERIFY(dialog.prepare(1, 1));
    QVERIFY(child<QRadioButton>(&dialog, QStringLiteral("optLeft"))->isChecked());
    auto *startTime = child<TimeEdit>(&dialog, QStringLiteral("ctStartTime"));
    auto *endTime = child<TimeEdit>(&dialog, QStringLiteral("ctEndTime"));
    startTime->setTime(QTime(9, 0));
    endTime->setTime(QTime(8, 0));
    dialog.cmdOK_Click();
    QCOMPARE(m_messages->texts(), QStringList{"Start time cannot be after the end time."});
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    endTime->clearTime();
    dialog.cmdOK_Click();
    QCOMPARE(m_messages->last().text, QStringLiteral("Schedule entries must have a start and end date/time."));
    QCOMPARE(chart->BarStartMinute(1, 1), 480); // nothing written
    endTime->setTime(QTime(9, 0));
    dialog.cmdOK_Click();
    QCOMPARE(m_messages->shown().size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    window->applyEntry(dialog);
    QCOMPARE(chart->BarStartMinute(1, 1), 540);
    QCOMPARE(chart->BarEndMinute(1, 1), 540);
    QCOMPARE(chart->BarTextAlign(1, 1), 0);
}

// The time boxes step a minute at a time, within the day, and the entry bar follows.
void TestScheduleEntryDialog::timesSpin() {
    frmSchedule *window = openJob17();
    frmScheduleEntry dialog(FormMode::Edit, window->entrySource(), window);
    QVERIFY(dialog.prepare(1, 1));
    GanttChart *load = dialog.loadChart();
    auto *startTime = child<TimeEdit>(&dialog, QStringLiteral("ctStartTime"));
    auto *endTime = child<TimeEdit>(&dialog, QStringLiteral("ctEndTime"));
    QCOMPARE(startTime->text(), QStringLiteral("08:00 am"));
    QTest::keyClick(startTime, Qt::Key_Up);
    QCOMPARE(startTime->time(), QTime(8, 1));
    QCOMPARE(load->BarStartMinute(dialog.loadRow(), dialog.loadBar()), 481);
    startTime->setTime(QTime(0, 0));
    QTest::keyClick(startTime, Qt::Key_Down);
    QCOMPARE(startTime->time(), QTime(0, 0));
    // From the day's last minute up to its end, which reads as minute 1440 and stays there.
    endTime->setTime(QTime(23, 59));
    QTest::keyClick(endTime, Qt::Key_Up);
    QCOMPARE(endTime->time(), QTime(23, 59, 59));
    QCOMPARE(load->BarEndMinute(dialog.loadRow(), dialog.loadBar()), 1440);
    QTest::keyClick(endTime, Qt::Key_Up);
    QCOMPARE(endTime->time(), QTime(23, 59, 59));
}

void TestScheduleEntryDialog::headingAndFinished() {
    frmSchedule *window = openJob17();
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'F' WHERE JobNo = 17 AND SeqNo = 2"));
    frmScheduleEntry dialog(FormMode::Edit, window->entrySource(), window);
    m_messages->answer(QMessageBox::Cancel);
    QVERIFY(!dialog.prepare(2, 1));
    QCOMPARE(m_messages->last().text, QStringLiteral("Operation has been marked as finished. Continue?"));
    frmScheduleEntry again(FormMode::Edit, window->entrySource(), window);
    m_messages->answer(QMessageBox::Ok);
    QVERIFY(again.prepare(2, 1));
    frmScheduleEntry none(FormMode::Add, window->entrySource(), window);
    QVERIFY(!none.prepare(0));
}

QTEST_MAIN(TestScheduleEntryDialog)
#include "tst_scheduleentrydialog.moc"
