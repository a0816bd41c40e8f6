#include "FloorWindows.h"

#include "frmSendReceive.h"

namespace Barcode {

bool OpenSendReceive() {
    auto *window = new frmSendReceive;
    if (window->startUp())
        return true;
    delete window;
    return false;
}

} // namespace Barcode
