#pragma once

#include "InventorySelection.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class frmItemReStockCreate;
}
class ItemForm;

// A new item made from a received purchase-order line that no item matches ("New Item"), opened
// by the order's stock-in: the item dialog's boxes, prefilled from the line and with the quantity
// the user chose to stock, all of them editable. Its save writes the item and its 'PO' stock-in
// (the order and its vendor) and marks the line's receipts stocked, in one transaction; the
// quantity may not exceed what the receipts hold unstocked. A plain QDialog over the item form:
// it makes one item once, with no mode and no OK and New.
class frmItemReStockCreate : public QDialog {
    Q_OBJECT
public:
    frmItemReStockCreate(qint64 lineId, qint64 quantity, qint64 employee, const QDate &date,
                         QWidget *parent = nullptr);
    ~frmItemReStockCreate() override;

    // Prefills the boxes from the line and shows the dialog modally; true when it saved the item.
    bool startUp();
    bool ValidData();
    bool saveData();

    ItemForm *form() const { return m_form; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    bool loadData();

    std::unique_ptr<Ui::frmItemReStockCreate> ui;
    ItemForm *m_form = nullptr;
    qint64 m_lineId = 0;
    qint64 m_quantity = 0;
    qint64 m_employee = 0;
    QDate m_date;
    bool m_saved = false;
};
