#include "TimeRecordDialogs.h"

#include "frmNewTime.h"
#include "frmSignAddEdit.h"
#include "frmTimeEdit.h"

bool EditSignInPeriod(QWidget *parent, FormMode mode, qint64 empID, qint64 signID) {
    frmSignAddEdit dialog(parent);
    return dialog.startUp(mode, empID, signID);
}

bool EnterTimeRecords(QWidget *parent, qint64 empID) {
    frmNewTime dialog(parent);
    return dialog.startUp(empID);
}

bool EditTimeRecordParts(QWidget *parent, qint64 timeLogID) {
    frmTimeEdit dialog(parent);
    return dialog.Update(timeLogID);
}
