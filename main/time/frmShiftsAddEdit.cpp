#include "frmShiftsAddEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "ShiftRules.h"
#include "TavexLibrary.h"
#include "TimeEdit.h"
#include "WindowRegistry.h"
#include "ui_frmShiftsAddEdit.h"

namespace {
// The form of "6:50:35 PM", whatever the user's language.
const QLocale kTimeLocale(QLocale::English, QLocale::UnitedStates);
} // namespace

frmShiftsAddEdit::frmShiftsAddEdit(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmShiftsAddEdit>()) {
    ui->setupUi(this);
    for (TimeEdit *field : {ui->fpEarliestSI, ui->fpLatestSO}) {
        field->setLocale(kTimeLocale);
        field->setMayBeEmpty(false);
        // Read when committed, so a time typed over another (its AM or PM too) counts once, whole.
        connect(field, &TimeEdit::timeChanged, this, &frmShiftsAddEdit::timeChanged);
        connect(field, &TimeEdit::refused, this, [this, field](TypedEdit::Problem problem) {
            ShowMessage(field->problemText(problem), QMessageBox::Warning, QMessageBox::Ok, m_title);
        });
    }
    KeyFilter::install(ui->txtDescription, FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    Setup setup;
    setup.captionAdd = QStringLiteral("New Shift");
    setup.captionEdit = QStringLiteral("Edit Shift");
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmShiftsAddEdit::~frmShiftsAddEdit() = default;

bool frmShiftsAddEdit::startUp(FormMode mode, qint64 shiftId) {
    setMode(mode);
    m_shiftId = isNew() ? 0 : shiftId;
    m_hasTimetable = false;
    m_timesChanged = false;
    m_saved = false;
    m_title = windowTitle();
    if (isNew()) {
        ClearShiftFields();
    } else if (!LoadShift(m_shiftId)) {
        return false;
    }
    exec();
    return m_saved;
}

bool frmShiftsAddEdit::LoadShift(qint64 shiftId) {
    QString error;
    const std::optional<ShiftEntry> shift = ::LoadShift(MainDatabase(), shiftId, &error);
    if (!shift) {
        ShowMessage(error.isEmpty()
                        ? QString::number(shiftId) +
                              QStringLiteral(" item no. not found! Shifts table may need to be fixed!")
                        : error,
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    }
    ui->txtDescription->setText(shift->description);
    // A time not stored leaves the field at its starting value, as for a new shift.
    if (shift->earliestSignIn.isValid())
        ui->fpEarliestSI->setTime(shift->earliestSignIn);
    if (shift->latestSignOut.isValid())
        ui->fpLatestSO->setTime(shift->latestSignOut);
    // Only now, so filling the fields raises no note.
    m_hasTimetable = ShiftHasTimetable(MainDatabase(), shiftId).value_or(false);
    return true;
}

void frmShiftsAddEdit::ClearShiftFields() {
    ui->txtDescription->clear();
}

void frmShiftsAddEdit::timeChanged() {
    if (isNew() || !m_hasTimetable)
        return;
    m_timesChanged = true;
    ShowMessage(
        QStringLiteral("Note that the Vorlo Suspend and Sign-Out Times for this Shift will be reset. You "
                       "will have to enter the new times based on the new Earliest and Latest Sign-In "
                       "Time Range."),
        QMessageBox::Information, QMessageBox::Ok, m_title);
}

bool frmShiftsAddEdit::ValidateShift() {
    const ShiftEntry entry{m_shiftId, ui->txtDescription->text(), ui->fpEarliestSI->time(),
                           ui->fpLatestSO->time()};
    const ShiftProblem problem = ::ValidateShift(MainDatabase(), entry);
    if (problem.isEmpty())
        return true;
    ShowMessage(problem.message, QMessageBox::Warning, QMessageBox::Ok, m_title);
    switch (problem.field) {
    case ShiftField::EarliestSignIn:
        ui->fpEarliestSI->setFocus();
        break;
    case ShiftField::LatestSignOut:
        ui->fpLatestSO->setFocus();
        break;
    case ShiftField::Description:
    case ShiftField::None:
        ui->txtDescription->setFocus();
        break;
    }
    return false;
}

bool frmShiftsAddEdit::SaveShift() {
    ShiftEntry entry{m_shiftId, ui->txtDescription->text(), ui->fpEarliestSI->time(), ui->fpLatestSO->time()};
    // Even times changed back to what they were reset the timetable: it was meant for the window the
    // user has just been rethinking.
    const bool reset = !isNew() && m_hasTimetable && m_timesChanged;
    QString error;
    switch (::SaveShift(MainDatabase(), entry, reset, &error)) {
    case ShiftSave::Saved:
        m_saved = true;
        if (reset)
            m_hasTimetable = false;
        // The employee window's list of shifts and any other that shows them reload.
        WindowRegistry::instance().notifyLookupChanged(QStringLiteral("Shifts"));
        return true;
    case ShiftSave::Duplicate:
        ShowMessage(entry.description + QStringLiteral(" already exists!"), QMessageBox::Warning,
                    QMessageBox::Ok, m_title);
        ui->txtDescription->setFocus();
        return false;
    case ShiftSave::NotFound:
        ShowMessage(QString::number(m_shiftId) +
                        QStringLiteral(" item no. not found! Shifts table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, m_title);
        return false;
    case ShiftSave::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The shift could not be saved.\n\n") + error, QMessageBox::Critical,
                QMessageBox::Ok, m_title);
    return false;
}

bool frmShiftsAddEdit::SaveRecord() {
    return ValidateShift() && SaveShift();
}

void frmShiftsAddEdit::ClearForNext() {
    // The times stay for the next shift.
    ClearShiftFields();
    ui->txtDescription->setFocus();
}
