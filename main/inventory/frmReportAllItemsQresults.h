#pragma once

#include "ItemQueryRules.h"
#include "QueryResults.h"

#include <QList>

// What the results window lists: its own copy of the rows found (by the inventory query or the item
// find window) and of the dates the query selected issues and stock-ins by (none from the find
// window), so that nothing changed elsewhere afterwards changes what it lists or prints.
struct ItemResults {
    QList<ListedItem> rows;
    ItemReportDates dates;
};

// "Items Query Results", on the query base (QueryResults, over rows in hand): the items found, their
// count, and the inventory reports (the modules "Inventory", "Inventory Issue" and "Inventory
// Stock") for all of them (Report Shown) or for the selected rows (Report Selected), by their IDs. A
// report of the issue or stock-in module receives the query's own dates of that kind. Redo opens
// the query afresh in place of this window.
class frmReportAllItemsQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmReportAllItemsQresults(QWidget *parent = nullptr);
    ~frmReportAllItemsQresults() override;

    // Lists the rows, reads the report list and presets the module's default report. False, after
    // saying so, when there is no default report (or the list could not be read).
    bool startUp(const ItemResults &results);

    const ItemReportDates &dates() const { return m_dates; }

protected:
    QString reportFormula(const QueryReport &report, const QString &formula) const override;

private:
    ItemReportDates m_dates;
};

// The description of the results window: its columns, its report modules and its texts.
const QueryDescription &ItemResultsDescription();

// Opens the results window on the rows (or refills the open one) and brings it to the front. False,
// after saying why, when it cannot show them: no default "Inventory" report, no right, a failure.
bool OpenItemResults(const ItemResults &results, QWidget *parent = nullptr);

// The catalogue name of the results window.
inline constexpr QStringView kItemResultsWindow = u"frmReportAllItemsQresults";
