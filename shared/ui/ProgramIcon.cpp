#include "ProgramIcon.h"

#include <QApplication>

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/icons/tavex.svg"));
}

void SetProgramIcon() {
    QApplication::setWindowIcon(ProgramIcon());
}
