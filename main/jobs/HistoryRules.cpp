#include "HistoryRules.h"

#include "Statements.h"

#include <QSqlQuery>

namespace {
// The WHERE clause and values of the listing's condition on a table; "1 = 0" when it cannot be
// made, so that nothing slips through unfiltered.
CriteriaSql conditionOn(const QString &table, const HistoryCriteria &criteria) {
    const std::optional<CriteriaSql> sql = HistoryCondition(table, criteria).toSql();
    return sql ? *sql : CriteriaSql{QStringLiteral("1 = 0"), {}};
}

// The line tables: the key the grid shows first and its extra columns.
struct LineTable {
    QString table;
    QString key;   // VOrderKey of a request line, PONumber of a purchase-order line
    QString extra; // further columns after Job
};

LineTable lineTable(HistoryGrid grid) {
    if (grid == HistoryGrid::RFQ)
        return {QStringLiteral("RFQItem"), QStringLiteral("VOrderKey"),
                QStringLiteral(", RFQItem.OrderNumber")};
    return {QStringLiteral("POItem"), QStringLiteral("PONumber"), QString()};
}

// The join of a line table to the jobs or estimates its lines name ("Job" or "Estimate"). A line of
// no job (or no estimate) holds 0 there, and in most shops most lines do: a server's statistics then
// say that one job's lines are nearly the whole table, and it reads every line rather than look the
// job's up in the index. Jobs and estimates are numbered from 1, so also asking for a number above 0
// keeps the same lines and lets the server see from its statistics that few are left, and take the
// index.
QString recordJoin(const QString &lineTable, const QString &recordTable) {
    const bool job = recordTable == QLatin1String("Job");
    const QString column = lineTable + (job ? QStringLiteral(".Job") : QStringLiteral(".Estimate"));
    return QStringLiteral("%1 ON %2 = %1.%3 AND %2 > 0")
        .arg(recordTable, column, job ? QStringLiteral("JobNo") : QStringLiteral("EstNo"));
}

} // namespace

HistoryListing ChooseHistoryListing(const HistoryCriteria &criteria) {
    const bool part = !criteria.part.isEmpty() && criteria.part != QLatin1String("*");
    if (criteria.custId)
        return part ? HistoryListing::PartAndCustomer : HistoryListing::Customer;
    return part ? HistoryListing::Part : HistoryListing::None;
}

QString HistoryPartPattern(const QString &part) {
    QString pattern = part;
    pattern.replace(u'-', u'?');
    return pattern + u'*';
}

QString HistoryPlainTitle(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        return QStringLiteral("Job Records");
    case HistoryGrid::Estimate:
        return QStringLiteral("Estimate Records");
    case HistoryGrid::RFQ:
        return QStringLiteral("RFQ Records");
    case HistoryGrid::PO:
        break;
    }
    return QStringLiteral("PO Records");
}

QString HistoryTitle(HistoryGrid grid, const HistoryCriteria &criteria) {
    QString suffix;
    switch (ChooseHistoryListing(criteria)) {
    case HistoryListing::None:
        return QString();
    case HistoryListing::Customer:
        suffix = QStringLiteral("Displayed for Customer ") + criteria.customerName;
        break;
    case HistoryListing::Part:
    case HistoryListing::PartAndCustomer:
        suffix = QStringLiteral("Displayed for Part Number ") + criteria.part;
        break;
    }
    switch (grid) {
    case HistoryGrid::Job:
        return QStringLiteral("Job Records ") + suffix;
    case HistoryGrid::Estimate:
        return QStringLiteral("Estimate Records ") + suffix;
    case HistoryGrid::RFQ:
        return QStringLiteral("RFQ Items ") + suffix;
    case HistoryGrid::PO:
        break;
    }
    return QStringLiteral("PO Items ") + suffix;
}

Criteria HistoryCondition(const QString &table, const HistoryCriteria &criteria) {
    const QString partField = table + QStringLiteral(".PartNo");
    const QString custField = table + QStringLiteral(".CustID");
    Criteria condition({partField, custField});
    const HistoryListing listing = ChooseHistoryListing(criteria);
    if (listing == HistoryListing::Part || listing == HistoryListing::PartAndCustomer)
        condition.add(partField, CriteriaOperator::Like,
                      CriteriaValue::text(HistoryPartPattern(criteria.part)));
    if (listing == HistoryListing::Customer || listing == HistoryListing::PartAndCustomer)
        condition.add(custField, CriteriaOperator::Equal, CriteriaValue::whole(*criteria.custId));
    return condition;
}

std::optional<HistoryQuery> HistoryListQuery(HistoryGrid grid, const HistoryCriteria &criteria) {
    if (ChooseHistoryListing(criteria) == HistoryListing::None)
        return std::nullopt;
    const CriteriaSql jobs = conditionOn(QStringLiteral("Job"), criteria);
    const CriteriaSql estimates = conditionOn(QStringLiteral("Estimate"), criteria);
    switch (grid) {
    case HistoryGrid::Job:
        return HistoryQuery{
            QStringLiteral("SELECT Job.JobNo, Job.CustID, Job.PartNo, Job.JobDateIn, Job.Quantity, "
                           "Job.JobShopCost, Job.InvoiceEach FROM Job WHERE %1 ORDER BY Job.JobNo")
                .arg(jobs.clause),
            jobs.values};
    case HistoryGrid::Estimate:
        return HistoryQuery{
            QStringLiteral(
                "SELECT Estimate.EstNo, Estimate.CustID, Estimate.PartNo, Estimate.EstDate, "
                "Estimate.Quantity, Estimate.QtyQPA, Estimate.QtyBreakB, Estimate.QtyQPB, "
                "Estimate.QtyBreakC, Estimate.QtyQPC, Estimate.QtyBreakD, Estimate.QtyQPD, "
                "Estimate.QtyBreakE, Estimate.QtyQPE FROM Estimate WHERE %1 ORDER BY Estimate.EstNo")
                .arg(estimates.clause),
            estimates.values};
    case HistoryGrid::RFQ:
    case HistoryGrid::PO:
        break;
    }
    const LineTable line = lineTable(grid);
    // Each part keeps its own order: lines of matching jobs first, then those of matching
    // estimates, each by the record they belong to.
    const QString columns =
        QStringLiteral("%1.%2, %1.ItemNumber, %1.PartNumber, %1.Quantity, %1.UnitOfMeasure, "
                       "%1.UnitPrice, %1.Type, %1.Estimate, %1.Job%3, %1.ItemKey")
            .arg(line.table, line.key, line.extra);
    const QString sql =
        QStringLiteral("SELECT 1 AS ListPart, Job.JobNo AS ListRecord, %1 FROM %2 JOIN %3 WHERE %4 UNION ALL "
                       "SELECT 2 AS ListPart, Estimate.EstNo AS ListRecord, %1 FROM %2 JOIN %5 WHERE %6 "
                       "ORDER BY ListPart, ListRecord, ItemKey")
            .arg(columns, line.table, recordJoin(line.table, QStringLiteral("Job")), jobs.clause,
                 recordJoin(line.table, QStringLiteral("Estimate")), estimates.clause);
    return HistoryQuery{sql, jobs.values + estimates.values};
}

QStringList HistoryPartNumbers(const QSqlDatabase &db, std::optional<qint64> custId, QString *error) {
    const QString filter = custId ? QStringLiteral(" AND CustID = ?") : QString();
    const QVariantList values = custId ? QVariantList{*custId, *custId} : QVariantList();
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT PartNo FROM Job WHERE PartNo IS NOT NULL%1 UNION "
                                     "SELECT PartNo FROM Estimate WHERE PartNo IS NOT NULL%1 ORDER BY 1")
                          .arg(filter),
                      values, error))
        return {};
    QStringList parts;
    while (query.next()) {
        const QString part = query.value(0).toString();
        if (!part.isEmpty())
            parts << part;
    }
    return parts;
}

bool OpenHistoryTable(const QSqlDatabase &db, QString *error) {
    // Copies the shared table's columns (and their text comparison) without its rows; the IDs are
    // given by WriteHistoryRows.
    return RunStatement(db, QStringLiteral("CREATE TEMP TABLE History AS SELECT * FROM History WHERE 1 = 0"),
                        {}, error);
}

bool DropHistoryTable(const QSqlDatabase &db, QString *error) {
    return RunStatement(db, QStringLiteral("DROP TABLE History"), {}, error);
}

bool ClearHistory(const QSqlDatabase &db, QString *error) {
    return RunStatement(db, QStringLiteral("DELETE FROM History"), {}, error);
}

bool WriteHistoryRows(const QSqlDatabase &db, const HistoryCriteria &criteria, QString *error) {
    if (ChooseHistoryListing(criteria) == HistoryListing::None)
        return true;
    const CriteriaSql jobs = conditionOn(QStringLiteral("Job"), criteria);
    const CriteriaSql estimates = conditionOn(QStringLiteral("Estimate"), criteria);
    // One statement for every part of the listing, so a server answers it in one round trip: the
    // parts in turn, each in its own order, numbered on from the rows there.
    QStringList parts{
        QStringLiteral("SELECT 1 AS ListPart, Job.JobNo AS ListRecord, NULL AS ListLine, 'job' AS ListType, "
                       "Job.JobNo AS ListJob, NULL AS ListEst, NULL AS ListRFQ, NULL AS ListPO FROM Job WHERE %1")
            .arg(jobs.clause),
        QStringLiteral("SELECT 2, Estimate.EstNo, NULL, 'est', NULL, Estimate.EstNo, NULL, NULL FROM Estimate "
                       "WHERE %1")
            .arg(estimates.clause)};
    QVariantList values = jobs.values + estimates.values;
    int part = 3;
    for (const HistoryGrid grid : {HistoryGrid::RFQ, HistoryGrid::PO}) {
        const bool rfq = grid == HistoryGrid::RFQ;
        const QString table = rfq ? QStringLiteral("RFQItem") : QStringLiteral("POItem");
        const QString type = rfq ? QStringLiteral("rfq") : QStringLiteral("po");
        const QString value = rfq ? QStringLiteral("RFQItem.VOrderKey") : QStringLiteral("POItem.ItemKey");
        const QString place = rfq ? QStringLiteral("%1, NULL") : QStringLiteral("NULL, %1");
        const auto add = [&](const QString &record, const QString &join, const CriteriaSql &condition) {
            parts << QStringLiteral("SELECT %1, %2, %3.ItemKey, '%4', NULL, NULL, %5 FROM %3 JOIN %6 WHERE %7")
                         .arg(QString::number(part++), record, table, type, place.arg(value), join,
                              condition.clause);
            values += condition.values;
        };
        add(QStringLiteral("Job.JobNo"), recordJoin(table, QStringLiteral("Job")), jobs);
        add(QStringLiteral("Estimate.EstNo"), recordJoin(table, QStringLiteral("Estimate")), estimates);
    }
    KeptStatement insert(db);
    return insert.run(
        QStringLiteral("INSERT INTO History (ID, Type, Job, Est, RFQ, PO) SELECT (SELECT COALESCE(MAX(ID), 0) "
                       "FROM History) + ROW_NUMBER() OVER (ORDER BY l.ListPart, l.ListRecord, l.ListLine), "
                       "l.ListType, l.ListJob, l.ListEst, l.ListRFQ, l.ListPO FROM (%1) AS l")
            .arg(parts.join(QStringLiteral(" UNION ALL "))),
        values, error);
}

int HistoryRowCount(const QSqlDatabase &db) {
    const std::optional<QVariant> count =
        StatementValue(db, QStringLiteral("SELECT COUNT(*) FROM History"), {});
    return count && count->isValid() ? count->toInt() : -1;
}

QString HistoryReportModule(HistoryGrid grid) {
    switch (grid) {
    case HistoryGrid::Job:
        return QStringLiteral("Jobs");
    case HistoryGrid::Estimate:
        return QStringLiteral("Estimates");
    case HistoryGrid::RFQ:
        return QStringLiteral("RFQ");
    case HistoryGrid::PO:
        break;
    }
    return QStringLiteral("PO");
}

std::optional<HistoryGrid> HistoryGridOfModule(const QString &module) {
    for (const HistoryGrid grid :
         {HistoryGrid::Job, HistoryGrid::Estimate, HistoryGrid::RFQ, HistoryGrid::PO})
        if (module.compare(HistoryReportModule(grid), Qt::CaseInsensitive) == 0)
            return grid;
    return std::nullopt;
}

QString HistorySelectionFormula(HistoryGrid grid, const QStringList &keys) {
    QStringList terms;
    for (const QString &key : keys) {
        switch (grid) {
        case HistoryGrid::Job:
            terms << QStringLiteral("{Job.JobNo} = ") + key;
            break;
        case HistoryGrid::Estimate:
            terms << QStringLiteral("{Estimate.EstNo} = ") + key;
            break;
        case HistoryGrid::RFQ:
            terms << QStringLiteral("{RFQItem.VOrderKey} = '") +
                         QString(key).replace(u'\'', QStringLiteral("''")) + u'\'';
            break;
        case HistoryGrid::PO:
            terms << QStringLiteral("{POItem.PONumber} = ") + key;
            break;
        }
    }
    return terms.join(QStringLiteral(" OR "));
}
