#pragma once

#include "StockMoves.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmPOItemRestock;
}
class ItemForm;

// The "New Item" dialog of a received purchase-order line that no inventory item matches: the item
// made from the line (its part number, manufacturer, units, price and the quantity received fixed
// to the line's; the user gives description, type, location and minimum quantity) and the receipt
// stocked into it, all in one write after OK; the open windows learn of the new item from that
// write's notice. A plain QDialog over the item form: it only ever adds, with no mode to switch.
class frmPOItemRestock : public QDialog {
    Q_OBJECT
public:
    explicit frmPOItemRestock(const ReceivedLine &line, QWidget *parent = nullptr);
    ~frmPOItemRestock() override;

    // Fills the dialog from the line and shows it modally; true when this showing saved the item
    // and stocked the receipt, false when it was closed without (or could not be filled).
    bool startUp();
    // The item dialog's checks of the boxes; true when all pass.
    bool ValidData();

    ItemForm *form() const { return m_form; }

private:
    bool loadData();
    // The item and its stock-in written; false when refused or failed (said).
    bool saveData();

    void cmdOK_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmPOItemRestock> ui;
    ItemForm *m_form = nullptr;
    ReceivedLine m_line;
    bool m_saved = false;
    // The receipt was stocked elsewhere meanwhile: there is nothing left to save, so the dialog goes.
    bool m_nothingLeft = false;
};
