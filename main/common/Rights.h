#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Rights are codes of the SecurityObjects catalogue granted to a user (securityusers)
// or to the user's group (securitygroups); a user holds the union of both. The
// built-in administrator holds every right without any rows.

// True when the logged-in user (CurrentUser, CurrentUserID, CurrentGroupID) holds the code.
bool UserHasRight(const QString &securityCode);

// The same question for any user, on any connection.
bool UserHasRight(const QSqlDatabase &db, const QString &loginName, qint32 userId, qint32 groupId,
                  const QString &securityCode);

// Whether the logged-in user may use what a menu code ("mnu...") guards, by the rule the
// main window's menus follow: the built-in administrator may use everything; a code the
// catalogue lists needs the right; a code it does not list guards nothing, except that a
// catalogue without any menu codes grants nothing to anybody else (fail closed). Any
// other kind of code is UserHasRight's question.
bool UserMayUse(const QString &securityCode);

// True when the login name is the built-in administrator's (without regard to case).
bool IsBuiltInAdministrator(const QSqlDatabase &db, const QString &loginName);

// The catalogue's menu codes ("mnu..."), in display order.
QStringList MenuCatalogue(const QSqlDatabase &db);

// The menu codes granted to the user or to the group, in display order, without repeats.
QStringList GrantedMenuCodes(const QSqlDatabase &db, qint32 userId, qint32 groupId);
