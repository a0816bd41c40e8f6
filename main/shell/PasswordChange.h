#pragma once

#include <QMessageBox>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The password change of the logged-in user: the checks of the new password and its save.

// What reading the user's row found before the window opens.
enum class PasswordAccount { Found, Deleted, Failed };

// Whether the Users row of the user is there; Failed, with the reason in *error, when the database
// could not be read.
PasswordAccount ReadPasswordAccount(const QSqlDatabase &db, qint32 userId, QString *error = nullptr);

// What came of OK: the new password saved, a check refused it (the window stays open with the
// focus in the named box), or the save failed or found the account gone (the window closes).
struct PasswordChangeResult {
    enum class Outcome { Saved, Refused, Failed };
    Outcome outcome = Outcome::Failed;
    QString message; // empty when saved
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString focus; // objectName of the box to put the focus into when refused
};

// Checks the typed passwords in order and saves the new one, all in one write transaction:
//  1. the old password, typed as the login takes it or without its leading and trailing blanks,
//     matches the password stored now (read again inside the transaction, so a change made
//     meanwhile on another workstation counts);
//  2. the new password is not empty: the login would never accept it;
//  3. the new password and its repetition are the same, letter case not counting;
//  4. the new password does not match the old one.
// The new password is stored upper-cased in its hashed form. The update must change exactly the
// user's row; otherwise nothing is saved.
PasswordChangeResult ChangePassword(const QSqlDatabase &db, qint32 userId, const QString &oldPassword,
                                    const QString &newPassword, const QString &verify);

// The message of a user whose account was deleted since the login.
QString AccountDeletedMessage();
