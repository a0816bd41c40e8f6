#pragma once

#include "TerminalScreens.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace Barcode {

class HoldMsg;
class mdiMain;

// The terminal's own screens: the main window (mdiMain) with its badge screen, the scan prompt
// (frmScanCode) and the one hold message (HoldMsg) across the top of the main window.
class FrameScreens : public TerminalScreens {
public:
    FrameScreens();
    ~FrameScreens() override;
    FrameScreens(const FrameScreens &) = delete;
    FrameScreens &operator=(const FrameScreens &) = delete;

    QString scanCode(const QString &prompt, int waitSeconds, bool hidden) override;
    void showHoldMessage(const QString &text, int seconds) override;
    void closeHoldMessage() override;
    void beep() override;
    void hideSupervisorItems() override;
    QWidget *showMainWindow() override;
    void showBadgeScreen() override;

    mdiMain *mainWindow() const;
    // The hold message on screen, or null.
    HoldMsg *holdMessage() const;

private:
    std::unique_ptr<mdiMain> m_window;
    QPointer<HoldMsg> m_hold;
};

} // namespace Barcode
