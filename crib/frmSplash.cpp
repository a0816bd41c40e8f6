#include "frmSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace Crib {

namespace {
// 500 twips, at the 15 twips a pixel the explorer's sizes are given in.
constexpr int kAboveCentre = 500 / 15;
} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(420, 220);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Tavex Crib Hall Manager"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    Label2 = new QLabel(QStringLiteral("Version %1.%2.%3")
                            .arg(version.majorVersion())
                            .arg(version.minorVersion())
                            .arg(version.microVersion()),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    lblStat = new QLabel(this);
    lblStat->setObjectName(QStringLiteral("lblStat"));
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addWidget(lblStat);
    layout->addWidget(pb1);
    setStyleSheet(QStringLiteral("Crib--frmSplash { border: 1px solid palette(dark); }"));
}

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
