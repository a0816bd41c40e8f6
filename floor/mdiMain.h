#pragma once

#include "frmScanEmp.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace Ui {
class mdiMain;
}

namespace Barcode {

// The terminal's frame: every window of the terminal (the badge screen, the command screen, the windows
// of work) opens inside it, centred. Its File menu and toolbar carry the supervisor's commands, shown
// only while a supervisor's (or a locating employee's) command screen is open; Edit and Tools act on the
// text box in the active window; closing it ends the program.
// Stands on QMainWindow: the program's frame.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget *parent = nullptr);
    ~mdiMain() override;

    // The terminal's one main window while it exists; null before and after (and in most tests).
    static mdiMain *instance();

    QMdiArea *mdiArea() const;
    QToolBar *tbrMain() const;
    // A menu item (mnu...) or toolbar button (suspend, signout, locate, finish, separator, exit) by name.
    QAction *item(const QString &name) const;

    // Shows a window inside the client area, centred and in front (a window already inside only comes to
    // the front); it is deleted when it closes.
    void showInTerminal(QWidget *window);
    // The badge screen, in front and ready for a badge; made when there is none.
    frmScanEmp *showBadgeScreen();
    frmScanEmp *badgeScreen() const { return m_badgeScreen; }

    void showSupervisorTools(bool supervisor, bool locate);
    void showTerminalToolbar(bool shown);

    // The menu items and toolbar buttons.
    void mnuFileSuspendOper_Click();
    void mnuFileSignOutEmp_Click();
    void mnuFileLocate_Click();
    void mnuFileBarcodeScanner_Click();
    void mnuExit_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDelete_Click();
    void mnuSpellCheck_Click();
    void mnuHelpAbout_Click();
    void tbrMain_ButtonClick(const QString &key);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    QMdiSubWindow *addWindow(QWidget *window, Qt::WindowFlags frameFlags);
    void centreWindows();
    // Minimised: every window but the badge screen closes, so the terminal comes back at the badge.
    void closeWorkWindows();

    std::unique_ptr<Ui::mdiMain> ui;
    QHash<QString, QAction *> m_items;
    QPointer<frmScanEmp> m_badgeScreen;
    bool m_closing = false;
};

} // namespace Barcode
