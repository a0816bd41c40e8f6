#include "CurrentUser.h"

#include "Globals.h"
#include "Rights.h"

QString CurrentUser;
qint32 CurrentUserID = 0;
qint32 CurrentGroupID = 0;

void SetCurrentUser(const QString &userName, qint32 userId, qint32 groupId) {
    CurrentUser = userName;
    CurrentUserID = userId;
    CurrentGroupID = groupId;
    // Printouts show amounts by the rule the windows follow, asked of the logged-in user each time a
    // report runs.
    SetAmountsShownRule([] { return UserHasRight(QStringLiteral("ShowDollar")); });
}

void ClearCurrentUser() {
    CurrentUser.clear();
    CurrentUserID = 0;
    CurrentGroupID = 0;
    // Before any login nothing prints, so no rule stands: as in the programs without users.
    SetAmountsShownRule({});
}
