#include "Globals.h"

QString ProgramFolder;
QString DatabasePath;
QString HelpFile;
QString CurrencySymbol;
double ReportWidthFactor = 0.8;
double ReportHeightFactor = 0.8;

QSqlDatabase MainDatabase() {
    return QSqlDatabase::database(QLatin1String(kMainConnection), false);
}

Workspace &MainWorkspace() {
    static Workspace workspace{QLatin1String(kMainConnection)};
    return workspace;
}
