#include "ScanningWindow.h"

#include "MessageBox.h"
#include "TerminalMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace Barcode {

namespace {

constexpr int kIdleTickMs = 30000;
constexpr qint64 kIdleSeconds = 30;

std::function<QDateTime()> g_clock;

bool endsScan(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Gives keys to the first modal window shown while it lives: the prompt being opened. The keys go
// from that window's own event loop, once it has set its focus, to its focused control, one after the
// other while it stays open; a key that closes it (Return) leaves the rest untaken. A prompt answered
// without a window (tests script the boxes) takes nothing.
class ScanningWindow::PromptHandOver : public QObject {
public:
    explicit PromptHandOver(QList<KeyStroke> keys) : m_keys(std::move(keys)) {
        if (!m_keys.isEmpty())
            qApp->installEventFilter(this);
    }
    ~PromptHandOver() override { qApp->removeEventFilter(this); }
    PromptHandOver(const PromptHandOver &) = delete;
    PromptHandOver &operator=(const PromptHandOver &) = delete;

    qsizetype given() const { return m_given; }
    QList<KeyStroke> untaken() const { return m_keys.mid(m_given); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Show || m_prompt)
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        if (window && window->isWindow() && window->isModal()) {
            m_prompt = window;
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [this] { give(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void give() {
        while (m_given < m_keys.size() && m_prompt && m_prompt->isVisible()) {
            const KeyStroke &stroke = m_keys.at(m_given++);
            QWidget *target = m_prompt->focusWidget() ? m_prompt->focusWidget() : m_prompt.data();
            QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
            QCoreApplication::sendEvent(target, &press);
        }
    }

    QList<KeyStroke> m_keys;
    qsizetype m_given = 0;
    QPointer<QWidget> m_prompt;
};

ScanningWindow::ScanningWindow(QWidget *parent) : QWidget(parent), m_decoder(this) {
    m_idleTimer.setInterval(kIdleTickMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &ScanningWindow::idleTick);
    connect(&m_decoder, &clsBarcodeHandler::BarcodeAction, this, &ScanningWindow::commandRead);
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
    // The box is the prompt a scanned command opens: the rest of its scan, typed before the box could
    // have the focus, is the box's.
    PromptHandOver handOver(std::exchange(m_promptKeys, {}));
    InputBox(QStringLiteral("Barcode"));
    if (!alive)
        return false;
    m_promptKeys = handOver.untaken();
    m_promptOwn = qMax(qsizetype(0), m_promptOwn - handOver.given());
    if (counting) {
        noteActivity();
        m_idleTimer.start();
    }
    return true;
}

void ScanningWindow::commandRead(const QString &command) {
    m_scan = Scan{command, false, {}, 0};
}

bool ScanningWindow::takeScanKey(const QKeyEvent *key) {
    if (m_scan.command.isEmpty())
        return false;
    m_scan.keys.append({key->key(), key->modifiers(), key->text()});
    if (!m_scan.ended) {
        m_scan.own = m_scan.keys.size();
        if (endsScan(key->key())) {
            m_scan.ended = true;
            // Run from the event loop, not from inside this key's delivery: the command opens modal
            // prompts, and keys still on their way to this window would be lost under them.
            QMetaObject::invokeMethod(
                this, [this] { runScan(); }, Qt::QueuedConnection);
        }
    }
    return true;
}

void ScanningWindow::runScan() {
    // A scan dropped by Esc queued its run all the same; a scan begun since queues its own at its end.
    if (!m_scan.ended)
        return;
    Scan scan = std::exchange(m_scan, Scan{});
    // A window closed meanwhile (idle, the main window going) has nothing to act on.
    if (!isVisible())
        return;
    QPointer<ScanningWindow> alive(this);
    m_promptKeys = std::move(scan.keys);
    m_promptOwn = scan.own;
    barcodeAction(scan.command);
    if (!alive)
        return;
    // What no prompt took: the scan's own keys went with it; keys typed after its end go on to what
    // has the focus now, as if typed now.
    const QList<KeyStroke> later = m_promptKeys.mid(m_promptOwn);
    m_promptKeys.clear();
    m_promptOwn = 0;
    if (QWidget *focus = QApplication::focusWidget()) {
        for (const KeyStroke &stroke : later)
            QCoreApplication::postEvent(
                focus, new QKeyEvent(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text));
    }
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
            // Esc cancels the window whatever is under way, a scan not yet acted on included.
            m_scan = Scan{};
            cancelWindow();
            return true;
        }
        if (ScannerEnabled) {
            if (takeScanKey(key))
                return true;
            // The decoder only reads: the characters still reach the controls.
            for (QChar c : key->text())
                m_decoder.ScanningKey(c);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace Barcode
