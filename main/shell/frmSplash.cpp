#include "frmSplash.h"

#include "ui_frmSplash.h"

#include <QScreen>

frmSplash::frmSplash(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSplash>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Timer1.setInterval(2000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QDialog::accept);
}

frmSplash::~frmSplash() = default;

void frmSplash::showEvent(QShowEvent *event) {
    if (screen())
        move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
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
