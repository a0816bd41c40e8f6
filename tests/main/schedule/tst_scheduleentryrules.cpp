// The entry dialogs' rules without a window: OK's checks, the time boxes' minutes, the alignment,
// where a new entry is drawn, the date limits it opens with and the dialog's own load set.
#include "ScheduleEntryRules.h"
#include "ScheduleShop.h"
#include "ScheduleTime.h"
#include "TestProgramFolder.h"

#include <QTest>

#include <memory>

using OptInt = std::optional<int>;
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(ScheduleExtent)

class TestScheduleEntryRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void check_data();
    void check();
    void minutesAndSpin();
    void align_data();
    void align();
    void newEntry_data();
    void newEntry();
    void limits_data();
    void limits();
    void startMoved_data();
    void startMoved();
    void loadSet();
    void loadChart_data();
    void loadChart();
    void loadChartOfAContractor();
    void dragged_data();
    void dragged();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScheduleShop> m_shop;
};

void TestScheduleEntryRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ScheduleShop>(*m_folder);
}

void TestScheduleEntryRules::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

void TestScheduleEntryRules::check_data() {
    QTest::addColumn<OptInt>("startDay");
    QTest::addColumn<OptInt>("startSeconds");
    QTest::addColumn<OptInt>("endDay");
    QTest::addColumn<OptInt>("endSeconds");
    QTest::addColumn<QString>("message");
    const QString times = QStringLiteral("Start time cannot be after the end time.");
    const QString dates = QStringLiteral("Start date cannot be after end date.");
    const QString empty = QStringLiteral("Schedule entries must have a start and end date/time.");
    QTest::newRow("08:00-08:00 same day") << OptInt(100) << OptInt(28800) << OptInt(100) << OptInt(28800) << QString();
    QTest::newRow("09:00-08:00 same day") << OptInt(100) << OptInt(32400) << OptInt(100) << OptInt(28800) << times;
    QTest::newRow("09:00-08:00 a later day") << OptInt(100) << OptInt(32400) << OptInt(101) << OptInt(28800)
                                             << QString();
    QTest::newRow("start date after end date") << OptInt(102) << OptInt(0) << OptInt(101) << OptInt(86400) << dates;
    QTest::newRow("empty start time") << OptInt(100) << OptInt() << OptInt(100) << OptInt(28800) << empty;
    QTest::newRow("empty end time") << OptInt(100) << OptInt(0) << OptInt(100) << OptInt() << empty;
    QTest::newRow("empty date, dates inverted") << OptInt() << OptInt(0) << OptInt(99) << OptInt(0) << empty;
}

void TestScheduleEntryRules::check() {
    QFETCH(OptInt, startDay);
    QFETCH(OptInt, startSeconds);
    QFETCH(OptInt, endDay);
    QFETCH(OptInt, endSeconds);
    QFETCH(QString, message);
    QCOMPARE(ScheduleEntryCheck(startDay, startSeconds, endDay, endSeconds).value_or(QString()), message);
}

void TestScheduleEntryRules::minutesAndSpin() {
    QCOMPARE(ScheduleEntryMinute(9000), 150);
    QCOMPARE(ScheduleEntryMinute(89), 1);
    QCOMPARE(ScheduleEntryMinute(90), 2);  // a half to the even minute
    QCOMPARE(ScheduleEntryMinute(150), 2); // and down when that is even
    QCOMPARE(ScheduleEntryMinute(86400), 1440);
    QCOMPARE(ScheduleEntrySpin(0, false), 0);
    QCOMPARE(ScheduleEntrySpin(1440, true), 1440);
    QCOMPARE(ScheduleEntrySpin(1, false), 0);
    QCOMPARE(ScheduleEntrySpin(1439, true), 1440);
}

void TestScheduleEntryRules::align_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("taken");
    for (int a = 0; a <= 3; ++a)
        QTest::addRow("%d", a) << a << a;
    QTest::newRow("5 opens Left") << 5 << 0;
    QTest::newRow("-1 opens Left") << -1 << 0;
}

void TestScheduleEntryRules::align() {
    QFETCH(int, stored);
    QFETCH(int, taken);
    QCOMPARE(ScheduleEntryAlign(stored), taken);
}

void TestScheduleEntryRules::newEntry_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("endDays");
    QTest::addColumn<int>("endMinute");
    QTest::newRow("2.50 h ends 02:30 on the date-in") << 2.5 << 0 << 150;
    QTest::newRow("30.00 h ends 06:00 the next day") << 30.0 << 1 << 360;
    QTest::newRow("24.00 h ends at the day's end") << 24.0 << 0 << 1440;
    QTest::newRow("50.00 h runs two days on") << 50.0 << 2 << 120;
    QTest::newRow("no estimate") << 0.0 << 0 << 0;
    QTest::newRow("negative estimate") << -3.0 << 0 << 0;
}

void TestScheduleEntryRules::newEntry() {
    QFETCH(double, hours);
    QFETCH(int, endDays);
    QFETCH(int, endMinute);
    const int in = ScheduleShop::day(3, 3);
    QCOMPARE(ScheduleNewEntryExtent(in, hours), (ScheduleExtent{in, 0, in + endDays, endMinute}));
}

void TestScheduleEntryRules::limits_data() {
    QTest::addColumn<OptInt>("earliest");
    QTest::addColumn<OptInt>("latest");
    QTest::addColumn<OptInt>("wantEarliest");
    QTest::addColumn<OptInt>("wantLatest");
    // The entry runs from day 100 to day 102.
    QTest::newRow("within") << OptInt(99) << OptInt(103) << OptInt(99) << OptInt(103);
    QTest::newRow("on the limits") << OptInt(100) << OptInt(102) << OptInt(100) << OptInt(102);
    QTest::newRow("starts before") << OptInt(101) << OptInt(103) << OptInt(100) << OptInt(103);
    QTest::newRow("ends after") << OptInt(99) << OptInt(101) << OptInt(99) << OptInt(102);
    QTest::newRow("no limits") << OptInt() << OptInt() << OptInt() << OptInt();
}

void TestScheduleEntryRules::limits() {
    QFETCH(OptInt, earliest);
    QFETCH(OptInt, latest);
    QFETCH(OptInt, wantEarliest);
    QFETCH(OptInt, wantLatest);
    QCOMPARE(ScheduleEntryLimits(earliest, latest, {100, 480, 102, 600}), (ScheduleDateLimits{wantEarliest, wantLatest}));
}

void TestScheduleEntryRules::startMoved_data() {
    QTest::addColumn<int>("startDay");
    QTest::addColumn<int>("endDay");
    QTest::addColumn<OptInt>("latestStart"); // with the end no later than day 110
    // The entry runs from day 100 08:00 to day 102 10:00.
    QTest::newRow("earlier") << 98 << 102 << OptInt(106);
    QTest::newRow("onto the end") << 102 << 102 << OptInt(110);
    QTest::newRow("past the end") << 105 << 107 << OptInt(108);
    QTest::newRow("as far as the end may follow") << 108 << 110 << OptInt(110);
}

void TestScheduleEntryRules::startMoved() {
    QFETCH(int, startDay);
    QFETCH(int, endDay);
    const ScheduleExtent moved = ScheduleEntryStartMoved({100, 480, 102, 600}, startDay);
    QCOMPARE(moved, (ScheduleExtent{startDay, 480, endDay, 600}));
    QTEST(ScheduleEntryLatestStart(110, moved.startDay, moved.endDay), "latestStart");
    QCOMPARE(ScheduleEntryLatestStart(std::nullopt, moved.startDay, moved.endDay), OptInt());
}

void TestScheduleEntryRules::loadSet() {
    // Window 03-03 to 03-04: job 17 (03-03 to 03-07, order A-100) is in; 18 (from 03-05) is out;
    // 20 (02-20 to 03-10, no PO number) is in; 21 shipped is out; 22 (03-10 to 03-12) is out.
    m_shop->job(20, QDate(2025, 2, 20), QDate(2025, 3, 10));
    m_folder->exec(QStringLiteral("UPDATE Job SET PONo = NULL WHERE JobNo = 20"));
    m_shop->job(21, QDate(2025, 3, 3), QDate(2025, 3, 4), QStringLiteral("B-7"));
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = 21"));
    m_shop->job(22, QDate(2025, 3, 10), QDate(2025, 3, 12), QStringLiteral("B-7"));
    m_shop->job(23, QDate(2025, 3, 4), QDate(2025, 3, 4), QStringLiteral("B-7"));

    ScheduleJobSet viewer(m_folder->db(), QStringLiteral("ScheduleViewer"));
    QVERIFY(viewer.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    const QList<qint64> viewed = *viewer.jobNumbers();

    ScheduleJobSet dialog(m_folder->db(), QStringLiteral("ScheduleEntry"));
    QString error;
    QVERIFY2(FillScheduleLoadSet(dialog, m_folder->db(), ScheduleShop::day(3, 3), ScheduleShop::day(3, 4),
                                 std::nullopt, &error),
             qPrintable(error));
    QCOMPARE(*dialog.jobNumbers(), (QList<qint64>{17, 20, 23}));
    // An order's chart leaves out that order's jobs and keeps those without a PO number.
    QVERIFY2(FillScheduleLoadSet(dialog, m_folder->db(), ScheduleShop::day(3, 3), ScheduleShop::day(3, 4),
                                 QStringLiteral("A-100"), &error),
             qPrintable(error));
    QCOMPARE(*dialog.jobNumbers(), (QList<qint64>{20, 23}));
    // The viewer's set is its own.
    QCOMPARE(*viewer.jobNumbers(), viewed);
    QVERIFY(viewed.contains(18));
}

namespace {

ScheduleBar windowBar(int day, int startMinute, int endMinute, int style = 0, int state = 1) {
    ScheduleBar bar;
    bar.extent = {day, startMinute, day, endMinute};
    bar.style = style;
    bar.state = state;
    return bar;
}

ScheduleRow windowRow(const QString &caption, const QList<ScheduleBar> &bars) {
    ScheduleRow row;
    row.caption = caption;
    row.bars = bars;
    return row;
}

// "Description:what,what" per row, a bar written "job" for a stored entry, "E" for the entry bar,
// "row.bar" for a copy.
QStringList describe(const ScheduleLoadChart &chart) {
    QStringList rows;
    for (const ScheduleLoadRow &row : chart.rows) {
        QStringList bars;
        for (const ScheduleLoadBar &bar : row.bars)
            bars << (bar.entry ? QStringLiteral("E")
                     : bar.sourceRow ? QStringLiteral("%1.%2").arg(bar.sourceRow).arg(bar.sourceBar)
                                     : QString::number(bar.jobNo));
        rows << row.description + u':' + bars.join(u',');
    }
    return rows;
}

} // namespace

void TestScheduleEntryRules::loadChart_data() {
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("unscheduled");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("entryBar");
    // Job 17's own stored Anodize entry never shows; job 20 holds Deburr twice with one entry,
    // which shows once; the edited bar (2, 1) is left out of the copies by its place though every
    // unsaved bar shares its empty tag; deleted and blackout bars are not copied.
    QTest::newRow("edit") << false << false
                          << QStringList{"Anodize:20", "Deburr:20,2.2,3.1,E", "Polish:20"} << 4;
    QTest::newRow("edit, operations without entries")
        << false << true << QStringList{"Anodize:20", "Deburr:20,2.2,3.1,E", "Polish:20", "Tumble:"} << 4;
    QTest::newRow("add") << true << false
                         << QStringList{"Anodize:20", "Deburr:20,E,2.1,2.2,3.1", "Polish:20", "Tumble:"} << 2;
}

void TestScheduleEntryRules::loadChart() {
    QFETCH(bool, add);
    QFETCH(bool, unscheduled);
    QFETCH(QStringList, rows);
    QFETCH(int, entryBar);
    const qint64 finishing = m_folder->insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"),
                                              {QStringLiteral("Finishing")}, QStringLiteral("ID"));
    const qint64 polish = m_shop->operation(QStringLiteral("Polish"), QStringLiteral("I"));
    const qint64 tumble = m_shop->operation(QStringLiteral("Tumble"), QStringLiteral("I"));
    for (const qint64 operNo : {m_shop->anodize, m_shop->deburr, polish, tumble})
        m_folder->exec(QStringLiteral("UPDATE Operation SET OperDepartment_ID = ? WHERE OperNo = ?"),
                       {finishing, operNo});
    m_shop->job(20, QDate(2025, 2, 20), QDate(2025, 3, 10));
    m_shop->jobOper(20, 1, m_shop->deburr, 1.0);
    m_shop->jobOper(20, 2, polish, 1.0);
    m_shop->jobOper(20, 3, m_shop->anodize, 1.0);
    m_shop->jobOper(20, 4, m_shop->deburr, 1.0);
    m_shop->entry(20, 1, m_shop->deburr, QStringLiteral("2025-03-04"), QStringLiteral("09:00 AM"),
                  QStringLiteral("2025-03-04"), QStringLiteral("11:00 AM"));
    const qint64 anodize = m_shop->entry(20, 3, m_shop->anodize, QStringLiteral("2025-03-06"),
                                         QStringLiteral("12:15 AM"), QStringLiteral("2025-03-06"),
                                         QStringLiteral("01:45 AM"), QStringLiteral("rush"));
    m_shop->entry(20, 2, polish, QStringLiteral("2025-03-05"), QStringLiteral("11:00 AM"),
                  QStringLiteral("2025-03-05"), QStringLiteral("12:30 PM"));
    // An entry whose operation the job does not hold is no load.
    m_shop->entry(20, 9, tumble, QStringLiteral("2025-03-05"), QStringLiteral("11:00 AM"),
                  QStringLiteral("2025-03-05"), QStringLiteral("12:30 PM"));

    ScheduleJobSet set(m_folder->db(), QStringLiteral("ScheduleEntry"));
    QVERIFY(FillScheduleLoadSet(set, m_folder->db(), ScheduleShop::day(3, 3), ScheduleShop::day(3, 4), std::nullopt));
    QCOMPARE(*set.jobNumbers(), (QList<qint64>{17, 20}));

    const int d = ScheduleShop::day(3, 4);
    QList<ScheduleRow> window{
        windowRow(QStringLiteral("Saw"), {windowBar(d, 0, 60)}),
        windowRow(QStringLiteral("Deburr"), {windowBar(d, 480, 540), windowBar(d, 600, 660)}),
        windowRow(QStringLiteral("Deburr"), {windowBar(d, 700, 760), windowBar(d, 800, 860, 0, 2),
                                             windowBar(d, 0, 1440, 1)}),
    };
    ScheduleLoadRequest request;
    request.add = add;
    request.viewUnscheduled = unscheduled;
    request.entryJobNo = 17;
    request.key = {17, 5, m_shop->deburr, QStringLiteral("I")};
    request.description = QStringLiteral("Deburr");
    request.entryRow = 2;
    request.entryBar = add ? 0 : 1;
    request.entryExtent = {d, 480, d, 540};
    request.entryText = QStringLiteral("notes");

    QString error;
    const std::optional<ScheduleLoadChart> chart = BuildScheduleLoad(m_folder->db(), set, window, request, &error);
    QVERIFY2(chart, qPrintable(error));
    QVERIFY(chart->department);
    QCOMPARE(chart->departmentName, QStringLiteral("Finishing"));
    QCOMPARE(describe(*chart), rows);
    QCOMPARE(chart->entryRow, 2);
    QCOMPARE(chart->entryBar, entryBar);
    QCOMPARE(chart->rows.at(0).text(), QStringLiteral("%1;Anodize").arg(m_shop->anodize));
    const ScheduleLoadBar &stored = chart->rows.at(0).bars.at(0);
    QCOMPARE(stored.bar.extent, (ScheduleExtent{ScheduleShop::day(3, 6), 15, ScheduleShop::day(3, 6), 105}));
    QCOMPARE(stored.bar.tag, QString::number(anodize));
    QCOMPARE(stored.bar.text, QStringLiteral("rush"));
    QCOMPARE(chart->rows.at(2).bars.at(0).bar.extent,
             (ScheduleExtent{ScheduleShop::day(3, 5), 660, ScheduleShop::day(3, 5), 750}));
    const ScheduleLoadBar &entry = chart->rows.at(1).bars.at(entryBar - 1);
    QCOMPARE(entry.bar.extent, request.entryExtent);
    QCOMPARE(entry.bar.text, QStringLiteral("notes"));
}

void TestScheduleEntryRules::loadChartOfAContractor() {
    // An outside contractor's row is told by its key, whatever its estimate cell reads.
    ScheduleJobSet set(m_folder->db(), QStringLiteral("ScheduleEntry"));
    QVERIFY(FillScheduleLoadSet(set, m_folder->db(), ScheduleShop::day(3, 3), ScheduleShop::day(3, 4), std::nullopt));
    ScheduleLoadRequest request;
    request.entryJobNo = 17;
    request.key = {17, 3, m_shop->anodize, QStringLiteral("C")};
    request.description = QStringLiteral("Anodize");
    request.entryRow = 3;
    request.entryBar = 1;
    request.entryExtent = {ScheduleShop::day(3, 6), 0, ScheduleShop::day(3, 6), 1440};
    const std::optional<ScheduleLoadChart> chart = BuildScheduleLoad(m_folder->db(), set, {}, request);
    QVERIFY(chart);
    QVERIFY(!chart->department);
    QCOMPARE(describe(*chart), QStringList{"Anodize:E"});
    QCOMPARE(chart->rows.at(0).bars.at(0).bar.extent, request.entryExtent);
    // An operation of no department has its row alone too.
    request.key.operType = QStringLiteral("I");
    request.description = QStringLiteral("Saw");
    QCOMPARE(describe(*BuildScheduleLoad(m_folder->db(), set, {}, request)), QStringList{"Saw:E"});
}

void TestScheduleEntryRules::dragged_data() {
    QTest::addColumn<ScheduleExtent>("after");
    QTest::addColumn<bool>("kept");
    QTest::newRow("two days later") << ScheduleExtent{102, 480, 103, 540} << true;
    QTest::newRow("ends as it starts") << ScheduleExtent{100, 480, 100, 480} << false;
    QTest::newRow("end before start, same day") << ScheduleExtent{100, 480, 100, 400} << false;
    // Separate day and minute tests would pass this one: the start is a day after the end.
    QTest::newRow("inverted over days") << ScheduleExtent{101, 100, 100, 900} << false;
    QTest::newRow("earlier minute on a later day") << ScheduleExtent{100, 900, 101, 100} << true;
}

void TestScheduleEntryRules::dragged() {
    QFETCH(ScheduleExtent, after);
    QFETCH(bool, kept);
    QCOMPARE(ScheduleEntryDragged(after).has_value(), kept);
}

QTEST_GUILESS_MAIN(TestScheduleEntryRules)
#include "tst_scheduleentryrules.moc"
