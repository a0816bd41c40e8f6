#pragma once

#include "RecordDialog.h"

#include <QList>
#include <QTime>
#include <memory>

namespace Ui {
class frmShiftsTimer;
}
class QLineEdit;
struct Timetable;

// The timetable of one work shift: up to five times of day at which the tray program suspends the
// active work of the shift's employees, and up to five at which it signs them out. Each list runs
// forward through the shift's window, passing midnight at most once; a field may stay empty.
// Stands on RecordDialog: captions by mode, OK and OK and New, the checks before a write.
class frmShiftsTimer : public RecordDialog {
    Q_OBJECT
public:
    explicit frmShiftsTimer(QWidget *parent = nullptr);
    ~frmShiftsTimer() override;

    // Loads the shift and its timetable and shows the window modally, in Edit or, with every time
    // field disabled, in Browse. Shows nothing when the shift cannot be loaded.
    void startUp(qint64 shiftId, FormMode mode);

    bool LoadTimetable(qint64 shiftId);
    void PlaceTimerRow(const QString &runTime, const QString &runType);
    bool TimetableIsBlank() const;
    bool ValidateTimetable();
    bool SaveTimetable();

    // The time fields in order, first to fifth.
    QList<QLineEdit *> suspendFields() const { return m_suspend; }
    QList<QLineEdit *> signoutFields() const { return m_signout; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool SaveRecord() override;

private:
    Timetable timetable() const;

    std::unique_ptr<Ui::frmShiftsTimer> ui;
    QList<QLineEdit *> m_suspend;
    QList<QLineEdit *> m_signout;
    qint64 m_shiftId = 0;
    QTime m_earliestSignIn;
    QTime m_latestSignOut;
    bool m_changed = false;
};
