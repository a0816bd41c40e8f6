#include "FrameScreens.h"

#include "HoldMsg.h"
#include "frmScanCode.h"
#include "mdiMain.h"

#include <QApplication>

namespace Barcode {

FrameScreens::FrameScreens() = default;

FrameScreens::~FrameScreens() {
    delete m_hold;
}

mdiMain *FrameScreens::mainWindow() const {
    return m_window.get();
}

HoldMsg *FrameScreens::holdMessage() const {
    return m_hold;
}

QString FrameScreens::scanCode(const QString &prompt, int waitSeconds, bool hidden) {
    frmScanCode prompter(m_window.get());
    prompter.Prompt(prompt);
    prompter.Hidden(hidden);
    prompter.WaitSeconds(waitSeconds);
    prompter.exec();
    return prompter.Entered();
}

void FrameScreens::showHoldMessage(const QString &text, int seconds) {
    if (!m_hold)
        m_hold = new HoldMsg(m_window.get());
    m_hold->TimerInterval(seconds);
    m_hold->Msg(text);
    m_hold->showMessage();
}

void FrameScreens::closeHoldMessage() {
    if (m_hold)
        m_hold->close();
    m_hold = nullptr;
}

void FrameScreens::beep() {
    QApplication::beep();
}

void FrameScreens::hideSupervisorItems() {
    if (m_window)
        m_window->showSupervisorTools(false, false);
}

QWidget *FrameScreens::showMainWindow() {
    // It starts with the supervisor's items and the toolbar hidden: no command screen is open yet.
    if (!m_window)
        m_window = std::make_unique<mdiMain>();
    m_window->showMaximized();
    return m_window.get();
}

void FrameScreens::showBadgeScreen() {
    if (m_window)
        m_window->showBadgeScreen();
}

} // namespace Barcode
