#pragma once

#include "Database.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// The iteration count of the password hashes made while a fixture exists.
inline constexpr int kTestPasswordHashIterations = 16;

// A temporary program folder with a fresh copy of the model database as Tavex.mdb,
// opened as the program's main connection (with its shared lock), and the program
// globals pointing at it. Everything goes when the fixture does. New password
// hashes get kTestPasswordHashIterations from the first fixture on.
class TestProgramFolder {
public:
    // With open = false only the folder and the database file are made.
    explicit TestProgramFolder(bool open = true);
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder &) = delete;
    TestProgramFolder &operator=(const TestProgramFolder &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString databasePath() const { return filePath(QStringLiteral("Tavex.mdb")); }
    QSqlDatabase db() const;

    // Runs one statement with bound values on the main connection; fails the test on error.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

    // Adds a Users row whose password is stored hashed (or as given when storeClear).
    qint32 addUser(const QString &userId, const QString &userName, const QString &password,
                   qint32 groupId = 0, bool storeClear = false) const;
    // Adds a group holding the rights of the given security codes; returns its GroupID.
    qint32 addGroup(const QString &groupName, const QStringList &codes = {}) const;
    // Gives a user the right of a security code of its own, beside its group's.
    void grantUser(qint32 userId, const QString &code) const;
    // The built-in administrator's UserID, as the installation stores it.
    QString builtInUserId() const;

private:
    QTemporaryDir m_dir;
    SharedConnection m_connection;
    QString m_error;
};
