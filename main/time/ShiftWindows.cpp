#include "TimeWindows.h"

void RegisterShiftWindows(WindowCatalogue &) {}
