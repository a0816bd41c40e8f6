#pragma once

#include <QString>
#include <QtGlobal>

class ReportControl;

// "Quick Report  &All" and "Quick &Report Shown" of the employee window: the employee module's
// default report of the Reports catalogue, for every employee or for the one shown. They only read.

// The formula that selects one employee by number.
QString EmployeeSelectionFormula(qint64 empId);

// Titled "Full Employee Report", every employee.
void PrintAllEmployees(ReportControl &crp1);
// Titled "Employee Report", the employee of that number.
void PrintShownEmployee(ReportControl &crp1, qint64 empId);
