#include "InventoryStocker.h"

#include "InventoryDialogs.h"
#include "ReceivingWindows.h"
#include "frmInventory.h"
#include "frmItemReStockPO.h"
#include "frmItemReStockPOMulti.h"
#include "frmPOItemRestock.h"

#include <QApplication>

namespace {

// The window the user is working in: the receiving dialog, modal while it stocks its lines.
QWidget *Opener() {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

bool InventoryStocker::stockNewItem(const ReceivedLine &line) {
    frmPOItemRestock dialog(line, InventoryBrowserOf(nullptr), Opener());
    return dialog.startUp();
}

bool InventoryStocker::stockOneOf(const ReceivedLine &line, const QList<qint64> &items) {
    frmItemReStockPOMulti dialog(InventoryBrowserOf(nullptr), Opener());
    return dialog.startUp(line, items);
}

void InstallInventoryStocker() {
    static InventoryStocker stocker;
    SetReceivedLineStocker(&stocker);
    // The purchase order's stock-in writes its own line's stock-in: it only needs the pick.
    frmItemReStockPO::setItemChooser(
        [](QWidget *parent, const StockableLine &, qint64, const QList<qint64> &items) {
            frmItemReStockPOMulti chooser(nullptr, parent);
            return chooser.chooseItem(items);
        });
}
