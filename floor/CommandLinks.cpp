#include "FloorWindows.h"

namespace Barcode {

bool OpenCommandScreen(qint64 /*empID*/) {
    return false;
}

void CloseCommandScreen() {}

void SetCommandScreenIdleTimer(bool /*enabled*/) {}

bool OpenPartsQty(qint64 /*empID*/) {
    return false;
}

} // namespace Barcode
