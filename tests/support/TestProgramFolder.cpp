#include "TestProgramFolder.h"

#include "CurrentUser.h"
#include "Globals.h"
#include "Password.h"
#include "TestPaths.h"

#include <QFile>
#include <QSqlError>
#include <QTest>

TestProgramFolder::TestProgramFolder(bool open) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    if (!QFile::copy(masterDatabasePath(), databasePath())) {
        m_error = QStringLiteral("cannot copy the model database");
        return;
    }
    QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    // The users a test makes need no strong hash: a few iterations keep them fast,
    // and they match like any other hash.
    SetPasswordHashIterations(kTestPasswordHashIterations);
    ProgramFolder = path();
    DatabasePath = databasePath();
    ClearCurrentUser();
    if (open && !OpenSharedDatabase(databasePath(), QLatin1String(kMainConnection), &m_connection, &m_error))
        return;
}

TestProgramFolder::~TestProgramFolder() {
    if (m_connection.db.isValid()) {
        m_connection.db = QSqlDatabase();
        CloseDatabase(QLatin1String(kMainConnection));
    }
    m_connection.lock.reset();
}

QSqlDatabase TestProgramFolder::db() const {
    return MainDatabase();
}

QSqlQuery TestProgramFolder::exec(const QString &sql, const QVariantList &values) const {
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, q.lastError().text())), __FILE__, __LINE__);
    return q;
}

QVariant TestProgramFolder::scalar(const QString &sql, const QVariantList &values) const {
    QSqlQuery q = exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

qint32 TestProgramFolder::addUser(const QString &userId, const QString &userName, const QString &password,
                                  qint32 groupId, bool storeClear) const {
    QSqlQuery q = exec(
        QStringLiteral("INSERT INTO Users (UserID, UserName, Password, userGroupID) VALUES (?, ?, ?, ?)"),
        {userId, userName, storeClear ? password : HashPassword(password), groupId});
    return q.lastInsertId().toInt();
}

qint32 TestProgramFolder::addGroup(const QString &groupName, const QStringList &codes) const {
    const qint32 group =
        exec(QStringLiteral("INSERT INTO Groups (GroupName) VALUES (?)"), {groupName}).lastInsertId().toInt();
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
