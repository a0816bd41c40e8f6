#pragma once

class WindowCatalogue;

// The windows of estimates, in the window catalogue.
void RegisterEstimatesWindows(WindowCatalogue &catalogue);

// Its parts, one for each family of windows.
void RegisterEstimateWindows(WindowCatalogue &catalogue); // the estimate window
void RegisterPickerWindows(WindowCatalogue &catalogue);   // pickers, find dialogs, the note editor
