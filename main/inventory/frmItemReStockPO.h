#pragma once

#include "InventoryBrowser.h"
#include "StockMoves.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

#include <functional>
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
// Each line is its own write; every question is asked before it. Not modal: the inventory browser
// stays usable meanwhile.
class frmItemReStockPO : public QDialog {
    Q_OBJECT
public:
    // The grid's columns.
    enum Column { Select, PartNumber, Description, Stock, TotalReceived, Ordered, LineId, ColumnCount };

    // Picks one of several items (their IDs) matching a line for `quantity` of it; nullopt when the
    // user picked none. Installed by the window that lists matching items; without one such a
    // line is passed over with a message.
    using ItemChooser = std::function<std::optional<qint64>(QWidget *parent, const StockableLine &line,
                                                            qint64 quantity, const QList<qint64> &items)>;
    static void setItemChooser(ItemChooser chooser);

    // browser may be null; when it is a QObject (the inventory window) and closes meanwhile, it is
    // no longer told.
    frmItemReStockPO(qint64 poNumber, qint64 employee, const QDate &date, InventoryBrowser *browser,
                     QWidget *parent = nullptr);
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
    InventoryBrowser *browser() const;
    qint64 employeeId() const;
    // A line's "Stock" figure: 0 for an empty cell.
    qint64 stockOf(int row) const;
    bool isTicked(int row) const;
    // Says the outcome of a line's stock-in that did not go through; false when it failed outright.
    bool sayRefusal(const StockMoveOutcome &outcome, int row);
    void tellBrowser(qint64 itemId);

    std::unique_ptr<Ui::frmItemReStockPO> ui;
    qint64 m_poNumber = 0;
    InventoryBrowser *m_browser = nullptr;
    QPointer<QObject> m_browserObject;
    bool m_browserGuarded = false;
    LookupList *m_employees = nullptr;
    QList<StockableLine> m_lines; // as the grid lists them, row by row
    bool m_refused = false;       // the last stocking said why a line was not stocked
};
