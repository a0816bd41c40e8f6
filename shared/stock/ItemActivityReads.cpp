#include "ItemActivityReads.h"

#include "CodedValues.h"
#include "Statements.h"

namespace {

// The first field of the first row as text; empty for no row or Null.
std::optional<QString> FirstText(const QSqlDatabase &db, const QString &sql, const QVariant &key,
                                 QString *error) {
    const std::optional<QVariant> value = StatementValue(db, sql, {key}, error);
    if (!value)
        return std::nullopt;
    return value->isValid() && !value->isNull() ? value->toString() : QString();
}

std::optional<QString> JobCustomer(const QSqlDatabase &db, const QVariant &jobNo, QString *error) {
    return FirstText(
        db,
        QStringLiteral("SELECT c.Company FROM Job j INNER JOIN Customer c ON c.CustID = j.CustID "
                       "WHERE j.JobNo = ?"),
        jobNo, error);
}

} // namespace

QString IssuingEmployeesSql() {
    return QStringLiteral(
        "SELECT EmpID, COALESCE(LastName, '') || ',' || COALESCE(FirstName, '') FROM Employee "
        "WHERE EmpStatus = 'Active' ORDER BY LastName, FirstName, EmpID");
}

QString OpenJobsSql() {
    return QStringLiteral("SELECT JobNo FROM Job WHERE Shipped = 0 ORDER BY JobNo DESC");
}

QString OverheadOperationsSql() {
    return QStringLiteral(
        "SELECT OperNo, Description FROM Operation WHERE OperType = 'O' ORDER BY Description, OperNo");
}

std::optional<qint64> LastIssuingEmployee(const QSqlDatabase &db, QString *error) {
    SetError(error, QString());
    const std::optional<QVariant> value =
        StatementValue(db, QStringLiteral("SELECT MAX(Employee) FROM ItemIssue"), {}, error);
    if (!value || !value->isValid() || value->isNull())
        return std::nullopt;
    return value->toLongLong();
}

std::optional<QString> ActivityCompany(const QSqlDatabase &db, const ActivityRow &row, bool stockIn,
                                       QString *error) {
    const QString &type = row.type;
    if (type == QLatin1String(IssueType::Job)) // the same word for a job's stock-in
        return JobCustomer(db, row.number, error);
    if (!stockIn) {
        if (type == QLatin1String(IssueType::Sales))
            return FirstText(db, QStringLiteral("SELECT Company FROM Customer WHERE CustID = ?"), row.number,
                             error);
        if (type == QLatin1String(IssueType::Overhead))
            return FirstText(db, QStringLiteral("SELECT Description FROM Operation WHERE OperNo = ?"),
                             row.number, error);
        return QString();
    }
    if (type == QLatin1String(RestockType::PO))
        return FirstText(db, QStringLiteral("SELECT Company FROM POVendor WHERE OrderNumber = ?"), row.number,
                         error);
    if (type == QLatin1String(RestockType::Manual))
        return FirstText(
            db, QStringLiteral("SELECT Company FROM POVendor WHERE VendorID = ? ORDER BY OrderNumber"),
            row.vendor, error);
    return QString();
}
