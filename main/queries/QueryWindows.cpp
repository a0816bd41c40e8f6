#include "QueryWindows.h"

#include "MessageBox.h"
#include "Rights.h"
#include "WindowCatalogue.h"

namespace {

// The further right a pair needs beside its module window's; says so when it is missing.
bool mayOpenPair(const QueryDescription &query) {
    if (query.extraRight.isEmpty() || UserMayUse(query.extraRight))
        return true;
    ShowMessage(NoRightToOpenMessage(), QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

template <class Builder, class Results> void addPair(WindowCatalogue &catalogue, const QueryDescription &query) {
    catalogue.add({query.builderName, query.right, QString(), false, {}, [&query](QWidget *parent) {
                       if (!mayOpenPair(query))
                           return;
                       Builder builder(parent);
                       builder.exec();
                   }});
    catalogue.add({query.resultsName, query.right, QString(), false,
                   [&query]() -> QWidget * { return mayOpenPair(query) ? new Results : nullptr; }, {}});
}

} // namespace

void RegisterQueryWindows(WindowCatalogue &catalogue) {
    addPair<frmCustQuery, frmCustQresults>(catalogue, CustomerQuery());
    addPair<frmVendQuery, frmVendQresults>(catalogue, VendorQuery());
    addPair<frmJobQuery, frmJobQresults>(catalogue, JobQuery());
    addPair<frmTimeQuery, frmTimeQresults>(catalogue, TimeQuery());
    addPair<frmEmpQuery, frmEmpQresults>(catalogue, EmployeeQuery());
    addPair<frmEstQuery, frmEstQresults>(catalogue, EstimateQuery());
    addPair<frmPOQuery, frmPOQresults>(catalogue, PurchaseOrderQuery());
    addPair<frmRfqQuery, frmRfqQresults>(catalogue, QuotationQuery());
}
