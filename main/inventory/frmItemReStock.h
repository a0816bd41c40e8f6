#pragma once

#include "InventorySelection.h"
#include "StockInSources.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class frmItemReStock;
}
class LookupList;

// The stock-in choice ("Stock Item"): who stocks, on which day, and what: the item selected in the
// inventory browser, the received lines of an order, or a shipped job's parts. It checks the
// employee and the date, closes, and opens the dialog that does the work, handing them on; a job
// that matches no item is made into a new item (with its stock-in) over it. A plain QDialog: it
// adds or edits no record of its own, it only chooses the next dialog.
class frmItemReStock : public QDialog {
    Q_OBJECT
public:
    // The selection is the inventory window's, or a root's when opened without it.
    frmItemReStock(const InventorySelection &selection, QWidget *parent = nullptr);
    ~frmItemReStock() override;

    // Fills the dialog and shows it modally, then opens the chosen stock-in. False when it closed
    // itself at opening (nothing to stock from, no employee, or a read failed).
    bool startUp();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    enum class Next { None, Selected, PO, Job };

    bool loadData();
    void optionChosen();
    void dbcEmp_Change();
    qint64 employeeId() const;
    bool stockFromJob(qint64 jobNo);
    void openNext();

    std::unique_ptr<Ui::frmItemReStock> ui;
    InventorySelection m_selection;
    LookupList *m_employees = nullptr;
    QList<ShippedJob> m_jobs;
    Next m_next = Next::None;
    qint64 m_number = 0; // the order or job chosen
};
