#include "FloorWindows.h"

namespace Barcode {

bool OpenStartOperation(bool /*hasActiveRows*/) {
    return false;
}

bool OpenStartOverhead(bool /*hasActiveRows*/) {
    return false;
}

bool OpenLocateOperation(qint64 /*jobNo*/) {
    return false;
}

bool OpenFinishOperation() {
    return false;
}

} // namespace Barcode
