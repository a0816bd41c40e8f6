#pragma once

#include "InventorySelection.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class WindowCatalogue;
class QWidget;

// What the runners of the dialogs the inventory window opens share.

// What the inventory window hands a dialog (or a child window) it opens by name through the window
// catalogue, and what that dialog hands back. The catalogue runs a dialog with its parent only, so
// the window lends this value for the length of the opening (LentInventoryOpening); the runner takes
// it once, as it starts (TakeInventoryOpening), so that nothing the dialog opens in turn by name
// takes it too. Opened in any other way (the main window's New popup without the inventory window,
// another window), a runner finds none.
struct InventoryOpening {
    InventorySelection selection;
    // Opened to edit the selected folder or item, not to make a new one.
    bool edit = false;
    // Handed back by the item dialog after an edit saved: the item, and the folder of the tree shown
    // that holds it now (an edit may move it); 0 while nothing was saved.
    qint64 savedItemId = 0;
    qint64 savedFolderId = 0;
};

// Lends the opening to the runner of the dialog opened while it lives.
class LentInventoryOpening {
public:
    explicit LentInventoryOpening(InventoryOpening &opening);
    ~LentInventoryOpening();
    LentInventoryOpening(const LentInventoryOpening &) = delete;
    LentInventoryOpening &operator=(const LentInventoryOpening &) = delete;

private:
    InventoryOpening *m_before;
};

// The opening lent for the dialog starting now, taken so that no later runner finds it; null when
// none was lent.
InventoryOpening *TakeInventoryOpening();
// The opening's selection, or without one the root of that tree.
InventorySelection SelectionOrRoot(const InventoryOpening *opening, InventoryView view);
// A dialog opened from the inventory window: guarded by `right`, no menu item of its own.
void AddInventoryDialog(WindowCatalogue &catalogue, const QString &name, const QString &right,
                        std::function<void(QWidget *parent)> run);
