#pragma once

#include "ScanningWindow.h"

#include <QPointer>

class QEventLoop;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Barcode {

// The contractor picker of a send: the vendors marked as contractors, by company. It runs modally
// above the send/receive window for one send.
// Stands on ScanningWindow.
class frmContractors : public ScanningWindow {
    Q_OBJECT
public:
    explicit frmContractors(QWidget *parent = nullptr);
    ~frmContractors() override;

    // Fills the list; with no contractor it says so and answers false at once. Otherwise it runs
    // modally until it closes and answers true with the chosen VendID in *contractor, or false when
    // none was chosen (Cancel, Esc, idle time).
    bool startUp(qint64 *contractor);

    // The chosen VendID; 0 while none is.
    qint64 chosen() const { return m_chosen; }

protected:
    void barcodeAction(const QString &command) override;
    void cancelWindow() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool LoadContractors();
    void cmdOK_Click();
    void cmdCancel_Click();
    void centreOnTerminal();

    QTreeWidget *lstContractors = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPointer<QEventLoop> m_loop;
    qint64 m_chosen = 0;
};

} // namespace Barcode
