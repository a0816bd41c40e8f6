#include "JobCost.h"

#include "CodedValues.h"
#include "DatabaseError.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

bool fail(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}

bool run(QSqlQuery &query, const QSqlDatabase &db, QString *error) {
    if (query.exec())
        return true;
    return fail(error, DatabaseErrorText(query.lastError(), db));
}

// The roll-up's writes only make sense under the caller's write lock: summed outside it, a record
// the floor suspends between the sum and the write would lose its hours.
bool insideTransaction(const QSqlDatabase &db, QString *error) {
    if (TransactionDepth(db.connectionName()) > 0)
        return true;
    return fail(error, QStringLiteral("The job cost can only be recalculated inside a transaction."));
}

bool isType(const QString &operType, const char *type) {
    return operType.trimmed().compare(QLatin1String(type), Qt::CaseInsensitive) == 0;
}

std::optional<qint64> wholeNumber(const QVariant &value) {
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return qint64(number);
}

// A job operation as the roll-up reads it, in the job's working order.
struct StoredOperation {
    qint64 id = 0;
    qint64 operNo = 0;
    JobTotalsOperation totals;
};

bool readJob(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found, QString *error) {
    QSqlQuery job(db);
    job.prepare(
        QStringLiteral("SELECT OneShopRate, JobShopRate, Quantity, InvoiceEach FROM Job WHERE JobNo = ?"));
    job.addBindValue(jobNo);
    if (!run(job, db, error))
        return false;
    *found = job.next();
    if (!*found)
        return true;
    input->oneShopRate = job.value(0).toLongLong() != 0;
    input->jobShopRate = Money::fromSql(job.value(1));
    input->quantity = wholeNumber(job.value(2));
    input->invoiceEach =
        job.value(3).isNull() ? std::nullopt : std::optional<Money>(Money::fromSql(job.value(3)));
    return true;
}

bool readOperations(const QSqlDatabase &db, qint64 jobNo, std::vector<StoredOperation> *operations,
                    QString *error) {
    QSqlQuery oper(db);
    oper.setForwardOnly(true);
    oper.prepare(
        QStringLiteral("SELECT JobOper.ID, JobOper.OperNo, JobOper.OperTime_Amount, JobOper.OperShopRate, "
                       "Operation.OperType FROM JobOper LEFT JOIN Operation "
                       "ON Operation.OperNo = JobOper.OperNo WHERE JobOper.JobNo = ? "
                       "ORDER BY JobOper.SeqNo, JobOper.ID"));
    oper.addBindValue(jobNo);
    if (!run(oper, db, error))
        return false;
    operations->clear();
    while (oper.next()) {
        StoredOperation row;
        row.id = oper.value(0).toLongLong();
        row.operNo = oper.value(1).toLongLong();
        row.totals.timeOrAmount = oper.value(2).toDouble();
        row.totals.operShopRate = Money::fromSql(oper.value(3));
        row.totals.operType = oper.value(4).toString();
        operations->push_back(row);
    }
    return true;
}

bool readFixedCosts(const QSqlDatabase &db, qint64 jobNo, std::vector<Money> *costs, QString *error) {
    QSqlQuery misc(db);
    misc.setForwardOnly(true);
    misc.prepare(QStringLiteral("SELECT CostAmount FROM JobMiscCost WHERE JobNo = ?"));
    misc.addBindValue(jobNo);
    if (!run(misc, db, error))
        return false;
    costs->clear();
    while (misc.next())
        costs->push_back(Money::fromSql(misc.value(0)));
    return true;
}

} // namespace

JobTotals ComputeJobTotals(const JobTotalsInput &input) {
    JobTotals totals;
    qint64 hundredths = 0;
    for (const JobTotalsOperation &operation : input.operations) {
        if (isType(operation.operType, OperType::InHouse)) {
            const double hours = RoundHours(operation.timeOrAmount);
            hundredths += RoundScaled(hours, 2).value_or(0);
            const Money rate = input.oneShopRate ? input.jobShopRate : operation.operShopRate;
            totals.inhouseCost += rate.multiply(hours);
        } else if (isType(operation.operType, OperType::Contractor)) {
            totals.contractorCost += Money::fromDouble(operation.timeOrAmount);
        }
    }
    for (const Money &cost : input.fixedCosts)
        totals.fixedCost += cost;
    totals.totalHours = RoundHours(double(hundredths) / 100.0);
    totals.totalCost = totals.inhouseCost + totals.contractorCost + totals.fixedCost;
    // An order of no pieces (or none typed) carries its whole cost, never a cost of 0.
    const qint64 pieces = input.quantity.value_or(0) > 0 ? *input.quantity : 1;
    totals.jobShopCost = totals.totalCost.divide(pieces);
    if (input.invoiceEach && input.quantity)
        totals.invoiceTotal = input.invoiceEach->multiply(double(*input.quantity));
    return totals;
}

bool ReadJobTotalsInput(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found,
                        QString *error) {
    bool jobFound = false;
    *input = JobTotalsInput();
    if (found)
        *found = false;
    if (!readJob(db, jobNo, input, &jobFound, error))
        return false;
    if (found)
        *found = jobFound;
    if (!jobFound)
        return true;
    std::vector<StoredOperation> operations;
    if (!readOperations(db, jobNo, &operations, error) ||
        !readFixedCosts(db, jobNo, &input->fixedCosts, error))
        return false;
    for (const StoredOperation &operation : operations)
        input->operations.push_back(operation.totals);
    return true;
}

bool RecalcJobCost(const QSqlDatabase &db, qint64 jobNo, RecalcJobCostResult *result, QString *error) {
    if (result)
        *result = RecalcJobCostResult();
    if (!insideTransaction(db, error))
        return false;

    JobTotalsInput input;
    bool found = false;
    if (!readJob(db, jobNo, &input, &found, error))
        return false;
    if (!found)
        return true;

    // Every time record of the job counts, whatever its status; an active one adds what it holds.
    QSqlQuery sums(db);
    sums.setForwardOnly(true);
    sums.prepare(
        QStringLiteral("SELECT OperNo, SUM(AccumTime) FROM TimeLog WHERE JobNo = ? GROUP BY OperNo"));
    sums.addBindValue(jobNo);
    if (!run(sums, db, error))
        return false;
    QHash<qint64, double> hoursOf;
    while (sums.next())
        hoursOf.insert(sums.value(0).toLongLong(), RoundHours(sums.value(1).toDouble()));

    std::vector<StoredOperation> operations;
    if (!readOperations(db, jobNo, &operations, error))
        return false;

    // Time records name the job and the operation only, so an operation listed twice shares them:
    // its first row in working order takes the hours, as the terminal adds them there.
    QSqlQuery write(db);
    write.prepare(QStringLiteral("UPDATE JobOper SET OperTime_Amount = ? WHERE ID = ?"));
    QSet<qint64> counted;
    for (StoredOperation &operation : operations) {
        if (!isType(operation.totals.operType, OperType::InHouse))
            continue;
        double hours = 0;
        if (!counted.contains(operation.operNo)) {
            counted.insert(operation.operNo);
            hours = hoursOf.value(operation.operNo, 0.0);
        }
        if (operation.totals.timeOrAmount == hours)
            continue;
        operation.totals.timeOrAmount = hours;
        write.bindValue(0, hours);
        write.bindValue(1, operation.id);
        if (!run(write, db, error))
            return false;
    }
    for (const StoredOperation &operation : operations)
        input.operations.push_back(operation.totals);

    if (!readFixedCosts(db, jobNo, &input.fixedCosts, error))
        return false;

    const JobTotals totals = ComputeJobTotals(input);
    QSqlQuery job(db);
    job.prepare(
        QStringLiteral("UPDATE Job SET JobShopCost = ?, TotalHours = ?, InvoiceTotal = ? WHERE JobNo = ?"));
    job.addBindValue(totals.jobShopCost.toSql());
    job.addBindValue(totals.totalHours);
    job.addBindValue(totals.invoiceTotal ? totals.invoiceTotal->toSql()
                                         : QVariant(QMetaType(QMetaType::Double)));
    job.addBindValue(jobNo);
    if (!run(job, db, error))
        return false;
    if (result) {
        result->jobFound = true;
        result->totals = totals;
    }
    return true;
}

ClearOperOutcome ClearOperFinished(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, QString *error) {
    if (!insideTransaction(db, error))
        return ClearOperOutcome::Failed;

    // Read under the caller's write lock, so the UPDATE below meets the same rows.
    QSqlQuery status(db);
    status.setForwardOnly(true);
    status.prepare(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? AND NOT EXISTS "
                                  "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ?)"));
    for (const qint64 value : {jobNo, operNo, jobNo, operNo})
        status.addBindValue(value);
    if (!run(status, db, error))
        return ClearOperOutcome::Failed;
    bool wasFinished = false;
    while (status.next())
        wasFinished = wasFinished || status.value(0).toString().trimmed().compare(
                                         QLatin1String(JobOperStatus::Finished), Qt::CaseInsensitive) == 0;

    QSqlQuery clear(db);
    clear.prepare(QStringLiteral("UPDATE JobOper SET Status = ' ' WHERE JobNo = ? AND OperNo = ? "
                                 "AND (Status IS NULL OR Status <> ' ') AND NOT EXISTS "
                                 "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ?)"));
    for (const qint64 value : {jobNo, operNo, jobNo, operNo})
        clear.addBindValue(value);
    if (!run(clear, db, error))
        return ClearOperOutcome::Failed;
    if (clear.numRowsAffected() <= 0)
        return ClearOperOutcome::Unchanged;
    return wasFinished ? ClearOperOutcome::ClearedFinished : ClearOperOutcome::Cleared;
}

QString ClearOperFinishedTitle() {
    return QStringLiteral("Notice!");
}

QString ClearOperFinishedText(qint64 operNo) {
    return QStringLiteral("You have deleted the All Timelog Records for Operation %1.  The Operation will no "
                          "longer be marked as finished!")
        .arg(operNo);
}
