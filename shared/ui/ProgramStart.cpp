#include "ProgramStart.h"

#include "Database.h"
#include "Globals.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int RunDatabaseWindowProgram(int argc, char *argv[], const QString &programName, const QString &windowTitle) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(programName);
    QApplication::setApplicationVersion(QStringLiteral(TAVEX_VERSION));
    SetProgramTitle(programName);
    ProgramFolder = QCoreApplication::applicationDirPath();
    DatabasePath = QDir(ProgramFolder).filePath(DatabaseFileName());
    SharedConnection connection;
    QString error;
    if (!OpenSharedDatabase(DatabasePath, QLatin1String(kMainConnection), &connection, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, programName);
        return 1;
    }
    int result = 0;
    {
        QMainWindow window;
        window.setObjectName(programName);
        window.setWindowTitle(windowTitle);
        window.resize(640, 420);
        window.show();
        result = app.exec();
    }
    connection.db = QSqlDatabase();
    CloseDatabase(QLatin1String(kMainConnection));
    return result;
}
