#include "OperationLines.h"

#include "Grid.h"

#include <QAbstractButton>

void ShowRateChoice(QAbstractButton *oneRate, QAbstractButton *ratePerOperation, bool one) {
    for (auto [button, bold] : {std::pair{oneRate, one}, std::pair{ratePerOperation, !one}}) {
        if (!button)
            continue;
        QFont font = button->font();
        font.setBold(bold);
        button->setFont(font);
    }
}

FixedCostTyping TypeFixedCostFigure(const Grid &grid, int row, int column, int priceColumn, int quantityColumn,
                                    FixedCostFigures *figures, std::optional<Money> maxPrice) {
    FixedCostFigures typed = *figures;
    if (column == priceColumn)
        typed.unitPrice = grid.money(row, column);
    else if (column == quantityColumn)
        typed.quantity = grid.column(column).type == GridType::Integer ? double(grid.integer(row, column))
                                                                       : grid.hours(row, column);
    else
        return FixedCostTyping::Other;
    if (maxPrice && typed.unitPrice > *maxPrice)
        return FixedCostTyping::PriceTooHigh;
    const std::optional<Money> total = typed.unitPrice.tryMultiply(typed.quantity);
    if (!total)
        return FixedCostTyping::TotalTooLarge;
    typed.total = *total;
    *figures = typed;
    return FixedCostTyping::Changed;
}

void ConnectLineButtons(QObject *context, const LineButtons &buttons, const std::function<void(int)> &oper,
                        const std::function<void(int)> &misc, const std::function<void(int)> &rate) {
    for (const auto &[pair, handler] : {std::pair{buttons.oper, oper}, std::pair{buttons.misc, misc},
                                        std::pair{buttons.rate, rate}})
        for (int index = 0; index < 2; ++index)
            if (pair[index])
                QObject::connect(pair[index], &QAbstractButton::clicked, context,
                                 [handler, index] { handler(index); });
}
