#include "FloorWindows.h"

namespace Barcode {

bool OpenSendReceive() {
    return false;
}

} // namespace Barcode
