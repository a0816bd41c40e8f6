#include "EmployeeFind.h"

FindDialogSetup EmployeeFindSetup() {
    FindDialogSetup setup;
    setup.windowName = QStringLiteral("frmEmpFind");
    setup.caption = QStringLiteral("Goto Employee");
    setup.table = QStringLiteral("Employee");
    setup.keyField = QStringLiteral("EmpID");
    setup.options = {{QStringLiteral("List By Employee Number"), QStringLiteral("EmpID")},
                     {QStringLiteral("List By First Name"), QStringLiteral("FirstName")},
                     {QStringLiteral("List By Last Name"), QStringLiteral("LastName")}};

    FoundListSetup &list = setup.list;
    list.windowName = QStringLiteral("frmEmpFound");
    list.caption = QStringLiteral("Employee Found");
    list.gridName = QStringLiteral("sprEmpFound");
    list.columns = {{QStringLiteral("EmpID"), QStringLiteral("EmpID"), 0.2, GridType::Integer},
                    {QStringLiteral("FirstName"), QStringLiteral("FirstName"), 0.4},
                    {QStringLiteral("LastName"), QStringLiteral("LastName")}};
    list.lastColumnAllowance = 40;
    list.recordWindow = QStringLiteral("frmEmployee");
    list.missingText =
        QStringLiteral("Employee No. %1 no longer exists. It may have been deleted on another workstation.");
    return setup;
}
