#pragma once

#include "Database.h"
#include "ProgramLock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTextStream>
#include <memory>

// Plays the tray program in another process: this test program started again as
// "hold-tray <program folder>" (or "hold-pass <program folder>") opens the folder's database as a
// program does and holds the tray program's lock (VorloOn.txt), or the lock of its timetable pass
// (VorloRun.txt), or their advisory locks on the server, until its input is closed.
namespace TrayProgramHolder {

inline constexpr const char *kVerb = "hold-tray";
inline constexpr const char *kPassVerb = "hold-pass";

// Runs the holder when the program was started as one; the exit code, or -1 to run the tests.
inline int runIfAsked(int argc, char *argv[]) {
    if (argc != 3 || (QByteArray(argv[1]) != kVerb && QByteArray(argv[1]) != kPassVerb))
        return -1;
    const ProgramLock::Kind kind =
        QByteArray(argv[1]) == kVerb ? ProgramLock::Kind::TrayProgram : ProgramLock::Kind::TrayPass;
    QCoreApplication app(argc, argv);
    SharedConnection connection;
    QString error;
    const QString name = QStringLiteral("holder");
    if (!OpenProgramDatabase(app.arguments().at(2), name, &connection, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    int code = 3;
    {
        ProgramLock lock(connection.db);
        if (lock.tryAcquire(kind, ProgramLock::Mode::Exclusive, &error) == ProgramLock::Result::Acquired) {
            QTextStream(stdout) << "held" << Qt::endl;
            QTextStream(stdin).readLine();
            code = 0;
        }
    }
    CloseProgramDatabase(&connection, name);
    return code;
}

// Starts the holder of the tray program's lock (or, with `pass`, of its pass's lock) for a program
// folder; null when it did not come to hold the lock.
inline std::unique_ptr<QProcess> start(const QString &programFolder, bool pass = false) {
    auto holder = std::make_unique<QProcess>();
    holder->start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(pass ? kPassVerb : kVerb), programFolder});
    if (!holder->waitForReadyRead(20000) || holder->readAllStandardOutput().trimmed() != "held")
        return nullptr;
    return holder;
}

// Lets the holder end, and with it its lock.
inline bool stop(QProcess &holder) {
    holder.closeWriteChannel();
    return holder.waitForFinished(20000) && holder.exitCode() == 0;
}

} // namespace TrayProgramHolder
