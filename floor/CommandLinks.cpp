#include "FloorWindows.h"
#include "frmCommands.h"
#include "frmPartsQty.h"

#include <QPointer>

namespace Barcode {

namespace {
// The one command screen of the terminal.
QPointer<frmCommands> g_commandScreen;
} // namespace

bool OpenCommandScreen(qint64 empID) {
    // One screen at a time: a screen still open for somebody else gives way without going back to
    // the badge screen.
    if (g_commandScreen)
        g_commandScreen->closeQuietly();
    auto *screen = new frmCommands;
    if (!screen->startUp(empID)) {
        delete screen;
        return false;
    }
    g_commandScreen = screen;
    return true;
}

void CloseCommandScreen() {
    if (g_commandScreen)
        g_commandScreen->close();
}

void SetCommandScreenIdleTimer(bool enabled) {
    if (!g_commandScreen)
        return;
    if (enabled)
        g_commandScreen->noteActivity();
    g_commandScreen->setIdleTimerEnabled(enabled);
}

bool OpenPartsQty(qint64 empID) {
    auto *window = new frmPartsQty;
    const bool tookOver = window->startUp(empID);
    // Shown, it lives until it closes; otherwise it is not needed.
    if (!window->isListing())
        delete window;
    return tookOver;
}

} // namespace Barcode
