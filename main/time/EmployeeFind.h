#pragma once

#include "FindDialog.h"

// "&Goto" of the employee window: the find dialog frmEmpFind ("Goto Employee") searches employees
// by the beginning of their number, first name or last name; its "&List" opens the found list
// frmEmpFound ("Employee Found"), whose Select moves the employee window (frmEmployee) through
// goToRecord after reading the chosen row again.
FindDialogSetup EmployeeFindSetup();
