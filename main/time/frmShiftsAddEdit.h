#pragma once

#include "RecordDialog.h"

#include <memory>

namespace Ui {
class frmShiftsAddEdit;
}

// Adds a work shift or edits one: its description and the window of the day in which its
// employees may start the day. Changing the times of a shift that has a timetable resets the
// timetable when the shift is saved, since its times no longer fit the window.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmShiftsAddEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmShiftsAddEdit(QWidget *parent = nullptr);
    ~frmShiftsAddEdit() override;

    // Prepares the dialog for the mode (Add, or Edit) and the shift (ignored for Add) and shows
    // it modally. True when a shift was saved at least once while it was open;
    // false at once when the shift to edit is gone.
    bool startUp(FormMode mode, qint64 shiftId);

    bool LoadShift(qint64 shiftId);
    void ClearShiftFields();
    bool ValidateShift();
    bool SaveShift();

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    void timeChanged();

    std::unique_ptr<Ui::frmShiftsAddEdit> ui;
    qint64 m_shiftId = 0;
    QString m_title;
    bool m_saved = false;
    bool m_hasTimetable = false;
    bool m_timesChanged = false;
};
