#include "JobCost.h"

JobTotals ComputeJobTotals(const JobTotalsInput &input) {
    Q_UNUSED(input);
    return {};
}

bool ReadJobTotalsInput(const QSqlDatabase &db, qint64 jobNo, JobTotalsInput *input, bool *found,
                        QString *error) {
    Q_UNUSED(db);
    Q_UNUSED(jobNo);
    Q_UNUSED(input);
    if (found)
        *found = false;
    if (error)
        *error = QStringLiteral("Not available yet.");
    return false;
}

bool RecalcJobCost(const QSqlDatabase &db, qint64 jobNo, RecalcJobCostResult *result, QString *error) {
    Q_UNUSED(db);
    Q_UNUSED(jobNo);
    Q_UNUSED(result);
    if (error)
        *error = QStringLiteral("Not available yet.");
    return false;
}

ClearOperOutcome ClearOperFinished(const QSqlDatabase &db, qint64 jobNo, qint64 operNo, QString *error) {
    Q_UNUSED(db);
    Q_UNUSED(jobNo);
    Q_UNUSED(operNo);
    if (error)
        *error = QStringLiteral("Not available yet.");
    return ClearOperOutcome::Failed;
}

QString ClearOperFinishedTitle() {
    return QStringLiteral("Notice!");
}

QString ClearOperFinishedText(qint64 operNo) {
    return QStringLiteral("You have deleted the All Timelog Records for Operation %1.  The Operation will no "
                          "longer be marked as finished!")
        .arg(operNo);
}
