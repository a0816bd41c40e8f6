// Build and installation helper:
//   tavex-admin make-master <schema.sql> <master.mdb>   make the model database
//   tavex-admin setup-folder <program folder>           copy what the folder lacks from the build's
//                                                       program folder, make Tavex.mdb, the
//                                                       first password and the local accounting
//                                                       package's company file Ledger.db
//   tavex-admin setup-server <program folder>           make the database (when missing) and its
//                                                       structure on the server that the folder's
//                                                       Tavex.connection names, and the first password
#include "DatabaseSettings.h"
#include "LedgerFile.h"
#include "ProgramFolderSetup.h"

#include <QCoreApplication>
#include <QDir>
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
        // The build's own program folder (build/Tavex beside build/tools) has what a new folder needs.
        const QString model = BuildProgramFolderOf(QCoreApplication::applicationDirPath());
        if (!SetUpProgramFolder(args[2], &done, &error, model)) {
            err << error << Qt::endl;
            return 1;
        }
        if (!done.copiedFiles.isEmpty())
            out << QStringLiteral("Copied %1 file(s) from %2: %3")
                       .arg(done.copiedFiles.size())
                       .arg(QDir::toNativeSeparators(model), done.copiedFiles.join(u", "))
                << Qt::endl;
        if (done.usesServer)
            out << "The folder works with the server its " << ConnectionFileName()
                << " names: make its database with tavex-admin setup-server " << args[2] << Qt::endl;
        if (done.createdDatabase)
            out << "Made Tavex.mdb from master.mdb." << Qt::endl;
        if (!done.initialPassword.isEmpty())
            out << "Administrator login: " << done.adminLogin << Qt::endl
                << "Initial password (shown this once): " << done.initialPassword << Qt::endl;
        // The accounting package's company file stays on this workstation, whichever database the
        // shop uses.
        bool madeLedger = false;
        if (!EnsureLedger(args[2], &madeLedger, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        if (madeLedger)
            out << "Made " << LedgerFileName() << ", the company file of the local accounting package."
                << Qt::endl;
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("setup-server")) {
        FolderSetUp done;
        if (!SetUpServerDatabase(args[2], &done, &error)) {
            err << error << Qt::endl;
            return 1;
        }
        if (done.createdServerDatabase)
            out << QStringLiteral("Created the database '%1' on the server '%2'.")
                       .arg(done.databaseName, done.server)
                << Qt::endl;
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
        << "       tavex-admin setup-server <program folder>" << Qt::endl
        << Qt::endl
        << ProgramFolderContents() << " It prints the administrator's initial password once." << Qt::endl
        << "setup-server reads the folder's " << ConnectionFileName()
        << " (host, port, database, user; the password comes from ~/.pgpass), creates the database when it "
           "does not exist and the user may, and makes the Tavex structure in it; a database holding another "
           "application's tables is left alone."
        << Qt::endl;
    return 2;
}
