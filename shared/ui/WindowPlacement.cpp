#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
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

namespace {
// Places its window at the window's first show, then leaves.
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QWidget *window, bool fit) : QObject(window), m_window(window), m_fit(fit) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            place();
            deleteLater();
        }
        return false;
    }

private:
    void place() {
        if (m_fit)
            if (auto *frame = qobject_cast<QMdiSubWindow *>(m_window->parentWidget()))
                if (QMdiArea *area = frame->mdiArea())
                    frame->resize(frame->size().boundedTo(area->viewport()->size()));
        CentreInWorkspace(m_window);
    }

    QWidget *m_window;
    bool m_fit;
};
} // namespace

void CentreInWorkspaceWhenFirstShown(QWidget *window, bool fit) {
    new FirstShowPlacement(window, fit);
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
