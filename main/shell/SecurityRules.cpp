#include "SecurityRules.h"

#include "BuiltInAccount.h"
#include "Dialect.h"
#include "Password.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
std::optional<QSet<qint64>> idSet(const QSqlDatabase &db, const QString &sql, qint64 key, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, sql, {key}, error))
        return std::nullopt;
    QSet<qint64> out;
    while (q.next())
        out.insert(q.value(0).toLongLong());
    return out;
}

// True when another row than `ownId` holds the value in the column (without regard to case,
// as the column compares); nullopt on failure.
std::optional<bool> taken(const QSqlDatabase &db, const QString &sql, const QString &value, qint64 ownId,
                          QString *error) {
    const std::optional<QVariant> count = StatementValue(db, sql, {value, ownId}, error);
    if (!count)
        return std::nullopt;
    return count->toLongLong() > 0;
}

SecurityUser userFrom(const QSqlQuery &q, const std::optional<BuiltInAccount> &account) {
    SecurityUser u;
    u.id = q.value(0).toLongLong();
    u.userId = q.value(1).toString();
    u.userName = q.value(2).toString();
    u.groupId = q.value(3).toLongLong();
    u.builtIn = account && (IsBuiltInLogin(u.userId, *account) ||
                            (!account->userName.isEmpty() && u.userName == account->userName));
    return u;
}

const QString kUserColumns = QStringLiteral("SELECT ID, UserID, UserName, userGroupID FROM Users");

SaveResult failed(const QString &error) {
    SaveResult r;
    r.error = error;
    return r;
}

SaveResult fromRefusal(const Refusal &refusal) {
    SaveResult r;
    r.status = refusal.failure ? SaveStatus::Failed : SaveStatus::Refused;
    r.refusal = refusal;
    r.error = refusal.failure ? refusal.message : QString();
    return r;
}

SaveResult saved(qint64 id, Transaction &tx) {
    if (!tx.commit())
        return failed(tx.error());
    SaveResult r;
    r.status = SaveStatus::Saved;
    r.id = id;
    return r;
}
} // namespace

std::optional<QList<SecurityUser>> ReadSecurityUsers(const QSqlDatabase &db, UserOrder order,
                                                     QString *error) {
    const auto account = ReadBuiltInAccount(db);
    QSqlQuery q(db);
    const QString sql = kUserColumns + (order == UserOrder::ById ? QStringLiteral(" ORDER BY ID")
                                                                 : QStringLiteral(" ORDER BY UserName, ID"));
    if (!RunStatement(q, db, sql, {}, error))
        return std::nullopt;
    QList<SecurityUser> out;
    while (q.next())
        out.append(userFrom(q, account));
    return out;
}

std::optional<SecurityUser> ReadSecurityUser(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, kUserColumns + QStringLiteral(" WHERE ID = ?"), {id}, error))
        return std::nullopt;
    if (!q.next())
        return std::nullopt;
    return userFrom(q, ReadBuiltInAccount(db));
}

std::optional<QList<SecurityGroup>> ReadSecurityGroups(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT GroupID, GroupName FROM Groups ORDER BY GroupID"), {},
                      error))
        return std::nullopt;
    QList<SecurityGroup> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::optional<SecurityGroup> ReadSecurityGroup(const QSqlDatabase &db, qint64 id, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT GroupID, GroupName FROM Groups WHERE GroupID = ?"), {id},
                      error))
        return std::nullopt;
    if (!q.next())
        return std::nullopt;
    return SecurityGroup{q.value(0).toLongLong(), q.value(1).toString()};
}

std::optional<QList<SecurityObject>> ReadSecurityCatalogue(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral(
                          "SELECT ObjectID, ObjectName FROM SecurityObjects ORDER BY DisplayOrder, ObjectID"),
                      {}, error))
        return std::nullopt;
    QList<SecurityObject> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::optional<QSet<qint64>> UserGrants(const QSqlDatabase &db, qint64 userId, QString *error) {
    return idSet(db, QStringLiteral("SELECT ObjectID FROM securityusers WHERE ID = ?"), userId, error);
}

std::optional<QSet<qint64>> GroupGrants(const QSqlDatabase &db, qint64 groupId, QString *error) {
    return idSet(db, QStringLiteral("SELECT ObjectID FROM securitygroups WHERE GroupID = ?"), groupId, error);
}

std::optional<int> GroupMemberCount(const QSqlDatabase &db, qint64 groupId, QString *error) {
    const std::optional<QVariant> count = StatementValue(
        db, QStringLiteral("SELECT COUNT(*) FROM Users WHERE userGroupID = ?"), {groupId}, error);
    if (!count)
        return std::nullopt;
    return count->toInt();
}

bool SetUserRight(const QSqlDatabase &db, qint64 userId, qint64 objectId, bool granted, QString *error) {
    // The write lock makes the test and the insert one step on either engine, so a right
    // granted at the same moment on another workstation never meets the primary key.
    Transaction tx(db);
    if (!TransactionStarted(tx, error))
        return false;
    const bool ok =
        granted ? RunStatement(
                      db,
                      QStringLiteral("INSERT INTO securityusers (ID, ObjectID) "
                                     "SELECT u.ID, o.ObjectID FROM Users u, SecurityObjects o "
                                     "WHERE u.ID = ? AND o.ObjectID = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM securityusers s WHERE s.ID = ? AND s.ObjectID = ?)"),
                      {userId, objectId, userId, objectId}, error)
                : RunStatement(db, QStringLiteral("DELETE FROM securityusers WHERE ID = ? AND ObjectID = ?"),
                               {userId, objectId}, error);
    if (!ok)
        return false;
    return CommitTransaction(tx, error);
}

bool SetGroupRight(const QSqlDatabase &db, qint64 groupId, qint64 objectId, bool granted, QString *error) {
    Transaction tx(db);
    if (!TransactionStarted(tx, error))
        return false;
    const bool ok =
        granted
            ? RunStatement(
                  db,
                  QStringLiteral("INSERT INTO securitygroups (GroupID, ObjectID) "
                                 "SELECT g.GroupID, o.ObjectID FROM Groups g, SecurityObjects o "
                                 "WHERE g.GroupID = ? AND o.ObjectID = ? AND NOT EXISTS "
                                 "(SELECT 1 FROM securitygroups s WHERE s.GroupID = ? AND s.ObjectID = ?)"),
                  {groupId, objectId, groupId, objectId}, error)
            : RunStatement(db,
                           QStringLiteral("DELETE FROM securitygroups WHERE GroupID = ? AND ObjectID = ?"),
                           {groupId, objectId}, error);
    if (!ok)
        return false;
    return CommitTransaction(tx, error);
}

bool SetUserGroup(const QSqlDatabase &db, qint64 userId, qint64 groupId, QString *error) {
    Transaction tx(db);
    if (!TransactionStarted(tx, error))
        return false;
    QString readError;
    const auto user = ReadSecurityUser(db, userId, &readError);
    if (!readError.isEmpty()) {
        SetError(error, readError);
        return false;
    }
    if (!user)
        return true; // deleted meanwhile: nobody left to move
    if (user->builtIn) {
        SetError(error, QStringLiteral("The built-in administrator belongs to no group."));
        return false;
    }
    // A group deleted meanwhile takes no new member.
    const bool ok = groupId == 0
                        ? RunStatement(db, QStringLiteral("UPDATE Users SET userGroupID = 0 WHERE ID = ?"),
                                       {userId}, error)
                        : RunStatement(db,
                                       QStringLiteral("UPDATE Users SET userGroupID = ? WHERE ID = ? "
                                                      "AND EXISTS (SELECT 1 FROM Groups WHERE GroupID = ?)"),
                                       {groupId, userId, groupId}, error);
    if (!ok)
        return false;
    return CommitTransaction(tx, error);
}

bool RemoveGroupMember(const QSqlDatabase &db, qint64 groupId, qint64 userId, QString *error) {
    return RunStatement(db,
                        QStringLiteral("UPDATE Users SET userGroupID = 0 WHERE ID = ? AND userGroupID = ?"),
                        {userId, groupId}, error);
}

bool DeleteSecurityUser(const QSqlDatabase &db, qint64 userId, QString *error) {
    Transaction tx(db);
    if (!TransactionStarted(tx, error))
        return false;
    QString readError;
    const auto user = ReadSecurityUser(db, userId, &readError);
    if (!readError.isEmpty()) {
        SetError(error, readError);
        return false;
    }
    if (user && user->builtIn) {
        SetError(error, QStringLiteral("The built-in administrator cannot be deleted."));
        return false;
    }
    if (!RunStatement(db, QStringLiteral("DELETE FROM Users WHERE ID = ?"), {userId}, error) ||
        !RunStatement(db, QStringLiteral("DELETE FROM securityusers WHERE ID = ?"), {userId}, error))
        return false;
    return CommitTransaction(tx, error);
}

bool DeleteSecurityGroup(const QSqlDatabase &db, qint64 groupId, QString *error) {
    Transaction tx(db);
    if (!TransactionStarted(tx, error))
        return false;
    if (!RunStatement(db, QStringLiteral("DELETE FROM Groups WHERE GroupID = ?"), {groupId}, error) ||
        !RunStatement(db, QStringLiteral("DELETE FROM securitygroups WHERE GroupID = ?"), {groupId}, error) ||
        !RunStatement(db, QStringLiteral("UPDATE Users SET userGroupID = 0 WHERE userGroupID = ?"), {groupId},
                      error))
        return false;
    return CommitTransaction(tx, error);
}

std::optional<Refusal> ValidateUser(const QSqlDatabase &db, const UserEntry &entry, qint64 ownId) {
    if (entry.userId.isEmpty())
        return Refusal{QStringLiteral("User ID may not be blank!"), QStringLiteral("txtUserID")};
    if (entry.userName.isEmpty())
        return Refusal{QStringLiteral("User Name may not be blank!"), QStringLiteral("txtUserName")};
    if (!entry.password.isEmpty() && entry.password != entry.verifyPassword)
        return Refusal{QStringLiteral("Password is not verified properly!"),
                       QStringLiteral("txtVerifyPassword")};
    QString error;
    const auto idTaken = taken(db, QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserID = ? AND ID <> ?"),
                               entry.userId, ownId, &error);
    if (!idTaken)
        return Refusal{error, QString(), true};
    if (*idTaken)
        return Refusal{QStringLiteral("User ID already exists. Duplicate is not allowed."),
                       QStringLiteral("txtUserID")};
    const auto nameTaken =
        taken(db, QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserName = ? AND ID <> ?"), entry.userName,
              ownId, &error);
    if (!nameTaken)
        return Refusal{error, QString(), true};
    if (*nameTaken)
        return Refusal{QStringLiteral("User Name already exists. Duplicate is not allowed."),
                       QStringLiteral("txtUserName")};
    return std::nullopt;
}

std::optional<Refusal> ValidateGroup(const QSqlDatabase &db, const QString &groupName, qint64 ownId) {
    if (groupName.isEmpty())
        return Refusal{QStringLiteral("Group Name may not be blank!"), QStringLiteral("txtGroupName")};
    QString error;
    const auto nameTaken =
        taken(db, QStringLiteral("SELECT COUNT(*) FROM Groups WHERE GroupName = ? AND GroupID <> ?"),
              groupName, ownId, &error);
    if (!nameTaken)
        return Refusal{error, QString(), true};
    if (*nameTaken)
        return Refusal{QStringLiteral("Group Name already exists. Duplicate is not allowed."),
                       QStringLiteral("txtGroupName")};
    return std::nullopt;
}

SaveResult SaveSecurityUser(const QSqlDatabase &db, qint64 id, const UserEntry &entry) {
    // The tests and the write under one write lock: two workstations adding the same user ID
    // at once cannot both pass.
    Transaction tx(db);
    if (!tx.isActive())
        return failed(tx.error());
    UserEntry checked = entry;
    std::optional<SecurityUser> stored;
    if (id != 0) {
        QString error;
        stored = ReadSecurityUser(db, id, &error);
        if (!error.isEmpty())
            return failed(error);
        if (!stored) {
            SaveResult r;
            r.status = SaveStatus::Missing;
            return r;
        }
        if (stored->builtIn) {
            // Its login and display name are installation settings; only the password changes.
            checked.userId = stored->userId;
            checked.userName = stored->userName;
        }
    }
    if (const auto refusal = ValidateUser(db, checked, id))
        return fromRefusal(*refusal);

    // An empty password is an empty text, never NULL: it matches only an empty entry.
    const QString password = checked.password.isEmpty() ? QStringLiteral("") : HashPassword(checked.password);
    QString error;
    if (id == 0) {
        const auto key = InsertReturningKey(
            db, QStringLiteral("INSERT INTO Users (UserID, UserName, Password) VALUES (?, ?, ?)"),
            QStringLiteral("ID"), {checked.userId, checked.userName, password}, &error);
        if (!key)
            return failed(error);
        return saved(*key, tx);
    }
    QString sql = QStringLiteral("UPDATE Users SET UserID = ?, UserName = ?");
    QVariantList values{checked.userId, checked.userName};
    if (!password.isEmpty()) {
        sql += QStringLiteral(", Password = ?");
        values << password;
    }
    sql += QStringLiteral(" WHERE ID = ?");
    values << id;
    if (!RunStatement(db, sql, values, &error))
        return failed(error);
    return saved(id, tx);
}

SaveResult SaveSecurityGroup(const QSqlDatabase &db, qint64 id, const QString &groupName) {
    Transaction tx(db);
    if (!tx.isActive())
        return failed(tx.error());
    if (id != 0) {
        QString error;
        const auto stored = ReadSecurityGroup(db, id, &error);
        if (!error.isEmpty())
            return failed(error);
        if (!stored) {
            SaveResult r;
            r.status = SaveStatus::Missing;
            return r;
        }
    }
    if (const auto refusal = ValidateGroup(db, groupName, id))
        return fromRefusal(*refusal);
    QString error;
    if (id == 0) {
        const auto key = InsertReturningKey(db, QStringLiteral("INSERT INTO Groups (GroupName) VALUES (?)"),
                                            QStringLiteral("GroupID"), {groupName}, &error);
        if (!key)
            return failed(error);
        return saved(*key, tx);
    }
    if (!RunStatement(db, QStringLiteral("UPDATE Groups SET GroupName = ? WHERE GroupID = ?"),
                      {groupName, id}, &error))
        return failed(error);
    return saved(id, tx);
}

QString UserNotFoundMessage(qint64 id) {
    return QString::number(id) + QStringLiteral(" record id not found! User table may need to be fixed!");
}

QString GroupNotFoundMessage(qint64 id) {
    return QString::number(id) + QStringLiteral(" record id not found! Groups table may need to be fixed!");
}
