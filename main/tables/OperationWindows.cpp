#include "TablesWindows.h"

#include "WindowCatalogue.h"
#include "frmOperation.h"

void RegisterOperationWindows(WindowCatalogue &catalogue) {
    // The catalogue's dialogs open only from its window, so the window's right covers them.
    catalogue.addWindow(QStringLiteral("frmOperation"), QStringLiteral("mnuTablesOperations"),
                        [] { return new frmOperation; });
}
