#pragma once

#include "Money.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class Grid;
class QAbstractButton;
class QObject;

// What the estimate and job windows share about their operation and fixed-cost lines: which
// operation cells a user may type into, the questions before a line goes, and the one-rate choice.

// The kinds of cell of an operation line that a user may type into; everything else is filled in.
enum class OperationCell { TimeAmount, Rate, Estimate, Other };

struct OperationCellState {
    bool showMoney = false; // hours, amounts and rates are typed by those who may see money
    bool inhouse = true;    // the line's kind: an in-house operation, or an outside contractor's
    bool oneRate = false;   // every in-house operation at the record's one hourly rate
    // An in-house operation's hours come from the time records (a job), not from typing.
    bool hoursLogged = false;
    // The estimated hours came with the estimate the record was made from and stay as they are.
    bool estimateFixed = false;
};

// Whether a cell of that kind opens in Add and Edit (Browse opens none).
bool OperationCellEditable(OperationCell cell, const OperationCellState &state);

// The questions before an operation or a fixed-cost line is removed.
QString DeleteOperationQuestion(const QString &description);
QString DeleteItemQuestion(const QString &description);
// The question before the rate choice changes.
QString RateModeQuestion();
// The line buttons of a window with operations and fixed-cost lines, by index: "+" (0) and "-" (1)
// of each grid, and "One Rate" (0) and "Rate/Operation" (1).
struct LineButtons {
    std::array<QAbstractButton *, 2> oper{};
    std::array<QAbstractButton *, 2> misc{};
    std::array<QAbstractButton *, 2> rate{};
};
// Each button presses its handler with its index, for as long as `context` lives.
void ConnectLineButtons(QObject *context, const LineButtons &buttons, const std::function<void(int)> &oper,
                        const std::function<void(int)> &misc, const std::function<void(int)> &rate);
// Shows which rate choice holds: the text of the button chosen in bold.
void ShowRateChoice(QAbstractButton *oneRate, QAbstractButton *ratePerOperation, bool one);

// A fixed-cost line's figures: its unit price, quantity and the total they give.
struct FixedCostFigures {
    Money unitPrice;
    double quantity = 0;
    Money total;
};
enum class FixedCostTyping {
    Other,    // the cell is neither the unit price nor the quantity
    PriceTooHigh,  // the line keeps its figures: the price is above maxPrice
    TotalTooLarge, // the line keeps its figures: their total is more than an amount holds
    Changed,       // `figures` holds the line's new figures
};
// What a user's change of the cell (row, column) of a fixed-cost grid makes of the line whose
// figures are `figures`: the unit price typed at priceColumn or the quantity at quantityColumn,
// and the total they then give.
FixedCostTyping TypeFixedCostFigure(const Grid &grid, int row, int column, int priceColumn, int quantityColumn,
                                    FixedCostFigures *figures, std::optional<Money> maxPrice = std::nullopt);
// The refusal of a total too large for an amount.
QString FixedCostTooLargeMessage();
