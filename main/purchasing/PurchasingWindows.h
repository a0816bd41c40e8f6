#pragma once

class WindowCatalogue;

// The purchase-order window and its line dialogs, for RegisterOfficeWindows.
void RegisterPurchasingWindows(WindowCatalogue &catalogue);
