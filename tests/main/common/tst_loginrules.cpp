#include "LoginRules.h"
#include "Password.h"
#include "TestProgramFolder.h"

#include <QtTest>

// Which Users row a typed name and password log in as.
class TestLoginRules : public QObject {
    Q_OBJECT

private slots:
    void findLogin_data();
    void findLogin();
    void clearPasswordIsHashedAtLogin();
};

void TestLoginRules::findLogin_data() {
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<int>("expectedUser"); // 0 = refused, 1 = Mill Hand, 2 = Nobody's group user
    QTest::newRow("exact") << "MillHand"
                           << "Chips" << 1;
    QTest::newRow("name in capitals, password in lower case") << "MILLHAND"
                                                              << "chips" << 1;
    QTest::newRow("wrong password") << "MillHand"
                                    << "Chip" << 0;
    QTest::newRow("name with trailing space is not trimmed") << "MillHand "
                                                             << "Chips" << 0;
    QTest::newRow("unknown user") << "Nobody"
                                  << "Chips" << 0;
    QTest::newRow("quote in name") << "O'Brien"
                                   << "x' OR '1'='1" << 0;
    QTest::newRow("quote in stored name") << "o'brien"
                                          << "Tooling" << 2;
}

void TestLoginRules::findLogin() {
    QFETCH(QString, typedName);
    QFETCH(QString, typedPassword);
    QFETCH(int, expectedUser);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const qint32 mill =
        folder.addUser(QStringLiteral("MillHand"), QStringLiteral("Mill Hand"), QStringLiteral("Chips"), 7);
    const qint32 obrien =
        folder.addUser(QStringLiteral("O'Brien"), QStringLiteral("Pat O'Brien"), QStringLiteral("Tooling"));
    QString error;
    auto match = FindLogin(folder.db(), typedName, typedPassword, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (expectedUser == 0) {
        QVERIFY(!match);
        return;
    }
    QVERIFY(match);
    QCOMPARE(match->id, expectedUser == 1 ? mill : obrien);
    QCOMPARE(match->groupId, expectedUser == 1 ? 7 : 0);
}

void TestLoginRules::clearPasswordIsHashedAtLogin() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const qint32 id =
        folder.addUser(QStringLiteral("old"), QStringLiteral("Old User"), QStringLiteral("Plain"), 0, true);
    QVERIFY(!FindLogin(folder.db(), QStringLiteral("old"), QStringLiteral("Wrong")));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT Password FROM Users WHERE ID = ?"), {id}).toString(),
             QStringLiteral("Plain"));
    QVERIFY(FindLogin(folder.db(), QStringLiteral("old"), QStringLiteral("PLAIN")));
    const QString stored =
        folder.scalar(QStringLiteral("SELECT Password FROM Users WHERE ID = ?"), {id}).toString();
    QVERIFY(IsHashedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("plain")));
    QVERIFY(FindLogin(folder.db(), QStringLiteral("OLD"), QStringLiteral("Plain")));
}

QTEST_MAIN(TestLoginRules)
#include "tst_loginrules.moc"
