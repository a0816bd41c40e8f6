#pragma once

#include "Criteria.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// What the history window lists and prints: every job, estimate, quotation-request line and
// purchase-order line of a part number, a customer, or both. The rules take the criteria as the
// window's two boxes hold them and give bound SQL, titles and selection formulas.

// The four lists, in the order the window shows and records them.
enum class HistoryGrid { Job, Estimate, RFQ, PO };

enum class HistoryListing { None, Part, Customer, PartAndCustomer };

struct HistoryCriteria {
    std::optional<qint64> custId; // the chosen customer; none when the typed text names none
    QString customerName;         // the customer box's text, for the titles
    QString part;                 // the part box's text as typed
};

// Which listing the criteria ask for. A part box holding only "*" counts as no part number.
HistoryListing ChooseHistoryListing(const HistoryCriteria &criteria);

// The LIKE pattern of a typed part number: each "-" stands for any one character, and the rest of
// the part number may follow ("AB-12" -> "AB?12*"). Wildcards the user typed keep their meaning.
QString HistoryPartPattern(const QString &part);

// The title of a list for the criteria ("Job Records Displayed for Part Number AB-12"); empty for
// HistoryListing::None.
QString HistoryTitle(HistoryGrid grid, const HistoryCriteria &criteria);
// The title a list carries before anything is listed ("Job Records").
QString HistoryPlainTitle(HistoryGrid grid);

// The condition of the listing on the jobs (table "Job") or estimates (table "Estimate").
Criteria HistoryCondition(const QString &table, const HistoryCriteria &criteria);

struct HistoryQuery {
    QString sql;
    QVariantList values;
};

// The rows of one list, with the fields the window's grids show (named as the columns of their
// tables). Jobs come in JobNo order, estimates in EstNo order; a line tied to a matching job and
// to a matching estimate comes twice, first for its job. nullopt for HistoryListing::None.
std::optional<HistoryQuery> HistoryListQuery(HistoryGrid grid, const HistoryCriteria &criteria);

// The part numbers the part box offers: those of the customer's jobs and estimates, or of all
// jobs and estimates without a customer; each once, sorted.
QStringList HistoryPartNumbers(const QSqlDatabase &db, std::optional<qint64> custId,
                               QString *error = nullptr);

// The History rows belong to the connection that lists them: a TEMP table of that name shadows
// the shared table, which stays in the structure, so no workstation sees or empties another's
// rows, and History.rpt run on the connection prints its own list. Open makes the table, Drop
// removes it (only after an Open on that connection succeeded).
bool OpenHistoryTable(const QSqlDatabase &db, QString *error = nullptr);
bool DropHistoryTable(const QSqlDatabase &db, QString *error = nullptr);

// Empties the connection's History rows.
bool ClearHistory(const QSqlDatabase &db, QString *error = nullptr);
// Appends the History rows of a listing: "job" rows in JobNo order, "est" rows in EstNo order,
// then "rfq" and "po" rows (first those of matching jobs, then those of matching estimates), each
// part with one insert-from-select. IDs go on from the highest one there.
bool WriteHistoryRows(const QSqlDatabase &db, const HistoryCriteria &criteria, QString *error = nullptr);
// The number of History rows of the connection; -1 when it cannot be read.
int HistoryRowCount(const QSqlDatabase &db);

// The module of the report catalogue whose reports print a list's rows ("Jobs", "Estimates",
// "RFQ", "PO"), and the list of a module (nullopt for any other module).
QString HistoryReportModule(HistoryGrid grid);
std::optional<HistoryGrid> HistoryGridOfModule(const QString &module);

// The selection formula that prints the rows of the given keys (the texts of their key column):
// "{Job.JobNo} = 141 OR {Job.JobNo} = 143"; a text key goes between single quotes with any quote
// in it doubled. Empty without keys.
QString HistorySelectionFormula(HistoryGrid grid, const QStringList &keys);
