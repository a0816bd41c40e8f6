#include "Database.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ProgramIcon.h"
#include "ProgramLock.h"
#include "ProgramStart.h"
#include "SingleInstance.h"
#include "frmVorlo.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>

namespace {

// Whether time records closed here keep their parts-quantity warning (SystemSettings.PartsQtyOn).
bool partsQtyOn(const QSqlDatabase &db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT PartsQtyOn FROM SystemSettings")) && query.next() &&
           query.value(0).toInt() != 0;
}

} // namespace

int main(int argc, char *argv[]) {
    const QString programName = QStringLiteral("Vorlo");
    QApplication app(argc, argv);
    // The window may be hidden in the notification area while a message box closes: only a
    // confirmed exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpProgram(programName);
    SharedConnection connection;
    QString error;
    if (!OpenProgramDatabase(ProgramFolder, QLatin1String(kMainConnection), &connection, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, programName);
        return 1;
    }
    int result = 0;
    {
        const ProgramStartOptions options = VorloStartOptions();
        SingleInstance instance(programName, ProgramFolder);
        // Held from here to a confirmed exit, so that no second workstation runs the timetable and the
        // office's shift editor leaves the timetable alone meanwhile.
        ProgramLock trayLock(connection.db);
        if (!RefuseSecondStart(instance, options) && TakeTrayProgramLock(&trayLock, programName)) {
            frmVorlo window(connection.db, partsQtyOn(connection.db));
            window.setTrayLock(&trayLock);
            QObject::connect(&instance, &SingleInstance::requestReceived, &window,
                             [&window, request = options.frontRequest](const QString &asked) {
                                 if (asked == request)
                                     window.restoreFromTray();
                             });
            QObject::connect(&window, &frmVorlo::exited, &app, &QCoreApplication::quit);
            if (window.Startup())
                result = app.exec();
        }
    }
    CloseProgramDatabase(&connection, QLatin1String(kMainConnection));
    return result;
}
