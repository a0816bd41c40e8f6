#include "NewItemOutcome.h"

#include "CommandFailure.h"
#include "MessageBox.h"

bool FinishNewItemStockIn(const QString &windowTitle, const StockMoveOutcome &outcome) {
    if (outcome.result == StockMoveResult::Failed) {
        ReportCommandFailure(windowTitle, outcome.error);
        return false;
    }
    if (!outcome.done()) {
        ShowMessage(StockMoveMessage(outcome),
                    outcome.result == StockMoveResult::RootFolder ? QMessageBox::NoIcon
                                                                  : QMessageBox::Information,
                    QMessageBox::Ok, QStringLiteral("System Message"));
        return false;
    }
    return true;
}
