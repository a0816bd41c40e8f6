#include "TablesWindows.h"

#include "ListForms.h"
#include "WindowCatalogue.h"

void RegisterListWindows(WindowCatalogue &catalogue) {
    // Each opens as one child window of the main window, for those holding its menu's right.
    catalogue.addWindow(QStringLiteral("frmMiscItems"), QStringLiteral("mnuTablesFixedCost"),
                        [] { return new frmMiscItems; });
    catalogue.addWindow(QStringLiteral("frmLine"), QStringLiteral("mnuTablesTypes"),
                        [] { return new frmLine; });
    catalogue.addWindow(QStringLiteral("frmUnitOfMeasure"), QStringLiteral("mnuTablesUnits"),
                        [] { return new frmUnitOfMeasure; });
    catalogue.addWindow(QStringLiteral("frmCountry"), QStringLiteral("mnuCountry"),
                        [] { return new frmCountry; });
    catalogue.addWindow(QStringLiteral("frmStates"), QStringLiteral("mnuStates"),
                        [] { return new frmStates; });
    catalogue.addWindow(QStringLiteral("frmTerms"), QStringLiteral("mnuTablesTerms"),
                        [] { return new frmTerms; });
    catalogue.addWindow(QStringLiteral("frmManufacturer"), QStringLiteral("mnuTablesManufacturers"),
                        [] { return new frmManufacturer; });
    // No menu item opens the scrap reasons: the tool crib does, by name.
    catalogue.addWindow(QStringLiteral("frmScrapReasons"), QString(), [] { return new frmScrapReasons; });
}
