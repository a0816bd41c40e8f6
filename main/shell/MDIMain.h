#pragma once

#include "ReportControl.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

namespace Ui {
class MDIMain;
}
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// The office program's main window: a frame whose workspace holds every module
// window, its menus, the toolbar of shortcut buttons and a status bar.
// Stands on QMainWindow: the program's frame.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget *parent = nullptr);
    ~MDIMain() override;

    QMdiArea *mdiArea() const;
    QToolBar *ToolBarMainMenu() const;
    QMenu *InventoryNewPopup() const;
    QMenu *mnuTravelPopup() const;

    // A menu item or sub-menu of the main window by its name (case ignored), or null.
    QAction *menuItem(const QString &name) const;

    // What a menu item that opens no window of the catalogue does when chosen (a program
    // start, an Edit command). An item whose right names a catalogue window opens that
    // window without a handler; an item with neither stays disabled whatever the rights
    // say, until the window it opens exists. A handler takes precedence over the catalogue.
    void setMenuHandler(const QString &itemName, std::function<void()> handler);
    // True when the item has a handler or opens a catalogue window.
    bool hasMenuHandler(const QString &itemName) const;

    // Closes every window of the workspace, each by its own closing rules; false when
    // one of them refused.
    bool closeChildWindows();

    // Enables the menu items by the logged-in user's rights and shows the parent
    // menus and toolbar buttons that go with them; the toolbar shows while it has a button.
    void SecureMenuObjects();

    // Toolbar buttons by their index 1..22; separators are 6, 10, 14, 17 and 21.
    QAction *toolbarButton(int index) const;
    void ToolBarMainMenu_ButtonClick(int index);

    void mnuFileLogin_Click();
    void mnuFileExit_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditDelete_Click();
    void mnuFileBarcode_Click();
    void mnuFileVorlo_Click();
    void mnuFileCribhall_Click();
    void mnuSpellCheck_Click();
    void mnuArrange_Click();
    void mnuCascade_Click();
    void mnuHelp32_Click();
    void mnuAbout_Click();
    // The traveler menu the job window pops up: the traveler of the job that window shows, with
    // or without the operation notes; nothing when no job window is open, it shows no job or it
    // is not browsing. The job is asked of the window by its name and printed by its key.
    void mnuTravel_Click();
    void mnuTravelwNotes_Click();
    // The report control the travelers preview through.
    ReportControl crp1;

signals:
    // File > Login: the program closes the windows and logs a user in again (ReLogin).
    void loginRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void fillWindowList();
    // Runs the item's handler, or opens its catalogue window. An exception escaping a
    // handler is shown to the user and logged.
    void runMenuItem(const QString &itemName);
    void printTraveler(bool withNotes);

    std::unique_ptr<Ui::MDIMain> ui;
    QHash<QString, QAction *> m_items; // lower-cased name -> item (sub-menus by their menu action)
    QHash<QString, std::function<void()>> m_handlers;
    QHash<int, QAction *> m_buttons;
    QList<QAction *> m_windowListActions;
};
