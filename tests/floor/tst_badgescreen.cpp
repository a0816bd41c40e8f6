#include "FloorWindows.h"
#include "ScriptedScreens.h"
#include "TerminalMain.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "TrayProgramHolder.h"
#include "frmScanEmp.h"
#include "mdiMain.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Barcode;

namespace {

const QString kInvalid = QStringLiteral("You have entered an Invalid Employee ID!");
const QString kNotActive = QStringLiteral("You may only scan an Active Employee ID!");
const QString kNoShift =
    QStringLiteral("You have not been assigned a Shift. Please report to the supervisor to assign you one.");
const QString kPriorSignOut =
    QStringLiteral("You are not properly signed out on an earlier date! Please report "
                   "to the supervisor to sign you out manually.");
const QString kBusy = QStringLiteral("Tavex is currently processing auto suspend and sign-out!");

// The windows shown in the main window, by name.
QStringList openWindows(const mdiMain &main) {
    QStringList names;
    for (QMdiSubWindow *frame : main.mdiArea()->subWindowList())
        if (frame->widget() && frame->widget()->isVisible())
            names << frame->widget()->objectName();
    return names;
}

} // namespace

// The badge screen: which badges it refuses and why, and where an accepted one goes.
class TestBadgeScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void acceptedBadgeOpensTheEmployeesWork_data();
    void acceptedBadgeOpensTheEmployeesWork();
    void screenStaysWhenNothingOpened();
    void badgeScreenInTheMainWindow_data();
    void badgeScreenInTheMainWindow();
    void closingNeverChecksTheEntry();

private:
    void addEmployee(qint64 id, const QString &status, bool withShift);
    // The badge screen on its own, typed into as a scanner does, Enter at the end.
    void scan(const QString &badge);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedScreens> m_screens;
    std::unique_ptr<frmScanEmp> m_badge;
    QList<std::pair<QString, qint64>> m_opened;
    bool m_takeOver = true;
};

void TestBadgeScreen::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_screens = std::make_unique<ScriptedScreens>();
    SetTerminalScreens(m_screens.get());
    PartsQtyOnSetting = false;
    m_opened.clear();
    m_takeOver = true;
    frmScanEmp::SetWorkOpeners(
        [this](qint64 id) {
            m_opened.append({QStringLiteral("parts quantities"), id});
            return m_takeOver;
        },
        [this](qint64 id) {
            m_opened.append({QStringLiteral("command screen"), id});
            return m_takeOver;
        });
    m_badge = std::make_unique<frmScanEmp>();
    m_badge->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_badge.get()));
    m_badge->activate();
}

void TestBadgeScreen::cleanup() {
    m_badge.reset();
    frmScanEmp::SetWorkOpeners({}, {});
    SetTerminalScreens(nullptr);
    m_screens.reset();
    m_folder.reset();
    PartsQtyOnSetting = false;
}

void TestBadgeScreen::addEmployee(qint64 id, const QString &status, bool withShift) {
    QVariant shift;
    if (withShift)
        shift = m_folder->insert(
            QStringLiteral(
                "INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
            {QStringLiteral("Day"), QStringLiteral("06:30:00"), QStringLiteral("15:00:00")},
            QStringLiteral("ID"));
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus, "
                                  "ShiftsID) VALUES (?, 'Pat', 'Quill', 'Machinist', ?, ?)"),
                   {id, status, shift});
}

void TestBadgeScreen::scan(const QString &badge) {
    auto *input = child<QLineEdit>(m_badge.get(), QStringLiteral("txtInput"));
    QTest::keyClicks(input, badge);
    QTest::keyClick(input, Qt::Key_Return);
}

void TestBadgeScreen::refusals_data() {
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QList<Shown>>("said");

    QTest::newRow("empty") << "" << QList<Shown>{};
    QTest::newRow("blank") << "   " << QList<Shown>{};
    QTest::newRow("not a number") << "12A" << QList<Shown>{{kInvalid, 5, true}};
    QTest::newRow("unknown") << "77" << QList<Shown>{{kInvalid, 5, true}};
    QTest::newRow("above the terminal's numbers") << "40000" << QList<Shown>{{kInvalid, 5, true}};
    QTest::newRow("terminated") << "18" << QList<Shown>{{kNotActive, 5, true}};
    QTest::newRow("open period of an earlier day") << "19" << QList<Shown>{{kPriorSignOut, 10, true}};
    QTest::newRow("no shift") << "20" << QList<Shown>{{kNoShift, 10, true}};
    QTest::newRow("tray program's run") << "17" << QList<Shown>{{kBusy, 10, false}};
}

void TestBadgeScreen::refusals() {
    QFETCH(QString, badge);
    QFETCH(QList<Shown>, said);
    addEmployee(17, QStringLiteral("Active"), true);
    addEmployee(18, QStringLiteral("Terminated"), true);
    addEmployee(19, QStringLiteral("Active"), true);
    m_folder->exec(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In) VALUES (19, ?)"),
                   {QDate::currentDate().addDays(-2).toString(Qt::ISODate) + QStringLiteral(" 06:40:00")});
    addEmployee(20, QStringLiteral("Active"), false);
    // Employee 40000 exists and could work, but not at the terminal.
    addEmployee(40000, QStringLiteral("Active"), true);
    std::unique_ptr<QProcess> holder;
    if (QTest::currentDataTag() == QByteArray("tray program's run")) {
        holder = TrayProgramHolder::start(m_folder->path(), true);
        QVERIFY(holder);
    }

    scan(badge);

    QCOMPARE(m_screens->messages, said);
    QVERIFY(m_opened.isEmpty());
    // Refused: the screen waits for the next badge with an empty entry.
    QVERIFY(m_badge->isVisible());
    QCOMPARE(child<QLineEdit>(m_badge.get(), QStringLiteral("txtInput"))->text(), QString());
    if (holder)
        QVERIFY(TrayProgramHolder::stop(*holder));
}

void TestBadgeScreen::acceptedBadgeOpensTheEmployeesWork_data() {
    QTest::addColumn<bool>("partsQtyOn");
    QTest::addColumn<QString>("opened");
    QTest::newRow("quantities asked") << true << "parts quantities";
    QTest::newRow("quantities not asked") << false << "command screen";
}

void TestBadgeScreen::acceptedBadgeOpensTheEmployeesWork() {
    QFETCH(bool, partsQtyOn);
    QFETCH(QString, opened);
    addEmployee(17, QStringLiteral("active"), true);
    PartsQtyOnSetting = partsQtyOn;
    scan(QStringLiteral("0017"));
    QCOMPARE(m_screens->messages, QList<Shown>{});
    QCOMPARE(m_opened, (QList<std::pair<QString, qint64>>{{opened, 17}}));
    // The employee's window took over: the badge screen goes.
    QVERIFY(!m_badge->isVisible());
}

void TestBadgeScreen::screenStaysWhenNothingOpened() {
    addEmployee(17, QStringLiteral("Active"), true);
    m_takeOver = false;
    scan(QStringLiteral("17"));
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_badge->isVisible());
    QCOMPARE(child<QLineEdit>(m_badge.get(), QStringLiteral("txtInput"))->text(), QString());
}

void TestBadgeScreen::badgeScreenInTheMainWindow_data() {
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("badgeStays");
    QTest::newRow("work window took over") << true << true << false;
    // The parts window went on to the command screen itself and answered that it did not take over.
    QTest::newRow("another window shown instead") << true << false << false;
    QTest::newRow("nothing could open") << false << false << true;
}

void TestBadgeScreen::badgeScreenInTheMainWindow() {
    QFETCH(bool, windowShown);
    QFETCH(bool, answer);
    QFETCH(bool, badgeStays);
    addEmployee(17, QStringLiteral("Active"), true);
    m_badge.reset();
    mdiMain main;
    main.resize(800, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    frmScanEmp *badge = main.showBadgeScreen();
    frmScanEmp::SetWorkOpeners({}, [&](qint64) {
        if (windowShown) {
            auto *work = new QWidget;
            work->setObjectName(QStringLiteral("frmCommands"));
            ShowInTerminal(work);
        }
        return answer;
    });
    QTest::keyClicks(child<QLineEdit>(badge, QStringLiteral("txtInput")), QStringLiteral("17"));
    QTest::keyClick(child<QLineEdit>(badge, QStringLiteral("txtInput")), Qt::Key_Enter);
    // The badge screen's frame goes once its window is gone.
    QTRY_COMPARE(openWindows(main).size(), (windowShown ? 1 : 0) + (badgeStays ? 1 : 0));
    const QStringList open = openWindows(main);
    QCOMPARE(open.contains(QStringLiteral("frmScanEmp")), badgeStays);
    // Back at the badge screen later: a fresh one takes the place of the one that went.
    frmScanEmp *again = main.showBadgeScreen();
    QVERIFY(again && again->isVisible());
}

void TestBadgeScreen::closingNeverChecksTheEntry() {
    addEmployee(17, QStringLiteral("Active"), true);
    QTest::keyClicks(child<QLineEdit>(m_badge.get(), QStringLiteral("txtInput")), QStringLiteral("12A"));
    QVERIFY(m_badge->close());
    QCOMPARE(m_screens->messages, QList<Shown>{});
    QVERIFY(m_opened.isEmpty());
}

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestBadgeScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_badgescreen.moc"
