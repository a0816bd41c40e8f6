#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The rules of the schedule windows, without widgets: what a job's or a purchase order's chart
// shows (read from the database), the chart settings of the zoom and period lists, the shift of
// the other bars when one is dragged (multi-move), the check that every entry lies in its job's
// dates, and the save of a chart in one transaction. The windows copy their chart into the plain
// rows below and back.
//
// Days are day numbers and times minutes of the day (ScheduleTime.h).

// ---------------------------------------------------------------------------------------------
// Rows and their keys

// The key of an operation row: the job operation it stands for. It travels with the row as the
// chart's RowTag, so saves, the multi-move and the entry dialogs find the operation without
// reading the row's caption or counting rows.
struct ScheduleRowKey {
    qint64 jobNo = 0;
    int seqNo = 0;
    qint64 operNo = 0;
    QString operType; // "C" for an outside contractor

    bool operator==(const ScheduleRowKey &) const = default;
};

// "JobNo;SeqNo;OperNo;OperType", and back; nullopt for a tag that is no row key (a heading row's
// empty tag).
QString ScheduleRowTag(const ScheduleRowKey &key);
std::optional<ScheduleRowKey> ScheduleRowKeyOf(const QString &tag);

// The caption of a purchase-order view's heading row, "Job No.: 17", and the job it names
// (nullopt when the caption is no such heading).
QString ScheduleHeadingCaption(qint64 jobNo);
std::optional<qint64> ScheduleHeadingJobNo(const QString &caption);

// ---------------------------------------------------------------------------------------------
// What a view shows

// One JobOperSchedule row: a bar of its operation's row.
struct ScheduleEntry {
    qint64 id = 0;
    int startDay = 0;
    int startMinute = 0;
    int endDay = 0;
    int endMinute = 0;
    QString description;
    int textAlign = 0;
};

// One job operation with its catalogue description and its entries in ID order.
struct ScheduleOperation {
    ScheduleRowKey key;
    QString description;
    double estimate = 0;
    QString status; // "F" finished, "D" suspended
    bool located = false;
    QList<ScheduleEntry> entries;
};

// What a save must find unchanged for one job shown: its entries (ID, SeqNo), its operations
// (SeqNo, OperNo) and its two dates, as read. Another workstation's save, a moved operation or a
// job gone since changes it.
struct ScheduleJobState {
    bool exists = false;
    QList<std::pair<qint64, int>> entries;
    QList<std::pair<int, qint64>> operations;
    QVariant dateIn;
    QVariant dueDate;

    bool operator==(const ScheduleJobState &) const = default;
};

// One job of a view: its dates (day numbers, nullopt when empty), its stored chart view (Null when
// never saved), its operations in SeqNo order (those without a catalogue row left out) and the
// state a save checks.
struct ScheduleJob {
    qint64 jobNo = 0;
    std::optional<int> dateIn;
    std::optional<int> dueDate;
    QVariant zoom;
    QVariant period;
    QList<ScheduleOperation> operations;
    ScheduleJobState state;
};

// The job of that number with its operations and entries; nullopt with *error when a read failed.
// A job that is not there gives a ScheduleJob whose state.exists is false.
std::optional<ScheduleJob> ReadScheduleJob(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr);
// The customer's jobs with that PO number, highest JobNo first, shipped ones included.
std::optional<QList<ScheduleJob>> ReadScheduleOrder(const QSqlDatabase &db, qint64 custId, const QString &poNo,
                                                    QString *error = nullptr);
// The state a save compares, read anew (state.exists false for a job not there).
std::optional<ScheduleJobState> ReadScheduleJobState(const QSqlDatabase &db, qint64 jobNo, QString *error = nullptr);
// The same for several jobs at once, in the order given.
std::optional<QList<std::pair<qint64, ScheduleJobState>>>
ReadScheduleJobStates(const QSqlDatabase &db, const QList<qint64> &jobNos, QString *error = nullptr);

// The statements those reads run, in their order: the jobs, their operations, their entries, each
// with the filter (a condition on Job's columns, its values bound once a statement) and the jobs in
// JobNo order (highest first when descending). ReadScheduleJob's filter is "JobNo = ?".
QStringList ScheduleJobStatements(const QString &filter, bool descending);

// The schedule window's look-ups: the customers with an unshipped job (CustID, Company, by
// company), and one customer's unshipped jobs and their purchase-order numbers (CustID bound).
QString ScheduleCustomersSql();
QString ScheduleCustomerJobsSql();
QString ScheduleCustomerOrdersSql();
// The customer of a job that is not shipped, which the window opens on; nullopt for a shipped job,
// one without a customer or one not there (and when the read failed).
std::optional<qint64> ScheduleUnshippedJobCustomer(const QSqlDatabase &db, qint64 jobNo);

// The "Est. Hours" cell of an operation: "2.50", or "$125.00" for an outside contractor.
QString ScheduleEstimateText(const ScheduleOperation &operation, const QString &currencySymbol);
// The sum of the estimates the "Est. Hours" column is shown for (shown when it is not 0).
double ScheduleEstimateTotal(const QList<ScheduleJob> &jobs);

// ---------------------------------------------------------------------------------------------
// The job set of a load view

// The unshipped jobs active in a window of days, kept in a TEMP table of the connection named for
// its owner ("ScheduleSet" followed by the owner's name, letters and digits only), so that two
// windows on one connection (an entry dialog and the viewer) each keep their own set, and no
// workstation replaces another's. A job is active when its date-in falls in the window or the
// window's first day lies between its date-in and its due date. The table goes with the object.
class ScheduleJobSet {
public:
    ScheduleJobSet(const QSqlDatabase &db, const QString &owner);
    ~ScheduleJobSet();
    ScheduleJobSet(const ScheduleJobSet &) = delete;
    ScheduleJobSet &operator=(const ScheduleJobSet &) = delete;

    // The table's name, for statements that join it.
    QString tableName() const { return m_table; }
    // Replaces the set by the jobs active from firstDay to lastDay; false with *error on failure
    // (the set is then empty).
    bool fill(int firstDay, int lastDay, QString *error = nullptr);
    // Empties the set.
    bool clear(QString *error = nullptr);
    // The job numbers of the set, in order.
    std::optional<QList<qint64>> jobNumbers(QString *error = nullptr) const;

private:
    bool make(QString *error);

    QSqlDatabase m_db;
    QString m_table;
    bool m_made = false;
};

// ---------------------------------------------------------------------------------------------
// Zoom and period

// The zoom list's and the period list's entries, in the order of their positions.
QStringList ScheduleZoomEntries();   // "200%", "100%", "50%", "33%"
QStringList SchedulePeriodEntries(); // "Hours", "Days", "Weeks"

// The chart settings of a zoom position (0 to 3; anything else reads as 3) and a period position
// (0 hours, 1 days, 2 weeks; anything else reads as weeks). The four hour-ruler settings are given
// for hours only: the other periods leave them as the chart has them.
struct ScheduleSize {
    QString rulerDateFormat;
    int periodScale = 0;
    int divisionWidth = 0;
    int divisionParts = 0;
    int zoomScale = 0;
    bool hourSettings = false;
    bool hourLabelOptionB = false;
    bool hourLabelOptionA = false;
    QString amText;
    QString pmText;
};
ScheduleSize ScheduleSizeFor(int zoom, int period);

// Writes the settings of that zoom and period into a chart (every window with a gantt chart has
// its own), in the order the ruler takes them; RulerDivision is not written.
template <class Chart> void SetSchedSize(Chart &chart, int zoom, int period) {
    const ScheduleSize size = ScheduleSizeFor(zoom, period);
    chart.setRulerDateFormat(size.rulerDateFormat);
    if (period != 0 && period != 1)
        chart.setDivisionParts(size.divisionParts);
    chart.setPeriodScale(size.periodScale);
    chart.setDivisionWidth(size.divisionWidth);
    if (size.hourSettings) {
        chart.setHourLabelOptionB(size.hourLabelOptionB);
        chart.setHourLabelOptionA(size.hourLabelOptionA);
        chart.setAmText(size.amText);
        chart.setPmText(size.pmText);
    }
    if (period == 0 || period == 1)
        chart.setDivisionParts(size.divisionParts);
    chart.setZoomScale(size.zoomScale);
}

// A choice in a chart window's period list ("Display"), the same in every window with a chart: the
// chart's RulerDivision takes the period (0 hours, 1 days, 2 weeks), then SetSchedSize writes the
// settings of the zoom and that period. No period chosen (-1, a list still being filled) leaves the
// division as it is.
template <class Chart> void SetSchedPeriod(Chart &chart, int zoom, int period) {
    if (period >= 0)
        chart.setRulerDivision(period);
    SetSchedSize(chart, zoom, period);
}

// ---------------------------------------------------------------------------------------------
// The chart as the rules see it

struct ScheduleExtent {
    int startDay = 0;
    int startMinute = 0;
    int endDay = 0;
    int endMinute = 0;

    qint64 start() const { return qint64(startDay) * 1440 + startMinute; }
    qint64 end() const { return qint64(endDay) * 1440 + endMinute; }
    qint64 length() const { return end() - start(); }
    bool operator==(const ScheduleExtent &) const = default;
};

// A bar of the chart: style 0 an entry, another style a blackout bar; state 2 marks an entry
// deleted and not yet saved. The tag holds the entry's ID, empty for a bar never saved.
struct ScheduleBar {
    ScheduleExtent extent;
    QString text;
    int textAlign = 0;
    QString tag;
    int style = 0;
    int state = 1;

    bool isEntry() const { return style == 0; }
    bool isLive() const { return style == 0 && state != 2; }
};

// A row of the chart: its caption (list column 1), whether it is a purchase-order view's heading
// row, its key (RowTag) and its bars in index order.
struct ScheduleRow {
    QString caption;
    bool heading = false;
    QString tag;
    QList<ScheduleBar> bars;
};

// ---------------------------------------------------------------------------------------------
// Multi-move

struct MultiMoveOptions {
    bool enabled = false;    // "Enable Multi-Move"
    bool resize = true;      // "Enable Multi-Resize"
    bool bySequence = true;  // "Move By Sequence", else "Move By Date"
};

struct BarMove {
    int row = 0; // from 1
    int bar = 0; // from 1
    ScheduleExtent extent;
    bool operator==(const BarMove &) const = default;
};

// The other bars that follow the bar (row, bar), counted from 1, dragged from `before` to where
// the rows now hold it: with "Move By Sequence" every other entry of its row and the rows below,
// with "Move By Date" every entry of any row that starts strictly after the dragged bar's new
// start. Each start moves by the dragged start's shift and each end by its end's, day and minute
// apart (a minute outside the day is the chart's to fold). Blackout bars, deleted entries and the
// dragged bar never move; nothing moves unless the options allow it (a resize only with
// "Enable Multi-Resize").
QList<BarMove> ScheduleMultiMove(const QList<ScheduleRow> &rows, int row, int bar, const ScheduleExtent &before,
                                 const MultiMoveOptions &options);

// ---------------------------------------------------------------------------------------------
// Checking and saving

enum class ScheduleViewKind { Job, Order };

// What a save writes: the chart, the view it shows and, per job shown, the state read with it.
// The job view's chart spans the job's dates (firstDate, lastDate); the job's fields are written
// from dateIn, dueDate, zoom and period. An order view writes no Job row.
struct ScheduleSave {
    ScheduleViewKind kind = ScheduleViewKind::Job;
    qint64 jobNo = 0; // the job view's job
    QList<ScheduleRow> rows;
    QList<std::pair<qint64, ScheduleJobState>> loaded;
    int firstDate = 0;
    int lastDate = 0;
    std::optional<int> dateIn;
    std::optional<int> dueDate;
    int zoom = -1;
    int period = -1;
};

// The message for the first entry outside its job's dates (row by row, then by bar index), e.g.
// "Schedule entry 1 in operation Anodize on Job 17 cannot extend after the job due date.", or for
// a due date before the date-in; nullopt when every live entry lies within. An order view's jobs'
// dates are read from the database (a job gone or without dates has nothing to check against).
std::optional<QString> ScheduleBoundsMessage(const QSqlDatabase &db, const ScheduleSave &save,
                                             QString *error = nullptr);

enum class ScheduleSaveResult {
    Saved,
    Refused, // an entry outside its job's dates: message() says which
    Changed, // another workstation changed a job shown: nothing written
    Failed,  // a statement failed: nothing written, message() says why
};

struct ScheduleSaveOutcome {
    ScheduleSaveResult result = ScheduleSaveResult::Failed;
    QString message;
};

// The sentence for a job another workstation changed since it was shown.
QString ScheduleChangedMessage(qint64 jobNo);

// Checks and writes the chart in one transaction: each live entry becomes a new JobOperSchedule
// row under its row's key, every loaded entry's row is deleted, and the job view's Job row gets its
// dates (ISO days) and chart view. Before writing, each job's state is read again inside the
// transaction; if one differs from what was loaded, nothing is written.
ScheduleSaveOutcome SaveSchedule(const QSqlDatabase &db, const ScheduleSave &save);
