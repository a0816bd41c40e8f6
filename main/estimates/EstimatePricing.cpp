#include "EstimatePricing.h"

Money ReadMoneyText(const QString &) {
    return {};
}
double ReadNumberText(const QString &) {
    return 0;
}
qint64 ReadWholeText(const QString &) {
    return 0;
}
double ClampDiscount(double percent) {
    return percent;
}
QString FormatDiscountText(const QString &typed) {
    return typed;
}
EstimateTotals computeEstimateTotals(EstimateRecord &) {
    return {};
}
std::optional<int> computeBreakTotals(EstimateRecord &) {
    return std::nullopt;
}
QString BreakTotalTooLargeMessage(int) {
    return {};
}
QString BreakLetter(int breakIndex) {
    return QString(QChar(u'A' + breakIndex));
}
