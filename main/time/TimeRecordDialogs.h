#pragma once

#include "FormMode.h"

#include <QtGlobal>

class QWidget;

// The dialogs the Time Management window corrects the time record with. Each is modal to `parent`
// and reports whether it saved anything; the window refreshes its own grids afterwards.

// The sign-in period editor: mode Add (signID 0) adds periods of the employee, Edit corrects the
// period signID. True when a period was saved.
bool EditSignInPeriod(QWidget *parent, FormMode mode, qint64 empID, qint64 signID);

// Hand-entered time records of the employee. True when at least one record was saved.
bool EnterTimeRecords(QWidget *parent, qint64 empID);

// Corrects the parts completed and scrapped of one time record. True when saved.
bool EditTimeRecordParts(QWidget *parent, qint64 timeLogID);
