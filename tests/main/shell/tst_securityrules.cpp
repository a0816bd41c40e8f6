#include "BuiltInAccount.h"
#include "LoginRules.h"
#include "Password.h"
#include "Rights.h"
#include "SecurityRules.h"
#include "TestProgramFolder.h"

#include <QtTest>

// The rules of users, groups and rights, without the window.
class TestSecurityRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rightsReachTheUser_data();
    void rightsReachTheUser();
    void grantMadeMeanwhileFailsNothing();
    void grantToAVanishedUserOrGroupStoresNothing();
    void membershipMovesAndOnlyLeavesItsOwnGroup();
    void deleteUserTakesItsGrants();
    void deleteGroupTakesGrantsAndMembers();
    void builtInAdministratorIsKept_data();
    void builtInAdministratorIsKept();
    void validateUser_data();
    void validateUser();
    void validateGroup_data();
    void validateGroup();
    void saveUser_data();
    void saveUser();
    void saveOfAVanishedRowIsMissing();
    void saveRefusesADuplicateMadeMeanwhile();
    void saveGroup();
    void emptyUsersGetTheAdministrator();
    void largeIdsAreKept();

private:
    qint64 objectId(const QString &code) const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestSecurityRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestSecurityRules::cleanup() {
    m_folder.reset();
}

qint64 TestSecurityRules::objectId(const QString &code) const {
    return m_folder
        ->scalar(QStringLiteral("SELECT ObjectID FROM SecurityObjects WHERE SecurityCode = ?"), {code})
        .toLongLong();
}

qint64 TestSecurityRules::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

void TestSecurityRules::rightsReachTheUser_data() {
    QTest::addColumn<bool>("userGrant");
    QTest::addColumn<bool>("groupGrant");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("holds");     // for the session logged in before the change
    QTest::addColumn<bool>("holdsNext"); // after the next login

    QTest::newRow("user grant") << true << false << "" << true << true;
    QTest::newRow("group grant") << false << true << "" << true << true;
    QTest::newRow("both") << true << true << "" << true << true;
    QTest::newRow("neither") << false << false << "" << false << false;
    QTest::newRow("user grant revoked") << true << false << "revoke user" << false << false;
    QTest::newRow("group grant revoked") << false << true << "revoke group" << false << false;
    QTest::newRow("user grant revoked, group's kept") << true << true << "revoke user" << true << true;
    QTest::newRow("group deleted") << false << true << "delete group" << false << false;
    QTest::newRow("group deleted, own grant kept") << true << true << "delete group" << true << true;
    QTest::newRow("taken out of the group") << false << true << "leave group" << true << false;
}

void TestSecurityRules::rightsReachTheUser() {
    QFETCH(bool, userGrant);
    QFETCH(bool, groupGrant);
    QFETCH(QString, change);
    QFETCH(bool, holds);
    QFETCH(bool, holdsNext);
    const QSqlDatabase db = m_folder->db();
    const QString code = QStringLiteral("mnuUtilitiesChangePassword");
    const QString other = QStringLiteral("mnuCreports");
    const qint64 group = SaveSecurityGroup(db, 0, QStringLiteral("Floor")).id;
    const qint64 ann = SaveSecurityUser(db, 0,
                                        {QStringLiteral("ann"), QStringLiteral("Ann"),
                                         QStringLiteral("Shop7"), QStringLiteral("Shop7")})
                           .id;
    QVERIFY(group > 0 && ann > 0);
    QVERIFY(SetUserGroup(db, ann, group));
    QVERIFY(SetUserRight(db, ann, objectId(code), userGrant));
    QVERIFY(SetGroupRight(db, group, objectId(code), groupGrant));

    const auto login = FindLogin(db, QStringLiteral("ANN"), QStringLiteral("SHOP7"));
    QVERIFY(login);
    QCOMPARE(login->groupId, group);
    if (change == QLatin1String("revoke user"))
        QVERIFY(SetUserRight(db, ann, objectId(code), false));
    else if (change == QLatin1String("revoke group"))
        QVERIFY(SetGroupRight(db, group, objectId(code), false));
    else if (change == QLatin1String("delete group"))
        QVERIFY(DeleteSecurityGroup(db, group));
    else if (change == QLatin1String("leave group"))
        QVERIFY(RemoveGroupMember(db, group, ann));

    // At once, for the session that logged in before the change (its group is the one it
    // logged in with)...
    QCOMPARE(UserHasRight(db, QStringLiteral("ANN"), login->id, login->groupId, code), holds);
    QVERIFY(!UserHasRight(db, QStringLiteral("ANN"), login->id, login->groupId, other));
    // ...and in the menus of the next login.
    const auto next = FindLogin(db, QStringLiteral("ann"), QStringLiteral("shop7"));
    QVERIFY(next);
    QCOMPARE(GrantedMenuCodes(db, next->id, next->groupId).contains(code), holdsNext);
    QVERIFY(!GrantedMenuCodes(db, next->id, next->groupId).contains(other));
}

void TestSecurityRules::grantMadeMeanwhileFailsNothing() {
    const QSqlDatabase db = m_folder->db();
    const qint64 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Operator"), QStringLiteral("pw"));
    const qint64 group = m_folder->addGroup(QStringLiteral("Mill"));
    const qint64 object = objectId(QStringLiteral("mnuCreports"));
    // Another workstation ticked the same right a moment earlier.
    m_folder->grantUser(qint32(user), QStringLiteral("mnuCreports"));
    m_folder->exec(QStringLiteral("INSERT INTO securitygroups (GroupID, ObjectID) VALUES (?, ?)"),
                   {group, object});
    QString error;
    QVERIFY2(SetUserRight(db, user, object, true, &error), qPrintable(error));
    QVERIFY2(SetGroupRight(db, group, object, true, &error), qPrintable(error));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {user}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securitygroups WHERE GroupID = ?"), {group}), 1);
    // And removed it again: the revoke finds nothing and fails nothing either.
    QVERIFY(SetUserRight(db, user, object, false));
    QVERIFY(SetUserRight(db, user, object, false));
    QVERIFY(SetGroupRight(db, group, object, false));
    QVERIFY(SetGroupRight(db, group, object, false));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securitygroups")), 0);
}

void TestSecurityRules::grantToAVanishedUserOrGroupStoresNothing() {
    const QSqlDatabase db = m_folder->db();
    const qint64 object = objectId(QStringLiteral("mnuCreports"));
    QVERIFY(SetUserRight(db, 4242, object, true));
    QVERIFY(SetGroupRight(db, 4242, object, true));
    QVERIFY(SetUserGroup(db, 4242, 0));
    const qint64 user =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Operator"), QStringLiteral("pw"));
    QVERIFY(SetUserGroup(db, user, 4242)); // a group deleted meanwhile takes nobody
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {user}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securitygroups")), 0);
}

void TestSecurityRules::membershipMovesAndOnlyLeavesItsOwnGroup() {
    const QSqlDatabase db = m_folder->db();
    const qint64 mill = m_folder->addGroup(QStringLiteral("Mill"));
    const qint64 lathe = m_folder->addGroup(QStringLiteral("Lathe"));
    const qint64 user = m_folder->addUser(QStringLiteral("op"), QStringLiteral("Operator"),
                                          QStringLiteral("pw"), qint32(mill));
    QVERIFY(SetUserGroup(db, user, lathe));
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {user}), lathe);
    // An untick on a list that still shows the user in Mill leaves it in Lathe.
    QVERIFY(RemoveGroupMember(db, mill, user));
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {user}), lathe);
    QVERIFY(RemoveGroupMember(db, lathe, user));
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {user}), 0);
}

void TestSecurityRules::deleteUserTakesItsGrants() {
    const QSqlDatabase db = m_folder->db();
    const qint32 gone =
        m_folder->addUser(QStringLiteral("gone"), QStringLiteral("Gone"), QStringLiteral("pw"));
    const qint32 kept =
        m_folder->addUser(QStringLiteral("kept"), QStringLiteral("Kept"), QStringLiteral("pw"));
    for (qint32 user : {gone, kept}) {
        m_folder->grantUser(user, QStringLiteral("mnuCreports"));
        m_folder->grantUser(user, QStringLiteral("ShowDollar"));
    }
    QString error;
    QVERIFY2(DeleteSecurityUser(db, gone, &error), qPrintable(error));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users WHERE ID = ?"), {gone}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {gone}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {kept}), 2);
    QVERIFY(DeleteSecurityUser(db, gone)); // deleted meanwhile elsewhere: nothing left to do
}

void TestSecurityRules::deleteGroupTakesGrantsAndMembers() {
    const QSqlDatabase db = m_folder->db();
    const qint32 floor = m_folder->addGroup(QStringLiteral("Floor"), {QStringLiteral("mnuCreports")});
    const qint32 office = m_folder->addGroup(QStringLiteral("Office"), {QStringLiteral("mnuCreports")});
    const qint32 ann =
        m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"), floor);
    const qint32 bob =
        m_folder->addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("pw"), floor);
    const qint32 cy =
        m_folder->addUser(QStringLiteral("cy"), QStringLiteral("Cy"), QStringLiteral("pw"), office);
    QString error;
    QVERIFY2(DeleteSecurityGroup(db, floor, &error), qPrintable(error));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Groups WHERE GroupID = ?"), {floor}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securitygroups WHERE GroupID = ?"), {floor}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securitygroups WHERE GroupID = ?"), {office}), 1);
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {ann}), 0);
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {bob}), 0);
    QCOMPARE(count(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {cy}), office);
}

void TestSecurityRules::builtInAdministratorIsKept_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("deleted") << "delete";
    QTest::newRow("put into a group") << "group";
    QTest::newRow("made a member") << "member";
    QTest::newRow("renamed") << "rename";
}

void TestSecurityRules::builtInAdministratorIsKept() {
    QFETCH(QString, action);
    const QSqlDatabase db = m_folder->db();
    QVERIFY(EnsureBuiltInUser(db, nullptr, nullptr));
    const auto account = ReadBuiltInAccount(db);
    QVERIFY(account);
    const qint64 admin = count(QStringLiteral("SELECT ID FROM Users WHERE UserID = ?"), {account->userId});
    QVERIFY(admin > 0);
    const qint64 group = m_folder->addGroup(QStringLiteral("Floor"));
    const auto stored = ReadSecurityUser(db, admin);
    QVERIFY(stored && stored->builtIn);
    QString error;
    if (action == QLatin1String("delete")) {
        QVERIFY(!DeleteSecurityUser(db, admin, &error));
        QCOMPARE(error, QStringLiteral("The built-in administrator cannot be deleted."));
    } else if (action == QLatin1String("group") || action == QLatin1String("member")) {
        QVERIFY(!SetUserGroup(db, admin, group, &error));
        QCOMPARE(error, QStringLiteral("The built-in administrator belongs to no group."));
    } else {
        // Its login and name are the installation's; only its password changes here.
        const SaveResult r = SaveSecurityUser(db, admin,
                                              {QStringLiteral("boss"), QStringLiteral("Boss"),
                                               QStringLiteral("Lathe9"), QStringLiteral("Lathe9")});
        QCOMPARE(int(r.status), int(SaveStatus::Saved));
        QVERIFY(FindLogin(db, account->userId, QStringLiteral("LATHE9")));
    }
    const auto after = ReadSecurityUser(db, admin);
    QVERIFY(after);
    QCOMPARE(after->userId, account->userId);
    QCOMPARE(after->userName, account->userName);
    QCOMPARE(after->groupId, 0);
    QVERIFY(after->builtIn);
}

void TestSecurityRules::validateUser_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("verify");
    QTest::addColumn<bool>("editMillHand");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString blankId = QStringLiteral("User ID may not be blank!");
    const QString blankName = QStringLiteral("User Name may not be blank!");
    const QString unverified = QStringLiteral("Password is not verified properly!");
    const QString dupId = QStringLiteral("User ID already exists. Duplicate is not allowed.");
    const QString dupName = QStringLiteral("User Name already exists. Duplicate is not allowed.");
    QTest::newRow("all blank: the user ID first") << ""
                                                  << ""
                                                  << ""
                                                  << "" << false << blankId << "txtUserID";
    QTest::newRow("blank name") << "ann"
                                << ""
                                << ""
                                << "" << false << blankName << "txtUserName";
    QTest::newRow("spaces pass") << "   "
                                 << " "
                                 << ""
                                 << "" << false << ""
                                 << "";
    QTest::newRow("password not verified") << "ann"
                                           << "Ann"
                                           << "abc"
                                           << "" << false << unverified << "txtVerifyPassword";
    QTest::newRow("verified in another case") << "ann"
                                              << "Ann"
                                              << "abc"
                                              << "ABC" << false << unverified << "txtVerifyPassword";
    QTest::newRow("verified") << "ann"
                              << "Ann"
                              << "abc"
                              << "abc" << false << ""
                              << "";
    QTest::newRow("empty password needs no verification") << "ann"
                                                          << "Ann"
                                                          << ""
                                                          << "xyz" << false << ""
                                                          << "";
    QTest::newRow("verification before duplicates") << "MILLHAND"
                                                    << "Ann"
                                                    << "a"
                                                    << "b" << false << unverified << "txtVerifyPassword";
    QTest::newRow("user ID in another case") << "MILLHAND"
                                             << "Ann"
                                             << ""
                                             << "" << false << dupId << "txtUserID";
    QTest::newRow("name in another case") << "ann"
                                          << "mill hand"
                                          << ""
                                          << "" << false << dupName << "txtUserName";
    QTest::newRow("both taken: the user ID first") << "setter"
                                                   << "MILL HAND"
                                                   << ""
                                                   << "" << false << dupId << "txtUserID";
    QTest::newRow("own row in another case") << "MILLHAND"
                                             << "MILL HAND"
                                             << ""
                                             << "" << true << ""
                                             << "";
    QTest::newRow("own row, another's name") << "MillHand"
                                             << "set up man"
                                             << ""
                                             << "" << true << dupName << "txtUserName";
    QTest::newRow("own row, another's user ID") << "SETTER"
                                                << "Mill Hand"
                                                << ""
                                                << "" << true << dupId << "txtUserID";
    QTest::newRow("spaces are part of the user ID") << " MillHand"
                                                    << "Ann"
                                                    << ""
                                                    << "" << false << ""
                                                    << "";
}

void TestSecurityRules::validateUser() {
    QFETCH(QString, userId);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, verify);
    QFETCH(bool, editMillHand);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const qint64 millHand =
        m_folder->addUser(QStringLiteral("MillHand"), QStringLiteral("Mill Hand"), QStringLiteral("chips"));
    m_folder->addUser(QStringLiteral("Setter"), QStringLiteral("Set Up Man"), QStringLiteral("jig"));
    const auto refusal =
        ValidateUser(m_folder->db(), {userId, userName, password, verify}, editMillHand ? millHand : 0);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    QCOMPARE(refusal ? refusal->focus : QString(), focus);
    QVERIFY(!refusal || !refusal->failure);
}

void TestSecurityRules::validateGroup_data() {
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<bool>("editFloor");
    QTest::addColumn<QString>("message");
    const QString blank = QStringLiteral("Group Name may not be blank!");
    const QString dup = QStringLiteral("Group Name already exists. Duplicate is not allowed.");
    QTest::newRow("blank") << "" << false << blank;
    QTest::newRow("blank in Edit") << "" << true << blank;
    QTest::newRow("spaces pass") << "  " << false << "";
    QTest::newRow("new name") << "Office" << false << "";
    QTest::newRow("taken in another case") << "FLOOR" << false << dup;
    QTest::newRow("own row in another case") << "FLOOR" << true << "";
    QTest::newRow("own row, another's name") << "mill" << true << dup;
}

void TestSecurityRules::validateGroup() {
    QFETCH(QString, groupName);
    QFETCH(bool, editFloor);
    QFETCH(QString, message);
    const qint64 floor = m_folder->addGroup(QStringLiteral("Floor"));
    m_folder->addGroup(QStringLiteral("Mill"));
    const auto refusal = ValidateGroup(m_folder->db(), groupName, editFloor ? floor : 0);
    QCOMPARE(refusal ? refusal->message : QString(), message);
    QCOMPARE(refusal ? refusal->focus : QString(),
             message.isEmpty() ? QString() : QStringLiteral("txtGroupName"));
}

void TestSecurityRules::saveUser_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginWith"); // the password that logs in afterwards
    QTest::newRow("new with a password") << false << "Shop7"
                                         << "SHOP7";
    QTest::newRow("new without a password") << false << ""
                                            << "";
    QTest::newRow("edit with a new password") << true << "Lathe9"
                                              << "lathe9";
    QTest::newRow("edit keeps the password when none is typed") << true << ""
                                                                << "old";
}

void TestSecurityRules::saveUser() {
    QFETCH(bool, edit);
    QFETCH(QString, password);
    QFETCH(QString, loginWith);
    const QSqlDatabase db = m_folder->db();
    const qint64 group = m_folder->addGroup(QStringLiteral("Floor"));
    const qint64 existing =
        m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("old"), qint32(group));
    const SaveResult r = SaveSecurityUser(
        db, edit ? existing : 0, {QStringLiteral("Ann2"), QStringLiteral("Ann Two"), password, password});
    QCOMPARE(int(r.status), int(SaveStatus::Saved));
    QCOMPARE(r.id == existing, edit);
    const auto stored = ReadSecurityUser(db, r.id);
    QVERIFY(stored);
    QCOMPARE(stored->userId, QStringLiteral("Ann2"));
    QCOMPARE(stored->userName, QStringLiteral("Ann Two"));
    QCOMPARE(stored->groupId, edit ? group : 0); // a new user belongs to no group
    const QString kept =
        m_folder->scalar(QStringLiteral("SELECT Password FROM Users WHERE ID = ?"), {r.id}).toString();
    QVERIFY(!kept.isNull());
    if (loginWith.isEmpty()) {
        QCOMPARE(kept, QString(""));
        return;
    }
    QVERIFY(IsHashedPassword(kept));
    QVERIFY(kept.compare(password.isEmpty() ? QStringLiteral("old") : password, Qt::CaseInsensitive) != 0);
    QVERIFY(PasswordMatches(kept, loginWith));
    QVERIFY(FindLogin(db, QStringLiteral("ANN2"), loginWith));
}

void TestSecurityRules::saveOfAVanishedRowIsMissing() {
    const QSqlDatabase db = m_folder->db();
    const qint64 user = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    const qint64 group = m_folder->addGroup(QStringLiteral("Floor"));
    QVERIFY(DeleteSecurityUser(db, user));
    QVERIFY(DeleteSecurityGroup(db, group));
    QCOMPARE(int(SaveSecurityUser(db, user, {QStringLiteral("ann"), QStringLiteral("Ann"), {}, {}}).status),
             int(SaveStatus::Missing));
    QCOMPARE(int(SaveSecurityGroup(db, group, QStringLiteral("Floor")).status), int(SaveStatus::Missing));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Groups")), 0);
    QCOMPARE(UserNotFoundMessage(user),
             QString::number(user) + " record id not found! User table may need to be fixed!");
    QCOMPARE(GroupNotFoundMessage(group),
             QString::number(group) + " record id not found! Groups table may need to be fixed!");
}

void TestSecurityRules::saveRefusesADuplicateMadeMeanwhile() {
    const QSqlDatabase db = m_folder->db();
    // The dialog's own test passed; then another workstation stored the same user ID.
    m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    const SaveResult r = SaveSecurityUser(db, 0, {QStringLiteral("ANN"), QStringLiteral("Ann B"), {}, {}});
    QCOMPARE(int(r.status), int(SaveStatus::Refused));
    QCOMPARE(r.refusal.message, QStringLiteral("User ID already exists. Duplicate is not allowed."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
}

void TestSecurityRules::saveGroup() {
    const QSqlDatabase db = m_folder->db();
    const SaveResult added = SaveSecurityGroup(db, 0, QStringLiteral("Floor"));
    QCOMPARE(int(added.status), int(SaveStatus::Saved));
    const SaveResult renamed = SaveSecurityGroup(db, added.id, QStringLiteral("Shop Floor"));
    QCOMPARE(int(renamed.status), int(SaveStatus::Saved));
    QCOMPARE(renamed.id, added.id);
    QCOMPARE(ReadSecurityGroup(db, added.id)->groupName, QStringLiteral("Shop Floor"));
    const SaveResult twin = SaveSecurityGroup(db, 0, QStringLiteral("SHOP FLOOR"));
    QCOMPARE(int(twin.status), int(SaveStatus::Refused));
    QCOMPARE(twin.refusal.focus, QStringLiteral("txtGroupName"));
}

void TestSecurityRules::emptyUsersGetTheAdministrator() {
    const QSqlDatabase db = m_folder->db();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Users")), 0);
    QVERIFY(EnsureBuiltInUser(db, nullptr, nullptr));
    QVERIFY(EnsureBuiltInUser(db, nullptr, nullptr));
    const auto users = ReadSecurityUsers(db, UserOrder::ById);
    QVERIFY(users);
    QCOMPARE(users->size(), 1);
    QVERIFY(users->first().builtIn);
    QCOMPARE(users->first().userId, m_folder->builtInUserId());
}

void TestSecurityRules::largeIdsAreKept() {
    const QSqlDatabase db = m_folder->db();
    // Counters beyond 32 bits: the rows are found and changed by their whole IDs.
    const qint64 big = qint64(1) << 33;
    m_folder->exec(QStringLiteral("INSERT INTO Users (ID, UserID, UserName, Password, userGroupID) "
                                  "VALUES (?, 'far', 'Far Away', '', 0)"),
                   {big});
    m_folder->exec(QStringLiteral("INSERT INTO Groups (GroupID, GroupName) VALUES (?, 'Far Group')"),
                   {big + 1});
    const qint64 object = objectId(QStringLiteral("mnuCreports"));
    QVERIFY(SetUserRight(db, big, object, true));
    QVERIFY(SetGroupRight(db, big + 1, object, true));
    QVERIFY(SetUserGroup(db, big, big + 1));
    QCOMPARE(*UserGrants(db, big), QSet<qint64>{object});
    QCOMPARE(*GroupGrants(db, big + 1), QSet<qint64>{object});
    QCOMPARE(ReadSecurityUser(db, big)->groupId, big + 1);
    QCOMPARE(*GroupMemberCount(db, big + 1), 1);
    QVERIFY(DeleteSecurityGroup(db, big + 1));
    QCOMPARE(ReadSecurityUser(db, big)->groupId, 0);
    QVERIFY(DeleteSecurityUser(db, big));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM securityusers")), 0);
}

QTEST_MAIN(TestSecurityRules)
#include "tst_securityrules.moc"
