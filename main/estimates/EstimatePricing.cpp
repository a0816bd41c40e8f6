#include "EstimatePricing.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
// The text without any blank in it: "1 250.00" and " 12 " read as the user meant them.
QString withoutBlanks(const QString &text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            result += c;
    return result;
}

// Adds two amounts, refusing a sum beyond Money's range instead of wrapping.
bool addChecked(Money &sum, Money amount) {
    qint64 units = 0;
    if (__builtin_add_overflow(sum.units(), amount.units(), &units))
        return false;
    sum = Money::fromUnits(units);
    return true;
}

// price x (100 - discount) / 100 in whole ten-thousandths, rounded half away from zero; the
// discount is taken in hundredths of a percent, so 10 % of 10.0000 is exactly 9.0000.
std::optional<Money> discounted(Money price, double discount) {
    const std::optional<qint64> hundredths = RoundScaled(ClampDiscount(discount), 2);
    if (!hundredths)
        return std::nullopt;
    const __int128 product = static_cast<__int128>(price.units()) * (10000 - *hundredths);
    __int128 quotient = product / 10000;
    const __int128 remainder = product % 10000;
    if (remainder >= 5000)
        ++quotient;
    else if (remainder <= -5000)
        --quotient;
    if (quotient > std::numeric_limits<qint64>::max() || quotient < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money::fromUnits(static_cast<qint64>(quotient));
}
} // namespace

Money ReadMoneyText(const QString &text) {
    const QString compact = withoutBlanks(text);
    if (compact.isEmpty())
        return {};
    // Amounts as this program shows them ("1,250.00", "$12.50"), then as the user's locale writes them.
    if (const auto amount = Money::parse(compact, QLocale::c()))
        return *amount;
    if (const auto amount = Money::parse(compact))
        return *amount;
    // Anything else: the number it begins with, "12x" as 12 and "1,5" as 1.
    static const QRegularExpression leading(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(compact);
    if (!match.hasMatch())
        return {};
    QString number = match.captured(0);
    if (number.endsWith(u'.'))
        number.chop(1);
    return Money::parse(number, QLocale::c()).value_or(Money());
}

double ReadNumberText(const QString &text) {
    return ReadMoneyText(text).toDouble();
}

qint64 ReadWholeText(const QString &text) {
    return ReadMoneyText(text).rounded(0).units() / Money::UnitsPerWhole;
}

double ClampDiscount(double percent) {
    if (!std::isfinite(percent) || percent <= 0)
        return 0;
    if (percent >= 100)
        return 100;
    return double(RoundScaled(percent, 2).value_or(0)) / 100.0;
}

QString FormatDiscountText(const QString &typed) {
    return QString::number(ClampDiscount(ReadNumberText(typed)), 'f', 2);
}

EstimateTotals computeEstimateTotals(EstimateRecord &estimate) {
    EstimateTotals totals;
    estimate.breaks[0].quantity = estimate.quantity;
    estimate.breaks[0].discount = 0;

    bool inRange = true;
    for (const EstimateOperation &operation : estimate.operations) {
        if (operation.isInHouse()) {
            const Money rate = estimate.oneShopRate ? estimate.shopRate : operation.rate;
            const std::optional<Money> cost = rate.tryMultiply(operation.timeAmount.toDouble());
            inRange = inRange && cost && addChecked(totals.operations, *cost);
        } else {
            inRange = inRange && addChecked(totals.operations, operation.timeAmount) &&
                      addChecked(totals.outsideContract, operation.timeAmount);
        }
    }
    for (const EstimateFixedCost &line : estimate.fixedCosts)
        inRange = inRange && addChecked(totals.fixed, line.costAmount);
    totals.grand = totals.operations;
    inRange = inRange && addChecked(totals.grand, totals.fixed);

    totals.inRange = inRange;
    if (!inRange) {
        for (PriceBreak &priceBreak : estimate.breaks)
            priceBreak.priceEach = Money();
        return totals;
    }

    const Money priceA = estimate.quantity > 0 ? totals.grand.divide(estimate.quantity) : totals.grand;
    estimate.breaks[0].priceEach = priceA;
    for (int index = 1; index < kPriceBreakCount; ++index) {
        const std::optional<Money> price = discounted(priceA, estimate.breaks[index].discount);
        if (!price)
            totals.inRange = false;
        estimate.breaks[index].priceEach = price.value_or(Money());
    }
    return totals;
}

std::optional<int> computeBreakTotals(EstimateRecord &estimate) {
    estimate.breaks[0].quantity = estimate.quantity;
    std::optional<int> refused;
    for (int index = 0; index < kPriceBreakCount; ++index) {
        PriceBreak &priceBreak = estimate.breaks[index];
        const std::optional<Money> total = priceBreak.quotedPrice.tryMultiply(double(priceBreak.quantity));
        if (total)
            priceBreak.total = *total;
        else if (!refused)
            refused = index;
    }
    return refused;
}

QString BreakTotalTooLargeMessage(int breakIndex) {
    return QStringLiteral("The Total of Price Break %1 is too large. Please enter a smaller Quantity "
                          "or Quoted Price.")
        .arg(BreakLetter(breakIndex));
}

QString BreakLetter(int breakIndex) {
    return QString(QChar(u'A' + breakIndex));
}
