// The schedule rules without a window: row keys, what a job's view reads, the zoom and period
// settings, the multi-move, the bounds check and the save in one transaction.
#include "ScheduleRules.h"
#include "ScheduleShop.h"
#include "ScheduleTime.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QTest>

#include <memory>

namespace {

// Records what SetSchedSize writes, in order.
struct FakeChart {
    QStringList calls;
    QString format, am, pm;
    int width = 0, parts = 0, periodScale = 0, zoomScale = 0;
    bool a = true, b = true;
    void setRulerDateFormat(const QString &v) { format = v, calls << "RulerDateFormat"; }
    void setDivisionParts(int v) { parts = v, calls << "DivisionParts"; }
    void setPeriodScale(int v) { periodScale = v, calls << "PeriodScale"; }
    void setDivisionWidth(int v) { width = v, calls << "DivisionWidth"; }
    void setHourLabelOptionB(bool v) { b = v, calls << "HourLabelOptionB"; }
    void setHourLabelOptionA(bool v) { a = v, calls << "HourLabelOptionA"; }
    void setAmText(const QString &v) { am = v, calls << "AmText"; }
    void setPmText(const QString &v) { pm = v, calls << "PmText"; }
    void setZoomScale(int v) { zoomScale = v, calls << "ZoomScale"; }
};

ScheduleBar bar(int startDay, int startMinute, int endDay, int endMinute, int style = 0, int state = 1) {
    ScheduleBar b;
    b.extent = {startDay, startMinute, endDay, endMinute};
    b.style = style;
    b.state = state;
    return b;
}

// Five rows of one bar each, on days 1 to 5 at 08:00-09:00; row 3's bar dragged an hour later.
QList<ScheduleRow> fiveRows() {
    QList<ScheduleRow> rows;
    for (int r = 1; r <= 5; ++r) {
        ScheduleRow row;
        row.caption = QStringLiteral("Op %1").arg(r);
        row.tag = ScheduleRowTag({17, r, r, QStringLiteral("I")});
        row.bars << bar(100 + r, 480, 100 + r, 540);
        rows << row;
    }
    return rows;
}

// The save of job 17 as the window would hand it over, from its view as read.
ScheduleSave jobSave(const QSqlDatabase &db, const ScheduleJob &job) {
    Q_UNUSED(db);
    ScheduleSave save;
    save.kind = ScheduleViewKind::Job;
    save.jobNo = job.jobNo;
    save.loaded = {{job.jobNo, job.state}};
    save.firstDate = *job.dateIn;
    save.lastDate = *job.dueDate;
    save.dateIn = job.dateIn;
    save.dueDate = job.dueDate;
    save.zoom = 1;
    save.period = 0;
    for (const ScheduleOperation &operation : job.operations) {
        ScheduleRow row;
        row.caption = operation.description;
        row.tag = ScheduleRowTag(operation.key);
        for (const ScheduleEntry &entry : operation.entries) {
            ScheduleBar b = bar(entry.startDay, entry.startMinute, entry.endDay, entry.endMinute);
            b.tag = QString::number(entry.id);
            b.text = entry.description;
            row.bars << b;
        }
        save.rows << row;
    }
    return save;
}

} // namespace

class TestScheduleRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowKeys();
    void readsTheJob();
    void readsTheOrder();
    void schedSize_data();
    void schedSize();
    void schedSizeKeepsHourSettings();
    void multiMove_data();
    void multiMove();
    void multiMoveAcrossMidnight();
    void bounds_data();
    void bounds();
    void orderBounds();
    void saveWritesEachBarOnce();
    void saveFailureChangesNothing();
    void saveRefusesAnotherWorkstationsChange_data();
    void saveRefusesAnotherWorkstationsChange();
    void orderWithNothingToSaveSaves();
    void jobSetsPerOwner();

private:
    ScheduleJob job17() {
        QString error;
        const std::optional<ScheduleJob> job = ReadScheduleJob(m_folder->db(), 17, &error);
        if (!job)
            qFatal("%s", qPrintable(error));
        return *job;
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScheduleShop> m_shop;
};

void TestScheduleRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ScheduleShop>(*m_folder);
}

void TestScheduleRules::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

void TestScheduleRules::rowKeys() {
    const ScheduleRowKey key{5000000000LL, 3, 12, QStringLiteral("C")};
    QCOMPARE(ScheduleRowKeyOf(ScheduleRowTag(key)), std::optional<ScheduleRowKey>(key));
    QCOMPARE(ScheduleRowKeyOf(QString()), std::nullopt);
    QCOMPARE(ScheduleRowKeyOf(QStringLiteral("Job No.: 17")), std::nullopt);
    QCOMPARE(ScheduleHeadingJobNo(ScheduleHeadingCaption(17)), std::optional<qint64>(17));
    QCOMPARE(ScheduleHeadingJobNo(QStringLiteral("Saw")), std::nullopt);
}

void TestScheduleRules::readsTheJob() {
    // An entry under a SeqNo that names no operation is never shown; an operation without its
    // catalogue row is left out.
    m_shop->entry(17, 9, m_shop->saw, QStringLiteral("2025-03-03"), QStringLiteral("08:00 AM"),
                  QStringLiteral("2025-03-03"), QStringLiteral("09:00 AM"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'F', OperLocated = 1 WHERE JobNo = 17 AND SeqNo = 2"));
    const ScheduleJob job = job17();
    QVERIFY(job.state.exists);
    QCOMPARE(job.dateIn, std::optional<int>(ScheduleShop::day(3, 3)));
    QCOMPARE(job.dueDate, std::optional<int>(ScheduleShop::day(3, 7)));
    QVERIFY(job.zoom.isNull());
    QCOMPARE(job.operations.size(), 3);
    QStringList cells, bars;
    for (const ScheduleOperation &operation : job.operations) {
        cells << operation.description + u' ' + ScheduleEstimateText(operation, QStringLiteral("$"));
        for (const ScheduleEntry &e : operation.entries)
            bars << QStringLiteral("%1-%2").arg(e.startMinute).arg(e.endMinute);
    }
    QCOMPARE(cells, (QStringList{"Saw 2.50", "Mill 6.00", "Anodize $125.00"}));
    QCOMPARE(bars, (QStringList{"480-630", "750-810", "0-1440"}));
    QCOMPARE(job.operations.at(1).entries.first().endDay, ScheduleShop::day(3, 5));
    QCOMPARE(job.operations.at(1).status, QStringLiteral("F"));
    QVERIFY(job.operations.at(1).located);
    QCOMPARE(job.operations.at(2).key, (ScheduleRowKey{17, 3, m_shop->anodize, QStringLiteral("C")}));
    QCOMPARE(job.state.entries.size(), 4);

    m_folder->exec(QStringLiteral("DELETE FROM Operation WHERE OperNo = ?"), {m_shop->mill});
    QCOMPARE(job17().operations.size(), 2);
    QVERIFY(!ReadScheduleJob(m_folder->db(), 99)->state.exists);
}

void TestScheduleRules::readsTheOrder() {
    const auto jobs = ReadScheduleOrder(m_folder->db(), m_shop->acme, QStringLiteral("A-100"));
    QVERIFY(jobs);
    QCOMPARE(jobs->size(), 2);
    QCOMPARE(jobs->at(0).jobNo, 18);
    QCOMPARE(jobs->at(1).jobNo, 17);
    QCOMPARE(ScheduleEstimateTotal(*jobs), 134.5);
    QVERIFY(ReadScheduleOrder(m_folder->db(), m_shop->acme, QStringLiteral("B-1"))->isEmpty());
}

void TestScheduleRules::schedSize_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("parts");
    QTest::addColumn<int>("periodScale");
    QTest::addColumn<int>("zoomScale");
    QTest::addColumn<QString>("hours"); // B, A, AmText, PmText as written, or empty
    QTest::addColumn<QStringList>("order");
    const QStringList hourOrder{"RulerDateFormat", "PeriodScale", "DivisionWidth", "HourLabelOptionB",
                                "HourLabelOptionA", "AmText", "PmText", "DivisionParts", "ZoomScale"};
    const QStringList dayOrder{"RulerDateFormat", "PeriodScale", "DivisionWidth", "DivisionParts", "ZoomScale"};
    const QStringList weekOrder{"RulerDateFormat", "DivisionParts", "PeriodScale", "DivisionWidth", "ZoomScale"};
    QTest::newRow("200% hours") << 0 << 0 << "D, M n, Y" << 120 << 12 << 10 << 10 << "1 1 AM PM" << hourOrder;
    QTest::newRow("100% hours") << 1 << 0 << "D, M n, Y" << 60 << 4 << 10 << 6 << "1 1 A P" << hourOrder;
    QTest::newRow("50% hours") << 2 << 0 << "D, M n, Y" << 30 << 2 << 10 << 3 << "0 1 AM PM" << hourOrder;
    QTest::newRow("33% hours") << 3 << 0 << "D, M n, Y" << 20 << 2 << 10 << 2 << "0 0 A P" << hourOrder;
    QTest::newRow("200% days") << 0 << 1 << "M Y" << 120 << 12 << 10 << 10 << "" << dayOrder;
    QTest::newRow("50% days") << 2 << 1 << "M Y" << 30 << 2 << 10 << 3 << "" << dayOrder;
    QTest::newRow("100% weeks") << 1 << 2 << "D, M n, Y" << 60 << 1 << 20 << 6 << "" << weekOrder;
    QTest::newRow("33% weeks") << 3 << 2 << "D, M n, Y" << 20 << 1 << 20 << 2 << "" << weekOrder;
    QTest::newRow("no period chosen") << 1 << -1 << "D, M n, Y" << 60 << 1 << 20 << 6 << "" << weekOrder;
    QTest::newRow("no zoom chosen") << -1 << 1 << "M Y" << 20 << 2 << 10 << 2 << "" << dayOrder;
}

void TestScheduleRules::schedSize() {
    QFETCH(int, zoom);
    QFETCH(int, period);
    FakeChart chart;
    SetSchedSize(chart, zoom, period);
    QTEST(chart.format, "format");
    QTEST(chart.width, "width");
    QTEST(chart.parts, "parts");
    QTEST(chart.periodScale, "periodScale");
    QTEST(chart.zoomScale, "zoomScale");
    QTEST(chart.calls, "order");
    QFETCH(QString, hours);
    if (!hours.isEmpty())
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(int(chart.b)).arg(int(chart.a)).arg(chart.am, chart.pm), hours);
}

void TestScheduleRules::schedSizeKeepsHourSettings() {
    // From "Hours" at 100% to "Days": the hour ruler keeps A, P and both switches.
    FakeChart chart;
    SetSchedSize(chart, 1, 0);
    SetSchedSize(chart, 1, 1);
    QCOMPARE(chart.am, QStringLiteral("A"));
    QCOMPARE(chart.pm, QStringLiteral("P"));
    QVERIFY(chart.a && chart.b);
}

void TestScheduleRules::multiMove_data() {
    QTest::addColumn<bool>("bySequence");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<bool>("resized"); // the dragged bar's end moved by 2 hours instead of 1
    QTest::addColumn<QList<int>>("movedRows");
    QTest::newRow("by sequence from row 3 of 5") << true << true << false << QList<int>{4, 5};
    QTest::newRow("by date") << false << true << false << QList<int>{4, 5};
    QTest::newRow("a resize with multi-resize") << true << true << true << QList<int>{4, 5};
    QTest::newRow("a resize without multi-resize") << true << false << true << QList<int>{};
}

void TestScheduleRules::multiMove() {
    QFETCH(bool, bySequence);
    QFETCH(bool, resize);
    QFETCH(bool, resized);
    QList<ScheduleRow> rows = fiveRows();
    // Row 3 gets a second bar earlier on its day, a deleted one and a blackout one, none of which
    // count by date; by sequence the earlier live one moves too.
    rows[2].bars << bar(103, 60, 103, 120) << bar(103, 600, 103, 660, 0, 2) << bar(103, 700, 104, 0, 1);
    const ScheduleExtent before = rows[2].bars[0].extent;
    rows[2].bars[0].extent = {103, 540, 103, resized ? 660 : 600};
    MultiMoveOptions options{true, resize, bySequence};
    const QList<BarMove> moves = ScheduleMultiMove(rows, 3, 1, before, options);
    QFETCH(QList<int>, movedRows);
    QList<int> rowsMoved;
    for (const BarMove &move : moves) {
        if (move.row != 3)
            rowsMoved << move.row;
        QCOMPARE(move.extent.startMinute - rows[move.row - 1].bars[move.bar - 1].extent.startMinute, 60);
        QCOMPARE(move.extent.endMinute - rows[move.row - 1].bars[move.bar - 1].extent.endMinute, resized ? 120 : 60);
    }
    QCOMPARE(rowsMoved, movedRows);
    const bool earlierMoved = std::any_of(moves.cbegin(), moves.cend(), [](const BarMove &m) { return m.row == 3; });
    QCOMPARE(earlierMoved, bySequence && !movedRows.isEmpty());
    QVERIFY(ScheduleMultiMove(rows, 3, 1, before, {false, true, true}).isEmpty());

    // By date, a bar starting at the dragged bar's new start stays; one a minute later moves.
    if (!bySequence) {
        rows[0].bars << bar(103, 540, 103, 600) << bar(103, 541, 103, 600);
        const QList<BarMove> again = ScheduleMultiMove(rows, 3, 1, before, options);
        QVERIFY(!again.contains(BarMove{1, 2, {103, 600, 103, 660 + (resized ? 60 : 0)}}));
        QCOMPARE(std::count_if(again.cbegin(), again.cend(), [](const BarMove &m) { return m.row == 1; }), 1);
        QCOMPARE(again.first().bar, 3);
    }
}

void TestScheduleRules::multiMoveAcrossMidnight() {
    // Day 10 22:00 -> day 11 01:00 moves a day-12 08:00 bar to day 13, minute -780: day 12 11:00.
    QList<ScheduleRow> rows(2);
    rows[0].bars << bar(11, 60, 11, 120);
    rows[1].bars << bar(12, 480, 12, 540);
    const QList<BarMove> moves = ScheduleMultiMove(rows, 1, 1, {10, 1320, 10, 1380}, {true, true, true});
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.first().extent.startDay, 13);
    QCOMPARE(moves.first().extent.startMinute, -780);
    QCOMPARE(moves.first().extent.start(), qint64(12) * 1440 + 660);
    QCOMPARE(moves.first().extent.end(), qint64(12) * 1440 + 720);
}

void TestScheduleRules::bounds_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<ScheduleExtent>("extent");
    QTest::addColumn<QString>("message");
    const int in = ScheduleShop::day(3, 3), due = ScheduleShop::day(3, 7);
    QTest::newRow("from the date-in at 0:00") << 1 << ScheduleExtent{in, 0, in, 60} << QString();
    QTest::newRow("to the due date at its end") << 2 << ScheduleExtent{due, 0, due, 1440} << QString();
    QTest::newRow("before the date-in") << 1 << ScheduleExtent{in - 1, 1380, in, 60}
                                        << "Schedule entry 2 in operation Saw on Job 17 cannot start before the job "
                                           "date in.";
    QTest::newRow("into the day after the due date")
        << 3 << ScheduleExtent{due, 1380, due + 1, 0}
        << "Schedule entry 2 in operation Anodize on Job 17 cannot extend after the job due date.";
}

void TestScheduleRules::bounds() {
    QFETCH(int, row);
    QFETCH(ScheduleExtent, extent);
    ScheduleSave save = jobSave(m_folder->db(), job17());
    save.rows[row - 1].bars << bar(extent.startDay, extent.startMinute, extent.endDay, extent.endMinute);
    // Failing entries further down are not reported: only the first.
    save.rows[2].bars << bar(ScheduleShop::day(4, 1), 0, ScheduleShop::day(4, 1), 60);
    QFETCH(QString, message);
    const std::optional<QString> found = ScheduleBoundsMessage(m_folder->db(), save);
    if (message.isEmpty())
        QCOMPARE(found, std::optional<QString>(QStringLiteral(
                            "Schedule entry 2 in operation Anodize on Job 17 cannot extend after the job due date.")));
    else
        QCOMPARE(found, std::optional<QString>(message));
    const ScheduleSaveOutcome outcome = SaveSchedule(m_folder->db(), save);
    QCOMPARE(outcome.result, ScheduleSaveResult::Refused);
    QCOMPARE(m_shop->entryCount(17), 3);

    // A deleted entry is not checked; a due date before the date-in is refused.
    save.rows[2].bars.last().state = 2;
    if (message.isEmpty())
        QCOMPARE(ScheduleBoundsMessage(m_folder->db(), save), std::nullopt);
    save.dueDate = *save.dateIn - 1;
    QCOMPARE(ScheduleBoundsMessage(m_folder->db(), save),
             std::optional<QString>(QStringLiteral("The due date of Job 17 cannot be before its date in.")));
}

void TestScheduleRules::orderBounds() {
    // An order view: the job's dates come from the database; an entry over its row's blackout bar
    // is reported with the third ending.
    ScheduleSave save;
    save.kind = ScheduleViewKind::Order;
    ScheduleRow heading;
    heading.caption = ScheduleHeadingCaption(17);
    heading.heading = true;
    ScheduleRow saw;
    saw.caption = QStringLiteral("Saw");
    saw.tag = ScheduleRowTag({17, 1, m_shop->saw, QStringLiteral("I")});
    saw.bars << bar(ScheduleShop::day(3, 7), 1440, ScheduleShop::day(3, 12), 1440, 2)
             << bar(ScheduleShop::day(3, 4), 0, ScheduleShop::day(3, 4), 60)
             << bar(ScheduleShop::day(3, 7), 1380, ScheduleShop::day(3, 8), 60);
    save.rows << heading << saw;
    QCOMPARE(ScheduleBoundsMessage(m_folder->db(), save),
             std::optional<QString>(QStringLiteral(
                 "Schedule entry 3 in operation Saw on Job 17 cannot be placed outside the date in/due date range.")));
}

void TestScheduleRules::saveWritesEachBarOnce() {
    // Two saves in a row: one row per bar each time, the old rows gone, minute 1440 read back.
    for (int round = 0; round < 2; ++round) {
        const ScheduleJob job = job17();
        ScheduleSave save = jobSave(m_folder->db(), job);
        if (round == 0) {
            save.rows[0].bars << bar(ScheduleShop::day(3, 3), 900, ScheduleShop::day(3, 3), 960);
            save.rows[1].bars[0].state = 2; // the Mill entry deleted
        }
        const ScheduleSaveOutcome outcome = SaveSchedule(m_folder->db(), save);
        QCOMPARE(outcome.result, ScheduleSaveResult::Saved);
        QCOMPARE(m_shop->entryCount(17), 3);
    }
    const QStringList rows = m_shop->entries(17);
    QCOMPARE(rows.size(), 3);
    for (const QString &row : rows)
        QVERIFY(row.split(u';').first().toLongLong() > m_shop->deburrEntry);
    QVERIFY(rows.at(2).endsWith(QStringLiteral("2025-03-06;12:00 AM;2025-03-06;11:59:59 PM")));
    QVERIFY(rows.at(1).endsWith(QStringLiteral("2025-03-03;03:00 PM;2025-03-03;04:00 PM")));
    const ScheduleJob saved = job17();
    QCOMPARE(saved.operations.at(2).entries.first().endMinute, 1440);
    QCOMPARE(saved.zoom, QVariant(1));
    QCOMPARE(saved.period, QVariant(0));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT JobDueDate FROM Job WHERE JobNo = 17")).toString().left(10),
             QStringLiteral("2025-03-07"));
}

void TestScheduleRules::saveFailureChangesNothing() {
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOperSchedule"), QStringLiteral("INSERT"),
                          QStringLiteral("no room"), QStringLiteral("NEW.SeqNo = 2"), &error),
             qPrintable(error));
    const QStringList before = m_shop->entries(17);
    const ScheduleSaveOutcome outcome = SaveSchedule(m_folder->db(), jobSave(m_folder->db(), job17()));
    QCOMPARE(outcome.result, ScheduleSaveResult::Failed);
    QVERIFY2(outcome.message.contains(QStringLiteral("no room")), qPrintable(outcome.message));
    QCOMPARE(m_shop->entries(17), before);
    QVERIFY(m_folder->scalar(QStringLiteral("SELECT ScheduleZoom FROM Job WHERE JobNo = 17")).isNull());
    QVERIFY(AllowWrites(m_folder->db(), QStringLiteral("JobOperSchedule")));
}

void TestScheduleRules::saveRefusesAnotherWorkstationsChange_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("another save") << "DELETE FROM JobOperSchedule WHERE SeqNo = 2 AND JobNo = 17";
    QTest::newRow("an entry added") << "INSERT INTO JobOperSchedule (JobNo, SeqNo) VALUES (17, 1)";
    QTest::newRow("an operation moved") << "UPDATE JobOper SET SeqNo = 4 WHERE JobNo = 17 AND SeqNo = 1";
    QTest::newRow("new dates") << "UPDATE Job SET JobDueDate = '2025-03-09' WHERE JobNo = 17";
    QTest::newRow("the job gone") << "DELETE FROM Job WHERE JobNo = 17";
}

void TestScheduleRules::saveRefusesAnotherWorkstationsChange() {
    const ScheduleSave save = jobSave(m_folder->db(), job17());
    QFETCH(QString, change);
    m_folder->exec(change);
    const QStringList before = m_shop->entries(17);
    const ScheduleSaveOutcome outcome = SaveSchedule(m_folder->db(), save);
    QCOMPARE(outcome.result, ScheduleSaveResult::Changed);
    QCOMPARE(outcome.message, ScheduleChangedMessage(17));
    QCOMPARE(m_shop->entries(17), before);
}

void TestScheduleRules::orderWithNothingToSaveSaves() {
    ScheduleSave save;
    save.kind = ScheduleViewKind::Order;
    QCOMPARE(SaveSchedule(m_folder->db(), save).result, ScheduleSaveResult::Saved);
}

void TestScheduleRules::jobSetsPerOwner() {
    // Two owners on one connection keep their own sets; an active job: its date-in in the window,
    // or the window's first day within its dates.
    ScheduleJobSet viewer(m_folder->db(), QStringLiteral("Viewer"));
    ScheduleJobSet dialog(m_folder->db(), QStringLiteral("EditDialog"));
    QVERIFY(viewer.fill(ScheduleShop::day(3, 4), ScheduleShop::day(3, 20)));
    QVERIFY(dialog.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 4)));
    QCOMPARE(*viewer.jobNumbers(), (QList<qint64>{17, 18}));
    QCOMPARE(*dialog.jobNumbers(), (QList<qint64>{17}));
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = 17"));
    QVERIFY(viewer.fill(ScheduleShop::day(3, 4), ScheduleShop::day(3, 20)));
    QCOMPARE(*viewer.jobNumbers(), (QList<qint64>{18}));
    QCOMPARE(*dialog.jobNumbers(), (QList<qint64>{17}));
    QVERIFY(viewer.clear());
    QVERIFY(viewer.jobNumbers()->isEmpty());
}

QTEST_GUILESS_MAIN(TestScheduleRules)
#include "tst_schedulerules.moc"
