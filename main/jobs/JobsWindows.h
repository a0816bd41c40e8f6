#pragma once

class WindowCatalogue;

// The windows of jobs, in the window catalogue.
void RegisterJobsWindows(WindowCatalogue &catalogue);

// The history window (frmHistory), under the main window's History item.
void RegisterHistoryWindows(WindowCatalogue &catalogue);
