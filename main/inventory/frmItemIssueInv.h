#pragma once

#include "InventorySelection.h"
#include "InventoryList.h"
#include "RecordDialog.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace Ui {
class frmItemIssueInv;
}
class LookupList;
class QWidget;

// The issue dialog ("Issue Inventory Item"): a quantity of the item selected in the inventory
// browser leaves the stock room to a job, as a sale to a customer, or to an overhead operation.
// The issue itself is StockMoves' IssueStock, one transaction that takes the stock off only while
// that much is on hand; the question about a missing fixed-cost item is asked before it, so no
// write waits on the user. The open windows learn of the new stock from the issue's notice. It
// stands on RecordDialog in Add: OK issues and closes.
class frmItemIssueInv : public RecordDialog {
    Q_OBJECT
public:
    // The selection is the inventory window's, or a root's when opened without it.
    frmItemIssueInv(const InventorySelection &selection, QWidget *parent = nullptr);
    ~frmItemIssueInv() override;

    // Fills the item and the lists and shows the dialog modally; true when stock was issued. An
    // item that is not there (none selected, or deleted meanwhile) is said, and the dialog does not
    // open.
    bool startUp();
    // The filling of startUp without showing the dialog; false after saying why it cannot open.
    bool load();

    // The IssueType code of the issue type taken last: "Job", "Sales" or "Overhead"; empty before.
    QString issueType;

    // Takes an issue type by its list word ("Job", "Sales", "OverHead", exactly); any other word
    // changes nothing.
    void takeIssueType(const QString &word);
    // The item issued; 0 before load.
    qint64 itemId() const { return m_itemId; }
    bool issued() const { return m_issued; }

protected:
    // OK: the checks, the fixed-cost question, the issue.
    bool SaveRecord() override;

private:
    // Says a refusal and puts the focus on the control.
    void refuse(const QString &text, QWidget *focus);
    void showItem(const ItemEntry &item);
    void loadEmployees();
    // The whole quantity typed, 0 when none.
    qint64 typedQuantity() const;

    std::unique_ptr<Ui::frmItemIssueInv> ui;
    InventorySelection m_selection;
    LookupList *m_employees = nullptr;
    LookupList *m_info = nullptr;
    qint64 m_itemId = 0;
    bool m_issued = false;
};
