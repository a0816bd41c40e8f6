#pragma once

#include <QString>

class QAbstractButton;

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
// Shows which rate choice holds: the text of the button chosen in bold.
void ShowRateChoice(QAbstractButton *oneRate, QAbstractButton *ratePerOperation, bool one);
