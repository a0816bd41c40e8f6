#include "CurrentUser.h"
#include "MessageRecorder.h"
#include "TestModule.h"
#include "TestProgramFolder.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using TestModule::frmGuarded;
using TestModule::frmOpener;

// The window catalogue: what is registered, and who may open what, from wherever asked.
class TestWindowCatalogue : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registration();
    void openedFromAnotherWindow_data();
    void openedFromAnotherWindow();
    void dialogFollowsItsRight_data();
    void dialogFollowsItsRight();
    void administratorOnly_data();
    void administratorOnly();
    void mayOpenWindowSaysWhyNot();
    void failuresAreShownAndLogged_data();
    void failuresAreShownAndLogged();

private:
    // Logs in a user whose group holds the codes (or nobody, or the administrator).
    void logIn(const QString &who, const QStringList &groupCodes = {});
    QWidget *current() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<QMdiArea> m_area;
};

void TestWindowCatalogue::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_area = std::make_unique<QMdiArea>();
    m_area->show();
    WindowRegistry::instance().setMdiArea(m_area.get());
    TestModule::RegisterTestModuleWindows(WindowCatalogue::instance());
}

void TestWindowCatalogue::cleanup() {
    WindowRegistry::instance().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::instance().setMdiArea(nullptr);
    m_area.reset();
    TestModule::UnregisterTestModuleWindows(WindowCatalogue::instance());
    WindowCatalogue::instance().remove(QStringLiteral("frmAdminOnly"));
    m_folder.reset();
}

void TestWindowCatalogue::logIn(const QString &who, const QStringList &groupCodes) {
    if (who == QLatin1String("nobody"))
        return ClearCurrentUser();
    if (who == QLatin1String("admin"))
        return SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    const qint32 group = m_folder->addGroup(QStringLiteral("Office"), groupCodes);
    const qint32 user =
        m_folder->addUser(QStringLiteral("clerk"), QStringLiteral("Clerk"), QStringLiteral("pw"), group);
    SetCurrentUser(QStringLiteral("clerk"), user, group);
}

QWidget *TestWindowCatalogue::current() const {
    QMdiSubWindow *frame = m_area->currentSubWindow();
    return frame ? frame->widget() : nullptr;
}

void TestWindowCatalogue::registration() {
    WindowCatalogue &catalogue = WindowCatalogue::instance();
    QVERIFY(catalogue.isRegistered(QStringLiteral("FRMGUARDED")));
    QCOMPARE(catalogue.entry(QStringLiteral("frmguarded"))->right, QLatin1String(TestModule::kGuardedRight));
    // A menu code as the right makes its menu item open the window; no right, no menu item.
    QCOMPARE(catalogue.windowForMenuItem(QString::fromLatin1(TestModule::kGuardedRight).toUpper()),
             QStringLiteral("frmGuarded"));
    QCOMPARE(catalogue.windowForMenuItem(QLatin1String(TestModule::kDialogRight)),
             QStringLiteral("frmGuardedDialog"));
    QCOMPARE(catalogue.entry(QStringLiteral("frmOpener"))->menuItem, QString());
    QCOMPARE(catalogue.windowForMenuItem(QString()), QString());
    const QStringList names = catalogue.names();
    QVERIFY(names.indexOf(QStringLiteral("frmGuarded")) < names.indexOf(QStringLiteral("frmBroken")));

    // Registering again replaces the entry in its place.
    catalogue.addWindow(QStringLiteral("frmguarded"), QStringLiteral("ShowDollar"),
                        [] { return new QWidget; });
    QCOMPARE(catalogue.names(), names);
    QCOMPARE(catalogue.windowForMenuItem(QLatin1String(TestModule::kGuardedRight)), QString());

    QVERIFY(catalogue.remove(QStringLiteral("FrmGuarded")));
    QVERIFY(!catalogue.remove(QStringLiteral("frmGuarded")));
    QVERIFY(!catalogue.isRegistered(QStringLiteral("frmGuarded")));
    QVERIFY(!catalogue.names().contains(QStringLiteral("frmGuarded"), Qt::CaseInsensitive));
    QVERIFY(!catalogue.mayOpen(QStringLiteral("frmGuarded")));
}

void TestWindowCatalogue::openedFromAnotherWindow_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("opens");
    QTest::newRow("user with the right") << "user" << QStringList{TestModule::kGuardedRight} << true;
    QTest::newRow("user with other rights")
        << "user" << QStringList{TestModule::kDialogRight, "ShowDollar"} << false;
    QTest::newRow("nobody logged in") << "nobody" << QStringList() << false;
    QTest::newRow("administrator") << "admin" << QStringList() << true;
}

void TestWindowCatalogue::openedFromAnotherWindow() {
    QFETCH(QString, who);
    QFETCH(QStringList, codes);
    QFETCH(bool, opens);
    logIn(who, codes);
    auto *opener = OpenWindow<frmOpener>(QStringLiteral("frmOpener")); // needs no right
    QVERIFY(opener);
    MessageRecorder messages;
    QTest::mouseClick(opener->findChild<QPushButton *>(QStringLiteral("cmdOpen")), Qt::LeftButton);
    if (!opens) {
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("You do not have the right to open this window.")});
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        QCOMPARE(messages.last().title, QStringLiteral("Tavex"));
        QCOMPARE(frmGuarded::made, 0);
        QVERIFY(!WindowRegistry::instance().isOpen(QStringLiteral("frmGuarded")));
        QCOMPARE(m_area->subWindowList().size(), 1);
        QCOMPARE(current(), opener);
        return;
    }
    QVERIFY(messages.shown().isEmpty());
    auto *guarded = WindowRegistry::instance().find<frmGuarded>(QStringLiteral("frmGuarded"));
    QVERIFY(guarded);
    QCOMPARE(guarded->objectName(), QStringLiteral("frmGuarded"));
    QCOMPARE(current(), guarded);

    // The opener comes to the front; its button brings the same window back, not a second one.
    QCOMPARE(OpenWindow(QStringLiteral("frmOpener")), opener);
    QCOMPARE(current(), opener);
    QTest::mouseClick(opener->cmdOpen, Qt::LeftButton);
    QCOMPARE(frmGuarded::made, 1);
    QCOMPARE(current(), guarded);
    QCOMPARE(m_area->subWindowList().size(), 2);
    QCOMPARE(OpenWindow<frmGuarded>(QStringLiteral("frmGuarded")), guarded);
    QVERIFY(messages.shown().isEmpty());
}

void TestWindowCatalogue::dialogFollowsItsRight_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("runs");
    QTest::newRow("granted") << QStringList{TestModule::kDialogRight} << true;
    QTest::newRow("not granted") << QStringList{TestModule::kGuardedRight} << false;
}

void TestWindowCatalogue::dialogFollowsItsRight() {
    QFETCH(QStringList, codes);
    QFETCH(bool, runs);
    logIn(QStringLiteral("user"), codes);
    MessageRecorder messages;
    QWidget owner;
    // A dialog leaves nothing open behind it, so nothing comes back; it runs at every request.
    QCOMPARE(OpenWindow(QStringLiteral("frmGuardedDialog"), &owner), nullptr);
    QCOMPARE(OpenWindow(QStringLiteral("frmGuardedDialog"), &owner), nullptr);
    QCOMPARE(TestModule::dialogRuns, runs ? 2 : 0);
    QCOMPARE(TestModule::lastDialogParent, runs ? &owner : nullptr);
    QCOMPARE(messages.texts(), runs ? QStringList() : QStringList(QList<QString>(2, NoRightToOpenMessage())));
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestWindowCatalogue::administratorOnly_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("opens");
    QTest::newRow("administrator") << "admin" << true;
    QTest::newRow("user holding the menu code") << "user" << false;
}

void TestWindowCatalogue::administratorOnly() {
    QFETCH(QString, who);
    QFETCH(bool, opens);
    int runs = 0;
    WindowCatalogue::instance().add({QStringLiteral("frmAdminOnly"),
                                     QStringLiteral("mnuUtilitiesLoginSetup"),
                                     QStringLiteral("mnuUtilitiesLoginSetup"),
                                     true,
                                     {},
                                     [&runs](QWidget *) { ++runs; }});
    logIn(who, {QStringLiteral("mnuUtilitiesLoginSetup")});
    MessageRecorder messages;
    OpenWindow(QStringLiteral("frmAdminOnly"));
    QCOMPARE(runs, opens ? 1 : 0);
    QCOMPARE(messages.texts(), opens ? QStringList() : QStringList{NoRightToOpenMessage()});
}

void TestWindowCatalogue::mayOpenWindowSaysWhyNot() {
    logIn(QStringLiteral("user"), {TestModule::kDialogRight});
    MessageRecorder messages;
    QVERIFY(MayOpenWindow(QStringLiteral("frmGuardedDialog")));
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(!MayOpenWindow(QStringLiteral("frmGuarded")));
    QCOMPARE(messages.texts(), QStringList{NoRightToOpenMessage()});
    QVERIFY(WindowCatalogue::instance().mayOpen(QStringLiteral("frmOpener")));
    QCOMPARE(messages.shown().size(), 1); // asking the catalogue itself shows nothing
}

void TestWindowCatalogue::failuresAreShownAndLogged_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("window fails while it is made") << "frmBroken"
                                                   << "The table BrokenTable is missing.";
    QTest::newRow("window not registered") << "frmNowhere"
                                           << "This program has no such window.";
}

void TestWindowCatalogue::failuresAreShownAndLogged() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    logIn(QStringLiteral("admin"));
    MessageRecorder messages;
    const QString command = QStringLiteral("Opening the window ") + name;
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(command + QStringLiteral(" failed: ") + reason));
    QCOMPARE(OpenWindow(name), nullptr);
    QCOMPARE(messages.texts(),
             QStringList{command + QStringLiteral(" could not be completed.\n\n") + reason});
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the hourglass went with the failure
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(!WindowRegistry::instance().isOpen(name));
}

QTEST_MAIN(TestWindowCatalogue)
#include "tst_windowcatalogue.moc"
