#pragma once

#include "PurchaseLineDialog.h"

// The line dialogs of the quotation window: the purchase order's line dialog, with the request's
// part-number history (the vendor's earlier request lines, in every group) and its checks (a Job
// or Estimate line must name its number). OK hands the line back through Line; nothing of the
// request is written here, only a common description or unit of the history when the user says so.

// The request's kind of line dialog.
LineDialogKind RfqLineKind();

// "Add Item", frame "New Item Data": a new line, quantity 1, type "Stock".
class frmRFQaddItem : public PurchaseLineDialog {
    Q_OBJECT
public:
    explicit frmRFQaddItem(QWidget *parent);
    // True after OK; the line is then in Line. vendId: the vendor of the request shown.
    bool startUp(qint64 vendId);
};

// "Edit Item", frame "Edit Item Data": the line as it stands.
class frmRFQEditItem : public PurchaseLineDialog {
    Q_OBJECT
public:
    explicit frmRFQEditItem(QWidget *parent);
    bool startUp(const PurchaseLine &line, qint64 vendId);
};
