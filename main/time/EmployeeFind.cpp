#include "EmployeeFind.h"

#include "EmployeeSave.h"

FindDialogSetup EmployeeFindSetup() {
    FindDialogSetup setup;
    setup.windowName = QStringLiteral("frmEmpFind");
    setup.caption = QStringLiteral("Goto Employee");
    setup.table = QStringLiteral("Employee");
    setup.keyField = QStringLiteral("EmpID");
    // Each choice takes as many characters as the employee window's box of its field.
    const auto limitOf = [](QString EmployeeEntry::*member) {
        for (const EmployeeTextLimit &box : EmployeeTextLimits())
            if (box.member == member)
                return box.limit;
        return kFindNameLength;
    };
    setup.options = {
        {QStringLiteral("List By Employee Number"), QStringLiteral("EmpID"), kFindKeyLength},
        {QStringLiteral("List By First Name"), QStringLiteral("FirstName"), limitOf(&EmployeeEntry::FirstName)},
        {QStringLiteral("List By Last Name"), QStringLiteral("LastName"), limitOf(&EmployeeEntry::LastName)}};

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
