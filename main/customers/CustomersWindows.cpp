#include "CustomersWindows.h"

void RegisterCustomersWindows(WindowCatalogue &catalogue) {
    RegisterCustomerWindows(catalogue);
    RegisterVendorWindows(catalogue);
    RegisterFindWindows(catalogue);
    RegisterQuoteWindows(catalogue);
}
