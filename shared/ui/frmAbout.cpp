#include "frmAbout.h"

#include "MessageBox.h"
#include "ui_frmAbout.h"

#include <QApplication>
#include <QStyle>
#include <QVersionNumber>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("About ") + ProgramTitle());
    ui->lblTitle->setText(ProgramTitle());
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(TAVEX_VERSION));
    ui->lblVersion->setText(QStringLiteral("Build version %1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion()));
    ui->picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(ui->cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

frmAbout::~frmAbout() = default;

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::StartSysInfo() {
    // No system information program is registered on this platform.
    ShowMessage(QStringLiteral("System Information Is Unavailable At This Time"), QMessageBox::NoIcon,
                QMessageBox::Ok);
}
