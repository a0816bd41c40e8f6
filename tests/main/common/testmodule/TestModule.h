#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class WindowCatalogue;

// A module library as a subsystem builds one, for the tests of the window catalogue.
namespace TestModule {

// The rights its windows need: menu codes the seeded catalogue lists. The guarded window takes
// the place of the program's own window of that menu item while the module is registered.
inline constexpr auto kGuardedRight = "mnuSchedule";
// The main window's toolbar button standing for kGuardedRight's menu item.
inline constexpr int kGuardedToolbarButton = 3;
// A menu code that is a right but opens no window of the program: the item heads the import and
// export submenu.
inline constexpr auto kDialogRight = "mnuImport";

// frmGuarded: a record window that opens only with kGuardedRight.
class frmGuarded : public QWidget {
    Q_OBJECT
public:
    explicit frmGuarded(QWidget *parent = nullptr);
    static int made; // how many were made since the last Reset
};

// frmOpener: a window anybody may open, whose button cmdOpen opens frmGuarded.
class frmOpener : public QWidget {
    Q_OBJECT
public:
    explicit frmOpener(QWidget *parent = nullptr);
    QPushButton *cmdOpen;
    void cmdOpen_Click();
};

// Registers frmGuarded, frmOpener, the dialog frmGuardedDialog (kDialogRight; each run is
// counted in dialogRuns) and frmBroken (anybody; its making throws, so opening it fails).
void RegisterTestModuleWindows(WindowCatalogue &catalogue);
// Takes them out of the catalogue again and zeroes the counts.
void UnregisterTestModuleWindows(WindowCatalogue &catalogue);

extern int dialogRuns;
extern QWidget *lastDialogParent;

} // namespace TestModule
