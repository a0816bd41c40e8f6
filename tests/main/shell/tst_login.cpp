#include "BuiltInAccount.h"
#include "CurrentUser.h"
#include "Database.h"
#include "Globals.h"
#include "LoginRules.h"
#include "MessageRecorder.h"
#include "SingleInstance.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "frmLogin.h"
#include "frmSplash.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Start-up and login of the office program.
class TestLogin : public QObject {
    Q_OBJECT

private slots:
    void loginWindowMessages_data();
    void loginWindowMessages();
    void loginWindowKeys();
    void loginWindowKeepsItsSize();
    void loginUserSetsSessionOnlyWhenAccepted();
    void reLoginCancelledKeepsUser();
    void firstLoginPossibleWithEmptyUsers();
    void missingDatabaseNamedAndNotCreated();
    void secondCopyRefused();
    void splashClosesOnKeyOrTimer();

private:
    // Runs `act` on the login dialog once LoginUser has shown it.
    static void whenLoginShows(const std::function<void(frmLogin *)> &act);
};

void TestLogin::whenLoginShows(const std::function<void(frmLogin *)> &act) {
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *login = qobject_cast<frmLogin *>(w); login && login->isVisible())
                return act(login);
        QFAIL("the login window is not shown");
    });
}

void TestLogin::loginWindowMessages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << ""
                             << "Chips"
                             << "Please enter your User Name in the appropriate spot.";
    QTest::newRow("no password") << "MillHand"
                                 << ""
                                 << "Please enter your Password in the appropriate spot.";
    QTest::newRow("wrong password") << "MillHand"
                                    << "chipz"
                                    << "This is not a valid login.";
    QTest::newRow("accepted") << "millhand"
                              << "CHIPS"
                              << "";
}

void TestLogin::loginWindowMessages() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const qint32 id =
        folder.addUser(QStringLiteral("MillHand"), QStringLiteral("Mill Hand"), QStringLiteral("Chips"), 3);
    MessageRecorder recorder;
    frmLogin login;
    login.show();
    login.txtUserID()->setText(name);
    login.txtUserPassword()->setText(password);
    for (int attempt = 0; attempt < (message.isEmpty() ? 1 : 3); ++attempt)
        QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(login.lngIDUser, id);
        QCOMPARE(login.lngGroupID, 3);
        return;
    }
    // Every refusal says so and leaves the window open with what was typed.
    QCOMPARE(recorder.texts(), QStringList(QList<QString>(3, message)));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
    QVERIFY(login.isVisible());
    QCOMPARE(login.txtUserID()->text(), name);
    QCOMPARE(login.txtUserPassword()->text(), password);
}

void TestLogin::loginWindowKeys() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    folder.addUser(QStringLiteral("MillHand"), QStringLiteral("Mill Hand"), QStringLiteral("Chips"));
    MessageRecorder recorder;
    frmLogin login;
    QCOMPARE(login.windowTitle(), QStringLiteral("Tavex Login"));
    QCOMPARE(login.txtUserPassword()->echoMode(), QLineEdit::Password);
    auto *ok = login.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    auto *cancel = login.findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    // Tab goes name, password, OK, Cancel and round again.
    login.txtUserID()->setFocus();
    const QList<QWidget *> order{login.txtUserPassword(), ok, cancel, login.txtUserID()};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // As a user types: the name, Tab, the password, Enter.
    login.txtUserID()->setFocus();
    QTest::keyClicks(login.txtUserID(), QStringLiteral("MillHand"));
    QTest::keyClick(login.txtUserID(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), login.txtUserPassword());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Chips"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(login.result(), int(QDialog::Accepted));

    frmLogin cancelled;
    cancelled.show();
    QTest::keyClick(cancelled.txtUserID(), Qt::Key_Escape);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QVERIFY(!cancelled.isVisible());
    QVERIFY(recorder.shown().isEmpty());
}

void TestLogin::loginWindowKeepsItsSize() {
    frmLogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    QVERIFY(!(login.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(login.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(login.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(login.minimumSize(), login.maximumSize());
    QCOMPARE(login.size(), login.minimumSize());
}

void TestLogin::loginUserSetsSessionOnlyWhenAccepted() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    const qint32 id =
        folder.addUser(QStringLiteral("Setter"), QStringLiteral("Set Up Man"), QStringLiteral("jig"), 5);
    whenLoginShows([](frmLogin *login) {
        login->txtUserID()->setText(QStringLiteral("SETTER"));
        login->txtUserPassword()->setText(QStringLiteral("JIG"));
        login->cmdOK_Click();
    });
    QVERIFY(LoginUser());
    QCOMPARE(CurrentUser, QStringLiteral("SETTER")); // as typed, not as stored
    QCOMPARE(CurrentUserID, id);
    QCOMPARE(CurrentGroupID, 5);

    whenLoginShows([](frmLogin *login) { login->cmdCancel_Click(); });
    QVERIFY(!LoginUser());
    QCOMPARE(CurrentUser, QStringLiteral("SETTER"));
    QCOMPARE(CurrentUserID, id);
}

void TestLogin::reLoginCancelledKeepsUser() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    SetCurrentUser(QStringLiteral("keeper"), 42, 0);
    whenLoginShows([](frmLogin *login) { login->close(); });
    ReLogin();
    QCOMPARE(CurrentUser, QStringLiteral("keeper"));
    QCOMPARE(CurrentUserID, 42);
}

void TestLogin::firstLoginPossibleWithEmptyUsers() {
    TestProgramFolder folder;
    QVERIFY2(folder.isValid(), qPrintable(folder.error()));
    MessageRecorder recorder;
    QVERIFY(EnsureFirstLogin());
    QCOMPARE(recorder.shown().size(), 1);
    auto account = ReadBuiltInAccount(folder.db());
    QVERIFY(account);
    // The one-time message carries the new password; fish it out and log in with it.
    const QString text = recorder.last().text;
    QVERIFY(text.contains(account->userId));
    const QString password =
        text.section(QStringLiteral("password "), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    QCOMPARE(password.size(), 12);
    QVERIFY(FindLogin(folder.db(), account->userId, password));
    QVERIFY(EnsureFirstLogin()); // already there: nothing more is said
    QCOMPARE(recorder.shown().size(), 1);
}

void TestLogin::missingDatabaseNamedAndNotCreated() {
    QTemporaryDir dir;
    MessageRecorder recorder;
    SharedConnection connection;
    QVERIFY(!OpenMainDatabase(dir.path(), &connection));
    QCOMPARE(recorder.shown().size(), 1);
    QVERIFY(recorder.last().text.contains(dir.filePath(QStringLiteral("Tavex.mdb"))));
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Tavex.mdb"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Tavex.ldb"))));
}

void TestLogin::secondCopyRefused() {
    QTemporaryDir dir, other;
    MessageRecorder recorder;
    SingleInstance first(QStringLiteral("Tavex"), dir.path());
    QVERIFY(!RefuseSecondCopy(first));
    SingleInstance elsewhere(QStringLiteral("Tavex"), other.path());
    QVERIFY(!RefuseSecondCopy(elsewhere)); // another program folder is another installation
    SingleInstance second(QStringLiteral("Tavex"), dir.path());
    QVERIFY(RefuseSecondCopy(second));
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Tavex is already running.")});
    QCOMPARE(recorder.last().icon, QMessageBox::Critical);
    QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
}

void TestLogin::splashClosesOnKeyOrTimer() {
    Tavex::frmSplash byKey;
    byKey.show();
    QTest::keyClick(&byKey, Qt::Key_A);
    QCOMPARE(byKey.result(), int(QDialog::Accepted));
    QVERIFY(!byKey.isVisible());

    Tavex::frmSplash byTimer;
    QCOMPARE(byTimer.Timer1.interval(), 2000);
    byTimer.Timer1.setInterval(10);
    byTimer.show();
    QTRY_VERIFY(!byTimer.isVisible());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
