#include "FloorWindows.h"
#include "frmFinishOper.h"
#include "frmLocateOper.h"
#include "frmStartOper.h"
#include "frmStartOverhead.h"

namespace Barcode {

namespace {

// Runs the window's opening; a window that did not open goes at once.
template <typename Window, typename... Args> bool open(Args... args) {
    auto *window = new Window;
    if (window->startUp(args...))
        return true;
    delete window;
    return false;
}

} // namespace

bool OpenStartOperation(bool hasActiveRows) {
    return open<frmStartOper>(hasActiveRows);
}

bool OpenStartOverhead(bool hasActiveRows) {
    return open<frmStartOverhead>(hasActiveRows);
}

bool OpenLocateOperation(qint64 jobNo) {
    return OpenLocateWindow(jobNo) != nullptr;
}

bool OpenFinishOperation() {
    return open<frmFinishOper>();
}

} // namespace Barcode
