#pragma once

#include "clsBarcodeHandler.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QKeyEvent;

namespace Barcode {

// What every scanning window of the terminal shares:
// - it sees every key stroke before its controls: each one (and each mouse movement over it) counts
//   as activity, and while the scanner is enabled (ScannerEnabled) its characters go to the window's
//   command-barcode decoder;
// - a scan is read whole: once the decoder has read a command's code, the keys after it up to the
//   scan's end (Return or Enter) are the scan's and are taken from the window's controls. The command
//   runs (barcodeAction) only when its scan has ended, from the event loop rather than from inside the
//   key's delivery, so the prompt it opens never races the rest of the scan; the keys taken, and any
//   typed before the command got its turn, go to the "Barcode" box the command asks first;
// - an idle timer ticks every 30 seconds and, on a tick that finds 30 or more whole seconds since
//   the last activity, cancels the window (cancelWindow), so an idle window goes 30 to 60 seconds
//   after the last key or movement;
// - Esc cancels the window too.
// Stands on a plain QWidget: the terminal's windows are driven by scans, not by record modes.
class ScanningWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScanningWindow(QWidget *parent = nullptr);
    ~ScanningWindow() override;

    // The idle timer; the window starts it when it is shown. Windows opened above a scanning
    // window switch its timer off while they run and on again afterwards.
    void setIdleTimerEnabled(bool enabled);
    bool idleTimerEnabled() const;
    QTimer *idleTimer() { return &m_idleTimer; }

    // The last sign of activity, and setting it to now.
    QDateTime lastActivity() const { return m_lastActivity; }
    void noteActivity();

    // One tick of the idle timer: cancels the window when 30 or more whole seconds have passed since
    // the last activity. Public so tests can tick it at a set clock.
    void idleTick();

    // The clock the idle count reads; empty means the workstation's clock (tests set their own).
    static void SetClock(std::function<QDateTime()> clock);
    static QDateTime Now();

    // The window's decoder (tests feed it directly).
    clsBarcodeHandler &decoder() { return m_decoder; }

protected:
    // A command barcode was scanned whole. Windows act on the names they know and ignore others.
    virtual void barcodeAction(const QString &command);

    // Closes the window as its Cancel would: on Esc and when idle. By default it closes.
    virtual void cancelWindow();

    // The command barcode of a button: asks the "Barcode" input box (what is typed there is dropped),
    // then presses the button as a click would, only while it is visible and enabled; a command for a
    // hidden or disabled button does nothing, so a scanned sheet never does what the screen does not
    // offer at that moment.
    void pressForCommand(QAbstractButton *button);

    // The "Barcode" input box alone. The box is modal: the idle count waits for it and starts again
    // from its answer. Asked by a scanned command, it is handed the rest of the scan (its Return) and
    // whatever was typed before it opened. False when the window was closed and deleted meanwhile:
    // nothing is left to act on.
    bool askBarcodePrompt();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key stroke taken from the window for a prompt: enough to type it again there.
    struct KeyStroke {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // The scan of a command, from its code to the command's run.
    struct Scan {
        QString command;       // read by the decoder; empty when no scan is under way
        bool ended = false;    // its Return came: the command waits for its turn
        QList<KeyStroke> keys; // taken from the window: first the scan's own, then any typed later
        qsizetype own = 0;     // how many of keys are the scan's own (after the code, up to its end)
    };

    class PromptHandOver;

    bool isInside(QObject *object) const;
    void commandRead(const QString &command);
    // Takes a key that belongs to the scan under way; false when there is none.
    bool takeScanKey(const QKeyEvent *key);
    void runScan();

    clsBarcodeHandler m_decoder;
    Scan m_scan;
    // While a scanned command runs: the keys its first prompt is to get, and how many are the scan's own.
    QList<KeyStroke> m_promptKeys;
    qsizetype m_promptOwn = 0;
    QTimer m_idleTimer;
    QDateTime m_lastActivity;
    // The key event last seen and the widget it was delivered to: Qt hands an unaccepted key on to the
    // parents, and each hand-on must not feed the decoder again.
    const QEvent *m_lastKey = nullptr;
    QPointer<QObject> m_lastKeyReceiver;
};

} // namespace Barcode
