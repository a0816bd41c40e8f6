#pragma once

#include <QString>

struct SharedConnection;

namespace Crib {

// The crib program's start: refuses a second copy, opens the shared database beside the program
// (never making one), learns whether the office program lies beside it and shows the main window,
// which loads the explorer.
int Main(int argc, char *argv[]);

// Steps 3 and 4 of the start: opens the database of the program folder on the named connection and
// sets gMainProgramPresent. A database that is missing or cannot be used is told (critical, naming
// it) and gives false; nothing is made in the folder then.
bool OpenCrib(const QString &programFolder, const QString &connectionName, SharedConnection *connection);

} // namespace Crib
