#pragma once

#include "ScheduleRules.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The schedule viewer's pages, without widgets: which groups (jobs, operations or departments) a
// page holds in each of the four views, their rows and bars, and where the next page continues.
// The viewer copies each page onto its chart. A page costs a fixed number of statements whatever
// its size: its groups, their operations, their entries.

enum class ScheduleViewMode { JobsAndOperations, OperationsOnly, JobsOnly, DepartmentOnly };

struct ScheduleViewOptions {
    ScheduleViewMode mode = ScheduleViewMode::JobsAndOperations;
    bool group = false;                 // "Group by Department" ("Operations Only")
    bool unscheduledJobs = false;       // "View Unscheduled Jobs"
    bool unscheduledOperations = false; // "View Unscheduled Operations"
};

enum class ScheduleViewColour { None, Red, Green };

// A bar of the viewer: an entry (its ID as the tag) or, in "Jobs Only", a job's span (no tag).
// State 3 marks a finished operation's entry.
struct ScheduleViewBar {
    ScheduleExtent extent;
    int state = 1;
    ScheduleViewColour colour = ScheduleViewColour::None;
    QString tag;
    bool operator==(const ScheduleViewBar &) const = default;
};

// A row: its list cells, whether it is a heading (bold) and whether its text is red.
struct ScheduleViewRow {
    QStringList cells;
    bool heading = false;
    bool red = false;
    QList<ScheduleViewBar> bars;
};

// A list column of a view, as the chart takes it (alignments: 1 right, 2 centre).
struct ScheduleViewColumn {
    QString caption;
    int width = 0;
    int align = 0;
    int headerAlign = 0;
};
QList<ScheduleViewColumn> ScheduleViewColumns(ScheduleViewMode mode);

// One load: the rows to append and, when the view sets them, the go-to lists' entries.
struct ScheduleViewPage {
    QList<ScheduleViewRow> rows;
    std::optional<QList<qint64>> jobList;
    std::optional<QStringList> departmentList;
};

// An entry read with one of its job operations (paired by JobNo and SeqNo) and that operation's
// department.
struct ScheduleViewEntry {
    qint64 id = 0;
    qint64 jobOperationId = 0;
    qint64 jobNo = 0;
    int seqNo = 0;
    qint64 operNo = 0;
    qint64 departmentId = 0;
    ScheduleViewBar bar;
};

// A statement a page ran, with its values in the order they were bound.
struct ScheduleViewStatement {
    QString sql;
    QVariantList values;
};

// Pages over a job set (the viewer's own), keeping where the next page continues.
class ScheduleViewPager {
public:
    ScheduleViewPager(const QSqlDatabase &db, const ScheduleJobSet &set) : m_db(db), m_set(set) {}

    ScheduleViewOptions options;

    // The rows of the next page: pageSize groups (with every further group whose key equals the
    // last one's, so the next page loses none), or, with goToJobNo ("Jobs and Operations") or
    // goToKey (the department or operation views), every group down or up to it. clearFirst starts
    // from the first group. nullopt with *error when a statement failed; the keys then stay.
    std::optional<ScheduleViewPage> loadViewerPage(int pageSize, qint64 goToJobNo, const QString &goToKey,
                                                   bool clearFirst, QString *error = nullptr);

    qint64 lastJobNo() const { return m_lastJobNo; }
    QString lastTextKey() const { return m_lastTextKey; }
    // The statements of the loads since the last one that started from the first group, in the
    // order they ran: what the pages on the chart cost.
    const QList<ScheduleViewStatement> &statements() const { return m_statements; }

private:
    std::optional<ScheduleViewPage> jobsAndOperations(int pageSize, qint64 goToJobNo, QString *error);
    std::optional<ScheduleViewPage> operationsOnly(int pageSize, const QString &goToKey, QString *error);
    std::optional<ScheduleViewPage> jobsOnly(int pageSize, QString *error);
    std::optional<ScheduleViewPage> departmentOnly(int pageSize, const QString &goToKey, QString *error);
    std::optional<QStringList> departmentList(QString *error);
    const QList<ScheduleViewEntry> *setEntries(QString *error);

    QSqlDatabase m_db;
    const ScheduleJobSet &m_set;
    qint64 m_lastJobNo = 0;
    QString m_lastTextKey;
    QList<ScheduleViewStatement> m_statements;
    // Every entry of the set with each of its job operations, in start order, read with the first
    // page of the operation and department views.
    std::optional<QList<ScheduleViewEntry>> m_setEntries;
};

// The job an entry belongs to (a pressed bar's tag); nullopt when no entry has that ID.
std::optional<qint64> ScheduleEntryJobNo(const QSqlDatabase &db, const QString &tag, QString *error = nullptr);

// What the schedule window shows, for the viewer to start on: the dates of its two date boxes (the
// job's date-in and due date, or the purchase-order view's start and end) and its zoom and period
// positions. The schedule window publishes it whenever one of them changes, and withdraws it as it
// closes; a viewer opening while it is published starts on it, else on the fortnight from today.
// A value handed over, not the window: the viewer opened by its name alone (from the schedule
// window's button, its chart menu or anywhere else) finds what the window shows without holding it.
struct ScheduleShownRange {
    QDate start;
    QDate end;
    int zoom = 1;
    int period = 1;
    bool operator==(const ScheduleShownRange &) const = default;
};
// Published only while both dates are there; nullopt withdraws it.
void PublishScheduleRange(const std::optional<ScheduleShownRange> &range);
std::optional<ScheduleShownRange> PublishedScheduleRange();
