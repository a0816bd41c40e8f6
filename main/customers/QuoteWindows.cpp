#include "CustomersWindows.h"

void RegisterQuoteWindows(WindowCatalogue &) {}
