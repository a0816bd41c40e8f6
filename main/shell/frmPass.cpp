#include "frmPass.h"

#include "CurrentUser.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PasswordChange.h"
#include "WindowPlacement.h"
#include "ui_frmPass.h"

#include <QLineEdit>

frmPass::frmPass(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmPass>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmPass::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPass::cmdCancel_Click);
    ui->txtOldPassword->setFocus();
}

frmPass::~frmPass() = default;

void frmPass::Update() {
    QString error;
    switch (ReadPasswordAccount(MainDatabase(), CurrentUserID, &error)) {
    case PasswordAccount::Found:
        exec();
        break;
    case PasswordAccount::Deleted:
        ShowMessage(AccountDeletedMessage(), QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        break;
    case PasswordAccount::Failed:
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        break;
    }
}

void frmPass::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void frmPass::cmdOK_Click() {
    const PasswordChangeResult result =
        ChangePassword(MainDatabase(), CurrentUserID, ui->txtOldPassword->text(), ui->txtNewPassword->text(),
                       ui->txtVerify->text());
    switch (result.outcome) {
    case PasswordChangeResult::Outcome::Saved:
        accept();
        return;
    case PasswordChangeResult::Outcome::Refused:
        ShowMessage(result.message, result.icon, QMessageBox::Ok, QStringLiteral("Tavex"));
        if (auto *box = findChild<QLineEdit *>(result.focus)) {
            box->setFocus();
            box->selectAll();
        }
        return;
    case PasswordChangeResult::Outcome::Failed:
        ShowMessage(result.message, result.icon, QMessageBox::Ok, QStringLiteral("Tavex"));
        reject();
        return;
    }
}

void frmPass::cmdCancel_Click() {
    reject();
}
