#include "ScheduleRules.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "LineWriter.h"
#include "ScheduleTime.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kHeadingPrefix = QStringLiteral("Job No.: ");

// A stored day as the state compares it: the ISO day, or empty; a QDate from one engine and text
// from the other read alike.
QVariant stateDay(const QVariant &value) {
    const QDate day = ReadStoredDate(value);
    return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant(QString());
}

std::optional<int> storedDay(const QVariant &value) {
    return value.isNull() ? std::nullopt : dayNumberOf(value);
}

QVariant viewValue(const QVariant &value) {
    return value.isNull() ? QVariant() : QVariant(value.toInt());
}

} // namespace

QString ScheduleRowTag(const ScheduleRowKey &key) {
    return QStringLiteral("%1;%2;%3;%4").arg(key.jobNo).arg(key.seqNo).arg(key.operNo).arg(key.operType);
}

std::optional<ScheduleRowKey> ScheduleRowKeyOf(const QString &tag) {
    const QStringList parts = tag.split(u';');
    if (parts.size() != 4)
        return std::nullopt;
    bool jobOk = false, seqOk = false, operOk = false;
    ScheduleRowKey key;
    key.jobNo = parts.at(0).toLongLong(&jobOk);
    key.seqNo = parts.at(1).toInt(&seqOk);
    key.operNo = parts.at(2).toLongLong(&operOk);
    key.operType = parts.at(3);
    if (!jobOk || !seqOk || !operOk)
        return std::nullopt;
    return key;
}

QString ScheduleHeadingCaption(qint64 jobNo) {
    return kHeadingPrefix + QString::number(jobNo);
}

std::optional<qint64> ScheduleHeadingJobNo(const QString &caption) {
    if (!caption.startsWith(kHeadingPrefix))
        return std::nullopt;
    bool ok = false;
    const qint64 jobNo = caption.mid(kHeadingPrefix.size()).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(jobNo) : std::nullopt;
}

namespace {

// The jobs a filter on Job names (a condition on Job's columns with its values), in JobNo order
// (descending when asked), with their operations, entries and states: three statements for any
// number of jobs, so an order's view costs a few round trips on a server. For a save's check the
// states alone are read (stateOnly): the operations and entries shown are left out, and with them
// the reading of every entry's texts, dates and times.
std::optional<QList<ScheduleJob>> readJobs(const QSqlDatabase &db, const QString &filter, const QVariantList &values,
                                           bool descending, QString *error, bool stateOnly = false) {
    const QStringList statements = ScheduleJobStatements(filter, descending);
    QSqlQuery query(db);
    if (!RunStatement(query, db, statements.at(0), values, error))
        return std::nullopt;
    QList<ScheduleJob> jobs;
    QHash<qint64, qsizetype> index;
    while (query.next()) {
        ScheduleJob job;
        job.jobNo = query.value(0).toLongLong();
        job.dateIn = storedDay(query.value(1));
        job.dueDate = storedDay(query.value(2));
        job.zoom = viewValue(query.value(3));
        job.period = viewValue(query.value(4));
        job.state.exists = true;
        job.state.dateIn = stateDay(query.value(1));
        job.state.dueDate = stateDay(query.value(2));
        index.insert(job.jobNo, jobs.size());
        jobs.append(job);
    }
    if (jobs.isEmpty())
        return jobs;
    // Every operation counts for the state; those without a catalogue row are not shown, as every
    // view of the schedule leaves them out.
    if (!RunStatement(query, db, statements.at(1), values, error))
        return std::nullopt;
    while (query.next()) {
        const auto at = index.constFind(query.value(0).toLongLong());
        if (at == index.constEnd())
            continue;
        ScheduleJob &job = jobs[*at];
        job.state.operations.append({query.value(1).toInt(), query.value(2).toLongLong()});
        if (stateOnly || query.value(8).isNull())
            continue;
        ScheduleOperation operation;
        operation.key = {job.jobNo, query.value(1).toInt(), query.value(2).toLongLong(), query.value(3).toString()};
        operation.description = query.value(4).toString();
        operation.estimate = query.value(5).toDouble();
        operation.status = query.value(6).toString();
        operation.located = query.value(7).toBool();
        job.operations.append(operation);
    }
    if (!RunStatement(query, db, statements.at(2), values, error))
        return std::nullopt;
    while (query.next()) {
        const auto at = index.constFind(query.value(0).toLongLong());
        if (at == index.constEnd())
            continue;
        ScheduleJob &job = jobs[*at];
        const qint64 id = query.value(1).toLongLong();
        const int seqNo = query.value(2).toInt();
        job.state.entries.append({id, seqNo});
        if (stateOnly)
            continue;
        // An entry whose SeqNo names no operation shown is never shown.
        ScheduleOperation *operation = nullptr;
        for (ScheduleOperation &candidate : job.operations) {
            if (candidate.key.seqNo == seqNo) {
                operation = &candidate;
                break;
            }
        }
        if (!operation)
            continue;
        ScheduleEntry entry;
        entry.id = id;
        entry.description = query.value(3).toString();
        entry.textAlign = query.value(4).toInt();
        entry.startDay = dayNumberOf(query.value(5)).value_or(0);
        entry.startMinute = minuteOfDayOf(query.value(6).toString()).value_or(0);
        entry.endDay = dayNumberOf(query.value(7)).value_or(0);
        entry.endMinute = minuteOfDayOf(query.value(8).toString()).value_or(0);
        operation->entries.append(entry);
    }
    return jobs;
}

} // namespace

QStringList ScheduleJobStatements(const QString &filter, bool descending) {
    const QString ofJobs = QStringLiteral("JobNo IN (SELECT JobNo FROM Job WHERE %1)").arg(filter);
    return {QStringLiteral("SELECT JobNo, JobDateIn, JobDueDate, ScheduleZoom, SchedulePeriod FROM Job "
                           "WHERE %1 ORDER BY JobNo%2")
                .arg(filter, descending ? QStringLiteral(" DESC") : QString()),
            QStringLiteral("SELECT JobOper.JobNo, JobOper.SeqNo, JobOper.OperNo, Operation.OperType, "
                           "Operation.Description, JobOper.EstOper, JobOper.Status, JobOper.OperLocated, "
                           "Operation.OperNo FROM JobOper LEFT JOIN Operation ON Operation.OperNo = "
                           "JobOper.OperNo WHERE JobOper.%1 ORDER BY JobOper.JobNo, JobOper.SeqNo, JobOper.ID")
                .arg(ofJobs),
            QStringLiteral("SELECT JobNo, ID, SeqNo, Description, TextAlign, StartDate, StartTime, EndDate, "
                           "EndTime FROM JobOperSchedule WHERE %1 ORDER BY JobNo, ID")
                .arg(ofJobs)};
}

QString ScheduleCustomersSql() {
    // One look-up of the (CustID, Shipped) index a customer, never a read of the shipped jobs of the
    // shop's history: the server turns an EXISTS into a join over every unshipped job, but runs a
    // scalar subquery with a LIMIT for each customer as it stands.
    return QStringLiteral("SELECT CustID, Company FROM Customer WHERE (SELECT 1 FROM Job WHERE Job.CustID = "
                          "Customer.CustID AND Job.Shipped = 0 LIMIT 1) = 1 ORDER BY Company");
}

QString ScheduleCustomerJobsSql() {
    return QStringLiteral("SELECT JobNo FROM Job WHERE CustID = ? AND Shipped = 0 ORDER BY JobNo");
}

QString ScheduleCustomerOrdersSql() {
    return QStringLiteral(
        "SELECT DISTINCT PONo FROM Job WHERE CustID = ? AND Shipped = 0 AND PONo IS NOT NULL ORDER BY PONo");
}

std::optional<qint64> ScheduleUnshippedJobCustomer(const QSqlDatabase &db, qint64 jobNo) {
    const std::optional<QVariant> custId =
        StatementValue(db, QStringLiteral("SELECT CustID FROM Job WHERE JobNo = ? AND Shipped = 0"), {jobNo});
    if (!custId || !custId->isValid() || custId->isNull() || custId->toLongLong() == 0)
        return std::nullopt;
    return custId->toLongLong();
}

std::optional<ScheduleJobState> ReadScheduleJobState(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    const std::optional<ScheduleJob> job = ReadScheduleJob(db, jobNo, error);
    if (!job)
        return std::nullopt;
    return job->state;
}

std::optional<ScheduleJob> ReadScheduleJob(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    const std::optional<QList<ScheduleJob>> jobs = readJobs(db, QStringLiteral("JobNo = ?"), {jobNo}, false, error);
    if (!jobs)
        return std::nullopt;
    if (!jobs->isEmpty())
        return jobs->first();
    ScheduleJob gone;
    gone.jobNo = jobNo;
    return gone;
}

std::optional<QList<ScheduleJob>> ReadScheduleOrder(const QSqlDatabase &db, qint64 custId, const QString &poNo,
                                                    QString *error) {
    return readJobs(db, QStringLiteral("PONo = ? AND CustID = ?"), {poNo, custId}, true, error);
}

std::optional<QList<std::pair<qint64, ScheduleJobState>>> ReadScheduleJobStates(const QSqlDatabase &db,
                                                                                 const QList<qint64> &jobNos,
                                                                                 QString *error) {
    QList<std::pair<qint64, ScheduleJobState>> states;
    // Many jobs to a statement; each filter binds its numbers once a statement.
    const int perStatement = qMax(1, qMin(500, MaxBoundValues(db)));
    for (qsizetype from = 0; from < jobNos.size(); from += perStatement) {
        const QList<qint64> part = jobNos.mid(from, perStatement);
        QVariantList values;
        for (const qint64 jobNo : part)
            values.append(jobNo);
        const QString filter =
            QStringLiteral("JobNo IN (%1)").arg(QStringList(part.size(), QStringLiteral("?")).join(u','));
        const std::optional<QList<ScheduleJob>> jobs = readJobs(db, filter, values, false, error, true);
        if (!jobs)
            return std::nullopt;
        for (const qint64 jobNo : part) {
            ScheduleJobState state;
            for (const ScheduleJob &job : *jobs)
                if (job.jobNo == jobNo)
                    state = job.state;
            states.append({jobNo, state});
        }
    }
    return states;
}

QString ScheduleEstimateText(const ScheduleOperation &operation, const QString &currencySymbol) {
    const QString amount = QString::number(operation.estimate, 'f', 2);
    return operation.key.operType.compare(u"C", Qt::CaseInsensitive) == 0 ? currencySymbol + amount : amount;
}

double ScheduleEstimateTotal(const QList<ScheduleJob> &jobs) {
    double total = 0;
    for (const ScheduleJob &job : jobs)
        for (const ScheduleOperation &operation : job.operations)
            total += operation.estimate;
    return total;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString jobSetTable(const QString &owner) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    // The owner names a table: only letters and digits reach the statement.
    return QStringLiteral("ScheduleSet") + (plain.match(owner).hasMatch() ? owner : QStringLiteral("Other"));
}

} // namespace

ScheduleJobSet::ScheduleJobSet(const QSqlDatabase &db, const QString &owner) : m_db(db), m_table(jobSetTable(owner)) {}

ScheduleJobSet::~ScheduleJobSet() {
    if (m_made)
        RunStatement(m_db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(m_table), {});
}

bool ScheduleJobSet::make(QString *error) {
    if (m_made)
        return true;
    if (!RunStatement(m_db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (JobNo BIGINT PRIMARY KEY)").arg(m_table),
                      {}, error))
        return false;
    m_made = true;
    return true;
}

bool ScheduleJobSet::clear(QString *error) {
    return make(error) && RunStatement(m_db, QStringLiteral("DELETE FROM %1").arg(m_table), {}, error);
}

bool ScheduleJobSet::fill(int firstDay, int lastDay, QString *error) {
    if (!clear(error))
        return false;
    const QString first = dateTextOf(firstDay);
    const QString last = dateTextOf(lastDay);
    if (RunStatement(m_db,
                     QStringLiteral("INSERT INTO %1 (JobNo) SELECT JobNo FROM Job WHERE Shipped = 0 AND "
                                    "((date(JobDateIn) >= ? AND date(JobDateIn) <= ?) OR "
                                    "(date(JobDateIn) <= ? AND date(JobDueDate) >= ?))")
                         .arg(m_table),
                     {first, last, first, first}, error))
        return true;
    clear();
    return false;
}

std::optional<QList<qint64>> ScheduleJobSet::jobNumbers(QString *error) const {
    if (!m_made)
        return QList<qint64>();
    QSqlQuery query(m_db);
    if (!RunStatement(query, m_db, QStringLiteral("SELECT JobNo FROM %1 ORDER BY JobNo").arg(m_table), {}, error))
        return std::nullopt;
    QList<qint64> numbers;
    while (query.next())
        numbers.append(query.value(0).toLongLong());
    return numbers;
}

// ---------------------------------------------------------------------------------------------

QStringList ScheduleZoomEntries() {
    return {QStringLiteral("200%"), QStringLiteral("100%"), QStringLiteral("50%"), QStringLiteral("33%")};
}

QStringList SchedulePeriodEntries() {
    return {QStringLiteral("Hours"), QStringLiteral("Days"), QStringLiteral("Weeks")};
}

ScheduleSize ScheduleSizeFor(int zoom, int period) {
    if (zoom < 0 || zoom > 3)
        zoom = 3;
    static const int widths[] = {120, 60, 30, 20};
    static const int parts[] = {12, 4, 2, 2};
    static const int scales[] = {10, 6, 3, 2};
    ScheduleSize size;
    size.divisionWidth = widths[zoom];
    size.zoomScale = scales[zoom];
    if (period == 0 || period == 1) {
        size.rulerDateFormat = period == 0 ? QStringLiteral("D, M n, Y") : QStringLiteral("M Y");
        size.periodScale = 10;
        size.divisionParts = parts[zoom];
    } else {
        size.rulerDateFormat = QStringLiteral("D, M n, Y");
        size.periodScale = 20;
        size.divisionParts = 1;
    }
    if (period == 0) {
        size.hourSettings = true;
        size.hourLabelOptionB = zoom <= 1;
        size.hourLabelOptionA = zoom <= 2;
        const bool full = zoom == 0 || zoom == 2;
        size.amText = full ? QStringLiteral("AM") : QStringLiteral("A");
        size.pmText = full ? QStringLiteral("PM") : QStringLiteral("P");
    }
    return size;
}

// ---------------------------------------------------------------------------------------------

QList<BarMove> ScheduleMultiMove(const QList<ScheduleRow> &rows, int row, int bar, const ScheduleExtent &before,
                                 const MultiMoveOptions &options) {
    if (!options.enabled || row < 1 || row > rows.size() || bar < 1 || bar > rows.at(row - 1).bars.size())
        return {};
    const ScheduleBar &dragged = rows.at(row - 1).bars.at(bar - 1);
    if (!dragged.isLive())
        return {};
    const ScheduleExtent &after = dragged.extent;
    if (after.length() != before.length() && !options.resize)
        return {};
    const int startMinuteShift = after.startMinute - before.startMinute;
    const int endMinuteShift = after.endMinute - before.endMinute;
    const int startDayShift = after.startDay - before.startDay;
    const int endDayShift = after.endDay - before.endDay;
    const qint64 reference = after.start();
    QList<BarMove> moves;
    for (int r = options.bySequence ? row : 1; r <= rows.size(); ++r) {
        const QList<ScheduleBar> &bars = rows.at(r - 1).bars;
        for (int b = 1; b <= bars.size(); ++b) {
            const ScheduleBar &other = bars.at(b - 1);
            if (!other.isLive() || (r == row && b == bar))
                continue;
            if (!options.bySequence && other.extent.start() <= reference)
                continue;
            const ScheduleExtent &e = other.extent;
            moves.append({r, b,
                          {e.startDay + startDayShift, e.startMinute + startMinuteShift, e.endDay + endDayShift,
                           e.endMinute + endMinuteShift}});
        }
    }
    return moves;
}

// ---------------------------------------------------------------------------------------------

namespace {

QString entryMessage(int bar, const QString &operation, qint64 jobNo, const QString &ending) {
    return QStringLiteral("Schedule entry %1 in operation %2 on Job %3%4").arg(bar).arg(operation).arg(jobNo).arg(ending);
}

const QString kBeforeDateIn = QStringLiteral(" cannot start before the job date in.");
const QString kAfterDueDate = QStringLiteral(" cannot extend after the job due date.");
const QString kOutsideRange = QStringLiteral(" cannot be placed outside the date in/due date range.");

bool overlapsBlackout(const ScheduleRow &row, int bar) {
    const ScheduleExtent &extent = row.bars.at(bar).extent;
    for (int other = 0; other < row.bars.size(); ++other) {
        const ScheduleBar &candidate = row.bars.at(other);
        if (other == bar || candidate.style == 0 || candidate.state == 2)
            continue;
        if (extent.start() < candidate.extent.end() && candidate.extent.start() < extent.end())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> ScheduleBoundsMessage(const QSqlDatabase &db, const ScheduleSave &save, QString *error) {
    if (save.kind == ScheduleViewKind::Job) {
        if (save.dateIn && save.dueDate && *save.dueDate < *save.dateIn)
            return QStringLiteral("The due date of Job %1 cannot be before its date in.").arg(save.jobNo);
        for (const ScheduleRow &row : save.rows) {
            for (int b = 0; b < row.bars.size(); ++b) {
                const ScheduleBar &bar = row.bars.at(b);
                if (!bar.isLive() || bar.extent.startDay == 0)
                    continue;
                if (bar.extent.startDay < save.firstDate)
                    return entryMessage(b + 1, row.caption, save.jobNo, kBeforeDateIn);
                if (bar.extent.endDay > save.lastDate)
                    return entryMessage(b + 1, row.caption, save.jobNo, kAfterDueDate);
            }
        }
        return std::nullopt;
    }
    // The dates of every job shown, read at once.
    QList<qint64> shown;
    for (const ScheduleRow &row : save.rows)
        if (row.heading)
            if (const std::optional<qint64> jobNo = ScheduleHeadingJobNo(row.caption))
                shown.append(*jobNo);
    QHash<qint64, std::pair<std::optional<int>, std::optional<int>>> dates;
    const int perStatement = qMax(1, qMin(500, MaxBoundValues(db)));
    for (qsizetype from = 0; from < shown.size(); from += perStatement) {
        const QList<qint64> part = shown.mid(from, perStatement);
        QVariantList values;
        for (const qint64 jobNo : part)
            values.append(jobNo);
        QSqlQuery query(db);
        if (!RunStatement(query, db,
                          QStringLiteral("SELECT JobNo, JobDateIn, JobDueDate FROM Job WHERE JobNo IN (%1)")
                              .arg(QStringList(part.size(), QStringLiteral("?")).join(u',')),
                          values, error))
            return std::nullopt;
        while (query.next())
            dates.insert(query.value(0).toLongLong(), {storedDay(query.value(1)), storedDay(query.value(2))});
    }
    qint64 jobNo = 0;
    std::optional<int> dateIn, dueDate;
    for (const ScheduleRow &row : save.rows) {
        if (row.heading) {
            jobNo = ScheduleHeadingJobNo(row.caption).value_or(0);
            // A job gone, or without dates, has nothing to check against.
            const auto found = dates.value(jobNo);
            dateIn = found.first;
            dueDate = found.second;
            continue;
        }
        for (int b = 0; b < row.bars.size(); ++b) {
            const ScheduleBar &bar = row.bars.at(b);
            if (!bar.isLive())
                continue;
            if (overlapsBlackout(row, b))
                return entryMessage(b + 1, row.caption, jobNo, kOutsideRange);
            if (dateIn && bar.extent.startDay < *dateIn)
                return entryMessage(b + 1, row.caption, jobNo, kBeforeDateIn);
            if (dueDate && bar.extent.endDay > *dueDate)
                return entryMessage(b + 1, row.caption, jobNo, kAfterDueDate);
        }
    }
    return std::nullopt;
}

QString ScheduleChangedMessage(qint64 jobNo) {
    return QStringLiteral("Another workstation has changed the schedule or the operations of Job %1 since it was "
                          "shown. Nothing was saved; press Cancel to see the job as it is now.")
        .arg(jobNo);
}

ScheduleSaveOutcome SaveSchedule(const QSqlDatabase &db, const ScheduleSave &save) {
    ScheduleSaveOutcome outcome;
    QString error;
    if (const std::optional<QString> refused = ScheduleBoundsMessage(db, save, &error)) {
        outcome.result = ScheduleSaveResult::Refused;
        outcome.message = *refused;
        return outcome;
    }
    if (!error.isEmpty()) {
        outcome.message = error;
        return outcome;
    }
    const auto failed = [&outcome, &error]() {
        outcome.result = ScheduleSaveResult::Failed;
        outcome.message = error;
        return outcome;
    };
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed();
    // Inside the write lock: what this window showed must still be what the database holds.
    QList<qint64> shown;
    for (const auto &loaded : save.loaded)
        shown.append(loaded.first);
    const auto now = ReadScheduleJobStates(db, shown, &error);
    if (!now)
        return failed();
    for (qsizetype i = 0; i < now->size(); ++i) {
        if (!(now->at(i).second == save.loaded.at(i).second)) {
            outcome.result = ScheduleSaveResult::Changed;
            outcome.message = ScheduleChangedMessage(now->at(i).first);
            return outcome;
        }
    }
    // Each job's loaded entries' rows go, and every live bar goes in as a new row under the key of
    // the row it stands in, many rows to a statement.
    QList<qint64> jobOrder;
    QHash<qint64, QList<qint64>> removed;
    QList<QVariantList> written;
    for (const ScheduleRow &row : save.rows) {
        if (row.heading)
            continue;
        const std::optional<ScheduleRowKey> key = ScheduleRowKeyOf(row.tag);
        if (!key)
            continue;
        if (!removed.contains(key->jobNo)) {
            jobOrder.append(key->jobNo);
            removed.insert(key->jobNo, {});
        }
        for (const ScheduleBar &bar : row.bars) {
            if (bar.isLive() && (save.kind == ScheduleViewKind::Order || bar.extent.startDay != 0))
                written.append({key->jobNo, key->seqNo, key->operNo, bar.text, bar.textAlign,
                                dateTextOf(bar.extent.startDay), timeTextOf(bar.extent.startMinute),
                                dateTextOf(bar.extent.endDay), timeTextOf(bar.extent.endMinute)});
            bool numbered = false;
            const qint64 id = bar.tag.toLongLong(&numbered);
            if (bar.isEntry() && numbered && id != 0)
                removed[key->jobNo].append(id);
        }
    }
    // The loaded rows of all jobs shown go together, many to a statement; an ID of a job not shown
    // is never deleted. Both lists are filled up to a power of two with their last value again, so a
    // save runs one of a few texts, kept prepared for the connection: a list of thousands of values
    // costs far more to prepare than to run.
    QList<qint64> ids;
    QVariantList jobValues;
    for (const qint64 jobNo : std::as_const(jobOrder)) {
        ids += removed.value(jobNo);
        jobValues.append(jobNo);
    }
    const auto padded = [](QVariantList values) {
        qsizetype size = 1;
        while (size < values.size())
            size *= 2;
        while (values.size() < size)
            values.append(values.constLast());
        return values;
    };
    if (!ids.isEmpty()) {
        jobValues = padded(jobValues);
        const QString ofJobs = QStringList(jobValues.size(), QStringLiteral("?")).join(u',');
        qsizetype perDelete = 1;
        while (perDelete * 2 <= qMin<qsizetype>(8192, MaxBoundValues(db) - jobValues.size()))
            perDelete *= 2;
        KeptStatement deleting(db);
        for (qsizetype from = 0; from < ids.size(); from += perDelete) {
            QVariantList values;
            for (const qint64 id : ids.mid(from, perDelete))
                values.append(id);
            values = padded(values);
            const qsizetype count = values.size();
            values += jobValues;
            if (!deleting.run(QStringLiteral("DELETE FROM JobOperSchedule WHERE ID IN (%1) AND JobNo IN (%2)")
                                  .arg(QStringList(count, QStringLiteral("?")).join(u','), ofJobs),
                              values, &error))
                return failed();
        }
    }
    if (!written.isEmpty() &&
        !InsertRows(db, QStringLiteral("JobOperSchedule"),
                    {QStringLiteral("JobNo"), QStringLiteral("SeqNo"), QStringLiteral("OperNo"),
                     QStringLiteral("Description"), QStringLiteral("TextAlign"), QStringLiteral("StartDate"),
                     QStringLiteral("StartTime"), QStringLiteral("EndDate"), QStringLiteral("EndTime")},
                    written, &error))
        return failed();
    if (save.kind == ScheduleViewKind::Job) {
        const auto day = [](const std::optional<int> &d) {
            return d ? StoredDate(QDate::fromJulianDay(*d)) : StoredDate(QDate());
        };
        if (!RunStatement(db,
                          QStringLiteral("UPDATE Job SET JobDateIn = ?, JobDueDate = ?, ScheduleZoom = ?, "
                                         "SchedulePeriod = ? WHERE JobNo = ?"),
                          {day(save.dateIn), day(save.dueDate),
                           save.zoom >= 0 ? QVariant(save.zoom) : QVariant(QMetaType(QMetaType::Int)),
                           save.period >= 0 ? QVariant(save.period) : QVariant(QMetaType(QMetaType::Int)), save.jobNo},
                          &error))
            return failed();
    }
    // The entries of the jobs shown went and came anew (the new rows' keys are not read back), and
    // the job view's job took its dates and view.
    if (!ids.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("JobOperSchedule"), ids, DataChange::Kind::Removed});
    if (!written.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("JobOperSchedule"), {}, DataChange::Kind::Added});
    if (save.kind == ScheduleViewKind::Job)
        AnnounceChange(db, QStringLiteral("Job"), save.jobNo);
    if (!CommitTransaction(transaction, &error))
        return failed();
    outcome.result = ScheduleSaveResult::Saved;
    return outcome;
}
