#include "CustomersWindows.h"

void RegisterVendorWindows(WindowCatalogue &) {}
