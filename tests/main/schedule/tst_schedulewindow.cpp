// The schedule window driven by its controls: loading a job and an order, dragging with
// multi-move, saving, a refused save, the modes, the close question and the job window.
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
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmJob.h"
#include "frmSchedule.h"
#include "frmScheduleEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

class TestScheduleWindow : public QObject, ScheduleWindowsTest {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void jobViewAndSave();
    void orderView();
    void loaderStates();
    void modeTable_data();
    void modeTable();
    void closeQuestion_data();
    void closeQuestion();
    void browseChangeEntersEdit();
    void dragOnScreen();
    void framesKeepTheirSize();
    void menus();
    void jobGone();
    void refusals();
    void jobWindow();
    void besideTheJobWindow_data();
    void besideTheJobWindow();
    void entryDialogShows();
    void saveElsewhereShows_data();
    void saveElsewhereShows();

private:
    frmSchedule *open();
    void chooseJob(frmSchedule *window, const QString &jobNo);
    void chooseOrder(frmSchedule *window, const QString &poNo);
    static QStringList barsOf(const GanttChart *chart, int row);

};

void TestScheduleWindow::initTestCase() {
    registerWindows();
}

void TestScheduleWindow::init() {
    const QString failed = setUpShop();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TestScheduleWindow::cleanup() {
    tearDownShop();
}

frmSchedule *TestScheduleWindow::open() {
    auto *window = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    if (!window)
        qFatal("frmSchedule did not open");
    return window;
}

void TestScheduleWindow::chooseJob(frmSchedule *window, const QString &jobNo) {
    auto *customer = child<QComboBox>(window, QStringLiteral("dbcCustomer"));
    customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
    auto *jobs = child<QComboBox>(window, QStringLiteral("dbcJobNo"));
    jobs->setCurrentIndex(jobs->findText(jobNo));
}

void TestScheduleWindow::chooseOrder(frmSchedule *window, const QString &poNo) {
    auto *customer = child<QComboBox>(window, QStringLiteral("dbcCustomer"));
    customer->setCurrentIndex(customer->findText(QStringLiteral("Acme")));
    child<QRadioButton>(window, QStringLiteral("optJobPO"))->click();
    auto *orders = child<QComboBox>(window, QStringLiteral("dbcJobPO"));
    orders->setCurrentIndex(orders->findText(poNo));
}

// "start day/minute-end day/minute style" of a row's bars, days counted from 2025-03-01.
QStringList TestScheduleWindow::barsOf(const GanttChart *chart, int row) {
    const int base = ScheduleShop::day(3, 1) - 1;
    QStringList bars;
    for (int b = 1; b <= chart->BarCount(row); ++b)
        bars << QStringLiteral("%1/%2-%3/%4%5")
                    .arg(chart->BarStartDay(row, b) - base)
                    .arg(chart->BarStartMinute(row, b))
                    .arg(chart->BarEndDay(row, b) - base)
                    .arg(chart->BarEndMinute(row, b))
                    .arg(chart->BarStyle(row, b) ? QStringLiteral(" s") : QString());
    return bars;
}

void TestScheduleWindow::jobViewAndSave() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    GanttChart *chart = window->chart();
    QCOMPARE(chart->RowCount(), 3);
    QCOMPARE(chart->CellText(1, 1), QStringLiteral("Saw"));
    QCOMPARE(chart->CellText(1, 2), QStringLiteral("2.50"));
    QCOMPARE(chart->CellText(2, 2), QStringLiteral("6.00"));
    QCOMPARE(chart->CellText(3, 2), QStringLiteral("$125.00"));
    QCOMPARE(barsOf(chart, 1), QStringList{"3/480-3/630"});
    QCOMPARE(barsOf(chart, 2), QStringList{"4/750-5/810"});
    QCOMPARE(barsOf(chart, 3), QStringList{"6/0-6/1440"});
    QCOMPARE(chart->BarColor(1, 1), QColor(255, 0, 0));
    QCOMPARE(chart->FirstDate(), ScheduleShop::day(3, 3));
    QCOMPARE(chart->LastDate(), ScheduleShop::day(3, 7));
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtLockDateIn"))->text(), QStringLiteral("3/3/2025"));
    QCOMPARE(chart->RowTag(3), ScheduleRowTag({17, 3, m_shop->anodize, QStringLiteral("C")}));

    // At "Hours", multi-move by sequence, Saw dragged 300 minutes later.
    child<QComboBox>(window, QStringLiteral("cmbRulerDiv"))->setCurrentIndex(0);
    QCOMPARE(chart->RulerDivision(), 0);
    QCOMPARE(chart->AmText(), QStringLiteral("A"));
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    QVERIFY(window->isEditMode());
    child<QCheckBox>(window, QStringLiteral("chkMultiMove"))->click();
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optSeq"))->isChecked());
    chart->setSelectedRow(1);
    chart->setSelectedBar(1);
    emit chart->BarDragStart(1, 1);
    chart->MoveBar(1, 1, 780, 930, ScheduleShop::day(3, 3), ScheduleShop::day(3, 3));
    emit chart->BarChanged(1, 1, QString(), 780, 930, ScheduleShop::day(3, 3), ScheduleShop::day(3, 3));
    QCOMPARE(barsOf(chart, 2), QStringList{"4/1050-5/1110"});
    QCOMPARE(barsOf(chart, 3), QStringList{"6/300-7/300"});
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QVERIFY(!window->isEditMode());
    const QStringList saved = m_shop->entries(17);
    QCOMPARE(saved.size(), 3);
    QStringList rest;
    for (const QString &row : saved) {
        QVERIFY(row.section(u';', 0, 0).toLongLong() > m_shop->deburrEntry);
        rest << row.section(u';', 2);
    }
    QCOMPARE(rest, (QStringList{"2025-03-03;01:00 PM;2025-03-03;03:30 PM", "2025-03-04;05:30 PM;2025-03-05;06:30 PM",
                                "2025-03-06;05:00 AM;2025-03-07;05:00 AM"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT ScheduleZoom FROM Job WHERE JobNo = 17")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT SchedulePeriod FROM Job WHERE JobNo = 17")).toInt(), 0);
    // The reload gives the bars their new IDs.
    QCOMPARE(chart->BarTag(1, 1), saved.first().section(u';', 0, 0));

    // A due date the Anodize entry runs past: refused, nothing written, still in Edit.
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    child<DateEdit>(window, QStringLiteral("txtJobDueDate"))->setDate(QDate(2025, 3, 6));
    QCOMPARE(chart->LastDate(), ScheduleShop::day(3, 6));
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    QCOMPARE(m_messages->texts(),
             QStringList{"Schedule entry 1 in operation Anodize on Job 17 cannot extend after the job due date."});
    QCOMPARE(m_messages->last().title, QStringLiteral("System Message"));
    QCOMPARE(m_shop->entries(17), saved);
    QVERIFY(window->isEditMode());
    for (const char *name : {"chkMultiMove", "chkMultiResize"})
        QVERIFY(child<QCheckBox>(window, QString::fromLatin1(name))->isEnabled());
    QVERIFY(child<QRadioButton>(window, QStringLiteral("optDate"))->isEnabled());
}

void TestScheduleWindow::orderView() {
    frmSchedule *window = open();
    chooseOrder(window, QStringLiteral("A-100"));
    GanttChart *chart = window->chart();
    QCOMPARE(chart->FirstDate(), ScheduleShop::day(3, 5));
    QCOMPARE(chart->LastDate(), ScheduleShop::day(3, 12));
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblJobDateIn"))->text(), QStringLiteral("View Start"));
    QCOMPARE(chart->RowCount(), 6);
    QCOMPARE(chart->CellText(1, 1), QStringLiteral("Job No.: 18"));
    QVERIFY(chart->RowHeading(1) && chart->RowLocked(1));
    QCOMPARE(chart->CellText(2, 1), QStringLiteral("Deburr"));
    QCOMPARE(barsOf(chart, 2), QStringList{"10/540-10/660"});
    QCOMPARE(chart->CellText(3, 1), QStringLiteral("Job No.: 17"));
    QCOMPARE(chart->RowTag(4), ScheduleRowTag({17, 1, m_shop->saw, QStringLiteral("I")}));
    // Job 17's rows: blacked out from the end of its due date to the end of the view.
    for (int row = 4; row <= 6; ++row) {
        QCOMPARE(chart->BarStyle(row, 1), window->endBlackOutStyle);
        QVERIFY(chart->BarLocked(row, 1));
        QCOMPARE(qint64(chart->BarStartDay(row, 1)) * 1440 + chart->BarStartMinute(row, 1),
                 qint64(ScheduleShop::day(3, 7)) * 1440 + 1440);
        QCOMPARE(chart->BarEndDay(row, 1), ScheduleShop::day(3, 12));
        QCOMPARE(chart->BarEndMinute(row, 1), 1440);
    }
    QCOMPARE(chart->BarCount(4), 2);

    // A later view start: start blackouts only where the job's date-in lies after it.
    child<DateEdit>(window, QStringLiteral("txtJobDateIn"))->setDate(QDate(2025, 3, 1));
    QCOMPARE(chart->FirstDate(), ScheduleShop::day(3, 1));
    QCOMPARE(chart->BarStyle(2, chart->BarCount(2)), window->startBlackOutStyle);
    QCOMPARE(chart->BarStyle(4, chart->BarCount(4)), window->startBlackOutStyle);
    child<DateEdit>(window, QStringLiteral("txtJobDateIn"))->setDate(QDate(2025, 3, 4));
    int starts = 0;
    for (int row = 1; row <= chart->RowCount(); ++row)
        for (int b = 1; b <= chart->BarCount(row); ++b)
            starts += chart->BarStyle(row, b) == window->startBlackOutStyle;
    QCOMPARE(starts, 2); // job 18's heading and operation row

    // An order save writes the entries and no Job row.
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QCOMPARE(m_shop->entryCount(17), 3);
    QCOMPARE(m_shop->entryCount(18), 1);
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT ScheduleZoom FROM Job WHERE JobNo = 18")).isNull());
}

void TestScheduleWindow::loaderStates() {
    // A job without estimates after one with: the column goes. A located operation: green row and
    // bar; a finished one's entries have state 4; a located one without entries is a green row.
    m_folder->exec(QStringLiteral("UPDATE JobOper SET EstOper = 0, Status = 'F', OperLocated = 1 WHERE JobNo = 18"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperLocated = 1 WHERE JobNo = 17 AND SeqNo = 2"));
    m_folder->exec(QStringLiteral("DELETE FROM JobOperSchedule WHERE JobNo = 17 AND SeqNo = 2"));
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    GanttChart *chart = window->chart();
    QCOMPARE(chart->ListColumnCount(), 2);
    QCOMPARE(chart->RowColor(2), QColor(0, 255, 0));
    QCOMPARE(chart->BarCount(2), 0);
    QCOMPARE(chart->RowColor(1), QColor());
    QCOMPARE(chart->BarState(1, 1), 1);
    chooseJob(window, QStringLiteral("18"));
    QCOMPARE(chart->ListColumnCount(), 1);
    QCOMPARE(chart->RowColor(1), QColor(0, 255, 0));
    QCOMPARE(chart->BarColor(1, 1), QColor(0, 255, 0));
    QCOMPARE(chart->BarState(1, 1), 4);
    // A stored view is chosen again; an empty one leaves the lists as they are.
    m_folder->exec(QStringLiteral("UPDATE Job SET ScheduleZoom = 3, SchedulePeriod = 0 WHERE JobNo = 17"));
    chooseJob(window, QStringLiteral("17"));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("cmbSizes"))->currentText(), QStringLiteral("33%"));
    QCOMPARE(chart->DivisionWidth(), 20);
    QVERIFY(!chart->HourLabelOptionA() && !chart->HourLabelOptionB());
    chooseJob(window, QStringLiteral("18"));
    QCOMPARE(child<QComboBox>(window, QStringLiteral("cmbRulerDiv"))->currentText(), QStringLiteral("Hours"));
}

void TestScheduleWindow::modeTable_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("visible"); // else: enabled
    QTest::addColumn<bool>("inBrowse");
    QTest::addColumn<bool>("inEdit");
    QTest::newRow("txtLockDateIn") << "txtLockDateIn" << true << true << false;
    QTest::newRow("txtJobDueDate shown") << "txtJobDueDate" << true << false << true;
    QTest::newRow("txtJobDueDate") << "txtJobDueDate" << false << false << true;
    QTest::newRow("cmdSave") << "cmdSave" << true << false << true;
    QTest::newRow("cmdCancel") << "cmdCancel" << true << false << true;
    QTest::newRow("cmdEdit") << "cmdEdit" << true << true << false;
    QTest::newRow("fraSelect") << "fraSelect" << false << true << false;
    QTest::newRow("dbcCustomer") << "dbcCustomer" << false << true << false;
    QTest::newRow("dbcJobPO") << "dbcJobPO" << false << true << false;
    QTest::newRow("chkMultiMove") << "chkMultiMove" << false << false << true;
    QTest::newRow("chkMultiResize") << "chkMultiResize" << false << false << false;
    QTest::newRow("cmdDeleteEntry") << "cmdDeleteEntry" << false << false << false;
    // Not part of the program yet.
    QTest::newRow("cmdAddEntry") << "cmdAddEntry" << false << false << false;
    QTest::newRow("cmdQuery") << "cmdQuery" << false << true << false;
    QTest::newRow("cmdQryRpt") << "cmdQryRpt" << false << true << false;
    QTest::newRow("cmdViewer") << "cmdViewer" << false << true << true;
}

void TestScheduleWindow::modeTable() {
    QFETCH(QString, control);
    QFETCH(bool, visible);
    QFETCH(bool, inBrowse);
    QFETCH(bool, inEdit);
    frmSchedule *window = open();
    // Edit without a job does nothing.
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    QVERIFY(!window->isEditMode());
    chooseJob(window, QStringLiteral("17"));
    QWidget *widget = child<QWidget>(window, control);
    const auto state = [widget, visible] { return visible ? !widget->isHidden() : widget->isEnabled(); };
    QCOMPARE(state(), inBrowse);
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    QCOMPARE(state(), inEdit);
    QVERIFY(!window->chart()->ChartLocked());
    child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    QCOMPARE(state(), inBrowse);
    QVERIFY(window->chart()->ChartLocked());
}

void TestScheduleWindow::closeQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("badDate"); // the save is refused
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << false << true << true;
    QTest::newRow("No") << int(QMessageBox::No) << false << true << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false << false;
    QTest::newRow("Yes, refused") << int(QMessageBox::Yes) << true << false << false;
}

void TestScheduleWindow::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, badDate);
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    if (badDate)
        child<DateEdit>(window, QStringLiteral("txtJobDueDate"))->setDate(QDate(2025, 3, 5));
    m_messages->answer(QMessageBox::StandardButton(answer));
    child<QPushButton>(window, QStringLiteral("cmdDone"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_messages->shown().first().text, QStringLiteral("Save changes to Job Schedule before closing?"));
    QTEST(!WindowRegistry::instance().isOpen(QStringLiteral("frmSchedule")), "closed");
    QFETCH(bool, saved);
    QCOMPARE(!m_folder->scalar(QStringLiteral("SELECT ScheduleZoom FROM Job WHERE JobNo = 17")).isNull(), saved);
    if (badDate)
        QCOMPARE(m_messages->texts().size(), 2);
}

void TestScheduleWindow::browseChangeEntersEdit() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    GanttChart *chart = window->chart();
    chart->setSelectedRow(2);
    chart->setSelectedBar(1);
    emit chart->ChartKeyDown(46, 0);
    QVERIFY(window->isEditMode());
    QCOMPARE(chart->BarState(2, 1), 2);
    QVERIFY(chart->BarLocked(2, 1));
    window->runMenuCommand(QStringLiteral("Undo Delete"));
    QCOMPARE(chart->BarState(2, 1), 1);
    QVERIFY(!chart->BarLocked(2, 1));
    emit chart->ChartKeyDown(8, 0);
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    QCOMPARE(m_shop->entryCount(17), 2);
}

void TestScheduleWindow::menus() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    GanttChart *chart = window->chart();
    QCOMPARE(window->menuCaptions(), (QStringList{"Edit Schedule", "Schedule Viewer"}));
    window->runMenuCommand(QStringLiteral("Edit Schedule"));
    QVERIFY(window->isEditMode());
    chart->setSelectedRow(1);
    chart->setSelectedBar(1);
    QCOMPARE(window->menuCaptions(),
             (QStringList{"New vs. Load", "Edit vs. Load", "Delete Entry", "BREAK 2", "Schedule Viewer"}));
    window->runMenuCommand(QStringLiteral("Delete Entry"));
    QCOMPARE(window->menuCaptions(),
             (QStringList{"New vs. Load", "BREAK 1", "Undo Delete", "BREAK 2", "Schedule Viewer"}));
}

// A bar dragged by mouse on the shown window is the selection, and can be edited and deleted at once
// as after a click.
void TestScheduleWindow::dragOnScreen() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    window->resize(1200, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();

    GanttChart *chart = window->chart();
    QWidget *area = chart->timeArea()->viewport();
    const QPoint from = chart->timeArea()->mapFromScene(chart->barRect(2, 1).center());
    const int startDay = chart->BarStartDay(2, 1);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint to = from + QPoint(30 * step, 0);
        QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(area, &move);
    }
    QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(120, 0));
    QVERIFY(chart->BarStartDay(2, 1) > startDay);
    QCOMPARE(chart->SelectedRow(), 2);
    QCOMPARE(chart->SelectedBar(), 1);
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdEditEntry"))->isEnabled());
    QVERIFY(child<QPushButton>(window, QStringLiteral("cmdDeleteEntry"))->isEnabled());
}

// The job information frame keeps its size between Browse and Edit and between the two views, so
// nothing beside it moves.
void TestScheduleWindow::framesKeepTheirSize() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    window->resize(1200, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *info = child<QGroupBox>(window, QStringLiteral("fraInfo"));
    const auto settled = [info] {
        QCoreApplication::sendPostedEvents();
        info->parentWidget()->layout()->activate();
        return info->geometry();
    };
    const QRect browse = settled();
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    QCOMPARE(settled(), browse);
    child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    child<QRadioButton>(window, QStringLiteral("optJobPO"))->click();
    QCOMPARE(child<QLabel>(window, QStringLiteral("lblJobDateIn"))->text(), QStringLiteral("View Start"));
    QCOMPARE(settled(), browse);
}

void TestScheduleWindow::jobGone() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    m_folder->exec(QStringLiteral("DELETE FROM Job WHERE JobNo = 17"));
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    child<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    QCOMPARE(m_messages->texts(), QStringList{"Job 17 is no longer in the database."});
    QCOMPARE(window->chart()->RowCount(), 0);
    auto *jobs = child<QComboBox>(window, QStringLiteral("dbcJobNo"));
    QCOMPARE(jobs->findText(QStringLiteral("17")), -1);
    QCOMPARE(jobs->findText(QStringLiteral("18")), 0);
}

void TestScheduleWindow::refusals() {
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1"));
    QVERIFY(!OpenWindow(QStringLiteral("frmSchedule")));
    QCOMPARE(m_messages->texts(), QStringList{"You must have at least one Customer with at least one active job."});
}

void TestScheduleWindow::jobWindow() {
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    QVERIFY(job->goToRecord(17));
    // The job window's Schedule button opens the window by name, on the job's customer.
    auto *scheduleButton = child<QPushButton>(job, QStringLiteral("cmdSchedule"));
    QVERIFY(scheduleButton->isEnabled());
    scheduleButton->click();
    auto *window = WindowRegistry::instance().find<frmSchedule>(QStringLiteral("frmSchedule"));
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window, QStringLiteral("dbcCustomer"))->currentText(), QStringLiteral("Acme"));
    auto *jobs = child<QComboBox>(window, QStringLiteral("dbcJobNo"));
    jobs->setCurrentIndex(jobs->findText(QStringLiteral("17")));
    child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();
    child<DateEdit>(window, QStringLiteral("txtJobDueDate"))->setDate(QDate(2025, 3, 9));
    child<QPushButton>(window, QStringLiteral("cmdSave"))->click();
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    // The job window browsing that job shows the saved due date.
    QCOMPARE(child<DateEdit>(job, QStringLiteral("txtJobDueDate"))->date(), QDate(2025, 3, 9));
    // While the schedule is open the job window does not enter Edit.
    job->cmdEdit_Click();
    QCOMPARE(m_messages->texts(), QStringList{"Cannot edit jobs while Job Scheduler is open."});
}

// The job window is asked only what it shows: a job it edits keeps the window shut; a shipped job
// it browses leaves the customer unchosen.
void TestScheduleWindow::besideTheJobWindow_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("customer");
    QTest::newRow("browsing a shipped job") << false << true << "";
    QTest::newRow("editing") << true << false << "";
}

void TestScheduleWindow::besideTheJobWindow() {
    QFETCH(bool, editing);
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = 18"));
    auto *job = OpenWindow<frmJob>(QStringLiteral("frmJob"));
    QVERIFY(job);
    job->optShow_Click(1);
    QVERIFY(job->goToRecord(18));
    if (editing)
        job->cmdEdit_Click();
    QCOMPARE(job->JobMode(), editing ? QStringLiteral("Edit") : QStringLiteral("Browse"));
    auto *window = OpenWindow<frmSchedule>(QStringLiteral("frmSchedule"));
    QTEST(window != nullptr, "opens");
    if (!window) {
        QCOMPARE(m_messages->texts(), QStringList{"The job module must be in browse mode to use the scheduler."});
        return;
    }
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QTEST(child<QComboBox>(window, QStringLiteral("dbcCustomer"))->currentText(), "customer");
}

// The Edit dialog opened on a bar in Browse: what its OK returns is drawn on the chart, in Edit.
void TestScheduleWindow::entryDialogShows() {
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    GanttChart *chart = window->chart();
    chart->setSelectedRow(2);
    chart->setSelectedBar(1);
    whenShown<frmScheduleEntry>([](frmScheduleEntry *dialog) {
        auto *notes = child<QLineEdit>(dialog, QStringLiteral("txtNotes"));
        notes->setFocus();
        notes->selectAll();
        QTest::keyClicks(notes, QStringLiteral("Rush"));
        child<QRadioButton>(dialog, QStringLiteral("optCenter"))->click();
        child<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
    });
    emit chart->BarDblClick(2, 1);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
    QCOMPARE(chart->BarText(2, 1), QStringLiteral("Rush"));
    QCOMPARE(chart->BarTextAlign(2, 1), 2);
    QCOMPARE(barsOf(chart, 2), QStringList{"4/750-5/810"});
    QVERIFY(window->isEditMode());
}

// Job 17's schedule saved through the rule from elsewhere, its Saw entry moved to 09:00-10:00 AM:
// a window in Browse shows it at once; one in Edit keeps what the user has on the chart.
void TestScheduleWindow::saveElsewhereShows_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("saw");
    QTest::newRow("Browse") << false << "3/540-3/600";
    QTest::newRow("Edit") << true << "3/480-3/630";
}

void TestScheduleWindow::saveElsewhereShows() {
    QFETCH(bool, editing);
    frmSchedule *window = open();
    chooseJob(window, QStringLiteral("17"));
    if (editing)
        child<QPushButton>(window, QStringLiteral("cmdEdit"))->click();

    const std::optional<ScheduleJob> job = ReadScheduleJob(MainDatabase(), 17);
    QVERIFY(job);
    ScheduleSave save;
    save.jobNo = 17;
    save.loaded = {{17, job->state}};
    save.firstDate = *job->dateIn;
    save.lastDate = *job->dueDate;
    save.dateIn = job->dateIn;
    save.dueDate = job->dueDate;
    for (const ScheduleOperation &operation : job->operations) {
        ScheduleRow row;
        row.tag = ScheduleRowTag(operation.key);
        for (const ScheduleEntry &entry : operation.entries) {
            ScheduleBar bar;
            bar.extent = {entry.startDay, entry.startMinute, entry.endDay, entry.endMinute};
            bar.tag = QString::number(entry.id);
            row.bars << bar;
        }
        save.rows << row;
    }
    save.rows[0].bars[0].extent = {ScheduleShop::day(3, 3), 540, ScheduleShop::day(3, 3), 600};
    QCOMPARE(SaveSchedule(MainDatabase(), save).result, ScheduleSaveResult::Saved);

    QTEST(barsOf(window->chart(), 1).join(u' '), "saw");
    QCOMPARE(window->isEditMode(), editing);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
}

QTEST_MAIN(TestScheduleWindow)
#include "tst_schedulewindow.moc"
