#include "JobCost.h"

#include "CodedValues.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "StatementCache.h"
#include "Statements.h"
#include "Transaction.h"

#include <QList>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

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
// entry and deletion. Runs a kept statement with the values bound in order; a SELECT's reader lets
// it go with finish(), so no statement stays open between roll-ups.
std::optional<QSqlQuery> runKept(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                 QString *error) {
    std::optional<QSqlQuery> query = StatementCache::instance().query(db, sql, error);
    if (!query)
        return std::nullopt;
    BindInOrder(*query, values);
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

// What a stored job is made of, read in one statement (one round trip to a server, however many
// operations and time records the job has): first the job row, then its operations in working
// order, each with the hours of its time records (whatever their status; an active record adds
// what it holds), then its fixed-cost lines. The first column tells the three kinds of row apart;
// the job row puts its quantity, its one-rate flag and its invoice amount in the columns of an
// operation's ID, number and hours (whole numbers with whole numbers, a number with a number, as
// both engines take them) and its rate in the column of the operation's rate.
const QString &readJobStatement() {
    static const QString sql = QStringLiteral(
        "SELECT 0, 0, Quantity, OneShopRate, InvoiceEach, JobShopRate, NULL, NULL FROM Job WHERE JobNo = ? "
        "UNION ALL SELECT 1, JobOper.SeqNo, JobOper.ID, JobOper.OperNo, JobOper.OperTime_Amount, "
        "JobOper.OperShopRate, (SELECT Operation.OperType FROM Operation WHERE Operation.OperNo = "
        "JobOper.OperNo), "
        "(SELECT SUM(TimeLog.AccumTime) FROM TimeLog WHERE TimeLog.JobNo = JobOper.JobNo "
        "AND TimeLog.OperNo = JobOper.OperNo) "
        "FROM JobOper WHERE JobOper.JobNo = ? "
        "UNION ALL SELECT 2, 0, 0, 0, NULL, CostAmount, NULL, NULL FROM JobMiscCost WHERE JobNo = ? "
        "ORDER BY 1, 2, 3");
    return sql;
}

bool readStoredJob(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found,
                   std::vector<StoredOperation> *operations, QString *error) {
    std::optional<QSqlQuery> rows = runKept(db, readJobStatement(), {jobNo, jobNo, jobNo}, error);
    if (!rows)
        return false;
    *found = false;
    operations->clear();
    input->fixedCosts.clear();
    while (rows->next()) {
        switch (rows->value(0).toInt()) {
        case 0:
            *found = true;
            input->quantity = wholeNumber(rows->value(2));
            input->oneShopRate = rows->value(3).toLongLong() != 0;
            input->invoiceEach =
                rows->value(4).isNull() ? std::nullopt : std::optional<Money>(Money::fromSql(rows->value(4)));
            input->jobShopRate = Money::fromSql(rows->value(5));
            break;
        case 1: {
            StoredOperation row;
            row.id = rows->value(2).toLongLong();
            row.operNo = rows->value(3).toLongLong();
            row.totals.timeOrAmount = rows->value(4).toDouble();
            row.totals.operShopRate = Money::fromSql(rows->value(5));
            row.totals.operType = rows->value(6).toString();
            row.loggedHours = RoundHours(rows->value(7).toDouble());
            operations->push_back(row);
            break;
        }
        default:
            input->fixedCosts.push_back(Money::fromSql(rows->value(5)));
            break;
        }
    }
    rows->finish();
    return true;
}

// On SQLite the new hours of the job's operations whose hours changed are written by one statement
// for up to kOperationsPerWrite operations (on a server, all of them by one: writeHoursAndJob).
// Each count of rows has its statement, kept prepared once used.
constexpr size_t kOperationsPerWrite = 32;

const QString &writeHoursStatement(size_t pairs) {
    static const std::vector<QString> statements = [] {
        std::vector<QString> all(kOperationsPerWrite + 1);
        for (size_t count = 1; count <= kOperationsPerWrite; ++count) {
            // A server takes a bare parameter in VALUES as text: each is given its type.
            QString sql =
                QStringLiteral("UPDATE JobOper SET OperTime_Amount = NewHours.column2 FROM (VALUES ");
            for (size_t i = 0; i < count; ++i) {
                if (i > 0)
                    sql += QLatin1String(", ");
                sql += QLatin1String("(CAST(? AS bigint), CAST(? AS double precision))");
            }
            sql += QLatin1String(") AS NewHours WHERE JobOper.ID = NewHours.column1");
            all[count] = sql;
        }
        return all;
    }();
    return statements.at(pairs);
}

const QString &writeJobStatement() {
    static const QString sql =
        QStringLiteral("UPDATE Job SET JobShopCost = ?, TotalHours = ?, InvoiceTotal = ? WHERE JobNo = ?");
    return sql;
}

// On a server the last of the writes of hours goes in the job's own update, as a part of it in its
// WITH (which the server runs whole, whether or not the update reads it): one round trip less. The
// two change different tables, and the job's figures are computed here, not read from the hours.
// SQLite takes no update in WITH, and there a statement costs no round trip.
const QString &writeHoursAndJobStatement(size_t pairs) {
    static const std::vector<QString> statements = [] {
        std::vector<QString> all(kOperationsPerWrite + 1);
        for (size_t count = 1; count <= kOperationsPerWrite; ++count)
            all[count] = QStringLiteral("WITH Written AS (") + writeHoursStatement(count) +
                         QStringLiteral(") ") + writeJobStatement();
        return all;
    }();
    return statements.at(pairs);
}

void appendHours(const std::vector<std::pair<qint64, double>> &changed, size_t from, size_t count,
                 QVariantList *values) {
    for (size_t i = from; i < from + count; ++i)
        *values << changed[i].first << changed[i].second;
}

// Writes the changed hours and then the job's figures (jobValues, bound in the order of
// writeJobStatement).
bool writeHoursAndJob(const QSqlDatabase &db, const std::vector<std::pair<qint64, double>> &changed,
                      const QVariantList &jobValues, QString *error) {
    const bool together = !changed.empty() && EngineOf(db) == Engine::PostgreSQL;
    // On a server the hours are one bound array a column, so however many operations changed, the
    // statement and its text are the same.
    if (together && qsizetype(changed.size()) <= MostRowsInList(db, 2, jobValues.size())) {
        QList<QVariantList> rows;
        rows.reserve(qsizetype(changed.size()));
        for (const auto &[id, hours] : changed)
            rows.append(QVariantList{id, hours});
        const std::optional<BoundRowList> list = BindRowList(
            db, QStringLiteral("JobOper"), {QStringLiteral("ID"), QStringLiteral("OperTime_Amount")}, rows, error);
        if (!list)
            return false;
        QVariantList values = list->values;
        values << jobValues;
        return runKept(db,
                       QStringLiteral("WITH Written AS (UPDATE JobOper SET OperTime_Amount = v.column2 FROM %1 "
                                      "WHERE JobOper.ID = v.column1) ")
                               .arg(list->sql) +
                           writeJobStatement(),
                       values, error)
            .has_value();
    }
    for (size_t from = 0; from < changed.size(); from += kOperationsPerWrite) {
        const size_t count = std::min(changed.size() - from, kOperationsPerWrite);
        QVariantList values;
        values.reserve(qsizetype(count * 2 + jobValues.size()));
        appendHours(changed, from, count, &values);
        if (together && from + count == changed.size()) {
            values << jobValues;
            return runKept(db, writeHoursAndJobStatement(count), values, error).has_value();
        }
        if (!runKept(db, writeHoursStatement(count), values, error))
            return false;
    }
    return runKept(db, writeJobStatement(), jobValues, error).has_value();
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
    std::vector<StoredOperation> operations;
    if (!readStoredJob(db, jobNo, input, &jobFound, &operations, error))
        return false;
    if (found)
        *found = jobFound;
    if (!jobFound) {
        *input = JobTotalsInput();
        return true;
    }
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
    std::vector<StoredOperation> operations;
    if (!readStoredJob(db, jobNo, &input, &found, &operations, error))
        return false;
    if (!found)
        return true;

    // Time records name the job and the operation only, so an operation listed twice shares them:
    // its first row in working order takes the hours, as the terminal adds them there. A row is
    // written only when its hours changed, which after the floor's own additions is seldom.
    QSet<qint64> counted;
    std::vector<std::pair<qint64, double>> changed;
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
        changed.emplace_back(operation.id, hours);
    }
    input.operations.reserve(operations.size());
    for (const StoredOperation &operation : operations)
        input.operations.push_back(operation.totals);

    const JobTotals totals = ComputeJobTotals(input);
    const QVariant invoiceTotal =
        totals.invoiceTotal ? totals.invoiceTotal->toSql() : QVariant(QMetaType(QMetaType::Double));
    if (!writeHoursAndJob(db, changed, {totals.jobShopCost.toSql(), totals.totalHours, invoiceTotal, jobNo},
                          error))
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
