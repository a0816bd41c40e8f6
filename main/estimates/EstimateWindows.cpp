#include "EstimatesWindows.h"

void RegisterEstimateWindows(WindowCatalogue &) {}
