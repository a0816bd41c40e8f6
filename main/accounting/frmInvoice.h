#pragma once

#include "InvoiceExchange.h"
#include "QbxmlExchange.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class Grid;
class LookupList;
namespace Ui {
class frmInvoice;
}

// The window that sends the jobs of a customer's purchase order to the accounting package as one
// invoice: the customer and order chosen above, a row for each job of the order to tick and give
// an item, one free line under "Optional Fields", and the sending. The package's item list is
// asked for once, when the window opens, and kept here for the item cells. What goes and how the
// answer is recorded is InvoiceExchange's.
// Stands on a plain QWidget: lines ticked and sent to the package, not a record kept here.
class frmInvoice : public QWidget {
    Q_OBJECT
public:
    explicit frmInvoice(QWidget *parent = nullptr);
    ~frmInvoice() override;

    // Lists the customers with an active job and asks the package for its items. False when there
    // is no such customer or the item list cannot be had (the user has been told): the window is
    // then not to be shown.
    bool startUp();

    // Chooses the customer by its key and then the purchase order, as the user would; a customer
    // whose jobs on that order are all shipped is found among the inactive jobs too. What a job
    // window calls to show the job's order here.
    Q_INVOKABLE void chooseOrder(qint64 custId, const QString &po);

    // Whether prices show: the user's "ShowDollar" right. Hidden prices are sent all the same.
    void CheckSecurity();
    bool showsDollar() const { return m_showDollar; }

    const QStringList &itemList() const { return m_items; }
    QbxmlExchange &exchange() { return m_exchange; }
    Grid *jobGrid() const;
    Grid *optionalGrid() const;

    // The handlers, by their controls' names.
    void Option1_Click(int index);
    void dbcCompID_Change();
    void dbcPO_Change();
    void cmdSelAll_Click();
    void cmdSelNone_Click();
    void cmdInvoiceSelected_Click();
    void Command1_Click();
    void cmdClose_Click();

    // The job grid's columns.
    enum JobColumn {
        SelectCol,
        ItemCol,
        JobNoCol,
        PartNoCol,
        DescriptionCol,
        JobQtyCol,
        InvoiceQtyCol,
        ShippedQtyCol,
        PriceCol
    };
    // The optional line's columns.
    enum OptionalColumn {
        OptSelectCol,
        OptItemCol,
        OptPartNoCol,
        OptDescriptionCol,
        OptQuantityCol,
        OptPriceCol
    };

    // Room for every column of the job grid.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool activeOnly() const;
    QVariant customerKey() const;
    void clearOptionalLine();
    InvoiceDraft draft() const;
    // Shows a box of the run over this window with the normal pointer; true for OK or Yes.
    bool ask(const ExchangeMessage &message);

    std::unique_ptr<Ui::frmInvoice> ui;
    LookupList *m_customers = nullptr;
    LookupList *m_orders = nullptr;
    QbxmlExchange m_exchange;
    QStringList m_items;
    bool m_showDollar = false;
    bool m_placed = false;
};
