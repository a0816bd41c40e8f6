#pragma once

#include "JobOperWindow.h"

class QPushButton;

namespace Barcode {

// Locate Job Operation: lists a job's operations and marks the picked in-house operation located
// or not located, while nobody works on it.
// Stands on JobOperWindow, a ScanningWindow.
class frmLocateOper : public JobOperWindow {
    Q_OBJECT
public:
    explicit frmLocateOper(QWidget *parent = nullptr);

    // jobNo 0 asks for the job by scan. False (the window is then to be deleted) when no job was
    // accepted or it has no operations.
    bool startUp(qint64 jobNo);
    bool loadListItems() override;
    void Barcode_BarcodeAction(const QString &command);

protected:
    void barcodeAction(const QString &command) override { Barcode_BarcodeAction(command); }
    void itemClicked(QTreeWidgetItem *item) override;
    void itemDoubleClicked(QTreeWidgetItem *item) override;
    void listFocusChanged(bool focused) override;

private:
    void cmdLocate_Click();
    void cmdDone_Click();

    QPushButton *cmdLocate;
    QPushButton *cmdDone;
};

// Opens the locate window (jobNo 0 asks for the job); the window, or null when it did not open.
frmLocateOper *OpenLocateWindow(qint64 jobNo);

} // namespace Barcode
