#pragma once

#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

// The Edit and Tools menus that the small editing windows share: Cut, Copy, Paste and Delete
// on the window's active text box, and Spelling (F7) on it. A locked box lets Cut only copy and
// refuses Paste, Delete and Spelling; without an active text box the commands do nothing.
struct EditMenuTexts {
    QString edit = QStringLiteral("&Edit");
    QString cut = QStringLiteral("&Cut");
    QString copy = QStringLiteral("&Copy");
    QString paste = QStringLiteral("&Paste");
    QString del = QStringLiteral("&Delete");
    QString tools = QStringLiteral("&Tools");
    QString spelling = QStringLiteral("&Spelling");
};

// Adds the two menus to the bar (objectNames mnuEdit, mnuEditCut, mnuEditCopy, mnuEditPaste,
// mnuEditDelete, mnuTools, mnuSpellCheck) and returns the Edit menu, for items of the window's
// own. `activeBox` gives the text box the commands act on, or null.
QMenu *AddEditMenus(QMenuBar *bar, QWidget *window, const EditMenuTexts &texts,
                    std::function<QWidget *()> activeBox);

// The commands themselves, for a window's handlers and its tests.
void EditMenuCut(QWidget *box);
void EditMenuSpelling(QWidget *box);
