#pragma once

#include "HistoryRules.h"
#include "ReportControl.h"

#include <QWidget>

#include <memory>
#include <optional>

class Grid;
class QLabel;

namespace Ui {
class frmHistory;
}

// "History": every job, estimate, quotation-request line and purchase-order line recorded for a
// part number, a customer, or both; printed whole ("R&eport Shown") or by selected rows with a
// report of their module ("&Report Selected"); a double click on a row shows its job, estimate,
// quotation request (by its text key) or purchase order in that record's own window, once the
// program has that window.
//
// The window's History rows live in a TEMP table of the program's connection (see
// OpenHistoryTable), made when the window opens and dropped when it closes.
// Stands on a plain QWidget: several lists of one part's or customer's records, each printed its
// own way, which the one-query base does not hold.
class frmHistory : public QWidget {
    Q_OBJECT
public:
    explicit frmHistory(bool showMoney, QWidget *parent = nullptr);
    ~frmHistory() override;

    Grid *grid(HistoryGrid which) const;
    QString gridTitle(HistoryGrid which) const;
    // The criteria as the two boxes hold them.
    HistoryCriteria criteria() const;
    // The module of the report picker's list; empty until a grid is clicked.
    QString reportModule() const { return m_reportModule; }
    ReportControl &reportControl() { return m_crp; }

    void cmdShow_Click();
    void cmdClear_Click(int index);
    void cmdHistoryPrint_Click();
    void cmdPrint_Click();
    // A click in a grid (cells or headings): the picker lists that grid's reports.
    void grid_Click(HistoryGrid which);
    // A double click on a row (0-based) of a grid: OpenRecordIn with the row's key.
    void grid_DblClick(HistoryGrid which, int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCustomers();
    void dbcCustomer_Change();
    void fillParts();
    void loadGrid(HistoryGrid which);
    void clearGrids();
    void layoutColumns();
    void lookupChanged(const QString &table);
    void dropHistory();

    std::unique_ptr<Ui::frmHistory> ui;
    ReportControl m_crp;
    bool m_showMoney;
    bool m_historyOpen = false;
    // The criteria of the last listing, which refreshes repeat; none before the first.
    std::optional<HistoryCriteria> m_listed;
    QString m_reportModule;
};
