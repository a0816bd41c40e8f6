#pragma once

#include <QtGlobal>

class QWidget;

// How the terminal's windows open one another. Each window of work opens inside the main window,
// centred in its client area; the functions below are the only way the windows reach each other,
// so each window's file depends on this header alone.
namespace Barcode {

// ---- Main window and badge screen ----------------------------------------------------------

// Shows a window of the terminal inside the main window, centred in its client area, and brings it
// to the front; with no main window (tests) it is shown as a window of its own. The window is
// deleted when it closes.
void ShowInTerminal(QWidget *window);

// The main window's supervisor menu items and toolbar buttons: supervisor shows suspend all, sign
// out all, finish and the separators; locate shows locate and the separators. (false, false) hides
// them all.
void ShowSupervisorTools(bool supervisor, bool locate);
// Shows or hides the main window's toolbar; the command screen shows it while it is open.
void ShowTerminalToolbar(bool shown);

// ---- Command screen and parts quantities ----------------------------------------------------

// Opens the command screen for the employee (an active employee the badge screen accepted) and
// returns at once; true when it is on screen.
bool OpenCommandScreen(qint64 empID);
// Closes the command screen, if open; the terminal returns to the badge screen.
void CloseCommandScreen();
// Switches the open command screen's idle timer off or on (a toolbar window opens above it).
void SetCommandScreenIdleTimer(bool enabled);

// Opens the window that asks for the quantities of the employee's stretches suspended without them;
// it goes on to the command screen itself. True when it took over.
bool OpenPartsQty(qint64 empID);

// ---- Operations -----------------------------------------------------------------------------

// Start operation: scans a job, lists its operations and starts one for the employee at the
// terminal. hasActiveRows: the command screen lists active operations of the employee. True when
// its window took over (it closes the command screen itself after a start); false when nothing
// was started and the command screen goes on.
bool OpenStartOperation(bool hasActiveRows);
// Start overhead, likewise.
bool OpenStartOverhead(bool hasActiveRows);
// Locate: jobNo 0 asks for the job first.
bool OpenLocateOperation(qint64 jobNo);
// Finish operations (a supervisor).
bool OpenFinishOperation();

// ---- Contractors ----------------------------------------------------------------------------

// Send to and receive from outside contractors for a scanned job; stays open above the command
// screen. True when its window is on screen.
bool OpenSendReceive();

// ---- Shipping -------------------------------------------------------------------------------

// Ships a scanned job: its parts sent, kept as spare parts and put into stock; stays open above the
// command screen. True when its window is on screen.
bool OpenShipJob();

} // namespace Barcode
