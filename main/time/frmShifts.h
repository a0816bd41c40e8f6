#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class frmShifts;
}
class QTreeWidgetItem;

// The work shifts list: every shift with its number and description; New and Edit open the shift
// editor, Delete removes a shift that no employee has, and the timetable button opens its
// suspend and sign-out times. Nothing changes while the tray program runs, which works from the
// same tables, nor while an employee of the shift is signed in.
// Stands on a plain QWidget: a list without modes; a shift is edited in frmShiftsAddEdit.
class frmShifts : public QWidget {
    Q_OBJECT
public:
    // The data role of a row's key text ("I" and the shift's ID).
    static constexpr int KeyRole = Qt::UserRole;

    explicit frmShifts(QWidget *parent = nullptr);
    ~frmShifts() override;

    void FillShiftList();

    // The guards, each saying why when it stops the caller.
    bool IsVorloRunning();
    bool ShiftHasSignedInEmployees(qint64 shiftId);
    bool ShiftHasEmployees(qint64 shiftId);

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdShiftAuto_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The shift ID of the selected row, 0 when no row is selected.
    qint64 selectedShift() const;
    void applyWidths();

    std::unique_ptr<Ui::frmShifts> ui;
    bool m_placed = false;
    bool m_manyRows = false;
};
