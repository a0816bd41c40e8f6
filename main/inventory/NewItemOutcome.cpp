#include "NewItemOutcome.h"

#include "CommandFailure.h"
#include "MessageBox.h"
#include "StockInWindows.h"

bool FinishNewItemStockIn(const QString &windowTitle, InventoryBrowser *browser,
                          const StockMoveOutcome &outcome, const NewStockItem &item) {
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
    TellBrowserOfNewItem(browser, outcome, item);
    return true;
}
