#include "ProgramStarts.h"

#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Always by the absolute path: a program of the same name elsewhere on the
// search path must never be the one that runs.
StartOutcome StartFromFolder(const QString &programFolder, const QString &programName, qint64 *pid) {
    const QDir folder(programFolder);
    const QFileInfo executable(folder.absoluteFilePath(programName));
    if (!executable.isFile() || !executable.isExecutable())
        return StartOutcome::Failed;
    QProcess process;
    process.setProgram(executable.absoluteFilePath());
    process.setArguments({});
    process.setWorkingDirectory(folder.absolutePath());
    return process.startDetached(pid) ? StartOutcome::Started : StartOutcome::Failed;
}

} // namespace

StartOutcome StartOrActivate(const QString &programFolder, const QString &programName, const QString &request,
                             qint64 *pid) {
    if (SingleInstance(programName, programFolder).sendToRunning(request))
        return StartOutcome::Activated;
    return StartFromFolder(programFolder, programName, pid);
}

StartOutcome StartBarcode(const QString &programFolder, qint64 *pid) {
    return StartOrActivate(programFolder, QStringLiteral("Barcode"), QStringLiteral("activate"), pid);
}

StartOutcome StartVorlo(const QString &programFolder, qint64 *pid) {
    return StartOrActivate(programFolder, QStringLiteral("Vorlo"), QStringLiteral("restore"), pid);
}

StartOutcome StartCribhall(const QString &programFolder, qint64 *pid) {
    return StartFromFolder(programFolder, QStringLiteral("Cribhall"), pid);
}
