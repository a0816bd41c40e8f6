#include "Rights.h"

#include "BuiltInAccount.h"
#include "CurrentUser.h"
#include "Globals.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
QStringList firstColumn(QSqlQuery &q) {
    QStringList out;
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (!out.contains(code, Qt::CaseInsensitive))
            out << code;
    }
    return out;
}
} // namespace

bool IsBuiltInAdministrator(const QSqlDatabase &db, const QString &loginName) {
    if (loginName.isEmpty())
        return false;
    auto account = ReadBuiltInAccount(db);
    return account && IsBuiltInLogin(loginName, *account);
}

bool UserHasRight(const QSqlDatabase &db, const QString &loginName, qint32 userId, qint32 groupId,
                  const QString &securityCode) {
    if (IsBuiltInAdministrator(db, loginName))
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT a.SecurityCode FROM SecurityObjects a "
                             "INNER JOIN securityusers b ON a.ObjectID = b.ObjectID "
                             "WHERE b.ID = ? AND a.SecurityCode = ? "
                             "UNION "
                             "SELECT a.SecurityCode FROM SecurityObjects a "
                             "INNER JOIN securitygroups b ON a.ObjectID = b.ObjectID "
                             "WHERE b.GroupID = ? AND a.SecurityCode = ?"));
    q.addBindValue(userId);
    q.addBindValue(securityCode);
    q.addBindValue(groupId);
    q.addBindValue(securityCode);
    return q.exec() && q.next();
}

bool UserHasRight(const QString &securityCode) {
    return UserHasRight(MainDatabase(), CurrentUser, CurrentUserID, CurrentGroupID, securityCode);
}

bool UserMayUse(const QString &securityCode) {
    if (!securityCode.startsWith(QLatin1String("mnu"), Qt::CaseInsensitive))
        return UserHasRight(securityCode);
    const QSqlDatabase db = MainDatabase();
    if (IsBuiltInAdministrator(db, CurrentUser))
        return true;
    const QStringList catalogue = MenuCatalogue(db);
    if (catalogue.isEmpty())
        return false;
    if (!catalogue.contains(securityCode, Qt::CaseInsensitive))
        return true;
    return UserHasRight(db, CurrentUser, CurrentUserID, CurrentGroupID, securityCode);
}

QStringList MenuCatalogue(const QSqlDatabase &db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT SecurityCode FROM SecurityObjects WHERE SecurityCode LIKE 'mnu%' "
                          "ORDER BY DisplayOrder"));
    return firstColumn(q);
}

QStringList GrantedMenuCodes(const QSqlDatabase &db, qint32 userId, qint32 groupId) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT a.SecurityCode, a.DisplayOrder FROM SecurityObjects a "
                             "INNER JOIN securityusers b ON a.ObjectID = b.ObjectID "
                             "WHERE a.SecurityCode LIKE 'mnu%' AND b.ID = ? "
                             "UNION "
                             "SELECT a.SecurityCode, a.DisplayOrder FROM SecurityObjects a "
                             "INNER JOIN securitygroups b ON a.ObjectID = b.ObjectID "
                             "WHERE a.SecurityCode LIKE 'mnu%' AND b.GroupID = ? "
                             "ORDER BY 2"));
    q.addBindValue(userId);
    q.addBindValue(groupId);
    q.exec();
    return firstColumn(q);
}
