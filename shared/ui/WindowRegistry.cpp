#include "WindowRegistry.h"

#include "BuiltInAccount.h"
#include "LookupChanges.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

WindowRegistry::WindowRegistry(QObject *parent) : QObject(parent) {
    // The rules that change a lookup table announce it beneath the windows; the windows hear it here.
    connect(&LookupChanges::instance(), &LookupChanges::changed, this, &WindowRegistry::notifyLookupChanged);
    connect(&DataChangeNotices::instance(), &DataChangeNotices::committed, this, &WindowRegistry::notifyDataChanged);
}

WindowRegistry &WindowRegistry::instance() {
    // Owned by the application object, so it goes when the program ends.
    static QPointer<WindowRegistry> registry;
    if (!registry)
        registry = new WindowRegistry(QCoreApplication::instance());
    return *registry;
}

void WindowRegistry::setMdiArea(QMdiArea *area) {
    m_area = area;
}

QMdiArea *WindowRegistry::mdiArea() const {
    return m_area;
}

int WindowRegistry::indexOf(const QObject *window) const {
    if (!window)
        return -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).window == window)
            return i;
    return -1;
}

int WindowRegistry::indexOf(const QString &name) const {
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.window && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QWidget *WindowRegistry::find(const QString &name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : m_entries.at(i).window.data();
}

QList<QWidget *> WindowRegistry::windows() const {
    QList<QWidget *> open;
    for (const Entry &entry : m_entries)
        if (entry.window)
            open.append(entry.window);
    return open;
}

bool WindowRegistry::isClosing(const QWidget *window) const {
    if (!window)
        return false;
    for (const QPointer<QWidget> &closing : m_closing)
        if (closing == window)
            return true;
    return false;
}

QWidget *WindowRegistry::open(const QString &name, const std::function<QWidget *()> &factory) {
    if (const int i = indexOf(name); i >= 0) {
        const Entry entry = m_entries.at(i);
        bringToFront(entry);
        return entry.window;
    }
    // The window asks the rights of its commands as it is made and shown: the built-in account
    // behind those checks is read once for the opening.
    const BuiltInAccountScope account;
    QWidget *window = factory ? factory() : nullptr;
    if (!window)
        return nullptr;

    window->setObjectName(name);
    // Closing a child window ends it, so the next request builds it afresh.
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *dialog = qobject_cast<QDialog *>(window);

    Entry entry{name, window, nullptr};
    if (m_area && !dialog)
        entry.frame = m_area->addSubWindow(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &WindowRegistry::forget);
    // A dialog that is accepted or rejected hides without a close event.
    if (dialog)
        connect(dialog, &QDialog::finished, this, [this, dialog] { retire(dialog); });
    m_entries.append(entry);

    if (entry.frame)
        entry.frame->show();
    else
        window->show();
    // A window may give up while it loads (nothing to show) and close itself at once.
    if (indexOf(window) < 0)
        return nullptr;
    bringToFront(entry);
    return window;
}

void WindowRegistry::bringToFront(const Entry &entry) {
    if (!entry.window)
        return;
    if (entry.window->isHidden())
        entry.window->show();
    if (entry.frame) {
        if (entry.frame->isMinimized())
            entry.frame->showNormal();
        else if (entry.frame->isHidden())
            entry.frame->show();
        if (QMdiArea *area = entry.frame->mdiArea())
            area->setActiveSubWindow(entry.frame);
        entry.frame->raise();
        return;
    }
    if (entry.window->isMinimized())
        entry.window->showNormal();
    entry.window->raise();
    entry.window->activateWindow();
}

bool WindowRegistry::closeAll() {
    const QList<Entry> entries = m_entries;
    for (const Entry &entry : entries) {
        if (indexOf(entry.window) < 0)
            continue; // closed along with an earlier one
        QWidget *target = entry.frame ? static_cast<QWidget *>(entry.frame) : entry.window.data();
        if (!target->close())
            return false;
        // A window that was never shown closes without hiding, so it is retired here.
        retire(entry.window);
    }
    return true;
}

void WindowRegistry::notifyLookupChanged(const QString &table) {
    emit lookupChanged(table);
}

void WindowRegistry::notifyDataChanged(const DataChangeList &changes) {
    emit dataChanged(changes);
}

bool WindowRegistry::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Close:
        if (const int i = indexOf(watched); i >= 0) {
            // Whether the window accepts shows only afterwards: an accepted close hides it
            // at once, a refused one does not. The request is dropped once the close has run
            // its course, so that a later plain hide is not taken for a close.
            m_entries[i].closeAsked = true;
            QMetaObject::invokeMethod(
                this,
                [this, window = QPointer<QObject>(watched)] {
                    if (const int j = indexOf(window); j >= 0)
                        m_entries[j].closeAsked = false;
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::HideToParent:
        if (const int i = indexOf(watched); i >= 0 && m_entries.at(i).closeAsked)
            retire(static_cast<QWidget *>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowRegistry::retire(QWidget *window) {
    const int i = indexOf(window);
    if (i < 0)
        return;
    const Entry entry = m_entries.takeAt(i);
    window->removeEventFilter(this);
    // It is deleted on the next turn of the event loop; until then it no longer counts as open.
    m_closing.append(window);
    // A window that closes itself would otherwise leave its empty frame in the workspace.
    if (entry.frame) {
        entry.frame->hide();
        entry.frame->deleteLater();
    }
}

void WindowRegistry::forget(QObject *destroyed) {
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        Entry &entry = m_entries[i];
        if (entry.window && static_cast<QObject *>(entry.window.data()) != destroyed)
            continue;
        if (entry.frame)
            entry.frame->deleteLater();
        m_entries.removeAt(i);
    }
    m_closing.removeIf([destroyed](const QPointer<QWidget> &window) {
        return window.isNull() || static_cast<QObject *>(window.data()) == destroyed;
    });
}
