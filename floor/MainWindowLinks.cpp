#include "FloorWindows.h"

#include <QWidget>

namespace Barcode {

void ShowInTerminal(QWidget *window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
}

void ShowSupervisorTools(bool /*supervisor*/, bool /*locate*/) {}

void ShowTerminalToolbar(bool /*shown*/) {}

} // namespace Barcode
