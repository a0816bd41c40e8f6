#pragma once

#include "Money.h"
#include "RecordDialog.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class LookupList;
class QMenuBar;
class SparePriceBoxes;

namespace Ui {
class frmSpareNew;
}

// The modal dialog "Add Spare Parts": one batch of a customer's spare parts, stored at a location,
// optionally taken from one of the customer's jobs (part number, P.O., job quantity and prices
// come from the job). OK stores it through AddSpareParts and closes; OK and New does the same and
// asks its opener for a fresh dialog (newRequested). A user without "ShowDollar" never sees a
// price: a chosen job's prices are kept here and stored all the same. On the add/edit dialog
// base, always in Add; its OK and New closes (the opener opens the next), so it is its own button.
class frmSpareNew : public RecordDialog {
    Q_OBJECT
public:
    // Opens on the spare-parts window's customer and location (custId 0: the first customer).
    frmSpareNew(qint64 custId, const QString &location, QWidget *parent = nullptr);
    ~frmSpareNew() override;

    // The Index of the batch stored, 0 when nothing was.
    qint64 savedIndex() const { return m_savedIndex; }
    // The customer and location of the batch stored, for the window to show it.
    qint64 savedCustomer() const { return m_savedCustomer; }
    QString savedLocation() const { return m_savedLocation; }
    // True when the dialog was closed by OK and New after a save: the opener opens a fresh one.
    bool newRequested() const { return m_newRequested; }

    // OK (the button cmdNew) and OK and New.
    void cmdNew_Click() { cmdOK_Click(); }
    void cmdOkNew_Click();
    void cmdClear_Click();
    void cmdClose_Click();

protected:
    bool SaveRecord() override;

private:
    void Form_Load(qint64 custId, const QString &location);
    void dbcCompID_Change();
    void dbcJob_Change();
    void dbcEmpId_Change();
    void dbcLocation_Change();
    QWidget *activeTextBox() const;

    std::unique_ptr<Ui::frmSpareNew> ui;
    QMenuBar *m_menuBar = nullptr;
    LookupList *m_companies = nullptr;
    LookupList *m_employees = nullptr;
    SparePriceBoxes *m_prices = nullptr;
    bool m_newRequested = false;
    qint64 m_savedIndex = 0;
    qint64 m_savedCustomer = 0;
    QString m_savedLocation;
};
