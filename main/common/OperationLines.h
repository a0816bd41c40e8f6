#pragma once

#include "Money.h"
#include "OperationLineRules.h"

#include <array>
#include <functional>
#include <optional>

class Grid;
class QAbstractButton;
class QObject;

// What the estimate and job windows share about their operation and fixed-cost lines: the line
// buttons, the one-rate choice as they show it, and a fixed-cost figure typed into a grid. The
// rules beneath, which need no window, are in OperationLineRules.h.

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
// The same for a window whose form names the buttons cmdOper_0/1, cmdMisc_0/1 and cmdOperRate_0/1
// and whose handlers are cmdOper_Click, cmdMisc_Click and cmdOperRate_Click.
template <class Window, class Form> void ConnectLineButtons(Window *window, Form *ui) {
    ConnectLineButtons(
        window,
        {{ui->cmdOper_0, ui->cmdOper_1}, {ui->cmdMisc_0, ui->cmdMisc_1}, {ui->cmdOperRate_0, ui->cmdOperRate_1}},
        [window](int i) { window->cmdOper_Click(i); }, [window](int i) { window->cmdMisc_Click(i); },
        [window](int i) { window->cmdOperRate_Click(i); });
}
// Shows which rate choice holds: the text of the button chosen in bold.
void ShowRateChoice(QAbstractButton *oneRate, QAbstractButton *ratePerOperation, bool one);

// What a user's change of the cell (row, column) of a fixed-cost grid makes of the line whose
// figures are `figures`: the unit price typed at priceColumn or the quantity at quantityColumn,
// and the total they then give.
FixedCostTyping TypeFixedCostFigure(const Grid &grid, int row, int column, int priceColumn, int quantityColumn,
                                    FixedCostFigures *figures, std::optional<Money> maxPrice = std::nullopt);
