#include "TimeWindows.h"

#include "CodedValues.h"
#include "RecordWindow.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmEmployee.h"

void RegisterEmployeeWindows(WindowCatalogue &catalogue) {
    // One child window for those holding the employee menu's right; it does not open at all when
    // there is no employee and the user declines to add the first one. Pay shows only to those
    // who may see money.
    catalogue.addWindow(QStringLiteral("frmEmployee"), QStringLiteral("mnuFileEmployee"), [] {
        return OpenRecordWindow<frmEmployee>([] { return new frmEmployee; },
                                             UserHasRight(QString::fromLatin1(SecurityCode::ShowDollar)));
    });
}
