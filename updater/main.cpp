#include "ProgramStart.h"

int main(int argc, char *argv[]) {
    return RunDatabaseWindowProgram(argc, argv, QStringLiteral("TavexUpdater"),
                                    QStringLiteral("Tavex Update"));
}
