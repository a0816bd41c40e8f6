#include "ScanningWindow.h"

#include "MessageBox.h"
#include "TerminalMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace Barcode {

namespace {

constexpr int kIdleTickMs = 30000;
constexpr qint64 kIdleSeconds = 30;

std::function<QDateTime()> g_clock;

} // namespace

ScanningWindow::ScanningWindow(QWidget *parent) : QWidget(parent), m_decoder(this) {
    m_idleTimer.setInterval(kIdleTickMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ScanningWindow::idleTick);
    connect(&m_decoder, &clsBarcodeHandler::BarcodeAction, this, &ScanningWindow::barcodeAction);
    setMouseTracking(true);
    m_lastActivity = Now();
    qApp->installEventFilter(this);
}

ScanningWindow::~ScanningWindow() {
    qApp->removeEventFilter(this);
}

void ScanningWindow::SetClock(std::function<QDateTime()> clock) {
    g_clock = std::move(clock);
}

QDateTime ScanningWindow::Now() {
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

void ScanningWindow::setIdleTimerEnabled(bool enabled) {
    if (enabled)
        m_idleTimer.start();
    else
        m_idleTimer.stop();
}

bool ScanningWindow::idleTimerEnabled() const {
    return m_idleTimer.isActive();
}

void ScanningWindow::noteActivity() {
    m_lastActivity = Now();
}

void ScanningWindow::idleTick() {
    if (m_lastActivity.secsTo(Now()) >= kIdleSeconds) {
        m_idleTimer.stop();
        cancelWindow();
    }
}

void ScanningWindow::barcodeAction(const QString & /*command*/) {}

void ScanningWindow::cancelWindow() {
    close();
}

bool ScanningWindow::askBarcodePrompt() {
    // The prompt is modal: the idle count waits for it, and whatever closes the window meanwhile
    // (the main window going, say) leaves nothing to act on.
    QPointer<ScanningWindow> alive(this);
    const bool counting = m_idleTimer.isActive();
    m_idleTimer.stop();
    InputBox(QStringLiteral("Barcode"));
    if (!alive)
        return false;
    if (counting) {
        noteActivity();
        m_idleTimer.start();
    }
    return true;
}

void ScanningWindow::pressForCommand(QAbstractButton *button) {
    QPointer<QAbstractButton> target(button);
    if (!askBarcodePrompt())
        return;
    if (target && target->isVisibleTo(this) && target->isEnabled())
        target->click();
}

void ScanningWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    noteActivity();
    m_idleTimer.start();
}

bool ScanningWindow::isInside(QObject *object) const {
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool ScanningWindow::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        if (isInside(watched))
            noteActivity();
        break;
    case QEvent::KeyPress: {
        if (!isInside(watched))
            break;
        // A key handed on from a child to its parent is the same key: only its first delivery counts.
        auto *receiver = qobject_cast<QWidget *>(watched);
        auto *last = qobject_cast<QWidget *>(m_lastKeyReceiver.data());
        const bool handedOn =
            event == m_lastKey && last && receiver && receiver != last && receiver->isAncestorOf(last);
        m_lastKey = event;
        m_lastKeyReceiver = watched;
        if (handedOn)
            break;
        noteActivity();
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            cancelWindow();
            return true;
        }
        if (ScannerEnabled) {
            QPointer<ScanningWindow> alive(this);
            const QString text = key->text();
            for (QChar c : text) {
                m_decoder.ScanningKey(c);
                if (!alive)
                    return true; // the command closed and deleted the window
            }
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace Barcode
