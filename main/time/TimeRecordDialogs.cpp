#include "TimeRecordDialogs.h"

bool EditSignInPeriod(QWidget * /*parent*/, const QString & /*mode*/, qint64 /*empID*/, qint64 /*signID*/) {
    return false;
}

bool EnterTimeRecords(QWidget * /*parent*/, qint64 /*empID*/) {
    return false;
}

bool EditTimeRecordParts(QWidget * /*parent*/, qint64 /*timeLogID*/) {
    return false;
}
