#include "frmSignAddEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SignInRules.h"
#include "TavexLibrary.h"
#include "TimeLog.h"
#include "TimeOfDay.h"
#include "WaitCursor.h"
#include "ui_frmSignAddEdit.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace {
// The date a blank date field holds (shown as a blank).
const QDate kNoDate(1900, 1, 1);
} // namespace

frmSignAddEdit::frmSignAddEdit(QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmSignAddEdit>()) {
    ui->setupUi(this);
    for (QDateEdit *box : {ui->fpSigninDate, ui->fpSignoutDate}) {
        box->setMinimumDate(kNoDate);
        box->setSpecialValueText(QStringLiteral(" "));
        box->setDate(kNoDate);
    }
    for (QLineEdit *field : {ui->fpSigninTime, ui->fpSignoutTime}) {
        KeyFilter::install(field, QStringLiteral("0123456789:APM "));
        field->installEventFilter(this);
    }
    connect(ui->fpSigninDate, &QDateEdit::dateChanged, this, &frmSignAddEdit::signInDateChanged);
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
        ui->fpSigninTime->clear();
        ui->fpSignoutTime->clear();
    } else if (!LoadSignIn(m_signID)) {
        return false;
    }
    exec();
    return m_saved;
}

bool frmSignAddEdit::eventFilter(QObject *watched, QEvent *event) {
    // A time field left with text that is no time of day is emptied (a blank is then refused); a
    // time typed in small letters is shown as the field shows times.
    if (event->type() == QEvent::FocusOut)
        if (auto *field = qobject_cast<QLineEdit *>(watched); field && !field->text().isEmpty()) {
            const QTime time = timeOf(field);
            if (time.isValid())
                field->setText(AmPmText(time));
            else
                field->clear();
        }
    return RecordDialog::eventFilter(watched, event);
}

QDate frmSignAddEdit::dateOf(const QDateEdit *box) const {
    return box->date() == kNoDate ? QDate() : box->date();
}

void frmSignAddEdit::showDate(QDateEdit *box, const QDate &date) {
    // A stored date after today (a clock that ran ahead) is shown, not cut to today.
    if (date.isValid() && date > box->maximumDate())
        box->setMaximumDate(date);
    box->setDate(date.isValid() ? date : kNoDate);
}

QTime frmSignAddEdit::timeOf(const QLineEdit *field) {
    return ReadAmPmTime(field->text().toUpper()).value_or(QTime());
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
    const auto fill = [this](const QVariant &value, QDateEdit *date, QLineEdit *time) {
        const QDateTime stored =
            value.toString().trimmed().isEmpty() ? QDateTime() : TimeLogTimeFromText(value.toString());
        if (stored.isValid()) {
            showDate(date, stored.date());
            time->setText(AmPmText(stored.time()));
        } else {
            showDate(date, {});
            time->clear();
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
