// The schedule viewer's pages without a window: the groups of each view and where the next page
// continues, the options, the look of the bars, the job set and the job of a pressed bar.
#include "ScheduleShop.h"
#include "ScheduleTime.h"
#include "ScheduleViewRules.h"
#include "TestProgramFolder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The first cells of the rows, one string each.
QStringList captions(const ScheduleViewPage &page) {
    QStringList out;
    for (const ScheduleViewRow &row : page.rows)
        out << row.cells.join(u';');
    return out;
}

QStringList headings(const QList<qint64> &jobs) {
    QStringList out;
    for (const qint64 job : jobs)
        out << ScheduleHeadingCaption(job);
    return out;
}

QList<qint64> range(qint64 from, qint64 downTo) {
    QList<qint64> out;
    for (qint64 job = from; job >= downTo; --job)
        out << job;
    return out;
}

QStringList jobRows(const ScheduleViewPage &page, bool headingsOnly) {
    QStringList out;
    for (const ScheduleViewRow &row : page.rows)
        if (!headingsOnly || row.heading)
            out << row.cells.join(u';');
    return out;
}

} // namespace

Q_DECLARE_METATYPE(ScheduleViewMode)

class TestScheduleViewRules : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paging_data();
    void paging();
    void departmentsOfOneNameOnOnePage();
    void unscheduledJobs();
    void unscheduledOperations();
    void emptyDescriptionNeverUngrouped();
    void departmentWithoutOperations();
    void look_data();
    void look();
    void jobSet_data();
    void jobSet();
    void goToJobLoadsDownToIt();
    void largeJobNumbers();
    void entryOfAnOperationHeldTwiceDrawnOnce();
    void failureKeepsTheKeys();
    void otherSetLeavesThePageAlone();
    void pressedBarsJob();

private:
    // Jobs 40001 to 40030 in April 2026, each with Drill and Tap scheduled on its day.
    void thirtyJobs() {
        drill = m_shop->operation(QStringLiteral("Drill"), QStringLiteral("I"));
        tap = m_shop->operation(QStringLiteral("Tap"), QStringLiteral("I"));
        for (int n = 1; n <= 30; ++n) {
            const qint64 job = 40000 + n;
            m_shop->job(job, QDate(2026, 4, 1), QDate(2026, 4, 30));
            m_shop->jobOper(job, 1, drill, 1);
            m_shop->jobOper(job, 2, tap, 1);
            m_shop->entry(job, 1, drill, QStringLiteral("2026-04-02"), QStringLiteral("08:00 AM"),
                          QStringLiteral("2026-04-02"), QStringLiteral("09:00 AM"));
            m_shop->entry(job, 2, tap, QStringLiteral("2026-04-02"), QStringLiteral("09:00 AM"),
                          QStringLiteral("2026-04-02"), QStringLiteral("10:00 AM"));
        }
    }
    static int april(int d) { return int(QDate(2026, 4, d).toJulianDay()); }
    qint64 department(const QString &name) const {
        return m_folder->insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"), {name},
                                QStringLiteral("ID"));
    }
    void inDepartment(qint64 operNo, qint64 departmentId) const {
        m_folder->exec(QStringLiteral("UPDATE Operation SET OperDepartment_ID = ? WHERE OperNo = ?"),
                       {departmentId, operNo});
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScheduleShop> m_shop;
    qint64 drill = 0, tap = 0;
};

void TestScheduleViewRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_shop = std::make_unique<ScheduleShop>(*m_folder);
}

void TestScheduleViewRules::cleanup() {
    m_shop.reset();
    m_folder.reset();
}

void TestScheduleViewRules::paging_data() {
    QTest::addColumn<ScheduleViewMode>("mode");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("third");
    QTest::newRow("jobs and operations")
        << ScheduleViewMode::JobsAndOperations << headings(range(40030, 40020)) << headings(range(40019, 40010))
        << headings(range(40009, 40001));
    QStringList jobsFirst, jobsRest;
    for (const qint64 job : range(40030, 40020))
        jobsFirst << QString::number(job);
    for (const qint64 job : range(40019, 40001))
        jobsRest << QString::number(job);
    QTest::newRow("jobs only") << ScheduleViewMode::JobsOnly << jobsFirst << jobsRest << QStringList();
}

void TestScheduleViewRules::paging() {
    QFETCH(ScheduleViewMode, mode);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, third);
    thirtyJobs();
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    pager.options.mode = mode;
    const bool headingsOnly = mode == ScheduleViewMode::JobsAndOperations;
    QString error;
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true, &error);
    QVERIFY2(page, qPrintable(error));
    QCOMPARE(jobRows(*page, headingsOnly), first);
    if (headingsOnly) {
        // Each heading with its two operations, each drawn once.
        QCOMPARE(page->rows.size(), 33);
        QCOMPARE(captions(*page).at(1), QStringLiteral("%1;Drill").arg(drill));
        QCOMPARE(page->rows.at(1).bars.size(), 1);
        QCOMPARE(page->jobList->size(), 30);
    }
    page = pager.loadViewerPage(10, 0, QString(), false, &error);
    QVERIFY2(page, qPrintable(error));
    QCOMPARE(jobRows(*page, headingsOnly), second);
    page = pager.loadViewerPage(10, 0, QString(), false, &error);
    QCOMPARE(jobRows(*page, headingsOnly), third);
    // Past the end nothing is added, and the keys stay.
    const qint64 last = pager.lastJobNo();
    page = pager.loadViewerPage(10, 0, QString(), false, &error);
    QVERIFY(page && page->rows.isEmpty());
    QCOMPARE(pager.lastJobNo(), last);
    // A fresh load starts over.
    page = pager.loadViewerPage(11, 0, QString(), true, &error);
    QCOMPARE(jobRows(*page, headingsOnly), first);
}

void TestScheduleViewRules::departmentsOfOneNameOnOnePage() {
    // Twelve departments, two of them "D11": a page of 11 holds both, the next starts after them.
    thirtyJobs();
    QList<qint64> ids;
    for (int n = 1; n <= 11; ++n)
        ids << department(QStringLiteral("D%1").arg(n, 2, 10, QChar(u'0')));
    ids << department(QStringLiteral("D11")) << department(QStringLiteral("D12"));
    inDepartment(drill, ids.at(10));
    inDepartment(tap, ids.at(11));
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    for (const bool departmentsOnly : {true, false}) {
        pager.options.mode = departmentsOnly ? ScheduleViewMode::DepartmentOnly : ScheduleViewMode::OperationsOnly;
        pager.options.group = true;
        QString error;
        std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true, &error);
        QVERIFY2(page, qPrintable(error));
        QStringList names;
        for (const ScheduleViewRow &row : page->rows)
            if (row.heading)
                names << row.cells.first();
        QCOMPARE(names.size(), 12);
        QCOMPARE(names.mid(10), (QStringList{QStringLiteral("D11"), QStringLiteral("D11")}));
        QCOMPARE(page->departmentList->size(), 13);
        if (departmentsOnly) {
            // Each department row holds its operation's 30 entries, on its own row only.
            QCOMPARE(page->rows.at(10).bars.size(), 30);
            QCOMPARE(page->rows.at(11).bars.size(), 30);
            QVERIFY(!page->rows.at(10).red);
        } else {
            QCOMPARE(captions(*page).mid(10),
                     (QStringList{QStringLiteral("D11"), QStringLiteral("%1;Drill").arg(drill), QStringLiteral("D11"),
                                  QStringLiteral("%1;Tap").arg(tap)}));
            QVERIFY(page->rows.at(10).red);
            QCOMPARE(page->rows.at(11).bars.size(), 30);
        }
        page = pager.loadViewerPage(10, 0, QString(), false, &error);
        QCOMPARE(captions(*page), QStringList{QStringLiteral("D12")});
        page = pager.loadViewerPage(10, 0, QString(), false, &error);
        QVERIFY(page && page->rows.isEmpty());
        // Going to a department loads every one up to it without a limit.
        page = pager.loadViewerPage(11, 0, QStringLiteral("D03"), true, &error);
        QCOMPARE(captions(*page), (QStringList{QStringLiteral("D01"), QStringLiteral("D02"), QStringLiteral("D03")}));
    }
}

void TestScheduleViewRules::unscheduledJobs() {
    // Job 18's only entry removed: listed only with "View Unscheduled Jobs" (a heading alone).
    m_folder->exec(QStringLiteral("DELETE FROM JobOperSchedule WHERE JobNo = 18"));
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(jobRows(*page, true), headings({17}));
    QCOMPARE(*page->jobList, QList<qint64>{17});
    pager.options.unscheduledJobs = true;
    page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(jobRows(*page, true), headings({18, 17}));
    QCOMPARE(page->rows.at(1).cells.first(), ScheduleHeadingCaption(17));
    QCOMPARE(*page->jobList, (QList<qint64>{18, 17}));
    pager.options.mode = ScheduleViewMode::JobsOnly;
    page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(captions(*page), (QStringList{QStringLiteral("18"), QStringLiteral("17")}));
    // The job's bar runs from its day in to the end of its due day.
    QCOMPARE(page->rows.at(0).bars.at(0).extent, (ScheduleExtent{ScheduleShop::day(3, 5), 0, ScheduleShop::day(3, 12), 1440}));
    QVERIFY(page->rows.at(0).bars.at(0).tag.isEmpty());
}

void TestScheduleViewRules::unscheduledOperations() {
    // Mill's entry removed: its row shows only with "View Unscheduled Operations", without bars.
    m_folder->exec(QStringLiteral("DELETE FROM JobOperSchedule WHERE ID = ?"), {m_shop->millEntry});
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    const QString mill = QStringLiteral("%1;Mill").arg(m_shop->mill);
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
    QVERIFY(!captions(*page).contains(mill));
    pager.options.unscheduledOperations = true;
    page = pager.loadViewerPage(11, 0, QString(), true);
    const qsizetype at = captions(*page).indexOf(mill);
    QVERIFY(at > 0);
    QVERIFY(page->rows.at(at).bars.isEmpty());
    // Ungrouped operations: unscheduled ones only when asked.
    pager.options.mode = ScheduleViewMode::OperationsOnly;
    pager.options.unscheduledOperations = false;
    page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(captions(*page), (QStringList{QStringLiteral("%1;Anodize").arg(m_shop->anodize),
                                           QStringLiteral("%1;Deburr").arg(m_shop->deburr),
                                           QStringLiteral("%1;Saw").arg(m_shop->saw)}));
    pager.options.unscheduledOperations = true;
    page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(page->rows.size(), 4);
    QVERIFY(page->rows.at(2).bars.isEmpty());
}

void TestScheduleViewRules::emptyDescriptionNeverUngrouped() {
    const qint64 blank = m_shop->operation(QString(), QStringLiteral("I"));
    m_shop->jobOper(17, 4, blank, 1);
    m_shop->entry(17, 4, blank, QStringLiteral("2025-03-04"), QStringLiteral("08:00 AM"), QStringLiteral("2025-03-04"),
                  QStringLiteral("09:00 AM"));
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    pager.options.mode = ScheduleViewMode::OperationsOnly;
    pager.options.unscheduledOperations = true;
    const std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(page->rows.size(), 4);
    QVERIFY(!captions(*page).contains(QStringLiteral("%1;").arg(blank)));
}

void TestScheduleViewRules::departmentWithoutOperations() {
    const qint64 machining = department(QStringLiteral("Machining"));
    department(QStringLiteral("Empty"));
    inDepartment(m_shop->saw, machining);
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    pager.options.mode = ScheduleViewMode::DepartmentOnly;
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(captions(*page), (QStringList{QStringLiteral("Empty"), QStringLiteral("Machining")}));
    QVERIFY(page->rows.at(0).bars.isEmpty());
    QCOMPARE(page->rows.at(1).bars.size(), 1);
    pager.options.mode = ScheduleViewMode::OperationsOnly;
    pager.options.group = true;
    page = pager.loadViewerPage(11, 0, QString(), true);
    QCOMPARE(captions(*page), (QStringList{QStringLiteral("Empty"), QStringLiteral("Machining"),
                                           QStringLiteral("%1;Saw").arg(m_shop->saw)}));
}

void TestScheduleViewRules::look_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("located");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("colour");
    QTest::newRow("active") << "A" << false << 1 << int(ScheduleViewColour::None);
    QTest::newRow("finished") << "F" << false << 3 << int(ScheduleViewColour::None);
    QTest::newRow("finished, located") << "F" << true << 3 << int(ScheduleViewColour::Green);
    QTest::newRow("suspended") << "D" << false << 1 << int(ScheduleViewColour::Red);
    QTest::newRow("located") << "A" << true << 1 << int(ScheduleViewColour::Green);
    QTest::newRow("suspended, located") << "D" << true << 1 << int(ScheduleViewColour::Green);
}

void TestScheduleViewRules::look() {
    QFETCH(QString, status);
    QFETCH(bool, located);
    QFETCH(int, state);
    QFETCH(int, colour);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = ?, OperLocated = ? WHERE JobNo = 18"),
                   {status, located ? 1 : 0});
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    for (const ScheduleViewMode mode : {ScheduleViewMode::JobsAndOperations, ScheduleViewMode::OperationsOnly}) {
        pager.options.mode = mode;
        const std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
        const qsizetype at = captions(*page).indexOf(QStringLiteral("%1;Deburr").arg(m_shop->deburr));
        QVERIFY(at >= 0);
        const ScheduleViewBar bar = page->rows.at(at).bars.at(0);
        QCOMPARE(bar.state, state);
        QCOMPARE(int(bar.colour), colour);
        QCOMPARE(bar.tag, QString::number(m_shop->deburrEntry));
        QCOMPARE(bar.extent, (ScheduleExtent{ScheduleShop::day(3, 10), 540, ScheduleShop::day(3, 10), 660}));
    }
}

void TestScheduleViewRules::jobSet_data() {
    QTest::addColumn<QDate>("in");
    QTest::addColumn<QDate>("due");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<bool>("listed");
    QTest::newRow("spans the start") << QDate(2026, 5, 20) << QDate(2026, 6, 10) << false << true;
    QTest::newRow("in on the last day") << QDate(2026, 6, 30) << QDate(2026, 7, 10) << false << true;
    QTest::newRow("due before the start") << QDate(2026, 5, 20) << QDate(2026, 5, 31) << false << false;
    QTest::newRow("in after the end") << QDate(2026, 7, 1) << QDate(2026, 7, 10) << false << false;
    QTest::newRow("shipped") << QDate(2026, 6, 5) << QDate(2026, 6, 10) << true << false;
}

void TestScheduleViewRules::jobSet() {
    QFETCH(QDate, in);
    QFETCH(QDate, due);
    QFETCH(bool, shipped);
    QFETCH(bool, listed);
    m_shop->job(500, in, due);
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = ? WHERE JobNo = 500"), {shipped ? 1 : 0});
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(int(QDate(2026, 6, 1).toJulianDay()), int(QDate(2026, 6, 30).toJulianDay())));
    QCOMPARE(*set.jobNumbers(), listed ? QList<qint64>{500} : QList<qint64>{});
}

void TestScheduleViewRules::goToJobLoadsDownToIt() {
    thirtyJobs();
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    QVERIFY(pager.loadViewerPage(11, 0, QString(), true));
    QVERIFY(pager.loadViewerPage(10, 0, QString(), false));
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 40003, QString(), false);
    QCOMPARE(jobRows(*page, true), headings(range(40009, 40003)));
    page = pager.loadViewerPage(10, 0, QString(), false);
    QCOMPARE(jobRows(*page, true), headings({40002, 40001}));
    // A job no page holds any more loads nothing.
    page = pager.loadViewerPage(11, 40003, QString(), false);
    QVERIFY(page && page->rows.isEmpty());
}

void TestScheduleViewRules::largeJobNumbers() {
    // Numbers beyond 16 and 32 bits page without wrapping.
    for (const qint64 job : {qint64(40000), qint64(70000), qint64(5000000000LL)}) {
        m_shop->job(job, QDate(2026, 4, 1), QDate(2026, 4, 30));
        m_shop->jobOper(job, 1, m_shop->saw, 1);
        m_shop->entry(job, 1, m_shop->saw, QStringLiteral("2026-04-02"), QStringLiteral("08:00 AM"),
                      QStringLiteral("2026-04-02"), QStringLiteral("09:00 AM"));
    }
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(1, 0, QString(), true);
    QCOMPARE(jobRows(*page, true), headings({5000000000LL}));
    QCOMPARE(pager.lastJobNo(), 5000000000LL);
    page = pager.loadViewerPage(1, 0, QString(), false);
    QCOMPARE(jobRows(*page, true), headings({70000}));
    page = pager.loadViewerPage(11, 40000, QString(), false);
    QCOMPARE(jobRows(*page, true), headings({40000}));
}

void TestScheduleViewRules::entryOfAnOperationHeldTwiceDrawnOnce() {
    // Job 17 holds Saw twice; each entry is drawn on its own sequence's row, once, in every view,
    // and takes that operation's status.
    m_shop->jobOper(17, 4, m_shop->saw, 1);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'F' WHERE JobNo = 17 AND SeqNo = 4"));
    const qint64 second = m_shop->entry(17, 4, m_shop->saw, QStringLiteral("2025-03-07"), QStringLiteral("08:00 AM"),
                                        QStringLiteral("2025-03-07"), QStringLiteral("09:00 AM"));
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(ScheduleShop::day(3, 1), ScheduleShop::day(3, 31)));
    ScheduleViewPager pager(m_folder->db(), set);
    std::optional<ScheduleViewPage> page = pager.loadViewerPage(11, 0, QString(), true);
    QList<QStringList> sawRows;
    for (const ScheduleViewRow &row : page->rows) {
        if (row.cells.value(1) != u"Saw")
            continue;
        QStringList tags;
        for (const ScheduleViewBar &bar : row.bars)
            tags << bar.tag + u':' + QString::number(bar.state);
        sawRows << tags;
    }
    QCOMPARE(sawRows, (QList<QStringList>{{QStringLiteral("%1:1").arg(m_shop->sawEntry)},
                                          {QStringLiteral("%1:3").arg(second)}}));
    pager.options.mode = ScheduleViewMode::OperationsOnly;
    page = pager.loadViewerPage(11, 0, QString(), true);
    const qsizetype at = captions(*page).indexOf(QStringLiteral("%1;Saw").arg(m_shop->saw));
    QCOMPARE(page->rows.at(at).bars.size(), 2);
    // In start order, each with its own operation's state.
    QCOMPARE(page->rows.at(at).bars.at(0).state, 1);
    QCOMPARE(page->rows.at(at).bars.at(1).state, 3);
}

void TestScheduleViewRules::failureKeepsTheKeys() {
    thirtyJobs();
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    QVERIFY(pager.loadViewerPage(11, 0, QString(), true));
    QSqlQuery drop(m_folder->db());
    QVERIFY2(drop.exec(QStringLiteral("DROP TABLE JobOperSchedule")), qPrintable(drop.lastError().text()));
    QString error;
    QVERIFY(!pager.loadViewerPage(10, 0, QString(), false, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(pager.lastJobNo(), 40020);
}

void TestScheduleViewRules::otherSetLeavesThePageAlone() {
    // An entry dialog's set on the same connection, filled for another window, changes nothing
    // the viewer's next page reads.
    thirtyJobs();
    ScheduleJobSet set(m_folder->db(), QStringLiteral("Viewer"));
    QVERIFY(set.fill(april(1), april(30)));
    ScheduleViewPager pager(m_folder->db(), set);
    QVERIFY(pager.loadViewerPage(11, 0, QString(), true));
    {
        ScheduleJobSet dialog(m_folder->db(), QStringLiteral("EntryDialog"));
        QVERIFY(dialog.fill(int(QDate(2026, 6, 1).toJulianDay()), int(QDate(2026, 6, 30).toJulianDay())));
        const std::optional<ScheduleViewPage> page = pager.loadViewerPage(10, 0, QString(), false);
        QCOMPARE(jobRows(*page, true), headings(range(40019, 40010)));
    }
    const std::optional<ScheduleViewPage> page = pager.loadViewerPage(10, 0, QString(), false);
    QCOMPARE(jobRows(*page, true), headings(range(40009, 40001)));
}

void TestScheduleViewRules::pressedBarsJob() {
    QCOMPARE(ScheduleEntryJobNo(m_folder->db(), QString::number(m_shop->deburrEntry)), std::optional<qint64>(18));
    QCOMPARE(ScheduleEntryJobNo(m_folder->db(), QStringLiteral("999999")), std::nullopt);
    QCOMPARE(ScheduleEntryJobNo(m_folder->db(), QStringLiteral("1 OR 1=1")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestScheduleViewRules)
#include "tst_scheduleviewrules.moc"
