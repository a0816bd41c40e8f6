#include "TestProgramFolder.h"

#include "CurrentUser.h"
#include "DatabaseSettings.h"
#include "Globals.h"
#include "Password.h"
#include "PostgresServer.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QTest>

Engine TestProgramFolder::engine() {
    static const Engine chosen =
        qgetenv(kTestEngineVariable) == "postgresql" ? Engine::PostgreSQL : Engine::SQLite;
    return chosen;
}

bool TestProgramFolder::makeServerDatabase() {
    PostgresServer &server = PostgresServer::shared();
    if (!server.isAvailable() || !server.isRunning()) {
        m_error = server.isAvailable() ? server.error() : server.unavailableReason();
        return false;
    }
    // Test programs run side by side on one server: the process number keeps their names apart.
    static int serial = 0;
    m_serverDatabase = QStringLiteral("folder_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
    if (!server.createTavexDatabase(m_serverDatabase, &m_error)) {
        m_serverDatabase.clear();
        return false;
    }
    const QString settings = QStringLiteral("[server]\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                                 .arg(server.host())
                                 .arg(server.port())
                                 .arg(m_serverDatabase, server.userName());
    if (!writeFile(filePath(ConnectionFileName()), settings)) {
        m_error = QStringLiteral("cannot write the connection file");
        return false;
    }
    return true;
}

TestProgramFolder::TestProgramFolder(bool open) : TestProgramFolder(engine(), open) {}

TestProgramFolder::TestProgramFolder(Engine engine, bool open) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    if (engine == Engine::PostgreSQL) {
        if (!makeServerDatabase())
            return;
    } else {
        if (!QFile::copy(masterDatabasePath(), databasePath())) {
            m_error = QStringLiteral("cannot copy the model database");
            return;
        }
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    // The users a test makes need no strong hash: a few iterations keep them fast,
    // and they match like any other hash.
    SetPasswordHashIterations(kTestPasswordHashIterations);
    ProgramFolder = path();
    DatabasePath = databasePath();
    ClearCurrentUser();
    if (open && !OpenProgramDatabase(path(), QLatin1String(kMainConnection), &m_connection, &m_error))
        return;
}

TestProgramFolder::~TestProgramFolder() {
    if (m_connection.db.isValid())
        CloseProgramDatabase(&m_connection, QLatin1String(kMainConnection));
    m_connection.lock.reset();
    m_connection.serverLock.reset();
    if (!m_serverDatabase.isEmpty())
        PostgresServer::shared().dropDatabase(m_serverDatabase);
}

QSqlDatabase TestProgramFolder::db() const {
    return MainDatabase();
}

QSqlQuery TestProgramFolder::exec(const QString &sql, const QVariantList &values) const {
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
        return q;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
    return q;
}

qint64 TestProgramFolder::insert(const QString &sql, const QVariantList &values,
                                 const QString &keyColumn) const {
    QString error;
    const std::optional<qint64> key = InsertReturningKey(db(), sql, keyColumn, values, &error);
    if (!key)
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, error)), __FILE__, __LINE__);
    return key.value_or(0);
}

QVariant TestProgramFolder::scalar(const QString &sql, const QVariantList &values) const {
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

qint32 TestProgramFolder::addUser(const QString &userId, const QString &userName, const QString &password,
                                  qint32 groupId, bool storeClear) const {
    return qint32(insert(
        QStringLiteral("INSERT INTO Users (UserID, UserName, Password, userGroupID) VALUES (?, ?, ?, ?)"),
        {userId, userName, storeClear ? password : HashPassword(password), groupId}, QStringLiteral("ID")));
}

qint32 TestProgramFolder::addGroup(const QString &groupName, const QStringList &codes) const {
    const qint32 group = qint32(insert(QStringLiteral("INSERT INTO Groups (GroupName) VALUES (?)"),
                                       {groupName}, QStringLiteral("GroupID")));
    for (const QString &code : codes)
        exec(QStringLiteral("INSERT INTO securitygroups (GroupID, ObjectID) "
                            "SELECT ?, ObjectID FROM SecurityObjects WHERE SecurityCode = ?"),
             {group, code});
    return group;
}

void TestProgramFolder::grantUser(qint32 userId, const QString &code) const {
    exec(QStringLiteral("INSERT INTO securityusers (ID, ObjectID) "
                        "SELECT ?, ObjectID FROM SecurityObjects WHERE SecurityCode = ?"),
         {userId, code});
}

QString TestProgramFolder::builtInUserId() const {
    return scalar(QStringLiteral("SELECT BuiltInUserID FROM SystemSettings")).toString();
}
