#pragma once

#include "Transaction.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// The state each program keeps for its whole run: its folder and its one connection
// to the shared database. The office program keeps its logged-in user with the
// rights that depend on it (CurrentUser.h).

inline constexpr auto kMainConnection = "MainDatabase";

// The open shared database of this program (an invalid handle before start-up). A server
// connection found lost (see ConnectionBroken) is opened again here when no transaction is open
// on it, so the action after the one that met the loss works again; after a reconnect that
// failed, the next tries wait a moment (see Globals.cpp) so a window does not hang at each step.
QSqlDatabase MainDatabase();
// Transactions of this program run on its main connection.
Workspace &MainWorkspace();

extern QString ProgramFolder;    // folder of the running program's executable
extern QString DatabasePath;     // ProgramFolder + "/Tavex.mdb"
extern QString HelpFile;         // the help pages' index in the program folder
extern QString CurrencySymbol;   // the user's locale currency symbol, e.g. "$"
extern double ReportWidthFactor; // share of the main window a report preview takes
extern double ReportHeightFactor;

// Whether amounts (money) may reach the person using this program, in printouts as on screen.
// The office program installs its rule (the logged-in user's "ShowDollar" right) where the user is
// set; the programs without users install none, and then amounts are shown. The rule is asked each
// time, so a later login needs no new rule.
void SetAmountsShownRule(std::function<bool()> rule);
bool AmountsShown();
