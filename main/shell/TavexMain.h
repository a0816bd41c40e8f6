#pragma once

#include <QString>

class MDIMain;
class SingleInstance;
struct SharedConnection;

// The office program's entry: opens the database beside the program, refuses a
// second copy, shows the splash, the main window and the login.
int Main(int argc, char *argv[]);

// The main window of this run (null before start-up has made it).
MDIMain *MainWindow();
void SetMainWindow(MDIMain *window);

// The main connection of this run with its shared lock (null before start-up has opened it), for
// the compaction, which closes and opens it again.
SharedConnection *MainConnection();
void SetMainConnection(SharedConnection *connection);

// Opens the database the folder names (Tavex.mdb, or the server of its connection
// file) as this program's main connection; on failure shows the reason (naming the
// file or the server) and returns false.
bool OpenMainDatabase(const QString &programFolder, SharedConnection *connection);

// True (after saying so) when another copy of the program runs from this folder.
bool RefuseSecondCopy(SingleInstance &instance);

// Adds the built-in administrator to an empty Users table. When the installation
// had no administrator password yet, the one made now is shown once.
bool EnsureFirstLogin();

// Shows the login window; false when the user cancelled (the current user stays).
bool LoginUser();

// Closes every window but the main window and logs a user in again.
void ReLogin();
