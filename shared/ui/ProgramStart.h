#pragma once

#include <QString>

// Start of a program that so far only opens the shared database beside it and
// shows its main window under its title. A database that cannot be opened is
// reported (naming the file) and the program ends.
int RunDatabaseWindowProgram(int argc, char *argv[], const QString &programName, const QString &windowTitle);
