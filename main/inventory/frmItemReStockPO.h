#pragma once

#include "StockMoves.h"

#include <QDate>
#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmItemReStockPO;
}
class LookupList;

// Stocks the received lines of one purchase order ("Stock Items"): the user ticks lines and says
// how much of each goes on the shelf, at most what the line's receipts hold that is not stocked
// yet (the figure each line starts at). A line matching one item is stocked into it, one matching
// none is made into a new item, one matching several is stocked into the item the user picks.
// Each line is its own write; every question is asked before it, and the open windows learn of each
// from its notice. Not modal: the inventory browser stays usable meanwhile. A plain QDialog: a grid
// of lines to stock, nothing of one record to add or edit.
class frmItemReStockPO : public QDialog {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { Select, PartNumber, Description, Stock, TotalReceived, Ordered, LineId, ColumnCount };

    frmItemReStockPO(qint64 poNumber, qint64 employee, const QDate &date, QWidget *parent = nullptr);
    ~frmItemReStockPO() override;

    // Lists the order's received lines and shows the dialog without waiting; false when a read
    // failed (said).
    bool startUp();
    qint64 poNo() const { return m_poNumber; }

    // Stocks the ticked lines; true when at least one was handled.
    bool restockItem();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelAll_Click();
    void cmdSelNone_Click();

private:
    bool loadLines();
    void tickAll(bool ticked);
    qint64 employeeId() const;
    // A line's "Stock" figure: 0 for an empty cell.
    qint64 stockOf(int row) const;
    bool isTicked(int row) const;
    // Says the outcome of a line's stock-in that did not go through; false when it failed outright.
    bool sayRefusal(const StockMoveOutcome &outcome, int row);

    std::unique_ptr<Ui::frmItemReStockPO> ui;
    qint64 m_poNumber = 0;
    LookupList *m_employees = nullptr;
    QList<StockableLine> m_lines; // as the grid lists them, row by row
    bool m_refused = false;       // the last stocking said why a line was not stocked
};
