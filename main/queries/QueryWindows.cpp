#include "QueryWindows.h"

#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "Statements.h"
#include "WindowCatalogue.h"

#include <QSqlQuery>

bool MayOpenQueryPair(const QueryDescription &query) {
    if (query.extraRight.isEmpty() || UserMayUse(query.extraRight))
        return true;
    ShowMessage(NoRightToOpenMessage(), QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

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
    AddQueryPair<frmCustQuery, frmCustQresults>(catalogue, CustomerQuery());
    AddQueryPair<frmVendQuery, frmVendQresults>(catalogue, VendorQuery());
    AddQueryPair<frmJobQuery, frmJobQresults>(catalogue, JobQuery());
    AddQueryPair<frmTimeQuery, frmTimeQresults>(catalogue, TimeQuery());
    AddQueryPair<frmEmpQuery, frmEmpQresults>(catalogue, EmployeeQuery());
    AddQueryPair<frmEstQuery, frmEstQresults>(catalogue, EstimateQuery());
    AddQueryPair<frmPOQuery, frmPOQresults>(catalogue, PurchaseOrderQuery());
    AddQueryPair<frmRfqQuery, frmRfqQresults>(catalogue, QuotationQuery());
    AddQueryPair<frmSpareQuery, frmSpareQresults>(catalogue, SpareQuery());
}
