#pragma once

#include "InventorySelection.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class frmItemReStockSelected;
}
class LookupList;

// Stocks a typed quantity of a vendor's goods into the item selected in the inventory browser
// ("Stock Selected Item"), by the employee and on the day chosen in the stock-in choice. The open
// windows learn of the new stock from the stock-in's notice. A plain QDialog: one move, no record
// to add or edit.
class frmItemReStockSelected : public QDialog {
    Q_OBJECT
public:
    frmItemReStockSelected(const InventorySelection &selection, qint64 employee, const QDate &date,
                           QWidget *parent = nullptr);
    ~frmItemReStockSelected() override;

    // Fills the dialog from the selected item and shows it modally; false when it could not open
    // (no item selected, the item gone, a read failed).
    bool startUp();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool loadData();

    std::unique_ptr<Ui::frmItemReStockSelected> ui;
    InventorySelection m_selection;
    qint64 m_employee = 0;
    QDate m_date;
    qint64 m_itemId = 0;
    LookupList *m_employees = nullptr;
    LookupList *m_vendors = nullptr;
};
