#pragma once

#include <QString>

class ProgramLock;
class QWidget;
class SingleInstance;

// What a program does when it is started while a copy of it already runs from the
// same program folder.
enum class SecondStart {
    Allowed,    // no rule: every start runs
    Activate,   // asks the running copy to come to the front and ends silently
    EndQuietly, // ends without a word; the running copy is left alone
    Refuse,     // says so in a message box and ends
};

struct ProgramStartOptions {
    SecondStart secondStart = SecondStart::Allowed;
    // The request the running copy answers by coming to the front; an Activate
    // second start sends it.
    QString frontRequest;
    // Shown (critical, with its own title) by a Refuse second start.
    QString refusalText;
    QString refusalTitle;
    // The main window shows maximised, and comes back maximised when asked to the front.
    bool maximized = false;
    // Only one copy runs on all workstations of the database: the program holds the tray program's
    // lock while it runs (see TakeTrayProgramLock).
    bool oneOnAllWorkstations = false;
};

// The rules of the shop-floor terminal, the tray program and the tool-crib program.
ProgramStartOptions BarcodeStartOptions();
ProgramStartOptions VorloStartOptions();
ProgramStartOptions CribhallStartOptions();

// True when this start must end because another copy runs: the rule's action
// (asking the running copy forward, nothing, or the message) has been taken.
// False when this copy is the running one (it listens from now on) or the
// program has no single-instance rule.
bool RefuseSecondStart(SingleInstance &instance, const ProgramStartOptions &options);

// Takes the lock that keeps the tray program to one workstation (ProgramLock::Kind::TrayProgram,
// exclusively) with *lock, made for the program's database, which then holds it. When a tray program on
// another workstation holds it, says "This application is already running on another workstation!" and gives
// false; a lock that cannot be reached is reported too, and also gives false.
bool TakeTrayProgramLock(ProgramLock *lock, const QString &programName);

// Makes the running copy bring `window` to the front when asked with the front request.
void BringToFrontOnRequest(SingleInstance &instance, QWidget *window, const ProgramStartOptions &options);

// What every small program does first, once its QApplication exists: names the application and
// its version, gives it the program's icon and title, and points ProgramFolder and DatabasePath at
// the folder it runs from.
void SetUpProgram(const QString &programName);
