#include "SpareParts.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace {

QString Amount(qint64 whole) {
    return QLocale(QLocale::English).toString(whole);
}

bool TooLong(const QString &text) {
    return text.size() > kSpareTextLength;
}

} // namespace

std::optional<Money> SpareTotal(Money price, qint64 spareQty) {
    const std::optional<Money> product = price.tryMultiply(static_cast<double>(spareQty));
    if (!product)
        return std::nullopt;
    return product->rounded(2);
}

SpareAddResult CheckSpareBatch(const SpareBatch &batch) {
    if (batch.custId <= 0)
        return SpareAddResult::CompanyBlank;
    if (batch.location.trimmed().isEmpty())
        return SpareAddResult::LocationBlank;
    if (batch.spareQty <= 0)
        return SpareAddResult::SpareQtyBlank;
    if (batch.empId <= 0)
        return SpareAddResult::EmployeeBlank;
    if (batch.partNo.trimmed().isEmpty())
        return SpareAddResult::PartBlank;
    if (batch.spareQty > kSpareMaxQuantity)
        return SpareAddResult::SpareQtyTooLarge;
    if (batch.jobQty < 0 || batch.jobQty > kSpareMaxQuantity)
        return SpareAddResult::JobQtyOutOfRange;
    if (batch.jobNo < 0)
        return SpareAddResult::JobNoOutOfRange;
    if (batch.price < Money() || batch.price > Money::fromUnits(kSpareMaxPrice * Money::UnitsPerWhole))
        return SpareAddResult::PriceOutOfRange;
    const std::optional<Money> total = SpareTotal(batch.price, batch.spareQty);
    if (!total || *total > Money::fromUnits(kSpareMaxTotal * Money::UnitsPerWhole))
        return SpareAddResult::TotalTooLarge;
    if (TooLong(batch.location) || TooLong(batch.partNo) || TooLong(batch.poNo))
        return SpareAddResult::TextTooLong;
    return SpareAddResult::Done;
}

SpareAddOutcome AddSpareParts(const QSqlDatabase &db, const SpareBatch &batch) {
    SpareAddOutcome outcome;
    outcome.result = CheckSpareBatch(batch);
    if (outcome.result != SpareAddResult::Done)
        return outcome;
    const Money total = *SpareTotal(batch.price, batch.spareQty);
    const QDate day = batch.date.isValid() ? batch.date : QDate::currentDate();

    Transaction transaction(db);
    if (!TransactionStarted(transaction, &outcome.error)) {
        outcome.result = SpareAddResult::Failed;
        return outcome;
    }
    const std::optional<qint64> index = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO SpareParts (SCustID, SLocation, SSpareQty, SJobNo, SparePrice, "
                       "SpareTotPrice, SJobQty, SPartNo, SPONo, SEmpID, SDate, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("Index"),
        {batch.custId, batch.location, batch.spareQty, batch.jobNo, batch.price.toSql(), total.toSql(),
         batch.jobQty, batch.partNo, batch.poNo, batch.empId, StoredDate(day), batch.notes},
        &outcome.error);
    if (index)
        AnnounceChange(db, QStringLiteral("SpareParts"), *index, DataChange::Kind::Added);
    if (!index || !CommitTransaction(transaction, &outcome.error)) {
        transaction.rollback();
        outcome.result = SpareAddResult::Failed;
        return outcome;
    }
    outcome.index = *index;
    return outcome;
}

QString SpareAddMessage(SpareAddResult result, const QString &error) {
    switch (result) {
    case SpareAddResult::Done:
        return {};
    case SpareAddResult::CompanyBlank:
        return QStringLiteral("You must enter a Company!");
    case SpareAddResult::LocationBlank:
        return QStringLiteral("You must enter a Location!");
    case SpareAddResult::SpareQtyBlank:
        return QStringLiteral("You must enter a Spare Quantity!");
    case SpareAddResult::EmployeeBlank:
        return QStringLiteral("You must enter an Employee ID!");
    case SpareAddResult::PartBlank:
        return QStringLiteral("You must enter a Part Number!");
    case SpareAddResult::SpareQtyTooLarge:
        return QStringLiteral("The Spare Quantity cannot be more than %1!").arg(Amount(kSpareMaxQuantity));
    case SpareAddResult::JobQtyOutOfRange:
        return QStringLiteral("The Job Quantity cannot be more than %1!").arg(Amount(kSpareMaxQuantity));
    case SpareAddResult::JobNoOutOfRange:
        return QStringLiteral("That is not a valid Job Number!");
    case SpareAddResult::PriceOutOfRange:
        return QStringLiteral("The Price must be from 0 to %1!").arg(Amount(kSpareMaxPrice));
    case SpareAddResult::TotalTooLarge:
        return QStringLiteral("The Total Price cannot be more than %1!").arg(Amount(kSpareMaxTotal));
    case SpareAddResult::TextTooLong:
        return QStringLiteral("Location, Part # and P.O. # hold at most %1 characters!")
            .arg(kSpareTextLength);
    case SpareAddResult::Failed:
        return QStringLiteral("The spare parts could not be saved. Nothing was changed.\n\n%1").arg(error);
    }
    return {};
}

std::optional<QStringList> SpareLocations(const QSqlDatabase &db, qint64 custId, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT DISTINCT SLocation FROM SpareParts WHERE SCustID = ?"),
                      {qlonglong(custId)}, error))
        return std::nullopt;
    QStringList locations;
    while (query.next()) {
        // A batch without a location and one with an empty location look alike in the box.
        const QString location = query.value(0).toString();
        if (!locations.contains(location))
            locations << location;
    }
    // Sorted here: the engines put a missing location at different ends.
    std::sort(locations.begin(), locations.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return locations;
}
