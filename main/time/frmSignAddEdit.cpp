#include "frmSignAddEdit.h"

#include "DateEdit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "SignInRules.h"
#include "TavexLibrary.h"
#include "TimeLog.h"
#include "TimeEdit.h"
#include "WaitCursor.h"
#include "ui_frmSignAddEdit.h"

#include <QSignalBlocker>
#include <QSqlQuery>

namespace {
// The form of "6:50:35 PM", whatever the user's language.
const QLocale kTimeLocale(QLocale::English, QLocale::UnitedStates);
} // namespace

frmSignAddEdit::frmSignAddEdit(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmSignAddEdit>()) {
    ui->setupUi(this);
    for (TimeEdit *field : {ui->fpSigninTime, ui->fpSignoutTime}) {
        field->setLocale(kTimeLocale);
        KeyFilter::install(field, QStringLiteral("0123456789:APMapm. "));
        // A time field left with text that is no time of day is emptied (a blank is then refused).
        connect(field, &TimeEdit::refused, field, &TimeEdit::clearTime);
    }
    connect(ui->fpSigninDate, &DateEdit::dateChanged, this, &frmSignAddEdit::signInDateChanged);
    Setup setup;
    setup.captionAdd = QStringLiteral("New Sign In");
    setup.captionEdit = QStringLiteral("Edit Sign In");
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmSignAddEdit::~frmSignAddEdit() = default;

bool frmSignAddEdit::startUp(FormMode mode, qint64 empID, qint64 signID) {
    setMode(mode);
    m_empID = empID;
    m_signID = isNew() ? 0 : signID;
    m_saved = false;
    const QDate today = QDate::currentDate();
    // Today is offered, though a period must end before it: the check says why.
    ui->fpSigninDate->setMaximumDate(today);
    ui->fpSignoutDate->setMaximumDate(today);
    if (isNew()) {
        showDate(ui->fpSigninDate, today.addDays(-1));
        showDate(ui->fpSignoutDate, today.addDays(-1));
        ui->fpSigninTime->clearTime();
        ui->fpSignoutTime->clearTime();
    } else if (!LoadSignIn(m_signID)) {
        return false;
    }
    exec();
    return m_saved;
}

QDate frmSignAddEdit::dateOf(const DateEdit *box) const {
    return box->date();
}

void frmSignAddEdit::showDate(DateEdit *box, const QDate &date) {
    // A stored date after today (a clock that ran ahead) is shown, not cut to today.
    if (date.isValid() && date > box->maximumDate())
        box->setMaximumDate(date);
    box->setDate(date);
}

QTime frmSignAddEdit::timeOf(const TimeEdit *field) {
    return field->time();
}

void frmSignAddEdit::signInDateChanged() {
    if (!dateOf(ui->fpSignoutDate).isValid() && dateOf(ui->fpSigninDate).isValid())
        showDate(ui->fpSignoutDate, dateOf(ui->fpSigninDate));
}

bool frmSignAddEdit::LoadSignIn(qint64 signID) {
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Sign_In, Sign_Out FROM Sign_In WHERE ID = ?"));
    query.addBindValue(signID);
    if (!query.exec() || !query.next()) {
        ShowMessage(QString::number(signID) +
                        QStringLiteral(" record id not found! Sign_in table may need to be fixed!"),
                    QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    const auto fill = [this](const QVariant &value, DateEdit *date, TimeEdit *time) {
        const QDateTime stored =
            value.toString().trimmed().isEmpty() ? QDateTime() : TimeLogTimeFromText(value.toString());
        if (stored.isValid()) {
            showDate(date, stored.date());
            time->setTime(stored.time());
        } else {
            showDate(date, {});
            time->clearTime();
        }
    };
    // Loading is no change of the user's: an open period keeps its blank sign-out.
    const QSignalBlocker quiet(ui->fpSigninDate);
    fill(query.value(0), ui->fpSigninDate, ui->fpSigninTime);
    fill(query.value(1), ui->fpSignoutDate, ui->fpSignoutTime);
    return true;
}

bool frmSignAddEdit::ValidateSignIn() {
    const SignInEntry entry{dateOf(ui->fpSigninDate), timeOf(ui->fpSigninTime), dateOf(ui->fpSignoutDate),
                            timeOf(ui->fpSignoutTime)};
    const SignInProblem problem = ValidateSignInEntry(entry, QDate::currentDate());
    if (problem.isEmpty())
        return true;
    ShowMessage(problem.message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
    switch (problem.field) {
    case SignInField::SignInTime:
        ui->fpSigninTime->setFocus();
        break;
    case SignInField::SignOutDate:
        ui->fpSignoutDate->setFocus();
        break;
    case SignInField::SignOutTime:
        ui->fpSignoutTime->setFocus();
        break;
    case SignInField::SignInDate:
    case SignInField::None:
        ui->fpSigninDate->setFocus();
        break;
    }
    return false;
}

bool frmSignAddEdit::SaveSignIn() {
    const QDateTime signIn(dateOf(ui->fpSigninDate), timeOf(ui->fpSigninTime));
    const QDateTime signOut(dateOf(ui->fpSignoutDate), timeOf(ui->fpSignoutTime));
    SignInSaveResult result;
    {
        WaitCursor wait;
        result = SaveSignInPeriod(MainDatabase(), isNew() ? QStringLiteral("New") : QStringLiteral("Edit"),
                                  m_empID, m_signID, signIn, signOut);
    }
    switch (result.outcome) {
    case SignInSaveOutcome::Saved:
        m_saved = true;
        if (result.closedRows > 0)
            ShowMessage(SignInRowsClosedText(result.closedRows), QMessageBox::Information, QMessageBox::Ok,
                        QStringLiteral("Timelog Update"));
        return true;
    case SignInSaveOutcome::Refused:
        ShowMessage(result.refusal.message,
                    result.refusal.critical ? QMessageBox::Critical : QMessageBox::Warning, QMessageBox::Ok,
                    QStringLiteral("Valid Sign In/Out"));
        return false;
    case SignInSaveOutcome::Failed:
        break;
    }
    ShowMessage(QStringLiteral("The sign-in period could not be saved; nothing was changed.\n\n") +
                    result.error,
                QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

bool frmSignAddEdit::SaveRecord() {
    return ValidateSignIn() && SaveSignIn();
}

void frmSignAddEdit::ClearForNext() {
    // The fields keep their values, ready for the next period.
    ui->fpSigninDate->setFocus();
}
