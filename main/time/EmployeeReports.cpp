#include "EmployeeReports.h"

#include "ReportPreview.h"

namespace {
const QString kModule = QStringLiteral("Employee");
} // namespace

QString EmployeeSelectionFormula(qint64 empId) {
    return QStringLiteral("{Employee.Empid} = %1").arg(empId);
}

void PrintAllEmployees(ReportControl &crp1) {
    PreviewDefaultReport(crp1, kModule, QString(), QStringLiteral("Full Employee Report"));
}

void PrintShownEmployee(ReportControl &crp1, qint64 empId) {
    PreviewDefaultReport(crp1, kModule, EmployeeSelectionFormula(empId), QStringLiteral("Employee Report"));
}
