#include "mdiMain.h"

#include "EditCommands.h"
#include "FloorWindows.h"
#include "ProgramIcon.h"
#include "SpellChecker.h"
#include "TerminalMain.h"
#include "WindowPlacement.h"
#include "frmAbout.h"
#include "frmScanEmp.h"
#include "frmSignoutAll.h"
#include "frmSuspendAll.h"
#include "ui_mdiMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVersionNumber>

namespace Barcode {

namespace {

mdiMain *g_instance = nullptr;

// The toolbar's buttons: key (also the action's name), caption, tool tip, description (status line).
struct ToolbarButton {
    const char *key;
    const char *caption;
    const char *tip;
    const char *description;
};
constexpr ToolbarButton kButtons[] = {
    {"suspend", "Suspend All", "Suspend all operations", "Suspend All Operations"},
    {"signout", "Sign Out All", "Sign out all employees", "Sign Out All Employees"},
    {"locate", "Locate", "Locate a job to an operation", "Locate Job Operation"},
    {"finish", "Finish", "Mark an operation on a job as finished", ""},
    {"separator", nullptr, nullptr, nullptr},
    {"exit", "Exit", "Exit the program", "Exit Tavex Time Tracking"},
};

// A button wide enough for its caption under the picture.
constexpr int kButtonWidth = 62;

// The frame of a window of work: a caption and a close box, no resizing buttons.
constexpr Qt::WindowFlags kWorkFrame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// The badge screen is the terminal's idle state: nothing closes it but an accepted badge.
constexpr Qt::WindowFlags kBadgeFrame = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QString mainTitle() {
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(TAVEX_VERSION));
    return QStringLiteral("Tavex Time Tracking - Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

} // namespace

mdiMain::mdiMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::mdiMain>()) {
    ui->setupUi(this);
    setCentralWidget(ui->mdiArea);
    setWindowTitle(mainTitle());
    ui->mdiArea->setBackground(QColor(128, 128, 128));
    // The client area also changes size when the toolbar comes and goes: the windows stay centred.
    ui->mdiArea->viewport()->installEventFilter(this);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (window && m_badgeScreen && window->widget() == m_badgeScreen)
            m_badgeScreen->activate();
    });
    buildMenus();
    buildToolbar();
    // Only an employee's command screen shows the toolbar and the supervisor's items.
    showSupervisorTools(false, false);
    ui->tbrMain->hide();
    g_instance = this;
}

mdiMain::~mdiMain() {
    if (g_instance == this)
        g_instance = nullptr;
    // The windows inside go first, while the frame they may still ask for is whole.
    m_closing = true;
    for (QMdiSubWindow *window : ui->mdiArea->subWindowList())
        delete window;
}

mdiMain *mdiMain::instance() {
    return g_instance;
}

QMdiArea *mdiMain::mdiArea() const {
    return ui->mdiArea;
}

QToolBar *mdiMain::tbrMain() const {
    return ui->tbrMain;
}

QAction *mdiMain::item(const QString &name) const {
    return m_items.value(name);
}

void mdiMain::buildMenus() {
    QMenuBar *bar = menuBar();
    const auto menu = [this, bar](const char *name, const QString &caption) {
        QMenu *added = bar->addMenu(caption);
        added->setObjectName(QLatin1String(name));
        m_items.insert(QLatin1String(name), added->menuAction());
        return added;
    };
    const auto action = [this](QMenu *in, const char *name, const QString &caption,
                               void (mdiMain::*handler)()) {
        QAction *added = in->addAction(caption);
        added->setObjectName(QLatin1String(name));
        if (handler)
            connect(added, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        m_items.insert(QLatin1String(name), added);
        return added;
    };
    const auto separator = [this](QMenu *in, const char *name) {
        QAction *added = in->addSeparator();
        added->setObjectName(QLatin1String(name));
        m_items.insert(QLatin1String(name), added);
    };

    QMenu *file = menu("mnuFile", QStringLiteral("&File "));
    action(file, "mnuFileSuspendOper", QStringLiteral("&Suspend All Operations"),
           &mdiMain::mnuFileSuspendOper_Click);
    action(file, "mnuFileSignOutEmp", QStringLiteral("Sign-&out All Employees"),
           &mdiMain::mnuFileSignOutEmp_Click);
    action(file, "mnuFileLocate", QStringLiteral("&Locate"), &mdiMain::mnuFileLocate_Click);
    QAction *scanner = action(file, "mnuFileBarcodeScanner", QStringLiteral("&Enable Barcode Scanner"),
                              &mdiMain::mnuFileBarcodeScanner_Click);
    scanner->setCheckable(true);
    scanner->setChecked(ScannerEnabled);
    separator(file, "mnuFileSpacer");
    action(file, "mnuExit", QStringLiteral("E&xit"), &mdiMain::mnuExit_Click);

    QMenu *edit = menu("mnuEdit", QStringLiteral("&Edit"));
    action(edit, "mnuEditCut", QStringLiteral("&Cut"), &mdiMain::mnuEditCut_Click);
    action(edit, "mnuEditCopy", QStringLiteral("&Copy"), &mdiMain::mnuEditCopy_Click);
    action(edit, "mnuEditPaste", QStringLiteral("&Paste"), &mdiMain::mnuEditPaste_Click);
    action(edit, "mnuEditDelete", QStringLiteral("&Delete"), &mdiMain::mnuEditDelete_Click);

    QMenu *tools = menu("mnuTools", QStringLiteral("&Tools"));
    action(tools, "mnuSpellCheck", QStringLiteral("&Spelling..."), &mdiMain::mnuSpellCheck_Click)
        ->setShortcut(QKeySequence(Qt::Key_F7));

    QMenu *help = menu("mnuHelp", QStringLiteral("&Help"));
    action(help, "mnuHelpContents", QStringLiteral("&Contents"), &mdiMain::mnuHelpAbout_Click);
    action(help, "mnuHelpHow", QStringLiteral("&How to Use Help"), &mdiMain::mnuHelpAbout_Click);
    separator(help, "mnuHelpSpacer");
    action(help, "mnuHelpAbout", QStringLiteral("&About"), &mdiMain::mnuHelpAbout_Click);
}

void mdiMain::buildToolbar() {
    for (const ToolbarButton &button : kButtons) {
        const QString key = QLatin1String(button.key);
        QAction *added = nullptr;
        if (!button.caption) {
            added = ui->tbrMain->addSeparator();
        } else {
            // imgList: each button shows the picture of its own key.
            added = ui->tbrMain->addAction(QIcon(QStringLiteral(":/floor-icons/%1.svg").arg(key)),
                                           QLatin1String(button.caption));
            added->setToolTip(QLatin1String(button.tip));
            added->setStatusTip(QLatin1String(button.description));
            connect(added, &QAction::triggered, this, [this, key] { tbrMain_ButtonClick(key); });
            if (QWidget *shown = ui->tbrMain->widgetForAction(added))
                shown->setMinimumWidth(kButtonWidth);
        }
        added->setObjectName(key);
        m_items.insert(key, added);
    }
}

void mdiMain::showSupervisorTools(bool supervisor, bool locate) {
    for (const char *name :
         {"mnuFileSuspendOper", "mnuFileSignOutEmp", "mnuFileSpacer", "suspend", "signout", "finish"})
        m_items.value(QLatin1String(name))->setVisible(supervisor);
    for (const char *name : {"mnuFileLocate", "locate"})
        m_items.value(QLatin1String(name))->setVisible(locate);
    m_items.value(QStringLiteral("separator"))->setVisible(supervisor || locate);
}

void mdiMain::showTerminalToolbar(bool shown) {
    ui->tbrMain->setVisible(shown);
}

QMdiSubWindow *mdiMain::addWindow(QWidget *window, Qt::WindowFlags frameFlags) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The size the window asked for (or its natural size) is the size of what the frame holds.
    const QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    QMdiSubWindow *frame = ui->mdiArea->addSubWindow(window, frameFlags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A frame without an icon of its own would show the toolkit's logo.
    frame->setWindowIcon(ProgramIcon());
    // A window that closes itself takes its frame along, once it is gone (queued: a frame being
    // deleted deletes the window too, and must not be called back from its own destructor).
    connect(
        window, &QObject::destroyed, frame, [frame] { frame->close(); }, Qt::QueuedConnection);
    frame->adjustSize();
    frame->resize(frame->size() - window->size() + wanted.expandedTo(window->minimumSizeHint()));
    CentreInWorkspace(window);
    return frame;
}

void mdiMain::showInTerminal(QWidget *window) {
    if (m_closing) {
        window->deleteLater();
        return;
    }
    // A window already inside only comes to the front.
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (!frame || frame->mdiArea() != ui->mdiArea)
        frame = addWindow(window, kWorkFrame);
    frame->show();
    frame->raise();
    ui->mdiArea->setActiveSubWindow(frame);
}

frmScanEmp *mdiMain::showBadgeScreen() {
    if (m_closing)
        return nullptr;
    // A badge screen that has closed (an accepted badge) is on its way out: a new one takes its place.
    if (m_badgeScreen && m_badgeScreen->isHidden())
        m_badgeScreen = nullptr;
    if (!m_badgeScreen) {
        m_badgeScreen = new frmScanEmp;
        m_badgeScreen->setObjectName(QStringLiteral("frmScanEmp"));
        addWindow(m_badgeScreen, kBadgeFrame);
    }
    auto *frame = qobject_cast<QMdiSubWindow *>(m_badgeScreen->parentWidget());
    frame->show();
    frame->raise();
    ui->mdiArea->setActiveSubWindow(frame);
    m_badgeScreen->activate();
    return m_badgeScreen;
}

void mdiMain::centreWindows() {
    for (QMdiSubWindow *frame : ui->mdiArea->subWindowList())
        if (frame->widget() && !(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            CentreInWorkspace(frame->widget());
}

void mdiMain::closeWorkWindows() {
    CloseCommandScreen();
    for (QMdiSubWindow *frame : ui->mdiArea->subWindowList())
        if (!m_badgeScreen || frame->widget() != m_badgeScreen)
            frame->close();
    showBadgeScreen();
}

void mdiMain::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    // A window under a modal prompt (a supervisor's badge, a question) is still in the middle of its
    // command: closing it would delete it under the prompt, so the windows stay while a prompt is open.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_closing &&
        !QApplication::activeModalWidget())
        closeWorkWindows();
}

void mdiMain::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    centreWindows();
}

bool mdiMain::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->mdiArea->viewport() && event->type() == QEvent::Resize)
        centreWindows();
    return QMainWindow::eventFilter(watched, event);
}

void mdiMain::closeEvent(QCloseEvent *event) {
    // Ending the program asks nothing and checks nothing: every window of the terminal simply goes.
    m_closing = true;
    CloseHoldMessage();
    for (QMdiSubWindow *frame : ui->mdiArea->subWindowList())
        delete frame;
    event->accept();
}

// ---- File menu and toolbar -------------------------------------------------------------------

void mdiMain::mnuFileSuspendOper_Click() {
    SetCommandScreenIdleTimer(false);
    frmSuspendAll::startUp(this);
    // The badge screen comes to the front for the next employee; the supervisor's command screen
    // stays behind it until it is closed or times out. Going behind switches its idle timer off, so
    // the timer is switched on after that.
    showBadgeScreen();
    SetCommandScreenIdleTimer(true);
}

void mdiMain::mnuFileSignOutEmp_Click() {
    SetCommandScreenIdleTimer(false);
    frmSignoutAll::startUp(this);
    CloseCommandScreen();
    showBadgeScreen();
}

void mdiMain::mnuFileLocate_Click() {
    SetCommandScreenIdleTimer(false);
    OpenLocateOperation(0);
    SetCommandScreenIdleTimer(true);
}

void mdiMain::mnuFileBarcodeScanner_Click() {
    ScannerEnabled = !ScannerEnabled;
    m_items.value(QStringLiteral("mnuFileBarcodeScanner"))->setChecked(ScannerEnabled);
}

void mdiMain::mnuExit_Click() {
    close();
}

void mdiMain::tbrMain_ButtonClick(const QString &key) {
    SetCommandScreenIdleTimer(false);
    if (key == QLatin1String("suspend") || key == QLatin1String("signout")) {
        const bool done =
            key == QLatin1String("suspend") ? frmSuspendAll::startUp(this) : frmSignoutAll::startUp(this);
        if (done)
            CloseCommandScreen();
        else
            SetCommandScreenIdleTimer(true); // the supervisor said No: the screen goes on as before
    } else if (key == QLatin1String("locate")) {
        OpenLocateOperation(0);
        SetCommandScreenIdleTimer(true);
    } else if (key == QLatin1String("finish")) {
        OpenFinishOperation();
        SetCommandScreenIdleTimer(true);
    } else if (key == QLatin1String("exit")) {
        close();
    }
}

// ---- Edit, Tools and Help ----------------------------------------------------------------------

void mdiMain::mnuEditCut_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditCut(box);
}

void mdiMain::mnuEditCopy_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditCopy(box);
}

void mdiMain::mnuEditPaste_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditPaste(box);
}

void mdiMain::mnuEditDelete_Click() {
    // The terminal's Delete is there for the menu's shape; it changes nothing.
}

void mdiMain::mnuSpellCheck_Click() {
    QWidget *box = FocusedTextBox(ui->mdiArea);
    if (box && !IsLockedTextBox(box))
        CheckSpelling(box);
}

void mdiMain::mnuHelpAbout_Click() {
    frmAbout about(this);
    about.exec();
}

} // namespace Barcode
