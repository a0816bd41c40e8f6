#pragma once

#include <QString>

// Where the tests find what the source tree ships and what the build made. The paths are in a
// source file that the build writes (TestPaths.cpp.in), not on the compiler's command line, so
// the test programs compile to the same thing in every build folder and a build of the same tree
// elsewhere takes them from the compiler cache.

// A file or folder of the source tree, by its path inside the tree ("reports/Job_List.rpt").
QString sourcePath(const QString &relative);
// The structure, schema.sql.
QString schemaSqlPath();
// The model database master.mdb that the build made from the structure.
QString masterDatabasePath();
// One of the programs the build made ("Barcode", "Vorlo", "Cribhall", "TavexUpdater").
QString builtProgramPath(const QString &name);
