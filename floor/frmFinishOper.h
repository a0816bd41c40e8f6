#pragma once

#include "JobOperWindow.h"

class QPushButton;

namespace Barcode {

// Finish Operations: a supervisor closes an in-house operation of a job for good. Its suspended
// stretches become finished, stamped with the supervisor who opened the window.
// Stands on JobOperWindow, a ScanningWindow.
class frmFinishOper : public JobOperWindow {
    Q_OBJECT
public:
    explicit frmFinishOper(QWidget *parent = nullptr);

    // Asks for a job (again while the scanned one has no operations), lists it and shows the window;
    // false (the window is then to be deleted) when no job was accepted or the employee at the
    // terminal is no supervisor.
    bool startUp();
    bool loadListItems() override;
    void Barcode_BarcodeAction(const QString &command);

protected:
    void barcodeAction(const QString &command) override { Barcode_BarcodeAction(command); }
    void itemClicked(QTreeWidgetItem *item) override;

private:
    void cmdFinish_Click();
    void cmdCancel_Click();
    bool FinishOperation();

    QPushButton *cmdFinish;
    QPushButton *cmdCancel;
};

} // namespace Barcode
