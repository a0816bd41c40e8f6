#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class frmRFQ;

namespace Ui {
class frmRFQ2POtree;
}

// "Select Items to Copy into PO": the vendor request shown as a tree of its lines, every line chosen,
// and the date the order is required (today to start with). OK writes a purchase order of the
// chosen lines (RfqToPurchaseOrder) and tells an open purchase-order window, which moves to it only
// in Browse. The request is not changed.
class frmRFQ2POtree : public QDialog {
    Q_OBJECT
public:
    explicit frmRFQ2POtree(frmRFQ *rfq, QWidget *parent = nullptr);
    ~frmRFQ2POtree() override;

    // Reads the request into the tree; false when there is none to show or it cannot be read (said).
    bool loadVendorTree();
    // The number of the order written; 0 while none is.
    qint64 newOrder() const { return m_newOrder; }

    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    void applyOk();

    std::unique_ptr<Ui::frmRFQ2POtree> ui;
    frmRFQ *m_rfq;
    QString m_vOrderKey;
    qint64 m_newOrder = 0;
};
