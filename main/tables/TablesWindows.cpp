#include "TablesWindows.h"

void RegisterTablesWindows(WindowCatalogue &catalogue) {
    RegisterListWindows(catalogue);
    RegisterOperationWindows(catalogue);
    RegisterSetWindows(catalogue);
}
