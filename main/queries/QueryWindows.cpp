#include "QueryWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "Statements.h"
#include "WindowCatalogue.h"

#include <QSqlQuery>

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

RecordOpened frmSpareQresults::openRecord(int row) {
    if (row < 0 || row >= model()->rowCount() || model()->key(row).isNull())
        return RecordOpened::NotMoved;
    const qint64 index = model()->rowKey(row);
    // The batch as it is now: it may have been moved to another place since the query ran.
    QSqlQuery query(MainDatabase());
    QString error;
    if (!RunStatement(query, MainDatabase(),
                      QStringLiteral("SELECT SCustID, SLocation FROM SpareParts WHERE \"index\" = ?"),
                      {qlonglong(index)}, &error)) {
        ShowMessage(error, QMessageBox::Critical);
        return RecordOpened::NotMoved;
    }
    if (!query.next()) {
        ShowMessage(QStringLiteral("This record is no longer in the database."), QMessageBox::Information,
                    QMessageBox::Ok, description().resultsCaption);
        return RecordOpened::NotMoved;
    }
    const qint64 custId = query.value(0).toLongLong();
    const QString location = query.value(1).toString();
    QWidget *window = OpenWindow(description().recordWindow);
    if (!window)
        return RecordOpened::NotOpened;
    // The window is not linked here: its member that shows a batch is asked by name.
    if (!QMetaObject::invokeMethod(window, "showBatch", Q_ARG(qint64, custId), Q_ARG(QString, location),
                                   Q_ARG(qint64, index)))
        return RecordOpened::NotMoved;
    close();
    return RecordOpened::Moved;
}

void RegisterQueryWindows(WindowCatalogue &catalogue) {
    addPair<frmCustQuery, frmCustQresults>(catalogue, CustomerQuery());
    addPair<frmVendQuery, frmVendQresults>(catalogue, VendorQuery());
    addPair<frmJobQuery, frmJobQresults>(catalogue, JobQuery());
    addPair<frmTimeQuery, frmTimeQresults>(catalogue, TimeQuery());
    addPair<frmEmpQuery, frmEmpQresults>(catalogue, EmployeeQuery());
    addPair<frmEstQuery, frmEstQresults>(catalogue, EstimateQuery());
    addPair<frmPOQuery, frmPOQresults>(catalogue, PurchaseOrderQuery());
    addPair<frmRfqQuery, frmRfqQresults>(catalogue, QuotationQuery());
    addPair<frmSpareQuery, frmSpareQresults>(catalogue, SpareQuery());
}
