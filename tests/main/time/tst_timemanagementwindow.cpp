#include "ColumnFit.h"
#include "DateEdit.h"
#include "DateText.h"
#include "DefaultLocale.h"
#include "Grid.h"
#include "MessageBox.h"
#include "MessageRecorder.h"
#include "Money.h"
#include "ReportControl.h"
#include "TestProgramFolder.h"
#include "TestReports.h"
#include "TestTriggers.h"
#include "TestWindows.h"
#include "TimeLog.h"
#include "TimeWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmTM.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>
#include <QScrollBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>

namespace {

const QDate kToday(2024, 3, 6);
const QString kConfirm = QStringLiteral("Once Deleted, data will be unrecoverable.  Continue?");

QDateTime at(const char *text) {
    return TimeLogTimeFromText(QString::fromLatin1(text));
}

bool enabled(const QWidget *window, const char *name) {
    return child<QPushButton>(window, QLatin1String(name))->isEnabled();
}

// The enabled buttons of the window, in the order of its button frame.
QStringList enabledButtons(const QWidget *window) {
    QStringList on;
    for (const char *name : {"cmdNew", "cmdEdit", "cmdPrintScr", "cmdClose", "cmdDelete", "cmdList",
                             "cmdPrintAll", "cmdEditParts"})
        if (enabled(window, name))
            on << QLatin1String(name);
    return on;
}

// Selects the grid rows whose hidden ID is one of ids, the last of them the current row.
void selectIds(Grid *grid, int idColumn, const QList<qint64> &ids) {
    grid->clearSelection();
    for (int row = 0; row < grid->rowCount(); ++row)
        if (ids.contains(grid->integer(row, idColumn))) {
            const QModelIndex cell = grid->model()->index(row, 0);
            grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
            grid->selectionModel()->select(cell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
}

QList<qint64> gridIds(const Grid *grid, int idColumn) {
    QList<qint64> ids;
    for (int row = 0; row < grid->rowCount(); ++row)
        ids << grid->integer(row, idColumn);
    return ids;
}

} // namespace

class TestTimeManagementWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void registeredForTheMenuItem();
    void refusedWithoutEmployees();
    void opensOnTodayWithoutRecentRecords();
    void opensOnTheLatestRecentRecord();
    void loadsSwitchesTabsAndReleases();
    void momentsReadInTheUsersFormat_data();
    void momentsReadInTheUsersFormat();
    void typedDatesAreRequired();
    void progressShowsWhileALoadAsks_data();
    void progressShowsWhileALoadAsks();
    void captionRedUntilLoaded();
    void unreadableRecordsAreNotShownAsFound();
    void pickingAnotherEmployeeReloads();
    void chooserFollowsEmployeeChanges();
    void deleteAsksAndDeletes();
    void deleteActiveAndTwoSuspended();
    void deletingTheLastRecordOfAFinishedOperation();
    void deleteCancelledOrNothingSelected();
    void deleteVanishedRow();
    void deleteFailureKeepsEverything();
    void signInDeleteRefusals();
    void newRefusedForTerminatedEmployee();
    void quickReports();

private:
    std::unique_ptr<frmTM> openWindow();
    void period(qint64 empID, const char *in, const char *out = nullptr);
    qint64 start(const char *when);
    qint64 stretch(const char *from, const char *to);
    QString figures() const;
    void load(frmTM *window, const QDate &from, const QDate &to = QDate());

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_period = 0;
    qint64 m_jobOper = 0;
};

void TestTimeManagementWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_folder->exec(
        QStringLiteral("INSERT INTO Operation (OperNo, Description, OperType) VALUES (10, 'Turning', 'I')"));
    m_folder->exec(QStringLiteral("INSERT INTO Job (JobNo, PONo, PartNo, Quantity, OneShopRate, JobShopRate, "
                                  "TotalHours, JobShopCost) VALUES (1, 'PO', 'Part', 4, 1, 50, 0, 0)"));
    m_jobOper = m_folder->insert(QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperTime_Amount, "
                                                "OperShopRate, Status) VALUES (1, 1, 10, 0, 40, ' ')"),
                                 {}, QStringLiteral("ID"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, SignedIn) "
                       "VALUES (7, 'Ann', 'Smith', 'Active', 0, 1)"));
    m_folder->exec(
        QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus, OpenJobs, SignedIn) "
                       "VALUES (8, 'Bob', 'Baker', 'Terminated', 0, 0)"));
}

void TestTimeManagementWindow::cleanup() {
    m_folder.reset();
}

std::unique_ptr<frmTM> TestTimeManagementWindow::openWindow() {
    auto window = std::make_unique<frmTM>(nullptr, [] { return kToday; });
    if (!window->startUp())
        return nullptr;
    window->show();
    return window;
}

void TestTimeManagementWindow::period(qint64 empID, const char *in, const char *out) {
    m_period =
        m_folder->insert(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
                         {empID, QString::fromLatin1(in),
                          out ? QVariant(QString::fromLatin1(out)) : QVariant(QMetaType(QMetaType::QString))},
                         QStringLiteral("ID"));
}

qint64 TestTimeManagementWindow::start(const char *when) {
    qint64 id = 0;
    const QDateTime time = at(when);
    const TimeLogResult result =
        StartTimeLogRow(m_folder->db(), 7, 1, 10, false, QString(), m_period, &id, [time] { return time; });
    if (!result.done())
        qWarning("%s", qPrintable(result.error));
    return id;
}

qint64 TestTimeManagementWindow::stretch(const char *from, const char *to) {
    const qint64 id = start(from);
    QDateTime stop = at(to);
    const TimeLogResult result = SuspendTimeLogRow(m_folder->db(), id, 0, 0, false, &stop);
    if (!result.done())
        qWarning("%s", qPrintable(result.error));
    return id;
}

QString TestTimeManagementWindow::figures() const {
    return QStringLiteral("%1 / %2 / %3")
        .arg(m_folder->scalar(QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {m_jobOper})
                 .toDouble(),
             0, 'f', 2)
        .arg(m_folder->scalar(QStringLiteral("SELECT TotalHours FROM Job WHERE JobNo = 1")).toDouble(), 0,
             'f', 2)
        .arg(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = 1")))
                 .toString(4));
}

// Typed dates, then the show button.
void TestTimeManagementWindow::load(frmTM *window, const QDate &from, const QDate &to) {
    child<QRadioButton>(window, QStringLiteral("optDisplay_0"))->click();
    child<DateEdit>(window, QStringLiteral("dbcDate1"))->setDate(from);
    if (to.isValid()) {
        child<QPushButton>(window, QStringLiteral("chkTO"))->setChecked(true);
        child<DateEdit>(window, QStringLiteral("dbcDate2"))->setDate(to);
    }
    click(window, "chkShow");
}

void TestTimeManagementWindow::registeredForTheMenuItem() {
    RegisterTimeWindows(WindowCatalogue::instance());
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuFileTimeManagement")),
             QStringLiteral("frmTM"));
}

void TestTimeManagementWindow::refusedWithoutEmployees() {
    m_folder->exec(QStringLiteral("DELETE FROM Employee"));
    MessageRecorder recorder;
    frmTM window(nullptr, [] { return kToday; });
    QVERIFY(!window.startUp());
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("You cannot use the Time Management module if you do not "
                                        "have any Employees in the database!")});
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
}

void TestTimeManagementWindow::opensOnTodayWithoutRecentRecords() {
    // A record older than two weeks suggests nothing.
    period(7, "2024-02-01 07:00:00", "2024-02-01 15:00:00");
    stretch("2024-02-01 07:00:00", "2024-02-01 08:00:00");
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window.get(), QStringLiteral("dbcEmpNum"))->currentText(),
             QStringLiteral("Baker, Bob"));
    QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("txtEmpName"))->text(), QStringLiteral("8"));
    QVERIFY(child<QRadioButton>(window.get(), QStringLiteral("optDisplay_1"))->isChecked());
    QCOMPARE(child<QComboBox>(window.get(), QStringLiteral("cboCanned"))->currentText(),
             QStringLiteral("Today"));
    QCOMPARE(child<QComboBox>(window.get(), QStringLiteral("cboType"))->currentText(),
             QStringLiteral("All Records"));
    QCOMPARE(child<QGroupBox>(window.get(), QStringLiteral("Frame1"))->title(),
             QStringLiteral("Display Criteria - No Records Loaded"));
    QCOMPARE(enabledButtons(window.get()), (QStringList{"cmdNew", "cmdClose", "cmdPrintAll"}));
    QCOMPARE(grid(window.get(), "sprMain")->rowCount(), 0);
    QVERIFY(grid(window.get(), "sprMain")->isColumnHidden(10));
    QVERIFY(grid(window.get(), "sprMain2")->isColumnHidden(3));
}

void TestTimeManagementWindow::opensOnTheLatestRecentRecord() {
    period(7, "2024-03-04 07:00:00");
    stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window.get(), QStringLiteral("dbcEmpNum"))->currentText(),
             QStringLiteral("Smith, Ann"));
    QVERIFY(child<QRadioButton>(window.get(), QStringLiteral("optDisplay_0"))->isChecked());
    QCOMPARE(child<DateEdit>(window.get(), QStringLiteral("dbcDate1"))->date(), QDate(2024, 3, 4));
    QVERIFY(child<QPushButton>(window.get(), QStringLiteral("chkTO"))->isEnabled());
    QVERIFY(!child<QComboBox>(window.get(), QStringLiteral("cboCanned"))->isEnabled());
    QVERIFY(!child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
}

void TestTimeManagementWindow::loadsSwitchesTabsAndReleases() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = start("2024-03-04 07:45:00");
    // Another day's record stays out.
    const qint64 later = m_period;
    period(7, "2024-03-05 07:00:00", "2024-03-05 09:00:00");
    stretch("2024-03-05 07:00:00", "2024-03-05 08:00:00");
    m_period = later;

    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    QVERIFY(child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
    QCOMPARE(child<QGroupBox>(window.get(), QStringLiteral("Frame1"))->title(),
             QStringLiteral(
                 "Display Criteria - 2 TimeLog Records and 1 Sign-In Records found matching criteria."));
    QCOMPARE(child<QPushButton>(window.get(), QStringLiteral("chkShow"))->text(),
             QStringLiteral("&Showing Records..."));
    Grid *times = grid(window.get(), "sprMain");
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r1, r2}));
    QCOMPARE(times->text(0, 1), QString::number(frmTM::RedDot));
    QCOMPARE(times->text(1, 1), QString::number(frmTM::GreenDot));
    QCOMPARE(times->text(0, 4), QLocale().toString(0.75, 'f', 2));
    Grid *periods = grid(window.get(), "sprMain2");
    QCOMPARE(gridIds(periods, 3), (QList<qint64>{m_period}));
    QCOMPARE(periods->text(0, 0), QString::number(frmTM::GreenDot));
    QCOMPARE(window->crpStringT, QStringLiteral("{Employee.EmpID} = 7 and date({TimeLog.StartDate}) = "
                                                "date(2024,03,04) and {TimeLog.Status} like '*'"));
    QCOMPARE(enabledButtons(window.get()),
             (QStringList{"cmdNew", "cmdPrintScr", "cmdClose", "cmdDelete", "cmdPrintAll", "cmdEditParts"}));

    child<QTabWidget>(window.get(), QStringLiteral("tab1"))->setCurrentIndex(1);
    QCOMPARE(enabledButtons(window.get()),
             (QStringList{"cmdNew", "cmdEdit", "cmdPrintScr", "cmdClose", "cmdDelete", "cmdPrintAll"}));

    // A span over both days, typed backwards, loads both days.
    child<QTabWidget>(window.get(), QStringLiteral("tab1"))->setCurrentIndex(0);
    load(window.get(), QDate(2024, 3, 5), QDate(2024, 3, 4));
    QCOMPARE(times->rowCount(), 3);
    QCOMPARE(periods->rowCount(), 2);

    // Another record type releases the show button.
    auto *type = child<QComboBox>(window.get(), QStringLiteral("cboType"));
    type->setCurrentIndex(1);
    emit type->activated(1);
    QVERIFY(!child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
    QCOMPARE(times->rowCount(), 0);
    QCOMPARE(periods->rowCount(), 0);
    QCOMPARE(child<QGroupBox>(window.get(), QStringLiteral("Frame1"))->title(),
             QStringLiteral("Display Criteria - None"));
    QCOMPARE(enabledButtons(window.get()), (QStringList{"cmdNew", "cmdClose", "cmdPrintAll"}));
    // Active records only: the one running.
    click(window.get(), "chkShow");
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r2}));
}

void TestTimeManagementWindow::unreadableRecordsAreNotShownAsFound() {
    period(7, "2024-03-04 07:00:00");
    start("2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    // The periods cannot be read: the load says so and shows no count of what it found.
    QSqlQuery rename(m_folder->db());
    QVERIFY2(rename.exec(QStringLiteral("ALTER TABLE Sign_In RENAME TO Sign_In_Gone")),
             qPrintable(rename.lastError().text()));
    MessageRecorder recorder;
    load(window.get(), QDate(2024, 3, 4));
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY(
        recorder.texts().constFirst().startsWith(QLatin1String("The sign-in periods could not be read.")));
    QVERIFY(!child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
    QCOMPARE(child<QGroupBox>(window.get(), QStringLiteral("Frame1"))->title(),
             QStringLiteral("Display Criteria - None"));
    QCOMPARE(grid(window.get(), "sprMain")->rowCount(), 0);
    QCOMPARE(enabledButtons(window.get()), (QStringList{"cmdNew", "cmdClose", "cmdPrintAll"}));
}

void TestTimeManagementWindow::momentsReadInTheUsersFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany);
}

// Start, suspend and sign-in moments read as the short date and the time of the user's locale,
// whole, never as the stored text.
void TestTimeManagementWindow::momentsReadInTheUsersFormat() {
    QFETCH(QLocale, locale);
    const DefaultLocale chosen(locale);
    period(7, "2024-03-04 07:00:00", "2024-03-04 16:30:15");
    stretch("2024-03-04 07:00:00", "2024-03-04 13:45:30");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    Grid *times = grid(window.get(), "sprMain");
    QCOMPARE(times->rowCount(), 1);
    QCOMPARE(times->text(0, 5), ShortDateTime(at("2024-03-04 07:00:00")));
    QCOMPARE(times->text(0, 6), ShortDateTime(at("2024-03-04 13:45:30")));
    Grid *periods = grid(window.get(), "sprMain2");
    QCOMPARE(periods->text(0, 1), ShortDateTime(at("2024-03-04 07:00:00")));
    QCOMPARE(periods->text(0, 2), ShortDateTime(at("2024-03-04 16:30:15")));
    // Shown whole at the window's size.
    for (const auto &[shown, column] : {std::pair{times, 5}, std::pair{periods, 1}}) {
        ColumnFit::of(shown)->fitNow();
        QVERIFY(shown->columnWidth(column) >= shown->fontMetrics().horizontalAdvance(shown->text(0, column)));
    }
    // The window opens wide enough for every column of the time records: nothing to scroll to.
    QCoreApplication::processEvents();
    QCOMPARE(times->horizontalScrollBar()->maximum(), 0);
}

void TestTimeManagementWindow::typedDatesAreRequired() {
    const auto window = openWindow();
    QVERIFY(window);
    child<QRadioButton>(window.get(), QStringLiteral("optDisplay_0"))->click();
    MessageRecorder recorder;
    click(window.get(), "chkShow");
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("You have not supplied any dates!")});
    QCOMPARE(recorder.last().title, QStringLiteral("Error!"));
    QVERIFY(!child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
}

void TestTimeManagementWindow::progressShowsWhileALoadAsks_data() {
    QTest::addColumn<QString>("failure"); // "dates": no typed date; "periods": the periods unreadable
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << "dates" << "You have not supplied any dates!";
    QTest::newRow("unreadable periods") << "periods" << "The sign-in periods could not be read.";
    QTest::newRow("loaded") << QString() << QString();
}

// The load's progress bar is up while a message of the load waits on the user, and gone after.
void TestTimeManagementWindow::progressShowsWhileALoadAsks() {
    QFETCH(QString, failure);
    QFETCH(QString, message);
    period(7, "2024-03-04 07:00:00");
    start("2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    auto *bar = child<QProgressBar>(window.get(), QStringLiteral("PB"));
    QStringList shown;
    SetMessageHandler([&shown, bar](const MessageRequest &request) {
        shown << request.text.section(u'\n', 0, 0) + (bar->isVisible() ? QStringLiteral(", bar shown") : QString());
        return QMessageBox::Ok;
    });
    const auto restore = qScopeGuard([] { SetMessageHandler({}); });
    if (failure == QLatin1String("dates")) {
        child<QRadioButton>(window.get(), QStringLiteral("optDisplay_0"))->click();
        child<DateEdit>(window.get(), QStringLiteral("dbcDate1"))->clearDate();
        click(window.get(), "chkShow");
    } else {
        QSqlQuery rename(m_folder->db());
        if (failure == QLatin1String("periods"))
            QVERIFY2(rename.exec(QStringLiteral("ALTER TABLE Sign_In RENAME TO Sign_In_Gone")),
                     qPrintable(rename.lastError().text()));
        load(window.get(), QDate(2024, 3, 4));
    }
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message + QStringLiteral(", bar shown")});
    QVERIFY(!bar->isVisible());
}

// The criteria frame's caption is dark red until records are shown (here none are suggested), black
// while they are.
void TestTimeManagementWindow::captionRedUntilLoaded() {
    period(7, "2024-02-01 07:00:00", "2024-02-01 15:00:00");
    stretch("2024-02-01 07:00:00", "2024-02-01 08:00:00");
    const auto window = openWindow();
    QVERIFY(window);
    auto *frame = child<QGroupBox>(window.get(), QStringLiteral("Frame1"));
    const auto captionPixels = [frame](const QColor &colour) {
        // The caption's line: from the frame's top to its first control.
        const QImage image = frame->grab(QRect(0, 0, frame->width(), frame->contentsRect().top())).toImage();
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                found += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                             std::abs(pixel.blue() - colour.blue()) < 24;
            }
        return found;
    };
    QVERIFY(captionPixels(QColor(128, 0, 0)) > 0);
    load(window.get(), QDate(2024, 2, 1));
    QVERIFY(child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
    QCOMPARE(captionPixels(QColor(128, 0, 0)), 0);
    QVERIFY(captionPixels(QColor(0, 0, 0)) > 0);
}

void TestTimeManagementWindow::pickingAnotherEmployeeReloads() {
    period(7, "2024-03-04 07:00:00");
    stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    QCOMPARE(grid(window.get(), "sprMain")->rowCount(), 1);
    auto *chooser = child<QComboBox>(window.get(), QStringLiteral("dbcEmpNum"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("Baker, Bob")));
    QVERIFY(child<QPushButton>(window.get(), QStringLiteral("chkShow"))->isChecked());
    QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("txtEmpName"))->text(), QStringLiteral("8"));
    QCOMPARE(grid(window.get(), "sprMain")->rowCount(), 0);
    QCOMPARE(child<QGroupBox>(window.get(), QStringLiteral("Frame1"))->title(),
             QStringLiteral(
                 "Display Criteria - 0 TimeLog Records and 0 Sign-In Records found matching criteria."));
}

void TestTimeManagementWindow::chooserFollowsEmployeeChanges() {
    const auto window = openWindow();
    QVERIFY(window);
    auto *chooser = child<QComboBox>(window.get(), QStringLiteral("dbcEmpNum"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("Smith, Ann")));
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, EmpStatus) "
                                  "VALUES (9, 'Cy', 'Adams', 'Active')"));
    QCOMPARE(chooser->count(), 2);
    WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Employee"));
    QCOMPARE(chooser->count(), 3);
    QCOMPARE(chooser->itemText(0), QStringLiteral("Adams, Cy"));
    // The chosen employee stays chosen.
    QCOMPARE(chooser->currentText(), QStringLiteral("Smith, Ann"));
    QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("txtEmpName"))->text(), QStringLiteral("7"));
}

void TestTimeManagementWindow::deleteAsksAndDeletes() {
    // The closed stretch of the example: deleting it takes exactly its hours and cost off the job.
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = start("2024-03-04 07:45:00");
    QVERIFY(CloseTimeLogRowAt(m_folder->db(), r2, at("2024-03-04 11:15:00")).done());
    QCOMPARE(figures(), QStringLiteral("4.25 / 4.25 / 53.1250"));

    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    Grid *times = grid(window.get(), "sprMain");
    selectIds(times, 10, {r2});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{kConfirm});
    QCOMPARE(recorder.last().title, QStringLiteral("Deleting Selected"));
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r1}));
    QCOMPARE(figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
    QVERIFY(!enabled(window.get(), "cmdEdit"));
    QVERIFY(enabled(window.get(), "cmdDelete"));

    // The last one: afterwards there is nothing left to delete, edit or print.
    selectIds(times, 10, {r1});
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(times->rowCount(), 0);
    QCOMPARE(figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
    QVERIFY(!enabled(window.get(), "cmdDelete"));
    QVERIFY(!enabled(window.get(), "cmdPrintScr"));
}

void TestTimeManagementWindow::deleteActiveAndTwoSuspended() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = stretch("2024-03-04 07:45:00", "2024-03-04 11:15:00");
    const qint64 r3 = start("2024-03-04 11:15:00");
    QCOMPARE(figures(), QStringLiteral("4.25 / 4.25 / 53.1250"));
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    Grid *times = grid(window.get(), "sprMain");
    selectIds(times, 10, {r1, r2, r3});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(
        recorder.texts(),
        (QStringList{kConfirm, QStringLiteral("Record Number %1 for Employee number 7 could not be deleted "
                                              "because it is active!")
                                   .arg(r3)}));
    QCOMPARE(recorder.last().title, QStringLiteral("Warning!"));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r3}));
    QCOMPARE(times->text(0, 1), QString::number(frmTM::GreenDot));
    QCOMPARE(figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
}

void TestTimeManagementWindow::deletingTheLastRecordOfAFinishedOperation() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'F' WHERE ID = ?"), {m_jobOper});
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    selectIds(grid(window.get(), "sprMain"), 10, {r1});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.texts(),
             (QStringList{kConfirm, QStringLiteral("You have deleted the All Timelog Records for "
                                                   "Operation 10.  The Operation will no longer "
                                                   "be marked as finished!")}));
    QCOMPARE(recorder.last().title, QStringLiteral("Notice!"));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {m_jobOper}).toString(),
        QStringLiteral(" "));
    QCOMPARE(figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
}

void TestTimeManagementWindow::deleteCancelledOrNothingSelected() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    Grid *times = grid(window.get(), "sprMain");
    times->clearSelection();
    MessageRecorder recorder;
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Nothing Selected To Delete!")});
    QCOMPARE(recorder.last().title, QStringLiteral("Nothing Selected."));

    recorder.clear();
    selectIds(times, 10, {r1});
    recorder.answer(QMessageBox::Cancel);
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{kConfirm});
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r1}));
    QCOMPARE(figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
}

void TestTimeManagementWindow::deleteVanishedRow() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const qint64 r2 = stretch("2024-03-04 07:45:00", "2024-03-04 08:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    // Another workstation deletes the first record after the window loaded it.
    QVERIFY(DeleteTimeLogRow(m_folder->db(), r1).done());
    Grid *times = grid(window.get(), "sprMain");
    selectIds(times, 10, {r1, r2});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.texts(), QStringList{kConfirm});
    QCOMPARE(times->rowCount(), 0);
    QCOMPARE(figures(), QStringLiteral("0.00 / 0.00 / 0.0000"));
}

void TestTimeManagementWindow::deleteFailureKeepsEverything() {
    period(7, "2024-03-04 07:00:00");
    const qint64 r1 = stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOper"), QStringLiteral("UPDATE"),
                          QStringLiteral("operation refused"), {}, &error),
             qPrintable(error));
    Grid *times = grid(window.get(), "sprMain");
    selectIds(times, 10, {r1});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(recorder.shown().size(), 2);
    QVERIFY2(recorder.last().text.startsWith(
                 QStringLiteral("Record Number %1 could not be deleted; nothing of it was changed.").arg(r1)),
             qPrintable(recorder.last().text));
    QVERIFY(recorder.last().text.contains(QStringLiteral("operation refused")));
    QCOMPARE(gridIds(times, 10), (QList<qint64>{r1}));
    QCOMPARE(figures(), QStringLiteral("0.75 / 0.75 / 9.3750"));
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("JobOper"), &error));
}

void TestTimeManagementWindow::signInDeleteRefusals() {
    period(7, "2024-03-04 07:00:00");
    const qint64 open = m_period;
    stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    child<QTabWidget>(window.get(), QStringLiteral("tab1"))->setCurrentIndex(1);
    Grid *periods = grid(window.get(), "sprMain2");
    selectIds(periods, 3, {open});
    MessageRecorder recorder;
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    QCOMPARE(
        recorder.texts(),
        (QStringList{
            kConfirm,
            QStringLiteral("You Cannot Delete Record Number %1. This record is still active!").arg(open)}));

    // Closed, but a time record belongs to it; a period of its own goes.
    m_folder->exec(QStringLiteral("UPDATE Sign_In SET Sign_Out = '2024-03-04 15:30:00' WHERE ID = ?"),
                   {open});
    period(7, "2024-03-04 16:00:00", "2024-03-04 17:00:00");
    const qint64 free = m_period;
    load(window.get(), QDate(2024, 3, 4));
    QCOMPARE(gridIds(periods, 3), (QList<qint64>{open, free}));
    QCOMPARE(periods->text(0, 0), QString::number(frmTM::RedDot));
    selectIds(periods, 3, {open, free});
    recorder.clear();
    recorder.answer(QMessageBox::Ok);
    click(window.get(), "cmdDelete");
    const QDateTime in = at("2024-03-04 07:00:00");
    QCOMPARE(recorder.shown().size(), 2);
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral("You cannot delete Sign-In record for ") +
                                             LongDate(in.date()) +
                                             QStringLiteral(" between ")),
             qPrintable(recorder.last().text));
    QVERIFY(recorder.last().text.endsWith(QStringLiteral("! There is a related record in TimeLog!")));
    QCOMPARE(recorder.last().title, QStringLiteral("Error"));
    QCOMPARE(gridIds(periods, 3), (QList<qint64>{open}));
}

void TestTimeManagementWindow::newRefusedForTerminatedEmployee() {
    const auto window = openWindow();
    QVERIFY(window);
    auto *chooser = child<QComboBox>(window.get(), QStringLiteral("dbcEmpNum"));
    chooser->setCurrentIndex(chooser->findText(QStringLiteral("Baker, Bob")));
    MessageRecorder recorder;
    click(window.get(), "cmdNew");
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("This Employee is Suspended or Terminated! You cannot add "
                                        "time for This Employee.")});
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
}

void TestTimeManagementWindow::quickReports() {
    QMainWindow main;
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1024, 768);
    main.show();
    WindowRegistry::instance().setMdiArea(area);
    QVERIFY(installShippedReport(m_folder->path(), QStringLiteral("Time_Records.rpt")));
    period(7, "2024-03-04 07:00:00");
    stretch("2024-03-04 07:00:00", "2024-03-04 07:45:00");
    const auto window = openWindow();
    QVERIFY(window);
    load(window.get(), QDate(2024, 3, 4));
    MessageRecorder recorder;
    click(window.get(), "cmdPrintScr");
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("Time Management - Report Shown Per TimeLog"));
    QCOMPARE(window->crp1.SelectionFormula, window->crpStringT);
    QCOMPARE(window->crp1.LastErrorNumber, 0);
    child<QTabWidget>(window.get(), QStringLiteral("tab1"))->setCurrentIndex(1);
    click(window.get(), "cmdPrintScr");
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("Time Management - Report Shown Per Sign-In/Out"));
    QCOMPARE(window->crp1.SelectionFormula, window->crpStringS);
    QCOMPARE(window->crp1.LastErrorNumber, 0);
    click(window.get(), "cmdPrintAll");
    QCOMPARE(window->crp1.WindowTitle, QStringLiteral("Full TimeLog Report"));
    QVERIFY(window->crp1.SelectionFormula.isEmpty());
    QVERIFY(recorder.texts().isEmpty());

    // Without a default report of the module, nothing is previewed.
    m_folder->exec(QStringLiteral("UPDATE Reports SET \"default\" = 0 WHERE Module = 'Time Management'"));
    click(window.get(), "cmdPrintAll");
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("You do not have a Default Report specified for this "
                                        "Module or the Default Report is missing!")});
    for (QMdiSubWindow *sub : area->subWindowList())
        delete sub;
    WindowRegistry::instance().setMdiArea(nullptr);
}

QTEST_MAIN(TestTimeManagementWindow)
#include "tst_timemanagementwindow.moc"
