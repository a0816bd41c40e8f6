#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void CentreOver(QWidget *window, const QRect &area) {
    if (!area.isNull())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void CentreOnScreen(QWidget *window) {
    if (const QScreen *screen = window->screen())
        CentreOver(window, screen->availableGeometry());
}

Qt::WindowFlags FixedSizeDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void FixDialogSize(QWidget *dialog) {
    dialog->setWindowFlags(FixedSizeDialogFlags());
    // Window managers offer no maximise button for a window whose smallest and largest
    // sizes are the same.
    dialog->setFixedSize(dialog->size().expandedTo(dialog->sizeHint()));
}
