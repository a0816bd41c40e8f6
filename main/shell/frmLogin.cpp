#include "frmLogin.h"

#include "Globals.h"
#include "LoginRules.h"
#include "MessageBox.h"
#include "WindowPlacement.h"
#include "ui_frmLogin.h"

#include <QTimer>

frmLogin::frmLogin(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogin>()) {
    ui->setupUi(this);
    FixDialogSize(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    ui->txtUserID->installEventFilter(this);
    ui->txtUserPassword->installEventFilter(this);
    ui->txtUserID->setFocus();
}

frmLogin::~frmLogin() = default;

QLineEdit *frmLogin::txtUserID() const {
    return ui->txtUserID;
}
QLineEdit *frmLogin::txtUserPassword() const {
    return ui->txtUserPassword;
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event) {
    // A box that gets the focus with text in it has its whole text selected,
    // so a retyped name or password replaces the old one.
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && !box->text().isEmpty())
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::showEvent(QShowEvent *event) {
    // Centred over the main window's area (or the screen before there is one).
    CentreOverMainWindow(this);
    QDialog::showEvent(event);
    ui->txtUserID->setFocus();
}

void frmLogin::cmdOK_Click() {
    if (ui->txtUserID->text().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter your User Name in the appropriate spot."),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        return;
    }
    if (ui->txtUserPassword->text().isEmpty()) {
        ShowMessage(QStringLiteral("Please enter your Password in the appropriate spot."),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        return;
    }
    QString error;
    auto match = FindLogin(MainDatabase(), ui->txtUserID->text(), ui->txtUserPassword->text(), &error);
    if (!error.isEmpty()) {
        // A busy or failing database is reported and the window stays open to try again.
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Tavex"));
        return;
    }
    if (!match) {
        ShowMessage(QStringLiteral("This is not a valid login."), QMessageBox::Critical, QMessageBox::Ok,
                    QStringLiteral("Tavex"));
        return;
    }
    lngGroupID = match->groupId;
    lngIDUser = match->id;
    accept();
}

void frmLogin::cmdCancel_Click() {
    reject();
}
