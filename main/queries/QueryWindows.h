#pragma once

#include "QueryBuilder.h"
#include "QueryResults.h"
#include "WindowCatalogue.h"

// The query builders and result lists of the modules: each the builder and results bases over its
// module's description.

class frmCustQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmCustQuery(QWidget *parent = nullptr) : QueryBuilder(CustomerQuery(), parent) {}
};

class frmCustQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmCustQresults(QWidget *parent = nullptr) : QueryResults(CustomerQuery(), parent) {}
};

class frmVendQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmVendQuery(QWidget *parent = nullptr) : QueryBuilder(VendorQuery(), parent) {}
};

class frmVendQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmVendQresults(QWidget *parent = nullptr) : QueryResults(VendorQuery(), parent) {}
};

class frmJobQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmJobQuery(QWidget *parent = nullptr) : QueryBuilder(JobQuery(), parent) {}
};

class frmJobQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmJobQresults(QWidget *parent = nullptr) : QueryResults(JobQuery(), parent) {}
};

class frmTimeQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmTimeQuery(QWidget *parent = nullptr) : QueryBuilder(TimeQuery(), parent) {}
};

class frmTimeQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmTimeQresults(QWidget *parent = nullptr) : QueryResults(TimeQuery(), parent) {}
};

class frmEmpQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmEmpQuery(QWidget *parent = nullptr) : QueryBuilder(EmployeeQuery(), parent) {}
};

class frmEmpQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmEmpQresults(QWidget *parent = nullptr) : QueryResults(EmployeeQuery(), parent) {}
};

class frmEstQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmEstQuery(QWidget *parent = nullptr) : QueryBuilder(EstimateQuery(), parent) {}
};

class frmEstQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmEstQresults(QWidget *parent = nullptr) : QueryResults(EstimateQuery(), parent) {}
};

class frmPOQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmPOQuery(QWidget *parent = nullptr) : QueryBuilder(PurchaseOrderQuery(), parent) {}
};

class frmPOQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmPOQresults(QWidget *parent = nullptr) : QueryResults(PurchaseOrderQuery(), parent) {}
};

class frmRfqQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmRfqQuery(QWidget *parent = nullptr) : QueryBuilder(QuotationQuery(), parent) {}
};

class frmRfqQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmRfqQresults(QWidget *parent = nullptr) : QueryResults(QuotationQuery(), parent) {}
};

class frmSpareQuery : public QueryBuilder {
    Q_OBJECT
public:
    explicit frmSpareQuery(QWidget *parent = nullptr) : QueryBuilder(SpareQuery(), parent) {}
};

// The spare-parts list opens a batch in the spare-parts window, which has no record modes: the
// window shows the batch's customer and location with its row selected, and the list closes.
class frmSpareQresults : public QueryResults {
    Q_OBJECT
public:
    explicit frmSpareQresults(QWidget *parent = nullptr) : QueryResults(SpareQuery(), parent) {}
    RecordOpened openRecord(int row) override;
};

// Whether the user may open a pair beyond its window's right (the further right it needs); says
// so when not.
bool MayOpenQueryPair(const QueryDescription &query);

// Registers a builder (a modal dialog, made afresh at each opening) and its results window under
// the description's right, without a menu item.
template <class Builder, class Results> void AddQueryPair(WindowCatalogue &catalogue, const QueryDescription &query) {
    catalogue.add({query.builderName, query.right, QString(), false, {}, [&query](QWidget *parent) {
                       if (!MayOpenQueryPair(query))
                           return;
                       Builder builder(parent);
                       builder.exec();
                   }});
    catalogue.add({query.resultsName, query.right, QString(), false,
                   [&query]() -> QWidget * { return MayOpenQueryPair(query) ? new Results : nullptr; }, {}});
}

// Each pair under its module window's right, without a menu item of its own (the module window's
// button opens the builder); the job, estimate and spare-parts pairs need the
// right to see money as well.
void RegisterQueryWindows(WindowCatalogue &catalogue);
