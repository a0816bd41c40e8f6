#pragma once

class WindowCatalogue;

// The issue dialog (frmItemIssueInv, modal) and the item activity window (frmItemActivity, a
// child window of the main window), both opened from the inventory browser for its selected item
// and guarded by the inventory's right.
void RegisterIssueActivityWindows(WindowCatalogue &catalogue);
