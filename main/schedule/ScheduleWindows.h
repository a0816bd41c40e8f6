#pragma once

class WindowCatalogue;

// The schedule window, one shared instance opened by the Schedule menu item.
void RegisterScheduleWindows(WindowCatalogue &catalogue);
