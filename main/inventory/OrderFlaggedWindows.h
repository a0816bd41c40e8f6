#pragma once

class WindowCatalogue;

// The order dialog (frmItemOrder: the item selected in the inventory window, for users who may
// write purchase orders) and the flagged-items window (frmItemFlagged), for
// RegisterInventoryWindows.
void RegisterOrderFlaggedWindows(WindowCatalogue &catalogue);
