#include "CurrentUser.h"

QString CurrentUser;
qint32 CurrentUserID = 0;
qint32 CurrentGroupID = 0;

void SetCurrentUser(const QString &userName, qint32 userId, qint32 groupId) {
    CurrentUser = userName;
    CurrentUserID = userId;
    CurrentGroupID = groupId;
}

void ClearCurrentUser() {
    SetCurrentUser(QString(), 0, 0);
}
