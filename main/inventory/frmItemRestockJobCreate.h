#pragma once

#include "InventorySelection.h"
#include "Money.h"

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class frmItemRestockJobCreate;
}
class ItemForm;

// A new item made from a shipped job that no item matches ("New Item"): the item dialog's boxes,
// prefilled with the job's description, part number, price and quantity. Its save writes the item
// (with its fixed-cost copy when asked) and the job's stock-in of it, the employee and day handed
// on, in one transaction; the inventory window lists it, from the notice, when it shows the item's
// folder. A plain QDialog over the item form: it makes one item once, with no mode and no OK and
// New.
class frmItemRestockJobCreate : public QDialog {
    Q_OBJECT
public:
    frmItemRestockJobCreate(const InventorySelection &selection, qint64 jobNo, qint64 employee,
                            const QDate &date, QWidget *parent = nullptr);
    ~frmItemRestockJobCreate() override;

    // Prefills the boxes and shows the dialog modally; true when it saved the item. Refused (false,
    // not shown) while the browser's tree stands on a root.
    bool startUp(const QString &description, const QString &partNumber, const Money &price, qint64 quantity,
                 bool descriptionReadOnly, bool partNumberReadOnly);
    bool ValidData();
    bool saveData();

    ItemForm *form() const { return m_form; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmItemRestockJobCreate> ui;
    ItemForm *m_form = nullptr;
    InventorySelection m_selection;
    qint64 m_jobNo = 0;
    qint64 m_employee = 0;
    QDate m_date;
    bool m_saved = false;
};
