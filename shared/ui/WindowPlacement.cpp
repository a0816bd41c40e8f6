#include "WindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void CentreOver(QWidget *window, const QRect &area) {
    if (!area.isNull())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void CentreOnScreen(QWidget *window) {
    if (const QScreen *screen = window->screen())
        CentreOver(window, screen->availableGeometry());
}

void CentreOverMainWindow(QWidget *window) {
    QRect area;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            area = w->geometry();
    if (area.isNull())
        CentreOnScreen(window);
    else
        CentreOver(window, area);
}

void CentreInWorkspace(QWidget *window) {
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    const QSize free = area->viewport()->size() - frame->size();
    frame->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
}

void OpenInWorkspace(QWidget *window, const QSize &wanted) {
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    frame->resize(wanted.expandedTo(frame->minimumSizeHint()).boundedTo(area->viewport()->size()));
    CentreInWorkspace(window);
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
