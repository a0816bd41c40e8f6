#include "mdiMain.h"

#include "CribConfigReports.h"
#include "CribGlobals.h"
#include "CribQueryWindows.h"
#include "ListForms.h"
#include "WindowRegistry.h"
#include "frmSplash.h"
#include "frmTree.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVersionNumber>

namespace Crib {

namespace {

const QString kExplorerName = QStringLiteral("frmTree");

// "1.2.3" from the program's version, major, minor and revision.
QString versionText() {
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

} // namespace

mdiMain::mdiMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiMain"));
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_area);
    WindowRegistry::instance().setMdiArea(m_area);
    buildMenus();
    buildPopups();
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    QAction *tools = Toolbar1->addAction(QIcon(QStringLiteral(":/icons/tools.svg")), QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("Toolbar1Button1"));
    connect(tools, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(1); });
    resize(1000, 700);
}

mdiMain::~mdiMain() {
    if (WindowRegistry::instance().mdiArea() == m_area)
        WindowRegistry::instance().setMdiArea(nullptr);
}

QAction *mdiMain::addItem(QMenu *menu, const QString &name, const QString &caption) {
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

template <class Command> void mdiMain::onExplorer(Command command) {
    if (frmTree *tree = explorer())
        command(tree);
}

void mdiMain::buildMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(mnuFile, QStringLiteral("mnuFileTools"), QStringLiteral("&Tools")), &QAction::triggered,
            this, &mdiMain::mnuFileTools_Click);
    connect(addItem(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("&Exit")), &QAction::triggered,
            this, &QWidget::close);

    mnuTables = menuBar()->addMenu(QStringLiteral("&Tables"));
    mnuTables->setObjectName(QStringLiteral("mnuTables"));
    connect(addItem(mnuTables, QStringLiteral("mnuScrapReasons"), QStringLiteral("&Scrap Reasons")),
            &QAction::triggered, this, &mdiMain::mnuScrapReasons_Click);

    // The report windows come with the crib's reports; until then their items do nothing, as
    // Tools Out always does.
    mnuReports = menuBar()->addMenu(QStringLiteral("&Reports"));
    mnuReports->setObjectName(QStringLiteral("mnuReports"));
    addItem(mnuReports, QStringLiteral("mnuReportOut"), QStringLiteral("Tools &Out"));
    connect(addItem(mnuReports, QStringLiteral("mnuAllTools"), QStringLiteral("&All Tools")), &QAction::triggered,
            this, [this] { ShowAllToolsReport(this); });
    connect(addItem(mnuReports, QStringLiteral("mnuJunk"), QStringLiteral("&Junk Tools")), &QAction::triggered, this,
            [this] { ShowJunkToolsReport(this); });
    mnuReports->addSeparator();
    connect(addItem(mnuReports, QStringLiteral("mnuConfigure"), QStringLiteral("&Configure Reports")),
            &QAction::triggered, this, [] { ShowConfigReports(); });
}

void mdiMain::buildPopups() {
    auto popup = [this](QMenu *&menu, const QString &name, const QString &caption) {
        menu = new QMenu(caption, this);
        menu->setObjectName(name);
    };
    auto raise = [this](QAction *action, void (mdiMain::*signal)()) {
        connect(action, &QAction::triggered, this, signal);
    };
    auto command = [this](QAction *action, void (frmTree::*member)()) {
        connect(action, &QAction::triggered, this,
                [this, member] { onExplorer([member](frmTree *t) { (t->*member)(); }); });
    };

    popup(mnuTreePopType, QStringLiteral("mnuTreePopType"), QStringLiteral("TreePopType"));
    raise(addItem(mnuTreePopType, QStringLiteral("mnuAddToolType"), QStringLiteral("Add Type")),
          &mdiMain::TreeNewType);
    raise(addItem(mnuTreePopType, QStringLiteral("mnuNewToolinType"), QStringLiteral("Add Tool to Type")),
          &mdiMain::TreeNewTool);
    mnuTreePopType->addSeparator();
    command(addItem(mnuTreePopType, QStringLiteral("mnuEditToolType"), QStringLiteral("Edit Type")),
            &frmTree::cmdEdit_Click);
    mnuTreePopType->addSeparator();
    command(addItem(mnuTreePopType, QStringLiteral("mnuDeleteToolType"), QStringLiteral("Delete Type")),
            &frmTree::cmdDelete_Click);

    popup(mnuTreePopLoc, QStringLiteral("mnuTreePopLoc"), QStringLiteral("TreePopLoc"));
    raise(addItem(mnuTreePopLoc, QStringLiteral("mnuAddLocation"), QStringLiteral("Add Location")),
          &mdiMain::TreeNewLocation);
    raise(addItem(mnuTreePopLoc, QStringLiteral("mnuAddToolinLocation"),
                  QStringLiteral("Add Tool to Location")),
          &mdiMain::TreeNewTool);
    mnuTreePopLoc->addSeparator();
    command(addItem(mnuTreePopLoc, QStringLiteral("mnuEditLocation"), QStringLiteral("Edit Location")),
            &frmTree::cmdEdit_Click);
    mnuTreePopLoc->addSeparator();
    command(addItem(mnuTreePopLoc, QStringLiteral("mnuDeleteLocation"), QStringLiteral("Delete Location")),
            &frmTree::cmdDelete_Click);

    popup(mnuTreePopTool, QStringLiteral("mnuTreePopTool"), QStringLiteral("TreePopTool"));
    command(addItem(mnuTreePopTool, QStringLiteral("mnuCheckOut"), QStringLiteral("Check Out Tool")),
            &frmTree::BeginCheckOut);
    command(addItem(mnuTreePopTool, QStringLiteral("mnuCheckIn"), QStringLiteral("Check In Tool")),
            &frmTree::BeginCheckIn);
    command(addItem(mnuTreePopTool, QStringLiteral("mnuScrapTool"), QStringLiteral("Scrap Tool")),
            &frmTree::cmdScrapTool_Click);
    mnuTreePopTool->addSeparator();
    raise(addItem(mnuTreePopTool, QStringLiteral("mnuAddTool"), QStringLiteral("New Tool")),
          &mdiMain::TreeNewTool);
    command(addItem(mnuTreePopTool, QStringLiteral("mnuEditTool"), QStringLiteral("Edit Tool")),
            &frmTree::TreeEditTool);
    command(addItem(mnuTreePopTool, QStringLiteral("mnuDeleteTool"), QStringLiteral("Delete Tool")),
            &frmTree::TreeDeleteItems);

    popup(mnuTreeNew, QStringLiteral("mnuTreeNew"), QStringLiteral("TreeNew"));
    raise(addItem(mnuTreeNew, QStringLiteral("mnuTreeNewTool"), QStringLiteral("New Tool")),
          &mdiMain::TreeNewTool);
    mnuTreeNewType = addItem(mnuTreeNew, QStringLiteral("mnuTreeNewType"), QStringLiteral("New Type"));
    raise(mnuTreeNewType, &mdiMain::TreeNewType);
    mnuTreeNewLocation =
        addItem(mnuTreeNew, QStringLiteral("mnuTreeNewLocation"), QStringLiteral("New Location"));
    raise(mnuTreeNewLocation, &mdiMain::TreeNewLocation);

    popup(mnuListPopScrap, QStringLiteral("mnuListPopScrap"), QStringLiteral("ListPopScrap"));
    command(addItem(mnuListPopScrap, QStringLiteral("mnuRestore"), QStringLiteral("Restore")),
            &frmTree::BeginRestore);
    command(addItem(mnuListPopScrap, QStringLiteral("mnuDelete"), QStringLiteral("Delete")),
            &frmTree::cmdDelete_Click);

    popup(mnuTreePopScrap, QStringLiteral("mnuTreePopScrap"), QStringLiteral("TreePopScrap"));
    command(
        addItem(mnuTreePopScrap, QStringLiteral("mnuDeleteScrapType"), QStringLiteral("Delete Scrap Type")),
        &frmTree::cmdDelete_Click);

    popup(mnuListCheckIn, QStringLiteral("mnuListCheckIn"), QStringLiteral("ListPopCheckIn"));
    command(addItem(mnuListCheckIn, QStringLiteral("mnuCheckInTool"), QStringLiteral("Check In")),
            &frmTree::BeginCheckIn);
    command(addItem(mnuListCheckIn, QStringLiteral("mnuScrap"), QStringLiteral("Scrap")),
            &frmTree::cmdScrapTool_Click);
}

void mdiMain::setMainProgramPresent(bool present) {
    mnuTables->menuAction()->setVisible(!present);
    mnuReports->menuAction()->setVisible(!present);
}

void mdiMain::Load(bool showSplash) {
    std::unique_ptr<frmSplash> splash;
    if (showSplash) {
        splash = std::make_unique<frmSplash>();
        splash->showCentred();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(QStringLiteral("Tavex Crib Hall Manager Version ") + versionText());
    auto *tree = WindowRegistry::instance().open<frmTree>(kExplorerName);
    if (tree)
        tree->Startup(true, this, splash.get());
    QApplication::restoreOverrideCursor();
}

frmTree *mdiMain::explorer() const {
    return WindowRegistry::instance().find<frmTree>(kExplorerName);
}

int mdiMain::toolbarHeight() const {
    return Toolbar1 && Toolbar1->isVisible() ? Toolbar1->height() : 0;
}

void mdiMain::mnuFileTools_Click() {
    if (explorer())
        return;
    if (auto *tree = WindowRegistry::instance().open<frmTree>(kExplorerName))
        tree->Startup(false, this);
}

void mdiMain::mnuScrapReasons_Click() {
    WindowRegistry::instance().open<frmScrapReasons>(QStringLiteral("frmScrapReasons"));
}

void mdiMain::Toolbar1_ButtonClick(int index) {
    if (index == 1)
        mnuFileTools_Click();
}

} // namespace Crib
