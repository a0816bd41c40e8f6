#include "FloorWindows.h"
#include "mdiMain.h"

#include <QWidget>

namespace Barcode {

void ShowInTerminal(QWidget *window) {
    if (mdiMain *main = mdiMain::instance()) {
        main->showInTerminal(window);
        return;
    }
    // No main window (tests): a window of its own.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
}

void ShowSupervisorTools(bool supervisor, bool locate) {
    if (mdiMain *main = mdiMain::instance())
        main->showSupervisorTools(supervisor, locate);
}

void ShowTerminalToolbar(bool shown) {
    if (mdiMain *main = mdiMain::instance())
        main->showTerminalToolbar(shown);
}

} // namespace Barcode
