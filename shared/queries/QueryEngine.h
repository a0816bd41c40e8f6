#pragma once

#include "Criteria.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The query engine, without widgets: what a query is (its rows, the statement it lists, the
// columns, the report module and the record window), how the rows a user filled in become one
// Criteria, and the statement and selection formula of that Criteria. The statement and the formula
// come from the same conditions, so the report prints the rows the list shows; every value reaches
// SQL as a bound parameter. The office, the crib and the inventory describe their queries over it.

// What a row compares.
enum class QueryValueKind {
    Text,   // a text, between quotes in the formula
    Number, // a whole number (a key or a job number)
    Decimal, // a number that may have a fraction (a quantity, a price)
    Date,   // a day, whole: from its start up to the start of the next
    Code,   // a fixed list whose entries stand for codes (no range)
};

// Which value of a list box a row writes: what it shows, or the value bound to the entry picked.
enum class QueryValueSource { Shown, Bound };

// One criterion row of a builder: a use box (captioned), a first value box, a range box "TO" and a
// second value box, and what the row compares.
struct QueryRow {
    QString caption; // "Customer"
    QString useBox, firstBox, rangeBox, secondBox; // control names; no rangeBox: no range
    QString keyBox1, keyBox2; // boxes showing the bound value of each value box; may be empty
    QueryValueKind kind = QueryValueKind::Text;
    QueryValueSource source = QueryValueSource::Shown;
    bool trim = true;
    // One value: "Table.Field" (in the module's statement and its report templates alike).
    QString field;
    // A range, where it compares something else than one value does (the employee's name text, the
    // customer's company): its kind, source and field (or fields joined by rangeSeparator).
    QueryValueKind rangeKind = QueryValueKind::Text;
    QueryValueSource rangeSource = QueryValueSource::Shown;
    QStringList rangeFields;
    QString rangeSeparator;
    // One value compares the joined rangeFields too (a name picked as "Last , First").
    bool oneValueJoined = false;
    // The list both value boxes offer: the first column shown, the second (if any) bound.
    QString listSql;
    // A Code row's entries and the codes they stand for; a Text row's fixed entries (any other
    // text may be typed).
    QStringList choices;
    QStringList codes;
    // The range opens only for an entry of the list (its bound value known), not for any text.
    bool rangeNeedsBound = false;
    // A day after today cannot be typed (the day an order was placed).
    bool latestToday = false;
    // The list shows stored postal codes of nine digits as 12345-6789.
    bool postalCode = false;
    // The value boxes are plain typing boxes (no list), and a text that reads as no number is
    // refused as the focus leaves one ("Quantity must be a Number!").
    bool typed = false;
    // Switching the row or its range on unchecks the other blank rows (ClearBlankCriteria).
    bool clearsBlanks = true;
    // Checking this row's use box switches off the rows of these indexes (they exclude each other).
    QList<int> excludes;
    // Checking this row's use box disables the use boxes of these rows until it is unchecked.
    QList<int> locks;
    // Conditions the row adds whenever it is in use (the line type of a job or overhead number).
    QList<CriteriaCondition> alsoWhenUsed;
    // One value of a folder: the picked entry's key and the keys this statement gives for it (its
    // direct sub-folders), one bound value; ResolveQueryEntries reads them.
    QString childrenSql;
    // A range compares what this statement gives for each end's bound key (an employee's last
    // name by number) instead of the texts shown; ResolveQueryEntries reads them.
    QString rangeLookupSql;
    // A Date row whose boxes are lists of the days the statement's moments fall on, in date order.
    bool dayList = false;
    // The value boxes offer their entries only; nothing else can be typed.
    bool pickOnly = false;
    // The row selects through another table: the listed table's inKey is one of the ofKey values of
    // the rows whose field meets the row's value or range (jobs by their customer's company).
    QString inKey;
    QString ofKey;
    // Once open, the range box stays enabled when the first value is emptied again.
    bool rangeStaysOpen = false;

    bool hasRange() const { return !rangeBox.isEmpty(); }
};

// A value box ClearBlankCriteria looks at, by the builder's own number: the first or second box of
// a row; a blank one unchecks its use or range box.
struct QueryBox {
    int number = 0;
    int row = 0;
    bool second = false;
};

// One column of a result list: its heading, the expression it reads and its share of the width
// (0: the column taking the rest).
struct QueryColumn {
    QueryColumn(QString header, QString expression, double share, bool hidden = false, bool money = false)
        : header(std::move(header)), expression(std::move(expression)), share(share), hidden(hidden), money(money) {}

    QString header;
    QString expression; // SQL over the statement's tables, from this file only
    double share = 0.0;
    bool hidden = false;
    bool money = false; // an amount, shown as the user's locale writes money
    bool digits = false; // a number that names a row (a job number), shown as plain digits
};

// How a result list writes its count.
enum class CountCaption {
    RecordsFound,   // "5 Record(s) Found Matching Query."
    BlankRecords,   // " 5 Records Found Matching Query."
};

struct QueryDescription {
    // The builder.
    QString builderName; // "frmCustQuery"
    QString builderCaption;
    QList<QueryRow> rows;
    QList<QueryBox> boxes; // in the order ClearBlankCriteria visits them
    // Whether Generate tests that the query finds a row before the results open (the job builder
    // leaves that to its results window).
    bool testsBeforeOpening = true;
    // The builder's statement reads every field of `from`, one table, its fields named alone
    // ("SELECT * FROM Job WHERE JobNo = ?"); the list reads its columns from that statement.
    bool selectsAll = false;

    // The list.
    QString resultsName; // "frmCustQresults"
    QString resultsCaption;
    QString gridName; // "sprCustFound"
    QString frameName = QStringLiteral("fraMain");
    QString from;     // "Customer" or the joins of the statement
    QString keyExpression; // the row's key: "Customer.CustID"
    QString keyField;      // the key in the report's formula: "Customer.CustID"
    QString table;         // the table the key belongs to, for a record that vanished
    QString keyColumn;     // its column there
    QList<QueryColumn> columns;
    CountCaption count = CountCaption::RecordsFound;
    QSize size{13000, 4000}; // twips
    // The fields the report templates of the module select on (those named in the rows).
    QStringList allowedFields;
    // The list's key is a text (a line's "1200-1") and the reports print the rows by their keys,
    // not by the builder's formula; rows without a key print nothing.
    bool textKeys = false;
    bool printsRowKeys = false;
    QString shownTitle = QStringLiteral("Query Results");
    // The column whose value is the record a double-click opens (a number, or a text key such as a
    // vendor request's "310-27"); -1: the row's key.
    int recordColumn = -1;
    bool recordKeyIsText = false;

    // The report catalogue's module and the record window a double-click opens.
    QString reportModule; // "Customer"
    // The picker offers the reports of every module this pattern matches (as JETLIKE reads it:
    // "Inventory*" for the item reports of issues and stock-ins too); empty: reportModule's alone.
    // The preset is reportModule's default either way.
    QString reportModulePattern;
    QString recordWindow; // "frmCustomer"; empty: none
    QString lockModule;   // "Customer": its lock message names it
    QString lockTitle;    // "Customer Screen Locked!"
    // The right that opens the pair (the module window's), and one more it needs, if any.
    QString right;
    QString extraRight;
    // What Generate says when the query cannot be run (empty: the database's own message).
    QString failureText;
    // Generate without criteria tells it as information rather than as a warning.
    bool noCriteriaIsInformation = false;
    // A listed row without a key (an order without lines) prints by this field, whose value is in
    // that column of the list; empty: such a row prints nothing.
    QString keylessField;
    int keylessColumn = -1;
    // Report Selected without a selected row: "No Records Selected!" under this title, as a warning
    // unless told as information.
    QString noSelectionTitle = QStringLiteral("Error");
    bool noSelectionIsInformation = false;
};

// What the user filled in on one row: the boxes' texts and the values bound to them (empty when
// the text is no entry of the list), or the days of a date row (with the texts typed, which may
// read as no day), or a Code row's entry (-1: none).
struct QueryEntry {
    bool use = false;
    QString first, firstBound;
    QDate firstDate;
    int choice = -1;
    bool range = false;
    QString second, secondBound;
    QDate secondDate;
    // Read by ResolveQueryEntries: a folder's sub-folder keys, a range's looked-up ends.
    QList<qint64> children;
    std::optional<QString> firstLookup, secondLookup;
};

// Reads what rows with childrenSql or rangeLookupSql need of the database for the entries in use.
// False, with *error, when a statement failed or a bound key is gone.
bool ResolveQueryEntries(const QSqlDatabase &db, const QueryDescription &query, QList<QueryEntry> &entries,
                         QString *error = nullptr);

// Whether a box holds nothing, as ClearBlankCriteria sees it (only blanks count as nothing).
bool IsBlankEntry(const QueryRow &row, const QueryEntry &entry, bool second);

// A postal code as the lists show it: nine digits as 12345-6789, anything else as stored.
QString PostalCodeText(const QString &stored);

// A statement with its values bound in order.
struct QueryStatement {
    QString sql;
    QVariantList values;
};

// What Generate makes of the rows.
struct QueryBuild {
    enum class Outcome {
        Built,      // at least one criterion: statement and formula
        NoCriteria, // no row in use
        Refused,    // a value that cannot be used (error names its row)
    };
    Outcome outcome = Outcome::NoCriteria;
    QString error;
    Criteria criteria;
    QueryStatement statement; // the list's statement: key, then the columns
    QString formula;          // the selection formula of the same criteria
};

// The rows in use (blank boxes already cleared), one Criteria; a range without its second value is
// one value. A number that is no whole 64-bit number, a bound value that is missing (a text that is
// no entry of the list) or an invalid day is refused, naming its row.
QueryBuild BuildQuery(const QueryDescription &query, const QList<QueryEntry> &entries);

// The statement of a description over some criteria, and the one that tells whether it finds any
// row (by EXISTS, so the database stops at the first).
std::optional<QueryStatement> QueryListStatement(const QueryDescription &query, const Criteria &criteria,
                                            QString *error = nullptr);
QueryStatement ExistsStatement(const QueryStatement &list);
// The statement a result list runs for the builder's: the builder's own, or, for one that selects
// every field, the list's key and columns read from it (named as `from`) in the order of the key.
QueryStatement ResultsStatement(const QueryDescription &query, const QueryStatement &built);

// Whether the statement finds a row: nullopt, with *error (DatabaseErrorText), when it failed.
std::optional<bool> QueryFindsRows(const QSqlDatabase &db, const QueryStatement &list, QString *error = nullptr);

// The count caption of a list.
QString CountCaptionText(CountCaption style, qsizetype rows);

// A criterion row of two boxes (a value, or a range when its range box is ticked) over one field,
// its lists filled by listSql; the rows of every builder start from it.
QueryRow textRow(QString caption, QString use, QString first, QString range, QString second, QString field,
                 QString listSql, QueryValueSource source = QueryValueSource::Shown);
// The row compares whole numbers, in both boxes.
QueryRow numberRow(QueryRow row);
// A row of two date boxes over one field, each day whole.
QueryRow dateRow(QString caption, QString use, QString first, QString range, QString second, QString field);

// A typed quantity or price as a number, read as the amount boxes read it (the user's decimal point
// and grouping, or '.', blanks around it allowed); nullopt when it is no number.
std::optional<double> ReadQueryNumber(const QString &text);
// Whether it reads as one.
bool IsQueryNumber(const QString &text);

// The selection formula of picked rows by their keys: {Customer.CustID} = 3 OR {Customer.CustID} = 7.
QString KeysFormula(const QString &keyField, const QList<qint64> &keys);
// The same for text keys, each between quotes: {POItem.ItemKey} = '1200-1' OR ...
QString TextKeysFormula(const QString &keyField, const QStringList &keys);
// The formula that prints listed rows: each by its key (text keys when the description has them),
// and a row without a key (an order without lines) by the description's keyless field and the
// value of its keyless column, given for each row alongside its key.
QString ListedRowsFormula(const QueryDescription &query, const QList<QVariant> &keys,
                          const QList<QVariant> &keylessValues);

// One report of a module's catalogue.
struct QueryReport {
    qint64 id = 0;
    QString name;
    QString description;
    QString fileName;
    bool isDefault = false;
    QString module;
};

// The module's reports by name (with `alike`, those of every module the JETLIKE pattern `module`
// matches). nullopt, with *error, when the catalogue could not be read.
std::optional<QList<QueryReport>> ReadQueryReports(const QSqlDatabase &db, const QString &module,
                                                   QString *error = nullptr, bool alike = false);
// The first report (by name) marked Default, of the module given if any (in any case); -1 when none.
int DefaultQueryReport(const QList<QueryReport> &reports, const QString &module = QString());
// The file of a report by its ID, read now; nullopt, with *error, when it is gone or unreadable.
std::optional<QString> QueryReportFile(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
