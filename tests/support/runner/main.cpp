// Runs a command (a whole run of the tests) against one throwaway PostgreSQL server:
//
//     tavex-test-server ctest -j 8
//
// starts the server, makes the model database every test copies its database from, runs the
// command with the environment naming the server and asking the fixtures for PostgreSQL, stops
// the server and exits with the command's exit code.
#include "PostgresServer.h"
#include "TestProgramFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QTextStream err(stderr);
    if (arguments.isEmpty()) {
        err << "usage: tavex-test-server <command> [arguments...]\n";
        return 2;
    }
    int exitCode = 1;
    {
        PostgresServer server;
        if (!server.isAvailable()) {
            err << "tavex-test-server: " << server.unavailableReason() << "\n";
            return 1;
        }
        QString error;
        if (!server.isRunning() || !server.ensureModelDatabase(&error)) {
            err << "tavex-test-server: " << (server.isRunning() ? error : server.error()) << "\n";
            return 1;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(PostgresServer::kHostVariable), server.host());
        environment.insert(QString::fromLatin1(PostgresServer::kPortVariable),
                           QString::number(server.port()));
        environment.insert(QString::fromLatin1(kTestEngineVariable), QStringLiteral("postgresql"));
        QProcess command;
        command.setProcessEnvironment(environment);
        command.setProcessChannelMode(QProcess::ForwardedChannels);
        command.setInputChannelMode(QProcess::ForwardedInputChannel);
        const QString program = arguments.takeFirst();
        command.start(program, arguments);
        if (!command.waitForStarted(-1)) {
            err << "tavex-test-server: cannot start " << program << ": " << command.errorString() << "\n";
            return 1;
        }
        command.waitForFinished(-1);
        exitCode = command.exitStatus() == QProcess::NormalExit ? command.exitCode() : 1;
    }
    return exitCode;
}
