#include "frmScanCode.h"

#include "ScanningWindow.h"
#include "ui_frmScanCode.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace Barcode {

namespace {
constexpr int kTickMs = 500;
constexpr int kBarSteps = 10;
// A badge or job number has at most 9 characters; a longer scan is cut there.
constexpr qsizetype kLongestEntry = 9;
const QString kEsc = QStringLiteral("ESC");
} // namespace

frmScanCode::frmScanCode(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmScanCode>()), m_entered(kEsc) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Masked entry shows a star for each character on every platform.
    ui->txtInput->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    tmrCancel.setObjectName(QStringLiteral("tmrCancel"));
    tmrCancel.setInterval(kTickMs);
    connect(&tmrCancel, &QTimer::timeout, this, &frmScanCode::timerTick);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmScanCode::cmdOk_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmScanCode::cmdCancel_Click);
    connect(ui->txtInput, &QLineEdit::textChanged, this, &frmScanCode::txtInput_Change);
    setMouseTracking(true);
    qApp->installEventFilter(this);
    m_lastActivity = ScanningWindow::Now();
}

frmScanCode::~frmScanCode() {
    qApp->removeEventFilter(this);
}

void frmScanCode::Prompt(const QString &text) {
    ui->lblEnterJobOrSupID->setText(text);
}

void frmScanCode::Hidden(bool hidden) {
    ui->txtInput->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    ui->txtInput->clear();
}

void frmScanCode::WaitSeconds(int seconds) {
    m_waitSeconds = seconds;
}

void frmScanCode::formTitle(const QString &caption) {
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void frmScanCode::restartWait() {
    ui->pbTimer->setVisible(true);
    ui->pbTimer->setRange(0, kBarSteps);
    ui->pbTimer->setValue(kBarSteps);
    m_lastActivity = ScanningWindow::Now();
    if (m_waitSeconds > 0)
        tmrCancel.start();
    else
        tmrCancel.stop();
}

void frmScanCode::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    restartWait();
    ui->txtInput->clear();
    ui->txtInput->setFocus();
}

bool frmScanCode::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate)
        restartWait();
    return QDialog::event(event);
}

bool frmScanCode::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::MouseMove || type == QEvent::HoverMove) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            m_lastActivity = ScanningWindow::Now();
            ui->pbTimer->setValue(kBarSteps);
        }
    }
    return false;
}

void frmScanCode::txtInput_Change() {
    const QString text = ui->txtInput->text();
    if (text.trimmed().size() >= kLongestEntry && text.size() > kLongestEntry)
        ui->txtInput->setText(text.left(kLongestEntry));
}

void frmScanCode::timerTick() {
    if (m_waitSeconds <= 0)
        return;
    const qint64 elapsed = m_lastActivity.secsTo(ScanningWindow::Now());
    if (elapsed >= m_waitSeconds) {
        tmrCancel.stop();
        m_entered = kEsc;
        done(QDialog::Rejected);
        return;
    }
    const int left = kBarSteps - int(std::lround(double(kBarSteps) * double(elapsed) / m_waitSeconds));
    if (left >= 1 && left <= kBarSteps)
        ui->pbTimer->setValue(left);
}

void frmScanCode::cmdOk_Click() {
    tmrCancel.stop();
    const QString text = ui->txtInput->text();
    m_entered = text.trimmed().isEmpty() ? kEsc : text;
    done(QDialog::Accepted);
}

void frmScanCode::cmdCancel_Click() {
    reject();
}

void frmScanCode::reject() {
    tmrCancel.stop();
    m_entered = kEsc;
    QDialog::reject();
}

} // namespace Barcode
