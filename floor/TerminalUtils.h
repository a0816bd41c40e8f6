#pragma once

class QTreeView;
class QWidget;

namespace Barcode {

// Gives a list the terminal's list style: one row selected at a time, whole rows, not editable
// by the user, a plain single border.
void InitListView(QTreeView *list);

// Sets whether the window's check boxes, buttons, option buttons, lists and trees take the focus
// with the Tab key; text boxes and everything else keep theirs. The scanning windows turn it off
// while the scanner is on, so Tab never moves the focus away from the scan input.
void SetTabStops(QWidget *window, bool tabStop);

} // namespace Barcode
