#include "frmSplash.h"

#include "ui_frmSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVersionNumber>

namespace Crib {

namespace {
// 500 twips, at the 15 twips a pixel the explorer's sizes are given in.
constexpr int kAboveCentre = 500 / 15;
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint),
      ui(std::make_unique<Ui::frmSplash>()) {
    ui->setupUi(this);
    setFixedSize(420, 220);
    QFont big = ui->lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    ui->lblTitle->setFont(big);
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    Label2 = ui->Label2;
    Label2->setText(QStringLiteral("Version %1.%2.%3")
                        .arg(version.majorVersion())
                        .arg(version.minorVersion())
                        .arg(version.microVersion()));
    lblStat = ui->lblStat;
    pb1 = ui->pb1;
    setStyleSheet(QStringLiteral("Crib--frmSplash { border: 1px solid palette(dark); }"));
}

frmSplash::~frmSplash() = default;

void frmSplash::showCentred() {
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2,
             area.y() + (area.height() - height()) / 2 - kAboveCentre);
    }
    show();
    repaint();
}

void frmSplash::setStatus(const QString &text) {
    lblStat->setText(text);
    lblStat->repaint();
}

void frmSplash::setProgress(int value) {
    pb1->setValue(value);
    pb1->repaint();
}

} // namespace Crib
