#include "CustomersWindows.h"

#include "Rights.h"
#include "WindowCatalogue.h"
#include "frmVendor.h"

void RegisterVendorWindows(WindowCatalogue &catalogue) {
    // The main window's Vendor item and toolbar button open the one vendor window; it does not
    // open at all when the table is empty and the user declines to add the first vendor.
    catalogue.addWindow(QStringLiteral("frmVendor"), QStringLiteral("mnuFileVendor"), [] {
        return OpenRecordWindow<frmVendor>([] { return new frmVendor; },
                                           UserHasRight(QStringLiteral("ShowDollar")));
    });
}
