#pragma once

namespace Crib {

// The crib program's start: refuses a second copy, opens the shared database beside the program
// (never making one), learns whether the office program lies beside it and shows the main window,
// which loads the explorer.
int Main(int argc, char *argv[]);

} // namespace Crib
