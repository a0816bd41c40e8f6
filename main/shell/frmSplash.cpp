#include "frmSplash.h"

#include "WindowPlacement.h"
#include "ui_frmSplash.h"

namespace Tavex {

frmSplash::frmSplash(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSplash>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Timer1.setInterval(2000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
}

frmSplash::~frmSplash() = default;

void frmSplash::showEvent(QShowEvent *event) {
    CentreOnScreen(this);
    QDialog::showEvent(event);
    Timer1.start();
}

void frmSplash::mousePressEvent(QMouseEvent *) {
    accept();
}

void frmSplash::mouseReleaseEvent(QMouseEvent *) {
    accept();
}

void frmSplash::keyPressEvent(QKeyEvent *) {
    accept();
}

} // namespace Tavex
