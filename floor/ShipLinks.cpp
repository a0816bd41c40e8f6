#include "FloorWindows.h"

#include "frmShipJob.h"

namespace Barcode {

bool OpenShipJob() {
    auto *window = new frmShipJob;
    if (window->startUp())
        return true;
    delete window;
    return false;
}

} // namespace Barcode
