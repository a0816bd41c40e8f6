#include "StartupScreens.h"

#include "MessageBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

namespace Barcode {

StartupScreens::StartupScreens(QString title) : m_title(std::move(title)) {}

StartupScreens::~StartupScreens() {
    delete m_window;
}

QString StartupScreens::scanCode(const QString &prompt, int /*waitSeconds*/, bool /*hidden*/) {
    const QString entered = InputBox(prompt, m_title);
    return entered.trimmed().isEmpty() ? QStringLiteral("ESC") : entered;
}

void StartupScreens::showHoldMessage(const QString &text, int seconds) {
    if (m_window)
        m_window->statusBar()->showMessage(text, seconds * 1000);
}

void StartupScreens::closeHoldMessage() {
    if (m_window)
        m_window->statusBar()->clearMessage();
}

void StartupScreens::beep() {
    QApplication::beep();
}

void StartupScreens::hideSupervisorItems() {
    // The main window has no supervisor's items yet.
}

QWidget *StartupScreens::showMainWindow() {
    if (!m_window) {
        m_window = new QMainWindow;
        m_window->setObjectName(QStringLiteral("Barcode"));
        m_window->setWindowTitle(m_title);
        m_window->resize(640, 420);
    }
    m_window->showMaximized();
    return m_window;
}

void StartupScreens::showBadgeScreen() {
    // The badge screen is not there yet: the main window stands idle.
}

} // namespace Barcode
