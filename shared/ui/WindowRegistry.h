#pragma once

#include "DataChanges.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QMdiArea;
class QMdiSubWindow;

// The one place the office program opens its child windows through. Each window is
// known by its name (its objectName, compared without regard to case) and exists at
// most once: asking for an open window brings it to the front instead of making a
// second one. Windows are shown inside the main window's workspace unless they are
// dialogs. A window leaves the registry as soon as it has closed or is destroyed.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    static WindowRegistry &instance();

    // The workspace new windows go into; none means each window is a top-level window.
    void setMdiArea(QMdiArea *area);
    QMdiArea *mdiArea() const;

    // The open window of that name, brought to the front; otherwise a new one made by the
    // factory, named, shown and registered. Null when the factory makes nothing.
    QWidget *open(const QString &name, const std::function<QWidget *()> &factory);

    template <class W> W *open(const QString &name) {
        return qobject_cast<W *>(open(name, [] { return new W; }));
    }
    template <class W, class Factory> W *open(const QString &name, Factory &&factory) {
        return qobject_cast<W *>(open(name, std::function<QWidget *()>(std::forward<Factory>(factory))));
    }

    QWidget *find(const QString &name) const;
    template <class W> W *find(const QString &name) const { return qobject_cast<W *>(find(name)); }
    bool isOpen(const QString &name) const { return find(name) != nullptr; }

    // The open windows in the order they were opened.
    QList<QWidget *> windows() const;

    // Asks every open window to close, in the order they were opened, and stops at the
    // first that refuses (one holding unsaved changes may). True when all closed.
    bool closeAll();

    // True for a window that has closed but is not deleted yet; it no longer counts as open.
    bool isClosing(const QWidget *window) const;

public slots:
    // A lookup table (states, countries, terms, vendors...) was changed; open windows that
    // show its entries listen to lookupChanged and reload them.
    void notifyLookupChanged(const QString &table);
    // Rows were written and committed (DataChanges.h): every open window and model that shows
    // them listens to dataChanged and refreshes what it shows. Windows learn of each other's
    // writes here only, never through each other's pointers.
    void notifyDataChanged(const DataChangeList &changes);

signals:
    void lookupChanged(const QString &table);
    void dataChanged(const DataChangeList &changes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString name;
        QPointer<QWidget> window;
        QPointer<QMdiSubWindow> frame;
        bool closeAsked = false;
    };

    explicit WindowRegistry(QObject *parent);
    int indexOf(const QObject *window) const;
    int indexOf(const QString &name) const;
    void bringToFront(const Entry &entry);
    void retire(QWidget *window);
    void forget(QObject *window);

    QPointer<QMdiArea> m_area;
    QList<Entry> m_entries;
    QList<QPointer<QWidget>> m_closing;
};
