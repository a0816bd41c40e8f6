#include "CribQueries.h"

namespace {

const QString kQueryFailed = QStringLiteral("An error ocurred while attempting to run the Query");

// The crib's rows take only what their lists offer.
QueryRow row(QString caption, QString use, QString first, QString range, QString second, QString field,
             QString listSql) {
    QueryRow r = textRow(std::move(caption), std::move(use), std::move(first), std::move(range), std::move(second),
                         std::move(field), std::move(listSql));
    r.pickOnly = true;
    return r;
}

QueryRow dayRow(QueryRow r) {
    r.kind = QueryValueKind::Date;
    r.rangeKind = QueryValueKind::Date;
    r.dayList = true;
    return r;
}

// One employee by number; a range over the last names of the two employees picked.
QueryRow employeeRow(const QString &second, const QString &listSql) {
    QueryRow r = row(QStringLiteral("Employee"), QStringLiteral("chkUseEmp"), QStringLiteral("dbcEmp1"),
                     QStringLiteral("chkEmp"), second, QStringLiteral("Employee.EmpID"), listSql);
    r.kind = QueryValueKind::Number;
    r.source = QueryValueSource::Bound;
    r.rangeKind = QueryValueKind::Text;
    r.rangeSource = QueryValueSource::Shown;
    r.rangeFields = {QStringLiteral("Employee.LastName")};
    r.rangeLookupSql = QStringLiteral("SELECT LastName FROM Employee WHERE EmpID = ?");
    return r;
}

// One folder by its key, with its direct sub-folders; a range over the folders' names.
QueryRow folderRow(const QString &caption, const QString &name, const QString &table, const QString &toolField) {
    QueryRow r = row(caption, QStringLiteral("chkUse") + name, QStringLiteral("dbc") + name + u'1',
                     QStringLiteral("chk") + name, QStringLiteral("dbc") + name + u'2', QStringLiteral("Tools.") + toolField,
                     QStringLiteral("SELECT Description, ID FROM %1 ORDER BY Description, ID").arg(table));
    r.kind = QueryValueKind::Number;
    r.source = QueryValueSource::Bound;
    r.rangeKind = QueryValueKind::Text;
    r.rangeSource = QueryValueSource::Shown;
    r.rangeFields = {table + QStringLiteral(".Description")};
    r.childrenSql = QStringLiteral("SELECT ID FROM %1 WHERE Parent = ? AND ID <> Parent ORDER BY ID").arg(table);
    return r;
}

CriteriaCondition lineType(const QString &field, qint64 type) {
    return CriteriaCondition(field, CriteriaOperator::Equal, {CriteriaValue::whole(type)});
}

// Every field a description's rows compare, for its Criteria.
QStringList fieldsOf(const QList<QueryRow> &rows) {
    QStringList fields;
    for (const QueryRow &r : rows) {
        fields << r.field << r.rangeFields;
        for (const CriteriaCondition &c : r.alsoWhenUsed)
            fields << c.field;
    }
    fields.removeDuplicates();
    return fields;
}

QList<QueryBox> visitFirstThenSecond(const QList<int> &rowOrder, const QList<int> &firstNumbers,
                                     const QList<int> &secondNumbers) {
    QList<QueryBox> boxes;
    for (qsizetype i = 0; i < rowOrder.size(); ++i)
        boxes.append({firstNumbers[i], rowOrder[i], false});
    for (qsizetype i = 0; i < rowOrder.size(); ++i)
        boxes.append({secondNumbers[i], rowOrder[i], true});
    return boxes;
}

// The crib's result lists: a list of one design, no record window behind a row.
void resultsOf(QueryDescription &q, QString name, QString caption, QString grid, QString module) {
    q.resultsName = std::move(name);
    q.resultsCaption = std::move(caption);
    q.gridName = std::move(grid);
    q.frameName = QStringLiteral("Frame2");
    q.count = CountCaption::BlankRecords;
    q.noCriteriaIsInformation = true;
    q.noSelectionTitle = QStringLiteral("System Message");
    q.noSelectionIsInformation = true;
    q.reportModule = std::move(module);
    q.allowedFields = fieldsOf(q.rows);
}

const QString kEmpName = QStringLiteral("upper(Employee.LastName) || ' ' || upper(COALESCE(Employee.FirstName, ''))");

QueryDescription checkedOutQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmQueryCheckedOut");
    q.builderCaption = QStringLiteral("Query - Tools Checked Out");
    QueryRow job = numberRow(row(QStringLiteral("Job #"), QStringLiteral("chkUseJobNo"), QStringLiteral("dbcJobNo1"),
                                 QStringLiteral("chkJobNo"), QStringLiteral("dbcJobNo2"),
                                 QStringLiteral("CheckOutIn.JobOrOH"),
                                 QStringLiteral("SELECT DISTINCT JobOrOH FROM CheckOutIn WHERE LineItemTypeID = 4 "
                                                "ORDER BY JobOrOH DESC")));
    job.alsoWhenUsed = {lineType(QStringLiteral("CheckOutIn.LineItemTypeID"), 4)};
    job.locks = {4};
    QueryRow overhead = row(QStringLiteral("Overhead"), QStringLiteral("chkUseOverhead"), QStringLiteral("dbcOverhead1"),
                            QStringLiteral("chkOverhead"), QStringLiteral("dbcOverhead2"),
                            QStringLiteral("Operation.Description"),
                            QStringLiteral("SELECT DISTINCT Operation.Description FROM Operation INNER JOIN CheckOutIn "
                                           "ON Operation.OperNo = CheckOutIn.JobOrOH WHERE CheckOutIn.LineItemTypeID = 5 "
                                           "ORDER BY Operation.Description"));
    overhead.alsoWhenUsed = {lineType(QStringLiteral("CheckOutIn.LineItemTypeID"), 5)};
    overhead.locks = {3};
    q.rows = {
        row(QStringLiteral("Description"), QStringLiteral("chkUseDescription"), QStringLiteral("dbcDescription1"),
            QStringLiteral("chkDescription"), QStringLiteral("dbcDescription2"), QStringLiteral("CheckOutIn.CheckOutDesc"),
            QStringLiteral("SELECT DISTINCT CheckOutDesc FROM CheckOutIn ORDER BY CheckOutDesc")),
        employeeRow(QStringLiteral("dbcEmp2"),
                    QStringLiteral("SELECT DISTINCT %1, Employee.EmpID FROM Employee INNER JOIN CheckOutIn "
                                   "ON Employee.EmpID = CheckOutIn.Employee ORDER BY 1, 2")
                        .arg(kEmpName)),
        row(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QStringLiteral("chkPart"),
            QStringLiteral("dbcPart2"), QStringLiteral("CheckOutIn.CheckOutPartNo"),
            QStringLiteral("SELECT DISTINCT CheckOutPartNo FROM CheckOutIn WHERE CheckOutPartNo <> '' "
                           "ORDER BY CheckOutPartNo")),
        job,
        overhead,
        dayRow(row(QStringLiteral("Check In"), QStringLiteral("chkUseCheckIn"), QStringLiteral("dbcCheckIn1"),
                   QStringLiteral("chkCheckIn"), QStringLiteral("dbcCheckIn2"), QStringLiteral("CheckOutIn.DateIn"),
                   QStringLiteral("SELECT DISTINCT DateIn FROM CheckOutIn WHERE DateIn IS NOT NULL"))),
        dayRow(row(QStringLiteral("Check Out"), QStringLiteral("chkUseCheckOut"), QStringLiteral("dbcCheckOut1"),
                   QStringLiteral("chkCheckOut"), QStringLiteral("dbcCheckOut2"), QStringLiteral("CheckOutIn.DateOut"),
                   QStringLiteral("SELECT DISTINCT DateOut FROM CheckOutIn WHERE DateOut IS NOT NULL"))),
    };
    q.boxes = visitFirstThenSecond({0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14});
    q.failureText = kQueryFailed;
    // Operation joins overhead check-outs only: a job's number is no operation's.
    q.from = QStringLiteral("CheckOutIn LEFT JOIN Employee ON Employee.EmpID = CheckOutIn.Employee "
                            "LEFT JOIN Operation ON Operation.OperNo = CheckOutIn.JobOrOH AND CheckOutIn.LineItemTypeID = 5");
    q.keyExpression = QStringLiteral("CheckOutIn.ID");
    q.keyField = QStringLiteral("CheckOutIn.ID");
    q.table = QStringLiteral("CheckOutIn");
    q.keyColumn = QStringLiteral("ID");
    q.columns = {{QStringLiteral("Decription"), QStringLiteral("CheckOutIn.CheckOutDesc"), 0.15},
                 {QStringLiteral("Part Number"), QStringLiteral("CheckOutIn.CheckOutPartNo"), 0.15},
                 {QStringLiteral("Employee"), kEmpName, 0.16},
                 {QStringLiteral("Job #"), QStringLiteral("CASE WHEN CheckOutIn.LineItemTypeID = 4 THEN CheckOutIn.JobOrOH END"), 0.10},
                 {QStringLiteral("OH Operation"), QStringLiteral("Operation.Description"), 0.14},
                 {QStringLiteral("Check Out Date"), QStringLiteral("CheckOutIn.DateOut"), 0.15},
                 {QStringLiteral("Check In Date"), QStringLiteral("CheckOutIn.DateIn"), 0.15}};
    resultsOf(q, QStringLiteral("frmReportToolsOutQresults"), QStringLiteral("Checked-Out Query Results"),
              QStringLiteral("dbgCustFound"), kToolsCheckedOutModule);
    return q;
}

QueryDescription scrapQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmQueryScrap");
    q.builderCaption = QStringLiteral("Query - Tools Scrapped");
    QueryRow job = numberRow(row(QStringLiteral("Job #"), QStringLiteral("chkUseJobNo"), QStringLiteral("dbcJobNo1"),
                                 QStringLiteral("chkJobNo"), QStringLiteral("dbcJobNo2"), QStringLiteral("Scrap.JobOrOH"),
                                 QStringLiteral("SELECT DISTINCT JobOrOH FROM Scrap WHERE LineItemTypeId = 4 "
                                                "ORDER BY JobOrOH DESC")));
    job.alsoWhenUsed = {lineType(QStringLiteral("Scrap.LineItemTypeId"), 4)};
    job.locks = {4};
    QueryRow overhead = row(QStringLiteral("Overhead"), QStringLiteral("chkUseOverhead"), QStringLiteral("dbcOverhead1"),
                            QStringLiteral("chkOverhead"), QStringLiteral("dbcOverhead2"),
                            QStringLiteral("Operation.Description"),
                            QStringLiteral("SELECT DISTINCT Operation.Description FROM Scrap INNER JOIN Operation "
                                           "ON Scrap.JobOrOH = Operation.OperNo WHERE Scrap.LineItemTypeId = 5 "
                                           "ORDER BY Operation.Description"));
    overhead.alsoWhenUsed = {lineType(QStringLiteral("Scrap.LineItemTypeId"), 5)};
    overhead.locks = {3};
    q.rows = {
        row(QStringLiteral("Description"), QStringLiteral("chkUseDescription"), QStringLiteral("dbcDescription1"),
            QStringLiteral("chkDescription"), QStringLiteral("dbcDescription2"), QStringLiteral("Scrap.Description"),
            QStringLiteral("SELECT DISTINCT Description FROM Scrap ORDER BY Description")),
        employeeRow(QStringLiteral("dbcEmp2"),
                    QStringLiteral("SELECT DISTINCT %1, Employee.EmpID FROM Scrap INNER JOIN Employee "
                                   "ON Scrap.Employee = Employee.EmpID ORDER BY 1, 2")
                        .arg(kEmpName)),
        row(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QStringLiteral("chkPart"),
            QStringLiteral("dbcPart2"), QStringLiteral("Scrap.PartNumber"),
            QStringLiteral("SELECT DISTINCT PartNumber FROM Scrap WHERE PartNumber <> '' ORDER BY PartNumber")),
        job,
        overhead,
        row(QStringLiteral("Scrap Reason"), QStringLiteral("chkUseScrapReason"), QStringLiteral("dbcScrapReason1"),
            QStringLiteral("chkScrapReason"), QStringLiteral("dbcScrapReason2"), QStringLiteral("ScrapReasons.Description"),
            QStringLiteral("SELECT DISTINCT ScrapReasons.Description FROM Scrap INNER JOIN ScrapReasons "
                           "ON Scrap.Reason = ScrapReasons.ID ORDER BY ScrapReasons.Description")),
        dayRow(row(QStringLiteral("Scrap Date"), QStringLiteral("chkUseScrapDate"), QStringLiteral("dbcScrapDate1"),
                   QStringLiteral("chkScrapDate"), QStringLiteral("dbcScrapDate2"), QStringLiteral("Scrap.ScrapDate"),
                   QStringLiteral("SELECT DISTINCT ScrapDate FROM Scrap WHERE ScrapDate IS NOT NULL"))),
        row(QStringLiteral("Mfg"), QStringLiteral("chkUseMfg"), QStringLiteral("dbcMfg1"), QStringLiteral("chkMfg"),
            QStringLiteral("dbcMfg2"), QStringLiteral("Scrap.Manufacturer"),
            QStringLiteral("SELECT DISTINCT Manufacturer FROM Scrap WHERE Manufacturer <> '' ORDER BY Manufacturer")),
    };
    q.boxes = visitFirstThenSecond({0, 1, 2, 3, 4, 5, 6, 7}, {9, 10, 11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 6, 7, 8});
    q.failureText = kQueryFailed;
    q.from = QStringLiteral("Scrap LEFT JOIN Employee ON Employee.EmpID = Scrap.Employee "
                            "LEFT JOIN ScrapReasons ON ScrapReasons.ID = Scrap.Reason "
                            "LEFT JOIN Operation ON Operation.OperNo = Scrap.JobOrOH AND Scrap.LineItemTypeId = 5");
    q.keyExpression = QStringLiteral("Scrap.ID");
    q.keyField = QStringLiteral("Scrap.ID");
    q.table = QStringLiteral("Scrap");
    q.keyColumn = QStringLiteral("ID");
    q.columns = {{QStringLiteral("Decription"), QStringLiteral("Scrap.Description"), 0.15},
                 {QStringLiteral("Part Number"), QStringLiteral("Scrap.PartNumber"), 0.15},
                 {QStringLiteral("Employee"), kEmpName, 0.16},
                 {QStringLiteral("Job #"), QStringLiteral("CASE WHEN Scrap.LineItemTypeId = 4 THEN Scrap.JobOrOH END"), 0.10},
                 {QStringLiteral("OH Operation"), QStringLiteral("Operation.Description"), 0.14},
                 {QStringLiteral("Date Scrapped"), QStringLiteral("Scrap.ScrapDate"), 0.15},
                 {QStringLiteral("Reason Scrapped"), QStringLiteral("ScrapReasons.Description"), 0.15}};
    resultsOf(q, QStringLiteral("frmReportToolsScrapQresults"), QStringLiteral("Scrap Query Results"),
              QStringLiteral("dbgCustFound"), kToolsScrappedModule);
    return q;
}

// The tool list both tool queries open: the tools with their type and location folders.
void toolResults(QueryDescription &q, const QString &module) {
    q.from = QStringLiteral("Tools INNER JOIN Types ON Tools.Type = Types.ID "
                            "INNER JOIN Locations ON Tools.Location = Locations.ID");
    q.keyExpression = QStringLiteral("Tools.ID");
    q.keyField = QStringLiteral("Tools.ID");
    q.table = QStringLiteral("Tools");
    q.keyColumn = QStringLiteral("ID");
    q.columns = {{QStringLiteral("Tool Description"), QStringLiteral("Tools.Description"), 0},
                 {QStringLiteral("Part Number"), QStringLiteral("Tools.PartNumber"), 0.18},
                 {QStringLiteral("Type"), QStringLiteral("Types.Description"), 0.17},
                 {QStringLiteral("Location"), QStringLiteral("Locations.Description"), 0.17},
                 {QStringLiteral("Manufacturer"), QStringLiteral("Tools.Manufacturer"), 0.24}};
    resultsOf(q, QStringLiteral("frmReportAllToolsQresults"), QStringLiteral("All-Tools Query Results"),
              QStringLiteral("sprToolFound"), module);
}

QueryDescription typeLocQuery(const QString &module) {
    QueryDescription q;
    q.builderName = QStringLiteral("frmQueryTypeLoc");
    q.builderCaption = QStringLiteral("Query - Tools Type / Location");
    q.rows = {
        row(QStringLiteral("Description"), QStringLiteral("chkUseDescription"), QStringLiteral("dbcDescription1"),
            QStringLiteral("chkDescription"), QStringLiteral("dbcDescription2"), QStringLiteral("Tools.Description"),
            QStringLiteral("SELECT DISTINCT Description FROM Tools ORDER BY Description")),
        row(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QStringLiteral("chkPart"),
            QStringLiteral("dbcPart2"), QStringLiteral("Tools.PartNumber"),
            QStringLiteral("SELECT DISTINCT PartNumber FROM Tools WHERE PartNumber <> '' ORDER BY PartNumber")),
        folderRow(QStringLiteral("Location"), QStringLiteral("Location"), QStringLiteral("Locations"),
                  QStringLiteral("Location")),
        folderRow(QStringLiteral("Type"), QStringLiteral("Type"), QStringLiteral("Types"), QStringLiteral("Type")),
        row(QStringLiteral("Mfg"), QStringLiteral("chkUseMan"), QStringLiteral("dbcMan1"), QStringLiteral("chkMan"),
            QStringLiteral("dbcMan2"), QStringLiteral("Tools.Manufacturer"),
            QStringLiteral("SELECT DISTINCT Manufacturer FROM Tools WHERE Manufacturer <> '' ORDER BY Manufacturer")),
    };
    // Description 6, Part # 7, Mfg 8, Location 9, Type 10; the second lists 1 to 5 in that order.
    q.boxes = visitFirstThenSecond({0, 1, 4, 2, 3}, {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5});
    q.failureText = kQueryFailed;
    toolResults(q, module);
    return q;
}

QueryDescription allToolsQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmReportAllTools");
    q.builderCaption = QStringLiteral("Report All Tools");
    QueryRow price = row(QStringLiteral("Price"), QStringLiteral("chkUsePrice"), QStringLiteral("dbcPrice1"),
                         QStringLiteral("chkPrice"), QStringLiteral("dbcPrice2"), QStringLiteral("Tools.PricePer"),
                         QStringLiteral("SELECT DISTINCT PricePer, PricePer FROM Tools WHERE PricePer IS NOT NULL "
                                        "ORDER BY PricePer"));
    price.kind = QueryValueKind::Decimal;
    price.rangeKind = QueryValueKind::Decimal;
    price.source = QueryValueSource::Bound;
    price.rangeSource = QueryValueSource::Bound;
    q.rows = {
        row(QStringLiteral("Tool"), QStringLiteral("chkUseTool"), QStringLiteral("dbcTool1"), QStringLiteral("chkTool"),
            QStringLiteral("dbcTool2"), QStringLiteral("Tools.Description"),
            QStringLiteral("SELECT DISTINCT Description FROM Tools ORDER BY Description")),
        row(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"), QStringLiteral("chkPart"),
            QStringLiteral("dbcPart2"), QStringLiteral("Tools.PartNumber"),
            QStringLiteral("SELECT DISTINCT PartNumber FROM Tools ORDER BY PartNumber")),
        row(QStringLiteral("Manufac."), QStringLiteral("chkUseMan"), QStringLiteral("dbcMan1"), QStringLiteral("chkMan"),
            QStringLiteral("dbcMan2"), QStringLiteral("Tools.Manufacturer"),
            QStringLiteral("SELECT DISTINCT Manufacturer FROM Tools ORDER BY Manufacturer")),
        price,
    };
    q.boxes = visitFirstThenSecond({0, 1, 2, 3}, {5, 6, 7, 8}, {1, 2, 3, 4});
    toolResults(q, kAllToolsModule);
    return q;
}

QueryDescription junkToolsQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmReportJunkTools");
    q.builderCaption = QStringLiteral("Report Junk Tools");
    QueryRow employee = numberRow(row(QStringLiteral("Employee"), QStringLiteral("chkUseEmp"), QStringLiteral("dbcEmp1"),
                                      QStringLiteral("chkEmployee"), QStringLiteral("dbcEmp2"),
                                      QStringLiteral("Scrap.Employee"),
                                      QStringLiteral("SELECT DISTINCT Employee FROM CheckOutIn WHERE Employee IS NOT NULL "
                                                     "ORDER BY Employee DESC")));
    // The numbers of job check-outs; a job's scrap records carry line type 4.
    QueryRow job = numberRow(row(QStringLiteral("Job #"), QStringLiteral("chkUseJob"), QStringLiteral("dbcJob1"),
                                 QStringLiteral("chkJob"), QStringLiteral("dbcJob2"), QStringLiteral("Scrap.JobOrOH"),
                                 QStringLiteral("SELECT DISTINCT JobOrOH FROM CheckOutIn WHERE LineItemTypeID = 4 "
                                                "ORDER BY JobOrOH DESC")));
    job.alsoWhenUsed = {lineType(QStringLiteral("Scrap.LineItemTypeId"), 4)};
    QueryRow date = row(QStringLiteral("Date In"), QStringLiteral("chkUseDate"), QStringLiteral("etxtDate1"),
                        QStringLiteral("chkDate"), QStringLiteral("etxtDate2"), QStringLiteral("Scrap.ScrapDate"), QString());
    date.kind = QueryValueKind::Date;
    date.rangeKind = QueryValueKind::Date;
    q.rows = {employee, job, date};
    // Employee 6, Date In 7, Job # 8; their second boxes 1, 2, 3.
    q.boxes = visitFirstThenSecond({0, 2, 1}, {6, 7, 8}, {1, 2, 3});
    q.from = QStringLiteral("Scrap");
    q.keyExpression = QStringLiteral("Scrap.ID");
    q.keyField = QStringLiteral("Scrap.ID");
    q.table = QStringLiteral("Scrap");
    q.keyColumn = QStringLiteral("ID");
    q.columns = {{QStringLiteral("Tool"), QStringLiteral("Scrap.Description"), 0.5},
                 {QStringLiteral("Employee"), QStringLiteral("Scrap.Employee"), 0.166},
                 {QStringLiteral("Date"), QStringLiteral("Scrap.ScrapDate"), 0.166},
                 {QStringLiteral("Job"), QStringLiteral("CASE WHEN Scrap.LineItemTypeId = 4 THEN Scrap.JobOrOH END"), 0.166}};
    resultsOf(q, QStringLiteral("frmReportToolsJunkQresults"), QStringLiteral("Junk Query Results"),
              QStringLiteral("dbgCustFound"), kJunkToolsModule);
    return q;
}

} // namespace

QStringList CribReportModules() {
    return {kToolsOutModule,       kAllToolsModule,  kJunkToolsModule, kToolsCheckedOutModule,
            kToolsScrappedModule, kToolsTypeModule, kToolsLocModule};
}

const QueryDescription &CheckedOutQuery() {
    static const QueryDescription query = checkedOutQuery();
    return query;
}

const QueryDescription &ScrapQuery() {
    static const QueryDescription query = scrapQuery();
    return query;
}

const QueryDescription &ToolTypeQuery() {
    static const QueryDescription query = typeLocQuery(kToolsTypeModule);
    return query;
}

const QueryDescription &ToolLocationQuery() {
    static const QueryDescription query = typeLocQuery(kToolsLocModule);
    return query;
}

const QueryDescription &AllToolsQuery() {
    static const QueryDescription query = allToolsQuery();
    return query;
}

const QueryDescription &JunkToolsQuery() {
    static const QueryDescription query = junkToolsQuery();
    return query;
}

QStringList CribSortKeys(const QueryDescription &query) {
    if (query.builderName == u"frmQueryCheckedOut")
        return {QStringLiteral("CheckOutIn.CheckOutDesc"), QStringLiteral("CheckOutIn.CheckOutPartNo"),
                QStringLiteral("Employee.LastName"),       QStringLiteral("CheckOutIn.JobOrOH"),
                QStringLiteral("Operation.Description"),   QStringLiteral("CheckOutIn.DateOut"),
                QStringLiteral("CheckOutIn.DateIn")};
    if (query.builderName == u"frmQueryScrap")
        return {QStringLiteral("Scrap.Description"),     QStringLiteral("Scrap.PartNumber"),
                QStringLiteral("Employee.LastName"),     QStringLiteral("Scrap.JobOrOH"),
                QStringLiteral("Operation.Description"), QStringLiteral("Scrap.ScrapDate"),
                QStringLiteral("ScrapReasons.Description")};
    if (query.builderName == u"frmReportJunkTools")
        return {QStringLiteral("Scrap.Description"), QStringLiteral("Scrap.Employee"), QStringLiteral("Scrap.ScrapDate"),
                QStringLiteral("Scrap.JobOrOH")};
    return {};
}

bool CribSortAlternates(const QueryDescription &query) {
    return query.builderName == u"frmReportJunkTools";
}

QueryStatement CribSortedStatement(const QueryStatement &statement, const QString &key, bool descending) {
    // Empty values first ascending, last descending, on either database; then by the row's key.
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    return {statement.sql + QStringLiteral(" ORDER BY CASE WHEN %1 IS NULL THEN 0 ELSE 1 END%2, %1%2, 1%2")
                                .arg(key, direction),
            statement.values};
}
