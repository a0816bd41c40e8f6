#pragma once

#include "DataChanges.h"
#include "PurchaseOrderRules.h"
#include "ReceivingRules.h"
#include "RecordWindow.h"
#include "ReportControl.h"

#include <QList>
#include <memory>

class Grid;
class LookupList;
class PurchaseAddressBoxes;
class PurchaseLineGrids;

namespace Ui {
class frmPO;
}

// The purchase-order window ("Purchase Order"): one order at a time with its ship-to address, its
// own copy of the vendor and its lines, moving through all orders (or the active ones) in PONumber
// order, on the record-window base. The lines are one list shown row for row by the line grid
// (sprPOItem) and the notes grid (sprPONotes); each row carries its line's loaded POItem.ID as its
// key and a deleted line stays as a hidden row until the save. Lines are added and changed through
// the line dialogs; the save (savePurchaseOrder) writes header, vendor copy and lines in the base's
// one transaction; the save and the delete announce the order and its lines (savePurchaseOrder,
// deletePurchaseOrder); receipts written or deleted anywhere show on the order shown from their
// notice, and an order made or given a line elsewhere from its own. One instance, a child window
// of the main window.
class frmPO : public RecordWindow {
    Q_OBJECT
public:
    explicit frmPO(QWidget *parent = nullptr);
    ~frmPO() override;

    // The lines as held, deleted ones included, in grid order.
    const QList<PurchaseLine> &lines() const { return m_lines; }
    // The order as the controls hold it.
    PurchaseOrder order() const;

    // Starts a new order (Add) with the ship-to address of the system preferences.
    void AddNew();
    // Numbers the lines that are not deleted 1, 2, 3 ... and shows the numbers.
    void ReNumber();
    // Shows the order's total from its lines.
    void MakeTotal();
    // The vendor choice changed: in Add and Edit the chosen vendor's current record fills the vendor
    // boxes (a vendor deleted meanwhile is said and not taken); in Browse nothing beyond its number.
    void dbcVend_Change();

    // Another window wrote the order (a copy, a converted quotation, an order for stock, a line put
    // on it): the lists are read again and, in Browse only, the window goes to it (read afresh).
    void orderWritten(qint64 poNumber);
    // The notice of other windows' writes: an order made there, or given a line there, is taken as
    // orderWritten takes it; this window's own save is not.
    void ordersMade(const DataChangeList &changes);
    // Goes to the order in Browse, showing every order first when the active ones alone hide it.
    bool goToRecord(qint64 key) override;

    // The order's description as shown.
    QString orderTitle() const;
    // After a save has committed: the notice of what the active rule made of an edited order.
    void ActiveDetect();

    // The buttons and the filter.
    void cmdAdd_Click();
    void cmdHistory_Click();
    void cmdGoto_Click();
    void cmdPrint_Click();
    void cmdQuery_Click();
    void cmdAP_Click();
    // Whether the window lists the active orders only.
    bool showsActiveOnly() const;
    void cmdAddItem_Click();
    void cmdEditItem_Click();
    void cmdDelItem_Click();
    // 0 "Show Active POs Only", 1 "Show Inactive and Active POs".
    void optActivePOsOnly_Click(int index);

    // The report control "Quick &Report Shown" previews through.
    ReportControl crp1;

    static constexpr int kHelpBrowse = 17000;
    static constexpr int kHelpAdd = 17010;
    static constexpr int kHelpEdit = 17100;

protected:
    void ShowRecord(const QSqlRecord &record) override;
    void PrepareNewRecord() override;
    bool CheckRecord() override;
    bool WriteRecord(QSqlDatabase &db, qint64 *key) override;
    bool DeleteRecord(QSqlDatabase &db, qint64 key) override;
    bool ConfirmDelete(qint64 key) override;
    void AfterCancel() override;
    bool NothingToSave() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Receipts were written or deleted (receiving, the received history): in Browse the order shown
    // is shown again with what its lines received, and after the active rule changed its flag,
    // within the list of every order.
    void receiptsChanged(const DataChangeList &changes);
    void showReceivedOrder(bool activeChanged);
    void setUpGrids();
    void showLines();
    void showVendor(const std::optional<VendorCopy> &copy);
    void showVendorChoice();
    void applyLineButtons();
    void sizeColumns(Grid *grid);
    // The visible line the grid stands on, or -1.
    int currentLine() const;

    std::unique_ptr<Ui::frmPO> ui;
    std::unique_ptr<PurchaseLineGrids> m_lineGrids;
    std::unique_ptr<PurchaseAddressBoxes> m_boxes; // ship-to and vendor copy
    QList<PurchaseLine> m_lines;
    LookupList *m_vendors = nullptr;
    // The order's vendor as chosen or as its copy names it (a vendor deleted since included).
    qint64 m_vendorId = 0;
    QString m_vendorCompany;
    qint64 m_editedKey = 0; // the order shown when Add or Edit began
    qint64 m_savedKey = 0;  // the order the last save wrote, as its own notice names it
    ActiveChange m_activeChange = ActiveChange::None; // what the last save's active rule did
};
