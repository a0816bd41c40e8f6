#include "frmSplash.h"

#include "MessageBox.h"
#include "UpdateRun.h"
#include "WindowPlacement.h"
#include "ui_frmSplash.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVersionNumber>

namespace TavexUpdater {

frmSplash::frmSplash(const QString &programFolder, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmSplash>()), m_folder(programFolder) {
    ui->setupUi(this);
    // No caption and no task-bar button; keys reach the window itself.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    QFont versionFont = ui->lblVersion->font();
    versionFont.setPointSizeF(15.75);
    ui->lblVersion->setFont(versionFont);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Form_Load();
    // Placed before it is first shown: moved while being shown, it can keep the window
    // system's first idea of its place (the top-left corner), and message boxes centred
    // on it would open there.
    CentreOnScreen(this);
    Timer1.start();
}

frmSplash::~frmSplash() = default;

void frmSplash::Form_Load() {
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(TAVEX_VERSION));
    ui->lblVersion->setText(QStringLiteral("%1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion()));
}

void frmSplash::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    activateWindow();
    setFocus();
}

// The background picture: the product's name over a dark band.
void frmSplash::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0.0, QColor(0, 0, 0));
    band.setColorAt(0.5, QColor(24, 40, 72));
    band.setColorAt(1.0, QColor(0, 0, 0));
    painter.fillRect(QRect(0, height() / 4, width(), height() / 3), band);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, height() / 4, width(), height() / 3), Qt::AlignCenter, QStringLiteral("Tavex"));
}

void frmSplash::mousePressEvent(QMouseEvent *) {
    Form_MouseDown();
}

// A click is a press and a release over the window; either one has started the run
// by the time the click is complete.
void frmSplash::mouseReleaseEvent(QMouseEvent *) {
    Form_MouseUp();
}

void frmSplash::keyPressEvent(QKeyEvent *) {
    Form_KeyPress();
}

void frmSplash::Form_KeyPress() {
    unloadForm();
}

void frmSplash::Form_MouseDown() {
    unloadForm();
}

void frmSplash::Form_MouseUp() {
    unloadForm();
}

void frmSplash::Timer1_Timer() {
    unloadForm();
}

// Whichever comes first starts the run; the run itself starts from the event loop,
// not inside the input event that asked for it.
void frmSplash::unloadForm() {
    if (m_unloading)
        return;
    m_unloading = true;
    Timer1.stop();
    QMetaObject::invokeMethod(this, &frmSplash::Form_Unload, Qt::QueuedConnection);
}

void frmSplash::Form_Unload() {
    int exitCode = 0;
    {
        // The run's message boxes stand over the splash, whether or not the window
        // system made the splash the active window.
        const MessageParent owner(this);
        exitCode = RunUpdate(m_folder, [this](const QString &text) { setStatus(text); });
    }
    emit runFinished(exitCode);
}

void frmSplash::setStatus(const QString &text) {
    ui->lblStatus->setText(text);
    ui->lblStatus->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace TavexUpdater
