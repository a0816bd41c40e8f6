#pragma once

#include <QString>

// How a start of one of the other programs of the folder went. The office program
// does not report failures to the user; the outcome is there for its tests.
enum class StartOutcome { Activated, Started, Failed };

// Asks a copy of the program that runs from this folder to act on `request`
// (Activated); when none answers, starts <programFolder>/<programName> by its full
// path, without arguments, in the program folder (Started, with its process id in
// `pid`). Failed when the executable is missing, not executable or does not start.
StartOutcome StartOrActivate(const QString &programFolder, const QString &programName, const QString &request,
                             qint64 *pid = nullptr);

// The shop-floor terminal comes to the front when it runs.
StartOutcome StartBarcode(const QString &programFolder, qint64 *pid = nullptr);
// The tray program restores its window when it runs.
StartOutcome StartVorlo(const QString &programFolder, qint64 *pid = nullptr);
// The tool-crib program is always started; a second copy says so itself and ends.
StartOutcome StartCribhall(const QString &programFolder, qint64 *pid = nullptr);
