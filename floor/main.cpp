#include "TerminalMain.h"

int main(int argc, char *argv[]) {
    return Barcode::Main(argc, argv);
}
