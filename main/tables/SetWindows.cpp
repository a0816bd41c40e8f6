#include "TablesWindows.h"

void RegisterSetWindows(WindowCatalogue &) {}
