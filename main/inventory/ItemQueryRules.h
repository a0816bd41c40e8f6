#pragma once

#include "Criteria.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// What the item find window and the inventory query look for, and what their results print: the
// statements (every typed or picked value bound), the rows they list and the report selection
// formula of those rows. No widgets.

// A statement with its values, bound in order.
struct ItemStatement {
    QString sql;
    QVariantList values;
};

// One item as the find window and the query results list it.
struct ListedItem {
    qint64 id = 0;
    QString description;
    qint64 location = 0; // the folder IDs
    qint64 type = 0;
    QString manufacturer;
    QString partNumber;
    QVariant quantity;
    QString locationDesc; // the descriptions of its location and type folders
    QString typeDesc;
};

// Runs a statement of this file and reads its rows (its columns by name: ID, Description or
// ItemDesc, Location, Type, Manufacturer, PartNumber, Quantity, LocationDesc and TypeDesc). nullopt,
// with *error, when it failed.
std::optional<QList<ListedItem>> ReadListedItems(const QSqlDatabase &db, const ItemStatement &statement,
                                                 QString *error = nullptr);

// ---- find ----

// The most characters the find boxes take: the stored lengths of the two fields.
inline constexpr int kFindDescriptionLength = 40;
inline constexpr int kFindPartNumberLength = 25;
inline constexpr int kItemFindShownColumns = 6;

// The pattern of a find box: the text as typed with "*" before and after it, unless the user put one
// there already; the other wildcards keep their meaning.
QString ItemFindPattern(const QString &typed);

struct ItemFindCriteria {
    bool useDescription = true;
    QString description;
    bool usePartNumber = true;
    QString partNumber;
};

// The items whose description and part number match the boxes that take part (ticked and not
// empty), every item when none does; only items whose type and location folders exist, by
// description. Its columns are the ID, then what the find window lists in its order (description,
// part number, manufacturer, location and type description, quantity: kItemFindShownColumns of
// them), then the folder IDs. nullopt, with *error, for a pattern that cannot be used.
std::optional<ItemStatement> ItemFindStatement(const ItemFindCriteria &criteria, QString *error = nullptr);

// "1 Item Record Found.", "3 Item Records Found."
QString ItemFindCountText(qsizetype found);

// ---- the inventory query ----

// A row of text values (description, part number, manufacturer): the first value, and the second
// when the range is ticked.
struct TextCriterion {
    bool use = false;
    QString first;
    bool range = false;
    QString second;
};

// The location or type row: the folder picked first (its name and ID as text, "0" for the root)
// and, with the range ticked, the second.
struct FolderCriterion {
    bool use = false;
    QString firstName;
    QString firstId;
    bool range = false;
    QString secondName;
    QString secondId;
};

struct DateCriterion {
    bool use = false;
    QDate first;
    bool range = false;
    QDate second;
};

struct ItemQueryCriteria {
    TextCriterion description, partNumber, manufacturer;
    FolderCriterion location, type;
    DateCriterion issue, stock;
};

// The dates a report of the issue or stock-in module selects by: what the query used, invalid
// where it used none (and always for rows of the find window).
struct ItemReportDates {
    QDate issueFirst, issueSecond;
    QDate stockFirst, stockSecond;
};

// The query of the criteria, apart from the folder subtrees: one Criteria over the item and its
// folders' descriptions (Items.*, ItemLocations.Description, ItemTypes.Description) and over the
// dates of its issues and stock-ins (ItemIssue.Date, ItemReStock.Date, compared by day), and the
// folders whose subtree the item must lie in.
//
// A ticked row without a usable value is left out: a blank text (trimmed), a folder row without a
// first folder, a date row without a first date; a range without its second value is an equality on
// the first. A folder row with a second folder picked is a range of folder names over the whole
// table; otherwise the item lies in the first folder or any folder below it (the root: anywhere).
struct ItemQuery {
    Criteria criteria;
    std::optional<qint64> locationSubtree;
    std::optional<qint64> typeSubtree;
    ItemReportDates dates;
};
ItemQuery BuildItemQuery(const ItemQueryCriteria &criteria);

// The statement of the query: the items (with their folders' descriptions) that meet every
// condition, by description. A subtree is read by a recursive part of the same statement, so
// nothing is written anywhere and workstations cannot see each other's choices. nullopt, with
// *error, when the criteria were refused.
std::optional<ItemStatement> ItemQueryStatement(const ItemQuery &query, QString *error = nullptr);

// ---- reports ----

// The report modules of the query results.
inline constexpr QStringView kInventoryModule = u"Inventory";
inline constexpr QStringView kInventoryIssueModule = u"Inventory Issue";
inline constexpr QStringView kInventoryStockModule = u"Inventory Stock";

// The selection formula of the listed items for a report of `module`: each ID as {Items.ID} = n,
// joined by OR within one pair of parentheses, and for the issue and stock-in modules their own
// dates: " AND {ItemIssue.Date} in #mm/dd/yyyy# to #mm/dd/yyyy#", or "= #mm/dd/yyyy#" with one
// date. Empty without IDs.
QString ItemReportFormula(const QList<qint64> &ids, const QString &module, const ItemReportDates &dates);
// What a report of `module` adds to the formula of the listed items: the dates above for the issue
// and stock-in modules, nothing for the others.
QString ItemReportDatesFormula(const QString &module, const ItemReportDates &dates);
