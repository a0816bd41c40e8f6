#pragma once

#include "Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// A customer's spare parts that the shop keeps at one of its storage locations: one SpareParts
// row per batch. The office's add dialog and the shop floor's ship screen both store batches
// through AddSpareParts, so the checks and the stored total are the same wherever a batch comes
// from. Nothing here shows anything: a refusal comes back with its sentence (SpareAddMessage).

// The largest quantity (spare or job) and price a batch takes, and the largest total.
inline constexpr qint64 kSpareMaxQuantity = 9999999;
inline constexpr qint64 kSpareMaxPrice = 9999999;
inline constexpr qint64 kSpareMaxTotal = 999999999;
// Location, part number and P.O. hold at most this many characters.
inline constexpr int kSpareTextLength = 25;

// One batch as it is stored.
struct SpareBatch {
    qint64 custId = 0;   // Customer.CustID, required
    QString location;    // required
    qint64 spareQty = 0; // 1 to kSpareMaxQuantity
    qint64 jobNo = 0;    // 0 when the parts came from no job
    Money price;         // one part, 0 to kSpareMaxPrice
    qint64 jobQty = 0;   // 0 to kSpareMaxQuantity
    QString partNo;      // required
    QString poNo;
    qint64 empId = 0; // Employee.EmpID of who stored them, required
    QDate date;       // the day stored; today when invalid
    QString notes;
};

enum class SpareAddResult {
    Done,
    CompanyBlank,     // "You must enter a Company!"
    LocationBlank,    // "You must enter a Location!"
    SpareQtyBlank,    // "You must enter a Spare Quantity!"
    EmployeeBlank,    // "You must enter an Employee ID!"
    PartBlank,        // "You must enter a Part Number!"
    SpareQtyTooLarge, // quantities beyond their range are refused, never cut
    JobQtyOutOfRange,
    JobNoOutOfRange,
    PriceOutOfRange,
    TotalTooLarge,
    TextTooLong,
    Failed, // the database refused; the transaction was rolled back
};

struct SpareAddOutcome {
    SpareAddResult result = SpareAddResult::Failed;
    qint64 index = 0; // the new batch's Index when Done
    QString error;    // the database's sentence when Failed
};

// The batch's value: price x spare quantity, rounded once to cents. nullopt beyond what Money holds.
std::optional<Money> SpareTotal(Money price, qint64 spareQty);

// The first check the batch fails, in the order the add dialog asks (company, location, spare
// quantity, employee, part number, then the ranges); Done when it passes.
SpareAddResult CheckSpareBatch(const SpareBatch &batch);

// Checks the batch and inserts it in one write transaction of its own (a savepoint inside the
// caller's), with SpareTotPrice = SpareTotal(price, spare quantity). A failed insert or commit
// rolls back and comes back as Failed with the database's sentence.
SpareAddOutcome AddSpareParts(const QSqlDatabase &db, const SpareBatch &batch);

// The sentence for a refusal or failure (error: the database's sentence of a Failed outcome).
QString SpareAddMessage(SpareAddResult result, const QString &error = QString());

// The distinct locations of the customer's batches (one empty entry when a batch has none), in the
// order of their text without regard to case. nullopt with *error when the database could not
// answer. The lists that offer a location to pick leave the empty entry out.
std::optional<QStringList> SpareLocations(const QSqlDatabase &db, qint64 custId, QString *error = nullptr);
