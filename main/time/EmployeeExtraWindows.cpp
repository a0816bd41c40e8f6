#include "TimeWindows.h"

#include "CodedValues.h"
#include "EmployeeFind.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmEmpSalary.h"

#include <QVariant>

namespace {
const QString kEmployeeRight = QStringLiteral("mnuFileEmployee");

// The employee the open employee window shows (its txtEmpID), or 0 when none is shown.
qint64 shownEmployee(QWidget **employeeWindow) {
    QWidget *window = WindowRegistry::instance().find(QStringLiteral("frmEmployee"));
    *employeeWindow = window;
    if (!window)
        return 0;
    const QWidget *box = window->findChild<QWidget *>(QStringLiteral("txtEmpID"));
    bool ok = false;
    const qint64 empId = box ? box->property("text").toString().trimmed().toLongLong(&ok) : 0;
    return ok && empId > 0 ? empId : 0;
}

// The salary window opened by name: the history of the employee the employee window shows; Done
// writes the pay into that window's pay boxes.
void runSalaryHistory(QWidget *parent) {
    QWidget *employeeWindow = nullptr;
    const qint64 empId = shownEmployee(&employeeWindow);
    if (empId == 0)
        return;
    frmEmpSalary salary(parent);
    if (const std::optional<PayFields> pay = salary.startUp(empId))
        ShowPayFields(employeeWindow, *pay);
}

// The add and edit dialogs act on the salary window they are opened from.
void runFromSalaryWindow(QWidget *parent, void (frmEmpSalary::*action)()) {
    for (QWidget *window = parent; window; window = window->parentWidget())
        if (auto *salary = qobject_cast<frmEmpSalary *>(window)) {
            (salary->*action)();
            return;
        }
    qWarning("the salary dialogs open only from the salary window");
}
} // namespace

void RegisterEmployeeExtraWindows(WindowCatalogue &catalogue) {
    const FindDialogSetup find = EmployeeFindSetup();
    // Reached from the employee window's Goto button, so they need the employee window's right;
    // they are no menu item's windows.
    catalogue.add({find.windowName, kEmployeeRight, QString(), false, {}, [find](QWidget *parent) {
                       FindDialog dialog(find, parent);
                       dialog.startUp();
                   }});
    catalogue.add({find.list.windowName, kEmployeeRight, QString(), false, {}, [find](QWidget *parent) {
                       // Opened on its own: every employee, by number.
                       FindQuery query;
                       query.table = find.table;
                       query.keyField = find.keyField;
                       for (const FoundColumn &column : find.list.columns)
                           query.shown << column.field;
                       query.criteria = PrefixCriteria(find.table, find.keyField, QString());
                       query.orderBy = {find.keyField};
                       FoundList list(find.list, parent);
                       if (list.search(query))
                           list.startUp();
                   }});

    // The salary history shows amounts, so it is for those who may see them.
    const QString money = QLatin1String(SecurityCode::ShowDollar);
    catalogue.add({QStringLiteral("frmEmpSalary"), money, QString(), false, {}, &runSalaryHistory});
    catalogue.add({QStringLiteral("frmSalaryAdd"), money, QString(), false, {}, [](QWidget *parent) {
                       runFromSalaryWindow(parent, &frmEmpSalary::cmdAdd_Click);
                   }});
    catalogue.add({QStringLiteral("frmSalaryEdit"), money, QString(), false, {}, [](QWidget *parent) {
                       runFromSalaryWindow(parent, &frmEmpSalary::cmdEdit_Click);
                   }});
}
