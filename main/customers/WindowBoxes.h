#pragma once

#include <QString>

class QWidget;

// The boxes of a record window, by their names, for the side windows and buttons that read and
// fill them: line and text edits, combo boxes and labels. A name that is no box of the window
// reads empty and takes nothing. The boxes of another window that it holds (a dialog it
// opened) are not its own.

QString BoxText(const QWidget *window, const QString &name);
// A combo box gets the entry that shows the text; an editable one that has no such entry takes
// the text itself, any other is left with no entry selected. False when there is no such box.
bool SetBoxText(QWidget *window, const QString &name, const QString &text);
// Whether the user cannot change the box: read-only or disabled. A missing box counts as locked.
bool BoxLocked(const QWidget *window, const QString &name);
// The window that holds a box of that name: `from` or the nearest of its parents; null if none.
QWidget *WindowHolding(QWidget *from, const QString &name);
