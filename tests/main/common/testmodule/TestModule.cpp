#include "TestModule.h"

#include "WindowCatalogue.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace TestModule {

int frmGuarded::made = 0;
int dialogRuns = 0;
QWidget *lastDialogParent = nullptr;

frmGuarded::frmGuarded(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    auto *name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("txtName"));
    layout->addWidget(name);
    ++made;
}

frmOpener::frmOpener(QWidget *parent)
    : QWidget(parent), cmdOpen(new QPushButton(QStringLiteral("Open"), this)) {
    auto *layout = new QVBoxLayout(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    layout->addWidget(cmdOpen);
    connect(cmdOpen, &QPushButton::clicked, this, &frmOpener::cmdOpen_Click);
}

void frmOpener::cmdOpen_Click() {
    OpenWindow(QStringLiteral("frmGuarded"), this);
}

void RegisterTestModuleWindows(WindowCatalogue &catalogue) {
    // The guarded window stands in for the program's own window of that menu item.
    const QString programs = catalogue.windowForMenuItem(QLatin1String(kGuardedRight));
    if (!programs.isEmpty())
        catalogue.remove(programs);
    catalogue.addWindow(QStringLiteral("frmGuarded"), QLatin1String(kGuardedRight),
                        [] { return new frmGuarded; });
    catalogue.addWindow(QStringLiteral("frmOpener"), QString(), [] { return new frmOpener; });
    catalogue.addDialog(QStringLiteral("frmGuardedDialog"), QLatin1String(kDialogRight), [](QWidget *parent) {
        ++dialogRuns;
        lastDialogParent = parent;
    });
    catalogue.addWindow(QStringLiteral("frmBroken"), QString(),
                        []() -> QWidget * { throw std::runtime_error("The table BrokenTable is missing."); });
}

void UnregisterTestModuleWindows(WindowCatalogue &catalogue) {
    for (const char *name : {"frmGuarded", "frmOpener", "frmGuardedDialog", "frmBroken"})
        catalogue.remove(QLatin1String(name));
    frmGuarded::made = 0;
    dialogRuns = 0;
    lastDialogParent = nullptr;
}

} // namespace TestModule
