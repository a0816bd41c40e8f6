#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Users, groups and the rights they hold, as the security window and its two dialogs keep
// them. A right is a SecurityObjects row granted to a user (securityusers) or to a group
// (securitygroups); a user belongs to at most one group (Users.userGroupID, 0 for none).
// Every change is stored the moment it is made; each function here is one change.
//
// The built-in administrator's row (its login name is the installation's BuiltInUserID, or
// its display name the installation's BuiltInUserName) passes every rights check whatever
// the tables say. It is never deleted, never put into a group and never a group's member.

struct SecurityUser {
    qint64 id = 0;      // Users.ID
    QString userId;     // the login name
    QString userName;   // the name the lists show
    qint64 groupId = 0; // Users.userGroupID
    bool builtIn = false;
};

struct SecurityGroup {
    qint64 id = 0; // Groups.GroupID
    QString groupName;
};

struct SecurityObject {
    qint64 id = 0; // SecurityObjects.ObjectID
    QString objectName;
};

enum class UserOrder { ById, ByName };

// Every user, by ID or by name; nullopt (with *error) on failure.
std::optional<QList<SecurityUser>> ReadSecurityUsers(const QSqlDatabase &db, UserOrder order,
                                                     QString *error = nullptr);
// One user; nullopt when there is no such row (or on failure, with *error set).
std::optional<SecurityUser> ReadSecurityUser(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
// Every group by GroupID.
std::optional<QList<SecurityGroup>> ReadSecurityGroups(const QSqlDatabase &db, QString *error = nullptr);
std::optional<SecurityGroup> ReadSecurityGroup(const QSqlDatabase &db, qint64 id, QString *error = nullptr);
// The catalogue of rights in display order.
std::optional<QList<SecurityObject>> ReadSecurityCatalogue(const QSqlDatabase &db, QString *error = nullptr);

// The ObjectIDs granted to the user itself, or to the group itself.
std::optional<QSet<qint64>> UserGrants(const QSqlDatabase &db, qint64 userId, QString *error = nullptr);
std::optional<QSet<qint64>> GroupGrants(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);
// How many users name the group as theirs.
std::optional<int> GroupMemberCount(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// Grants or revokes one right. A grant that is already there (another workstation made it
// meanwhile) and a revoke of a right no longer held change nothing and succeed. A grant to
// a user or group deleted meanwhile stores nothing.
bool SetUserRight(const QSqlDatabase &db, qint64 userId, qint64 objectId, bool granted,
                  QString *error = nullptr);
bool SetGroupRight(const QSqlDatabase &db, qint64 groupId, qint64 objectId, bool granted,
                   QString *error = nullptr);

// Puts the user into the group (0: into none), moving it out of any other. Refused for the
// built-in administrator.
bool SetUserGroup(const QSqlDatabase &db, qint64 userId, qint64 groupId, QString *error = nullptr);
// Takes the user out of the group, when it is still a member of that group: one that
// another workstation moved meanwhile stays where it was put.
bool RemoveGroupMember(const QSqlDatabase &db, qint64 groupId, qint64 userId, QString *error = nullptr);

// Deletes the user's row and its own grants in one transaction. Refused for the built-in
// administrator. A user deleted meanwhile is no failure.
bool DeleteSecurityUser(const QSqlDatabase &db, qint64 userId, QString *error = nullptr);
// Deletes the group's row and its grants, and takes its members out of it (userGroupID 0),
// in one transaction.
bool DeleteSecurityGroup(const QSqlDatabase &db, qint64 groupId, QString *error = nullptr);

// What the user dialog holds.
struct UserEntry {
    QString userId;
    QString userName;
    QString password;
    QString verifyPassword;
};

// The first test an entry fails: the message, and the control (by name) that takes the
// focus. `failure` marks a database failure rather than a refusal; focus is then empty.
struct Refusal {
    QString message;
    QString focus;
    bool failure = false;
};

// The dialogs' tests in order: blanks (a value of spaces passes), the password against its
// verification (letter case counting), then duplicates of the user ID and of the name
// without regard to case, leaving out the row `ownId` (0 for a new row).
std::optional<Refusal> ValidateUser(const QSqlDatabase &db, const UserEntry &entry, qint64 ownId);
std::optional<Refusal> ValidateGroup(const QSqlDatabase &db, const QString &groupName, qint64 ownId);

enum class SaveStatus {
    Saved,
    Refused, // a test failed (another workstation stored a duplicate meanwhile): see refusal
    Missing, // the edited row was deleted meanwhile
    Failed,  // database failure: see error
};

struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    qint64 id = 0; // the row stored
    Refusal refusal;
    QString error;
};

// Stores a user: a new row (id 0) or the row `id`. The tests run again inside the save's
// transaction. The password is stored hashed; an empty password box stores an empty
// password for a new user and keeps the stored one of an edited user. Of the built-in
// administrator only the password changes.
SaveResult SaveSecurityUser(const QSqlDatabase &db, qint64 id, const UserEntry &entry);
SaveResult SaveSecurityGroup(const QSqlDatabase &db, qint64 id, const QString &groupName);

// The critical messages of an Edit whose row is gone.
QString UserNotFoundMessage(qint64 id);
QString GroupNotFoundMessage(qint64 id);
