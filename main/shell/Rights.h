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

// True when the login name is the built-in administrator's (without regard to case).
bool IsBuiltInAdministrator(const QSqlDatabase &db, const QString &loginName);

// The catalogue's menu codes ("mnu..."), in display order.
QStringList MenuCatalogue(const QSqlDatabase &db);

// The menu codes granted to the user or to the group, in display order, without repeats.
QStringList GrantedMenuCodes(const QSqlDatabase &db, qint32 userId, qint32 groupId);
