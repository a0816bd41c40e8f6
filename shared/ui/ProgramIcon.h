#pragma once

#include <QIcon>

// The picture of the five programs: the captions of their windows and the task bar show it.
QIcon ProgramIcon();

// Makes it the picture of every window of the running program; each program's start
// calls it as soon as its application object exists.
void SetProgramIcon();
