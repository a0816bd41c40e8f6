#include "EstimatesWindows.h"

void RegisterPickerWindows(WindowCatalogue &) {}
