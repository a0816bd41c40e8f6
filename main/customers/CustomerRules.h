#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Writing and deleting Customer rows, for the customer window and its tests.

// The columns a customer save writes, in the order the window shows them: every column of
// Customer but its key CustID and the accounting flag QBSent.
const QStringList &CustomerColumns();

// A customer's values by column name (as CustomerColumns spells them). A column without a value
// is written as empty text, never as Null; a value is written as typed (no trimming).
using CustomerValues = QHash<QString, QString>;

// The save's one test before writing: a company name is required (blanks count as a name).
bool CustomerNameMissing(const QString &company);
inline const QString kCustomerNameMissing = QStringLiteral("Customer Name must be Present!");
inline const QString kCustomerNameMissingTitle = QStringLiteral("Need Customer Name!");

// The most characters of a customer's name, as its box takes them. A save refuses a longer name
// with the text of CustomerTextError (texts come from more places than the box: imports, tests).
inline constexpr int kCustomerNameLength = 30;
// The refusal of a save whose name is too long; empty when every text fits.
QString CustomerTextError(const CustomerValues &values);

// Adds a customer with QBSent 0 (not yet sent to the accounting package) and gives the key the
// database assigned. Runs inside the caller's write transaction when there is one, else its own.
// std::nullopt with *error when the insert fails.
std::optional<qint64> AddCustomer(const QSqlDatabase &db, const CustomerValues &values,
                                  QString *error = nullptr);

// Writes the columns of customer `custId`, leaving QBSent as it is. False with *error when the
// update fails or the customer no longer exists.
bool UpdateCustomer(const QSqlDatabase &db, qint64 custId, const CustomerValues &values,
                    QString *error = nullptr);

enum class CustomerDeleteResult {
    Deleted,
    InUse,  // jobs, estimates or spare parts refer to the customer; nothing was deleted
    Failed, // the database failed; *error says why; nothing was deleted
};

// Deletes customer `custId` unless a Job, an Estimate (by CustID) or a spare part (by SCustID)
// refers to it; the test and the delete run in one transaction (a savepoint of the caller's).
// Deleting a customer that no longer exists counts as done.
CustomerDeleteResult DeleteCustomer(const QSqlDatabase &db, qint64 custId, QString *error = nullptr);

// The refusal of a delete while rows refer to the customer (title "Error").
QString CustomerInUseMessage();
inline const QString kCustomerInUseTitle = QStringLiteral("Error");
