#include "ProgramStart.h"

int main(int argc, char *argv[]) {
    return RunDatabaseWindowProgram(argc, argv, QStringLiteral("Vorlo"),
                                    QStringLiteral("Tavex - Vorlo Version ") + QStringLiteral(TAVEX_VERSION),
                                    VorloStartOptions());
}
