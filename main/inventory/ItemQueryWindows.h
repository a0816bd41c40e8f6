#pragma once

class WindowCatalogue;

// The item find window, the inventory query with its results window, under the inventory's right.
void RegisterItemQueryWindows(WindowCatalogue &catalogue);
