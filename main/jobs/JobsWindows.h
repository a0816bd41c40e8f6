#pragma once

class WindowCatalogue;

// The windows of jobs, in the window catalogue.
void RegisterJobsWindows(WindowCatalogue &catalogue);

// The job window's find dialogs ("&Goto Job", "G&oto Part") and its shipping history.
void RegisterJobFindWindows(WindowCatalogue &catalogue);
// The history window (frmHistory), under the main window's History item.
void RegisterHistoryWindows(WindowCatalogue &catalogue);
