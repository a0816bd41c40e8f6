#pragma once

#include "EstimateRecord.h"
#include "Money.h"

#include <QString>
#include <optional>

// Pricing an estimate: the cost of its operations and fixed costs, the estimated price each of the
// five breaks and the break totals. All amounts are Money: sums are exact, each product (hours x
// rate, quantity x price, price x discount factor) and each price each is rounded half away from
// zero to four decimals. Nothing here reads the database but readDefaultEstimateRate.

// Reading what a user typed. Blanks are ignored; an amount may carry group separators ("1,250.00"
// reads 1250) and the currency symbol; otherwise the longest leading decimal number is taken, with
// '.' as the decimal point ("12x" reads 12); a text that does not begin with a number reads as 0.
Money ReadMoneyText(const QString &text);
double ReadNumberText(const QString &text);
// A whole number (quantities) read the same way and rounded half away from zero ("12.6" reads 13).
qint64 ReadWholeText(const QString &text);

// A discount is 0 to 100 percent: above 100 becomes 100, below 0 becomes 0; rounded to 2 decimals.
double ClampDiscount(double percent);
// The discount box's text when it is left: the clamped value with two decimals ("150" gives "100.00",
// "" and "." give "0.00").
QString FormatDiscountText(const QString &typed);

// What computeEstimateTotals works out besides the break prices it writes into the record.
struct EstimateTotals {
    Money operations;      // in-house hours x rate plus contractor amounts
    Money outsideContract; // contractor amounts alone ("Outside Contr Cost")
    Money fixed;           // fixed-cost amounts ("Fixed Cost and Material")
    Money grand;           // operations + fixed
    bool inRange = true;   // false when a product or sum was beyond Money's range; the prices are then 0
};

// Recomputes break A's quantity (the estimate's quantity) and discount (0) and the price each of all
// five breaks: A = grand total / quantity (the grand total itself when the quantity is 0 or less),
// B..E = A x (1 - discount / 100), each at four decimals. In-house rows are costed at the estimate's
// shop rate when oneShopRate is set, else at their own rate; contractor rows add their amount and
// ignore their rate. The break totals are left as they are.
EstimateTotals computeEstimateTotals(EstimateRecord &estimate);

// Recomputes the five break totals: break quantity x quoted price each. A total beyond Money's range
// is refused: it is left as it was, and the index (0..4) of the first refused break is returned.
// nullopt when every total was computed.
std::optional<int> computeBreakTotals(EstimateRecord &estimate);

// The message for a break total refused by computeBreakTotals ("A".."E" by index).
QString BreakTotalTooLargeMessage(int breakIndex);

// The caption letter of a break: "A".."E".
QString BreakLetter(int breakIndex);
