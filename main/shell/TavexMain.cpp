#include "TavexMain.h"

#include "BuiltInAccount.h"
#include "CurrentUser.h"
#include "Database.h"
#include "Globals.h"
#include "LocalPackage.h"
#include "MDIMain.h"
#include "MessageBox.h"
#include "OfficeWindows.h"
#include "ProgramIcon.h"
#include "SingleInstance.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"
#include "frmLogin.h"
#include "frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QToolBar>

namespace {
MDIMain *g_mainWindow = nullptr;
SharedConnection *g_mainConnection = nullptr;
} // namespace

MDIMain *MainWindow() {
    return g_mainWindow;
}

void SetMainWindow(MDIMain *window) {
    g_mainWindow = window;
}

SharedConnection *MainConnection() {
    return g_mainConnection;
}

void SetMainConnection(SharedConnection *connection) {
    g_mainConnection = connection;
}

bool OpenMainDatabase(const QString &programFolder, SharedConnection *connection) {
    ProgramFolder = programFolder;
    DatabasePath = QDir(programFolder).filePath(DatabaseFileName());
    QString error;
    if (OpenProgramDatabase(ProgramFolder, QLatin1String(kMainConnection), connection, &error))
        return true;
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
    return false;
}

bool RefuseSecondCopy(SingleInstance &instance) {
    if (instance.listen() || !instance.otherIsRunning())
        return false;
    ShowMessage(QStringLiteral("Tavex is already running."), QMessageBox::Critical, QMessageBox::Ok,
                QStringLiteral("Tavex"));
    return true;
}

bool EnsureFirstLogin() {
    bool added = false;
    QString password;
    QString error;
    if (!EnsureBuiltInUser(MainDatabase(), &added, &password, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        return false;
    }
    if (!password.isEmpty()) {
        auto account = ReadBuiltInAccount(MainDatabase());
        ShowMessage(QStringLiteral("The administrator account \"%1\" has been set up with the password %2\n\n"
                                   "Write it down and change it after logging in; it is not shown again.")
                        .arg(account ? account->userId : QString(), password),
                    QMessageBox::Information, QMessageBox::Ok, QStringLiteral("Tavex"));
    }
    return true;
}

bool LoginUser() {
    frmLogin login(g_mainWindow);
    if (login.exec() != QDialog::Accepted)
        return false;
    SetCurrentUser(login.txtUserID()->text(), login.lngIDUser, login.lngGroupID);
    return true;
}

void ReLogin() {
    const bool closed =
        g_mainWindow ? g_mainWindow->closeChildWindows() : WindowRegistry::instance().closeAll();
    if (!closed)
        return;
    // Any other window that is still open (one that refused to close) keeps the
    // current user logged in.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == g_mainWindow || !w->isVisible())
            continue;
        if (!w->close())
            return;
    }
    if (!WindowRegistry::instance().windows().isEmpty())
        return;
    if (!LoginUser())
        return;
    if (g_mainWindow) {
        g_mainWindow->SecureMenuObjects();
        g_mainWindow->raise();
        g_mainWindow->activateWindow();
    }
}

int Main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavex"));
    QApplication::setApplicationVersion(QStringLiteral(TAVEX_VERSION));
    SetProgramIcon();
    SetProgramTitle(QStringLiteral("Tavex"));

    CurrencySymbol = QLocale().currencySymbol(QLocale::CurrencySymbol);
    SharedConnection connection;
    if (!OpenMainDatabase(QCoreApplication::applicationDirPath(), &connection))
        return 1;
    SetMainConnection(&connection);
    HelpFile = QDir(ProgramFolder).filePath(QStringLiteral("help/index.html"));

    int result = 0;
    {
        SingleInstance instance(QStringLiteral("Tavex"), ProgramFolder);
        if (RefuseSecondCopy(instance))
            return 1;
        if (!EnsureFirstLogin())
            return 1;
        ReportWidthFactor = 0.8;
        ReportHeightFactor = 0.8;
        RegisterOfficeWindows(WindowCatalogue::instance());
        // The exchanges with the accounting package go to the company file of this program folder.
        InstallLocalPackage();
        {
            WaitCursor hourglass;
            Tavex::frmSplash splash;
            splash.exec();
        }
        MDIMain mainWindow;
        SetMainWindow(&mainWindow);
        QObject::connect(&mainWindow, &MDIMain::loginRequested, &mainWindow, &ReLogin);
        QObject::connect(&instance, &SingleInstance::requestReceived, &mainWindow, [&mainWindow] {
            // Back from the task bar as it was, maximised or not.
            mainWindow.setWindowState(mainWindow.windowState() & ~Qt::WindowMinimized);
            mainWindow.show();
            mainWindow.raise();
            mainWindow.activateWindow();
        });
        mainWindow.SecureMenuObjects();
        mainWindow.ToolBarMainMenu()->hide(); // no buttons before somebody logs in
        // The workspace gets the whole screen: the record windows open in its middle at the size
        // their grids want, which a window of the designed size cramps on a laptop's screen.
        // Where no window manager maximises windows, the screen's work area is taken all the same.
        if (const QScreen *screen = mainWindow.screen())
            mainWindow.setGeometry(screen->availableGeometry());
        mainWindow.showMaximized();
        if (LoginUser()) {
            mainWindow.SecureMenuObjects(); // shows the toolbar when the user has buttons on it
            mainWindow.raise();
            mainWindow.activateWindow();
            result = app.exec();
        }
        SetMainWindow(nullptr);
    }
    SetMainConnection(nullptr);
    CloseProgramDatabase(&connection, QLatin1String(kMainConnection));
    return result;
}
