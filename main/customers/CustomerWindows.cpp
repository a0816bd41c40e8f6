#include "CustomersWindows.h"

#include "CodedValues.h"
#include "RecordWindow.h"
#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmCustomer.h"

void RegisterCustomerWindows(WindowCatalogue &catalogue) {
    // One child window for those holding the customer menu's right; it does not open at all
    // when the table is empty and the user declines to add the first customer.
    catalogue.addWindow(QStringLiteral("frmCustomer"), QStringLiteral("mnuFileCustomer"), [] {
        return OpenRecordWindow<frmCustomer>([] { return new frmCustomer; },
                                             UserHasRight(QString::fromLatin1(SecurityCode::ShowDollar)));
    });
}
