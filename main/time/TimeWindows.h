#pragma once

class WindowCatalogue;

// The windows of employees, time records and work shifts, in the window catalogue.
void RegisterTimeWindows(WindowCatalogue &catalogue);

// Its parts, one for each family of windows.
void RegisterShiftWindows(WindowCatalogue &catalogue);          // work shifts and their timetables
void RegisterEmployeeWindows(WindowCatalogue &catalogue);       // the employee window
void RegisterEmployeeExtraWindows(WindowCatalogue &catalogue);  // employee find, reports, salary history
void RegisterTimeManagementWindows(WindowCatalogue &catalogue); // the Time Management window
