#pragma once

#include <QString>
#include <QtGlobal>

namespace Barcode {

// The employee at the terminal, as the command screen read it when it opened. Every window opened
// from the command screen copies it when it opens, so what it works for cannot change under it.
struct TerminalEmployee {
    qint64 empID = 0; // 0: nobody is at the terminal
    QString name;     // first name, a space, last name
    bool multiJobs = false;
    bool supervisor = false; // Position is "Supervisor" in any case of letters
    bool locate = false;     // may locate job operations
};

// The employee of the open command screen; empty (empID 0) while the badge screen waits.
const TerminalEmployee &EmployeeAtTerminal();
void SetEmployeeAtTerminal(const TerminalEmployee &employee);
void ClearEmployeeAtTerminal();

} // namespace Barcode
