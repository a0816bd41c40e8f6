#include "ProgramStart.h"

#include "Database.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ProgramIcon.h"
#include "ProgramLock.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>

ProgramStartOptions BarcodeStartOptions() {
    ProgramStartOptions options;
    options.secondStart = SecondStart::Activate;
    options.frontRequest = QStringLiteral("activate");
    options.maximized = true;
    return options;
}

ProgramStartOptions VorloStartOptions() {
    ProgramStartOptions options;
    options.secondStart = SecondStart::EndQuietly;
    options.frontRequest = QStringLiteral("restore");
    options.oneOnAllWorkstations = true;
    return options;
}

ProgramStartOptions CribhallStartOptions() {
    ProgramStartOptions options;
    options.secondStart = SecondStart::Refuse;
    options.frontRequest = QStringLiteral("activate");
    options.refusalText = QStringLiteral("You are already running Cribhall Manager... Check your Task-Bar!");
    options.refusalTitle = QStringLiteral("System Message");
    options.maximized = true;
    return options;
}

bool RefuseSecondStart(SingleInstance &instance, const ProgramStartOptions &options) {
    if (options.secondStart == SecondStart::Allowed)
        return false;
    // A copy that can neither listen nor find the running one (a broken socket
    // folder) still runs: refusing would leave the user with no program at all.
    if (instance.listen() || !instance.otherIsRunning())
        return false;
    switch (options.secondStart) {
    case SecondStart::Activate:
        instance.sendToRunning(options.frontRequest);
        break;
    case SecondStart::Refuse:
        ShowMessage(options.refusalText, QMessageBox::Critical, QMessageBox::Ok, options.refusalTitle);
        break;
    case SecondStart::EndQuietly:
    case SecondStart::Allowed:
        break;
    }
    return true;
}

bool TakeTrayProgramLock(ProgramLock *lock, const QString &programName) {
    QString error;
    switch (lock->tryAcquire(ProgramLock::Kind::TrayProgram, ProgramLock::Mode::Exclusive, &error)) {
    case ProgramLock::Result::Acquired:
        return true;
    case ProgramLock::Result::Busy:
        ShowMessage(QStringLiteral("This application is already running on another workstation!"),
                    QMessageBox::Critical, QMessageBox::Ok, programName);
        return false;
    case ProgramLock::Result::Failed:
        break;
    }
    ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, programName);
    return false;
}

void BringToFrontOnRequest(SingleInstance &instance, QWidget *window, const ProgramStartOptions &options) {
    if (options.frontRequest.isEmpty())
        return;
    QObject::connect(
        &instance, &SingleInstance::requestReceived, window,
        [window, request = options.frontRequest, maximized = options.maximized](const QString &asked) {
            if (asked != request)
                return;
            if (maximized)
                window->showMaximized();
            else
                window->showNormal();
            window->raise();
            window->activateWindow();
        });
}

void SetUpProgram(const QString &programName) {
    QApplication::setApplicationName(programName);
    QApplication::setApplicationVersion(QStringLiteral(TAVEX_VERSION));
    SetProgramIcon();
    SetProgramTitle(programName);
    ProgramFolder = QCoreApplication::applicationDirPath();
    DatabasePath = QDir(ProgramFolder).filePath(DatabaseFileName());
}
