#include "CribMain.h"

int main(int argc, char *argv[]) {
    return Crib::Main(argc, argv);
}
