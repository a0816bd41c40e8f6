#pragma once

#include "Database.h"
#include "Dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

// The iteration count of the password hashes made while a fixture exists.
inline constexpr int kTestPasswordHashIterations = 16;

// The environment variable that chooses the engine the fixtures make their databases on:
// "postgresql" for a database on the test server (see PostgresServer), anything else SQLite.
inline constexpr const char *kTestEngineVariable = "TAVEX_TEST_ENGINE";

// Skips the rest of a test that is about the SQLite file itself (its copies, its locks, its
// folder) when the run is on the server.
#define SKIP_UNLESS_SQLITE()                                                                                 \
    do {                                                                                                     \
        if (TestProgramFolder::engine() != Engine::SQLite)                                                   \
            QSKIP("about the SQLite database file");                                                         \
    } while (false)

// A temporary program folder with a fresh database opened as the program's main connection
// (with its shared lock), and the program globals pointing at it. On SQLite the database is a
// copy of the model as Tavex.mdb; on PostgreSQL it is a new database on the test server, copied
// from the model, named by a connection file in the folder. Everything goes when the fixture does.
// New password hashes get kTestPasswordHashIterations from the first fixture on.
class TestProgramFolder {
public:
    // The engine of this run, from kTestEngineVariable.
    static Engine engine();

    // With open = false only the folder and the database file are made.
    explicit TestProgramFolder(bool open = true);
    // On the given engine, whatever the run's engine is.
    explicit TestProgramFolder(Engine engine, bool open = true);
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder &) = delete;
    TestProgramFolder &operator=(const TestProgramFolder &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Tavex.mdb in the folder; it exists only on SQLite.
    QString databasePath() const { return filePath(QStringLiteral("Tavex.mdb")); }
    // The database's name on the server; empty on SQLite.
    QString serverDatabase() const { return m_serverDatabase; }
    QSqlDatabase db() const;

    // Runs one statement with bound values on the main connection; fails the test on error.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;
    // Runs an INSERT and gives the key the new row got in keyColumn (see InsertReturningKey);
    // fails the test on error.
    qint64 insert(const QString &sql, const QVariantList &values, const QString &keyColumn) const;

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
    bool makeServerDatabase();

    QTemporaryDir m_dir;
    QString m_serverDatabase;
    SharedConnection m_connection;
    QString m_error;
};
