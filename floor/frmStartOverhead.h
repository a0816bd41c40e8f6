#pragma once

#include "JobOperWindow.h"

class QPushButton;

namespace Barcode {

// Start Overhead: the employee picks an overhead operation (work for no job) and starts a stretch
// on it; one the employee is already on cannot be started again.
// Stands on OperationWindow, a ScanningWindow.
class frmStartOverhead : public OperationWindow {
    Q_OBJECT
public:
    explicit frmStartOverhead(QWidget *parent = nullptr);

    // hasActiveRows: the command screen lists active operations of the employee. False (the window
    // is then to be deleted) when a further operation needed a supervisor and none was scanned.
    bool startUp(bool hasActiveRows);
    void Barcode_BarcodeAction(const QString &command);

protected:
    void barcodeAction(const QString &command) override { Barcode_BarcodeAction(command); }
    void itemClicked(QTreeWidgetItem *item) override;
    void itemDoubleClicked(QTreeWidgetItem *item) override;
    void listFocusChanged(bool focused) override;

private:
    void loadOverheadList();
    void cmdStart_Click();
    void cmdCancel_Click();
    // Moves the list's selection by a key, as the scanner's paging commands do.
    void moveSelection(Qt::Key key);

    QPushButton *cmdStart;
    QPushButton *cmdCancel;
};

} // namespace Barcode
