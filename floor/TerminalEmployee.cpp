#include "TerminalEmployee.h"

namespace Barcode {

namespace {
TerminalEmployee g_employee;
} // namespace

const TerminalEmployee &EmployeeAtTerminal() {
    return g_employee;
}

void SetEmployeeAtTerminal(const TerminalEmployee &employee) {
    g_employee = employee;
}

void ClearEmployeeAtTerminal() {
    g_employee = {};
}

} // namespace Barcode
