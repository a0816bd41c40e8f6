#include "frmUserAddEdit.h"

#include "Globals.h"
#include "TavexLibrary.h"
#include "TextLimit.h"
#include "ui_frmUserAddEdit.h"

namespace {
constexpr int kUserIdLimit = 10;
constexpr int kUserNameLimit = 30;
constexpr int kPasswordLimit = 10;
} // namespace

frmUserAddEdit::frmUserAddEdit(QWidget *parent)
    : SecurityAddEdit(QStringLiteral("User"), parent), ui(std::make_unique<Ui::frmUserAddEdit>()) {
    ui->setupUi(this);
    // The vertical bar and the quotes stay out of names and passwords; the verification box
    // takes any key, so a refused character there fails the verification.
    for (QLineEdit *box : {ui->txtUserID, ui->txtUserName, ui->txtPassword})
        KeyFilter::install(box, FilterSets::AnyCharacter, true, FilterSets::NoBarOrQuotes);
    TextLimit::install(ui->txtUserID, kUserIdLimit);
    TextLimit::install(ui->txtUserName, kUserNameLimit);
    TextLimit::install(ui->txtPassword, kPasswordLimit);
    TextLimit::install(ui->txtVerifyPassword, kPasswordLimit);
    connect(ui->txtPassword, &QLineEdit::textChanged, this, &frmUserAddEdit::txtPassword_Change);
    connectButtons(ui->cmdOK, ui->cmdOKNew, ui->cmdCancel);
}

frmUserAddEdit::~frmUserAddEdit() = default;

bool frmUserAddEdit::load() {
    QString error;
    const auto user = ReadSecurityUser(MainDatabase(), rowID(), &error);
    if (!loaded(error, user.has_value()))
        return false;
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

std::optional<Refusal> frmUserAddEdit::validate() {
    return ValidateUser(MainDatabase(), entry(), rowID());
}

SaveResult frmUserAddEdit::save() {
    return SaveSecurityUser(MainDatabase(), rowID(), entry());
}

QString frmUserAddEdit::notFoundMessage() const {
    return UserNotFoundMessage(rowID());
}

QWidget *frmUserAddEdit::firstField() const {
    return ui->txtUserID;
}
