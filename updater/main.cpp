#include "MessageBox.h"
#include "ProgramIcon.h"
#include "frmSplash.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavexUpdater"));
    QApplication::setApplicationVersion(QStringLiteral(TAVEX_VERSION));
    SetProgramIcon();
    SetProgramTitle(QStringLiteral("Tavex Update"));
    TavexUpdater::frmSplash splash(QCoreApplication::applicationDirPath());
    QObject::connect(&splash, &TavexUpdater::frmSplash::runFinished, &app, &QCoreApplication::exit);
    splash.show();
    return app.exec();
}
