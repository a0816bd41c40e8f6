#include "BuiltInAccount.h"
#include "CurrentUser.h"
#include "LoginRules.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "Rights.h"
#include "SecurityRules.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "frmGroupAddEdit.h"
#include "frmUserAddEdit.h"
#include "frmUser_Group.h"

#include <QListWidget>
#include <QTabWidget>
#include <QtTest>
#include <functional>

// The Security Setup window and its user and group dialogs, driven by their controls.
class TestSecurity : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheAdministratorOnly();
    void floorGroupGivesAndTakesItsRights();
    void showingAUserWritesNothing();
    void pickingAGroupStoresIt();
    void tickingARightGrantedMeanwhileFailsNothing();
    void deleteUserAsksFirst();
    void groupMembersNeverShowTheAdministrator();
    void largeIdsInTheLists();
    void editOfAVanishedRowSaysNotFound_data();
    void editOfAVanishedRowSaysNotFound();
    void rowVanishingWhileTheDialogIsOpen();
    void userDialogRefusals_data();
    void userDialogRefusals();
    void userDialogKeys();
    void editingTheAdministratorLeavesOnlyThePassword();
    void okAndNewThenCancelStillReportsASave();
    void groupDialogRefusesDuplicates();
    void securitySetupIsTheAdministratorsAlone_data();
    void securitySetupIsTheAdministratorsAlone();

private:
    // Runs `act` on the modal dialog of class D once it shows; closes it if `act` did not.
    template <class D> static void whenShown(const std::function<void(D *)> &act);
    static QListWidgetItem *entry(QWidget *window, const char *list, const QString &text);
    // The user picks the entry of a drop-down list.
    static void pick(QComboBox *box, const QString &text);
    qint64 scalar(const QString &sql, const QVariantList &values = {}) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

template <class D> void TestSecurity::whenShown(const std::function<void(D *)> &act) {
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the dialog is not shown");
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

QListWidgetItem *TestSecurity::entry(QWidget *window, const char *list, const QString &text) {
    return child<QListWidget>(window, list)->findItems(text, Qt::MatchExactly).value(0);
}

void TestSecurity::pick(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

qint64 TestSecurity::scalar(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

void TestSecurity::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestSecurity::cleanup() {
    ClearCurrentUser();
    m_folder.reset();
}

void TestSecurity::opensWithTheAdministratorOnly() {
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Security Setup"));
    auto *users = child<QComboBox>(&window, "cboUsers");
    QCOMPARE(users->count(), 1);
    QCOMPARE(users->currentText(), QStringLiteral("Administrator"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
    QVERIFY(!child<QListWidget>(&window, "ListUserObjects")->isEnabled());
    QVERIFY(!child<QComboBox>(&window, "cboUserGroup")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "cmdUdelete")->isEnabled());
    QVERIFY(child<QPushButton>(&window, "cmdUedit")->isEnabled());
    // No group yet: only New works on the Groups tab.
    QCOMPARE(child<QComboBox>(&window, "cboUserGroup")->count(), 0);
    QVERIFY(child<QPushButton>(&window, "cmdGnew")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "cmdGedit")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "cmdGdelete")->isEnabled());
    QVERIFY(!child<QListWidget>(&window, "ListGroupObjects")->isEnabled());
    QVERIFY(!child<QListWidget>(&window, "ListUsers")->isEnabled());
    const qint64 catalogue = scalar(QStringLiteral("SELECT COUNT(*) FROM SecurityObjects"));
    QCOMPARE(child<QListWidget>(&window, "ListUserObjects")->count(), catalogue);
    QCOMPARE(child<QListWidget>(&window, "ListGroupObjects")->count(), catalogue);
    QCOMPARE(child<QTabWidget>(&window, "SSTab1")->currentIndex(), 0);
    // The new installation's administrator got its first password, shown this once.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Information);
    QVERIFY(messages.last().text.contains(m_folder->builtInUserId()));
    messages.clear();
    frmUser_Group again;
    QVERIFY(again.FillLists());
    QVERIFY(messages.shown().isEmpty());
}

void TestSecurity::floorGroupGivesAndTakesItsRights() {
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    messages.clear(); // the administrator's first password

    whenShown<frmUserAddEdit>([](frmUserAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New User"));
        QTest::keyClicks(child<QLineEdit>(d, "txtUserID"), QStringLiteral("ann"));
        QTest::keyClicks(child<QLineEdit>(d, "txtUserName"), QStringLiteral("Ann"));
        QTest::keyClicks(child<QLineEdit>(d, "txtPassword"), QStringLiteral("Shop7"));
        QTest::keyClicks(child<QLineEdit>(d, "txtVerifyPassword"), QStringLiteral("Shop7"));
        d->cmdOK_Click();
    });
    child<QPushButton>(&window, "cmdUnew")->click();
    QCOMPARE(child<QComboBox>(&window, "cboUsers")->currentText(), QStringLiteral("Ann"));
    QVERIFY(child<QPushButton>(&window, "cmdUdelete")->isEnabled());

    whenShown<frmGroupAddEdit>([](frmGroupAddEdit *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("New Group"));
        QTest::keyClicks(child<QLineEdit>(d, "txtGroupName"), QStringLiteral("Floor"));
        d->cmdOK_Click();
    });
    child<QPushButton>(&window, "cmdGnew")->click();
    QCOMPARE(child<QComboBox>(&window, "cboGroups")->currentText(), QStringLiteral("Floor"));
    QVERIFY(child<QListWidget>(&window, "ListUsers")->isEnabled());
    QVERIFY(child<QPushButton>(&window, "cmdGdelete")->isEnabled());

    child<QTabWidget>(&window, "SSTab1")->setCurrentIndex(1);
    entry(&window, "ListGroupObjects", QStringLiteral("Utilities - Change Password"))
        ->setCheckState(Qt::Checked);
    entry(&window, "ListUsers", QStringLiteral("Ann"))->setCheckState(Qt::Checked);
    const qint64 floor = scalar(QStringLiteral("SELECT GroupID FROM Groups WHERE GroupName = 'Floor'"));
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE UserID = 'ann'")), floor);

    const QSqlDatabase db = m_folder->db();
    auto login = FindLogin(db, QStringLiteral("ann"), QStringLiteral("SHOP7"));
    QVERIFY(login);
    QStringList menus = GrantedMenuCodes(db, login->id, login->groupId);
    QVERIFY(menus.contains(QStringLiteral("mnuUtilitiesChangePassword")));
    QVERIFY(!menus.contains(QStringLiteral("mnuCreports")));
    QVERIFY(UserHasRight(db, QStringLiteral("ann"), login->id, login->groupId,
                         QStringLiteral("mnuUtilitiesChangePassword")));

    messages.answer(QMessageBox::Yes);
    child<QPushButton>(&window, "cmdGdelete")->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "This group is assigned to one or more users. If you delete this, those "
                                   "users \rmay not be able to access the system. Are you sure you want to "
                                   "delete it?")});
    QCOMPARE(messages.last().title, QStringLiteral("Delete Group"));
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    QCOMPARE(messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE UserID = 'ann'")), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securitygroups")), 0);
    QVERIFY(!child<QPushButton>(&window, "cmdGdelete")->isEnabled());
    QVERIFY(!child<QListWidget>(&window, "ListUsers")->isEnabled());
    QCOMPARE(child<QComboBox>(&window, "cboGroups")->count(), 0);
    // The running session lost the group's rights with the group; the next login has no group.
    QVERIFY(!UserHasRight(db, QStringLiteral("ann"), login->id, login->groupId,
                          QStringLiteral("mnuUtilitiesChangePassword")));
    login = FindLogin(db, QStringLiteral("ann"), QStringLiteral("shop7"));
    QVERIFY(login);
    QCOMPARE(login->groupId, 0);
    QVERIFY(GrantedMenuCodes(db, login->id, login->groupId).isEmpty());
}

void TestSecurity::showingAUserWritesNothing() {
    const qint32 mill = m_folder->addGroup(QStringLiteral("Mill"));
    const qint32 lathe = m_folder->addGroup(QStringLiteral("Lathe"));
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    const qint32 ann =
        m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"), mill);
    m_folder->addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("pw"), lathe);
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    auto *group = child<QComboBox>(&window, "cboUserGroup");
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    QCOMPARE(group->currentText(), QStringLiteral("Mill"));
    // Another workstation moves Ann meanwhile; looking at Bob and at Ann again undoes nothing.
    m_folder->exec(QStringLiteral("UPDATE Users SET userGroupID = ? WHERE ID = ?"), {lathe, ann});
    users->setCurrentIndex(users->findText(QStringLiteral("Bob")));
    QCOMPARE(group->currentText(), QStringLiteral("Lathe"));
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    QCOMPARE(group->currentText(), QStringLiteral("Lathe"));
    child<QTabWidget>(&window, "SSTab1")->setCurrentIndex(1);
    child<QTabWidget>(&window, "SSTab1")->setCurrentIndex(0);
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {ann}), lathe);
    // A user whose group is gone shows no group, and keeps what is stored.
    m_folder->exec(QStringLiteral("UPDATE Users SET userGroupID = 999 WHERE ID = ?"), {ann});
    users->setCurrentIndex(users->findText(QStringLiteral("Bob")));
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    QCOMPARE(group->currentIndex(), -1);
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {ann}), 999);
    QVERIFY(messages.shown().isEmpty());
}

void TestSecurity::pickingAGroupStoresIt() {
    const qint32 mill = m_folder->addGroup(QStringLiteral("Mill"));
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    const qint32 ann = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    auto *group = child<QComboBox>(&window, "cboUserGroup");
    QCOMPARE(group->currentText(), QString());
    pick(group, QStringLiteral("Mill"));
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {ann}), mill);
    pick(group, QString());
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {ann}), 0);
}

void TestSecurity::tickingARightGrantedMeanwhileFailsNothing() {
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    const qint32 ann = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    m_folder->grantUser(ann, QStringLiteral("mnuCreports"));
    QListWidgetItem *right = entry(&window, "ListUserObjects", QStringLiteral("Reports - Common Reports"));
    QVERIFY(right);
    QCOMPARE(right->checkState(), Qt::Unchecked);
    right->setCheckState(Qt::Checked);
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(right->checkState(), Qt::Checked);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {ann}), 1);
    right->setCheckState(Qt::Unchecked);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {ann}), 0);
    // A right ticked on the Users tab is the user's alone.
    right->setCheckState(Qt::Checked);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securitygroups")), 0);
}

void TestSecurity::deleteUserAsksFirst() {
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    const qint32 ann = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    m_folder->addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("pw"));
    m_folder->grantUser(ann, QStringLiteral("mnuCreports"));
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    messages.answer(QMessageBox::No);
    child<QPushButton>(&window, "cmdUdelete")->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you want to delete this user?")});
    QCOMPARE(messages.last().title, QStringLiteral("Delete User"));
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE ID = ?"), {ann}), 1);
    messages.answer(QMessageBox::Yes);
    child<QPushButton>(&window, "cmdUdelete")->click();
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE ID = ?"), {ann}), 0);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {ann}), 0);
    QCOMPARE(users->findText(QStringLiteral("Ann")), -1);
    QVERIFY(!entry(&window, "ListUsers", QStringLiteral("Ann")));
    QCOMPARE(users->currentText(), QStringLiteral("Bob")); // the last entry is shown
    // The administrator's entry has no Delete.
    users->setCurrentIndex(users->findText(QStringLiteral("Administrator")));
    QVERIFY(!child<QPushButton>(&window, "cmdUdelete")->isEnabled());
    QVERIFY(!child<QListWidget>(&window, "ListUserObjects")->isEnabled());
}

void TestSecurity::groupMembersNeverShowTheAdministrator() {
    const qint32 mill = m_folder->addGroup(QStringLiteral("Mill"));
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    m_folder->addUser(QStringLiteral("zed"), QStringLiteral("Zed"), QStringLiteral("pw"), mill);
    m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    child<QTabWidget>(&window, "SSTab1")->setCurrentIndex(1);
    auto *members = child<QListWidget>(&window, "ListUsers");
    QCOMPARE(members->count(), 2);
    QCOMPARE(members->item(0)->text(), QStringLiteral("Ann")); // by name
    QCOMPARE(members->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(members->item(1)->text(), QStringLiteral("Zed"));
    QCOMPARE(members->item(1)->checkState(), Qt::Checked);
    QVERIFY(!entry(&window, "ListUsers", QStringLiteral("Administrator")));
    members->item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE UserID = 'zed'")), 0);
}

void TestSecurity::largeIdsInTheLists() {
    const qint64 big = qint64(1) << 40;
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    m_folder->exec(QStringLiteral("INSERT INTO Users (ID, UserID, UserName, Password, userGroupID) "
                                  "VALUES (?, 'far', 'Far Away', '', 0)"),
                   {big});
    m_folder->exec(QStringLiteral("INSERT INTO Groups (GroupID, GroupName) VALUES (?, 'Far Group')"),
                   {big + 7});
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    users->setCurrentIndex(users->findText(QStringLiteral("Far Away")));
    QCOMPARE(users->currentData().toLongLong(), big);
    entry(&window, "ListUserObjects", QStringLiteral("Reports - Common Reports"))->setCheckState(Qt::Checked);
    pick(child<QComboBox>(&window, "cboUserGroup"), QStringLiteral("Far Group"));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM securityusers WHERE ID = ?"), {big}), 1);
    QCOMPARE(scalar(QStringLiteral("SELECT userGroupID FROM Users WHERE ID = ?"), {big}), big + 7);
}

void TestSecurity::editOfAVanishedRowSaysNotFound_data() {
    QTest::addColumn<bool>("group");
    QTest::newRow("user") << false;
    QTest::newRow("group") << true;
}

void TestSecurity::editOfAVanishedRowSaysNotFound() {
    QFETCH(bool, group);
    m_folder->addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), QStringLiteral("pw"));
    const qint32 ann = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    const qint32 mill = m_folder->addGroup(QStringLiteral("Mill"));
    MessageRecorder messages;
    frmUser_Group window;
    QVERIFY(window.FillLists());
    window.show();
    auto *users = child<QComboBox>(&window, "cboUsers");
    users->setCurrentIndex(users->findText(QStringLiteral("Ann")));
    // Deleted on another workstation after the window read its lists.
    if (group)
        m_folder->exec(QStringLiteral("DELETE FROM Groups WHERE GroupID = ?"), {mill});
    else
        m_folder->exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {ann});
    child<QPushButton>(&window, group ? "cmdGedit" : "cmdUedit")->click();
    QCOMPARE(messages.texts(), QStringList{group ? GroupNotFoundMessage(mill) : UserNotFoundMessage(ann)});
    QCOMPARE(messages.last().text, QString::number(group ? mill : ann) +
                                       (group ? " record id not found! Groups table may need to be fixed!"
                                              : " record id not found! User table may need to be fixed!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(messages.last().title, group ? QStringLiteral("Edit Group") : QStringLiteral("Edit User"));
    QCOMPARE(QApplication::activeModalWidget(), &window); // no dialog was left open
}

void TestSecurity::rowVanishingWhileTheDialogIsOpen() {
    const qint32 ann = m_folder->addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("pw"));
    MessageRecorder messages;
    frmUserAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Edit, ann));
    dialog.show();
    QCOMPARE(child<QLineEdit>(&dialog, "txtUserID")->text(), QStringLiteral("ann"));
    QCOMPARE(child<QLineEdit>(&dialog, "txtPassword")->text(), QString());
    QVERIFY(!child<QPushButton>(&dialog, "cmdOKNew")->isEnabled());
    m_folder->exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {ann});
    child<QLineEdit>(&dialog, "txtUserName")->setText(QStringLiteral("Ann B"));
    child<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(messages.texts(), QStringList{UserNotFoundMessage(ann)});
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.saved());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users")), 0); // nothing stored anew
}

void TestSecurity::userDialogRefusals_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("verify");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no user ID") << ""
                                << "Ann"
                                << ""
                                << ""
                                << "User ID may not be blank!"
                                << "txtUserID";
    QTest::newRow("no name") << "ann"
                             << ""
                             << ""
                             << ""
                             << "User Name may not be blank!"
                             << "txtUserName";
    QTest::newRow("not verified") << "ann"
                                  << "Ann"
                                  << "abc"
                                  << "ABC"
                                  << "Password is not verified properly!"
                                  << "txtVerifyPassword";
    QTest::newRow("user ID taken") << "MILLHAND"
                                   << "Ann"
                                   << ""
                                   << ""
                                   << "User ID already exists. Duplicate is not allowed."
                                   << "txtUserID";
    QTest::newRow("name taken") << "ann"
                                << "MILL HAND"
                                << ""
                                << ""
                                << "User Name already exists. Duplicate is not allowed."
                                << "txtUserName";
}

void TestSecurity::userDialogRefusals() {
    QFETCH(QString, userId);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, verify);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    m_folder->addUser(QStringLiteral("MillHand"), QStringLiteral("Mill Hand"), QStringLiteral("chips"));
    MessageRecorder messages;
    frmUserAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Add, 0));
    dialog.show();
    child<QLineEdit>(&dialog, "txtUserID")->setText(userId);
    child<QLineEdit>(&dialog, "txtUserName")->setText(userName);
    child<QLineEdit>(&dialog, "txtPassword")->setText(password);
    child<QLineEdit>(&dialog, "txtVerifyPassword")->setText(verify);
    child<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(messages.last().title, QStringLiteral("New User"));
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget *>(focus));
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QLineEdit>(&dialog, "txtUserName")->text(), userName); // kept as typed
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users")), 1);
}

void TestSecurity::userDialogKeys() {
    frmUserAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Add, 0));
    dialog.show();
    auto *id = child<QLineEdit>(&dialog, "txtUserID");
    auto *name = child<QLineEdit>(&dialog, "txtUserName");
    auto *password = child<QLineEdit>(&dialog, "txtPassword");
    auto *verify = child<QLineEdit>(&dialog, "txtVerifyPassword");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(verify->echoMode(), QLineEdit::Password);
    // The bar and the quotes stay out of the filtered boxes, not out of the verification.
    QTest::keyClicks(id, QStringLiteral("a|b'c\"d"));
    QCOMPARE(id->text(), QStringLiteral("abcd"));
    QVERIFY(!verify->isEnabled());
    QTest::keyClicks(password, QStringLiteral("p|w"));
    QCOMPARE(password->text(), QStringLiteral("pw"));
    QVERIFY(verify->isEnabled());
    QTest::keyClicks(verify, QStringLiteral("p|w"));
    QCOMPARE(verify->text(), QStringLiteral("p|w"));
    password->clear();
    QVERIFY(!verify->isEnabled());
    // The limit counts the text without its edge spaces, and cuts the whole text.
    id->setText(QStringLiteral("     "));
    id->end(false);
    QTest::keyClicks(id, QStringLiteral("abcdefghij"));
    QCOMPARE(id->text(), QStringLiteral("     abcde"));
    id->setText(QStringLiteral("abcdefghij"));
    QTest::keyClick(id, Qt::Key_K);
    QCOMPARE(id->text(), QStringLiteral("abcdefghij"));
    QTest::keyClick(id, Qt::Key_Backspace);
    QCOMPARE(id->text(), QStringLiteral("abcdefghi"));
    name->setText(QString(40, QLatin1Char('n'))); // pasted
    QCOMPARE(name->text(), QString(30, QLatin1Char('n')));
    QTest::keyClicks(password, QStringLiteral("0123456789xyz"));
    QCOMPARE(password->text(), QStringLiteral("0123456789"));
}

void TestSecurity::editingTheAdministratorLeavesOnlyThePassword() {
    QVERIFY(EnsureBuiltInUser(m_folder->db(), nullptr, nullptr));
    const qint64 admin = scalar(QStringLiteral("SELECT ID FROM Users"));
    MessageRecorder messages;
    frmUserAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Edit, admin));
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit User"));
    QVERIFY(!child<QLineEdit>(&dialog, "txtUserID")->isEnabled());
    QVERIFY(!child<QLineEdit>(&dialog, "txtUserName")->isEnabled());
    QVERIFY(child<QLineEdit>(&dialog, "txtPassword")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&dialog, "txtPassword"), QStringLiteral("Lathe9"));
    QTest::keyClicks(child<QLineEdit>(&dialog, "txtVerifyPassword"), QStringLiteral("Lathe9"));
    child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(dialog.saved());
    QVERIFY(FindLogin(m_folder->db(), m_folder->builtInUserId(), QStringLiteral("LATHE9")));
}

void TestSecurity::okAndNewThenCancelStillReportsASave() {
    MessageRecorder messages;
    frmUserAddEdit dialog;
    whenShown<frmUserAddEdit>([](frmUserAddEdit *d) {
        for (const char *who : {"ann", "bob"}) {
            child<QLineEdit>(d, "txtUserID")->setText(QLatin1String(who));
            child<QLineEdit>(d, "txtUserName")->setText(QLatin1String(who).toString().toUpper());
            child<QPushButton>(d, "cmdOKNew")->click();
            QCOMPARE(child<QLineEdit>(d, "txtUserID")->text(), QString()); // emptied for the next
            QCOMPARE(d->focusWidget(), child<QLineEdit>(d, "txtUserID"));
        }
        child<QPushButton>(d, "cmdCancel")->click();
    });
    QVERIFY(dialog.startUp(FormMode::Add, 0));
    QVERIFY(messages.shown().isEmpty());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE Password = ''")), 2);

    frmUserAddEdit cancelled;
    whenShown<frmUserAddEdit>([](frmUserAddEdit *d) { child<QPushButton>(d, "cmdCancel")->click(); });
    QVERIFY(!cancelled.startUp(FormMode::Add, 0));
}

void TestSecurity::groupDialogRefusesDuplicates() {
    const qint32 floor = m_folder->addGroup(QStringLiteral("Floor"));
    m_folder->addGroup(QStringLiteral("Mill"));
    MessageRecorder messages;
    frmGroupAddEdit dialog;
    QVERIFY(dialog.prepare(FormMode::Edit, floor));
    dialog.show();
    auto *name = child<QLineEdit>(&dialog, "txtGroupName");
    QCOMPARE(name->text(), QStringLiteral("Floor"));
    QTest::keyClicks(name, QStringLiteral("|'\""));
    QCOMPARE(name->text(), QStringLiteral("Floor|'\""));
    name->setText(QStringLiteral("MILL"));
    child<QPushButton>(&dialog, "cmdOK")->click();
    name->clear();
    child<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("Group Name already exists. Duplicate is not allowed."),
                          QStringLiteral("Group Name may not be blank!")}));
    QCOMPARE(messages.last().title, QStringLiteral("Edit Group"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    name->setText(QStringLiteral("FLOOR"));
    child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY(dialog.saved());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT GroupName FROM Groups WHERE GroupID = ?"), {floor})
                 .toString(),
             QStringLiteral("FLOOR"));
}

void TestSecurity::securitySetupIsTheAdministratorsAlone_data() {
    QTest::addColumn<bool>("administrator");
    QTest::newRow("built-in administrator") << true;
    QTest::newRow("user holding the menu code") << false;
}

void TestSecurity::securitySetupIsTheAdministratorsAlone() {
    QFETCH(bool, administrator);
    RegisterOfficeWindows(WindowCatalogue::instance());
    QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuUtilitiesLoginSetup")),
             QStringLiteral("frmUser_Group"));
    const qint32 op =
        m_folder->addUser(QStringLiteral("op"), QStringLiteral("Operator"), QStringLiteral("pw"));
    m_folder->grantUser(op, QStringLiteral("mnuUtilitiesLoginSetup"));
    if (administrator)
        SetCurrentUser(m_folder->builtInUserId().toUpper(), 0, 0);
    else
        SetCurrentUser(QStringLiteral("op"), op, 0);
    MessageRecorder messages;
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto *window = qobject_cast<frmUser_Group *>(QApplication::activeModalWidget())) {
            shown = window->windowTitle() == QLatin1String("Security Setup");
            child<QPushButton>(window, "cmdClose")->click();
        }
    });
    QCOMPARE(OpenWindow(QStringLiteral("frmUser_Group")), nullptr); // a dialog: nothing stays open
    QCOMPARE(shown, administrator);
    QCOMPARE(messages.texts(), administrator ? QStringList() : QStringList{NoRightToOpenMessage()});
}

QTEST_MAIN(TestSecurity)
#include "tst_security.moc"
