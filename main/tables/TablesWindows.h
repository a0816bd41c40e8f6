#pragma once

class WindowCatalogue;

// The windows of the lookup tables and the operations catalogue, in the window catalogue.
void RegisterTablesWindows(WindowCatalogue &catalogue);

// Its parts, one for each family of windows.
void RegisterListWindows(WindowCatalogue &catalogue);      // the small lookup lists
void RegisterOperationWindows(WindowCatalogue &catalogue); // the operations catalogue
void RegisterSetWindows(WindowCatalogue &catalogue);       // default operation sets and picking
