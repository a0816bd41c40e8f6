#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class frmScanEmp;
}

namespace Barcode {

// The badge screen, the terminal's idle state: waits for a badge (or a typed employee number) and opens
// that employee's work, the parts quantities first when the shop asks for them (PartsQtyOnSetting),
// else the command screen; the badge screen then closes. The badge is checked on OK or Enter only, so
// closing the screen (the program ending) never runs the check.
// Stands on a plain QWidget: it waits for a badge; nothing is edited here.
class frmScanEmp : public QWidget {
    Q_OBJECT
public:
    explicit frmScanEmp(QWidget *parent = nullptr);
    ~frmScanEmp() override;

    // Ready for the next badge: the entry cleared and given the focus.
    void activate();

    // Checks the entry (CheckBadge); an accepted employee's work opens and the screen closes, a refused
    // badge leaves the screen open with the entry cleared.
    void cmdOk_Click();

    // How an accepted employee's work opens; tests put their own in place of the terminal's windows
    // (OpenPartsQty, OpenCommandScreen). Empty functions restore them. Each answers whether a window
    // took over.
    using WorkOpener = std::function<bool(qint64 empID)>;
    static void SetWorkOpeners(WorkOpener partsQty, WorkOpener commandScreen);

private:
    std::unique_ptr<Ui::frmScanEmp> ui;
};

} // namespace Barcode
