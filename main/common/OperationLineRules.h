#pragma once

#include "Money.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the estimate and job rules share about operation and fixed-cost lines without a window:
// which operation cells a user may type into, the questions before a line goes, a fixed-cost
// line's figures and an operation's default note. The buttons and grids that show them are in
// OperationLines.h.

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

// A fixed-cost line's figures: its unit price, quantity and the total they give.
struct FixedCostFigures {
    Money unitPrice;
    double quantity = 0;
    Money total;
};
enum class FixedCostTyping {
    Other,         // the cell is neither the unit price nor the quantity
    PriceTooHigh,  // the line keeps its figures: the price is above maxPrice
    TotalTooLarge, // the line keeps its figures: their total is more than an amount holds
    Changed,       // `figures` holds the line's new figures
};
// The refusal of a total too large for an amount.
QString FixedCostTooLargeMessage();

// The default note of the catalogue operation with that description (compared without regard to
// case; the lowest OperNo first): empty when it has none, or when the database could not answer
// (*error then says why, else it is cleared).
std::optional<QString> DefaultOperationNote(const QSqlDatabase &db, const QString &description,
                                            QString *error = nullptr);
