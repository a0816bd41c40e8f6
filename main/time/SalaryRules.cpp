#include "SalaryRules.h"

#include "Dialect.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <algorithm>

namespace {
const QString kColumns = QStringLiteral("\"index\", EmpID, SalaryDate, SalaryAmount, SalaryFrequency");

SalaryRow readRow(const QSqlQuery &q) {
    SalaryRow row;
    row.index = q.value(0).toLongLong();
    row.empId = q.value(1).toLongLong();
    row.date = ReadStoredDate(q.value(2));
    row.amount = Money::fromSql(q.value(3));
    row.frequency = q.value(4).toString();
    return row;
}

// Earliest first; same dates in the order they were added.
bool earlier(const SalaryRow &a, const SalaryRow &b) {
    if (a.date != b.date)
        return a.date < b.date;
    return a.index < b.index;
}
} // namespace

const QStringList &SalaryEntryFrequencies() {
    static const QStringList frequencies{QStringLiteral("Monthly"), QStringLiteral("Bi-Weekly"),
                                         QStringLiteral("Weekly"), QStringLiteral("Hourly")};
    return frequencies;
}

std::optional<QList<SalaryRow>> LoadSalaryHistory(const QSqlDatabase &db, qint64 empId, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT %1 FROM EmployeeSalary WHERE EmpID = ?").arg(kColumns),
                      {empId}, error))
        return std::nullopt;
    QList<SalaryRow> rows;
    while (q.next())
        rows << readRow(q);
    // Sorted here rather than by the text of the dates, so a date stored with a time after it
    // still counts as its day.
    std::stable_sort(rows.begin(), rows.end(), earlier);
    return rows;
}

std::optional<SalaryRow> LoadSalaryRow(const QSqlDatabase &db, qint64 index, QString *error) {
    SetError(error, QString());
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT %1 FROM EmployeeSalary WHERE \"index\" = ?").arg(kColumns),
                      {index}, error))
        return std::nullopt;
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

std::optional<SalaryRow> LatestSalary(const QList<SalaryRow> &rows) {
    if (rows.isEmpty())
        return std::nullopt;
    return *std::max_element(rows.begin(), rows.end(), earlier);
}

std::optional<qint64> AddSalary(const QSqlDatabase &db, const SalaryRow &row, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    const std::optional<qint64> key = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO EmployeeSalary (EmpID, SalaryDate, SalaryAmount, SalaryFrequency) "
                       "VALUES (?, ?, ?, ?)"),
        QStringLiteral("Index"), {row.empId, StoredDate(row.date), row.amount.toSql(), row.frequency}, error);
    if (!key)
        return std::nullopt;
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return key;
}

bool UpdateSalary(const QSqlDatabase &db, const SalaryRow &row, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    const std::optional<int> updated =
        ChangedRows(db,
                    QStringLiteral("UPDATE EmployeeSalary SET EmpID = ?, SalaryDate = ?, SalaryAmount = ?, "
                                   "SalaryFrequency = ? WHERE \"index\" = ?"),
                    {row.empId, StoredDate(row.date), row.amount.toSql(), row.frequency, row.index}, error);
    if (!updated)
        return false;
    if (*updated != 1) {
        SetError(error, QStringLiteral("This salary entry no longer exists. It may have been deleted on "
                                       "another workstation."));
        return false;
    }
    if (!CommitTransaction(transaction, error))
        return false;
    return true;
}

bool DeleteSalary(const QSqlDatabase &db, qint64 index, QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return false;
    if (!RunStatement(db, QStringLiteral("DELETE FROM EmployeeSalary WHERE \"index\" = ?"), {index}, error))
        return false;
    if (!CommitTransaction(transaction, error))
        return false;
    return true;
}

PayFields PayFromHistory(const QList<SalaryRow> &rows) {
    PayFields pay;
    if (rows.isEmpty())
        return pay;
    const auto [first, last] = std::minmax_element(rows.begin(), rows.end(), earlier);
    pay.startPay = first->amount;
    pay.startFrq = first->frequency;
    pay.currPay = last->amount;
    pay.currFrq = last->frequency;
    return pay;
}

std::optional<PayFields> ApplySalaryHistory(const QSqlDatabase &db, qint64 empId, QString *error) {
    // Read and written under one write lock, so a row added meanwhile elsewhere is either in the
    // pay written or added after it.
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    const std::optional<QList<SalaryRow>> rows = LoadSalaryHistory(db, empId, error);
    if (!rows)
        return std::nullopt;
    const PayFields pay = PayFromHistory(*rows);
    if (!RunStatement(
            db,
            QStringLiteral("UPDATE Employee SET StartPay = ?, StartFrq = ?, CurrPay = ?, CurrFrq = ? "
                           "WHERE EmpID = ?"),
            {pay.startPay.toSql(), pay.startFrq, pay.currPay.toSql(), pay.currFrq, empId}, error))
        return std::nullopt;
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return pay;
}

SalaryProblem CheckSalaryEntry(const SalaryEntry &entry, const QDate &today,
                               const std::optional<QDate> &latestDate) {
    const QString missing = QStringLiteral("Data Missing!");
    if (!entry.date.isValid())
        return {QStringLiteral("You must enter a Date!"), missing, SalaryField::Date};
    if (entry.amountText.trimmed().isEmpty())
        return {QStringLiteral("You must enter a Dollar Amount!"), missing, SalaryField::Amount};
    if (!entry.amount)
        return {QStringLiteral("You must enter a Decimal Dollar value for Amount!"), missing,
                SalaryField::Amount};
    if (entry.frequency.trimmed().isEmpty())
        return {QStringLiteral("You must enter a Frequency!"), missing, SalaryField::Frequency};
    if (entry.date > today)
        return {QStringLiteral("You cannot enter a future date!"), QStringLiteral("Date Error!"),
                SalaryField::Date};
    if (latestDate && latestDate->isValid() && entry.date < *latestDate)
        return {QStringLiteral("The date you have entered is earlier than the last Salary date currently in "
                               "the database!  Continue?"),
                QStringLiteral("Date Warning!"), SalaryField::Date, true};
    return {};
}
