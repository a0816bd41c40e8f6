#include "SpareEditRules.h"

#include "DataChanges.h"
#include "SpareParts.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

QString Amount(qint64 whole) {
    return QLocale(QLocale::English).toString(whole);
}

Money Whole(qint64 amount) {
    return Money::fromUnits(amount * Money::UnitsPerWhole);
}

} // namespace

QString SpareCompaniesSql() {
    return QStringLiteral("SELECT CustID, Company FROM Customer ORDER BY Company");
}

QString SpareEmployeesSql() {
    return QStringLiteral("SELECT EmpID, COALESCE(LastName, '') || ' , ' || COALESCE(FirstName, '') "
                          "FROM Employee ORDER BY LastName, FirstName");
}

QString SpareJobsSql() {
    return QStringLiteral("SELECT JobNo FROM Job WHERE CustID = ? ORDER BY JobNo DESC");
}

std::optional<QList<qint64>> ReadSpareJobNumbers(const QSqlDatabase &db, qint64 custId, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db, SpareJobsSql(), {custId}, error))
        return std::nullopt;
    QList<qint64> jobs;
    while (query.next())
        jobs << query.value(0).toLongLong();
    return jobs;
}

std::optional<std::optional<SpareJob>> ReadSpareJob(const QSqlDatabase &db, qint64 custId, qint64 jobNo,
                                                    QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT JobNo, Quantity, PartNo, PONo, InvoiceEach, InvoiceTotal FROM Job "
                           "WHERE CustID = ? AND JobNo = ?"),
            {custId, jobNo}, error))
        return std::nullopt;
    if (!query.next())
        return std::optional<SpareJob>();
    SpareJob job;
    job.jobNo = query.value(0).toLongLong();
    job.quantity = query.value(1).toLongLong();
    job.partNo = query.value(2).toString();
    job.poNo = query.value(3).toString();
    job.invoiceEach = Money::fromSql(query.value(4));
    job.invoiceTotal = Money::fromSql(query.value(5));
    return std::optional<SpareJob>(job);
}

std::optional<std::optional<SpareRecord>> ReadSpareBatch(const QSqlDatabase &db, qint64 index,
                                                         QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT \"index\", SCustID, SPartNo, SSpareQty, SLocation, SEmpID, Notes, "
                           "SparePrice, SpareTotPrice, SDate FROM SpareParts WHERE \"index\" = ?"),
            {index}, error))
        return std::nullopt;
    if (!query.next())
        return std::optional<SpareRecord>();
    SpareRecord record;
    record.index = query.value(0).toLongLong();
    record.custId = query.value(1).toLongLong();
    record.partNo = query.value(2).toString();
    record.spareQty = qRound64(query.value(3).toDouble());
    record.location = query.value(4).toString();
    record.empId = query.value(5).toLongLong();
    record.notes = query.value(6).toString();
    record.price = Money::fromSql(query.value(7));
    record.total = Money::fromSql(query.value(8));
    record.date = ReadStoredDate(query.value(9));
    return std::optional<SpareRecord>(record);
}

SpareEditResult CheckSpareEdit(const SpareEdit &edit) {
    if (edit.location.trimmed().isEmpty())
        return SpareEditResult::LocationBlank;
    if (edit.empId <= 0)
        return SpareEditResult::EmployeeBlank;
    if (edit.spareQty <= 0)
        return SpareEditResult::QuantityBlank;
    if (edit.spareQty > kSpareMaxQuantity)
        return SpareEditResult::QuantityTooLarge;
    if (edit.location.size() > kSpareTextLength)
        return SpareEditResult::LocationTooLong;
    if (edit.price < Money() || edit.price > Whole(kSpareMaxTotal))
        return SpareEditResult::PriceOutOfRange;
    if (edit.total < Money() || edit.total > Whole(kSpareMaxTotal))
        return SpareEditResult::TotalOutOfRange;
    return SpareEditResult::Done;
}

SpareEditOutcome SaveSpareEdit(const QSqlDatabase &db, qint64 index, const SpareEdit &edit) {
    SpareEditOutcome outcome;
    outcome.result = CheckSpareEdit(edit);
    if (outcome.result != SpareEditResult::Done)
        return outcome;
    const QDate day = edit.date.isValid() ? edit.date : QDate::currentDate();

    Transaction transaction(db);
    if (!TransactionStarted(transaction, &outcome.error)) {
        outcome.result = SpareEditResult::Failed;
        return outcome;
    }
    const std::optional<int> changed = ChangedRows(
        db,
        QStringLiteral(
            "UPDATE SpareParts SET SSpareQty = ?, SLocation = ?, SEmpID = ?, SDate = ?, Notes = ?, "
            "SparePrice = ?, SpareTotPrice = ? WHERE \"index\" = ?"),
        {edit.spareQty, edit.location, edit.empId, StoredDate(day), edit.notes, edit.price.toSql(),
         edit.total.toSql(), index},
        &outcome.error);
    if (!changed) {
        outcome.result = SpareEditResult::Failed;
        return outcome;
    }
    if (*changed == 0) {
        outcome.result = SpareEditResult::Gone;
        return outcome;
    }
    AnnounceChange(db, QStringLiteral("SpareParts"), index, DataChange::Kind::Changed);
    if (!CommitTransaction(transaction, &outcome.error)) {
        outcome.result = SpareEditResult::Failed;
        return outcome;
    }
    return outcome;
}

QString SpareEditMessage(SpareEditResult result, const QString &error) {
    switch (result) {
    case SpareEditResult::Done:
        return {};
    case SpareEditResult::LocationBlank:
        return QStringLiteral("You must enter a location!");
    case SpareEditResult::EmployeeBlank:
        return QStringLiteral("You must enter an Employee!");
    case SpareEditResult::QuantityBlank:
        return QStringLiteral("You must enter a Quantity. You cannot have a Quantity of 0!");
    case SpareEditResult::QuantityTooLarge:
        return QStringLiteral("The Spare Quantity cannot be more than %1!").arg(Amount(kSpareMaxQuantity));
    case SpareEditResult::LocationTooLong:
        return QStringLiteral("The Location holds at most %1 characters!").arg(kSpareTextLength);
    case SpareEditResult::PriceOutOfRange:
        return QStringLiteral("The Price must be from 0 to %1!").arg(Amount(kSpareMaxTotal));
    case SpareEditResult::TotalOutOfRange:
        return QStringLiteral("The Total Price must be from 0 to %1!").arg(Amount(kSpareMaxTotal));
    case SpareEditResult::Gone:
        return QStringLiteral("This spare parts record was deleted by another user. Nothing was saved.");
    case SpareEditResult::Failed:
        return QStringLiteral("The spare parts record could not be saved. Nothing was changed.\n\n%1")
            .arg(error);
    }
    return {};
}
