#pragma once

#include "NameExchange.h"
#include "QbxmlExchange.h"
#include "XMLBuilder.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The employee and payment-terms exchange with the accounting package, without widgets: the add
// requests, the export of the rows not yet sent, the reading of the package's lists, the import
// of what the package holds and the shop lacks, and the writing back of the sent flags. Boxes come
// back as ExchangeMessage, as in the customer and vendor exchange (NameExchange.h), whose report
// types and export, import and flag runners these share. Social security numbers travel in
// requests and rows only: never in a box or an error text.

enum class StaffTermsList { Employees, Terms };

struct StaffTermsTexts {
    QString table;       // Employee, Terms
    QString key;         // EmpID, Index
    QString singular;    // employee, term: in the messages
    QString addResponse; // EmployeeAddRs, StandardTermsAddRs
    QString leadIn;      // of the name-in-use question
    int importColumns = 0;
    QStringList importCaptions; // from column 1 (the tick) on
    QString nothingToExport;
    QString exportSuccess;
    QString notAddedLast; // empty: the terms window has no such box
    QString nothingToImport;
    QString importSuccess;
    QString updateSuccess;
    ExchangeWindow window;
};
const StaffTermsTexts &TextsOf(StaffTermsList list);

// The import list's columns of an employee (1-based cells: 0 the tick, 1 the name).
namespace EmployeeImportColumn {
enum : int {
    Name = 1,
    FirstName,
    LastName,
    Address1,
    Address2,
    Address3,
    City,
    State,
    Zip,
    Country,
    Phone,
    SSN,
    HiredDate,
    ReleasedDate,
    Count
};
}

// ----- Add requests -----

// The whole add request of an Employee row (fields by lower-case column; empty text for no value),
// envelope included: Name, IsActive (with a status only), FirstName, LastName, EmployeeAddress
// (always, empty when there is no address), PrintAs, Phone, SSN, HiredDate, ReleasedDate, the
// dates as yyyy-mm-dd.
void WriteEmployeeAdd(XMLBuilder &builder, const NameFields &employee);
// The add request of a Terms row: Name always, StdDueDays only with days.
void WriteStandardTermsAdd(XMLBuilder &builder, const QString &description, std::optional<qint64> netDue);

// ----- Export -----

// Sends the ticked rows (keys in list order) of a list of listRows rows, one add each; a row is
// marked sent only when the package holds it. Each row is read again first: gone, or sent
// elsewhere meanwhile, it is skipped and named.
ExportReport RunStaffTermsExport(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list,
                                 int listRows, const QList<qint64> &ticked, const ExchangeAsker &ask);

// ----- Import -----

// The package's employees whose first name, a blank and last name no local employee has (in any
// case), in the answer's order; an EmployeeRet without LastName is left out. Reading ends at a
// response whose status is not 0, or at an answer that is not XML; the rows read before stay.
// nullopt, with *error, when the database failed.
std::optional<QList<ImportRow>> ReadEmployeeList(const QSqlDatabase &db, const QString &answer,
                                                 QString *error = nullptr);
// The package's terms whose name no local Description has: tick, name, days.
std::optional<QList<ImportRow>> ReadTermsList(const QSqlDatabase &db, const QString &answer,
                                              QString *error = nullptr);

// Asks the package for its list (EmployeeQueryRq of every status, StandardTermsQueryRq) and reads it.
ImportQuery QueryStaffTerms(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list);

// Stores the ticked rows, each in one transaction of its own (an employee's missing country first,
// when the user says Yes), after testing again that no row of that name is there. A refused row
// is named and the run goes on; the lookups changed are announced after the commits.
ImportReport RunStaffTermsImport(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list,
                                 const QList<ImportRow> &rows, const ExchangeAsker &ask);

// Writes the flags given (the rows whose tick changed since the list was read) in one transaction.
ExchangeMessage UpdateStaffTermsSentFlags(const QSqlDatabase &db, StaffTermsList list,
                                          const QList<SentFlag> &changed);

// The export and management lists: key and name, and QBSent, key and name, by key. The column
// of the name is Name for employees and Description for terms.
QString ExportListSql(StaffTermsList list);
QString ManageListSql(StaffTermsList list);
QString NameColumn(StaffTermsList list);
