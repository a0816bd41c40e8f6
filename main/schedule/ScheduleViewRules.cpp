#include "ScheduleViewRules.h"

#include "RowReader.h"
#include "ScheduleTime.h"
#include "Statements.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The schedule window's published range; one schedule window is open at a time.
std::optional<ScheduleShownRange> &publishedRange() {
    static std::optional<ScheduleShownRange> range;
    return range;
}

// Runs a page's statements on the viewer's connection and keeps each with its values.
struct PageReader {
    QSqlDatabase db;
    QList<ScheduleViewStatement> *kept;
    bool run(RowReader &rows, const QString &sql, const QVariantList &values, QString *error) const {
        kept->append({sql, values});
        return rows.run(sql, values, error);
    }
};

// Whether the rows were read to their end; a failure on the way is the page's, in *error: a page
// cut short would pass for the whole of it.
bool readToEnd(const RowReader &rows, QString *error) {
    if (!rows.failed())
        return true;
    SetError(error, rows.error());
    return false;
}

ScheduleViewBar entryBar(qint64 id, const ScheduleExtent &extent, const QString &status, bool located) {
    ScheduleViewBar bar;
    bar.extent = extent;
    bar.tag = QString::number(id);
    const QStringView code = QStringView(status).trimmed();
    if (code.compare(u"F", Qt::CaseInsensitive) == 0)
        bar.state = 3;
    else if (code.compare(u"D", Qt::CaseInsensitive) == 0)
        bar.colour = ScheduleViewColour::Red;
    if (located)
        bar.colour = ScheduleViewColour::Green;
    return bar;
}

// The entries of the set's jobs that a condition on s (the set), e (JobOperSchedule), jo (JobOper)
// and o (Operation) names (all of them without one), each with every job operation of its JobNo
// and SeqNo, in start order (day, minute, entry, job operation); an entry without its job
// operation or with dates that do not read gets no bar. The set leads: its jobs' entries by their
// job, each entry's job operations by job and sequence number (never the job operations of an
// operation: the unary plus keeps both engines from that index), so a page costs what the set
// holds, however long the shop's history. The rows are put in order here rather than by the
// database: a page of the whole schedule is 20,000 entries, which the database would sort with
// every value it reads, while here they are sorted by the day and minute already read for their
// bars. The stored times are read here too, by minuteOfDayOf (the database's MINUTEOFDAY is the
// same reading): a server spends several microseconds on each of its calls, over a whole schedule
// more than on the rest of the statement.
std::optional<QList<ScheduleViewEntry>> readEntries(const PageReader &reader, const QString &set,
                                                    const QString &condition, const QVariantList &values,
                                                    QString *error) {
    RowReader query(reader.db);
    if (!reader.run(query,
                    QStringLiteral("SELECT e.ID, jo.ID, e.JobNo, e.SeqNo, e.StartDate, e.StartTime, "
                                   "e.EndDate, e.EndTime, jo.OperNo, jo.Status, jo.OperLocated, "
                                   "o.OperDepartment_ID FROM %1 s "
                                   "CROSS JOIN JobOperSchedule e CROSS JOIN JobOper jo CROSS JOIN Operation o "
                                   "WHERE e.JobNo = s.JobNo AND jo.JobNo = e.JobNo AND jo.SeqNo = e.SeqNo "
                                   "AND o.OperNo = +jo.OperNo%2")
                        .arg(set, condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition)),
                    values, error))
        return std::nullopt;
    QList<ScheduleViewEntry> entries;
    while (query.next()) {
        const std::optional<int> startDay = dayNumberOf(query.value(4));
        const std::optional<int> endDay = dayNumberOf(query.value(6));
        if (!startDay || !endDay)
            continue;
        ScheduleViewEntry entry;
        entry.id = query.value(0).toLongLong();
        entry.jobOperationId = query.value(1).toLongLong();
        entry.jobNo = query.value(2).toLongLong();
        entry.seqNo = query.value(3).toInt();
        entry.operNo = query.value(8).toLongLong();
        entry.departmentId = query.value(11).toLongLong();
        // A time that does not read is the day's start.
        const ScheduleExtent extent{*startDay, minuteOfDayOf(query.value(5).toString()).value_or(0), *endDay,
                                    minuteOfDayOf(query.value(7).toString()).value_or(0)};
        entry.bar = entryBar(entry.id, extent, query.value(9).toString(), query.value(10).toBool());
        entries.append(std::move(entry));
    }
    if (!readToEnd(query, error))
        return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const ScheduleViewEntry &a, const ScheduleViewEntry &b) {
        const ScheduleExtent &x = a.bar.extent;
        const ScheduleExtent &y = b.bar.extent;
        return std::tie(x.startDay, x.startMinute, a.id, a.jobOperationId) <
               std::tie(y.startDay, y.startMinute, b.id, b.jobOperationId);
    });
    return entries;
}

// Of the entries read, those a page holds: each entry once, with the first of its job operations
// that the page keeps (an entry whose sequence number has two operations shows under the first of
// them a page holds). An entry's rows stand together, as they start alike.
template <typename Keeps>
QList<ScheduleViewEntry> firstOfEach(const QList<ScheduleViewEntry> &read, Keeps keeps) {
    QList<ScheduleViewEntry> entries;
    qint64 last = 0;
    bool any = false;
    for (const ScheduleViewEntry &entry : read) {
        if ((any && entry.id == last) || !keeps(entry))
            continue;
        entries.append(entry);
        last = entry.id;
        any = true;
    }
    return entries;
}

// "The operation occurs in a schedule entry" (an entry whose job operation, by job and sequence
// number, is of it), for the Operation row under that alias. An entry carries its operation's
// number too, the same as its job operation's wherever the schedule window wrote it, so the first
// test finds an entry through the entries' own index on it; only an operation without such an
// entry walks its job operations for one. Each looks the other table up row by row in a scalar
// subquery of its own (the first by job and sequence number alone: the unary plus keeps SQLite from
// its operation's index), and none is an EXISTS or a join, so that no engine turns the test into a
// walk of an operation's whole history of job operations or a hash over either table.
QString scheduledOperation(const QString &alias) {
    return QStringLiteral("((SELECT se.ID FROM JobOperSchedule se WHERE se.OperNo = %1.OperNo AND (SELECT sj.ID FROM "
                          "JobOper sj WHERE sj.JobNo = se.JobNo AND sj.SeqNo = se.SeqNo AND +sj.OperNo = se.OperNo "
                          "LIMIT 1) IS NOT NULL LIMIT 1) IS NOT NULL "
                          "OR (SELECT sj.ID FROM JobOper sj WHERE sj.OperNo = %1.OperNo AND (SELECT se.ID FROM "
                          "JobOperSchedule se WHERE se.JobNo = sj.JobNo AND se.SeqNo = sj.SeqNo LIMIT 1) IS NOT NULL "
                          "LIMIT 1) IS NOT NULL)")
        .arg(alias);
}

// "The job has a schedule entry", for the job number under that name; by the entries' index on
// their job, a row of the set at a time.
QString scheduledJob(const QString &jobNo) {
    return QStringLiteral("(SELECT e.ID FROM JobOperSchedule e WHERE e.JobNo = %1 LIMIT 1) IS NOT NULL").arg(jobNo);
}

struct Filter {
    QString sql;
    QVariantList values;
};

// The departments of a page (alias d): after the last key, then up to the go-to key, or up to the
// last of pageSize departments (so equal names come together).
Filter departmentFilter(const QString &after, const QString &goToKey, int pageSize) {
    Filter filter{QStringLiteral("d.Department IS NOT NULL"), {}};
    if (!after.isEmpty()) {
        filter.sql += QStringLiteral(" AND d.Department > ?");
        filter.values << after;
    }
    if (!goToKey.isEmpty()) {
        filter.sql += QStringLiteral(" AND d.Department <= ?");
        filter.values << goToKey;
        return filter;
    }
    filter.sql += QStringLiteral(" AND d.Department <= (SELECT MAX(t.Department) FROM (SELECT d2.Department FROM "
                                 "OperDepartment d2 WHERE d2.Department IS NOT NULL%1 ORDER BY d2.Department "
                                 "LIMIT ?) t)")
                      .arg(after.isEmpty() ? QString() : QStringLiteral(" AND d2.Department > ?"));
    if (!after.isEmpty())
        filter.values << after;
    filter.values << pageSize;
    return filter;
}

// The operations of an ungrouped page (alias o), by the same rule on Description; an empty
// description never sorts after the (possibly empty) last key. Unless unscheduled, the page counts
// only scheduled operations, but the filter leaves the test on o itself to the caller: every
// entry's own operation passes it.
Filter operationFilter(const QString &after, const QString &goToKey, int pageSize, bool unscheduled) {
    // A null text would bind as Null, which nothing sorts after.
    const QString from = after.isEmpty() ? QStringLiteral("") : after;
    Filter filter{QStringLiteral("o.Description > ?"), {from}};
    if (!goToKey.isEmpty()) {
        filter.sql += QStringLiteral(" AND o.Description <= ?");
        filter.values << goToKey;
        return filter;
    }
    filter.sql += QStringLiteral(" AND o.Description <= (SELECT MAX(t.Description) FROM (SELECT o2.Description FROM "
                                 "Operation o2 WHERE o2.Description > ?%1 ORDER BY o2.Description LIMIT ?) t)")
                      .arg(unscheduled ? QString() : QStringLiteral(" AND ") + scheduledOperation(QStringLiteral("o2")));
    filter.values << from << pageSize;
    return filter;
}

// The departments of a page, in name order, and the condition that picks their operations (alias
// o), bound with values.
struct PageDepartments {
    QList<std::pair<qint64, QString>> departments;
    QString ofDepartments;
    QVariantList values;
};

std::optional<PageDepartments> readDepartments(const PageReader &reader, const QString &after, const QString &goToKey,
                                               int pageSize, QString *error) {
    const Filter filter = departmentFilter(after, goToKey, pageSize);
    RowReader query(reader.db);
    if (!reader.run(query,
                    QStringLiteral("SELECT d.ID, d.Department FROM OperDepartment d WHERE %1 ORDER BY d.Department, d.ID")
                        .arg(filter.sql),
                    filter.values, error))
        return std::nullopt;
    PageDepartments page{
        {}, QStringLiteral("o.OperDepartment_ID IN (SELECT d.ID FROM OperDepartment d WHERE %1)").arg(filter.sql),
        filter.values};
    while (query.next())
        page.departments.append({query.value(0).toLongLong(), query.value(1).toString()});
    if (!readToEnd(query, error))
        return std::nullopt;
    return page;
}

struct PageOperation {
    qint64 operNo = 0;
    QString description;
    qint64 departmentId = 0;
};

std::optional<QList<PageOperation>> readOperations(const PageReader &reader, const QString &condition,
                                                   const QVariantList &values, QString *error) {
    RowReader query(reader.db);
    if (!reader.run(query,
                      QStringLiteral("SELECT o.OperNo, o.Description, o.OperDepartment_ID FROM Operation o WHERE %1 "
                                     "ORDER BY o.Description, o.OperNo")
                          .arg(condition),
                      values, error))
        return std::nullopt;
    QList<PageOperation> operations;
    while (query.next())
        operations.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong()});
    if (!readToEnd(query, error))
        return std::nullopt;
    return operations;
}

// Keeps the entries under the page's departments.
auto ofDepartments(const QList<std::pair<qint64, QString>> &departments) {
    QSet<qint64> ids;
    for (const auto &department : departments)
        ids.insert(department.first);
    return [ids](const ScheduleViewEntry &entry) { return ids.contains(entry.departmentId); };
}

ScheduleViewRow operationRow(qint64 operNo, const QString &description, const QList<ScheduleViewEntry> &entries) {
    ScheduleViewRow row;
    row.cells = QStringList{QString::number(operNo), description};
    for (const ScheduleViewEntry &entry : entries)
        if (entry.operNo == operNo)
            row.bars.append(entry.bar);
    return row;
}

} // namespace

QList<ScheduleViewColumn> ScheduleViewColumns(ScheduleViewMode mode) {
    switch (mode) {
    case ScheduleViewMode::JobsAndOperations:
    case ScheduleViewMode::OperationsOnly:
        return {{QStringLiteral("#"), 30, 2, 0}, {QStringLiteral("Operation"), 100, 2, 2}};
    case ScheduleViewMode::JobsOnly:
        return {{QStringLiteral("Job No."), 130, 1, 2}};
    case ScheduleViewMode::DepartmentOnly:
        break;
    }
    return {{QStringLiteral("Department"), 130, 2, 2}};
}

std::optional<ScheduleViewPage> ScheduleViewPager::loadViewerPage(int pageSize, qint64 goToJobNo,
                                                                  const QString &goToKey, bool clearFirst,
                                                                  QString *error) {
    if (clearFirst) {
        m_lastJobNo = 0;
        m_lastTextKey.clear();
        m_statements.clear();
        m_setEntries.reset();
    }
    switch (options.mode) {
    case ScheduleViewMode::JobsAndOperations:
        return jobsAndOperations(pageSize, goToJobNo, error);
    case ScheduleViewMode::OperationsOnly:
        return operationsOnly(pageSize, goToKey, error);
    case ScheduleViewMode::JobsOnly:
        return jobsOnly(pageSize, error);
    case ScheduleViewMode::DepartmentOnly:
        break;
    }
    return departmentOnly(pageSize, goToKey, error);
}

std::optional<ScheduleViewPage> ScheduleViewPager::jobsAndOperations(int pageSize, qint64 goToJobNo,
                                                                     QString *error) {
    const QString set = m_set.tableName();
    const QString scheduled = scheduledJob(QStringLiteral("s.JobNo"));
    ScheduleViewPage page;
    RowReader query(m_db);
    if (!PageReader{m_db, &m_statements}.run(query,
                      QStringLiteral("SELECT s.JobNo FROM %1 s%2 ORDER BY s.JobNo DESC")
                          .arg(set, options.unscheduledJobs ? QString() : QStringLiteral(" WHERE ") + scheduled),
                      {}, error))
        return std::nullopt;
    QList<qint64> jobList;
    while (query.next())
        jobList.append(query.value(0).toLongLong());
    if (!readToEnd(query, error))
        return std::nullopt;
    page.jobList = jobList;

    QString condition = options.unscheduledJobs ? QStringLiteral("1 = 1") : scheduled;
    QVariantList values;
    if (m_lastJobNo != 0) {
        condition += QStringLiteral(" AND s.JobNo < ?");
        values << m_lastJobNo;
    }
    if (goToJobNo != 0) {
        condition += QStringLiteral(" AND s.JobNo >= ?");
        values << goToJobNo;
    } else {
        values << pageSize;
    }
    if (!PageReader{m_db, &m_statements}.run(query,
                      QStringLiteral("SELECT s.JobNo FROM %1 s WHERE %2 ORDER BY s.JobNo DESC%3")
                          .arg(set, condition, goToJobNo != 0 ? QString() : QStringLiteral(" LIMIT ?")),
                      values, error))
        return std::nullopt;
    QList<qint64> jobs;
    while (query.next())
        jobs.append(query.value(0).toLongLong());
    if (!readToEnd(query, error))
        return std::nullopt;
    if (jobs.isEmpty())
        return page;
    const QVariantList range{jobs.last(), jobs.first()};

    struct Operation {
        qint64 jobNo;
        int seqNo;
        qint64 operNo;
        QString description;
    };
    // The page's jobs of the set first, then their job operations by job.
    if (!PageReader{m_db, &m_statements}.run(query,
                      QStringLiteral("SELECT jo.JobNo, jo.SeqNo, o.OperNo, o.Description FROM %1 s "
                                     "CROSS JOIN JobOper jo CROSS JOIN Operation o WHERE jo.JobNo = s.JobNo "
                                     "AND o.OperNo = +jo.OperNo AND s.JobNo >= ? AND s.JobNo <= ? "
                                     "ORDER BY jo.JobNo DESC, jo.SeqNo, jo.ID")
                          .arg(set),
                      range, error))
        return std::nullopt;
    QHash<qint64, QList<Operation>> operations;
    while (query.next()) {
        const qint64 jobNo = query.value(0).toLongLong();
        operations[jobNo].append({jobNo, query.value(1).toInt(), query.value(2).toLongLong(), query.value(3).toString()});
    }
    if (!readToEnd(query, error))
        return std::nullopt;
    // The page's range on the entries' own job number as well: with it the server reads the page's
    // entries by their index, where the set's range alone let it hash the whole schedule against
    // the set on a long history.
    const std::optional<QList<ScheduleViewEntry>> read =
        readEntries(PageReader{m_db, &m_statements}, set,
                    QStringLiteral("s.JobNo >= ? AND s.JobNo <= ? AND e.JobNo >= ? AND e.JobNo <= ?"), range + range,
                    error);
    if (!read)
        return std::nullopt;
    const QList<ScheduleViewEntry> entries = firstOfEach(*read, [](const ScheduleViewEntry &) { return true; });

    for (const qint64 jobNo : jobs) {
        ScheduleViewRow heading;
        heading.cells = QStringList{ScheduleHeadingCaption(jobNo)};
        heading.heading = true;
        heading.red = true;
        page.rows.append(heading);
        // Each entry is drawn once, on the first operation row of its sequence number.
        QSet<int> drawn;
        for (const Operation &operation : operations.value(jobNo)) {
            ScheduleViewRow row;
            row.cells = QStringList{QString::number(operation.operNo), operation.description};
            if (!drawn.contains(operation.seqNo)) {
                drawn.insert(operation.seqNo);
                for (const ScheduleViewEntry &entry : entries)
                    if (entry.jobNo == jobNo && entry.seqNo == operation.seqNo)
                        row.bars.append(entry.bar);
            }
            if (!row.bars.isEmpty() || options.unscheduledOperations)
                page.rows.append(row);
        }
    }
    m_lastJobNo = jobs.last();
    return page;
}

std::optional<QStringList> ScheduleViewPager::departmentList(QString *error) {
    RowReader query(m_db);
    if (!PageReader{m_db, &m_statements}.run(query,
                      QStringLiteral("SELECT Department FROM OperDepartment WHERE Department IS NOT NULL "
                                     "ORDER BY Department, ID"),
                      {}, error))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    if (!readToEnd(query, error))
        return std::nullopt;
    return names;
}

// The operation and department views show each entry under its operation or department, so a
// page's entries are those of its groups. Finding them walks all the set's entries on either
// engine, whatever the groups (neither an operation's nor a department's entries can be found
// through the set without it), so the first page reads them all, and the pages after it, which a
// chart whose rows all fit asks for at once, take theirs from what it read.
const QList<ScheduleViewEntry> *ScheduleViewPager::setEntries(QString *error) {
    if (!m_setEntries) {
        std::optional<QList<ScheduleViewEntry>> read =
            readEntries(PageReader{m_db, &m_statements}, m_set.tableName(), QString(), {}, error);
        if (!read)
            return nullptr;
        m_setEntries = std::move(read);
    }
    return &*m_setEntries;
}

std::optional<ScheduleViewPage> ScheduleViewPager::operationsOnly(int pageSize, const QString &goToKey,
                                                                  QString *error) {
    ScheduleViewPage page;
    if (!options.group) {
        const Filter filter = operationFilter(m_lastTextKey, goToKey, pageSize, options.unscheduledOperations);
        const std::optional<QList<PageOperation>> operations = readOperations(
            PageReader{m_db, &m_statements},
            options.unscheduledOperations ? filter.sql
                                          : filter.sql + QStringLiteral(" AND ") + scheduledOperation(QStringLiteral("o")),
            filter.values, error);
        if (!operations)
            return std::nullopt;
        if (operations->isEmpty())
            return page;
        const QList<ScheduleViewEntry> *all = setEntries(error);
        if (!all)
            return std::nullopt;
        QSet<qint64> shown;
        for (const PageOperation &operation : *operations)
            shown.insert(operation.operNo);
        const QList<ScheduleViewEntry> entries =
            firstOfEach(*all, [&](const ScheduleViewEntry &entry) { return shown.contains(entry.operNo); });
        for (const PageOperation &operation : *operations)
            page.rows.append(operationRow(operation.operNo, operation.description, entries));
        m_lastTextKey = operations->last().description;
        return page;
    }

    const std::optional<QStringList> names = departmentList(error);
    if (!names)
        return std::nullopt;
    page.departmentList = *names;
    const PageReader reader{m_db, &m_statements};
    const std::optional<PageDepartments> read = readDepartments(reader, m_lastTextKey, goToKey, pageSize, error);
    if (!read)
        return std::nullopt;
    if (read->departments.isEmpty())
        return page;
    const std::optional<QList<PageOperation>> operations = readOperations(
        reader,
        options.unscheduledOperations
            ? read->ofDepartments
            : read->ofDepartments + QStringLiteral(" AND ") + scheduledOperation(QStringLiteral("o")),
        read->values, error);
    if (!operations)
        return std::nullopt;
    const QList<ScheduleViewEntry> *all = setEntries(error);
    if (!all)
        return std::nullopt;
    const QList<ScheduleViewEntry> entries = firstOfEach(*all, ofDepartments(read->departments));
    for (const auto &[id, name] : read->departments) {
        ScheduleViewRow heading;
        heading.cells = QStringList{name};
        heading.heading = true;
        heading.red = true;
        page.rows.append(heading);
        for (const PageOperation &operation : *operations)
            if (operation.departmentId == id)
                page.rows.append(operationRow(operation.operNo, operation.description, entries));
    }
    m_lastTextKey = read->departments.last().second;
    return page;
}

std::optional<ScheduleViewPage> ScheduleViewPager::jobsOnly(int pageSize, QString *error) {
    // The jobs of the applied date window (the set), not shipped since; the first page is the
    // page size, the next takes all the rest. The set leads and each of its jobs is read by its
    // number in scalar subqueries, which no engine turns into a scan of every job.
    const QString ofJob = QStringLiteral("(SELECT j.%1 FROM Job j WHERE j.JobNo = s.JobNo)");
    QString condition = ofJob.arg(QStringLiteral("Shipped")) + QStringLiteral(" = 0");
    if (!options.unscheduledJobs)
        condition += QStringLiteral(" AND ") + scheduledJob(QStringLiteral("s.JobNo"));
    QVariantList values;
    if (m_lastJobNo != 0) {
        condition += QStringLiteral(" AND s.JobNo < ?");
        values << m_lastJobNo;
    } else {
        values << pageSize;
    }
    RowReader query(m_db);
    if (!PageReader{m_db, &m_statements}.run(
            query,
            QStringLiteral("SELECT s.JobNo, %1, %2 FROM %3 s WHERE %4 ORDER BY s.JobNo DESC%5")
                .arg(ofJob.arg(QStringLiteral("JobDateIn")), ofJob.arg(QStringLiteral("JobDueDate")), m_set.tableName(),
                     condition, m_lastJobNo != 0 ? QString() : QStringLiteral(" LIMIT ?")),
            values, error))
        return std::nullopt;
    ScheduleViewPage page;
    qint64 last = 0;
    while (query.next()) {
        last = query.value(0).toLongLong();
        ScheduleViewRow row;
        row.cells = QStringList{QString::number(last)};
        const std::optional<int> in = dayNumberOf(query.value(1));
        const std::optional<int> due = dayNumberOf(query.value(2));
        // The bar runs to the end of the due day, so a job due on its day in is no empty bar.
        if (in && due) {
            ScheduleViewBar bar;
            bar.extent = {*in, 0, *due, 1440};
            row.bars.append(bar);
        }
        page.rows.append(row);
    }
    if (!readToEnd(query, error))
        return std::nullopt;
    if (last != 0)
        m_lastJobNo = last;
    return page;
}

std::optional<ScheduleViewPage> ScheduleViewPager::departmentOnly(int pageSize, const QString &goToKey,
                                                                  QString *error) {
    ScheduleViewPage page;
    const std::optional<QStringList> names = departmentList(error);
    if (!names)
        return std::nullopt;
    page.departmentList = *names;
    const PageReader reader{m_db, &m_statements};
    const std::optional<PageDepartments> read = readDepartments(reader, m_lastTextKey, goToKey, pageSize, error);
    if (!read)
        return std::nullopt;
    if (read->departments.isEmpty())
        return page;
    const QList<ScheduleViewEntry> *all = setEntries(error);
    if (!all)
        return std::nullopt;
    const QList<ScheduleViewEntry> entries = firstOfEach(*all, ofDepartments(read->departments));
    for (const auto &[id, name] : read->departments) {
        ScheduleViewRow row;
        row.cells = QStringList{name};
        row.heading = true;
        for (const ScheduleViewEntry &entry : entries)
            if (entry.departmentId == id)
                row.bars.append(entry.bar);
        page.rows.append(row);
    }
    m_lastTextKey = read->departments.last().second;
    return page;
}

std::optional<qint64> ScheduleEntryJobNo(const QSqlDatabase &db, const QString &tag, QString *error) {
    bool ok = false;
    const qint64 id = tag.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    QSqlQuery query(db);
    if (!RunStatement(query, db, QStringLiteral("SELECT JobNo FROM JobOperSchedule WHERE ID = ?"), {id}, error) ||
        !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

void PublishScheduleRange(const std::optional<ScheduleShownRange> &range) {
    publishedRange() = range && range->start.isValid() && range->end.isValid() ? range : std::nullopt;
}

std::optional<ScheduleShownRange> PublishedScheduleRange() {
    return publishedRange();
}
