#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmRFQ2POtree;
}

// "Select Items to Copy into PO": the vendor request shown as a tree of its lines, every line chosen,
// and the date the order is required (today to start with). OK writes a purchase order of the
// chosen lines (RfqToPurchaseOrder), which announces the new order: an open purchase-order window
// learns of it from that notice. The request is not changed. A plain QDialog: a choice of lines,
// written by one rule.
class frmRFQ2POtree : public QDialog {
    Q_OBJECT
public:
    // The group shown and its request shown.
    frmRFQ2POtree(qint64 group, const QString &vOrderKey, QWidget *parent = nullptr);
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
    qint64 m_group;
    QString m_vOrderKey;
    qint64 m_newOrder = 0;
};
