#include "CustomersWindows.h"

void RegisterFindWindows(WindowCatalogue &) {}
