#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The built-in administrator: an installation setting kept in SystemSettings
// (login name, display name and the hash of its initial password). That user
// passes every rights check; there is no password of it in the code.
struct BuiltInAccount {
    QString userId;   // BuiltInUserID: the login name
    QString userName; // BuiltInUserName: the display name of its Users row
    QString password; // BuiltInPassword: stored (hashed) form
};

std::optional<BuiltInAccount> ReadBuiltInAccount(const QSqlDatabase &db, QString *error = nullptr);

// While one lives, ReadBuiltInAccount reads the setting from each connection once and gives that
// answer again: a window that is opening asks every rights check of the commands it offers, and
// each asked the database anew. Held for a window's opening; scopes inside another are the outer
// one. For the thread that makes it.
class BuiltInAccountScope {
public:
    BuiltInAccountScope();
    ~BuiltInAccountScope();
    BuiltInAccountScope(const BuiltInAccountScope &) = delete;
    BuiltInAccountScope &operator=(const BuiltInAccountScope &) = delete;

private:
    bool m_outer;
};

// The login name as typed, compared with the setting without regard to case.
bool IsBuiltInLogin(const QString &typedLogin, const BuiltInAccount &account);

// Gives the installation an initial administrator password when it has none:
// a random one whose hash is stored. Returns the clear text once through
// *newPassword (empty when a password was already set).
bool EnsureBuiltInPassword(const QSqlDatabase &db, QString *newPassword, QString *error = nullptr);

// When Users is empty, adds the built-in administrator so a first login is always
// possible (making an initial password first when the installation has none; it
// then comes back through *newPassword). *added tells whether a row was added.
bool EnsureBuiltInUser(const QSqlDatabase &db, bool *added, QString *newPassword, QString *error = nullptr);
