#pragma once

#include <QString>

class QWidget;

namespace Barcode {

// The windows the terminal's shared procedures and its start-up talk through: the scan prompt,
// the timed hold message and the main window with its badge screen. The terminal's own windows
// implement it; tests install a scripted one (see SetTerminalScreens).
class TerminalScreens {
public:
    virtual ~TerminalScreens() = default;

    // Asks for one scan in a new modal prompt that gives up after waitSeconds without a key (the
    // wait is at least 1 second here), masking the entry when hidden. The text entered, or "ESC"
    // when the prompt was cancelled, timed out or left blank.
    virtual QString scanCode(const QString &prompt, int waitSeconds, bool hidden) = 0;

    // Shows the one hold message for that many seconds (at least 1 here) without waiting; a
    // message already on screen is reused.
    virtual void showHoldMessage(const QString &text, int seconds) = 0;
    // Closes the hold message, if one is on screen.
    virtual void closeHoldMessage() = 0;
    // The system beep that goes before a refusal.
    virtual void beep() = 0;

    // The supervisor's items of the main window (suspend all, sign out all, locate) are hidden
    // until a supervisor's command screen shows them.
    virtual void hideSupervisorItems() = 0;
    // Shows the main window (maximised) and gives it, for the requests of a second start.
    virtual QWidget *showMainWindow() = 0;
    // Shows the badge screen, the terminal's idle state, inside the main window.
    virtual void showBadgeScreen() = 0;
};

// The screens the procedures use; null until the program (or a test) installs one, and while it
// is null a scan is "ESC" and messages go nowhere. The caller keeps ownership; install null before
// it goes.
TerminalScreens *Screens();
void SetTerminalScreens(TerminalScreens *screens);

} // namespace Barcode
