#pragma once

#include "FindDialog.h"

// The find dialogs and found lists of customers and vendors, on the find base of main/common.
// "&Goto" of the record window opens the find dialog (frmCustFind, frmVendFind); its "&List"
// opens the found list (frmCustFound, frmVendFound), whose Select moves the record window
// (frmCustomer, frmVendor) through goToRecord after reading the chosen row again.

FindDialogSetup CustomerFindSetup();
FindDialogSetup VendorFindSetup();

// The found list of every row of the pair (an empty text searched by name), as the catalogue
// runs frmCustFound or frmVendFound on its own.
FindQuery AllFoundQuery(const FindDialogSetup &setup);
