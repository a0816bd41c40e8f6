#include "TablesWindows.h"

void RegisterOperationWindows(WindowCatalogue &) {}
