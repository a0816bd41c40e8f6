#pragma once

class WindowCatalogue;

// The windows of jobs, in the window catalogue.
void RegisterJobsWindows(WindowCatalogue &catalogue);
