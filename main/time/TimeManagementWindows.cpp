#include "TimeWindows.h"

#include "WindowCatalogue.h"
#include "frmTM.h"

void RegisterTimeManagementWindows(WindowCatalogue &catalogue) {
    // One child window for those holding the menu item's right; it does not open at all when there
    // is no employee to look at.
    catalogue.addWindow(QStringLiteral("frmTM"), QStringLiteral("mnuFileTimeManagement"), []() -> QWidget * {
        auto *window = new frmTM;
        if (!window->startUp()) {
            delete window;
            return nullptr;
        }
        return window;
    });
}
