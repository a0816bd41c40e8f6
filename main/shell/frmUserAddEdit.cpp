#include "frmUserAddEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SecurityRules.h"
#include "TavexLibrary.h"
#include "TextLimit.h"
#include "WindowPlacement.h"
#include "ui_frmUserAddEdit.h"

namespace {
constexpr int kUserIdLimit = 10;
constexpr int kUserNameLimit = 30;
constexpr int kPasswordLimit = 10;
} // namespace

frmUserAddEdit::frmUserAddEdit(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUserAddEdit>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    // The vertical bar and the quotes stay out of names and passwords; the verification box
    // takes any key, so a refused character there fails the verification.
    for (QLineEdit *box : {ui->txtUserID, ui->txtUserName, ui->txtPassword})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);
    TextLimit::install(ui->txtUserID, kUserIdLimit);
    TextLimit::install(ui->txtUserName, kUserNameLimit);
    TextLimit::install(ui->txtPassword, kPasswordLimit);
    TextLimit::install(ui->txtVerifyPassword, kPasswordLimit);
    connect(ui->txtPassword, &QLineEdit::textChanged, this, &frmUserAddEdit::txtPassword_Change);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmUserAddEdit::cmdOK_Click);
    connect(ui->cmdOKNew, &QPushButton::clicked, this, &frmUserAddEdit::cmdOKNew_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmUserAddEdit::cmdCancel_Click);
}

frmUserAddEdit::~frmUserAddEdit() = default;

bool frmUserAddEdit::prepare(const QString &mode, qint64 id) {
    m_edit = mode.compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0;
    m_id = m_edit ? id : 0;
    m_saved = false;
    ClearFields();
    if (!m_edit) {
        setWindowTitle(QStringLiteral("New User"));
        ui->cmdOKNew->setEnabled(true);
        return true;
    }
    setWindowTitle(QStringLiteral("Edit User"));
    ui->cmdOKNew->setEnabled(false);
    return LoadUser();
}

bool frmUserAddEdit::startUp(const QString &mode, qint64 id) {
    if (!prepare(mode, id))
        return false;
    exec();
    return m_saved;
}

void frmUserAddEdit::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

bool frmUserAddEdit::LoadUser() {
    QString error;
    const auto user = ReadSecurityUser(MainDatabase(), m_id, &error);
    if (!error.isEmpty()) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (!user) {
        ShowMessage(UserNotFoundMessage(m_id), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    ui->txtUserID->setText(user->userId);
    ui->txtUserName->setText(user->userName);
    // Of the built-in administrator only the password can be changed.
    ui->txtUserID->setEnabled(!user->builtIn);
    ui->txtUserName->setEnabled(!user->builtIn);
    return true;
}

void frmUserAddEdit::ClearFields() {
    for (QLineEdit *box : {ui->txtUserID, ui->txtUserName, ui->txtPassword, ui->txtVerifyPassword})
        box->clear();
    ui->txtUserID->setEnabled(true);
    ui->txtUserName->setEnabled(true);
}

void frmUserAddEdit::txtPassword_Change() {
    ui->txtVerifyPassword->setEnabled(!ui->txtPassword->text().isEmpty());
}

UserEntry frmUserAddEdit::entry() const {
    return {ui->txtUserID->text(), ui->txtUserName->text(), ui->txtPassword->text(),
            ui->txtVerifyPassword->text()};
}

namespace {
void showRefusal(QWidget *dialog, const Refusal &refusal) {
    ShowMessage(refusal.message, refusal.failure ? QMessageBox::Critical : QMessageBox::Warning,
                QMessageBox::Ok, dialog->windowTitle());
    if (auto *box = dialog->findChild<QWidget *>(refusal.focus))
        box->setFocus();
}
} // namespace

bool frmUserAddEdit::ValidateUser() {
    const auto refusal = ::ValidateUser(MainDatabase(), entry(), m_id);
    if (refusal)
        showRefusal(this, *refusal);
    return !refusal;
}

bool frmUserAddEdit::SaveUser() {
    const SaveResult result = SaveSecurityUser(MainDatabase(), m_id, entry());
    switch (result.status) {
    case SaveStatus::Saved:
        m_saved = true;
        return true;
    case SaveStatus::Refused:
        showRefusal(this, result.refusal);
        return false;
    case SaveStatus::Missing:
        // Deleted on another workstation since the dialog opened: there is nothing to save to.
        ShowMessage(UserNotFoundMessage(m_id), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        reject();
        return false;
    case SaveStatus::Failed:
        break;
    }
    ShowMessage(result.error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
    return false;
}

void frmUserAddEdit::cmdOK_Click() {
    if (ValidateUser() && SaveUser())
        accept();
}

void frmUserAddEdit::cmdOKNew_Click() {
    if (m_edit || !ValidateUser() || !SaveUser())
        return;
    ClearFields();
    ui->txtUserID->setFocus();
}

void frmUserAddEdit::cmdCancel_Click() {
    reject();
}
