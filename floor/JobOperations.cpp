#include "JobOperations.h"

#include "ContractorRules.h"
#include "Statements.h"
#include "Transaction.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace Barcode {

namespace {

QString letter(const QVariant &value) {
    return value.toString().trimmed().toUpper();
}

bool yes(const QVariant &value) {
    return !value.isNull() && value.toLongLong() != 0;
}

QString text(const QVariant &value) {
    return value.isNull() ? QString() : value.toString();
}

QDate dateOf(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

// Runs a read; false with the reason in *error.
// The terminal reads the same few statements for every scan: they stay prepared.
bool read(KeptStatement &query, const QString &sql, const QVariantList &values, QString *error) {
    return query.run(sql, values, error);
}

// The employee's active stretches of the job operation named by the outer JobOper row.
const QString kWorkingOnJobOper =
    QStringLiteral("(SELECT COUNT(*) FROM TimeLog WHERE TimeLog.EmpID = ? AND TimeLog.JobNo = JobOper.JobNo "
                   "AND TimeLog.OperNo = JobOper.OperNo AND TimeLog.Status = 'A')");

TimeLogResult failed(const QString &error) {
    return TimeLogResult::Failed(error);
}

// Commits the transaction when the work is done; anything else rolls it back.
TimeLogResult finish(Transaction &transaction, const TimeLogResult &result) {
    if (!result.done()) {
        transaction.rollback();
        return result;
    }
    if (!transaction.commit())
        return failed(transaction.error());
    return result;
}

} // namespace

std::optional<TerminalJob> ReadTerminalJob(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    error->clear();
    KeptStatement q(db);
    if (!read(
            q,
            QStringLiteral("SELECT JobNo, PONo, CustID, PartNo, Quantity, OrderRequired, Shipped, JobDateIn, "
                           "JobDueDate, TravelerNotes FROM Job WHERE JobNo = ?"),
            {jobNo}, error))
        return std::nullopt;
    if (!q.next())
        return std::nullopt;
    TerminalJob job;
    job.jobNo = q.value(0).toLongLong();
    job.poNo = text(q.value(1));
    job.custID = text(q.value(2));
    job.partNo = text(q.value(3));
    job.quantity = text(q.value(4));
    job.orderRequired = yes(q.value(5));
    job.shipped = yes(q.value(6));
    job.dateIn = dateOf(q.value(7));
    job.dueDate = dateOf(q.value(8));
    job.travelerNotes = text(q.value(9));
    return job;
}

bool ScanIsNumber(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

qint64 JobNoOfScan(const QString &text) {
    const QString head = text.trimmed().left(5);
    qint64 number = 0;
    for (QChar c : head) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

bool ReadJobOperations(const QSqlDatabase &db, qint64 jobNo, qint64 empID, QList<JobOperRow> *rows,
                       QString *error) {
    rows->clear();
    KeptStatement q(db);
    if (!read(
            q,
            QStringLiteral("SELECT JobOper.ID, JobOper.JobNo, JobOper.SeqNo, JobOper.OperNo, JobOper.Status, "
                           "JobOper.OperLocated, Operation.Description, Operation.OperType, "
                           "OperDepartment.Department, %1 "
                           "FROM JobOper INNER JOIN Operation ON Operation.OperNo = JobOper.OperNo "
                           "LEFT JOIN OperDepartment ON OperDepartment.ID = Operation.OperDepartment_ID "
                           "WHERE JobOper.JobNo = ? ORDER BY JobOper.SeqNo, JobOper.ID")
                .arg(kWorkingOnJobOper),
            {empID, jobNo}, error))
        return false;
    while (q.next()) {
        JobOperRow row;
        row.id = q.value(0).toLongLong();
        row.jobNo = q.value(1).toLongLong();
        row.seqNo = q.value(2).toLongLong();
        row.operNo = q.value(3).toLongLong();
        row.status = letter(q.value(4));
        row.located = yes(q.value(5));
        row.description = text(q.value(6));
        row.operType = letter(q.value(7));
        row.department = text(q.value(8));
        row.working = q.value(9).toLongLong() > 0;
        rows->append(row);
    }
    return true;
}

QString SequenceText(qint64 seqNo) {
    return QStringLiteral("%1.  ").arg(seqNo, 3);
}

QString OperTypeText(const JobOperRow &row) {
    return row.operType == QLatin1String("I") ? QStringLiteral("Inhouse") : QStringLiteral("OC");
}

QString StartListImage(const JobOperRow &row) {
    if (row.operType == QLatin1String("C"))
        return kImageDisabled;
    if (row.working)
        return kImageRedlight;
    if (row.operType == QLatin1String("I"))
        return row.located ? kImageGreenlight : kImageLocked;
    return {};
}

QString StartDepartmentText(const JobOperRow &row) {
    return row.operType == QLatin1String("I") ? row.department : ContractorStatusText(row.status);
}

QString LocateListImage(const JobOperRow &row) {
    if (row.operType == QLatin1String("I"))
        return row.located ? kImageGreenlight : kImageLocked;
    if (row.operType == QLatin1String("C"))
        return kImageDisabled;
    return {};
}

QString LocateCenterText(const JobOperRow &row) {
    if (row.operType == QLatin1String("I"))
        return row.located ? row.department : QString();
    return ContractorStatusText(row.status);
}

QString FinishListImage(const JobOperRow &row) {
    if (row.operType != QLatin1String("I"))
        return kImageBox;
    if (row.status.isEmpty() || row.status == QLatin1String("D"))
        return kImageGreenlight;
    if (row.status == QLatin1String("F"))
        return kImageFinish;
    return kImageRedlight;
}

StartKind StartKindOf(const QString &status, bool shipped) {
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("F"))
        return StartKind::ReworkOfFinished;
    if (s == QLatin1String("R"))
        return StartKind::ReworkAgain;
    return shipped ? StartKind::ShippedJob : StartKind::Normal;
}

bool StartIsRework(StartKind kind) {
    return kind == StartKind::ReworkOfFinished || kind == StartKind::ReworkAgain;
}

QString StartOperStatus(StartKind kind) {
    switch (kind) {
    case StartKind::ReworkOfFinished:
    case StartKind::ShippedJob:
        return QStringLiteral("R");
    case StartKind::ReworkAgain:
        return {};
    case StartKind::Normal:
        break;
    }
    return QStringLiteral("A");
}

bool StartClearsOrderRequired(StartKind kind, bool orderRequired) {
    return orderRequired && kind != StartKind::Normal;
}

QString StartReason(StartKind kind, bool shipped) {
    if (kind == StartKind::Normal)
        return {};
    return shipped ? QStringLiteral("This job has been shipped.")
                   : QStringLiteral("This operation has been finished.");
}

std::optional<StartState> ReadStartState(const QSqlDatabase &db, qint64 jobOperID, qint64 empID,
                                         QString *error) {
    error->clear();
    // Put together once: every scan reads it twice, on the start screen and again as it starts.
    static const QString sql =
        QStringLiteral("SELECT JobOper.JobNo, JobOper.OperNo, JobOper.SeqNo, JobOper.Status, "
                       "JobOper.OperLocated, Operation.OperType, Job.Shipped, Job.OrderRequired, %1 "
                       "FROM JobOper INNER JOIN Job ON Job.JobNo = JobOper.JobNo "
                       "LEFT JOIN Operation ON Operation.OperNo = JobOper.OperNo WHERE JobOper.ID = ?")
            .arg(kWorkingOnJobOper);
    KeptStatement q(db);
    if (!read(q, sql, {empID, jobOperID}, error))
        return std::nullopt;
    if (!q.next())
        return std::nullopt;
    StartState state;
    state.jobNo = q.value(0).toLongLong();
    state.operNo = q.value(1).toLongLong();
    state.seqNo = q.value(2).toLongLong();
    state.status = letter(q.value(3));
    state.located = yes(q.value(4));
    state.operType = letter(q.value(5));
    state.shipped = yes(q.value(6));
    state.orderRequired = yes(q.value(7));
    state.working = q.value(8).toLongLong() > 0;
    return state;
}

TimeLogResult StartJobOperation(const QSqlDatabase &db, qint64 empID, qint64 jobOperID,
                                const StartApproval &approval, qint64 signID, const TimeLogClock &clock,
                                qint64 *newID) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    const TimeLogResult result = [&] {
        QString error;
        const std::optional<StartState> state = ReadStartState(db, jobOperID, empID, &error);
        if (!state)
            return error.isEmpty() ? TimeLogResult::AlreadyClosed() : failed(error);
        const StartKind kind = StartKindOf(state->status, state->shipped);
        if (kind != approval.kind || state->operType != QLatin1String("I") || !state->located ||
            state->working)
            return TimeLogResult::AlreadyClosed();
        if (kind == StartKind::Normal && !approval.outOfSequence) {
            bool outOfSequence = false;
            const TimeLogResult sequence = CheckSequence(db, state->jobNo, state->seqNo, &outOfSequence);
            if (!sequence.done())
                return sequence;
            if (outOfSequence)
                return TimeLogResult::AlreadyClosed();
        }
        // Part of this transaction, which is rolled back whole when the start is not done.
        const TimeLogResult started =
            StartTimeLogRowInTransaction(db, empID, state->jobNo, state->operNo, StartIsRework(kind),
                                         StartOperStatus(kind), signID, newID, clock);
        if (!started.done())
            return started;
        if (StartClearsOrderRequired(kind, state->orderRequired)) {
            QSqlQuery q(db);
            if (!RunStatement(q, QStringLiteral("UPDATE Job SET OrderRequired = 0 WHERE JobNo = ?"),
                              {state->jobNo}, &error))
                return failed(error);
        }
        return TimeLogResult::Done();
    }();
    return finish(transaction, result);
}

bool ReadOverheadOperations(const QSqlDatabase &db, qint64 empID, QList<OverheadRow> *rows, QString *error) {
    rows->clear();
    KeptStatement q(db);
    if (!read(q,
              QStringLiteral("SELECT Operation.OperNo, Operation.Description, "
                             "(SELECT COUNT(*) FROM TimeLog WHERE TimeLog.EmpID = ? "
                             "AND TimeLog.OperNo = Operation.OperNo AND TimeLog.Status = 'A') "
                             "FROM Operation WHERE Operation.OperType = 'O' "
                             "ORDER BY Operation.Description, Operation.OperNo"),
              {empID}, error))
        return false;
    while (q.next())
        rows->append({q.value(0).toLongLong(), text(q.value(1)), q.value(2).toLongLong() > 0});
    return true;
}

TimeLogResult StartOverheadWork(const QSqlDatabase &db, qint64 empID, qint64 operNo, qint64 signID,
                                const TimeLogClock &clock, qint64 *newID) {
    Transaction transaction(db);
    if (!transaction.isActive())
        return failed(transaction.error());
    const TimeLogResult result = [&] {
        QString error;
        const std::optional<bool> working = StatementHasRow(
            db, QStringLiteral("SELECT 1 FROM TimeLog WHERE EmpID = ? AND OperNo = ? AND Status = 'A'"),
            {empID, operNo}, &error);
        if (!working)
            return failed(error);
        if (*working)
            return TimeLogResult::AlreadyClosed();
        return StartTimeLogRowInTransaction(db, empID, 0, operNo, false, QString(), signID, newID, clock);
    }();
    return finish(transaction, result);
}

} // namespace Barcode
