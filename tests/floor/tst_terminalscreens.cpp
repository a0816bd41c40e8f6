#include "FrameScreens.h"
#include "HoldMsg.h"
#include "ScanningWindow.h"
#include "TerminalMain.h"
#include "TestWindows.h"
#include "frmScanCode.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Barcode;

// The hold message and the scan prompt, on the terminal's own screens, counted on a set clock.
class TestTerminalScreens : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void holdMessageStaysItsSeconds_data();
    void holdMessageStaysItsSeconds();
    void newHoldMessageTakesItsPlace();
    void closedHoldMessageGoes();
    void promptGivesUpAfterItsWait();
    void promptEntries_data();
    void promptEntries();
    void cancelledPromptIsEsc();
    void hiddenPromptShowsStars();
    void scanCodeAsksThroughThePrompt();

private:
    QDateTime m_now;
};

void TestTerminalScreens::init() {
    m_now = QDateTime(QDate(2026, 3, 10), QTime(6, 45));
    ScanningWindow::SetClock([this] { return m_now; });
}

void TestTerminalScreens::cleanup() {
    SetTerminalScreens(nullptr);
    ScanningWindow::SetClock({});
}

void TestTerminalScreens::holdMessageStaysItsSeconds_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("stays");
    QTest::newRow("three seconds") << 3 << 3;
    QTest::newRow("no seconds") << 0 << 10;
    QTest::newRow("negative") << -4 << 10;
}

void TestTerminalScreens::holdMessageStaysItsSeconds() {
    QFETCH(int, asked);
    QFETCH(int, stays);
    FrameScreens screens;
    SetTerminalScreens(&screens);
    ShowHoldMessage(QStringLiteral("You have started an operation"), asked);
    QPointer<HoldMsg> hold = screens.holdMessage();
    QVERIFY(hold && hold->isVisible());
    QCOMPARE(child<QLabel>(hold, QStringLiteral("Label1"))->text(),
             QStringLiteral("You have started an operation"));
    QCOMPARE(hold->seconds(), stays);

    m_now = m_now.addSecs(stays - 1);
    hold->timerTick();
    QVERIFY(hold && hold->isVisible());
    m_now = m_now.addSecs(1);
    hold->timerTick();
    QVERIFY(!hold || !hold->isVisible());
}

void TestTerminalScreens::newHoldMessageTakesItsPlace() {
    FrameScreens screens;
    SetTerminalScreens(&screens);
    ShowHoldMessage(QStringLiteral("First"), 3);
    HoldMsg *hold = screens.holdMessage();
    m_now = m_now.addSecs(2);
    BeepMessage(QStringLiteral("Second"), 5);
    // One message at a time: the same window, with the new text, counting again.
    QCOMPARE(screens.holdMessage(), hold);
    QCOMPARE(child<QLabel>(hold, QStringLiteral("Label1"))->text(), QStringLiteral("Second"));
    m_now = m_now.addSecs(4);
    hold->timerTick();
    QVERIFY(hold->isVisible());
}

void TestTerminalScreens::closedHoldMessageGoes() {
    FrameScreens screens;
    SetTerminalScreens(&screens);
    ShowHoldMessage(QStringLiteral("Busy"), 10);
    QPointer<HoldMsg> hold = screens.holdMessage();
    CloseHoldMessage();
    QVERIFY(!screens.holdMessage());
    QVERIFY(!hold || !hold->isVisible());
    // The next message makes a new window.
    ShowHoldMessage(QStringLiteral("Again"), 10);
    QVERIFY(screens.holdMessage() && screens.holdMessage()->isVisible());
}

void TestTerminalScreens::promptGivesUpAfterItsWait() {
    frmScanCode prompt;
    prompt.WaitSeconds(10);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    auto *bar = child<QProgressBar>(&prompt, QStringLiteral("pbTimer"));
    QCOMPARE(bar->value(), 10);

    m_now = m_now.addSecs(5);
    prompt.timerTick();
    QCOMPARE(bar->value(), 5);
    // A key half-way starts the wait again and fills the bar.
    QTest::keyClicks(child<QLineEdit>(&prompt, QStringLiteral("txtInput")), QStringLiteral("20"));
    QCOMPARE(bar->value(), 10);
    m_now = m_now.addSecs(9);
    prompt.timerTick();
    QVERIFY(prompt.isVisible());
    m_now = m_now.addSecs(1);
    prompt.timerTick();
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.result(), int(QDialog::Rejected));
    QCOMPARE(prompt.Entered(), QStringLiteral("ESC"));
}

void TestTerminalScreens::promptEntries_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entered");
    QTest::newRow("job number") << "2041"
                                << "2041";
    QTest::newRow("empty") << ""
                           << "ESC";
    QTest::newRow("blank") << "   "
                           << "ESC";
    QTest::newRow("tenth character dropped") << "1234567890"
                                             << "123456789";
    QTest::newRow("kept as typed") << " 17"
                                   << " 17";
}

void TestTerminalScreens::promptEntries() {
    QFETCH(QString, typed);
    QFETCH(QString, entered);
    frmScanCode prompt;
    prompt.WaitSeconds(0);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    auto *input = child<QLineEdit>(&prompt, QStringLiteral("txtInput"));
    QTest::keyClicks(input, typed);
    QTest::keyClick(input, Qt::Key_Return);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.Entered(), entered);
}

void TestTerminalScreens::cancelledPromptIsEsc() {
    frmScanCode prompt;
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    auto *input = child<QLineEdit>(&prompt, QStringLiteral("txtInput"));
    QTest::keyClicks(input, QStringLiteral("2041"));
    QTest::keyClick(input, Qt::Key_Escape);
    QVERIFY(!prompt.isVisible());
    QCOMPARE(prompt.Entered(), QStringLiteral("ESC"));
}

void TestTerminalScreens::hiddenPromptShowsStars() {
    frmScanCode prompt;
    prompt.Hidden(true);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    auto *input = child<QLineEdit>(&prompt, QStringLiteral("txtInput"));
    QTest::keyClicks(input, QStringLiteral("17"));
    QCOMPARE(input->displayText(), QStringLiteral("**"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(prompt.Entered(), QStringLiteral("17"));
}

void TestTerminalScreens::scanCodeAsksThroughThePrompt() {
    FrameScreens screens;
    SetTerminalScreens(&screens);
    QString prompted;
    QString shown;
    int wait = -1;
    whenShown<frmScanCode>(QStringLiteral("frmScanCode"), [&](frmScanCode *prompt) {
        prompted = child<QLabel>(prompt, QStringLiteral("lblEnterJobOrSupID"))->text();
        auto *input = child<QLineEdit>(prompt, QStringLiteral("txtInput"));
        QTest::keyClicks(input, QStringLiteral("2041"));
        shown = input->displayText();
        // A wait below a second is ten: still running after nine.
        m_now = m_now.addSecs(9);
        prompt->timerTick();
        wait = prompt->isVisible() ? 10 : 0;
        QTest::keyClick(input, Qt::Key_Return);
    });
    QCOMPARE(ScanCode(QStringLiteral("Scan Job Number"), 0, false), QStringLiteral("2041"));
    QCOMPARE(prompted, QStringLiteral("Scan Job Number"));
    QCOMPARE(shown, QStringLiteral("2041"));
    QCOMPARE(wait, 10);
}

QTEST_MAIN(TestTerminalScreens)
#include "tst_terminalscreens.moc"
