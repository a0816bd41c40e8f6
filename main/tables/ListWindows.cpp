#include "TablesWindows.h"

void RegisterListWindows(WindowCatalogue &) {}
