// The schedule viewer's pages on a small shop of awkward cases, every view and option, page after
// page and with the go-to loads, written out row by row and bar by bar and compared with the pages
// saved in scheduleviewpages.<engine>.txt beside this file: a change to how the pages are read must draw
// them exactly as before. Each engine has its own file, as the engines sort a missing description
// apart (SQLite before every text, a server after). With TAVEX_SAVE_VIEWER_PAGES set the pages are
// saved there instead.
#include "Dialect.h"
#include "ScheduleViewRules.h"
#include "TestPaths.h"
#include "TestProgramFolder.h"

#include <QFile>
#include <QTest>

namespace {

// Departments, operations, jobs and entries with fixed keys, so both engines number them alike:
// two departments of one name, one without operations, one without a name; two operations of one
// description, one without a description and one with an empty one, one scheduled only on a job
// outside the set, one never scheduled, one in no department and one in a department that is
// gone, one scheduled only by an entry that names another operation than its job operation does;
// a job holding one operation twice, a job with two operations on one sequence number, an entry
// without its job operation, entries whose dates do not read, finished, suspended and located
// operations, entries starting at the same time.
void fillShop(const TestProgramFolder &folder) {
    folder.exec(QStringLiteral("INSERT INTO OperDepartment (ID, Department) VALUES (101, 'Machining'), "
                               "(102, 'Assembly'), (103, 'machining'), (104, 'Paint'), (105, NULL), "
                               "(106, 'Welding'), (107, 'Zeta')"));
    folder.exec(QStringLiteral(
        "INSERT INTO Operation (OperNo, Description, OperType, OperDepartment_ID) VALUES "
        "(201, 'Drill', 'I', 101), (202, 'Tap', 'I', 101), (203, 'Assemble', 'I', 102), (204, 'Drill', 'I', 103), "
        "(205, '', 'I', 102), (206, 'Weld', 'I', 106), (207, 'Polish', 'I', 106), (208, 'Inspect', 'I', NULL), "
        "(209, 'Bore', 'I', 107), (210, 'Ream', 'I', 101), (211, 'Grind', 'I', 103), (212, 'Hone', 'I', 199), "
        "(213, NULL, 'I', 102)"));
    struct Job {
        int jobNo;
        const char *in;
        const char *due;
        int shipped;
    };
    for (const Job &job : {Job{301, "2026-04-01", "2026-04-20", 0}, Job{302, "2026-04-02", "2026-04-25", 0},
                           Job{303, "2026-03-20", "2026-04-10", 0}, Job{304, "2026-04-05", "2026-04-06", 0},
                           Job{305, "2026-04-10", "2026-05-20", 0}, Job{306, "2026-04-11", "2026-04-30", 0},
                           Job{307, "2026-04-12", "2026-04-12", 0}, Job{308, "2026-04-15", "2026-04-28", 0},
                           Job{309, "2026-04-03", "2026-04-09", 1}, Job{310, "2025-01-02", "2025-02-01", 0},
                           Job{311, "2026-04-20", "2026-04-29", 0}, Job{312, "2026-04-21", "", 0}})
        folder.exec(QStringLiteral("INSERT INTO Job (JobNo, PartNo, JobDateIn, JobDueDate, Shipped) VALUES (?, ?, ?, ?, ?)"),
                    {job.jobNo, QStringLiteral("P-%1").arg(job.jobNo), QString::fromLatin1(job.in),
                     *job.due ? QVariant(QString::fromLatin1(job.due)) : QVariant(), job.shipped});
    struct JobOper {
        int id;
        int jobNo;
        int seqNo;
        int operNo;
        const char *status;
        int located;
    };
    for (const JobOper &o :
         {JobOper{401, 301, 1, 201, "A", 0}, JobOper{402, 301, 2, 202, "F", 0}, JobOper{403, 301, 3, 203, "D", 1},
          JobOper{404, 302, 1, 201, "D", 0}, JobOper{405, 302, 2, 201, "A", 0}, JobOper{406, 303, 1, 204, "A", 0},
          JobOper{407, 303, 1, 209, "F", 0}, JobOper{408, 304, 1, 205, "A", 0}, JobOper{409, 304, 2, 213, "A", 0},
          JobOper{410, 304, 3, 208, "f", 1}, JobOper{411, 304, 4, 212, "d", 0}, JobOper{412, 305, 1, 211, "F", 1},
          JobOper{413, 305, 2, 207, "A", 0}, JobOper{414, 305, 3, 202, "A", 0}, JobOper{415, 306, 1, 203, "A", 0},
          JobOper{416, 306, 2, 201, "A", 0}, JobOper{417, 307, 1, 201, "A", 0}, JobOper{418, 308, 1, 209, "A", 0},
          JobOper{419, 308, 2, 202, "D", 0}, JobOper{420, 309, 1, 201, "A", 0}, JobOper{421, 310, 1, 206, "A", 0},
          JobOper{422, 311, 1, 203, "A", 0}, JobOper{423, 312, 1, 201, "A", 0}, JobOper{424, 306, 3, 299, "A", 0},
          JobOper{425, 302, 3, 207, "A", 0}, JobOper{426, 311, 2, 210, "A", 0}})
        folder.exec(QStringLiteral("INSERT INTO JobOper (ID, JobNo, SeqNo, OperNo, Status, OperLocated) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {o.id, o.jobNo, o.seqNo, o.operNo, QString::fromLatin1(o.status), o.located});
    struct Entry {
        int id;
        int jobNo;
        int seqNo;
        int operNo;
        const char *startDate;
        const char *startTime;
        const char *endDate;
        const char *endTime;
    };
    for (const Entry &e : {
             Entry{501, 301, 1, 201, "2026-04-02", "08:00 AM", "2026-04-02", "10:00 AM"},
             Entry{502, 301, 2, 202, "2026-04-02", "10:00 AM", "2026-04-03", "01:30 pm"},
             Entry{503, 301, 3, 203, "2026-04-04", "12:00 AM", "2026-04-04", "11:59:59 PM"},
             Entry{504, 302, 1, 201, "2026-04-01", "03:00 PM", "2026-04-01", "05:00 PM"},
             Entry{505, 302, 2, 201, "2026-04-01", "08:00 AM", "2026-04-01", "09:00 AM"},
             Entry{506, 302, 2, 201, "2026-04-06", "8:00 AM", "2026-04-06", "9:15 AM"},
             Entry{507, 303, 1, 204, "2026-04-03", "09:00 AM", "2026-04-03", "11:00 AM"},
             Entry{508, 304, 1, 205, "2026-04-05", "07:00 AM", "2026-04-05", "08:00 AM"},
             Entry{509, 304, 2, 213, "2026-04-05", "08:00 AM", "2026-04-05", "09:00 AM"},
             Entry{510, 304, 3, 208, "2026-04-05", "09:00 AM", "2026-04-06", "09:00 AM"},
             Entry{511, 304, 4, 212, "2026-04-06", "10:00 AM", "2026-04-06", "11:00 AM"},
             Entry{512, 305, 1, 211, "2026-04-10", "08:00 AM", "2026-04-10", "12:00 PM"},
             Entry{513, 305, 3, 202, "2026-04-11", "08:00 AM", "2026-04-11", "12:00 PM"},
             Entry{514, 306, 1, 203, "2026-04-12", "01:00 PM", "2026-04-12", "02:00 PM"},
             Entry{515, 306, 2, 201, "2026-04-12", "01:00 PM", "2026-04-12", "03:00 PM"},
             Entry{516, 306, 9, 201, "2026-04-13", "08:00 AM", "2026-04-13", "09:00 AM"},
             Entry{517, 306, 2, 201, "not a date", "08:00 AM", "2026-04-13", "09:00 AM"},
             Entry{518, 307, 1, 201, "2026-04-12", "01:00 PM", "2026-04-12", "01:30 PM"},
             Entry{519, 307, 1, 201, "2026-04-12", "01:00 PM", "2026-04-12", "02:30 PM"},
             Entry{520, 308, 1, 209, "2026-04-16", "06:00 AM", "2026-04-16", "07:00 AM"},
             Entry{521, 308, 2, 202, "2026-04-16", "", "2026-04-17", ""},
             Entry{522, 309, 1, 201, "2026-04-04", "08:00 AM", "2026-04-04", "09:00 AM"},
             Entry{523, 310, 1, 206, "2025-01-03", "08:00 AM", "2025-01-03", "09:00 AM"},
             Entry{524, 312, 1, 201, "2026-04-22", "08:00 AM", "2026-04-22", "09:00 AM"},
             Entry{525, 306, 3, 299, "2026-04-14", "08:00 AM", "2026-04-14", "09:00 AM"},
             Entry{526, 303, 1, 209, "2026-04-03", "07:00 AM", "2026-04-03", "08:00 AM"},
             Entry{527, 311, 2, 299, "2026-04-21", "07:00 AM", "2026-04-21", "08:00 AM"},
             Entry{528, 311, 1, 207, "2026-04-22", "07:00 AM", "2026-04-22", "08:00 AM"},
         })
        folder.exec(QStringLiteral("INSERT INTO JobOperSchedule (ID, JobNo, SeqNo, OperNo, Description, TextAlign, "
                                   "StartDate, StartTime, EndDate, EndTime) VALUES (?, ?, ?, ?, 'note', 0, ?, ?, ?, ?)"),
                    {e.id, e.jobNo, e.seqNo, e.operNo, QString::fromLatin1(e.startDate),
                     QString::fromLatin1(e.startTime), QString::fromLatin1(e.endDate), QString::fromLatin1(e.endTime)});
}

QString colourName(ScheduleViewColour colour) {
    switch (colour) {
    case ScheduleViewColour::None:
        return QStringLiteral("-");
    case ScheduleViewColour::Red:
        return QStringLiteral("red");
    case ScheduleViewColour::Green:
        break;
    }
    return QStringLiteral("green");
}

// One load written out: its arguments, the go-to lists it sets, its rows with their bars, and the
// paging keys after it.
QString written(const std::optional<ScheduleViewPage> &page, const ScheduleViewPager &pager, const QString &load) {
    QString out = QStringLiteral("  load %1\n").arg(load);
    if (!page)
        return out + QStringLiteral("    failed\n");
    if (page->jobList) {
        QStringList jobs;
        for (const qint64 job : *page->jobList)
            jobs << QString::number(job);
        out += QStringLiteral("    jobs: %1\n").arg(jobs.join(u' '));
    }
    if (page->departmentList)
        out += QStringLiteral("    departments: %1\n").arg(page->departmentList->join(u'|'));
    for (const ScheduleViewRow &row : page->rows) {
        out += QStringLiteral("    row [%1]%2%3\n")
                   .arg(row.cells.join(u';'), row.heading ? QStringLiteral(" heading") : QString(),
                        row.red ? QStringLiteral(" red") : QString());
        for (const ScheduleViewBar &bar : row.bars)
            out += QStringLiteral("      bar %1 %2:%3-%4:%5 state %6 %7\n")
                       .arg(bar.tag.isEmpty() ? QStringLiteral("(none)") : bar.tag)
                       .arg(bar.extent.startDay)
                       .arg(bar.extent.startMinute)
                       .arg(bar.extent.endDay)
                       .arg(bar.extent.endMinute)
                       .arg(bar.state)
                       .arg(colourName(bar.colour));
    }
    return out + QStringLiteral("    keys %1 [%2]\n").arg(pager.lastJobNo()).arg(pager.lastTextKey());
}

struct View {
    const char *name;
    ScheduleViewOptions options;
    qint64 goToJobNo; // the go-to loads' job or key, by view
    const char *goToKey;
};

// Every view with each of its options that changes what it reads: a first page of 3, pages of 2
// until one adds nothing, a fresh page of 11, then a first page of 2 and a go-to load with a page
// after it.
QString allPages(const TestProgramFolder &folder) {
    using M = ScheduleViewMode;
    const View views[] = {
        {"jobs and operations", {M::JobsAndOperations, false, false, false}, 304, ""},
        {"jobs and operations, unscheduled jobs", {M::JobsAndOperations, false, true, false}, 304, ""},
        {"jobs and operations, unscheduled operations", {M::JobsAndOperations, false, false, true}, 304, ""},
        {"jobs and operations, both", {M::JobsAndOperations, false, true, true}, 304, ""},
        {"operations only", {M::OperationsOnly, false, false, false}, 0, "hone"},
        {"operations only, unscheduled operations", {M::OperationsOnly, false, false, true}, 0, "Ream"},
        {"operations only, grouped", {M::OperationsOnly, true, false, false}, 0, "Paint"},
        {"operations only, grouped, unscheduled operations", {M::OperationsOnly, true, false, true}, 0, "welding"},
        {"jobs only", {M::JobsOnly, false, false, false}, 0, ""},
        {"jobs only, unscheduled jobs", {M::JobsOnly, false, true, false}, 0, ""},
        {"department only", {M::DepartmentOnly, false, false, false}, 0, "Paint"},
        {"department only, every option", {M::DepartmentOnly, true, true, true}, 0, "Welding"},
    };
    ScheduleJobSet set(folder.db(), QStringLiteral("Viewer"));
    QString out;
    if (!set.fill(int(QDate(2026, 4, 1).toJulianDay()), int(QDate(2026, 4, 30).toJulianDay())))
        return QStringLiteral("no job set\n");
    for (const View &view : views) {
        out += QStringLiteral("view %1\n").arg(QString::fromLatin1(view.name));
        ScheduleViewPager pager(folder.db(), set);
        pager.options = view.options;
        // Whether the load added rows.
        const auto load = [&](int size, qint64 jobNo, const QString &key, bool clear) {
            const std::optional<ScheduleViewPage> page = pager.loadViewerPage(size, jobNo, key, clear);
            out += written(page, pager,
                           QStringLiteral("%1 %2 [%3]%4")
                               .arg(size)
                               .arg(jobNo)
                               .arg(key, clear ? QStringLiteral(" fresh") : QString()));
            return page && !page->rows.isEmpty();
        };
        load(3, 0, QString(), true);
        for (int n = 0; n < 8 && load(2, 0, QString(), false); ++n) {
        }
        load(11, 0, QString(), true);
        load(2, 0, QString(), true);
        load(11, view.goToJobNo, QString::fromLatin1(view.goToKey), false);
        load(2, 0, QString(), false);
    }
    return out;
}

} // namespace

class TestScheduleViewPages : public QObject {
    Q_OBJECT
private slots:
    void samePagesAsBefore();
};

void TestScheduleViewPages::samePagesAsBefore() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    fillShop(folder);
    const QString pages = allPages(folder);
    QFile saved(sourcePath(QStringLiteral("tests/main/schedule/scheduleviewpages.%1.txt")
                               .arg(EngineOf(folder.db()) == Engine::SQLite ? QStringLiteral("sqlite")
                                                                             : QStringLiteral("postgresql"))));
    if (qEnvironmentVariableIsSet("TAVEX_SAVE_VIEWER_PAGES")) {
        QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saved.write(pages.toUtf8());
        return;
    }
    QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
    const QStringList expected = QString::fromUtf8(saved.readAll()).split(u'\n');
    const QStringList actual = pages.split(u'\n');
    // The first line that differs, with the view and load it belongs to.
    QString view, load;
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (actual.at(i).startsWith(QStringLiteral("view ")))
            view = actual.at(i);
        if (actual.at(i).startsWith(QStringLiteral("  load ")))
            load = actual.at(i);
        QVERIFY2(actual.at(i) == expected.at(i), qPrintable(QStringLiteral("%1 /%2 / line %3: [%4], before [%5]")
                                                               .arg(view, load)
                                                               .arg(i + 1)
                                                               .arg(actual.at(i), expected.at(i))));
    }
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(TestScheduleViewPages)
#include "tst_scheduleviewpages.moc"
