#include "FloorWindows.h"
#include "HoldMsg.h"
#include "MessageRecorder.h"
#include "ProgramIcon.h"
#include "ScriptedScreens.h"
#include "TerminalMain.h"
#include "TestWindows.h"
#include "mdiMain.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

using namespace Barcode;

namespace {

const QStringList kSupervisorItems = {
    "mnuFileSuspendOper", "mnuFileSignOutEmp", "mnuFileSpacer", "suspend", "signout", "finish"};
const QStringList kLocateItems = {"mnuFileLocate", "locate"};
const QStringList kAlwaysShown = {"mnuFileBarcodeScanner", "mnuExit",     "exit", "mnuEditCut",
                                  "mnuSpellCheck",         "mnuHelpAbout"};

// A window of work with one text box.
QWidget *windowWithBox(bool readOnly, QLineEdit **box) {
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("frmWork"));
    auto *layout = new QVBoxLayout(window);
    *box = new QLineEdit(QStringLiteral("Deburr edges"));
    (*box)->setReadOnly(readOnly);
    layout->addWidget(*box);
    return window;
}

} // namespace

// The terminal's main window: what its menus and toolbar show for whom, its edit commands, and the
// windows inside it.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemsFollowTheEmployee_data();
    void itemsFollowTheEmployee();
    void toolbarOnlyWithACommandScreen();
    void scannerItemFlipsTheScanner();
    void editCommands_data();
    void editCommands();
    void windowsOpenCentredInside();
    void minimisingLeavesOnlyTheBadgeScreen();
    void minimisingUnderAPromptKeepsTheWindows();
    void closingChecksNoBadge();
    void holdMessageStaysWithTheTerminal();

private:
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<mdiMain> m_main;
};

void TestMainWindow::init() {
    ScannerEnabled = true;
    m_screens = std::make_unique<ScriptedScreens>();
    SetTerminalScreens(m_screens.get());
    m_main = std::make_unique<mdiMain>();
    m_main->resize(900, 640);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestMainWindow::cleanup() {
    m_main.reset();
    SetTerminalScreens(nullptr);
    m_screens.reset();
    ScannerEnabled = true;
}

void TestMainWindow::itemsFollowTheEmployee_data() {
    QTest::addColumn<bool>("supervisor");
    QTest::addColumn<bool>("locate");
    QTest::newRow("nobody") << false << false;
    QTest::newRow("supervisor who locates") << true << true;
    QTest::newRow("supervisor") << true << false;
    QTest::newRow("locating employee") << false << true;
}

void TestMainWindow::itemsFollowTheEmployee() {
    QFETCH(bool, supervisor);
    QFETCH(bool, locate);
    // As a command screen opens for somebody else first, then for this employee.
    ShowSupervisorTools(!supervisor, !locate);
    ShowSupervisorTools(supervisor, locate);
    for (const QString &name : kSupervisorItems)
        QVERIFY2(m_main->item(name)->isVisible() == supervisor, qPrintable(name));
    for (const QString &name : kLocateItems)
        QVERIFY2(m_main->item(name)->isVisible() == locate, qPrintable(name));
    QCOMPARE(m_main->item(QStringLiteral("separator"))->isVisible(), supervisor || locate);
    for (const QString &name : kAlwaysShown)
        QVERIFY2(m_main->item(name)->isVisible(), qPrintable(name));
}

void TestMainWindow::toolbarOnlyWithACommandScreen() {
    auto *toolbar = child<QToolBar>(m_main.get(), QStringLiteral("tbrMain"));
    QVERIFY(!toolbar->isVisible());
    // The File menu holds only the scanner switch and Exit until a command screen says otherwise.
    QStringList shown;
    for (QAction *action : child<QMenu>(m_main.get(), QStringLiteral("mnuFile"))->actions())
        if (action->isVisible())
            shown << action->objectName();
    QCOMPARE(shown, QStringList({"mnuFileBarcodeScanner", "mnuExit"}));
    ShowTerminalToolbar(true);
    QVERIFY(toolbar->isVisible());
    ShowTerminalToolbar(false);
    QVERIFY(!toolbar->isVisible());
}

void TestMainWindow::scannerItemFlipsTheScanner() {
    QAction *scanner = m_main->item(QStringLiteral("mnuFileBarcodeScanner"));
    QVERIFY(scanner->isChecked());
    scanner->trigger();
    QVERIFY(!ScannerEnabled);
    QVERIFY(!scanner->isChecked());
    scanner->trigger();
    QVERIFY(ScannerEnabled);
    QVERIFY(scanner->isChecked());
}

void TestMainWindow::editCommands_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("cut") << false << "mnuEditCut"
                         << " edges"
                         << "Deburr";
    QTest::newRow("cut from a locked box") << true << "mnuEditCut"
                                           << "Deburr edges"
                                           << "before";
    QTest::newRow("copy from a locked box") << true << "mnuEditCopy"
                                            << "Deburr edges"
                                            << "Deburr";
    QTest::newRow("paste") << false << "mnuEditPaste"
                           << "before edges"
                           << "before";
    QTest::newRow("paste into a locked box") << true << "mnuEditPaste"
                                             << "Deburr edges"
                                             << "before";
}

void TestMainWindow::editCommands() {
    QFETCH(bool, readOnly);
    QFETCH(QString, item);
    QFETCH(QString, boxAfter);
    QFETCH(QString, clipboardAfter);
    QLineEdit *box = nullptr;
    ShowInTerminal(windowWithBox(readOnly, &box));
    QApplication::setActiveWindow(m_main.get());
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->setSelection(0, 6);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_main->item(item)->trigger();
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
}

void TestMainWindow::windowsOpenCentredInside() {
    QLineEdit *box = nullptr;
    QWidget *work = windowWithBox(false, &box);
    ShowInTerminal(work);
    auto *frame = qobject_cast<QMdiSubWindow *>(work->parentWidget());
    QVERIFY(frame);
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), frame);
    // Its caption shows the program's picture, not the toolkit's logo.
    QCOMPARE(frame->windowIcon().pixmap(16, 16).toImage(), ProgramIcon().pixmap(16, 16).toImage());
    const QRect area = m_main->mdiArea()->viewport()->rect();
    QVERIFY(qAbs(frame->geometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(frame->geometry().center().y() - area.center().y()) <= 1);
    // Shown again: still the one frame, in front.
    ShowInTerminal(work);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(work->parentWidget(), frame);
    // A window that closes itself takes its frame along.
    QPointer<QMdiSubWindow> gone(frame);
    work->close();
    QTRY_VERIFY(!gone);
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

void TestMainWindow::minimisingLeavesOnlyTheBadgeScreen() {
    frmScanEmp *badge = m_main->showBadgeScreen();
    QVERIFY(badge);
    QCOMPARE(m_main->showBadgeScreen(), badge);
    QLineEdit *box = nullptr;
    QPointer<QWidget> work = windowWithBox(false, &box);
    ShowInTerminal(work);
    m_main->showMinimized();
    QTRY_VERIFY(!work);
    QCOMPARE(m_main->badgeScreen(), badge);
    QTRY_COMPARE(m_main->mdiArea()->subWindowList().size(), 1);
}

void TestMainWindow::minimisingUnderAPromptKeepsTheWindows() {
    m_main->showBadgeScreen();
    QLineEdit *box = nullptr;
    QPointer<QWidget> work = windowWithBox(false, &box);
    ShowInTerminal(work);
    // The window's command waits in a modal prompt while the main window is minimised.
    QDialog prompt;
    QTimer::singleShot(0, &prompt, [&] {
        m_main->showMinimized();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prompt.accept();
    });
    prompt.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(work);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), 2);
}

void TestMainWindow::closingChecksNoBadge() {
    frmScanEmp *badge = m_main->showBadgeScreen();
    QTest::keyClicks(child<QLineEdit>(badge, QStringLiteral("txtInput")), QStringLiteral("12A"));
    MessageRecorder messages;
    QVERIFY(m_main->close());
    QCOMPARE(m_screens->messages, QList<Shown>{});
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(m_main->mdiArea()->subWindowList().isEmpty());
}

QTEST_MAIN(TestMainWindow)
void TestMainWindow::holdMessageStaysWithTheTerminal() {
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    auto *hold = new HoldMsg(m_main.get());
    hold->Msg(QStringLiteral("You have started an operation"));
    hold->showMessage();
    // Never above other programs' windows, and inside the terminal's own.
    QVERIFY(!hold->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(hold->isVisible());
    QVERIFY(m_main->frameGeometry().contains(hold->frameGeometry()));
    hold->close();
}

#include "tst_mainwindow.moc"
