#include "TimeWindows.h"

void RegisterEmployeeExtraWindows(WindowCatalogue &) {}
