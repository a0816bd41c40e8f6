#include "CustomersWindows.h"

void RegisterCustomerWindows(WindowCatalogue &) {}
