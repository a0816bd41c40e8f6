#include "FindWindows.h"
#include "CustomersWindows.h"

#include "WindowCatalogue.h"

namespace {
FoundListSpec foundList(const QString &window, const QString &caption, const QString &grid,
                        const QString &keyField, const QString &keyHeader) {
    FoundListSpec list;
    list.windowName = window;
    list.caption = caption;
    list.gridName = grid;
    list.columns = {{keyField, keyHeader, 0.2, GridType::Integer},
                    {QStringLiteral("Company"), QStringLiteral("Company Name")}};
    return list;
}

// The list opened from the catalogue rather than from its find dialog.
void runFoundList(const FindDialogSpec &spec, QWidget *parent) {
    FoundList list(spec.list, parent);
    if (list.search(AllFoundQuery(spec)))
        list.startUp();
}

void registerPair(WindowCatalogue &catalogue, const FindDialogSpec &spec, const QString &right) {
    // Reached from the record window's Goto button, so they need the record window's right; they
    // are no menu item's windows.
    catalogue.add({spec.windowName, right, QString(), false, {}, [spec](QWidget *parent) {
                       FindDialog find(spec, parent);
                       find.startUp();
                   }});
    catalogue.add({spec.list.windowName, right, QString(), false, {}, [spec](QWidget *parent) {
                       runFoundList(spec, parent);
                   }});
}
} // namespace

FindDialogSpec CustomerFindSpec() {
    FindDialogSpec spec;
    spec.windowName = QStringLiteral("frmCustFind");
    spec.caption = QStringLiteral("Goto Customers");
    spec.nameOption = QStringLiteral("List By Customer Name");
    spec.keyOption = QStringLiteral("List By Customer Number");
    spec.table = QStringLiteral("Customer");
    spec.nameField = QStringLiteral("Company");
    spec.keyField = QStringLiteral("CustID");
    spec.list = foundList(QStringLiteral("frmCustFound"), QStringLiteral("Customer Found"),
                          QStringLiteral("sprCustFound"), spec.keyField, QStringLiteral("Cust. #"));
    spec.list.recordWindow = QStringLiteral("frmCustomer");
    spec.list.missingText =
        QStringLiteral("Customer No. %1 no longer exists. It may have been deleted on another workstation.");
    return spec;
}

FindDialogSpec VendorFindSpec() {
    FindDialogSpec spec;
    spec.windowName = QStringLiteral("frmVendFind");
    spec.caption = QStringLiteral("Goto Vendor");
    spec.nameOption = QStringLiteral("List By Vendor Name");
    spec.keyOption = QStringLiteral("List By Vendor Number");
    spec.cancelName = QStringLiteral("cndCancel");
    spec.table = QStringLiteral("Vendor");
    spec.nameField = QStringLiteral("Company");
    spec.keyField = QStringLiteral("VendID");
    spec.list = foundList(QStringLiteral("frmVendFound"), QStringLiteral("Vendor Found"),
                          QStringLiteral("sprVendFound"), spec.keyField, QStringLiteral("Vendor #"));
    // The vendor list has plain buttons and no default one, and its grid sits further in.
    spec.list.selectText = QStringLiteral("Select");
    spec.list.cancelText = QStringLiteral("Cancel");
    spec.list.selectIsDefault = false;
    spec.list.gridTopLeft = {120, 120};
    spec.list.gridWidthAllowance = 240;
    spec.list.gridHeightAllowance = 1070;
    spec.list.rowHeaderWidth = 0;
    spec.list.lastColumnAllowance = 45;
    spec.list.recordWindow = QStringLiteral("frmVendor");
    spec.list.missingText =
        QStringLiteral("Vendor No. %1 no longer exists. It may have been deleted on another workstation.");
    return spec;
}

FindQuery AllFoundQuery(const FindDialogSpec &spec) {
    FindQuery query;
    query.table = spec.table;
    query.keyField = spec.keyField;
    for (const FoundColumn &column : spec.list.columns)
        query.shown << column.field;
    query.criteria = PrefixCriteria(spec.table, spec.nameField, QString());
    query.orderBy = {spec.nameField, spec.keyField};
    return query;
}

void RegisterFindWindows(WindowCatalogue &catalogue) {
    registerPair(catalogue, CustomerFindSpec(), QStringLiteral("mnuFileCustomer"));
    registerPair(catalogue, VendorFindSpec(), QStringLiteral("mnuFileVendor"));
}
