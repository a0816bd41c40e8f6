#include "QueryRules.h"

QueryRow customerCompanyRow() {
    QueryRow row = textRow(QStringLiteral("Customer"), QStringLiteral("chkUseCust"), QStringLiteral("dbcComp1"),
                           QStringLiteral("chkCompany"), QStringLiteral("dbcComp2"), QStringLiteral("Customer.Company"),
                           QStringLiteral("SELECT Company, CustID FROM Customer ORDER BY Company"));
    row.keyBox1 = QStringLiteral("txtCompany1");
    row.keyBox2 = QStringLiteral("txtCompany2");
    return row;
}

namespace {

// Numbers that name a row (a job, a customer, an order) read as they are typed and printed, without
// the locale's group separators.
void plainDigits(QList<QueryColumn> &columns, std::initializer_list<int> indexes) {
    for (const int c : indexes)
        columns[c].digits = true;
}

// The words of the TimeLog status letters; any other letter (a contractor's) reads "OC".
const std::pair<const char16_t *, const char16_t *> kStatusWords[] = {
    {u"A", u"Active"}, {u"D", u"Suspended"}, {u"F", u"Finished"}, {u"0", u"Manual"}};

// The same words written by the statement, so the list shows them as it reads its rows.
QString statusWordsSql(const QString &column) {
    QString sql = QStringLiteral("CASE ") + column;
    for (const auto &[letter, word] : kStatusWords)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromUtf16(letter), QString::fromUtf16(word));
    return sql + QStringLiteral(" ELSE 'OC' END");
}

QueryRow codeRow(QString caption, QString use, QString box, QString field, QStringList choices, QStringList codes) {
    QueryRow row = textRow(std::move(caption), std::move(use), std::move(box), QString(), QString(), std::move(field),
                           QString());
    row.kind = QueryValueKind::Code;
    row.choices = std::move(choices);
    row.codes = std::move(codes);
    return row;
}

// The job and estimate builders' customer row: one customer is its number; a range runs over the
// companies' names.
QueryRow customerKeyRow(QString field) {
    QueryRow row = textRow(QStringLiteral("Customer"), QStringLiteral("chkUseCust"), QStringLiteral("dbcComp1"),
                           QStringLiteral("chkCompany"), QStringLiteral("dbcComp2"), std::move(field),
                           QStringLiteral("SELECT Company, CustID FROM Customer ORDER BY Company"),
                           QueryValueSource::Bound);
    row.kind = QueryValueKind::Number;
    row.rangeKind = QueryValueKind::Text;
    row.rangeSource = QueryValueSource::Shown;
    row.rangeFields = {QStringLiteral("Customer.Company")};
    row.keyBox1 = QStringLiteral("txtCompany1");
    row.keyBox2 = QStringLiteral("txtCompany2");
    return row;
}

// The boxes in the order given as (number, row, second).
QList<QueryBox> boxes(std::initializer_list<QueryBox> list) {
    return QList<QueryBox>(list);
}

// The customer and vendor builders are one design over their own table.
QueryDescription companyQuery(const QString &table, bool customer) {
    const QString key = customer ? QStringLiteral("CustID") : QStringLiteral("VendID");
    QueryDescription q;
    q.builderName = customer ? QStringLiteral("frmCustQuery") : QStringLiteral("frmVendQuery");
    q.builderCaption = customer ? QStringLiteral("Customer Query") : QStringLiteral("Vendor Query");
    QueryRow company = textRow(customer ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                               QStringLiteral("chkUseCust"), QStringLiteral("dbcComp1"), QStringLiteral("chkCompany"),
                               QStringLiteral("dbcComp2"), table + QStringLiteral(".Company"),
                               QStringLiteral("SELECT Company, %1 FROM %2 ORDER BY Company").arg(key, table));
    company.keyBox1 = QStringLiteral("txtCompany1");
    company.keyBox2 = QStringLiteral("txtCompany2");
    // The customer list leaves out customers without a city; the vendor list shows a blank one.
    const QString cities = customer ? QStringLiteral("SELECT DISTINCT City FROM Customer WHERE City <> '' ORDER BY City")
                                    : QStringLiteral("SELECT DISTINCT City FROM Vendor ORDER BY City");
    q.rows = {
        company,
        textRow(QStringLiteral("City"), QStringLiteral("chkUseCity"), QStringLiteral("dbcCity1"),
                QStringLiteral("chkCity"), QStringLiteral("dbcCity2"), table + QStringLiteral(".City"), cities),
        textRow(QStringLiteral("State / Prov."), QStringLiteral("chkUseState"), QStringLiteral("dbcState1"),
                QStringLiteral("chkState"), QStringLiteral("dbcState2"), table + QStringLiteral(".State"),
                QStringLiteral("SELECT Description, Code FROM States ORDER BY Description"), QueryValueSource::Bound),
        textRow(QStringLiteral("Postal Code"), QStringLiteral("chkUseZip"), QStringLiteral("dbcZip1"),
                QStringLiteral("chkZip"), QStringLiteral("dbcZip2"), table + QStringLiteral(".Zip"),
                QStringLiteral("SELECT DISTINCT Zip, Zip FROM %1 WHERE Zip <> '' ORDER BY Zip").arg(table),
                QueryValueSource::Bound),
        textRow(QStringLiteral("Country"), QStringLiteral("chkUseCountry"), QStringLiteral("dbcCountry1"),
                QStringLiteral("chkCountry"), QStringLiteral("dbcCountry2"), table + QStringLiteral(".Country"),
                QStringLiteral("SELECT Country, Code FROM Country ORDER BY Country"), QueryValueSource::Bound),
    };
    q.rows[3].postalCode = true;
    q.boxes = boxes({{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 3, false}, {5, 0, true},
                     {6, 1, true}, {7, 2, true}, {8, 3, true}, {9, 4, false}, {10, 4, true}});
    q.resultsName = customer ? QStringLiteral("frmCustQresults") : QStringLiteral("frmVendQresults");
    q.resultsCaption = customer ? QStringLiteral("Customer Query Results") : QStringLiteral("Vendor Query Results");
    q.gridName = customer ? QStringLiteral("sprCustFound") : QStringLiteral("sprVendorFound");
    q.frameName = customer ? QStringLiteral("fraMain") : QStringLiteral("Frame2");
    q.from = table;
    q.keyExpression = table + u'.' + key;
    q.keyField = q.keyExpression;
    q.table = table;
    q.keyColumn = key;
    const auto col = [&](const QString &header, const QString &field, double share) {
        return QueryColumn{header, table + u'.' + field, share};
    };
    if (customer) {
        q.columns = {col(QStringLiteral("Cust. #"), key, 0.05),      col(QStringLiteral("Name"), QStringLiteral("Company"), 0),
                     col(QStringLiteral("City"), QStringLiteral("City"), 0.125), col(QStringLiteral("State"), QStringLiteral("State"), 0.1),
                     col(QStringLiteral("Country"), QStringLiteral("Country"), 0.1), col(QStringLiteral("Zip"), QStringLiteral("Zip"), 0.1),
                     col(QStringLiteral("Phone"), QStringLiteral("Phone"), 0.125), col(QStringLiteral("Fax"), QStringLiteral("Fax"), 0.125)};
    } else {
        q.columns = {col(QStringLiteral("Vendor #"), key, 0.075),    col(QStringLiteral("Name"), QStringLiteral("Company"), 0),
                     col(QStringLiteral("City"), QStringLiteral("City"), 0.15), col(QStringLiteral("State"), QStringLiteral("State"), 0.095),
                     col(QStringLiteral("Country"), QStringLiteral("Country"), 0.095), col(QStringLiteral("Zip"), QStringLiteral("Zip"), 0.125),
                     col(QStringLiteral("Phone"), QStringLiteral("Phone"), 0.125), col(QStringLiteral("Fax"), QStringLiteral("Fax"), 0.125)};
        q.count = CountCaption::BlankRecords;
    }
    plainDigits(q.columns, {0});
    for (const QString &field : {QStringLiteral("Company"), QStringLiteral("City"), QStringLiteral("State"),
                                 QStringLiteral("Zip"), QStringLiteral("Country")})
        q.allowedFields << table + u'.' + field;
    q.reportModule = customer ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    q.recordWindow = customer ? QStringLiteral("frmCustomer") : QStringLiteral("frmVendor");
    q.lockModule = customer ? QStringLiteral("Customer") : QStringLiteral("Vendor");
    q.lockTitle = q.lockModule + QStringLiteral(" Screen Locked!");
    q.right = customer ? QStringLiteral("mnuFileCustomer") : QStringLiteral("mnuFileVendor");
    return q;
}

QueryDescription jobQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmJobQuery");
    q.builderCaption = QStringLiteral("Job Query");
    q.rows = {
        customerKeyRow(QStringLiteral("Job.CustID")),
        numberRow(textRow(QStringLiteral("Job #"), QStringLiteral("chkUseJob"), QStringLiteral("dbcJob1"),
                          QStringLiteral("chkJob"), QStringLiteral("dbcJob2"), QStringLiteral("Job.JobNo"),
                          QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo"))),
        textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"),
                QStringLiteral("chkPart"), QStringLiteral("dbcPart2"), QStringLiteral("Job.PartNo"),
                QStringLiteral("SELECT DISTINCT PartNo FROM Job WHERE PartNo <> '' ORDER BY PartNo")),
        textRow(QStringLiteral("P.O. #"), QStringLiteral("chkUsePO"), QStringLiteral("dbcPO1"), QStringLiteral("chkPO"),
                QStringLiteral("dbcPO2"), QStringLiteral("Job.PONo"),
                QStringLiteral("SELECT DISTINCT PONo FROM Job WHERE PONo <> '' ORDER BY PONo")),
        dateRow(QStringLiteral("Date In"), QStringLiteral("chkUseDate"), QStringLiteral("etxtDate1"),
                QStringLiteral("chkDate"), QStringLiteral("etxtDate2"), QStringLiteral("Job.JobDateIn")),
        dateRow(QStringLiteral("Date Due"), QStringLiteral("chkUseDate2"), QStringLiteral("etxt2Date1"),
                QStringLiteral("chkDate2"), QStringLiteral("etxt2Date2"), QStringLiteral("Job.JobDueDate")),
    };
    q.boxes = boxes({{6, 0, false}, {7, 4, false}, {8, 1, false}, {9, 2, false}, {10, 3, false}, {1, 0, true},
                     {2, 4, true}, {3, 1, true}, {4, 2, true}, {5, 3, true}, {11, 5, false}, {12, 5, true}});
    q.testsBeforeOpening = false;
    q.resultsName = QStringLiteral("frmJobQresults");
    q.resultsCaption = QStringLiteral("Job Query Results");
    q.gridName = QStringLiteral("sprJobFound");
    // As the job list report reads them.
    q.from = QStringLiteral("Job LEFT JOIN Customer ON Customer.CustID = Job.CustID");
    q.keyExpression = QStringLiteral("Job.JobNo");
    q.keyField = QStringLiteral("Job.JobNo");
    q.table = QStringLiteral("Job");
    q.keyColumn = QStringLiteral("JobNo");
    q.columns = JobListColumns();
    q.allowedFields = {QStringLiteral("Job.CustID"),    QStringLiteral("Job.JobNo"),     QStringLiteral("Job.PartNo"),
                       QStringLiteral("Job.PONo"),      QStringLiteral("Job.JobDateIn"), QStringLiteral("Job.JobDueDate"),
                       QStringLiteral("Customer.Company")};
    q.reportModule = QStringLiteral("Jobs");
    q.recordWindow = QStringLiteral("frmJob");
    q.lockModule = QStringLiteral("Job");
    q.lockTitle = QStringLiteral("Job Screen Locked!");
    q.right = QStringLiteral("mnuFileJob");
    q.extraRight = QStringLiteral("ShowDollar");
    return q;
}

QueryDescription timeQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmTimeQuery");
    q.builderCaption = QStringLiteral("Time Management Query");
    // One employee is its number; a range runs over the name texts "Last , First".
    QueryRow employee = textRow(QStringLiteral("Employee"), QStringLiteral("chkUseEmp"), QStringLiteral("dbcEmp1"),
                                QStringLiteral("chkEmp"), QStringLiteral("dbcEmp2"), QStringLiteral("Employee.EmpID"),
                                QStringLiteral("SELECT LastName || ' , ' || FirstName, EmpID FROM Employee "
                                               "ORDER BY LastName, FirstName"),
                                QueryValueSource::Bound);
    employee.kind = QueryValueKind::Number;
    employee.rangeKind = QueryValueKind::Text;
    employee.rangeSource = QueryValueSource::Shown;
    employee.rangeFields = {QStringLiteral("Employee.LastName"), QStringLiteral("Employee.FirstName")};
    employee.rangeSeparator = QStringLiteral(" , ");
    employee.keyBox1 = QStringLiteral("txtEmp1");
    QueryRow operation = textRow(QStringLiteral("Operation"), QStringLiteral("chkUseOp"), QStringLiteral("dbcOp1"),
                                 QStringLiteral("chkOp"), QStringLiteral("dbcOp2"), QStringLiteral("Operation.Description"),
                                 QStringLiteral("SELECT Description, OperNo FROM Operation ORDER BY Description"));
    operation.keyBox1 = QStringLiteral("txtOp1");
    operation.rangeNeedsBound = true;
    operation.excludes = {4};
    QueryRow type = codeRow(QStringLiteral("Op. Type"), QStringLiteral("chkUseOpT"), QStringLiteral("cboOpT"),
                            QStringLiteral("Operation.OperType"),
                            {QStringLiteral("In-House"), QStringLiteral("OverHead"), QStringLiteral("Contracted")},
                            {QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("C")});
    type.excludes = {3};
    q.rows = {
        employee,
        numberRow(textRow(QStringLiteral("Job"), QStringLiteral("chkUseJob"), QStringLiteral("dbcJob1"),
                          QStringLiteral("chkJob"), QStringLiteral("dbcJob2"), QStringLiteral("TimeLog.JobNo"),
                          QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo"))),
        dateRow(QStringLiteral("Date"), QStringLiteral("chkUseDate"), QStringLiteral("txtDate1"), QStringLiteral("chkDate"),
                QStringLiteral("txtDate2"), QStringLiteral("TimeLog.StartDate")),
        operation,
        type,
        codeRow(QStringLiteral("Op. Status"), QStringLiteral("chkUseOpS"), QStringLiteral("cboOpS"),
                QStringLiteral("TimeLog.Status"),
                {QStringLiteral("Active"), QStringLiteral("Suspended"), QStringLiteral("Finished")},
                {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("F")}),
    };
    q.boxes = boxes({{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 3, false}, {5, 4, false}, {6, 5, false},
                     {7, 0, true}, {8, 1, true}, {9, 2, true}, {10, 3, true}});
    q.resultsName = QStringLiteral("frmTimeQresults");
    q.resultsCaption = QStringLiteral("Time Management Query Results");
    q.gridName = QStringLiteral("sprTimeFound");
    q.frameName = QStringLiteral("Frame2");
    // As the time-record report reads them.
    q.from = QStringLiteral("TimeLog JOIN Employee ON Employee.EmpID = TimeLog.EmpID "
                            "LEFT JOIN Operation ON Operation.OperNo = TimeLog.OperNo "
                            "LEFT JOIN Sign_In ON Sign_In.ID = TimeLog.SignID");
    q.keyExpression = QStringLiteral("TimeLog.ID");
    q.keyField = QStringLiteral("TimeLog.ID");
    q.table = QStringLiteral("TimeLog");
    q.keyColumn = QStringLiteral("ID");
    q.columns = {{QStringLiteral("Employee"), QStringLiteral("Employee.LastName || ', ' || Employee.FirstName"), 0.2},
                 {QStringLiteral("Job"), QStringLiteral("TimeLog.JobNo"), 0.075},
                 {QStringLiteral("Operation"), QStringLiteral("Operation.Description"), 0.15},
                 {QStringLiteral("Status"), statusWordsSql(QStringLiteral("TimeLog.Status")), 0.1},
                 {QStringLiteral("Start Date"), QStringLiteral("TimeLog.StartDate"), 0},
                 {QStringLiteral("Susp. Date"), QStringLiteral("TimeLog.SuspDate"), 0.1},
                 {QStringLiteral("Finish Date"), QStringLiteral("TimeLog.FinishDate"), 0.1},
                 {QStringLiteral("Time"), QStringLiteral("TimeLog.AccumTime"), 0.075},
                 {QStringLiteral("Vendor"), QStringLiteral("TimeLog.CotrNo"), 0.075},
                 {QStringLiteral("ID"), QStringLiteral("TimeLog.ID"), 0, true}};
    plainDigits(q.columns, {1, 8});
    q.count = CountCaption::BlankRecords;
    q.size = {13000, 6600};
    q.allowedFields = {QStringLiteral("Employee.EmpID"),    QStringLiteral("Employee.LastName"),
                       QStringLiteral("Employee.FirstName"), QStringLiteral("TimeLog.JobNo"),
                       QStringLiteral("TimeLog.StartDate"),  QStringLiteral("Operation.Description"),
                       QStringLiteral("Operation.OperType"), QStringLiteral("TimeLog.Status")};
    q.reportModule = QStringLiteral("Time Management");
    q.right = QStringLiteral("mnuFileTimeManagement");
    return q;
}

QueryDescription purchaseOrderQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmPOQuery");
    q.builderCaption = QStringLiteral("PO Query");
    QueryRow order = numberRow(textRow(QStringLiteral("PO #"), QStringLiteral("chkUseGroup"), QStringLiteral("dbcGroup1"),
                                       QStringLiteral("chkGroup"), QStringLiteral("dbcGroup2"), QStringLiteral("PO.PONumber"),
                                       QStringLiteral("SELECT PONumber, Title FROM PO ORDER BY PONumber")));
    order.keyBox1 = QStringLiteral("txtGroup1");
    order.keyBox2 = QStringLiteral("txtGroup2");
    QueryRow vendor = textRow(QStringLiteral("Vendor #"), QStringLiteral("chkUseVendor"), QStringLiteral("dbcVendor1"),
                              QStringLiteral("chkVendor"), QStringLiteral("dbcVendor2"), QStringLiteral("Vendor.Company"),
                              QStringLiteral("SELECT Company, VendID FROM Vendor ORDER BY Company"));
    vendor.keyBox1 = QStringLiteral("txtVendor1");
    vendor.keyBox2 = QStringLiteral("txtVendor2");
    QueryRow ordered = dateRow(QStringLiteral("Date Ordered"), QStringLiteral("chkUseDateI"), QStringLiteral("etxtDateI1"),
                               QStringLiteral("chkDateI"), QStringLiteral("etxtDateI2"), QStringLiteral("PO.PODate"));
    ordered.latestToday = true;
    q.rows = {order, vendor,
              textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QString(),
                      QString(), QStringLiteral("POItem.PartNumber"),
                      QStringLiteral("SELECT DISTINCT PartNumber FROM POItem WHERE PartNumber <> '' ORDER BY PartNumber")),
              ordered,
              dateRow(QStringLiteral("Date Required"), QStringLiteral("chkUseDateR"), QStringLiteral("etxtDateR1"),
                      QStringLiteral("chkDateR"), QStringLiteral("etxtDateR2"), QStringLiteral("PO.ReqDate"))};
    q.boxes = boxes({{1, 0, false}, {3, 1, false}, {4, 2, false}, {5, 3, false}, {6, 4, false}, {7, 0, true},
                     {9, 1, true}, {11, 3, true}, {12, 4, true}});
    q.resultsName = QStringLiteral("frmPOQresults");
    q.resultsCaption = QStringLiteral("PO Query Results");
    q.gridName = QStringLiteral("sprPartFound");
    q.frameName = QStringLiteral("Frame2");
    // Each order with its vendor copy and its lines (an order without lines is one row); the
    // vendor's own row gives the company a vendor is picked by.
    q.from = QStringLiteral("PO JOIN POVendor ON POVendor.OrderNumber = PO.PONumber "
                            "LEFT JOIN POItem ON POItem.PONumber = POVendor.OrderNumber "
                            "LEFT JOIN Vendor ON Vendor.VendID = POVendor.VendorID");
    q.keyExpression = QStringLiteral("POItem.ItemKey");
    q.keyField = QStringLiteral("POItem.ItemKey");
    // An order without lines is listed as one row, and prints by its number.
    q.keylessField = QStringLiteral("PO.PONumber");
    q.keylessColumn = 1;
    q.table = QStringLiteral("PO");
    q.keyColumn = QStringLiteral("PONumber");
    q.columns = {{QStringLiteral("Vendor"), QStringLiteral("POVendor.Company"), 0.18},
                 {QStringLiteral("PO #"), QStringLiteral("POVendor.OrderNumber"), 0.05},
                 {QStringLiteral("Part #"), QStringLiteral("POItem.PartNumber"), 0.13},
                 {QStringLiteral("Description"), QStringLiteral("POItem.Description"), 0},
                 {QStringLiteral("Qty"), QStringLiteral("POItem.Quantity"), 0.05},
                 {QStringLiteral("Unit $"), QStringLiteral("POItem.UnitPrice"), 0.07, false, true},
                 {QStringLiteral("Total $"), QStringLiteral("POItem.ItemTotal"), 0.07, false, true},
                 {QStringLiteral("Order Date"), QStringLiteral("PO.PODate"), 0.08},
                 {QStringLiteral("Req. Date"), QStringLiteral("PO.ReqDate"), 0.08},
                 {QStringLiteral("Est. #"), QStringLiteral("POItem.Estimate"), 0.05},
                 {QStringLiteral("Job #"), QStringLiteral("POItem.Job"), 0.05},
                 {QStringLiteral("ItemKey"), QStringLiteral("POItem.ItemKey"), 0, true}};
    plainDigits(q.columns, {1, 9, 10});
    q.count = CountCaption::BlankRecords;
    q.size = {14700, 4000};
    q.allowedFields = {QStringLiteral("PO.PONumber"), QStringLiteral("Vendor.Company"), QStringLiteral("POItem.PartNumber"),
                       QStringLiteral("PO.PODate"), QStringLiteral("PO.ReqDate")};
    q.textKeys = true;
    q.printsRowKeys = true;
    q.shownTitle = QStringLiteral("Shown Records");
    q.recordColumn = 1;
    q.reportModule = QStringLiteral("PO");
    q.recordWindow = QStringLiteral("frmPO");
    q.lockModule = QStringLiteral("PO");
    q.right = QStringLiteral("mnuFilePurchaseOrder");
    return q;
}

QueryDescription quotationQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmRfqQuery");
    q.builderCaption = QStringLiteral("RFQ Query");
    QueryRow group = numberRow(textRow(QStringLiteral("RFQ Group #"), QStringLiteral("chkUseGroup"),
                                       QStringLiteral("dbcGroup1"), QStringLiteral("chkGroup"), QStringLiteral("dbcGroup2"),
                                       QStringLiteral("RFQ.PONumber"),
                                       QStringLiteral("SELECT PONumber, Title FROM RFQ ORDER BY PONumber")));
    group.keyBox1 = QStringLiteral("txtGroup1");
    group.keyBox2 = QStringLiteral("txtGroup2");
    QueryRow request = textRow(QStringLiteral("RFQ #"), QStringLiteral("chkUseRfq"), QStringLiteral("dbcRFQ1"),
                               QStringLiteral("chkRFQ"), QStringLiteral("dbcRFQ2"), QStringLiteral("RFQVendor.VOrderKey"),
                               QStringLiteral("SELECT RFQVendor.VOrderKey, Vendor.Company FROM RFQVendor JOIN Vendor ON "
                                              "Vendor.VendID = RFQVendor.VendorID ORDER BY RFQVendor.VOrderKey"));
    request.keyBox1 = QStringLiteral("txtRFQ1");
    request.keyBox2 = QStringLiteral("txtRFQ2");
    QueryRow vendor = textRow(QStringLiteral("Vendor #"), QStringLiteral("chkUseVendor"), QStringLiteral("dbcVendor1"),
                              QStringLiteral("chkVendor"), QStringLiteral("dbcVendor2"), QStringLiteral("Vendor.Company"),
                              QStringLiteral("SELECT Company, VendID FROM Vendor ORDER BY Company"));
    vendor.keyBox1 = QStringLiteral("txtVendor1");
    vendor.keyBox2 = QStringLiteral("txtVendor2");
    // At most one of the group, the request and the vendor takes part in a query.
    group.excludes = {1, 2};
    request.excludes = {0, 2};
    vendor.excludes = {0, 1};
    QueryRow issued = dateRow(QStringLiteral("Date Issued"), QStringLiteral("chkUseDateI"), QStringLiteral("etxtDateI1"),
                              QStringLiteral("chkDateI"), QStringLiteral("etxtDateI2"), QStringLiteral("RFQ.PODate"));
    issued.latestToday = true;
    q.rows = {group, request, vendor,
              textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QString(),
                      QString(), QStringLiteral("RFQItem.PartNumber"),
                      QStringLiteral("SELECT DISTINCT PartNumber FROM RFQItem WHERE PartNumber <> '' ORDER BY PartNumber")),
              issued,
              dateRow(QStringLiteral("Date Required"), QStringLiteral("chkUseDateR"), QStringLiteral("etxtDateR1"),
                      QStringLiteral("chkDateR"), QStringLiteral("etxtDateR2"), QStringLiteral("RFQ.ReqDate"))};
    q.boxes = boxes({{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 3, false}, {5, 4, false}, {6, 5, false},
                     {7, 0, true}, {8, 1, true}, {9, 2, true}, {11, 4, true}, {12, 5, true}});
    q.resultsName = QStringLiteral("frmRfqQresults");
    q.resultsCaption = QStringLiteral("RFQ Query Results");
    q.gridName = QStringLiteral("sprPartFound");
    q.frameName = QStringLiteral("Frame2");
    // As the request report reads them: each group's vendor requests with their lines.
    q.from = QStringLiteral("RFQ JOIN RFQVendor ON RFQVendor.OrderNumber = RFQ.PONumber "
                            "LEFT JOIN RFQItem ON RFQItem.VOrderKey = RFQVendor.VOrderKey "
                            "LEFT JOIN Vendor ON Vendor.VendID = RFQVendor.VendorID");
    q.keyExpression = QStringLiteral("RFQItem.ItemKey");
    q.keyField = QStringLiteral("RFQItem.ItemKey");
    q.table = QStringLiteral("RFQVendor");
    q.keyColumn = QStringLiteral("VOrderKey");
    q.columns = {{QStringLiteral("Vendor"), QStringLiteral("RFQVendor.Company"), 0.2},
                 {QStringLiteral("Group #"), QStringLiteral("RFQ.PONumber"), 0.05},
                 {QStringLiteral("RFQ #"), QStringLiteral("RFQVendor.VOrderKey"), 0.05},
                 {QStringLiteral("Part #"), QStringLiteral("RFQItem.PartNumber"), 0.15},
                 {QStringLiteral("Description"), QStringLiteral("RFQItem.Description"), 0},
                 {QStringLiteral("Qty"), QStringLiteral("RFQItem.Quantity"), 0.05},
                 {QStringLiteral("Price"), QStringLiteral("RFQItem.UnitPrice"), 0.075, false, true},
                 {QStringLiteral("Total"), QStringLiteral("RFQItem.ItemTotal"), 0.075, false, true},
                 {QStringLiteral("Req. Date"), QStringLiteral("RFQ.ReqDate"), 0.1},
                 {QStringLiteral("Est."), QStringLiteral("RFQItem.Estimate"), 0.05},
                 {QStringLiteral("Job"), QStringLiteral("RFQItem.Job"), 0.05},
                 {QStringLiteral("ItemKey"), QStringLiteral("RFQItem.ItemKey"), 0, true}};
    plainDigits(q.columns, {1, 2, 9, 10});
    q.count = CountCaption::BlankRecords;
    q.size = {14700, 4000};
    q.allowedFields = {QStringLiteral("RFQ.PONumber"), QStringLiteral("RFQVendor.VOrderKey"), QStringLiteral("Vendor.Company"),
                       QStringLiteral("RFQItem.PartNumber"), QStringLiteral("RFQ.PODate"), QStringLiteral("RFQ.ReqDate")};
    q.textKeys = true;
    q.printsRowKeys = true;
    q.shownTitle = QStringLiteral("Shown Records");
    q.recordColumn = 2;
    q.recordKeyIsText = true;
    q.reportModule = QStringLiteral("RFQ");
    q.recordWindow = QStringLiteral("frmRFQ");
    q.lockModule = QStringLiteral("RFQ");
    q.right = QStringLiteral("mnuFileRequest");
    return q;
}

QueryDescription estimateQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmEstQuery");
    q.builderCaption = QStringLiteral("Estimate Query");
    q.rows = {
        customerKeyRow(QStringLiteral("Estimate.CustID")),
        numberRow(textRow(QStringLiteral("Est. #"), QStringLiteral("chkUseEst"), QStringLiteral("dbcEst1"),
                          QStringLiteral("chkEst"), QStringLiteral("dbcEst2"), QStringLiteral("Estimate.EstNo"),
                          QStringLiteral("SELECT EstNo FROM Estimate ORDER BY EstNo"))),
        textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"),
                QStringLiteral("chkPart"), QStringLiteral("dbcPart2"), QStringLiteral("Estimate.PartNo"),
                QStringLiteral("SELECT DISTINCT PartNo FROM Estimate WHERE PartNo <> '' ORDER BY PartNo")),
        textRow(QStringLiteral("RFQ #"), QStringLiteral("chkUseRfq"), QStringLiteral("dbcRFQ1"), QStringLiteral("chkRFQ"),
                QStringLiteral("dbcRFQ2"), QStringLiteral("Estimate.RFQNo"),
                QStringLiteral("SELECT DISTINCT RFQNo FROM Estimate WHERE RFQNo <> '' ORDER BY RFQNo")),
        dateRow(QStringLiteral("Date"), QStringLiteral("chkUseDate"), QStringLiteral("etxtDate1"),
                QStringLiteral("chkDate"), QStringLiteral("etxtDate2"), QStringLiteral("Estimate.EstDate")),
    };
    q.boxes = boxes({{6, 0, false}, {7, 4, false}, {8, 1, false}, {9, 2, false}, {10, 3, false}, {1, 0, true},
                     {2, 4, true}, {3, 1, true}, {4, 2, true}, {5, 3, true}});
    q.testsBeforeOpening = false;
    q.resultsName = QStringLiteral("frmEstQresults");
    q.resultsCaption = QStringLiteral("Estimate Query Results");
    q.gridName = QStringLiteral("sprEstFound");
    // As the estimate list report reads them.
    q.from = QStringLiteral("Estimate LEFT JOIN Customer ON Customer.CustID = Estimate.CustID");
    q.keyExpression = QStringLiteral("Estimate.EstNo");
    q.keyField = QStringLiteral("Estimate.EstNo");
    q.table = QStringLiteral("Estimate");
    q.keyColumn = QStringLiteral("EstNo");
    q.columns = {{QStringLiteral("Est. #"), QStringLiteral("Estimate.EstNo"), 0.075},
                 {QStringLiteral("Cust. #"), QStringLiteral("Estimate.CustID"), 0.075},
                 {QStringLiteral("RFQ #"), QStringLiteral("Estimate.RFQNo"), 0.1},
                 {QStringLiteral("Description"), QStringLiteral("Estimate.Description"), 0},
                 {QStringLiteral("Part #"), QStringLiteral("Estimate.PartNo"), 0.15},
                 {QStringLiteral("Quantity"), QStringLiteral("Estimate.Quantity"), 0.075},
                 {QStringLiteral("Date"), QStringLiteral("Estimate.EstDate"), 0.1},
                 {QStringLiteral("Shop Rate"), QStringLiteral("Estimate.EstShopRate"), 0.1, false, true},
                 {QStringLiteral("Assy"), QStringLiteral("Estimate.AssemblyEstno"), 0.075}};
    plainDigits(q.columns, {0, 1, 2, 8});
    q.allowedFields = {QStringLiteral("Estimate.CustID"), QStringLiteral("Estimate.EstNo"),
                       QStringLiteral("Estimate.PartNo"), QStringLiteral("Estimate.RFQNo"),
                       QStringLiteral("Estimate.EstDate"), QStringLiteral("Customer.Company")};
    q.reportModule = QStringLiteral("Estimates");
    q.recordWindow = QStringLiteral("frmEstimate");
    q.lockModule = QStringLiteral("Estimate");
    q.lockTitle = QStringLiteral("Estimate Screen Locked!");
    q.right = QStringLiteral("mnuFileEstimate");
    q.extraRight = QStringLiteral("ShowDollar");
    return q;
}

QueryDescription employeeQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmEmpQuery");
    q.builderCaption = QStringLiteral("Employee Query");
    // An employee is picked and compared by the name text "Last , First": namesakes are found together.
    QueryRow name = textRow(QStringLiteral("Employee"), QStringLiteral("chkUseEmp"), QStringLiteral("dbcEmp1"),
                            QStringLiteral("chkEmployee"), QStringLiteral("dbcEmp2"), QStringLiteral("Employee.LastName"),
                            QStringLiteral("SELECT LastName || ' , ' || FirstName, EmpID FROM Employee "
                                           "ORDER BY LastName, FirstName"));
    name.rangeFields = {QStringLiteral("Employee.LastName"), QStringLiteral("Employee.FirstName")};
    name.rangeSeparator = QStringLiteral(" , ");
    name.oneValueJoined = true;
    name.keyBox1 = QStringLiteral("txtName1");
    name.keyBox2 = QStringLiteral("txtName2");
    QueryRow position = textRow(QStringLiteral("Position"), QStringLiteral("chkUsePos"), QStringLiteral("cboPos1"),
                                QStringLiteral("chkPosition"), QStringLiteral("cboPos2"), QStringLiteral("Employee.Position"),
                                QString());
    position.choices = {QStringLiteral("Supervisor"), QStringLiteral("Employee")};
    QueryRow status = textRow(QStringLiteral("Status"), QStringLiteral("chkUseStatus"), QStringLiteral("dbcStatus"), QString(),
                              QString(), QStringLiteral("Employee.EmpStatus"),
                              QStringLiteral("SELECT Status FROM EmpStatus ORDER BY Status"));
    const QueryDescription places = companyQuery(QStringLiteral("Employee"), true);
    // In Generate order: Employee, Position, City, State / Prov., Postal Code, Status, Country.
    QList<QueryRow> rows = {name, position};
    for (int i = 1; i <= 3; ++i)
        rows << places.rows[i];
    rows[2].listSql = QStringLiteral("SELECT DISTINCT City FROM Employee WHERE City <> '' ORDER BY City");
    rows << status << places.rows[4];
    q.rows = rows;
    q.boxes = boxes({{1, 0, false}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {9, 1, false}, {5, 0, true},
                     {6, 2, true}, {7, 3, true}, {8, 4, true}, {10, 1, true}, {11, 5, false}, {12, 6, false},
                     {13, 6, true}});
    q.resultsName = QStringLiteral("frmEmpQresults");
    q.resultsCaption = QStringLiteral("Employee Query Results");
    q.gridName = QStringLiteral("sprEmpFound");
    q.from = QStringLiteral("Employee");
    q.keyExpression = QStringLiteral("Employee.EmpID");
    q.keyField = QStringLiteral("Employee.EmpID");
    q.table = QStringLiteral("Employee");
    q.keyColumn = QStringLiteral("EmpID");
    q.columns = {{QStringLiteral("Emp. #"), QStringLiteral("Employee.EmpID"), 0.05},
                 {QStringLiteral("Last Name"), QStringLiteral("Employee.LastName"), 0.15},
                 {QStringLiteral("First Name"), QStringLiteral("Employee.FirstName"), 0},
                 {QStringLiteral("Status"), QStringLiteral("Employee.EmpStatus"), 0.075},
                 {QStringLiteral("City"), QStringLiteral("Employee.City"), 0.125},
                 {QStringLiteral("State"), QStringLiteral("Employee.State"), 0.1},
                 {QStringLiteral("Country"), QStringLiteral("Employee.Country"), 0.125},
                 {QStringLiteral("Postal Code"), QStringLiteral("Employee.Zip"), 0.1},
                 {QStringLiteral("Phone"), QStringLiteral("Employee.Phone"), 0.125}};
    plainDigits(q.columns, {0});
    for (const char *field : {"LastName", "FirstName", "Position", "City", "State", "Zip", "EmpStatus", "Country"})
        q.allowedFields << QStringLiteral("Employee.") + QLatin1String(field);
    q.reportModule = QStringLiteral("Employee");
    q.recordWindow = QStringLiteral("frmEmployee");
    q.lockModule = QStringLiteral("Employee");
    q.lockTitle = QStringLiteral("Employee Screen Locked!");
    q.right = QStringLiteral("mnuFileEmployee");
    return q;
}

QueryDescription spareQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmSpareQuery");
    q.builderCaption = QStringLiteral("Spare Parts Query");
    // A customer is picked and compared by its company, an employee by the name text
    // "Last , First": the texts the boxes show, so namesakes are found together.
    const QueryRow customer = customerCompanyRow();
    QueryRow employee = textRow(QStringLiteral("Emp #"), QStringLiteral("chkUseEmp"), QStringLiteral("dbcEmp1"),
                                QStringLiteral("chkEmp"), QStringLiteral("dbcEmp2"), QStringLiteral("Employee.LastName"),
                                QStringLiteral("SELECT LastName || ' , ' || FirstName, EmpID FROM Employee "
                                               "ORDER BY LastName, FirstName"));
    employee.rangeFields = {QStringLiteral("Employee.LastName"), QStringLiteral("Employee.FirstName")};
    employee.rangeSeparator = QStringLiteral(" , ");
    employee.oneValueJoined = true;
    employee.keyBox1 = QStringLiteral("txtEmp1");
    employee.keyBox2 = QStringLiteral("txtEmp2");
    const auto quantity = [](const QString &caption, const QString &name, const QString &field) {
        QueryRow row = textRow(caption, QStringLiteral("chkUse") + name, QStringLiteral("txt") + name + u'1',
                               QStringLiteral("chk") + name, QStringLiteral("txt") + name + u'2', field, QString());
        row.kind = QueryValueKind::Decimal;
        row.rangeKind = QueryValueKind::Decimal;
        row.typed = true;
        row.clearsBlanks = false;
        return row;
    };
    q.rows = {
        customer,
        numberRow(textRow(QStringLiteral("Job #"), QStringLiteral("chkUseJob"), QStringLiteral("dbcJob1"),
                          QStringLiteral("chkJob"), QStringLiteral("dbcJob2"), QStringLiteral("SpareParts.SJobNo"),
                          QStringLiteral("SELECT DISTINCT SJobNo FROM SpareParts WHERE SJobNo IS NOT NULL "
                                         "ORDER BY SJobNo"))),
        textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"),
                QStringLiteral("chkPart"), QStringLiteral("dbcPart2"), QStringLiteral("SpareParts.SPartNo"),
                QStringLiteral("SELECT DISTINCT SPartNo FROM SpareParts WHERE SPartNo <> '' ORDER BY SPartNo")),
        textRow(QStringLiteral("P.O. #"), QStringLiteral("chkUsePO"), QStringLiteral("dbcPO1"), QStringLiteral("chkPO"),
                QStringLiteral("dbcPO2"), QStringLiteral("SpareParts.SPONo"),
                QStringLiteral("SELECT DISTINCT SPONo FROM SpareParts WHERE SPONo <> '' ORDER BY SPONo")),
        textRow(QStringLiteral("Location"), QStringLiteral("chkUseLocation"), QStringLiteral("dbcLocation1"),
                QStringLiteral("chkLoc"), QStringLiteral("dbcLocation2"), QStringLiteral("SpareParts.SLocation"),
                QStringLiteral("SELECT DISTINCT SLocation FROM SpareParts WHERE SLocation <> '' ORDER BY SLocation")),
        employee,
        quantity(QStringLiteral("Job Qty"), QStringLiteral("Jqty"), QStringLiteral("SpareParts.SJobQty")),
        quantity(QStringLiteral("Spare Qty"), QStringLiteral("Sqty"), QStringLiteral("SpareParts.SSpareQty")),
        dateRow(QStringLiteral("Date"), QStringLiteral("chkUseDate"), QStringLiteral("etxtDate1"),
                QStringLiteral("chkDate"), QStringLiteral("etxtDate2"), QStringLiteral("SpareParts.SDate")),
    };
    q.boxes = boxes({{9, 1, true},   {10, 2, true}, {11, 3, true}, {12, 4, true}, {13, 5, true}, {14, 6, true},
                     {15, 7, true},  {16, 8, true}, {17, 0, true}, {18, 0, false}, {1, 1, false}, {2, 2, false},
                     {3, 3, false},  {4, 4, false}, {5, 5, false}, {6, 6, false}, {7, 7, false}, {8, 8, false}});
    q.resultsName = QStringLiteral("frmSpareQresults");
    q.resultsCaption = QStringLiteral("Spare Parts Query Results");
    q.gridName = QStringLiteral("sprPartFound");
    q.frameName = QStringLiteral("Frame2");
    // As the spare-parts report reads them, with the employee its formula may name.
    q.from = QStringLiteral("SpareParts LEFT JOIN Customer ON Customer.CustID = SpareParts.SCustID "
                            "LEFT JOIN Employee ON Employee.EmpID = SpareParts.SEmpID");
    q.keyExpression = QStringLiteral("SpareParts.\"index\"");
    q.keyField = QStringLiteral("SpareParts.Index");
    q.table = QStringLiteral("SpareParts");
    q.keyColumn = QStringLiteral("Index");
    q.columns = {{QStringLiteral("Part #"), QStringLiteral("SpareParts.SPartNo"), 0},
                 {QStringLiteral("Cust. #"), QStringLiteral("SpareParts.SCustID"), 0.05},
                 {QStringLiteral("Job #"), QStringLiteral("SpareParts.SJobNo"), 0.05},
                 {QStringLiteral("Date"), QStringLiteral("SpareParts.SDate"), 0.1},
                 {QStringLiteral("PO #"), QStringLiteral("SpareParts.SPONo"), 0.15},
                 {QStringLiteral("S Qty"), QStringLiteral("SpareParts.SSpareQty"), 0.05},
                 {QStringLiteral("J Qty"), QStringLiteral("SpareParts.SJobQty"), 0.05},
                 {QStringLiteral("Location"), QStringLiteral("SpareParts.SLocation"), 0.15},
                 {QStringLiteral("Emp ID"), QStringLiteral("SpareParts.SEmpID"), 0.05},
                 {QString(), QStringLiteral("SpareParts.\"index\""), 0, true}};
    plainDigits(q.columns, {1, 2, 8});
    q.count = CountCaption::BlankRecords;
    q.size = {14000, 4000};
    q.allowedFields = {QStringLiteral("Customer.Company"),     QStringLiteral("SpareParts.SJobNo"),
                       QStringLiteral("SpareParts.SPartNo"),   QStringLiteral("SpareParts.SPONo"),
                       QStringLiteral("SpareParts.SLocation"), QStringLiteral("Employee.LastName"),
                       QStringLiteral("Employee.FirstName"),   QStringLiteral("SpareParts.SJobQty"),
                       QStringLiteral("SpareParts.SSpareQty"), QStringLiteral("SpareParts.SDate")};
    q.shownTitle = QStringLiteral("Shown Records");
    q.reportModule = QStringLiteral("Spare Parts");
    q.recordWindow = QStringLiteral("frmSpareParts");
    q.right = QStringLiteral("mnuFileSpareParts");
    q.extraRight = QStringLiteral("ShowDollar");
    return q;
}

} // namespace

const QueryDescription &CustomerQuery() {
    static const QueryDescription query = companyQuery(QStringLiteral("Customer"), true);
    return query;
}

const QueryDescription &VendorQuery() {
    static const QueryDescription query = companyQuery(QStringLiteral("Vendor"), false);
    return query;
}

QList<QueryColumn> JobListColumns() {
    QList<QueryColumn> columns{{QStringLiteral("Job #"), QStringLiteral("Job.JobNo"), 0.075},
            {QStringLiteral("Cust. #"), QStringLiteral("Job.CustID"), 0.075},
            {QStringLiteral("PO #"), QStringLiteral("Job.PONo"), 0.1},
            {QStringLiteral("Description"), QStringLiteral("Job.Description"), 0},
            {QStringLiteral("Part #"), QStringLiteral("Job.PartNo"), 0.15},
            {QStringLiteral("Quantity"), QStringLiteral("Job.Quantity"), 0.075},
            {QStringLiteral("Date In"), QStringLiteral("Job.JobDateIn"), 0.1},
            {QStringLiteral("Due Date"), QStringLiteral("Job.JobDueDate"), 0.1},
            {QStringLiteral("Shipped"), QStringLiteral("CASE WHEN Job.Shipped <> 0 THEN 'Yes' ELSE 'No' END"), 0.075},
            {QStringLiteral("Assy"), QStringLiteral("Job.AssemblyJobNo"), 0.075}};
    plainDigits(columns, {0, 1, 9});
    return columns;
}

const QueryDescription &JobQuery() {
    static const QueryDescription query = jobQuery();
    return query;
}

const QueryDescription &PurchaseOrderQuery() {
    static const QueryDescription query = purchaseOrderQuery();
    return query;
}

const QueryDescription &QuotationQuery() {
    static const QueryDescription query = quotationQuery();
    return query;
}

const QueryDescription &EstimateQuery() {
    static const QueryDescription query = estimateQuery();
    return query;
}

const QueryDescription &SpareQuery() {
    static const QueryDescription query = spareQuery();
    return query;
}

const QueryDescription &EmployeeQuery() {
    static const QueryDescription query = employeeQuery();
    return query;
}

const QueryDescription &TimeQuery() {
    static const QueryDescription query = timeQuery();
    return query;
}

QString StatusCodeText(const QString &status) {
    for (const auto &[letter, word] : kStatusWords) {
        if (status == QString::fromUtf16(letter))
            return QString::fromUtf16(word);
    }
    return QStringLiteral("OC");
}
