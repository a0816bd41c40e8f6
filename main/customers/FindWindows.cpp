#include "FindWindows.h"
#include "CustomerRules.h"
#include "CustomersWindows.h"
#include "VendorRules.h"

#include "WindowCatalogue.h"

namespace {
FoundListSetup foundList(const QString &window, const QString &caption, const QString &grid,
                         const QString &keyField, const QString &keyHeader) {
    FoundListSetup list;
    list.windowName = window;
    list.caption = caption;
    list.gridName = grid;
    list.columns = {{keyField, keyHeader, 0.2, GridType::Integer},
                    {QStringLiteral("Company"), QStringLiteral("Company Name")}};
    return list;
}

// The list opened from the catalogue rather than from its find dialog.
void runFoundList(const FindDialogSetup &setup, QWidget *parent) {
    FoundList list(setup.list, parent);
    if (list.search(AllFoundQuery(setup)))
        list.startUp();
}

void registerPair(WindowCatalogue &catalogue, const FindDialogSetup &setup, const QString &right) {
    // Reached from the record window's Goto button, so they need the record window's right; they
    // are no menu item's windows.
    catalogue.add({setup.windowName, right, QString(), false, {}, [setup](QWidget *parent) {
                       FindDialog find(setup, parent);
                       find.startUp();
                   }});
    catalogue.add({setup.list.windowName, right, QString(), false, {}, [setup](QWidget *parent) {
                       runFoundList(setup, parent);
                   }});
}
} // namespace

FindDialogSetup CustomerFindSetup() {
    FindDialogSetup setup;
    setup.windowName = QStringLiteral("frmCustFind");
    setup.caption = QStringLiteral("Goto Customers");
    setup.nameOption = QStringLiteral("List By Customer Name");
    setup.keyOption = QStringLiteral("List By Customer Number");
    setup.table = QStringLiteral("Customer");
    setup.nameField = QStringLiteral("Company");
    setup.nameLength = kCustomerNameLength;
    setup.keyField = QStringLiteral("CustID");
    setup.list = foundList(QStringLiteral("frmCustFound"), QStringLiteral("Customer Found"),
                           QStringLiteral("sprCustFound"), setup.keyField, QStringLiteral("Cust. #"));
    setup.list.recordWindow = QStringLiteral("frmCustomer");
    setup.list.missingText =
        QStringLiteral("Customer No. %1 no longer exists. It may have been deleted on another workstation.");
    return setup;
}

FindDialogSetup VendorFindSetup() {
    FindDialogSetup setup;
    setup.windowName = QStringLiteral("frmVendFind");
    setup.caption = QStringLiteral("Goto Vendor");
    setup.nameOption = QStringLiteral("List By Vendor Name");
    setup.keyOption = QStringLiteral("List By Vendor Number");
    setup.cancelName = QStringLiteral("cndCancel");
    setup.table = QStringLiteral("Vendor");
    setup.nameField = QStringLiteral("Company");
    setup.nameLength = VendorTextLimit("Company");
    setup.keyField = QStringLiteral("VendID");
    setup.list = foundList(QStringLiteral("frmVendFound"), QStringLiteral("Vendor Found"),
                           QStringLiteral("sprVendFound"), setup.keyField, QStringLiteral("Vendor #"));
    // The vendor list has plain buttons and no default one, and its grid sits further in.
    setup.list.selectText = QStringLiteral("Select");
    setup.list.cancelText = QStringLiteral("Cancel");
    setup.list.selectIsDefault = false;
    setup.list.gridTopLeft = {120, 120};
    setup.list.gridWidthAllowance = 240;
    setup.list.gridHeightAllowance = 1070;
    setup.list.rowHeaderWidth = 0;
    setup.list.lastColumnAllowance = 45;
    setup.list.recordWindow = QStringLiteral("frmVendor");
    setup.list.missingText =
        QStringLiteral("Vendor No. %1 no longer exists. It may have been deleted on another workstation.");
    return setup;
}

FindQuery AllFoundQuery(const FindDialogSetup &setup) {
    FindQuery query;
    query.table = setup.table;
    query.keyField = setup.keyField;
    for (const FoundColumn &column : setup.list.columns)
        query.shown << column.field;
    query.criteria = PrefixCriteria(setup.table, setup.nameField, QString());
    query.orderBy = {setup.nameField, setup.keyField};
    return query;
}

void RegisterFindWindows(WindowCatalogue &catalogue) {
    registerPair(catalogue, CustomerFindSetup(), QStringLiteral("mnuFileCustomer"));
    registerPair(catalogue, VendorFindSetup(), QStringLiteral("mnuFileVendor"));
}
