#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

// Every window of the office program that something else opens, by its name ("frmJob"),
// with the right that opens it and the way it is made. Menus, the toolbar and the buttons
// of other windows all open windows through here, so the right is checked wherever the
// request comes from, and a library can open a window of another subsystem by its name
// without linking that subsystem.
//
// Each subsystem library offers one registration function, Register<Subsystem>Windows
// (WindowCatalogue &), which the program calls once at start-up before the main window is
// made (RegisterOfficeWindows); explicit calls, so that a static library's windows can never
// be dropped by the linker.
class WindowCatalogue {
public:
    // Makes the one instance of a child window; the window registry keeps it from then on.
    using Factory = std::function<QWidget *()>;
    // Runs a modal dialog (or a loader that decides itself how its window shows) to the end.
    using Runner = std::function<void(QWidget *parent)>;

    struct Entry {
        QString name;  // the window's name: its objectName, compared without regard to case
        QString right; // the code the user must hold (e.g. "mnuFileJob"); empty: anybody
        // The main window's menu item (and the toolbar button standing for it) that opens the
        // window; empty: none.
        QString menuItem;
        bool administratorOnly = false; // the built-in administrator's alone, whatever the rights say
        Factory create;                 // a child window, or
        Runner run;                     // a dialog
    };

    static WindowCatalogue &instance();

    // A child window: made the first time it is opened, brought to the front afterwards. A
    // menu code ("mnu...") as its right also makes the menu item of that name open it; a
    // further window guarded by the same code goes in through add() without a menu item.
    void addWindow(const QString &name, const QString &right, Factory create);
    // A dialog, run each time it is opened; a menu code as its right works as for addWindow.
    void addDialog(const QString &name, const QString &right, Runner run);
    // Any entry. One of the same name is replaced; a menu item opens one window only.
    void add(Entry entry);
    bool remove(const QString &name);

    bool isRegistered(const QString &name) const;
    std::optional<Entry> entry(const QString &name) const;
    // The name of the window that the menu item opens, or empty.
    QString windowForMenuItem(const QString &menuItem) const;
    // The registered names in the order they were added.
    QStringList names() const;

    // Whether the logged-in user may open the window; false for a name not registered.
    // Menu codes follow the menus' own rule (UserMayUse), so a window opens exactly for
    // those who see its menu item enabled.
    bool mayOpen(const QString &name) const;

    // Opens the window for the logged-in user. Refused with a message when the user may not
    // open it. A child window comes back (made once, brought to the front afterwards); a
    // dialog runs, parented to `parent` or else the active window, and null comes back. A
    // name not registered, or a window that fails while it is made or run, is reported to
    // the user and logged; null comes back.
    QWidget *open(const QString &name, QWidget *parent = nullptr);

private:
    WindowCatalogue() = default;

    QHash<QString, Entry> m_entries; // by lower-cased name
    QStringList m_order;
};

// The text a refused opening shows.
QString NoRightToOpenMessage();

// WindowCatalogue::instance().open(name, parent).
QWidget *OpenWindow(const QString &name, QWidget *parent = nullptr);

// The open child window as its class, or null (refused, failed, a dialog, another class).
template <class W> W *OpenWindow(const QString &name, QWidget *parent = nullptr) {
    return qobject_cast<W *>(OpenWindow(name, parent));
}

// For a caller that makes a registered dialog itself, to set its members before and read
// them after it runs: true when the user may open it; otherwise says so, as OpenWindow does.
// Also asked by a window's own command that writes or opens an editor, where another window
// may have made it without the catalogue (and so without its right).
bool MayOpenWindow(const QString &name);
