#include "ScheduleQueryRules.h"

#include "Statements.h"

#include <QSqlQuery>

namespace {

QueryDescription scheduleQuery() {
    QueryDescription q;
    q.builderName = QStringLiteral("frmScheduleQuery");
    q.builderCaption = QStringLiteral("Job Schedule Query");
    // A customer is chosen by its company, so two customers of one name are both selected.
    QueryRow customer = customerCompanyRow();
    customer.inKey = QStringLiteral("Job.CustID");
    customer.ofKey = QStringLiteral("Customer.CustID");
    QueryRow job = numberRow(textRow(QStringLiteral("Job #"), QStringLiteral("chkUseJob"), QStringLiteral("dbcJob1"),
                                     QStringLiteral("chkJob"), QStringLiteral("dbcJob2"), QStringLiteral("Job.JobNo"),
                                     QStringLiteral("SELECT JobNo FROM Job ORDER BY JobNo")));
    QueryRow part = textRow(QStringLiteral("Part #"), QStringLiteral("chkUsePart"), QStringLiteral("dbcPart1"),
                            QStringLiteral("chkPart"), QStringLiteral("dbcPart2"), QStringLiteral("Job.PartNo"),
                            QStringLiteral("SELECT DISTINCT PartNo FROM Job WHERE PartNo <> '' ORDER BY PartNo"));
    QueryRow order = textRow(QStringLiteral("P.O. #"), QStringLiteral("chkUsePO"), QStringLiteral("dbcPO1"),
                             QStringLiteral("chkPO"), QStringLiteral("dbcPO2"), QStringLiteral("Job.PONo"),
                             QStringLiteral("SELECT DISTINCT PONo FROM Job WHERE PONo <> '' ORDER BY PONo"));
    // Only the customer's range closes again when its first value is emptied.
    for (QueryRow *row : {&job, &part, &order})
        row->rangeStaysOpen = true;
    q.rows = {
        customer,
        job,
        part,
        order,
        dateRow(QStringLiteral("Date In"), QStringLiteral("chkUseDate"), QStringLiteral("etxtDate1"),
                QStringLiteral("chkDate"), QStringLiteral("etxtDate2"), QStringLiteral("Job.JobDateIn")),
        dateRow(QStringLiteral("Date Due"), QStringLiteral("chkUseDate2"), QStringLiteral("etxt2Date1"),
                QStringLiteral("chkDate2"), QStringLiteral("etxt2Date2"), QStringLiteral("Job.JobDueDate")),
    };
    // ClearBlankCriteria's order: the first values (the due date's apart), then the second ones.
    q.boxes = {{1, 0, false}, {2, 4, false}, {3, 1, false}, {4, 2, false},  {5, 3, false},  {6, 0, true},
               {7, 4, true},  {8, 1, true},  {9, 2, true},  {10, 3, true}, {11, 5, false}, {12, 5, true}};
    q.testsBeforeOpening = false;
    q.selectsAll = true;

    q.resultsName = QStringLiteral("frmScheduleQResults");
    q.resultsCaption = QStringLiteral("Schedule Query Results");
    q.gridName = QStringLiteral("sprJobFound");
    q.from = QStringLiteral("Job");
    q.keyExpression = QStringLiteral("Job.JobNo");
    q.keyField = QStringLiteral("Job.JobNo");
    q.table = QStringLiteral("Job");
    q.keyColumn = QStringLiteral("JobNo");
    q.columns = JobListColumns();
    q.allowedFields = {QStringLiteral("Job.CustID"),    QStringLiteral("Job.JobNo"),      QStringLiteral("Job.PartNo"),
                       QStringLiteral("Job.PONo"),      QStringLiteral("Job.JobDateIn"),  QStringLiteral("Job.JobDueDate"),
                       QStringLiteral("Customer.Company"), QStringLiteral("Customer.CustID")};
    // Both report buttons print the jobs by their numbers; the builder's formula is not printed.
    q.printsRowKeys = true;
    q.shownTitle = QStringLiteral("Selected Records");
    q.reportModule = kScheduleReportModule;
    // A row opens nothing.
    q.right = QStringLiteral("mnuSchedule");
    return q;
}

} // namespace

const QueryDescription &ScheduleQuery() {
    static const QueryDescription query = scheduleQuery();
    return query;
}

std::optional<QString> QuickReportFormula(bool jobView, const QString &jobNo, const QString &order,
                                          const QString &customerNo) {
    bool ok = false;
    if (jobView) {
        const qint64 number = jobNo.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return QStringLiteral("{Job.JobNo} = %1").arg(number);
    }
    const qint64 customer = customerNo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QStringLiteral("{Job.PONo} = %1 AND {Job.CustID} = %2")
        .arg(CriteriaValue::text(order).formulaLiteral())
        .arg(customer);
}

std::optional<QString> DefaultScheduleReport(const QSqlDatabase &db, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT FileName FROM Reports WHERE Module = ? AND \"default\" <> 0 "
                                     "ORDER BY FileName, ID"),
                      {kScheduleReportModule}, error))
        return std::nullopt;
    return query.next() ? query.value(0).toString() : QString();
}
