#pragma once

#include <QDialog>
#include <QtGlobal>

#include <memory>

namespace Ui {
class frmSuspendQty;
}

namespace Barcode {

// "Operation Quantities": the parts completed and scrapped of one suspend, with the job's quantity
// beside them. OK is the default button (Enter), Cancel the cancel one (Esc).
// Stands on a plain QDialog: two quantities handed back to the suspend that asked.
class frmSuspendQty : public QDialog {
    Q_OBJECT
public:
    explicit frmSuspendQty(QWidget *parent = nullptr);
    ~frmSuspendQty() override;

    // Shows the job's quantity and waits for OK or Cancel. True on OK, with the quantities typed in
    // *completed and *scrapped; false otherwise, with both 0.
    bool startUp(qint64 jobNo, qint64 *completed, qint64 *scrapped);

    qint64 PartsCompleted = 0;
    qint64 PartsScrapped = 0;
    bool Cancelled = true;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::unique_ptr<Ui::frmSuspendQty> ui;
};

} // namespace Barcode
