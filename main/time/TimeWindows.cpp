#include "TimeWindows.h"

void RegisterTimeWindows(WindowCatalogue &catalogue) {
    RegisterShiftWindows(catalogue);
    RegisterEmployeeWindows(catalogue);
    RegisterEmployeeExtraWindows(catalogue);
    RegisterTimeManagementWindows(catalogue);
}
