#include "JobCost.h"

#include "CodedValues.h"
#include "DatabaseError.h"
#include "StatementCache.h"
#include "Statements.h"
#include "Transaction.h"

#include <QList>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// The roll-up's writes only make sense under the caller's write lock: summed outside it, a record
// the floor suspends between the sum and the write would lose its hours.
bool insideTransaction(const QSqlDatabase &db, QString *error) {
    if (TransactionDepth(db.connectionName()) > 0)
        return true;
    SetError(error, QStringLiteral("The job cost can only be recalculated inside a transaction."));
    return false;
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

// The roll-up's statements are kept prepared (StatementCache): it runs after every save, time
// entry and deletion. Each is named here for the calls below.
enum class Statement { Job, Rows, WriteOperation, WriteJob };

// Runs a kept statement with the values bound in order. A SELECT's reader lets it go with
// finish(), so no statement stays open between roll-ups.
std::optional<QSqlQuery> runKept(const QSqlDatabase &db, Statement which, const QString &sql,
                                 const QVariantList &values, QString *error) {
    Q_UNUSED(which);
    std::optional<QSqlQuery> query = StatementCache::instance().query(db, sql, error);
    if (!query)
        return std::nullopt;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!RunPrepared(*query, db, error)) {
        StatementCache::instance().forgetStatements(db.driver());
        return std::nullopt;
    }
    return query;
}

// A job operation as the roll-up reads it, in the job's working order.
struct StoredOperation {
    qint64 id = 0;
    qint64 operNo = 0;
    double loggedHours = 0; // the sum of the job's time records of the operation, 2 decimals
    JobTotalsOperation totals;
};

bool readJob(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found, QString *error) {
    std::optional<QSqlQuery> job = runKept(
        db, Statement::Job,
        QStringLiteral("SELECT OneShopRate, JobShopRate, Quantity, InvoiceEach FROM Job WHERE JobNo = ?"),
        {jobNo}, error);
    if (!job)
        return false;
    *found = job->next();
    if (*found) {
        input->oneShopRate = job->value(0).toLongLong() != 0;
        input->jobShopRate = Money::fromSql(job->value(1));
        input->quantity = wholeNumber(job->value(2));
        input->invoiceEach =
            job->value(3).isNull() ? std::nullopt : std::optional<Money>(Money::fromSql(job->value(3)));
    }
    job->finish();
    return true;
}

// The job's operations in working order, each with the hours of its time records (whatever their
// status; an active record adds what it holds), and then its fixed-cost lines: one statement, so
// the roll-up costs few round trips to a server.
bool readRows(const QSqlDatabase &db, qint64 jobNo, std::vector<StoredOperation> *operations,
              std::vector<Money> *fixedCosts, QString *error) {
    std::optional<QSqlQuery> rows = runKept(
        db, Statement::Rows,
        QStringLiteral(
            "SELECT 0, JobOper.SeqNo, JobOper.ID, JobOper.OperNo, JobOper.OperTime_Amount, "
            "JobOper.OperShopRate, "
            "Operation.OperType, (SELECT SUM(TimeLog.AccumTime) FROM TimeLog "
            "WHERE TimeLog.JobNo = JobOper.JobNo AND TimeLog.OperNo = JobOper.OperNo) "
            "FROM JobOper LEFT JOIN Operation ON Operation.OperNo = JobOper.OperNo WHERE JobOper.JobNo = ? "
            "UNION ALL SELECT 1, 0, 0, 0, 0, CostAmount, NULL, NULL FROM JobMiscCost WHERE JobNo = ? "
            "ORDER BY 1, 2, 3"),
        {jobNo, jobNo}, error);
    if (!rows)
        return false;
    operations->clear();
    fixedCosts->clear();
    while (rows->next()) {
        if (rows->value(0).toInt() != 0) {
            fixedCosts->push_back(Money::fromSql(rows->value(5)));
            continue;
        }
        StoredOperation row;
        row.id = rows->value(2).toLongLong();
        row.operNo = rows->value(3).toLongLong();
        row.totals.timeOrAmount = rows->value(4).toDouble();
        row.totals.operShopRate = Money::fromSql(rows->value(5));
        row.totals.operType = rows->value(6).toString();
        row.loggedHours = RoundHours(rows->value(7).toDouble());
        operations->push_back(row);
    }
    rows->finish();
    return true;
}

} // namespace

Money ShopRate(bool oneShopRate, Money jobShopRate, Money operShopRate) {
    return oneShopRate ? jobShopRate : operShopRate;
}

JobTotals ComputeJobTotals(const JobTotalsInput &input) {
    JobTotals totals;
    qint64 hundredths = 0;
    for (const JobTotalsOperation &operation : input.operations) {
        if (isType(operation.operType, OperType::InHouse)) {
            const double hours = RoundHours(operation.timeOrAmount);
            hundredths += RoundScaled(hours, 2).value_or(0);
            totals.inhouseCost +=
                ShopRate(input.oneShopRate, input.jobShopRate, operation.operShopRate).multiply(hours);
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
    if (!readRows(db, jobNo, &operations, &input->fixedCosts, error))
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
    std::vector<StoredOperation> operations;
    if (!readRows(db, jobNo, &operations, &input.fixedCosts, error))
        return false;

    // Time records name the job and the operation only, so an operation listed twice shares them:
    // its first row in working order takes the hours, as the terminal adds them there. A row is
    // written only when its hours changed, which after the floor's own additions is seldom.
    QSet<qint64> counted;
    for (StoredOperation &operation : operations) {
        if (!isType(operation.totals.operType, OperType::InHouse))
            continue;
        double hours = 0;
        if (!counted.contains(operation.operNo)) {
            counted.insert(operation.operNo);
            hours = operation.loggedHours;
        }
        if (operation.totals.timeOrAmount == hours)
            continue;
        operation.totals.timeOrAmount = hours;
        if (!runKept(db, Statement::WriteOperation,
                     QStringLiteral("UPDATE JobOper SET OperTime_Amount = ? WHERE ID = ?"),
                     {hours, operation.id}, error))
            return false;
    }
    for (const StoredOperation &operation : operations)
        input.operations.push_back(operation.totals);

    const JobTotals totals = ComputeJobTotals(input);
    const QVariant invoiceTotal =
        totals.invoiceTotal ? totals.invoiceTotal->toSql() : QVariant(QMetaType(QMetaType::Double));
    if (!runKept(db, Statement::WriteJob,
                 QStringLiteral(
                     "UPDATE Job SET JobShopCost = ?, TotalHours = ?, InvoiceTotal = ? WHERE JobNo = ?"),
                 {totals.jobShopCost.toSql(), totals.totalHours, invoiceTotal, jobNo}, error))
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
    const QVariantList keys{jobNo, operNo, jobNo, operNo};
    QSqlQuery status(db);
    if (!RunStatement(status, db,
                      QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND OperNo = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ?)"),
                      keys, error))
        return ClearOperOutcome::Failed;
    bool wasFinished = false;
    while (status.next())
        wasFinished = wasFinished || isType(status.value(0).toString(), JobOperStatus::Finished);

    const std::optional<int> cleared =
        ChangedRows(db,
                    QStringLiteral("UPDATE JobOper SET Status = ' ' WHERE JobNo = ? AND OperNo = ? "
                                   "AND (Status IS NULL OR Status <> ' ') AND NOT EXISTS "
                                   "(SELECT 1 FROM TimeLog WHERE TimeLog.JobNo = ? AND TimeLog.OperNo = ?)"),
                    keys, error);
    if (!cleared)
        return ClearOperOutcome::Failed;
    if (*cleared <= 0)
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
