#include "LoginRules.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "Password.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<LoginMatch> FindLogin(const QSqlDatabase &db, const QString &userName, const QString &password,
                                    QString *error) {
    if (error)
        error->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ID, userGroupID, Password FROM Users WHERE UserID = ? ORDER BY ID"));
    q.addBindValue(CleanValue(userName));
    if (!q.exec()) {
        if (error)
            *error = DatabaseErrorText(q.lastError());
        return std::nullopt;
    }
    while (q.next()) {
        const QString stored = q.value(2).toString();
        bool upgrade = false;
        if (!PasswordMatches(stored, password, &upgrade))
            continue;
        LoginMatch match{q.value(0).toInt(), q.value(1).isNull() ? 0 : q.value(1).toInt()};
        q.finish();
        if (upgrade) {
            // Only the value we compared with is replaced: a password changed
            // meanwhile on another workstation stays as it was saved.
            QSqlQuery u(db);
            u.prepare(QStringLiteral("UPDATE Users SET Password = ? WHERE ID = ? AND Password = ?"));
            u.addBindValue(HashPassword(password));
            u.addBindValue(match.id);
            u.addBindValue(stored);
            u.exec(); // on failure the clear value stays and is upgraded at a later login
        }
        return match;
    }
    return std::nullopt;
}
