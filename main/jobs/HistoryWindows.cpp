#include "JobsWindows.h"

#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmHistory.h"

void RegisterHistoryWindows(WindowCatalogue &catalogue) {
    // The main window's History item and toolbar button open it.
    catalogue.addWindow(QStringLiteral("frmHistory"), QStringLiteral("mnuHistory"), []() -> QWidget * {
        return new frmHistory(UserHasRight(QStringLiteral("ShowDollar")));
    });
}
