// Build and installation helper:
//   tavex-admin make-master <schema.sql> <master.mdb>   make the model database
//   tavex-admin setup-folder <program folder>           make Tavex.mdb and the first password
//   tavex-admin setup-server <program folder>           make the structure on the server that the
//                                                       folder's Tavex.connection names, and the
//                                                       first password
#include "ProgramFolderSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    if (args.size() == 4 && args[1] == QLatin1String("make-master")) {
        QFile::remove(args[3]);
        if (!CreateDatabaseFromSchema(args[2], args[3], &error)) {
            err << error << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("setup-folder")) {
        FolderSetUp done;
        if (!SetUpProgramFolder(args[2], &done, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        if (done.createdDatabase)
            out << "Made Tavex.mdb from master.mdb." << Qt::endl;
        if (!done.initialPassword.isEmpty())
            out << "Administrator login: " << done.adminLogin << Qt::endl
                << "Initial password (shown this once): " << done.initialPassword << Qt::endl;
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("setup-server")) {
        FolderSetUp done;
        if (!SetUpServerDatabase(args[2], &done, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        if (!done.createdDatabase) {
            out << QStringLiteral(
                       "The database '%1' on the server '%2' already holds Tavex; nothing was changed.")
                       .arg(done.databaseName, done.server)
                << Qt::endl;
            return 0;
        }
        out << QStringLiteral(
                   "Made the Tavex structure in the database '%1' on the server '%2' from master.mdb.")
                   .arg(done.databaseName, done.server)
            << Qt::endl;
        if (!done.initialPassword.isEmpty())
            out << "Administrator login: " << done.adminLogin << Qt::endl
                << "Initial password (shown this once): " << done.initialPassword << Qt::endl;
        return 0;
    }
    err << "usage: tavex-admin make-master <schema.sql> <master.mdb>" << Qt::endl
        << "       tavex-admin setup-folder <program folder>" << Qt::endl
        << "       tavex-admin setup-server <program folder>" << Qt::endl;
    return 2;
}
