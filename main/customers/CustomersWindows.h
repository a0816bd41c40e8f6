#pragma once

class WindowCatalogue;

// The windows of customers and vendors, in the window catalogue.
void RegisterCustomersWindows(WindowCatalogue &catalogue);

// Its parts, one for each family of windows.
void RegisterCustomerWindows(WindowCatalogue &catalogue); // the customer record window
void RegisterVendorWindows(WindowCatalogue &catalogue);   // the vendor record window
void RegisterFindWindows(WindowCatalogue &catalogue);     // the find dialogs and found lists
void RegisterQuoteWindows(WindowCatalogue &catalogue);    // quote remarks and quote notes
