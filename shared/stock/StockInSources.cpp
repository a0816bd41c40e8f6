#include "StockInSources.h"

#include "Statements.h"
#include "StockMoves.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

ShippedJob ReadJob(const QSqlQuery &q) {
    ShippedJob job;
    job.jobNo = q.value(0).toLongLong();
    job.description = q.value(1).toString();
    job.partNo = q.value(2).toString();
    job.invoiceEach = q.value(3).isNull() ? Money() : Money::fromSql(q.value(3));
    job.quantity = WholeQuantity(q.value(4));
    return job;
}

const QString kJobSelect =
    QStringLiteral("SELECT JobNo, Description, PartNo, InvoiceEach, Quantity FROM Job ");

} // namespace

QString ActiveEmployeesQuery() {
    return QStringLiteral("SELECT EmpID, COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') AS Name "
                          "FROM Employee WHERE EmpStatus = 'Active' ORDER BY LastName, FirstName, EmpID");
}

std::optional<QList<qint64>> ReceivedOrderNumbers(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT DISTINCT PONumber FROM POReceived WHERE PONumber IS NOT NULL "
                                     "ORDER BY PONumber DESC LIMIT ?"),
                      {kStockInChoiceRows}, error))
        return std::nullopt;
    QList<qint64> numbers;
    while (q.next())
        numbers.append(q.value(0).toLongLong());
    return numbers;
}

std::optional<QList<ShippedJob>> ShippedJobs(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, kJobSelect + QStringLiteral("WHERE Shipped <> 0 ORDER BY JobNo DESC LIMIT ?"),
                      {kStockInChoiceRows}, error))
        return std::nullopt;
    QList<ShippedJob> jobs;
    while (q.next())
        jobs.append(ReadJob(q));
    return jobs;
}

std::optional<ShippedJob> ReadShippedJob(const QSqlDatabase &db, qint64 jobNo, QString *error) {
    SetError(error, QString());
    QSqlQuery q(db);
    if (!RunStatement(q, db, kJobSelect + QStringLiteral("WHERE JobNo = ?"), {jobNo}, error) || !q.next())
        return std::nullopt;
    return ReadJob(q);
}

std::optional<qint64> LastStockingEmployee(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT Employee FROM ItemReStock WHERE ID = (SELECT MAX(ID) FROM "
                                     "ItemReStock)"),
                      {}, error))
        return std::nullopt;
    return q.next() ? q.value(0).toLongLong() : 0;
}

std::optional<QList<JobStockItem>> ItemsForJob(const QSqlDatabase &db, qint64 jobNo, QString *error,
                                               JobItemMatch match) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT i.ID, i.Description, i.PartNumber, t.Description, l.Description, "
                           "i.Quantity FROM Items i JOIN ItemTypes t ON t.ID = i.Type JOIN "
                           "ItemLocations l ON l.ID = i.Location, Job j WHERE j.JobNo = ? AND ") +
                JobItemCondition(match) + QStringLiteral(" ORDER BY i.Description, i.ID"),
            {jobNo}, error))
        return std::nullopt;
    QList<JobStockItem> items;
    while (q.next()) {
        JobStockItem item;
        item.id = q.value(0).toLongLong();
        item.description = q.value(1).toString();
        item.partNumber = q.value(2).toString();
        item.type = q.value(3).toString();
        item.location = q.value(4).toString();
        item.quantity = WholeQuantity(q.value(5));
        items.append(item);
    }
    return items;
}
