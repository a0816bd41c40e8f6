#pragma once

#include "AddResponseReader.h"
#include "QbxmlExchange.h"
#include "XMLBuilder.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSqlRecord;

// The customer and vendor exchange with the accounting package, without widgets: the add
// requests, the export of the records not yet sent, the reading of the package's lists, the
// import of the records it holds and the shop lacks, and the writing back of the sent flags.
// What is to be said comes back as ExchangeMessage boxes; a question in the middle of a run goes
// to the asker its caller gives (the window shows it, a test answers it).

// Asks one box and returns true for OK or Yes.
using ExchangeAsker = std::function<bool(const ExchangeMessage &)>;

// The two lists exchanged, and what differs between them.
enum class NameList { Customers, Vendors };

struct NameListTexts {
    QString table;       // Customer, Vendor
    QString key;         // CustID, VendID
    QString singular;    // customer, vendor: in the messages
    QString importQuery; // CustomerQueryRq, VendorQueryRq
    QString addResponse; // CustomerAddRs, VendorAddRs
    QString lookup;      // the lookup announced when rows were added: Customer, Vendor
    int nameLength = 0;  // the record windows' length of a name: 30, 35
    int importColumns = 0;
    QStringList importCaptions; // from column 1 (the tick) on
    QString nothingToExport;
    QString exportSuccess;
    QString notAddedLast;
    QString nothingToImport;
    QString importSuccess;
    QString updateSuccess;
    ExchangeWindow window;
};
const NameListTexts &TextsOf(NameList list);

// Texts of both lists.
inline const QString kNothingToExportTitle = QStringLiteral("Nothing to Export");
inline const QString kNothingSelectedTitle = QStringLiteral("Nothing Selected");
inline const QString kSuccessTitle = QStringLiteral("Success");
inline const QString kNothingToImportTitle = QStringLiteral("Nothing to Import");
inline const QString kNoRecordsSelected = QStringLiteral("No records were selected.");
inline const QString kNoRecordsSelectedForImport = QStringLiteral("No records were selected for import.");
inline const QString kCountryNotFoundTitle = QStringLiteral("Country not Found");

// A record's fields by column name; a column without a value (or Null) is empty text.
using NameFields = QHash<QString, QString>;

// The name the package knows a customer or vendor by, for every request that names the record: the
// package's own whole name kept with it (QBName, written by the import and the export), else the
// shop's Company, which holds the name cut to the record window's length.
QString PackageName(const NameFields &fields);

// ----- Add requests -----

// The terms request that goes before a record's add: Name and, when the shop's terms know their
// days, StdDueDays. requestId is the attribute's value (empty for customers, "1" for vendors).
void WriteTermsAdd(XMLBuilder &builder, const QString &terms, std::optional<qint64> dueDays,
                   const QString &requestId);
// The whole add request of a Customer row (requestID empty) and of a Vendor row (requestID "1"),
// envelope included. TermsRef is written only with termsRef (after the terms request was answered).
// Values go as stored: not trimmed, not cut; the builder escapes them. The Name is PackageName's.
void WriteCustomerAdd(XMLBuilder &builder, const NameFields &customer, bool termsRef);
void WriteVendorAdd(XMLBuilder &builder, const NameFields &vendor, bool termsRef);

// How the windows that add a party on the way (the invoice window a customer, the bill window a
// vendor) write the same add. The export's own style is the default.
struct AddStyle {
    QString requestId;                   // the requestID of the add
    bool addressesNeedBothLines = false; // customers: both addresses only when both bill lines are there
    bool vendorAddressAlways = false;    // vendors: the address even without a first line
};
void WriteCustomerAdd(XMLBuilder &builder, const NameFields &customer, bool termsRef, const AddStyle &style);
void WriteVendorAdd(XMLBuilder &builder, const NameFields &vendor, bool termsRef, const AddStyle &style);

// ----- Export -----

// What an export run came to; the window shows the boxes in order, closes when told, and reads
// its lists again when something was marked.
struct ExportReport {
    QList<ExchangeMessage> messages;
    int marked = 0; // records set to QBSent 1
    bool closeWindow = false;
};

// Sends the ticked records (keys in list order) of a list of listRows rows: the terms request
// first when the record names terms, then its add; a record is marked sent (QBSent 1) only when
// the package holds it (AddOutcome::marksSent). Each record is read again first: one gone, or
// sent elsewhere meanwhile, is skipped and named. ask shows the boxes met on the way (the
// package's refusals and questions, a package that cannot be reached).
ExportReport RunExport(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list, int listRows,
                       const QList<qint64> &ticked, const ExchangeAsker &ask);

// ----- Import -----

// One row of the import list: cells[i] is column i + 1 (cells[0] the tick, "0"). The name column
// holds the name cut to the record's length; the package's whole name follows the list's columns
// (cells[importColumns]), for the window to keep beside the row.
using ImportRow = QStringList;

// The records of a query answer that the shop lacks (by name cut to the list's length, or by the
// package name kept with a record, in any case), in the answer's order: customers of Sublevel 0
// only. Reading ends at a response whose
// status is not 0, or at an answer that is not XML; the rows read before stay. nullopt, with
// *error, when the database failed.
std::optional<QList<ImportRow>> ReadCustomerQuery(const QSqlDatabase &db, const QString &answer,
                                                  QString *error = nullptr);
std::optional<QList<ImportRow>> ReadVendorQuery(const QSqlDatabase &db, const QString &answer,
                                                QString *error = nullptr);

// Asks the package for its list and reads it. An unreachable package leaves the exchange's
// answer empty and *message its box; the rows are then none.
struct ImportQuery {
    QList<ImportRow> rows;
    SendResult sent;
    QString error; // the database failed while reading
};
ImportQuery QueryNames(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list);

// What an import run came to.
struct ImportReport {
    QList<ExchangeMessage> messages;
    int stored = 0;
    bool refreshLists = false; // the lists are to be read again (always after a run)
    bool closeWindow = false;  // the vendor window closes when the package cannot be reached
};

// Imports the ticked rows of the list (rows holds all listed rows, ticked or not). Each ticked
// row first asks its questions (countries missing from Country) and the package for terms
// missing from Terms (once per name), then is stored in one transaction of its own: its new
// Country and Terms rows and its record (AddCustomer, AddVendor), QBSent 1, after testing again
// that no record of that name is there; the package's whole name is kept in QBName. A row
// refused is named and the run goes on; a terms request that fails stops the run. Afterwards the
// lookups changed are announced.
ImportReport RunImport(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list,
                       const QList<ImportRow> &rows, const ExchangeAsker &ask);

// ----- The sent flags -----

struct SentFlag {
    qint64 key = 0;
    bool sent = false;
};

// Writes the flags given (the rows whose tick changed since the list was read) in one
// transaction. Returns the box to show: the success text, or the database's failure.
ExchangeMessage UpdateSentFlags(const QSqlDatabase &db, NameList list, const QList<SentFlag> &changed);

// The statements of the export and management lists: key and Company, and QBSent, key and
// Company, by key.
QString ExportListSql(NameList list);
QString ManageListSql(NameList list);

// ----- What every list of the exchange shares -----
// The employee and terms exchange (StaffTermsExchange.h) runs its lists through these too: only
// what tells the lists apart is given.

// How one list's export reads, names and writes a row.
struct ExportRules {
    QString table;
    QString keySql; // the key as the statements spell it
    QString singular;
    QString nothingToExport;
    QString addResponse;
    QString leadIn; // of the name-in-use question
    std::function<NameFields(const QSqlRecord &)> fieldsOf;
    // The key and name of a row as the boxes give it.
    std::function<QString(qint64 key, const NameFields &)> describe;
    // Writes the add request of a row, sending what must go before it; false when the run stops
    // there (report then says why).
    std::function<bool(qint64 key, const NameFields &, XMLBuilder &, ExportReport &)> writeAdd;
    // The name the add gave the package, kept in QBName when the row is marked sent; none for a
    // list that keeps no such name.
    std::function<QString(const NameFields &)> packageName;
};

// How an export run ended, for the list's own closing box.
struct ExportEnd {
    AddResult last = AddResult::NotAdded;
    bool added = false;   // the package took at least one add
    bool stopped = false; // ended on what was said already: nothing more to say
    bool skipped = false; // some rows were gone or sent meanwhile
};

// Sends the ticked rows one by one and marks those the package holds, as RunExport describes;
// the boxes met go into report, the list's closing box is its caller's.
ExportEnd RunExportRows(const QSqlDatabase &db, QbxmlExchange &exchange, const ExportRules &rules,
                        int listRows, const QList<qint64> &ticked, const ExchangeAsker &ask,
                        ExportReport &report);

// Asks the package for a list with request (envelope included) and reads its answer with read.
ImportQuery SendListQuery(
    QbxmlExchange &exchange, const XMLBuilder &request,
    const std::function<std::optional<QList<ImportRow>>(const QString &answer, QString *error)> &read);

// The opening of an import run: clears the exchange's ticket; with no rows listed, report says
// nothingToImport and false is returned; else the lists are to be read again afterwards.
bool BeginImport(ImportReport &report, QbxmlExchange &exchange, const QList<ImportRow> &rows,
                 const QString &nothingToImport);

// The closing of an import run: announces the lookups changed (in the order given) and adds the
// run's last boxes.
void EndImport(ImportReport &report, const QString &singular, const QString &importSuccess,
               const QStringList &lookups, const QSet<QString> &changed, int tickedCount, bool stopped,
               const QStringList &notStored);

// Calls take with each element named retName of the answer's responses named responseName, up
// to a response whose status is not 0; an answer that is not XML has none. false as soon as take
// returns false (the database failed).
bool ForEachRet(const QString &answer, QStringView responseName, QStringView retName,
                const std::function<bool(const XmlElement &)> &take);

// Whether the country (code or name) is in Country.
std::optional<bool> CountryKnown(const QSqlDatabase &db, const QString &country, QString *error);
// Asks whether a country missing from Country is to be added; the question starts with lead.
// true to add it; nullopt, with *error, when the database failed.
std::optional<bool> AskNewCountry(const QSqlDatabase &db, const QString &country, const QString &lead,
                                  const ExchangeAsker &ask, QString *error);
// Inside a row's transaction: adds the country unless it is there by now (another workstation
// may have added it), and then puts Country in touched. Empty on success, else the failure.
QString AddMissingCountry(const QSqlDatabase &db, const QString &country, QSet<QString> *touched);

// Writes the flags given in one transaction; the box says updateSuccess or the failure.
ExchangeMessage WriteSentFlags(const QSqlDatabase &db, const QString &table, const QString &keySql,
                               const QString &updateSuccess, const QList<SentFlag> &changed);
