#pragma once

#include "JobOperations.h"
#include "Money.h"
#include "ScanningWindow.h"
#include "ShipRules.h"
#include "TerminalEmployee.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Barcode {

class JobInfoFrame;

// "Ship Items for Job": what becomes of a job's finished parts, recorded at the terminal. The
// employee scans the job, sees its information and enters up to three quantities: shipped to the
// customer, kept as the customer's spare parts at a location, and put into stock (into an item
// that matches the job, or a new one). The shipment and the spare parts are one transaction; the
// stock goes in afterwards through the stock dialogs, in a transaction of its own, so a stock
// dialog closed without a choice leaves the shipment recorded. The window stays open above the
// command screen until OK records something or Cancel (Esc, idle time) closes it.
// Stands on ScanningWindow.
class frmShipJob : public ScanningWindow {
    Q_OBJECT
public:
    explicit frmShipJob(QWidget *parent = nullptr);
    ~frmShipJob() override;

    // Scans the job and runs its checks, then shows the window and answers true; false when no
    // job was taken or a supervisor refused the warning (the window is not shown then).
    bool startUp();

    qint64 jobNo() const { return m_job.jobNo; }
    // The shipment as the boxes hold it now.
    Shipment shipment() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void Barcode_BarcodeAction(const QString &command);

protected:
    void barcodeAction(const QString &command) override;
    void cancelWindow() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool ScanShipJob();
    // True when a warning was shown; *failed when the read failed (said).
    bool CheckShipWarnings(bool *failed);
    void FillSpareLocations();
    bool ValidShipQuantities();
    bool SaveShipment();
    // The stock quantity into an item: a matching one, or a new one a supervisor allows.
    void stockShippedJob(qint64 quantity);
    void spareQuantityChanged();

    TerminalEmployee m_employee;
    TerminalJob m_job;
    QString m_description; // the job's, for the new item
    Money m_invoiceEach;

    JobInfoFrame *fraJobInfo = nullptr;
    QLineEdit *txtQtyShipped = nullptr;
    QLineEdit *txtQtySpare = nullptr;
    QComboBox *cboLocation = nullptr;
    QLineEdit *txtNotes = nullptr;
    QLineEdit *txtInvQty = nullptr;
    QLineEdit *txtEnableBarcode = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};

} // namespace Barcode
