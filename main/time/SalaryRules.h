#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// An employee's pay history (EmployeeSalary) and the pay it gives the employee record. No windows
// here: the salary window and its add and edit dialogs call these. Every write runs in a write
// transaction of its own, so a failure leaves the history as it was. Amounts never reach error
// texts or the log.

// The frequencies the salary entry dialogs offer, in their order (the employee window offers the
// same in another order: SalaryFrequencies).
const QStringList &SalaryEntryFrequencies();

// One row of the history. Dates are stored as ISO date-only text ("2024-01-15").
struct SalaryRow {
    qint64 index = 0; // the row's key ("Index"); 0 for a row not yet written
    qint64 empId = 0;
    QDate date;
    Money amount;
    QString frequency;
};

// An employee's rows, oldest first (same dates in the order they were added). nullopt with a
// sentence in *error when the database could not answer.
std::optional<QList<SalaryRow>> LoadSalaryHistory(const QSqlDatabase &db, qint64 empId,
                                                  QString *error = nullptr);
// One row by its key; nullopt (and *error empty) when it is not there.
std::optional<SalaryRow> LoadSalaryRow(const QSqlDatabase &db, qint64 index, QString *error = nullptr);

// The latest row of a history as LoadSalaryHistory orders it: latest date, and of the same date
// the one added last. nullopt for an empty history.
std::optional<SalaryRow> LatestSalary(const QList<SalaryRow> &rows);

// Adds the row (its index is ignored); the new row's key, or nullopt with *error.
std::optional<qint64> AddSalary(const QSqlDatabase &db, const SalaryRow &row, QString *error = nullptr);
// Rewrites employee, date, amount and frequency of the row of row.index. False with *error when
// it failed or the row has gone meanwhile.
bool UpdateSalary(const QSqlDatabase &db, const SalaryRow &row, QString *error = nullptr);
// Deletes the row of that key; a row already gone counts as deleted.
bool DeleteSalary(const QSqlDatabase &db, qint64 index, QString *error = nullptr);

// What the history gives the employee record: the earliest row's amount and frequency as the
// start pay, the latest row's as the current pay (ties of date broken by the key, the row added
// later counting as later). No rows: zero amounts and empty frequencies.
struct PayFields {
    Money startPay;
    QString startFrq;
    Money currPay;
    QString currFrq;
};
PayFields PayFromHistory(const QList<SalaryRow> &rows);

// Done of the salary window: reads the employee's history and writes the pay it gives into the
// employee's row, in one transaction. The pay written, or nullopt with *error.
std::optional<PayFields> ApplySalaryHistory(const QSqlDatabase &db, qint64 empId, QString *error = nullptr);

// The checks of the add and edit dialogs, in the order they are made.
enum class SalaryField { None, Date, Amount, Frequency };
struct SalaryProblem {
    QString message; // empty: no problem
    QString title;
    SalaryField field = SalaryField::None;
    // The earlier-date warning: a question, OK goes on and the save is made.
    bool question = false;

    bool isEmpty() const { return message.isEmpty(); }
};

// What the dialog holds: the date (invalid when none is entered), the amount's text as typed and
// what it reads as (nullopt when not an amount), the frequency. latestDate is the date of the
// employee's latest row, given only by the add dialog: a date before it asks first.
struct SalaryEntry {
    QDate date;
    QString amountText;
    std::optional<Money> amount;
    QString frequency;
};
SalaryProblem CheckSalaryEntry(const SalaryEntry &entry, const QDate &today,
                               const std::optional<QDate> &latestDate = std::nullopt);
