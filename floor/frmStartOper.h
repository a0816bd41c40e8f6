#pragma once

#include "JobOperWindow.h"

class QPushButton;

namespace Barcode {

// Start Operation: the employee scans a job, picks one of its operations and starts work on it.
// A start of a finished or shipped job's operation is rework and needs a supervisor, as does one
// out of sequence; after a start the terminal goes back to the badge screen.
// Stands on JobOperWindow, a ScanningWindow.
class frmStartOper : public JobOperWindow {
    Q_OBJECT
public:
    explicit frmStartOper(QWidget *parent = nullptr);

    // hasActiveRows: the command screen lists active operations of the employee. Asks for a
    // supervisor when a further operation needs one, scans the job, lists it and shows the window;
    // false (the window is then to be deleted) when any of that does not go through.
    bool startUp(bool hasActiveRows);
    bool loadListItems() override;
    void Barcode_BarcodeAction(const QString &command);

protected:
    void barcodeAction(const QString &command) override { Barcode_BarcodeAction(command); }
    void itemClicked(QTreeWidgetItem *item) override;
    void itemDoubleClicked(QTreeWidgetItem *item) override;
    void listFocusChanged(bool focused) override;

private:
    void cmdStart_Click();
    void cmdLocate_Click();
    void cmdCancel_Click();
    bool StartOperation(const JobOperRow &row, const QString &itemText);
    // A supervisor allows what the question names: one at the terminal answers it, anybody else
    // has a supervisor's badge scanned with the prompt.
    bool supervisorAllows(const QString &question, const QString &prompt);
    bool mayLocate() const { return employee().locate; }

    QPushButton *cmdStart;
    QPushButton *cmdLocate;
    QPushButton *cmdCancel;
};

} // namespace Barcode
