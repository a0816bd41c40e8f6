#pragma once

class QMdiArea;
class QWidget;

// The Edit menu's commands act on the text box that has the focus in the active
// child window; any other control, or no active child window, is left alone. A
// locked (read-only) box allows Copy only.

// The focused single- or multi-line text box of the active child window, or null.
QWidget *FocusedTextBox(QMdiArea *area);

bool IsLockedTextBox(const QWidget *box);

void EditCut(QWidget *box);
void EditCopy(QWidget *box);
void EditPaste(QWidget *box);
void EditDelete(QWidget *box);
