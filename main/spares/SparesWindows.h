#pragma once

class WindowCatalogue;

// The spare-parts window, one shared instance, and the dialogs it opens.
void RegisterSparesWindows(WindowCatalogue &catalogue);
