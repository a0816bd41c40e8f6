#include "TestWindows.h"

QStringList gridColumn(const Grid *grid, int column) {
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row)
        out << grid->text(row, column);
    return out;
}
