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
