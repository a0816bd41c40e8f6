#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// What the add and edit dialogs of spare parts read (the customer's jobs, the lists they offer)
// and the edit write of one batch by its Index.

// The look-up queries of the dialogs' boxes (first field the key, second the text shown).
// Every customer by company.
QString SpareCompaniesSql();
// Employees as "Last , First" by last and first name.
QString SpareEmployeesSql();
// One customer's job numbers, newest first (one value: the customer's CustID).
QString SpareJobsSql();

// The customer's job numbers, newest first; nullopt with *error when the read failed.
std::optional<QList<qint64>> ReadSpareJobNumbers(const QSqlDatabase &db, qint64 custId,
                                                 QString *error = nullptr);

// What a batch takes over from the job its parts came from.
struct SpareJob {
    qint64 jobNo = 0;
    qint64 quantity = 0;
    QString partNo;
    QString poNo;
    Money invoiceEach;
    Money invoiceTotal;
};

// The customer's job of that number; an invalid (empty) optional inside when the customer has no
// such job. nullopt with *error when the read failed.
std::optional<std::optional<SpareJob>> ReadSpareJob(const QSqlDatabase &db, qint64 custId, qint64 jobNo,
                                                    QString *error = nullptr);

// One stored batch, as the edit dialog shows it.
struct SpareRecord {
    qint64 index = 0;
    qint64 custId = 0;
    QString partNo;
    qint64 spareQty = 0;
    QString location;
    qint64 empId = 0; // 0 when none is stored
    QString notes;
    Money price;
    Money total;
    QDate date;
};

// The batch of that Index; an empty optional inside when no batch has it (deleted elsewhere).
// nullopt with *error when the read failed.
std::optional<std::optional<SpareRecord>> ReadSpareBatch(const QSqlDatabase &db, qint64 index,
                                                         QString *error = nullptr);

// What an edit writes. SDate becomes the given day (today when invalid).
struct SpareEdit {
    qint64 spareQty = 0;
    QString location;
    qint64 empId = 0;
    QString notes;
    Money price;
    Money total;
    QDate date;
};

enum class SpareEditResult {
    Done,
    LocationBlank,    // "You must enter a location!"
    EmployeeBlank,    // "You must enter an Employee!"
    QuantityBlank,    // "You must enter a Quantity. You cannot have a Quantity of 0!"
    QuantityTooLarge, // beyond kSpareMaxQuantity: refused, never cut
    LocationTooLong,
    PriceOutOfRange,
    TotalOutOfRange,
    Gone,   // no batch has that Index any more: nothing saved
    Failed, // the database refused; rolled back
};

struct SpareEditOutcome {
    SpareEditResult result = SpareEditResult::Failed;
    QString error; // the database's sentence when Failed
};

// The first check the edit fails, in the order the dialog asks; Done when it passes.
SpareEditResult CheckSpareEdit(const SpareEdit &edit);

// Checks the edit and writes it to the batch of that Index alone, in one write transaction;
// Gone when the batch was deleted meanwhile. Part, customer, job, P.O. and job quantity are never
// written.
SpareEditOutcome SaveSpareEdit(const QSqlDatabase &db, qint64 index, const SpareEdit &edit);

QString SpareEditMessage(SpareEditResult result, const QString &error = QString());
