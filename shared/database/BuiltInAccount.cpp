#include "BuiltInAccount.h"

#include "DatabaseError.h"
#include "Password.h"
#include "Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Every name is quoted in its model spelling: the same statements then run on SQLite and on a
// PostgreSQL server, whose structure keeps the model's mixed-case names.

namespace {
// The accounts read while a BuiltInAccountScope lives, by connection name; null outside any.
thread_local std::optional<QHash<QString, BuiltInAccount>> t_scopeAccounts;

std::optional<BuiltInAccount> ReadBuiltInAccountNow(const QSqlDatabase &db, QString *error);
} // namespace

BuiltInAccountScope::BuiltInAccountScope() : m_outer(!t_scopeAccounts) {
    if (m_outer)
        t_scopeAccounts.emplace();
}

BuiltInAccountScope::~BuiltInAccountScope() {
    if (m_outer)
        t_scopeAccounts.reset();
}

std::optional<BuiltInAccount> ReadBuiltInAccount(const QSqlDatabase &db, QString *error) {
    if (!t_scopeAccounts)
        return ReadBuiltInAccountNow(db, error);
    const auto kept = t_scopeAccounts->constFind(db.connectionName());
    if (kept != t_scopeAccounts->constEnd())
        return *kept;
    // A failed read is not kept: the next check asks again.
    std::optional<BuiltInAccount> account = ReadBuiltInAccountNow(db, error);
    if (account)
        t_scopeAccounts->insert(db.connectionName(), *account);
    return account;
}

namespace {
std::optional<BuiltInAccount> ReadBuiltInAccountNow(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            R"(SELECT BuiltInUserID, BuiltInUserName, BuiltInPassword FROM SystemSettings )"
            "LIMIT 1"))) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), db);
        return std::nullopt;
    }
    if (!q.next()) {
        if (error)
            *error = QStringLiteral("The table SystemSettings has no row.");
        return std::nullopt;
    }
    return BuiltInAccount{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}
} // namespace

namespace {
// Folds only A-Z, as the database's NOCASE comparison of login names does: a wider
// (Unicode) folding would let another user's name, such as one with a dotless i,
// pass for the administrator's.
QString foldAscii(const QString &text) {
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}
} // namespace

bool IsBuiltInLogin(const QString &typedLogin, const BuiltInAccount &account) {
    return !account.userId.isEmpty() && foldAscii(typedLogin) == foldAscii(account.userId);
}

namespace {
bool storeNewPasswordIfMissing(const QSqlDatabase &db, QString *newPassword, QString *error) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(R"(SELECT BuiltInPassword FROM SystemSettings LIMIT 1)")) || !q.next()) {
        if (error)
            *error = q.lastError().isValid() ? DatabaseErrorText(q.lastError(), db)
                                             : QStringLiteral("The table SystemSettings has no row.");
        return false;
    }
    if (!q.value(0).toString().isEmpty())
        return true;
    q.finish();
    const QString clear = GenerateInitialPassword();
    QSqlQuery u(db);
    u.prepare(QStringLiteral(R"(UPDATE SystemSettings SET BuiltInPassword = ? )"
                             R"(WHERE BuiltInPassword IS NULL OR BuiltInPassword = '')"));
    u.addBindValue(HashPassword(clear));
    if (!u.exec()) {
        if (error)
            *error = DatabaseErrorText(u.lastError(), db);
        return false;
    }
    if (u.numRowsAffected() > 0 && newPassword)
        *newPassword = clear;
    return true;
}
} // namespace

bool EnsureBuiltInPassword(const QSqlDatabase &db, QString *newPassword, QString *error) {
    if (newPassword)
        newPassword->clear();
    Transaction tx(db);
    if (!tx.isActive()) {
        if (error)
            *error = tx.error();
        return false;
    }
    QString made;
    if (!storeNewPasswordIfMissing(db, &made, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    if (newPassword)
        *newPassword = made;
    return true;
}

bool EnsureBuiltInUser(const QSqlDatabase &db, bool *added, QString *newPassword, QString *error) {
    if (added)
        *added = false;
    if (newPassword)
        newPassword->clear();
    // Test and insert under one write lock, so two workstations starting at once
    // cannot both add the account.
    Transaction tx(db);
    if (!tx.isActive()) {
        if (error)
            *error = tx.error();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(R"(SELECT 1 FROM Users LIMIT 1)"))) {
        if (error)
            *error = DatabaseErrorText(q.lastError(), db);
        return false;
    }
    if (q.next())
        return true; // nothing to do; the transaction rolls back harmlessly
    q.finish();
    QString made;
    if (!storeNewPasswordIfMissing(db, &made, error))
        return false;
    auto account = ReadBuiltInAccount(db, error);
    if (!account)
        return false;
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral(R"(INSERT INTO Users (UserID, UserName, Password) VALUES (?, ?, ?))"));
    ins.addBindValue(account->userId);
    ins.addBindValue(account->userName);
    ins.addBindValue(account->password);
    if (!ins.exec()) {
        if (error)
            *error = DatabaseErrorText(ins.lastError(), db);
        return false;
    }
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    if (added)
        *added = true;
    if (newPassword)
        *newPassword = made;
    return true;
}
