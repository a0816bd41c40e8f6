#pragma once

#include "TerminalScreens.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QtGlobal>

// The terminal's start-up, its state for the whole run, and the procedures every window of the
// terminal shares: the scan prompt, the hold messages, the test for a running timetable pass of
// the tray program, the supervisor check, the reading of a badge and the tests on an employee's
// shift and sign-in periods.
//
// The procedures read the program's database (MainDatabase). A failing read refuses: the
// procedure tells the person at the scanner with the database's sentence and answers false (0
// for a badge), so a broken database never lets work through unchecked.
namespace Barcode {

// SystemSettings.PartsQtyOn, read once at start: employees are asked for the parts quantities of
// stretches that were suspended without them.
extern bool PartsQtyOnSetting;
// Key strokes of the scanning windows go to their command-barcode decoder; true from the start.
extern bool ScannerEnabled;
// Sign_In.ID of the current employee's open attendance period; 0 when there is none.
extern qint64 CurrentSignInID;

// The terminal's database connection (the program's main connection).
QSqlDatabase TerminalDatabase();

// The program: keeps one copy running per program folder (a second start brings the running
// copy's main window forward, maximised, and ends without opening the database), opens the
// database of the folder and runs StartTerminal with the program's own screens.
int Main(int argc, char *argv[]);

// Start-up once the database is open: reads the settings kept for the whole run, switches the
// scanner on, hides the supervisor's items and shows the main window, then the badge screen.
// The main window, or null when the settings could not be read (said in a message box).
QWidget *StartTerminal(TerminalScreens &screens);

// Asks for one scan through the screens; a wait below 1 second is 10. The entered text, or "ESC"
// (also for a blank entry).
QString ScanCode(const QString &prompt, int waitSeconds, bool hidden);

// Shows the hold message without waiting; seconds below 1 are 10.
void ShowHoldMessage(const QString &text, int seconds);
// The system beep, then ShowHoldMessage.
void BeepMessage(const QString &text, int seconds);
void CloseHoldMessage();

// True while another program holds the lock of a timetable pass of the tray program
// (VorloRun.txt beside a database file): an automatic suspend and sign-out run is going on. A
// left-over marker file that nobody holds counts as no run and is left where it is.
bool IsVorloProcessing();

// True while such a run goes on, showing "Tavex is currently processing auto suspend and
// sign-out!" once per run; once the run is over, closes any hold message. Every window that has
// just read a scan calls it and drops the scan when it is true.
bool CheckVorloBusy();

// Asks for a supervisor's badge (hidden entry, 120 seconds) until an active supervisor's badge is
// scanned, which gives true (and the supervisor's number in *supervisorId), or the prompt is
// cancelled, times out, or the tray program's run is going on, which give false. A badge that
// does not read, or of anybody but an active supervisor, is refused and asked for again. An
// empty prompt is "Scan Supervisor ID".
bool ScanSupervisor(const QString &prompt = QString(), qint64 *supervisorId = nullptr);

// Reads a scanned badge: its first 9 characters, upper-cased, must be digits only; with badge
// security on (SystemSettings.Securityon) they must begin with the first and end with the last
// character of SecurityCode, with only digits between. The badge number, or 0 after telling the
// user "You have entered an Invalid <kind> ID!" (kind "Employee" when empty).
qint64 ParseBadgeID(const QString &text, const QString &kind = QString());

// Whether the employee has a work shift, and in *crosses whether its window passes midnight
// (its earliest sign-in is later in the day than its latest sign-out). Without a shift the
// employee is told to report to the supervisor and *crosses is left as it was.
bool ShiftCrossesMidnight(bool *crosses, qint64 empId);

// Whether the employee may go on: false, after telling why, when the employee has no shift or
// has a period still open that began before today (before yesterday on a night shift, whose
// period of yesterday evening is the current one).
bool CheckPriorSignOut(qint64 empId, const QDate &today = QDate::currentDate());

// Whether the employee has a period still open that began today (today or yesterday on a night
// shift); CurrentSignInID becomes the lowest such period's ID, or 0 when there is none. Without
// a shift the answer is false and CurrentSignInID stays as it was.
bool FindOpenSignIn(qint64 empId, const QDate &today = QDate::currentDate());

// A time of day as a shift holds it ("HH:MM:SS" or without the seconds, after a date that only
// carries it, or a 12-hour time with AM or PM); invalid when it is none of these.
QTime ShiftTimeOfDay(const QVariant &value);

} // namespace Barcode
