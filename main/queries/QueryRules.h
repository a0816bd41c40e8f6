#pragma once

#include "QueryEngine.h"

// The office modules' query descriptions, over the query engine.

// The modules' queries.
const QueryDescription &CustomerQuery();
const QueryDescription &VendorQuery();
// The ten columns a list of found jobs shows, with their width shares.
QList<QueryColumn> JobListColumns();
const QueryDescription &JobQuery();
const QueryDescription &TimeQuery();
const QueryDescription &EmployeeQuery();
const QueryDescription &EstimateQuery();
const QueryDescription &PurchaseOrderQuery();
const QueryDescription &QuotationQuery();
const QueryDescription &SpareQuery();

// A TimeLog status letter as a result list shows it (the time list's statement writes the same).
QString StatusCodeText(const QString &status);

// The "Customer" row that picks customers by their company and compares the company's name, so
// two customers of one name are found together.
QueryRow customerCompanyRow();
