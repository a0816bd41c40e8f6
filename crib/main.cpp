#include "ProgramStart.h"

int main(int argc, char *argv[]) {
    return RunDatabaseWindowProgram(argc, argv, QStringLiteral("Cribhall"),
                                    QStringLiteral("Tavex Crib Hall Manager Version ") +
                                        QStringLiteral(TAVEX_VERSION),
                                    CribhallStartOptions());
}
