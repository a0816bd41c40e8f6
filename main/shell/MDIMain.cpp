#include "MDIMain.h"

#include "WindowRegistry.h"
#include "ui_MDIMain.h"

#include <QCloseEvent>
#include <QScreen>

MDIMain::MDIMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MDIMain>()) {
    ui->setupUi(this);
    setCentralWidget(ui->mdiArea);
    WindowRegistry::instance().setMdiArea(ui->mdiArea);
    if (screen())
        move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    setWindowTitle(QStringLiteral("Tavex Project Manager"));
}

MDIMain::~MDIMain() {
    WindowRegistry::instance().setMdiArea(nullptr);
}

QMdiArea *MDIMain::mdiArea() const {
    return ui->mdiArea;
}

QToolBar *MDIMain::ToolBarMainMenu() const {
    return ui->ToolBarMainMenu;
}

void MDIMain::SecureMenuObjects() {
    // The menus and toolbar buttons arrive with the module windows; until then
    // there is nothing to secure.
}

void MDIMain::closeEvent(QCloseEvent *event) {
    // Child windows close by their own rules first; one that refuses (unsaved
    // changes the user wants to keep) keeps the program running.
    if (!WindowRegistry::instance().closeAll()) {
        event->ignore();
        return;
    }
    event->accept();
}
