#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace Crib {

class frmTree;
class frmSplash;

// The crib program's main window: the menus, the toolbar, the explorer's pop-up menus (never in the
// menu bar) and the three requests for something new that the explorer handles.
class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiMain(QWidget *parent = nullptr);
    ~mdiMain() override;

    // The Tables and Reports menus are the office program's when it lies beside the crib.
    void setMainProgramPresent(bool present);

    // The load: the splash window (when asked), the caption, the explorer with its progress.
    void Load(bool showSplash = true);

    QMdiArea *workspace() const { return m_area; }
    // The explorer when it is open; null otherwise.
    frmTree *explorer() const;
    // The height of the toolbar, which the explorer and the find window leave out when they centre.
    int toolbarHeight() const;

    void mnuFileTools_Click();
    void mnuScrapReasons_Click();
    void Toolbar1_ButtonClick(int index);

    QMenu *mnuFile = nullptr;
    QMenu *mnuTables = nullptr;
    QMenu *mnuReports = nullptr;
    QMenu *mnuTreePopType = nullptr;
    QMenu *mnuTreePopLoc = nullptr;
    QMenu *mnuTreePopTool = nullptr;
    QMenu *mnuTreeNew = nullptr;
    QMenu *mnuListPopScrap = nullptr;
    QMenu *mnuTreePopScrap = nullptr;
    QMenu *mnuListCheckIn = nullptr;
    QAction *mnuTreeNewType = nullptr;
    QAction *mnuTreeNewLocation = nullptr;
    QToolBar *Toolbar1 = nullptr;

signals:
    void TreeNewTool();
    void TreeNewType();
    void TreeNewLocation();

private:
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    void buildMenus();
    void buildPopups();
    // Runs an explorer command when the explorer is open.
    template <class Command> void onExplorer(Command command);

    QMdiArea *m_area = nullptr;
};

} // namespace Crib
