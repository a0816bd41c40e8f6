#include "JobsWindows.h"

void RegisterJobsWindows(WindowCatalogue &) {}
