#include "InventoryDialogs.h"

#include "TreeKeys.h"
#include "WindowCatalogue.h"

#include <utility>

namespace {

// The opening the inventory window lent for the dialog it is opening now; one at a time, since the
// dialogs run modally (and a child window is made at once) inside the window's call.
InventoryOpening *lentOpening = nullptr;

} // namespace

LentInventoryOpening::LentInventoryOpening(InventoryOpening &opening)
    : m_before(std::exchange(lentOpening, &opening)) {}

LentInventoryOpening::~LentInventoryOpening() {
    lentOpening = m_before;
}

InventoryOpening *TakeInventoryOpening() {
    return std::exchange(lentOpening, nullptr);
}

InventorySelection SelectionOrRoot(const InventoryOpening *opening, InventoryView view) {
    if (opening)
        return opening->selection;
    InventorySelection selection;
    selection.view = view;
    selection.parentKey = FolderNodeKey(0);
    selection.parentText = RootTextOf(view);
    selection.pathText = RootTextOf(view);
    return selection;
}

void AddInventoryDialog(WindowCatalogue &catalogue, const QString &name, const QString &right,
                        std::function<void(QWidget *parent)> run) {
    catalogue.add({name, right, /*menuItem*/ QString(), false, {}, std::move(run)});
}
