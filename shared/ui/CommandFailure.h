#pragma once

#include <QString>
#include <functional>

// A command the user starts (a menu item, a toolbar or window button) that fails must
// neither end the program nor fail unseen: the user is told what went wrong, and the
// program's log keeps it (logging category "tavex.command").

// Tells the user that `command` failed and why, and writes both to the log.
void ReportCommandFailure(const QString &command, const QString &reason);

// Runs `body`; an exception that escapes it is reported as above. False when it failed.
bool RunCommand(const QString &command, const std::function<void()> &body);
