#include "ProgramStart.h"

int main(int argc, char *argv[]) {
    return RunDatabaseWindowProgram(argc, argv, QStringLiteral("Barcode"),
                                    QStringLiteral("Tavex Time Tracking - Version ") +
                                        QStringLiteral(TAVEX_VERSION),
                                    BarcodeStartOptions());
}
