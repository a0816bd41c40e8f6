#pragma once

#include <QString>

// The office program's logged-in user. The login sets it; every rights check reads it.

extern QString CurrentUser;   // user name exactly as typed at login
extern qint32 CurrentUserID;  // Users.ID of the logged-in user, 0 before login
extern qint32 CurrentGroupID; // Users.userGroupID of that user, 0 without group

void SetCurrentUser(const QString &userName, qint32 userId, qint32 groupId);
// Nobody logged in: the state before the first login.
void ClearCurrentUser();
