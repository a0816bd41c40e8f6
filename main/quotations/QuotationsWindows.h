#pragma once

class WindowCatalogue;

// The request-for-quotation window and its line dialogs, for RegisterOfficeWindows.
void RegisterQuotationsWindows(WindowCatalogue &catalogue);
