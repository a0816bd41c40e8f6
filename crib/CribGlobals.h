#pragma once

#include <QSqlDatabase>
#include <QString>

// The tool-crib program's state that all its windows share.
namespace Crib {

// The program's one connection to the shared database, opened at the start.
QSqlDatabase gDatabase();

// True when the office program lies in the program folder beside the crib: job numbers then come
// from its jobs, and the crib's own tables and reports menus are left to it.
extern bool gMainProgramPresent;

// True after a click on a node of the explorer's tree, false after a click or button release in
// its list: the commands that act on either the tree's folder or the list's rows go by it.
extern bool gTreeClicked;

// Which tree the folder picker shows: "type" or "location".
extern QString gTreeSelectMode;

// The office program's file name, whose presence in the folder sets gMainProgramPresent.
inline const QString kMainProgramFile = QStringLiteral("Tavex");

// Whether the office program lies in that folder.
bool MainProgramIn(const QString &folder);

} // namespace Crib
