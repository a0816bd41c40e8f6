#pragma once

#include "BillExchange.h"
#include "QbxmlExchange.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class Grid;
namespace Ui {
class frmAP;
}

// "Send to Accounts Payable": the received lines of one vendor's purchase order, ticked and given
// an accounting item each, with up to three charge rows, sent to the accounting package as one
// bill (BillExchange.h). The package's item list is asked once when the window opens and kept
// until it closes.
// Stands on a plain QWidget: lines ticked and sent to the package, not a record kept here.
class frmAP : public QWidget {
    Q_OBJECT
public:
    explicit frmAP(QWidget *parent = nullptr);
    ~frmAP() override;

    // Lists the vendors with purchase orders and asks the package for its items. False when there
    // is no purchase order or no item list (the user has been told): the window is not shown.
    bool startUp();

    // The purchase-order window's preset: the vendor, then the order, each as if the user chose it.
    Q_INVOKABLE void chooseOrder(qint64 vendorId, qint64 orderNumber);

    // The package's item names the item cells offer.
    QStringList itemList() const { return m_items; }
    // The request last sent and the package's answer to it.
    const QbxmlExchange &exchange() const { return m_exchange; }

    // The handlers, by their controls' names.
    void dbcCompID_Change();
    void dbcPO_Change();
    void Check1_Click();
    void optDate_Click();
    void optTerm_Click();
    void cmdSelAll_Click();
    void cmdSelNone_Click();
    void cmdSend_Click();
    void Command1_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool loadVendors();
    BillForm form() const;
    static BillRow rowOf(const Grid *grid, int row);
    void clearCharges();
    void setItemCells();
    bool ask(const ExchangeMessage &message);

    std::unique_ptr<Ui::frmAP> ui;
    QbxmlExchange m_exchange;
    QStringList m_items;
    bool m_centred = false;
};
