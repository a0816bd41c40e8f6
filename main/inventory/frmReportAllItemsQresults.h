#pragma once

#include "ItemQueryRules.h"
#include "ReportControl.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace Ui {
class frmReportAllItemsQresults;
}
class ListedItemModel;
class QTableView;

// What the results window lists: its own copy of the rows found (by the inventory query or the item
// find window) and of the dates the query selected issues and stock-ins by (none from the find
// window), so that nothing changed elsewhere afterwards changes what it lists or prints.
struct ItemResults {
    QList<ListedItem> rows;
    ItemReportDates dates;
};

// "Items Query Results": the items found, their count, and the inventory reports (the modules
// "Inventory", "Inventory Issue" and "Inventory Stock") for all of them (Report Shown) or for the
// selected rows (Report Selected). A report of the issue or stock-in module receives the query's
// own dates of that kind. Redo opens the query afresh in place of this window.
class frmReportAllItemsQresults : public QWidget {
    Q_OBJECT
public:
    explicit frmReportAllItemsQresults(QWidget *parent = nullptr);
    ~frmReportAllItemsQresults() override;

    // Lists the rows, reads the report list and presets the module's default report. False, after
    // saying so, when there is no default report (or the list could not be read).
    bool startUp(const ItemResults &results);

    QTableView *grid() const;
    ListedItemModel *model() const { return m_model; }
    const ItemReportDates &dates() const { return m_results.dates; }
    const QList<InventoryReport> &reports() const { return m_reports; }
    ReportControl &reportControl() { return m_crp; }

    // The selection formula of those rows (0-based) for the chosen report; empty without rows.
    QString selectionFormula(const QList<int> &rows) const;

    void cmdPrintScr_Click();
    void cmdPrintSel_Click();
    void cmdRedo_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dbcReport_Change();
    void print(const QList<int> &rows, const QString &title);
    const InventoryReport *chosenReport() const;

    std::unique_ptr<Ui::frmReportAllItemsQresults> ui;
    ReportControl m_crp;
    ListedItemModel *m_model = nullptr;
    ItemResults m_results;
    QList<InventoryReport> m_reports;
    bool m_placed = false;
};

// Opens the results window on the rows (or refills the open one) and brings it to the front. False,
// after saying why, when it cannot show them: no default "Inventory" report, no right, a failure.
bool OpenItemResults(const ItemResults &results, QWidget *parent = nullptr);

// The catalogue name of the results window.
inline constexpr QStringView kItemResultsWindow = u"frmReportAllItemsQresults";
