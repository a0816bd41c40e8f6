#include "OperationLines.h"

#include <QAbstractButton>

bool OperationCellEditable(OperationCell cell, const OperationCellState &s) {
    if (!s.showMoney)
        return false;
    switch (cell) {
    case OperationCell::TimeAmount:
        return !s.inhouse || !s.hoursLogged;
    case OperationCell::Rate:
        return s.inhouse && !s.oneRate;
    case OperationCell::Estimate:
        return !s.estimateFixed;
    case OperationCell::Other:
        break;
    }
    return false;
}

QString DeleteOperationQuestion(const QString &description) {
    return QStringLiteral("Delete operation %1?").arg(description);
}

QString DeleteItemQuestion(const QString &description) {
    return QStringLiteral("Delete item %1?").arg(description);
}

QString RateModeQuestion() {
    return QStringLiteral("You are about to recalculate the Pricing for Inhouse Operations. Are you sure?");
}

void ShowRateChoice(QAbstractButton *oneRate, QAbstractButton *ratePerOperation, bool one) {
    for (auto [button, bold] : {std::pair{oneRate, one}, std::pair{ratePerOperation, !one}}) {
        if (!button)
            continue;
        QFont font = button->font();
        font.setBold(bold);
        button->setFont(font);
    }
}
