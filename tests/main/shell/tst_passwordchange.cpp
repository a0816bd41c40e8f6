// The logged-in user's password change: its checks in order, the save, and the window that runs them.
#include "CurrentUser.h"
#include "Dialect.h"
#include "Globals.h"
#include "LoginRules.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "Password.h"
#include "PasswordChange.h"
#include "TestProgramFolder.h"
#include "Transaction.h"
#include "WindowCatalogue.h"
#include "frmPass.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {

const QString kNotSaved = QStringLiteral("Unable to save new password. Please try again later!");

QString storedPassword(const TestProgramFolder &folder, qint32 id) {
    return folder.scalar(QStringLiteral("SELECT Password FROM Users WHERE ID = ?"), {id}).toString();
}

// A trigger on Users that lets no update of a password through: it skips the row (the update then
// changes none) or fails the statement.
void blockPasswordUpdates(const TestProgramFolder &folder, bool skip) {
    // Run unprepared: the server prepares no CREATE.
    const auto run = [&folder](const QString &sql) {
        QSqlQuery query(folder.db());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    };
    if (TestProgramFolder::engine() == Engine::PostgreSQL) {
        run(QStringLiteral("CREATE FUNCTION block_password() RETURNS trigger AS $$ BEGIN %1; END $$ "
                           "LANGUAGE plpgsql")
                .arg(skip ? QStringLiteral("RETURN NULL") : QStringLiteral("RAISE EXCEPTION 'locked'")));
        run(QStringLiteral("CREATE TRIGGER block_password BEFORE UPDATE ON users FOR EACH ROW "
                           "EXECUTE FUNCTION block_password()"));
        return;
    }
    run(QStringLiteral("CREATE TRIGGER block_password BEFORE UPDATE ON Users BEGIN SELECT %1; END")
            .arg(skip ? QStringLiteral("RAISE(IGNORE)") : QStringLiteral("RAISE(ABORT, 'locked')")));
}

// Runs `act` on the password window once it shows.
void whenPasswordWindowShows(const std::function<void(frmPass *)> &act) {
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *pass = qobject_cast<frmPass *>(w); pass && pass->isVisible())
                return act(pass);
        QFAIL("the password window is not shown");
    });
}

void type(frmPass *window, const QString &oldPassword, const QString &newPassword, const QString &verify) {
    window->findChild<QLineEdit *>(QStringLiteral("txtOldPassword"))->setText(oldPassword);
    window->findChild<QLineEdit *>(QStringLiteral("txtNewPassword"))->setText(newPassword);
    window->findChild<QLineEdit *>(QStringLiteral("txtVerify"))->setText(verify);
}

} // namespace

class TestPasswordChange : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        ClearCurrentUser();
        WindowCatalogue::instance().remove(QStringLiteral("frmPass"));
        WindowCatalogue::instance().remove(QStringLiteral("frmDBMaint"));
    }

    void checks_data() {
        QTest::addColumn<QString>("stored"); // the password the user has
        QTest::addColumn<bool>("storedClear");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("focus");
        const QString invalid = QStringLiteral("Invalid Old Password. Please try again!");
        const QString notVerified =
            QStringLiteral("New Password is not verified correctly. Please try again!");
        const QString same =
            QStringLiteral("New Password may not be the same as the old one. Please try again!");
        const QString blank = QStringLiteral("New Password may not be blank!");
        const QString old = QStringLiteral("txtOldPassword");
        const QString fresh = QStringLiteral("txtNewPassword");
        const QString verify = QStringLiteral("txtVerify");
        QTest::newRow("saved") << "Shop7" << false << "Shop7"
                               << "lathe9"
                               << "lathe9" << QString() << QString();
        QTest::newRow("old in another case, blanks around") << "Shop7" << false << " shop7 "
                                                            << "lathe9"
                                                            << "LATHE9" << QString() << QString();
        QTest::newRow("old wrong") << "Shop7" << false << "Shop8"
                                   << "lathe9"
                                   << "lathe9" << invalid << old;
        QTest::newRow("old with a blank inside") << "Shop7" << false << "Sho p7"
                                                 << "lathe9"
                                                 << "lathe9" << invalid << old;
        QTest::newRow("old with a tab around") << "Shop7" << false << "Shop7\t"
                                               << "lathe9"
                                               << "lathe9" << invalid << old;
        QTest::newRow("old wrong comes first") << "Shop7" << false << "x"
                                               << ""
                                               << "y" << invalid << old;
        QTest::newRow("blank new") << "Shop7" << false << "Shop7"
                                   << ""
                                   << "" << blank << fresh;
        QTest::newRow("blank new before verify") << "Shop7" << false << "Shop7"
                                                 << ""
                                                 << "lathe9" << blank << fresh;
        QTest::newRow("verify differs") << "Shop7" << false << "Shop7"
                                        << "lathe9"
                                        << "lathe8" << notVerified << verify;
        QTest::newRow("verify differs in a blank") << "Shop7" << false << "Shop7"
                                                   << "lathe9"
                                                   << "lathe9 " << notVerified << verify;
        QTest::newRow("same as old in another case") << "Shop7" << false << "Shop7"
                                                     << "SHOP7"
                                                     << "shop7" << same << fresh;
        QTest::newRow("no password, empty old") << "" << false << ""
                                                << "lathe9"
                                                << "lathe9" << QString() << QString();
        QTest::newRow("no password, old typed") << "" << false << "x"
                                                << "lathe9"
                                                << "lathe9" << invalid << old;
        QTest::newRow("left in the clear") << "Shop7" << true << "SHOP7"
                                           << "lathe9"
                                           << "lathe9" << QString() << QString();
        QTest::newRow("punctuation") << "Shop7" << false << "Shop7"
                                     << "it's \"9\";--"
                                     << "IT'S \"9\";--" << QString() << QString();
    }
    // Each check in order with its text and box; a save stores the new password hashed, so the login
    // takes it in any letter case and no longer takes the old one.
    void checks() {
        QFETCH(QString, stored);
        QFETCH(bool, storedClear);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, verify);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        // No password is an empty field.
        const qint32 id = folder.addUser(QStringLiteral("ann"), QStringLiteral("Ann"), stored, 0,
                                         storedClear || stored.isEmpty());
        const QString before = storedPassword(folder, id);

        const PasswordChangeResult result = ChangePassword(folder.db(), id, oldPassword, newPassword, verify);
        if (!message.isEmpty()) {
            QCOMPARE(result.outcome, PasswordChangeResult::Outcome::Refused);
            QCOMPARE(result.message, message);
            QCOMPARE(result.icon, QMessageBox::NoIcon);
            QCOMPARE(result.focus, focus);
            QCOMPARE(storedPassword(folder, id), before);
            return;
        }
        QCOMPARE(result.outcome, PasswordChangeResult::Outcome::Saved);
        const QString after = storedPassword(folder, id);
        QVERIFY(IsHashedPassword(after));
        QVERIFY(PasswordMatches(after, newPassword.toLower()));
        QVERIFY(FindLogin(folder.db(), QStringLiteral("ANN"), newPassword.toUpper()));
        if (!stored.isEmpty())
            QVERIFY(!FindLogin(folder.db(), QStringLiteral("ann"), stored));
    }

    void accountOrSaveGone_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("account deleted") << "delete" << QStringLiteral("Your UserID has just been deleted!");
        QTest::newRow("update changes no row") << "skip" << kNotSaved;
        QTest::newRow("update fails") << "fail" << kNotSaved;
        QTest::newRow("database busy") << "busy" << kNotSaved;
    }
    // The account went since the window opened, or the update does not change the user's row: the
    // user is told with a critical box, the window closes, and the stored password is as it was.
    void accountOrSaveGone() {
        QFETCH(QString, what);
        QFETCH(QString, message);
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const qint32 id =
            folder.addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Shop7"));
        const QString before = storedPassword(folder, id);
        QSqlDatabase other;
        std::unique_ptr<Transaction> otherWrite;
        if (what == QLatin1String("delete"))
            folder.exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {id});
        else if (what == QLatin1String("busy")) {
            // Another workstation holds the write lock for longer than a save waits.
            SKIP_UNLESS_SQLITE();
            QString error;
            QVERIFY2(OpenDatabaseFile(folder.databasePath(), QStringLiteral("tst_other"), &other, &error),
                     qPrintable(error));
            QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 0"), other);
            otherWrite = std::make_unique<Transaction>(other);
            QVERIFY(otherWrite->isActive());
            QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 10"), folder.db());
        } else
            blockPasswordUpdates(folder, what == QLatin1String("skip"));

        const PasswordChangeResult result = ChangePassword(
            folder.db(), id, QStringLiteral("Shop7"), QStringLiteral("lathe9"), QStringLiteral("lathe9"));
        QCOMPARE(result.outcome, PasswordChangeResult::Outcome::Failed);
        QCOMPARE(result.message, message);
        QCOMPARE(result.icon, QMessageBox::Critical);
        otherWrite.reset();
        other = QSqlDatabase();
        CloseDatabase(QStringLiteral("tst_other"));
        if (what != QLatin1String("delete"))
            QCOMPARE(storedPassword(folder, id), before);
        QCOMPARE(ReadPasswordAccount(folder.db(), id),
                 what == QLatin1String("delete") ? PasswordAccount::Deleted : PasswordAccount::Found);
    }

    // The old password is compared with the one stored when OK is pressed: changed meanwhile on
    // another workstation, the newly stored one is the old password.
    void oldPasswordReadAgainAtSave() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const qint32 id =
            folder.addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Shop7"));
        SetCurrentUser(QStringLiteral("ann"), id, 0);
        MessageRecorder recorder;
        frmPass window;
        window.show();
        folder.exec(QStringLiteral("UPDATE Users SET Password = ? WHERE ID = ?"),
                    {HashPassword(QStringLiteral("MILL3")), id});
        type(&window, QStringLiteral("Shop7"), QStringLiteral("lathe9"), QStringLiteral("lathe9"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("Invalid Old Password. Please try again!")});
        QVERIFY(window.isVisible());
        type(&window, QStringLiteral("mill3"), QStringLiteral("lathe9"), QStringLiteral("lathe9"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QCOMPARE(recorder.shown().size(), 1);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(FindLogin(folder.db(), QStringLiteral("ann"), QStringLiteral("Lathe9")));
    }

    // Ann's group "Floor" holds no right at all: her own password is hers to change. She opens
    // the window from the catalogue, is refused once with the focus in the box named, then
    // changes " shop7 " to "lathe9".
    void windowFromTheCatalogue() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        RegisterOfficeWindows(WindowCatalogue::instance());
        QCOMPARE(WindowCatalogue::instance().windowForMenuItem(QStringLiteral("mnuUtilitiesChangePassword")),
                 QStringLiteral("frmPass"));
        const qint32 floor =
            folder.addGroup(QStringLiteral("Floor"), {});
        const qint32 id =
            folder.addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Shop7"), floor);
        const std::optional<LoginMatch> login =
            FindLogin(folder.db(), QStringLiteral("ann"), QStringLiteral("SHOP7"));
        QVERIFY(login);
        SetCurrentUser(QStringLiteral("ann"), login->id, login->groupId);
        QVERIFY(WindowCatalogue::instance().mayOpen(QStringLiteral("frmPass")));
        MessageRecorder recorder;
        bool shown = false;
        whenPasswordWindowShows([&](frmPass *window) {
            shown = true;
            QCOMPARE(window->windowTitle(), QStringLiteral("Change Password"));
            for (const char *name : {"txtOldPassword", "txtNewPassword", "txtVerify"})
                QCOMPARE(window->findChild<QLineEdit *>(QLatin1String(name))->echoMode(),
                         QLineEdit::Password);
            QVERIFY(window->findChild<QPushButton *>(QStringLiteral("cmdOK"))->isDefault());
            type(window, QStringLiteral(" shop7 "), QStringLiteral("lathe9"), QStringLiteral("lathe8"));
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            QCOMPARE(recorder.last().text,
                     QStringLiteral("New Password is not verified correctly. Please try again!"));
            QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
            QCOMPARE(recorder.last().icon, QMessageBox::NoIcon);
            auto *verify = window->findChild<QLineEdit *>(QStringLiteral("txtVerify"));
            QCOMPARE(window->focusWidget(), verify);
            QCOMPARE(verify->selectedText(), QStringLiteral("lathe8"));
            QVERIFY(window->isVisible());
            verify->setText(QStringLiteral("LATHE9"));
            QTest::keyClick(verify, Qt::Key_Return);
        });
        OpenWindow(QStringLiteral("frmPass"));
        QVERIFY(shown);
        QCOMPARE(recorder.shown().size(), 1);
        QVERIFY(FindLogin(folder.db(), QStringLiteral("ann"), QStringLiteral("Lathe9")));
        QVERIFY(!FindLogin(folder.db(), QStringLiteral("ann"), QStringLiteral("Shop7")));
        Q_UNUSED(id);
    }

    // Cancel saves nothing; a user deleted since the login is told so and the window never shows.
    void cancelAndDeletedAccount() {
        TestProgramFolder folder;
        QVERIFY2(folder.isValid(), qPrintable(folder.error()));
        const qint32 id =
            folder.addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Shop7"));
        SetCurrentUser(QStringLiteral("ann"), id, 0);
        const QString before = storedPassword(folder, id);
        MessageRecorder recorder;
        bool shown = false;
        whenPasswordWindowShows([&](frmPass *window) {
            shown = true;
            type(window, QStringLiteral("Shop7"), QStringLiteral("lathe9"), QStringLiteral("lathe9"));
            QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("txtVerify")), Qt::Key_Escape);
        });
        frmPass window;
        window.Update();
        QVERIFY(shown);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(storedPassword(folder, id), before);
        QVERIFY(recorder.shown().isEmpty());

        folder.exec(QStringLiteral("DELETE FROM Users WHERE ID = ?"), {id});
        for (int time = 0; time < 2; ++time) {
            frmPass again;
            again.Update();
            QVERIFY(!again.isVisible());
        }
        QCOMPARE(recorder.texts(), QStringList(2, QStringLiteral("Your UserID has just been deleted!")));
        QCOMPARE(recorder.last().icon, QMessageBox::Critical);
        QCOMPARE(recorder.last().title, QStringLiteral("Tavex"));
    }
};

QTEST_MAIN(TestPasswordChange)
#include "tst_passwordchange.moc"
