#include "CribGlobals.h"

#include "Globals.h"

#include <QDir>
#include <QFileInfo>

namespace Crib {

bool gMainProgramPresent = false;
bool gTreeClicked = false;
QString gTreeSelectMode;

QSqlDatabase gDatabase() {
    return MainDatabase();
}

bool MainProgramIn(const QString &folder) {
    return QFileInfo(QDir(folder).filePath(kMainProgramFile)).isFile();
}

} // namespace Crib
