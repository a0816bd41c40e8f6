#pragma once

#include "ItemOrderRules.h"

#include <QDialog>
#include <QString>

class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The Order Item dialog ("Order Item"): puts one stock item on a purchase order, either a new
// order for one vendor with the item as its only line, or a new line of an active order. The
// opener hands in the item and may preset both quantity boxes (the flagged window proposes what
// is missing). On OK the checks run in order; the write is one transaction (WriteItemOrder); the
// dialog then closes and the purchase-order window comes forward: on the order when it was
// browsing, else it says why it stays where it is. A plain QDialog: it writes one order line once,
// with no mode to edit it in.
class frmItemOrder : public QDialog {
    Q_OBJECT
public:
    explicit frmItemOrder(qint64 itemId, QWidget *parent = nullptr);
    ~frmItemOrder() override;

    // Puts the text in both quantity boxes.
    void setQuantity(const QString &text);

    // The handlers.
    void Option1_Click();
    void Option2_Click();
    // A type box's text changed (typed or chosen): the section's number label and box.
    void cboType_Change(bool newOrder);
    void cmdOK_Click();
    void cmdCancel_Click();

    // What the last OK wrote; status Failed with no message until then.
    const ItemOrderResult &written() const { return m_written; }

private:
    void buildControls();
    void loadLists();
    void enableSection(bool newOrder);
    ItemOrderForm form(bool newOrder) const;
    // After the write has committed: the purchase-order window.
    void showOrder(const ItemOrderResult &written);

    qint64 m_itemId;
    ItemOrderResult m_written;

    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QLineEdit *txtDescription = nullptr;
    DateEdit *txtReqDate = nullptr;
    QComboBox *dbcVendor = nullptr;
    QLineEdit *txtQuantity = nullptr;
    QComboBox *cboType = nullptr;
    QLabel *lblNumber = nullptr;
    QComboBox *dbcNumber = nullptr;
    QComboBox *dbcPONo = nullptr;
    QLineEdit *txtQuantity2 = nullptr;
    QComboBox *cboType2 = nullptr;
    QLabel *lblNumber2 = nullptr;
    QComboBox *dbcNumber2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    // Each section's labels and boxes (not its number label and box).
    QList<QWidget *> m_newSection;
    QList<QWidget *> m_existingSection;
};

// Runs the dialog for the item, with both quantity boxes preset when `quantity` is given.
void RunItemOrder(QWidget *parent, qint64 itemId, const QString &quantity = QString());
