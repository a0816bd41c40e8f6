#include "TimeWindows.h"

void RegisterEmployeeWindows(WindowCatalogue &) {}
