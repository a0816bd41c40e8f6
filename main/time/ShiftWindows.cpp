#include "TimeWindows.h"

#include "WindowCatalogue.h"
#include "frmShifts.h"

void RegisterShiftWindows(WindowCatalogue &catalogue) {
    // The shift editor and the timetable open only from the list, so its right covers them.
    catalogue.addWindow(QStringLiteral("frmShifts"), QStringLiteral("mnuTablesShifts"),
                        [] { return new frmShifts; });
}
