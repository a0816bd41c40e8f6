#include "EstimatesWindows.h"

void RegisterEstimatesWindows(WindowCatalogue &catalogue) {
    RegisterEstimateWindows(catalogue);
    RegisterPickerWindows(catalogue);
}
