#pragma once

class WindowCatalogue;

// The accounting exchange's windows, for RegisterOfficeWindows.
void RegisterAccountingWindows(WindowCatalogue &catalogue);
