#include "CurrentUser.h"
#include "EditCommands.h"
#include "Globals.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "TavexMain.h"
#include "TestModule.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmConfigReports.h"
#include "frmCreports.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <stdexcept>

namespace {
// A child window that may refuse to close, as a record window with unsaved changes does.
class ChildWindow : public QWidget {
public:
    bool refuseClose = false;
    QLineEdit *box = new QLineEdit(this);
    QComboBox *combo = new QComboBox(this);
    ChildWindow() {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(combo);
        combo->setEditable(true);
    }

protected:
    void closeEvent(QCloseEvent *event) override {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

const QStringList kRightsItems = {"mnuHistory",
                                  "mnuFileCribhall",
                                  "mnuFileEstimate",
                                  "mnuFileJob",
                                  "mnuSchedule",
                                  "mnuInvoice",
                                  "mnuFileTimeManagement",
                                  "mnuFileRequest",
                                  "mnuAP",
                                  "mnuFilePurchaseOrder",
                                  "mnuFileCustomer",
                                  "mnuFileEmployee",
                                  "mnuFileVendor",
                                  "mnuInventory",
                                  "mnuFileSpareParts",
                                  "mnuFileVorlo",
                                  "mnuFileBarcode",
                                  "mnuImportEmp",
                                  "mnuTablesOperations",
                                  "mnuStates",
                                  "mnuCountry",
                                  "mnuUtilitiesChangePassword",
                                  "mnuUtilitiesLoginSetup",
                                  "mnuUtilitiesDMCompact",
                                  "mnuUtilitiesSystemParameters",
                                  "mnuOptionsReportsConfigure",
                                  "mnuCreports"};
} // namespace

// The main window: rights on menus and toolbar, the toolbar's buttons, the windows of the
// catalogue behind them, failing commands, the Edit commands and closing.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusAndToolbarFollowRights_data();
    void menusAndToolbarFollowRights();
    void itemsWithoutWindowStayDisabled();
    void toolbarShowsOnlyWithButtons();
    void toolbarButtonsShowTheirItemsPictures();
    void menuItemsShowPictures_data();
    void menuItemsShowPictures();
    void toolbarButtonRunsItsMenuItem_data();
    void toolbarButtonRunsItsMenuItem();
    void editCommandsRespectLockedBoxes_data();
    void editCommandsRespectLockedBoxes();
    void editCommandsIgnoreOtherControls();
    void exitAsksChildWindowsFirst();
    void closingChildWindowsTakesPreviewsToo();
    void securedParentMenuComesBackForTheNextUser();
    void popupMenusAreHidden();
    void loginItemAsksForALogin();
    void catalogueWindowFollowsItsRight_data();
    void catalogueWindowFollowsItsRight();
    void rightWithdrawnAfterLoginIsRefused();
    void failureOfAMenuItemIsShownAndLogged_data();
    void failureOfAMenuItemIsShownAndLogged();
    void shellWindowsOpenFromTheirMenus();

private:
    // Pretends every menu item has its window, so the rights alone decide.
    void wireEveryItem();
    // Logs in a new user of a new group that holds the codes.
    void logInWith(const QStringList &groupCodes, const QString &userId = QStringLiteral("op"));
    void logInAsAdministrator();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MDIMain> m_main;
    QStringList m_ran;
};

void TestMainWindow::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    RegisterOfficeWindows(WindowCatalogue::instance());
    m_main = std::make_unique<MDIMain>();
    SetMainWindow(m_main.get());
    m_main->show();
    m_ran.clear();
}

void TestMainWindow::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestModule::UnregisterTestModuleWindows(WindowCatalogue::instance());
    WindowCatalogue::instance().remove(QStringLiteral("frmFailing"));
    SetMainWindow(nullptr);
    m_main.reset();
    m_folder.reset();
}

void TestMainWindow::wireEveryItem() {
    for (const QString &name : kRightsItems)
        m_main->setMenuHandler(name, [this, name] { m_ran << name; });
}

void TestMainWindow::logInWith(const QStringList &groupCodes, const QString &userId) {
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), groupCodes);
    const qint32 user = m_folder->addUser(userId, QStringLiteral("Operator"), QStringLiteral("pw"), group);
    SetCurrentUser(userId, user, group);
    m_main->SecureMenuObjects();
}

void TestMainWindow::logInAsAdministrator() {
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_main->SecureMenuObjects();
}

void TestMainWindow::menusAndToolbarFollowRights_data() {
    QTest::addColumn<QString>("who"); // admin, user, nobody (before login)
    QTest::addColumn<QStringList>("groupCodes");
    QTest::addColumn<QStringList>("userCodes");
    QTest::addColumn<QString>("catalogue");   // as seeded, empty, capitals
    QTest::addColumn<QStringList>("enabled"); // the rights items expected enabled
    QTest::addColumn<QList<int>>("buttons");  // toolbar buttons and separators expected visible

    const QList<int> everyButton{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    QTest::newRow("administrator with no rows")
        << "admin" << QStringList() << QStringList() << "seeded" << kRightsItems << everyButton;
    QTest::newRow("group holds only the job item")
        << "user" << QStringList{"mnuFileJob"} << QStringList() << "seeded" << QStringList{"mnuFileJob", "mnuUtilitiesChangePassword"}
        << QList<int>{2, 6};
    QTest::newRow("user and group codes add up")
        << "user" << QStringList{"mnuFileCustomer"} << QStringList{"mnuHistory", "mnuFileCribhall"}
        << "seeded" << QStringList{"mnuHistory", "mnuFileCribhall", "mnuFileCustomer", "mnuUtilitiesChangePassword"}
        << QList<int>{11, 14, 20, 21, 22};
    QTest::newRow("terminal and tray buttons need the External menu")
        << "user" << QStringList{"mnuFileBarcode", "mnuFileVorlo"} << QStringList() << "seeded"
        << QStringList{"mnuFileVorlo", "mnuFileBarcode", "mnuUtilitiesChangePassword"} << QList<int>{};
    QTest::newRow("with the External menu they show")
        << "user" << QStringList{"mnuFileBarcode", "mnuExternal"} << QStringList() << "seeded"
        << QStringList{"mnuFileBarcode", "mnuUtilitiesChangePassword"} << QList<int>{18, 21};
    QTest::newRow("security setup is the administrator's alone")
        << "user" << QStringList{"mnuUtilitiesLoginSetup", "mnuUtilitiesChangePassword"} << QStringList()
        << "seeded" << QStringList{"mnuUtilitiesChangePassword"} << QList<int>{};
    QTest::newRow("codes in capitals still secure their items")
        << "user" << QStringList{"MNUFILEJOB"} << QStringList() << "capitals" << QStringList{"mnuFileJob", "mnuUtilitiesChangePassword"}
        << QList<int>{2, 6};
    QTest::newRow("empty catalogue grants nothing but the own password")
        << "user" << QStringList() << QStringList() << "empty" << QStringList{"mnuUtilitiesChangePassword"}
        << QList<int>{};
    QTest::newRow("empty catalogue leaves the administrator everything")
        << "admin" << QStringList() << QStringList() << "empty" << kRightsItems << everyButton;
    QTest::newRow("before the first login")
        << "nobody" << QStringList() << QStringList() << "seeded" << QStringList() << QList<int>{};
}

void TestMainWindow::menusAndToolbarFollowRights() {
    QFETCH(QString, who);
    QFETCH(QStringList, groupCodes);
    QFETCH(QStringList, userCodes);
    QFETCH(QString, catalogue);
    QFETCH(QStringList, enabled);
    QFETCH(QList<int>, buttons);
    if (catalogue == QLatin1String("empty"))
        m_folder->exec(QStringLiteral("DELETE FROM SecurityObjects WHERE SecurityCode LIKE 'mnu%'"));
    if (catalogue == QLatin1String("capitals"))
        m_folder->exec(QStringLiteral("UPDATE SecurityObjects SET SecurityCode = upper(SecurityCode)"));
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), groupCodes);
    const qint32 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Operator"), QStringLiteral("pw"), group);
    for (const QString &code : userCodes)
        m_folder->grantUser(user, code);
    if (who == QLatin1String("admin")) {
        CurrentUser = m_folder->builtInUserId().toUpper();
    } else if (who == QLatin1String("user")) {
        CurrentUser = QStringLiteral("op");
        CurrentUserID = user;
        CurrentGroupID = group;
    }
    m_main->setMenuHandler(QStringLiteral("mnuUtilitiesLoginSetup"), [] {});
    wireEveryItem();
    m_main->SecureMenuObjects();

    QStringList actual;
    for (const QString &name : kRightsItems)
        if (m_main->menuItem(name)->isEnabled())
            actual << name;
    QCOMPARE(actual, enabled);
    QList<int> visible;
    for (int i = 1; i <= 22; ++i)
        if (m_main->toolbarButton(i)->isVisible())
            visible << i;
    QCOMPARE(visible, buttons);
    // Menus outside the rights are always there.
    QVERIFY(m_main->menuItem(QStringLiteral("mnuFileLogin"))->isEnabled());
    QVERIFY(m_main->menuItem(QStringLiteral("mnuEditCopy"))->isEnabled());
    QVERIFY(m_main->menuItem(QStringLiteral("mnuAddOns"))->isVisible());
}

void TestMainWindow::itemsWithoutWindowStayDisabled() {
    // A module whose window is not part of the program: the schedule taken out for the test.
    QVERIFY(WindowCatalogue::instance().remove(QStringLiteral("frmSchedule")));
    CurrentUser = m_folder->builtInUserId();
    m_main->SecureMenuObjects();
    // Even the administrator cannot choose a module whose window is not there.
    QVERIFY(!m_main->menuItem(QStringLiteral("mnuSchedule"))->isEnabled());
    QVERIFY(!m_main->toolbarButton(3)->isVisible());
    QVERIFY(m_main->toolbarButton(15)->isVisible()); // the inventory window is there
    QVERIFY(m_main->toolbarButton(16)->isVisible()); // the spare-parts window is there
    QVERIFY(m_main->toolbarButton(17)->isVisible()); // the separator of their group
    QVERIFY(m_main->toolbarButton(9)->isVisible());   // the purchase-order window is there
    QVERIFY(m_main->toolbarButton(10)->isVisible());
    QVERIFY(m_main->menuItem(QStringLiteral("mnuUtilitiesLoginSetup"))->isEnabled()); // its window is there
    QVERIFY(m_main->menuItem(QStringLiteral("mnuFileBarcode"))->isEnabled());
    QVERIFY(m_main->toolbarButton(18)->isVisible());
    QVERIFY(m_main->toolbarButton(21)->isVisible());
}

void TestMainWindow::toolbarShowsOnlyWithButtons() {
    wireEveryItem();
    const auto toolbarHidden = [this] { return m_main->ToolBarMainMenu()->isHidden(); };
    logInWith({QStringLiteral("mnuTablesOperations")}, QStringLiteral("clerk")); // no right with a button
    QVERIFY(toolbarHidden());
    logInWith({QStringLiteral("mnuHistory")}, QStringLiteral("planner")); // the button outside any group
    QVERIFY(!toolbarHidden());
    QVERIFY(m_main->ToolBarMainMenu()->isVisible());
    logInWith({}, QStringLiteral("guest"));
    QVERIFY(toolbarHidden());
    logInWith({QStringLiteral("mnuFileJob")}, QStringLiteral("foreman"));
    QVERIFY(!toolbarHidden());
}

void TestMainWindow::toolbarButtonsShowTheirItemsPictures() {
    const QList<int> separators{6, 10, 14, 17, 21};
    QSet<QByteArray> seen;
    for (int i = 1; i <= 22; ++i) {
        if (separators.contains(i))
            continue;
        const QIcon icon = m_main->toolbarButton(i)->icon();
        const QImage image = icon.pixmap(32, 32).toImage();
        QVERIFY2(!image.isNull(), qPrintable(QStringLiteral("button %1 has no picture").arg(i)));
        // Each button tells its module apart by its picture.
        const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        QVERIFY2(!seen.contains(pixels), qPrintable(QStringLiteral("button %1 repeats a picture").arg(i)));
        seen.insert(pixels);
    }
    // The menu item a button stands for shows the same picture.
    QCOMPARE(m_main->toolbarButton(20)->icon().cacheKey(),
             m_main->menuItem(QStringLiteral("mnuFileCribhall"))->icon().cacheKey());
}

void TestMainWindow::menuItemsShowPictures_data() {
    QTest::addColumn<QString>("item");
    for (const char *item :
         {"mnuFileLogin", "mnuFileExit", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditDelete",
          "mnuUtilitiesChangePassword", "mnuUtilitiesLoginSetup", "mnuUtilitiesDMCompact",
          "mnuUtilitiesSystemParameters", "mnuOptionsReportsConfigure", "mnuCreports", "mnuSpellCheck",
          "mnuCascade", "mnuHelp32", "mnuAbout"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

void TestMainWindow::menuItemsShowPictures() {
    QFETCH(QString, item);
    // A picture missing from the resources leaves the item without one.
    const QIcon icon = m_main->menuItem(item)->icon();
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(16, 16).isNull());
}

void TestMainWindow::toolbarButtonRunsItsMenuItem_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("item");
    QTest::newRow("estimate") << 1 << "mnuFileEstimate";
    QTest::newRow("accounts payable") << 8 << "mnuAP";
    QTest::newRow("terminal") << 18 << "mnuFileBarcode";
    QTest::newRow("tray program") << 19 << "mnuFileVorlo";
    QTest::newRow("tool crib") << 20 << "mnuFileCribhall";
    QTest::newRow("history") << 22 << "mnuHistory";
    QTest::newRow("separator") << 6 << "";
    QTest::newRow("last separator") << 21 << "";
    QTest::newRow("below the range") << 0 << "";
    QTest::newRow("above the range") << 23 << "";
}

void TestMainWindow::toolbarButtonRunsItsMenuItem() {
    QFETCH(int, index);
    QFETCH(QString, item);
    wireEveryItem();
    m_main->ToolBarMainMenu_ButtonClick(index);
    QCOMPARE(m_ran, item.isEmpty() ? QStringList() : QStringList{item});
    if (!item.isEmpty()) {
        m_ran.clear();
        m_main->menuItem(item)->trigger(); // the menu item runs the very same action
        QCOMPARE(m_ran, QStringList{item});
    }
}

void TestMainWindow::editCommandsRespectLockedBoxes_data() {
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");      // box text after the command
    QTest::addColumn<QString>("clipboard"); // clipboard after the command
    // The box holds "Drill Press" with "Press" selected; the clipboard holds "Lathe".
    QTest::newRow("copy") << false << "mnuEditCopy"
                          << "Drill Press"
                          << "Press";
    QTest::newRow("cut") << false << "mnuEditCut"
                         << "Drill "
                         << "Press";
    QTest::newRow("paste") << false << "mnuEditPaste"
                           << "Drill Lathe"
                           << "Lathe";
    QTest::newRow("delete") << false << "mnuEditDelete"
                            << "Drill "
                            << "Lathe";
    QTest::newRow("locked copy") << true << "mnuEditCopy"
                                 << "Drill Press"
                                 << "Press";
    QTest::newRow("locked cut") << true << "mnuEditCut"
                                << "Drill Press"
                                << "Lathe";
    QTest::newRow("locked paste") << true << "mnuEditPaste"
                                  << "Drill Press"
                                  << "Lathe";
    QTest::newRow("locked delete") << true << "mnuEditDelete"
                                   << "Drill Press"
                                   << "Lathe";
}

void TestMainWindow::editCommandsRespectLockedBoxes() {
    QFETCH(bool, locked);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    auto *child = static_cast<ChildWindow *>(
        WindowRegistry::instance().open(QStringLiteral("frmEditTest"), [] { return new ChildWindow; }));
    QVERIFY(child);
    QApplication::setActiveWindow(m_main.get());
    m_main->mdiArea()->setActiveSubWindow(m_main->mdiArea()->subWindowList().first());
    child->box->setText(QStringLiteral("Drill Press"));
    child->box->setReadOnly(locked);
    child->box->setFocus();
    child->box->setSelection(6, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("Lathe"));
    QCOMPARE(FocusedTextBox(m_main->mdiArea()), child->box);
    m_main->menuItem(command)->trigger();
    QCOMPARE(child->box->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestMainWindow::editCommandsIgnoreOtherControls() {
    auto *child = static_cast<ChildWindow *>(
        WindowRegistry::instance().open(QStringLiteral("frmEditTest"), [] { return new ChildWindow; }));
    QApplication::setActiveWindow(m_main.get());
    m_main->mdiArea()->setActiveSubWindow(m_main->mdiArea()->subWindowList().first());
    child->combo->setEditText(QStringLiteral("Mill"));
    child->combo->setFocus();
    child->combo->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Lathe"));
    QCOMPARE(FocusedTextBox(m_main->mdiArea()), nullptr);
    m_main->mnuEditCut_Click();
    m_main->mnuEditPaste_Click();
    QCOMPARE(child->combo->currentText(), QStringLiteral("Mill"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lathe"));
}

void TestMainWindow::exitAsksChildWindowsFirst() {
    auto *child = static_cast<ChildWindow *>(
        WindowRegistry::instance().open(QStringLiteral("frmUnsaved"), [] { return new ChildWindow; }));
    child->refuseClose = true;
    m_main->mnuFileExit_Click();
    QVERIFY(m_main->isVisible()); // the window with unsaved changes kept the program open
    QVERIFY(WindowRegistry::instance().isOpen(QStringLiteral("frmUnsaved")));
    child->refuseClose = false;
    m_main->mnuFileExit_Click();
    QVERIFY(!m_main->isVisible());
    QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmUnsaved")));
}

void TestMainWindow::closingChildWindowsTakesPreviewsToo() {
    // A report preview lives in the workspace without the registry; a new login must
    // not leave it to the next user.
    auto *preview = new QLabel(QStringLiteral("preview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    m_main->mdiArea()->addSubWindow(preview)->show();
    auto *child = static_cast<ChildWindow *>(
        WindowRegistry::instance().open(QStringLiteral("frmUnsaved"), [] { return new ChildWindow; }));
    child->refuseClose = true;
    QVERIFY(!m_main->closeChildWindows());
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
    child->refuseClose = false;
    QVERIFY(m_main->closeChildWindows());
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 0);
}

void TestMainWindow::securedParentMenuComesBackForTheNextUser() {
    m_folder->exec(QStringLiteral("INSERT INTO SecurityObjects (ObjectName, SecurityCode, DisplayOrder) "
                                  "VALUES ('Reports', 'mnuOptionsReports', 1)"));
    wireEveryItem();
    m_main->SecureMenuObjects(); // nobody logged in: the secured menu disappears
    QVERIFY(!m_main->menuItem(QStringLiteral("mnuOptionsReports"))->isVisible());
    CurrentUser = m_folder->builtInUserId();
    m_main->SecureMenuObjects();
    QVERIFY(m_main->menuItem(QStringLiteral("mnuOptionsReports"))->isVisible());
    QVERIFY(m_main->menuItem(QStringLiteral("mnuOptionsReports"))->isEnabled());
}

void TestMainWindow::popupMenusAreHidden() {
    QVERIFY(!m_main->InventoryNewPopup()->menuAction()->isVisible());
    QVERIFY(!m_main->mnuTravelPopup()->menuAction()->isVisible());
    QCOMPARE(m_main->mnuTravelPopup()->title(), QStringLiteral("TravelerPopup"));
    QCOMPARE(m_main->menuItem(QStringLiteral("mnuTravelwNotes"))->text(),
             QStringLiteral("Traveler with Notes"));
    QCOMPARE(m_main->menuItem(QStringLiteral("mnuSpellCheck"))->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(m_main->menuItem(QStringLiteral("mnuEditCut"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+X")));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Tavex Project Manager"));
}

void TestMainWindow::loginItemAsksForALogin() {
    QSignalSpy asked(m_main.get(), &MDIMain::loginRequested);
    m_main->menuItem(QStringLiteral("mnuFileLogin"))->trigger();
    QCOMPARE(asked.size(), 1);
}

void TestMainWindow::catalogueWindowFollowsItsRight_data() {
    QTest::addColumn<bool>("granted");
    QTest::addColumn<bool>("byToolbar"); // the Employee button in place of the menu item
    QTest::newRow("menu, granted") << true << false;
    QTest::newRow("toolbar, granted") << true << true;
    QTest::newRow("menu, not granted") << false << false;
    QTest::newRow("toolbar, not granted") << false << true;
}

void TestMainWindow::catalogueWindowFollowsItsRight() {
    QFETCH(bool, granted);
    QFETCH(bool, byToolbar);
    TestModule::RegisterTestModuleWindows(WindowCatalogue::instance());
    logInWith(granted ? QStringList{TestModule::kGuardedRight} : QStringList());
    // The item has a window now, so the right alone decides whether it can be chosen.
    QAction *item = m_main->menuItem(QLatin1String(TestModule::kGuardedRight));
    QCOMPARE(item->isEnabled(), granted);
    QCOMPARE(m_main->toolbarButton(TestModule::kGuardedToolbarButton)->isVisible(), granted);

    MessageRecorder messages;
    const auto choose = [&] {
        if (byToolbar)
            m_main->ToolBarMainMenu_ButtonClick(
                TestModule::kGuardedToolbarButton); // even a button that is not shown is checked
        else
            item->trigger();
    };
    choose();
    if (!granted) {
        QCOMPARE(messages.texts(), byToolbar ? QStringList{NoRightToOpenMessage()} : QStringList());
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmGuarded")));
        QCOMPARE(TestModule::frmGuarded::made, 0);
        return;
    }
    QVERIFY(messages.shown().isEmpty());
    auto *guarded = WindowRegistry::instance().find<TestModule::frmGuarded>(QStringLiteral("frmGuarded"));
    QVERIFY(guarded);
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), guarded);

    // Another window comes to the front; choosing again brings the same one back.
    QWidget *opener = OpenWindow(QStringLiteral("frmOpener"));
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), opener);
    choose();
    QCOMPARE(TestModule::frmGuarded::made, 1);
    QCOMPARE(m_main->mdiArea()->currentSubWindow()->widget(), guarded);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
    QVERIFY(messages.shown().isEmpty());
}

void TestMainWindow::rightWithdrawnAfterLoginIsRefused() {
    TestModule::RegisterTestModuleWindows(WindowCatalogue::instance());
    logInWith({TestModule::kGuardedRight});
    QAction *item = m_main->menuItem(QLatin1String(TestModule::kGuardedRight));
    QVERIFY(item->isEnabled());
    // Another workstation takes the right away while the item is still enabled here.
    m_folder->exec(QStringLiteral("DELETE FROM securitygroups"));
    MessageRecorder messages;
    item->trigger();
    QCOMPARE(messages.texts(), QStringList{NoRightToOpenMessage()});
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(TestModule::frmGuarded::made, 0);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestMainWindow::failureOfAMenuItemIsShownAndLogged_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text"); // what the user is told
    QTest::addColumn<QString>("log");
    QTest::newRow("handler throws") << "handler"
                                    << "\"Vendor/Contractor\" could not be completed.\n\nThe disk is full."
                                    << "\"Vendor/Contractor\" failed: The disk is full.";
    QTest::newRow("handler throws something else")
        << "other"
        << "\"Vendor/Contractor\" could not be completed.\n\nAn unexpected error occurred."
        << "\"Vendor/Contractor\" failed: An unexpected error occurred.";
    QTest::newRow("window fails while it is made")
        << "window"
        << "Opening the window frmFailing could not be completed.\n\nThe table Vendor is missing."
        << "Opening the window frmFailing failed: The table Vendor is missing.";
}

void TestMainWindow::failureOfAMenuItemIsShownAndLogged() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, log);
    const QString itemName = QStringLiteral("mnuFileVendor");
    if (how == QLatin1String("handler"))
        m_main->setMenuHandler(itemName, [] { throw std::runtime_error("The disk is full."); });
    else if (how == QLatin1String("other"))
        m_main->setMenuHandler(itemName, [] { throw 42; });
    else {
        // The item's own window makes way for one that fails (init registers it again).
        WindowCatalogue::instance().remove(WindowCatalogue::instance().windowForMenuItem(itemName));
        WindowCatalogue::instance().add(
            {QStringLiteral("frmFailing"),
             itemName,
             itemName,
             false,
             []() -> QWidget * { throw std::runtime_error("The table Vendor is missing."); },
             {}});
    }
    logInAsAdministrator();
    QVERIFY(m_main->menuItem(itemName)->isEnabled());

    MessageRecorder messages;
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(log));
    m_main->menuItem(itemName)->trigger();
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(messages.last().title, QStringLiteral("Tavex"));
    // The command ended: no hourglass left, no half-made window, and the program goes on.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_main->isVisible());
}

void TestMainWindow::shellWindowsOpenFromTheirMenus() {
    logInAsAdministrator();
    m_main->menuItem(QStringLiteral("mnuOptionsReportsConfigure"))->trigger();
    QVERIFY(WindowRegistry::instance().find<frmConfigReports>(QStringLiteral("frmConfigReports")));
    m_main->menuItem(QStringLiteral("mnuCreports"))->trigger();
    QVERIFY(WindowRegistry::instance().find<frmCreports>(QStringLiteral("frmCreports")));

    // The About box is nobody's right: it opens for a user without any.
    logInWith({});
    QVERIFY(!m_main->menuItem(QStringLiteral("mnuCreports"))->isEnabled());
    bool shown = false;
    QTimer::singleShot(0, [this, &shown] {
        if (auto *about = qobject_cast<frmAbout *>(QApplication::activeModalWidget())) {
            shown = about->parentWidget() == m_main.get();
            about->cmdOK_Click();
        }
    });
    m_main->menuItem(QStringLiteral("mnuAbout"))->trigger();
    QVERIFY(shown);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
