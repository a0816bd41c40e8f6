#include "TimeLog.h"

namespace {
TimeLogResult notYet() {
    return TimeLogResult::Failed(QStringLiteral("Not available yet."));
}
} // namespace

QDateTime LocalClockNow() {
    return QDateTime::currentDateTime();
}
QString TimeLogTimeText(const QDateTime &time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
QDateTime TimeLogTimeFromText(const QString &text) {
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
double StretchHours(const QDateTime &, const QDateTime &) {
    return 0;
}
Money StretchRate(bool oneShopRate, Money jobShopRate, Money operShopRate) {
    return oneShopRate ? jobShopRate : operShopRate;
}
Money StretchCostPerPiece(double, Money, std::optional<qint64>) {
    return {};
}
TimeLogResult TimeLogRowsExist(const QSqlDatabase &, qint64, const QStringList &, bool *) {
    return notYet();
}
TimeLogResult CheckSequence(const QSqlDatabase &, qint64, qint64, bool *) {
    return notYet();
}
TimeLogResult ToggleOperLocated(const QSqlDatabase &, qint64, qint64) {
    return notYet();
}
TimeLogResult SetJobOperStatus(const QSqlDatabase &, qint64, qint64, const QString &) {
    return notYet();
}
TimeLogResult StartTimeLogRow(const QSqlDatabase &, qint64, qint64, qint64, bool, const QString &, qint64,
                              qint64 *, const TimeLogClock &) {
    return notYet();
}
TimeLogResult SuspendTimeLogRow(const QSqlDatabase &, qint64, qint64, qint64, bool, QDateTime *,
                                const TimeLogClock &, double *) {
    return notYet();
}
TimeLogResult FinishTimeLogRow(const QSqlDatabase &, qint64, QDateTime *, const TimeLogClock &, double *) {
    return notYet();
}
TimeLogResult SignOutEmployee(const QSqlDatabase &, qint64, bool, QDateTime *, const TimeLogClock &) {
    return notYet();
}
TimeLogResult CloseTimeLogRowAt(const QSqlDatabase &, qint64, const QDateTime &, bool, double *) {
    return notYet();
}
TimeLogResult AddTimeLogRow(const QSqlDatabase &, const HandTimeLogRow &, qint64 *) {
    return notYet();
}
TimeLogResult DeleteTimeLogRow(const QSqlDatabase &, qint64, ClearOperOutcome *) {
    return notYet();
}
TimeLogResult DeleteSignInPeriod(const QSqlDatabase &, qint64) {
    return notYet();
}
TimeLogResult SetTimeLogPartsQty(const QSqlDatabase &, qint64, qint64, qint64, bool) {
    return notYet();
}
