#include "MDIMain.h"

#include "CommandFailure.h"
#include "CurrentUser.h"
#include "EditCommands.h"
#include "Globals.h"
#include "Help.h"
#include "InventoryWindows.h"
#include "JobPrinting.h"
#include "ProgramStarts.h"
#include "RecordTarget.h"
#include "Rights.h"
#include "SpellChecker.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "WindowRegistry.h"
#include "ui_MDIMain.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QSet>

namespace {
struct ToolbarButton {
    int index;
    const char *tip;
    const char *item; // nullptr for a separator
};

// The toolbar by button index; each button stands for a menu item.
constexpr ToolbarButton kToolbar[] = {
    {1, "Estimate", "mnuFileEstimate"},
    {2, "Job", "mnuFileJob"},
    {3, "Schedule", "mnuSchedule"},
    {4, "Invoice", "mnuInvoice"},
    {5, "Time Management", "mnuFileTimeManagement"},
    {6, nullptr, nullptr},
    {7, "Request for Quotation", "mnuFileRequest"},
    {8, "Accounts Payable", "mnuAP"},
    {9, "Purchase Order", "mnuFilePurchaseOrder"},
    {10, nullptr, nullptr},
    {11, "Customer", "mnuFileCustomer"},
    {12, "Employee", "mnuFileEmployee"},
    {13, "Vendor/Contractor", "mnuFileVendor"},
    {14, nullptr, nullptr},
    {15, "Inventory", "mnuInventory"},
    {16, "Spare Parts", "mnuFileSpareParts"},
    {17, nullptr, nullptr},
    {18, "Barcode Time Tracking", "mnuFileBarcode"},
    {19, "Vorlo", "mnuFileVorlo"},
    {20, "Cribhall Manager", "mnuFileCribhall"},
    {21, nullptr, nullptr},
    {22, "History", "mnuHistory"},
};

// Each separator shows while any button of its group does.
struct SeparatorGroup {
    int separator, first, last;
};
constexpr SeparatorGroup kSeparators[] = {{6, 1, 5}, {10, 7, 9}, {14, 11, 13}, {17, 15, 16}, {21, 18, 20}};

// The menus whose items the rights govern; their own visibility follows their state.
const QStringList kRightsMenus = {QStringLiteral("mnuAddOns"), QStringLiteral("mnuOptionsTables"),
                                  QStringLiteral("mnuOptionsUtilities"), QStringLiteral("mnuOptions"),
                                  QStringLiteral("mnuOptionsReports")};

// The names of every item and sub-menu below a menu.
void collectItems(const QMenu *menu, QSet<QString> *names) {
    for (QAction *action : menu->actions()) {
        if (action->menu()) {
            names->insert(action->menu()->objectName().toLower());
            collectItems(action->menu(), names);
        } else if (!action->isSeparator()) {
            names->insert(action->objectName().toLower());
        }
    }
}

// The picture of each menu item that has an obvious one (a file of the icon theme the
// build puts in the resources); a toolbar button shows the picture of its menu item.
constexpr std::pair<const char *, const char *> kItemIcons[] = {
    {"mnuFileLogin", "system-switch-user"},
    {"mnuFileExit", "application-exit"},
    {"mnuEditCut", "edit-cut"},
    {"mnuEditCopy", "edit-copy"},
    {"mnuEditPaste", "edit-paste"},
    {"mnuEditDelete", "edit-delete"},
    {"mnuFileEstimate", "view-financial-budget"},
    {"mnuFileJob", "view-task"},
    {"mnuSchedule", "view-calendar-timeline"},
    {"mnuInvoice", "view-financial-category-income"},
    {"mnuFileTimeManagement", "chronometer"},
    {"mnuFileRequest", "mail-send"},
    {"mnuAP", "wallet-open"},
    {"mnuFilePurchaseOrder", "amarok_cart_view"},
    {"mnuFileCustomer", "user-identity"},
    {"mnuFileEmployee", "user-properties"},
    {"mnuFileVendor", "system-users"},
    {"mnuInventory", "package"},
    {"mnuFileSpareParts", "run-build-configure"},
    {"mnuFileBarcode", "view-barcode"},
    {"mnuFileVorlo", "chronometer-pause"},
    {"mnuFileCribhall", "tools"},
    {"mnuHistory", "view-history"},
    {"mnuUtilitiesChangePassword", "dialog-password"},
    {"mnuUtilitiesLoginSetup", "security-high"},
    {"mnuUtilitiesDMCompact", "server-database"},
    {"mnuUtilitiesSystemParameters", "configure"},
    {"mnuOptionsReportsConfigure", "document-properties"},
    {"mnuCreports", "office-report"},
    {"mnuSpellCheck", "tools-check-spelling"},
    {"mnuCascade", "window-duplicate"},
    {"mnuHelp32", "help-contents"},
    {"mnuAbout", "help-about"},
};
} // namespace

MDIMain::MDIMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MDIMain>()) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Tavex Project Manager"));
    WindowRegistry::instance().setMdiArea(ui->mdiArea);
    CentreOnScreen(this);

    for (QMenu *menu : findChildren<QMenu *>())
        if (!menu->objectName().isEmpty())
            m_items.insert(menu->objectName().toLower(), menu->menuAction());
    for (QAction *action : findChildren<QAction *>())
        if (action->objectName().startsWith(QLatin1String("mnu"), Qt::CaseInsensitive))
            m_items.insert(action->objectName().toLower(), action);
    // The pop-up menus are shown by other windows, never in the menu bar.
    ui->InventoryNewPopup->menuAction()->setVisible(false);
    ui->mnuTravelPopup->menuAction()->setVisible(false);

    const std::pair<const char *, void (MDIMain::*)()> handlers[] = {
        {"mnuFileLogin", &MDIMain::mnuFileLogin_Click},
        {"mnuFileExit", &MDIMain::mnuFileExit_Click},
        {"mnuEditCut", &MDIMain::mnuEditCut_Click},
        {"mnuEditCopy", &MDIMain::mnuEditCopy_Click},
        {"mnuEditPaste", &MDIMain::mnuEditPaste_Click},
        {"mnuEditDelete", &MDIMain::mnuEditDelete_Click},
        {"mnuFileBarcode", &MDIMain::mnuFileBarcode_Click},
        {"mnuFileVorlo", &MDIMain::mnuFileVorlo_Click},
        {"mnuFileCribhall", &MDIMain::mnuFileCribhall_Click},
        {"mnuSpellCheck", &MDIMain::mnuSpellCheck_Click},
        {"mnuArrange", &MDIMain::mnuArrange_Click},
        {"mnuCascade", &MDIMain::mnuCascade_Click},
        {"mnuHelp32", &MDIMain::mnuHelp32_Click},
        {"mnuAbout", &MDIMain::mnuAbout_Click},
        {"mnuTravel", &MDIMain::mnuTravel_Click},
        {"mnuTravelwNotes", &MDIMain::mnuTravelwNotes_Click},
    };
    for (const auto &[name, member] : handlers)
        setMenuHandler(QLatin1String(name), [this, member] { (this->*member)(); });
    // The inventory window's New popup: an entry whose dialog is not there yet has no handler and so
    // stays disabled.
    for (auto &[name, handler] : InventoryNewPopupHandlers())
        setMenuHandler(name, std::move(handler));
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QAction *action = it.value();
        if (action->menu() || action->isSeparator())
            continue;
        const QString name = it.key();
        connect(action, &QAction::triggered, this, [this, name] { runMenuItem(name); });
    }
    connect(ui->mnuWindow, &QMenu::aboutToShow, this, &MDIMain::fillWindowList);
    for (const auto &[item, icon] : kItemIcons)
        menuItem(QLatin1String(item))
            ->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    buildToolbar();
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

QMenu *MDIMain::InventoryNewPopup() const {
    return ui->InventoryNewPopup;
}

QMenu *MDIMain::mnuTravelPopup() const {
    return ui->mnuTravelPopup;
}

QAction *MDIMain::menuItem(const QString &name) const {
    return m_items.value(name.toLower());
}

void MDIMain::setMenuHandler(const QString &itemName, std::function<void()> handler) {
    m_handlers.insert(itemName.toLower(), std::move(handler));
}

bool MDIMain::hasMenuHandler(const QString &itemName) const {
    return m_handlers.contains(itemName.toLower()) ||
           !WindowCatalogue::instance().windowForMenuItem(itemName).isEmpty();
}

void MDIMain::runMenuItem(const QString &itemName) {
    // A failure ends the command, and the program goes on; the user is told what failed.
    if (auto handler = m_handlers.value(itemName.toLower())) {
        const QAction *item = menuItem(itemName);
        const QString caption = item ? item->text().remove(QLatin1Char('&')) : itemName;
        RunCommand(QStringLiteral("\"%1\"").arg(caption), handler);
        return;
    }
    // The catalogue checks the right and reports failures itself.
    const QString window = WindowCatalogue::instance().windowForMenuItem(itemName);
    if (!window.isEmpty())
        OpenWindow(window, this);
}

void MDIMain::buildToolbar() {
    for (const ToolbarButton &b : kToolbar) {
        QAction *action = nullptr;
        if (!b.item) {
            action = ui->ToolBarMainMenu->addSeparator();
        } else {
            action =
                ui->ToolBarMainMenu->addAction(menuItem(QLatin1String(b.item))->icon(), QLatin1String(b.tip));
            action->setToolTip(QLatin1String(b.tip));
            const int index = b.index;
            connect(action, &QAction::triggered, this, [this, index] { ToolBarMainMenu_ButtonClick(index); });
        }
        action->setObjectName(QStringLiteral("ToolBarMainMenuButton%1").arg(b.index));
        m_buttons.insert(b.index, action);
    }
}

QAction *MDIMain::toolbarButton(int index) const {
    return m_buttons.value(index);
}

void MDIMain::ToolBarMainMenu_ButtonClick(int index) {
    for (const ToolbarButton &b : kToolbar) {
        if (b.index != index || !b.item)
            continue;
        ui->ToolBarMainMenu->update();
        runMenuItem(QLatin1String(b.item));
    }
}

void MDIMain::SecureMenuObjects() {
    const QSqlDatabase db = MainDatabase();
    const bool admin = IsBuiltInAdministrator(db, CurrentUser);
    // A hidden action reads as disabled: show the rights menus again before their state
    // is worked out, or a menu hidden for one user would stay hidden for the next.
    for (const QString &menuName : kRightsMenus)
        if (QAction *menu = menuItem(menuName))
            menu->setVisible(true);

    // Which items the rights govern: those the catalogue names. A catalogue without
    // menu codes grants nothing: every item of the rights menus counts as secured.
    QSet<QString> secured;
    for (const QString &code : MenuCatalogue(db))
        secured.insert(code.toLower());
    if (secured.isEmpty())
        for (const QString &menuName : kRightsMenus)
            if (QAction *menu = menuItem(menuName))
                collectItems(menu->menu(), &secured);

    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        if (secured.contains(it.key()))
            it.value()->setEnabled(admin);
    if (!admin)
        for (const QString &code : GrantedMenuCodes(db, CurrentUserID, CurrentGroupID))
            if (QAction *item = m_items.value(code.toLower()); item && secured.contains(code.toLower()))
                item->setEnabled(true);

    // Items whose window does not exist yet stay unavailable to everybody.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        QAction *action = it.value();
        if (!action->menu() && !action->isSeparator() && !hasMenuHandler(it.key()))
            action->setEnabled(false);
    }

    // Whoever is logged in may change his own password, whatever the rights say; the menu
    // above the item opens for it, its other items keep their rights.
    if (!CurrentUser.isEmpty() && hasMenuHandler(QStringLiteral("mnuUtilitiesChangePassword")))
        for (const char *name : {"mnuUtilitiesChangePassword", "mnuOptionsUtilities"})
            if (QAction *item = menuItem(QLatin1String(name)))
                item->setEnabled(true);

    for (const QString &menuName : kRightsMenus)
        if (QAction *menu = menuItem(menuName))
            menu->setVisible(menu->isEnabled());
    if (QAction *security = menuItem(QStringLiteral("mnuUtilitiesLoginSetup")))
        security->setEnabled(admin && hasMenuHandler(QStringLiteral("mnuUtilitiesLoginSetup")));

    const auto enabled = [this](const char *name) {
        QAction *item = menuItem(QLatin1String(name));
        return item && item->isEnabled();
    };
    for (const ToolbarButton &b : kToolbar) {
        if (!b.item)
            continue;
        bool visible = enabled(b.item);
        if (b.index == 18 || b.index == 19)
            visible = visible && enabled("mnuExternal");
        m_buttons.value(b.index)->setVisible(visible);
    }
    for (const SeparatorGroup &g : kSeparators) {
        bool any = false;
        for (int i = g.first; i <= g.last; ++i)
            any = any || m_buttons.value(i)->isVisible();
        m_buttons.value(g.separator)->setVisible(any);
    }
    // A user without a single button gets no empty strip; the next user's buttons bring it back.
    bool anyButton = false;
    for (const ToolbarButton &b : kToolbar)
        anyButton = anyButton || (b.item && m_buttons.value(b.index)->isVisible());
    ui->ToolBarMainMenu->setVisible(anyButton);
}

bool MDIMain::closeChildWindows() {
    // Registered windows close by their own rules first; one that refuses (unsaved
    // changes the user wants to keep) stops here. Then whatever else the workspace
    // holds, such as report previews, which must not outlive the user who opened them.
    if (!WindowRegistry::instance().closeAll())
        return false;
    for (QMdiSubWindow *window : ui->mdiArea->subWindowList())
        if (!window->close())
            return false;
    return true;
}

void MDIMain::closeEvent(QCloseEvent *event) {
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MDIMain::mnuFileLogin_Click() {
    emit loginRequested();
}

void MDIMain::mnuFileExit_Click() {
    close();
}

void MDIMain::mnuEditCut_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditCut(box);
}

void MDIMain::mnuEditCopy_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditCopy(box);
}

void MDIMain::mnuEditPaste_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditPaste(box);
}

void MDIMain::mnuEditDelete_Click() {
    if (QWidget *box = FocusedTextBox(ui->mdiArea))
        EditDelete(box);
}

void MDIMain::mnuFileBarcode_Click() {
    StartBarcode(ProgramFolder);
}

void MDIMain::mnuFileVorlo_Click() {
    StartVorlo(ProgramFolder);
}

void MDIMain::mnuFileCribhall_Click() {
    StartCribhall(ProgramFolder);
}

void MDIMain::mnuSpellCheck_Click() {
    QWidget *box = FocusedTextBox(ui->mdiArea);
    if (box && !IsLockedTextBox(box))
        CheckSpelling(box);
}

void MDIMain::mnuArrange_Click() {
    // Lines the minimised windows up along the bottom of the workspace.
    const QRect area = ui->mdiArea->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow *w : ui->mdiArea->subWindowList()) {
        if (!w->isMinimized())
            continue;
        if (x > 0 && x + w->width() > area.width()) {
            x = 0;
            y -= w->height();
        }
        w->move(x, y - w->height() + 1);
        x += w->width();
    }
}

void MDIMain::mnuCascade_Click() {
    ui->mdiArea->cascadeSubWindows();
}

void MDIMain::mnuHelp32_Click() {
    ShowHelp(ProgramFolder);
}

void MDIMain::mnuAbout_Click() {
    OpenWindow(QStringLiteral("frmAbout"), this);
}

void MDIMain::mnuTravel_Click() {
    printTraveler(false);
}

void MDIMain::mnuTravelwNotes_Click() {
    printTraveler(true);
}

void MDIMain::printTraveler(bool withNotes) {
    // The traveler is the stored job's, by its key: a job being added or edited has none to print
    // yet, so the window must be browsing.
    const std::optional<RecordShown> job = RecordShownIn(QStringLiteral("frmJob"));
    if (job && job->browsing)
        PrintJobTraveler(crp1, job->key, withNotes);
}

void MDIMain::fillWindowList() {
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = ui->mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions << ui->mnuWindow->addSeparator();
    int n = 1;
    for (QMdiSubWindow *w : windows) {
        QAction *action = ui->mnuWindow->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        action->setCheckable(true);
        action->setChecked(w == ui->mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, ui->mdiArea, [this, w] { ui->mdiArea->setActiveSubWindow(w); });
        m_windowListActions << action;
    }
}
