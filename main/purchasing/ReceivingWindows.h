#pragma once

#include "ReceivingRules.h"

#include <QDialog>
#include <memory>

class LookupList;

namespace Ui {
class frmRecHistory;
class frmPOaddRec;
} // namespace Ui

// The received history of an order ("Received History"): its receipts, one deleted at a time, and
// the receiving dialog. Modal over the purchase-order window, which learns of each receipt written
// or deleted from its notice. A plain QDialog: a list of receipts, nothing of one record to edit.
class frmRecHistory : public QDialog {
    Q_OBJECT
public:
    // The order by number and its description as the caption names it.
    frmRecHistory(qint64 poNumber, const QString &orderTitle, QWidget *parent = nullptr);
    ~frmRecHistory() override;

    // Lists the receipts and shows the window modally.
    void startUp();
    // Reads the receipts again.
    void reload();

    void cmdDelete_Click();
    void cmdNew_Click();
    void cmdClose_Click();

private:
    std::unique_ptr<Ui::frmRecHistory> ui;
    qint64 m_poNumber;
};

// The receiving dialog ("Received History - Add Record(s)"): the order's lines as stored, the ones
// selected received at once in one transaction with the quantities typed. A plain QDialog: a grid
// of lines to receive, nothing of one record to add or edit.
class frmPOaddRec : public QDialog {
    Q_OBJECT
public:
    explicit frmPOaddRec(qint64 poNumber, QWidget *parent = nullptr);
    ~frmPOaddRec() override;

    // Fills the dialog; false (said) when there is no employee to receive. Then modal.
    bool load();
    bool startUp();

    // Whether the last receipt finished the order (both dialogs then close).
    bool orderFinished() const { return m_finished; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelAll_Click();
    void cmdSelNone_Click();

private:
    // Receives the selected lines; true when one was received (the dialog is then done).
    bool ReceiveSelected();
    // Has the user stock the lines no single item matched, each after its own question: a new
    // item made from a line no item matches, one picked among several that match.
    void stockPending(const QList<ReceivingResult::Pending> &pending);
    void selectAll(bool selected);

    std::unique_ptr<Ui::frmPOaddRec> ui;
    qint64 m_poNumber;
    LookupList *m_employees = nullptr;
    qint64 m_receiver = 0;
    bool m_finished = false;
};
