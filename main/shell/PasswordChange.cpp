#include "PasswordChange.h"

#include "DatabaseError.h"
#include "Password.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

PasswordChangeResult refused(const QString &message, const QString &focus) {
    return {PasswordChangeResult::Outcome::Refused, message, QMessageBox::NoIcon, focus};
}

PasswordChangeResult failed(const QString &message) {
    return {PasswordChangeResult::Outcome::Failed, message, QMessageBox::Critical, QString()};
}

PasswordChangeResult notSaved() {
    return failed(QStringLiteral("Unable to save new password. Please try again later!"));
}

// The typed text without its leading and trailing blanks (spaces only: other characters, a tab
// among them, are part of the password).
QString withoutBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The stored password of the user, an empty field counting as an empty password; nullopt when the
// row is gone. *ok is false when the database could not be read.
std::optional<QString> storedPassword(const QSqlDatabase &db, qint32 userId, bool *ok, QString *error) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    *ok = query.prepare(QStringLiteral("SELECT Password FROM Users WHERE ID = ?"));
    if (*ok) {
        query.addBindValue(userId);
        *ok = query.exec();
    }
    if (!*ok) {
        if (error)
            *error = DatabaseErrorText(query.lastError(), db);
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

} // namespace

QString AccountDeletedMessage() {
    return QStringLiteral("Your UserID has just been deleted!");
}

PasswordAccount ReadPasswordAccount(const QSqlDatabase &db, qint32 userId, QString *error) {
    bool ok = false;
    const std::optional<QString> stored = storedPassword(db, userId, &ok, error);
    if (!ok)
        return PasswordAccount::Failed;
    return stored ? PasswordAccount::Found : PasswordAccount::Deleted;
}

PasswordChangeResult ChangePassword(const QSqlDatabase &db, qint32 userId, const QString &oldPassword,
                                    const QString &newPassword, const QString &verify) {
    // The stored password is read under the write lock, so the comparison and the save see the
    // same value whatever another workstation does meanwhile.
    Transaction transaction(db);
    if (!transaction.isActive())
        return notSaved();
    bool ok = false;
    const std::optional<QString> stored = storedPassword(db, userId, &ok, nullptr);
    if (!ok)
        return notSaved();
    if (!stored)
        return failed(AccountDeletedMessage());

    if (!PasswordMatches(*stored, oldPassword) && !PasswordMatches(*stored, withoutBlanks(oldPassword)))
        return refused(QStringLiteral("Invalid Old Password. Please try again!"),
                       QStringLiteral("txtOldPassword"));
    if (newPassword.isEmpty())
        return refused(QStringLiteral("New Password may not be blank!"), QStringLiteral("txtNewPassword"));
    if (newPassword.compare(verify, Qt::CaseInsensitive) != 0 && newPassword.toUpper() != verify.toUpper())
        return refused(QStringLiteral("New Password is not verified correctly. Please try again!"),
                       QStringLiteral("txtVerify"));
    if (PasswordMatches(*stored, newPassword))
        return refused(QStringLiteral("New Password may not be the same as the old one. Please try again!"),
                       QStringLiteral("txtNewPassword"));

    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("UPDATE Users SET Password = ? WHERE ID = ?")))
        return notSaved();
    update.addBindValue(HashPassword(newPassword.toUpper()));
    update.addBindValue(userId);
    if (!update.exec() || update.numRowsAffected() != 1 || !transaction.commit())
        return notSaved();
    return {PasswordChangeResult::Outcome::Saved, QString(), QMessageBox::NoIcon, QString()};
}
