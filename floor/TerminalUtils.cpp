#include "TerminalUtils.h"

#include "TavexLibrary.h"

#include <QAbstractButton>
#include <QListView>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace Barcode {

void InitListView(QTreeView *list) {
    SetupListView(list);
}

void SetTabStops(QWidget *window, bool tabStop) {
    if (!window)
        return;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Buttons of every kind (push, check, option), but not the small buttons that tool bars and
        // other controls carry inside them; and the lists and trees.
        const bool button = qobject_cast<QAbstractButton *>(control) && !qobject_cast<QToolButton *>(control);
        const bool list = qobject_cast<QListView *>(control) || qobject_cast<QTreeView *>(control);
        if (!button && !list)
            continue;
        // Off the Tab chain, a control still takes the focus when clicked.
        control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

} // namespace Barcode
