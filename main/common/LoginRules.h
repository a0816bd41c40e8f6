#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

struct LoginMatch {
    qint32 id = 0;      // Users.ID
    qint32 groupId = 0; // Users.userGroupID, 0 when the user has none
};

// Finds the first Users row whose UserID equals the typed name (without regard to
// case, nothing trimmed) and whose password matches the typed one. A password still
// kept in the clear is replaced by its hashed form when it matches. A database
// failure comes back through *error with no match.
std::optional<LoginMatch> FindLogin(const QSqlDatabase &db, const QString &userName, const QString &password,
                                    QString *error = nullptr);
