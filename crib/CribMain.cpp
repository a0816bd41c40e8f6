#include "CribMain.h"

#include "CribGlobals.h"
#include "Database.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ProgramStart.h"
#include "SingleInstance.h"
#include "mdiMain.h"

#include <QApplication>

namespace Crib {

bool OpenCrib(const QString &programFolder, const QString &connectionName, SharedConnection *connection) {
    QString error;
    // The file is checked and never made: a missing or unusable database ends the program with
    // the message that names it, and leaves the folder as it was.
    if (!OpenProgramDatabase(programFolder, connectionName, connection, &error)) {
        QApplication::restoreOverrideCursor();
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Cribhall"));
        return false;
    }
    gMainProgramPresent = MainProgramIn(programFolder);
    return true;
}

int Main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QString programName = QStringLiteral("Cribhall");
    SetUpProgram(programName);
    const ProgramStartOptions options = CribhallStartOptions();
    int result = 0;
    SingleInstance instance(programName, ProgramFolder);
    // A second copy says so and ends before it touches the database.
    if (RefuseSecondStart(instance, options))
        return 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SharedConnection connection;
    if (!OpenCrib(ProgramFolder, QLatin1String(kMainConnection), &connection))
        return 1;
    {
        mdiMain window;
        window.setMainProgramPresent(gMainProgramPresent);
        BringToFrontOnRequest(instance, &window, options);
        window.showMaximized();
        QApplication::restoreOverrideCursor();
        window.Load();
        result = app.exec();
    }
    CloseProgramDatabase(&connection, QLatin1String(kMainConnection));
    return result;
}

} // namespace Crib
