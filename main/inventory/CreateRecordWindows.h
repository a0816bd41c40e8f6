#pragma once

#include "CreateRecordRules.h"

class QWidget;
class WindowCatalogue;
struct InventorySelection;

// The inventory window's Create Job and Create Estimate: the dialogs frmItemCreateJob and
// frmItemCreateEst, each guarded by the right of its record window's menu item.
void RegisterCreateRecordDialogs(WindowCatalogue &catalogue);

// What both commands do for the selected item row: a selection without one is refused ("Please
// select an item."); an item gone meanwhile is said; when some job (estimate) has the item's part
// number or description the dialog lists them, otherwise a new one starts in the record window
// with the item's part filled in.
void CreateRecordForItem(CreateKind kind, const InventorySelection &selection, QWidget *parent = nullptr);

// The message of an item deleted elsewhere since the browser listed it.
QString CreateItemMissingMessage();
