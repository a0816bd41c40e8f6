#include "EstimateStore.h"

std::optional<EstimateRecord> LoadEstimate(const QSqlDatabase &, qint64, QString *) {
    return std::nullopt;
}
std::optional<QString> LoadRfqNotes(const QSqlDatabase &, qint64, const QString &) {
    return std::nullopt;
}
QList<qint64> EstimateNumbers(const QSqlDatabase &) {
    return {};
}
Money readDefaultEstimateRate(const QSqlDatabase &) {
    return {};
}
QString DefaultOperationNote(const QSqlDatabase &, qint64) {
    return {};
}
EstimateSaveOutcome SaveEstimate(const QSqlDatabase &, EstimateRecord &) {
    return {};
}
EstimateDeleteResult DeleteEstimate(const QSqlDatabase &, qint64, QString *) {
    return EstimateDeleteResult::Failed;
}
