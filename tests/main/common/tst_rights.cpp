#include "CurrentUser.h"
#include "Rights.h"
#include "TestProgramFolder.h"

#include <QtTest>

// Rights of the logged-in user: single codes, and the rule windows share with the menus.
class TestRights : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userHasRight_data();
    void userHasRight();
    void userMayUse_data();
    void userMayUse();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestRights::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestRights::cleanup() {
    m_folder.reset();
}

void TestRights::userHasRight_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("groupHolds");
    QTest::addColumn<bool>("userHolds");
    QTest::addColumn<bool>("expected");
    QTest::newRow("administrator without rows") << "admin" << false << false << true;
    QTest::newRow("through the group") << "user" << true << false << true;
    QTest::newRow("through the user") << "user" << false << true << true;
    QTest::newRow("neither") << "user" << false << false << false;
    QTest::newRow("user without group") << "nogroup" << true << false << false;
}

void TestRights::userHasRight() {
    QFETCH(QString, who);
    QFETCH(bool, groupHolds);
    QFETCH(bool, userHolds);
    QFETCH(bool, expected);
    const qint32 group =
        m_folder->addGroup(QStringLiteral("Floor"), groupHolds ? QStringList{"ShowDollar"} : QStringList());
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    if (userHolds)
        m_folder->grantUser(user, QStringLiteral("ShowDollar"));
    SetCurrentUser(who == QLatin1String("admin") ? m_folder->builtInUserId() : QStringLiteral("clerk"), user,
                   who == QLatin1String("nogroup") ? 0 : group);
    QCOMPARE(UserHasRight(QStringLiteral("ShowDollar")), expected);
}

void TestRights::userMayUse_data() {
    QTest::addColumn<QString>("who");         // admin, user, nobody (before login)
    QTest::addColumn<QString>("catalogue");   // seeded, without the code, without menu codes
    QTest::addColumn<QStringList>("granted"); // to the user's group
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("expected");
    QTest::newRow("granted menu code") << "user"
                                       << "seeded" << QStringList{"mnuFileJob"} << "mnuFileJob" << true;
    QTest::newRow("code asked in capitals") << "user"
                                            << "seeded" << QStringList{"mnuFileJob"} << "MNUFILEJOB" << true;
    QTest::newRow("menu code not granted") << "user"
                                           << "seeded" << QStringList{"mnuFileJob"} << "mnuHistory" << false;
    QTest::newRow("nobody logged in") << "nobody"
                                      << "seeded" << QStringList() << "mnuFileJob" << false;
    QTest::newRow("administrator without rows") << "admin"
                                                << "seeded" << QStringList() << "mnuFileJob" << true;
    // A code the catalogue does not list leaves its menu item open to all, so its window too.
    QTest::newRow("code the catalogue does not list")
        << "user"
        << "without code" << QStringList() << "mnuFileJob" << true;
    QTest::newRow("catalogue without menu codes grants nothing")
        << "user"
        << "no menu codes" << QStringList() << "mnuFileJob" << false;
    QTest::newRow("catalogue without menu codes, administrator")
        << "admin"
        << "no menu codes" << QStringList() << "mnuFileJob" << true;
    // Other codes are rights of their own: one not listed is held by nobody.
    QTest::newRow("other code granted") << "user"
                                        << "seeded" << QStringList{"ShowDollar"} << "ShowDollar" << true;
    QTest::newRow("other code not listed") << "user"
                                           << "seeded" << QStringList() << "ShowHours" << false;
}

void TestRights::userMayUse() {
    QFETCH(QString, who);
    QFETCH(QString, catalogue);
    QFETCH(QStringList, granted);
    QFETCH(QString, code);
    QFETCH(bool, expected);
    const qint32 group = m_folder->addGroup(QStringLiteral("Floor"), granted);
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    if (catalogue == QLatin1String("without code"))
        m_folder->exec(QStringLiteral("DELETE FROM SecurityObjects WHERE SecurityCode = ?"), {code});
    if (catalogue == QLatin1String("no menu codes"))
        m_folder->exec(QStringLiteral("DELETE FROM SecurityObjects WHERE SecurityCode LIKE 'mnu%'"));
    if (who == QLatin1String("admin"))
        SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    else if (who == QLatin1String("user"))
        SetCurrentUser(QStringLiteral("clerk"), user, group);
    QCOMPARE(UserMayUse(code), expected);
}

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
