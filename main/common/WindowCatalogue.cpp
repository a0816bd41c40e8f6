#include "WindowCatalogue.h"

#include "CommandFailure.h"
#include "CurrentUser.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WaitCursor.h"
#include "WindowRegistry.h"

#include <QApplication>

namespace {
bool isMenuCode(const QString &code) {
    return code.startsWith(QLatin1String("mnu"), Qt::CaseInsensitive);
}

QString openCommand(const QString &name) {
    return QStringLiteral("Opening the window %1").arg(name);
}

// True when the window may open now; otherwise the user is told why not.
bool allowOpen(const WindowCatalogue &catalogue, const QString &name) {
    if (!catalogue.isRegistered(name)) {
        ReportCommandFailure(openCommand(name), QStringLiteral("This program has no such window."));
        return false;
    }
    if (catalogue.mayOpen(name))
        return true;
    ShowMessage(NoRightToOpenMessage(), QMessageBox::Warning, QMessageBox::Ok);
    return false;
}
} // namespace

WindowCatalogue &WindowCatalogue::instance() {
    static WindowCatalogue catalogue;
    return catalogue;
}

void WindowCatalogue::addWindow(const QString &name, const QString &right, Factory create) {
    add({name, right, isMenuCode(right) ? right : QString(), false, std::move(create), {}});
}

void WindowCatalogue::addDialog(const QString &name, const QString &right, Runner run) {
    add({name, right, isMenuCode(right) ? right : QString(), false, {}, std::move(run)});
}

void WindowCatalogue::add(Entry entry) {
    Q_ASSERT_X(!entry.name.isEmpty() && (bool(entry.create) != bool(entry.run)), "WindowCatalogue::add",
               "a window needs a name and exactly one of a factory or a runner");
    Q_ASSERT_X(entry.menuItem.isEmpty() || windowForMenuItem(entry.menuItem).isEmpty() ||
                   windowForMenuItem(entry.menuItem).compare(entry.name, Qt::CaseInsensitive) == 0,
               "WindowCatalogue::add", "two windows claim one menu item");
    const QString key = entry.name.toLower();
    if (!m_entries.contains(key))
        m_order.append(entry.name);
    m_entries.insert(key, std::move(entry));
}

bool WindowCatalogue::remove(const QString &name) {
    if (!m_entries.remove(name.toLower()))
        return false;
    m_order.removeIf([&name](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    return true;
}

bool WindowCatalogue::isRegistered(const QString &name) const {
    return m_entries.contains(name.toLower());
}

std::optional<WindowCatalogue::Entry> WindowCatalogue::entry(const QString &name) const {
    const auto it = m_entries.constFind(name.toLower());
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

QString WindowCatalogue::windowForMenuItem(const QString &menuItem) const {
    if (menuItem.isEmpty())
        return {};
    for (const Entry &e : m_entries)
        if (e.menuItem.compare(menuItem, Qt::CaseInsensitive) == 0)
            return e.name;
    return {};
}

QStringList WindowCatalogue::names() const {
    return m_order;
}

bool WindowCatalogue::mayOpen(const QString &name) const {
    const auto e = entry(name);
    if (!e)
        return false;
    if (e->administratorOnly)
        return IsBuiltInAdministrator(MainDatabase(), CurrentUser);
    return e->right.isEmpty() || UserMayUse(e->right);
}

QWidget *WindowCatalogue::open(const QString &name, QWidget *parent) {
    if (!allowOpen(*this, name))
        return nullptr;
    // A copy: what runs may change the catalogue.
    const std::optional<Entry> e = entry(name);
    QWidget *window = nullptr;
    RunCommand(openCommand(e->name), [&] {
        if (e->run) {
            e->run(parent ? parent : QApplication::activeWindow());
            return;
        }
        WaitCursor hourglass;
        window = WindowRegistry::instance().open(e->name, e->create);
    });
    return window;
}

QString NoRightToOpenMessage() {
    return QStringLiteral("You do not have the right to open this window.");
}

QWidget *OpenWindow(const QString &name, QWidget *parent) {
    return WindowCatalogue::instance().open(name, parent);
}

bool MayOpenWindow(const QString &name) {
    return allowOpen(WindowCatalogue::instance(), name);
}
