#include "frmShiftsTimer.h"

#include "CodedValues.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ShiftRules.h"
#include "TimeOfDay.h"
#include "ui_frmShiftsTimer.h"

#include <QEvent>

frmShiftsTimer::frmShiftsTimer(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmShiftsTimer>()) {
    ui->setupUi(this);
    m_suspend = {ui->fpRunSuspend_0, ui->fpRunSuspend_1, ui->fpRunSuspend_2, ui->fpRunSuspend_3,
                 ui->fpRunSuspend_4};
    m_signout = {ui->fpRunSignout_0, ui->fpRunSignout_1, ui->fpRunSignout_2, ui->fpRunSignout_3,
                 ui->fpRunSignout_4};
    for (QLineEdit *field : m_suspend + m_signout) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    }
    // The caption names the shift, whatever the mode.
    setUp(Setup(), {ui->cmdOK, ui->cmdCancel});
}

frmShiftsTimer::~frmShiftsTimer() = default;

void frmShiftsTimer::startUp(qint64 shiftId, FormMode mode) {
    setMode(mode);
    m_shiftId = shiftId;
    if (!LoadTimetable(shiftId))
        return;
    // Placing the stored rows is no change of the user's.
    m_changed = false;
    if (mode == FormMode::Browse)
        for (QLineEdit *field : m_suspend + m_signout)
            field->setEnabled(false);
    exec();
}

bool frmShiftsTimer::eventFilter(QObject *watched, QEvent *event) {
    // A field left with text that is no time of day is emptied, without a word.
    if (event->type() == QEvent::FocusOut)
        if (auto *field = qobject_cast<QLineEdit *>(watched);
            field && !field->text().isEmpty() && !IsValidAmPmTime(field->text()))
            field->clear();
    return RecordDialog::eventFilter(watched, event);
}

bool frmShiftsTimer::LoadTimetable(qint64 shiftId) {
    QString error;
    const std::optional<ShiftEntry> shift = LoadShift(MainDatabase(), shiftId, &error);
    if (!shift) {
        ShowMessage(error.isEmpty()
                        ? QString::number(shiftId) +
                              QStringLiteral(" record id not found! Shifts table may need to be fixed!")
                        : error,
                    QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (!shift->earliestSignIn.isValid() || !shift->latestSignOut.isValid()) {
        ShowMessage(
            QStringLiteral("Please enter the Shift's Earliest Sign-In and Latest Sign-Out Times first!"),
            QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    }
    setWindowTitle(QStringLiteral("Auto Timer: ") + shift->description);
    m_earliestSignIn = shift->earliestSignIn;
    m_latestSignOut = shift->latestSignOut;
    ui->lblEarliestSI->setText(AmPmText(m_earliestSignIn));
    ui->lblLatestSO->setText(AmPmText(m_latestSignOut));
    const std::optional<QList<TimetableRow>> rows = LoadTimetableRows(MainDatabase(), shiftId, &error);
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    for (const TimetableRow &row : *rows)
        PlaceTimerRow(row.runTime, row.runType);
    return true;
}

void frmShiftsTimer::PlaceTimerRow(const QString &runTime, const QString &runType) {
    const QList<QLineEdit *> &fields =
        runType.compare(QLatin1String(ShiftRunType::Suspend), Qt::CaseInsensitive) == 0 ? m_suspend
                                                                                        : m_signout;
    // Shown as the fields take times; a stored text that reads as no time is shown as it is.
    const std::optional<QTime> time = ReadStoredTime(runTime);
    const QString text = time && time->isValid() ? AmPmText(*time) : runTime;
    for (QLineEdit *field : fields)
        if (field->text().isEmpty()) {
            field->setText(text);
            return;
        }
    // A sixth row of a kind has no field: it is gone at the next save.
}

bool frmShiftsTimer::TimetableIsBlank() const {
    for (const QLineEdit *field : m_suspend + m_signout)
        if (!field->text().isEmpty())
            return false;
    return true;
}

Timetable frmShiftsTimer::timetable() const {
    const auto times = [](const QList<QLineEdit *> &fields) {
        QList<QTime> out;
        for (const QLineEdit *field : fields)
            out.append(ReadAmPmTime(field->text()).value_or(QTime()));
        return out;
    };
    return {times(m_suspend), times(m_signout)};
}

bool frmShiftsTimer::ValidateTimetable() {
    QString message;
    switch (::ValidateTimetable(m_earliestSignIn, m_latestSignOut, timetable())) {
    case TimetableCheck::Valid:
        return true;
    case TimetableCheck::Blank:
        message = QStringLiteral("Please enter at least one Suspend or one Signout time!");
        break;
    case TimetableCheck::InvalidSuspend:
        message = QStringLiteral("You have entered an invalid Auto Suspend Time Series. Please check.");
        break;
    case TimetableCheck::InvalidSignout:
        message = QStringLiteral("You have entered an invalid Auto Sign-Out Time Series. Please check.");
        break;
    }
    ShowMessage(message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
    return false;
}

bool frmShiftsTimer::SaveTimetable() {
    QString error;
    if (::SaveTimetable(MainDatabase(), m_shiftId, timetable(), &error))
        return true;
    ShowMessage(QStringLiteral("The timetable could not be saved; the one stored before stays.\n\n") + error,
                QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

bool frmShiftsTimer::SaveRecord() {
    // As if the field being typed in were left first.
    for (QLineEdit *field : m_suspend + m_signout)
        if (!field->text().isEmpty() && !IsValidAmPmTime(field->text()))
            field->clear();
    // Nothing typed: nothing to check or store.
    return !m_changed || (ValidateTimetable() && SaveTimetable());
}
