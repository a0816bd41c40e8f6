#include "Database.h"
#include "ProgramLock.h"
#include "ScriptedScreens.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"
#include "TestProgramFolder.h"
#include "TrayProgramHolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <memory>

using namespace Barcode;

namespace {

const QString kNoShift =
    QStringLiteral("You have not been assigned a Shift. Please report to the supervisor to assign you one.");
const QString kPriorSignOut =
    QStringLiteral("You are not properly signed out on an earlier date! Please report "
                   "to the supervisor to sign you out manually.");
const QString kBusy = QStringLiteral("Tavex is currently processing auto suspend and sign-out!");

} // namespace

// The terminal's start-up and the procedures its windows share, with the windows scripted.
class TestTerminalCore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpReadsTheSettingAndShowsTheWindows_data();
    void startUpReadsTheSettingAndShowsTheWindows();
    void badges_data();
    void badges();
    void blankScanIsEsc();
    void periodsOfDayAndNightShifts_data();
    void periodsOfDayAndNightShifts();
    void employeeWithoutShiftIsRefused();
    void supervisorScan_data();
    void supervisorScan();
    void passHeldByAnotherProgramIsBusy();
    void staleMarkerIsNoRunAndStays();
    void tabStopsOnlyOfButtonsAndLists();

private:
    void addEmployee(qint64 id, const QString &position, const QString &status, const QVariant &shiftId = {});
    qint64 addShift(const QString &earliest, const QString &latest);
    std::unique_ptr<QProcess> startPassHolder();

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedScreens> m_screens;
};

void TestTerminalCore::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_screens = std::make_unique<ScriptedScreens>();
    SetTerminalScreens(m_screens.get());
    CurrentSignInID = 0;
}

void TestTerminalCore::cleanup() {
    SetTerminalScreens(nullptr);
    m_screens.reset();
    m_folder.reset();
}

void TestTerminalCore::addEmployee(qint64 id, const QString &position, const QString &status,
                                   const QVariant &shiftId) {
    m_folder->exec(QStringLiteral("INSERT INTO Employee (EmpID, FirstName, LastName, Position, EmpStatus, "
                                  "ShiftsID) VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("Pat"), QStringLiteral("Quill"), position, status, shiftId});
}

qint64 TestTerminalCore::addShift(const QString &earliest, const QString &latest) {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Shifts (Description, earliestsignin, latestsignout) VALUES (?, ?, ?)"),
        {earliest + QLatin1Char('-') + latest, earliest, latest}, QStringLiteral("ID"));
}

std::unique_ptr<QProcess> TestTerminalCore::startPassHolder() {
    return TrayProgramHolder::start(m_folder->path(), true);
}

void TestTerminalCore::startUpReadsTheSettingAndShowsTheWindows_data() {
    QTest::addColumn<int>("partsQtyOn");
    QTest::newRow("quantities asked") << 1;
    QTest::newRow("quantities not asked") << 0;
}

void TestTerminalCore::startUpReadsTheSettingAndShowsTheWindows() {
    QFETCH(int, partsQtyOn);
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET PartsQtyOn = ?"), {partsQtyOn});
    PartsQtyOnSetting = !partsQtyOn;
    ScannerEnabled = false;
    QVERIFY(StartTerminal(*m_screens));
    QCOMPARE(PartsQtyOnSetting, partsQtyOn != 0);
    QVERIFY(ScannerEnabled);
    // The supervisor's items go before anybody sees the window; the badge screen comes last.
    QCOMPARE(m_screens->calls, QStringList({"hideSupervisorItems", "showMainWindow", "showBadgeScreen"}));
}

void TestTerminalCore::badges_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("badge");

    QTest::newRow("leading zeros") << false << QString() << "00123" << QString() << qint64(123);
    QTest::newRow("nine digits") << false << QString() << "123456789" << QString() << qint64(123456789);
    QTest::newRow("tenth digit dropped")
        << false << QString() << "9876543210" << QString() << qint64(987654321);
    QTest::newRow("letter") << false << QString() << "12A" << QString() << qint64(0);
    QTest::newRow("empty") << false << QString() << "" << QString() << qint64(0);
    QTest::newRow("zero") << false << QString() << "000" << QString() << qint64(0);
    QTest::newRow("blank in front") << false << QString() << " 12" << QString() << qint64(0);
    QTest::newRow("sign") << false << QString() << "-12" << QString() << qint64(0);
    QTest::newRow("decimal") << false << QString() << "1.5" << QString() << qint64(0);
    QTest::newRow("exponent") << false << QString() << "1E3" << QString() << qint64(0);
    QTest::newRow("non-ASCII digit") << false << QString() << QString::fromUtf8("1\u0663") << QString()
                                     << qint64(0);
    QTest::newRow("supervisor refused") << false << QString() << "X"
                                        << "Supervisor" << qint64(0);
    QTest::newRow("security framed") << true << "A-Z"
                                     << "A123Z" << QString() << qint64(123);
    QTest::newRow("security framed, scanned in lower case") << true << "A-Z"
                                                            << "a123z" << QString() << qint64(123);
    QTest::newRow("security, seven digits") << true << "A-Z"
                                            << "A1234567Z" << QString() << qint64(1234567);
    QTest::newRow("security, eight digits lose the last character") << true << "A-Z"
                                                                    << "A12345678Z" << QString() << qint64(0);
    QTest::newRow("security, bare digits") << true << "A-Z"
                                           << "123" << QString() << qint64(0);
    QTest::newRow("security, letter inside") << true << "A-Z"
                                             << "A1B2Z" << QString() << qint64(0);
    QTest::newRow("security, nothing inside") << true << "A-Z"
                                              << "AZ" << QString() << qint64(0);
    QTest::newRow("security, zero inside") << true << "A-Z"
                                           << "A0Z" << QString() << qint64(0);
    // The code is taken as stored; only the scan is upper-cased.
    QTest::newRow("security, code in lower case") << true << "a-z"
                                                  << "A123Z" << QString() << qint64(0);
    QTest::newRow("security without a code") << true << ""
                                             << "A123Z" << QString() << qint64(0);
}

void TestTerminalCore::badges() {
    QFETCH(bool, security);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, kind);
    QFETCH(qint64, badge);
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET Securityon = ?, SecurityCode = ?"),
                   {security ? 1 : 0, code});
    QCOMPARE(ParseBadgeID(text, kind), badge);
    const QList<Shown> expected =
        badge ? QList<Shown>{}
              : QList<Shown>{{QStringLiteral("You have entered an Invalid %1 ID!")
                                  .arg(kind.isEmpty() ? QStringLiteral("Employee") : kind),
                              5, true}};
    QCOMPARE(m_screens->messages, expected);
}

void TestTerminalCore::blankScanIsEsc() {
    m_screens->scans = {QStringLiteral("   "), QStringLiteral(" 12 ")};
    QCOMPARE(ScanCode(QStringLiteral("Scan Job"), 0, false), QStringLiteral("ESC"));
    QCOMPARE(ScanCode(QStringLiteral("Scan Job"), 30, false), QStringLiteral(" 12 "));
    QCOMPARE(m_screens->prompts.size(), 2);
    QCOMPARE(m_screens->prompts.at(0).wait, 10); // no wait at all would never give up
    QCOMPARE(m_screens->prompts.at(1).wait, 30);
}

void TestTerminalCore::periodsOfDayAndNightShifts_data() {
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QStringList>("periods"); // "sign-in|sign-out" in order of ID
    QTest::addColumn<bool>("mayGoOn");
    QTest::addColumn<int>("current"); // the index of the period found, or -1

    // Today is 2026-03-10 throughout.
    const QString day0 = QStringLiteral("08:00:00"), day1 = QStringLiteral("17:00:00");
    const QString night0 = QStringLiteral("22:00:00"), night1 = QStringLiteral("06:00:00");
    QTest::newRow("day shift, open yesterday")
        << day0 << day1 << false << QStringList{"2026-03-09 08:02:00|"} << false << -1;
    QTest::newRow("day shift, open today")
        << day0 << day1 << false << QStringList{"2026-03-10 08:02:00|"} << true << 0;
    QTest::newRow("day shift, yesterday closed, today open")
        << day0 << day1 << false
        << QStringList{"2026-03-09 08:02:00|2026-03-09 17:00:00", "2026-03-10 07:59:00|"} << true << 1;
    QTest::newRow("day shift, an empty sign-out is open")
        << day0 << day1 << false << QStringList{"2026-03-10 08:02:00|"} << true << 0;
    QTest::newRow("day shift, two open today: the first")
        << day0 << day1 << false << QStringList{"2026-03-10 08:02:00|", "2026-03-10 12:30:00|"} << true << 0;
    QTest::newRow("day shift, nothing open")
        << day0 << day1 << false << QStringList{"2026-03-10 08:02:00|2026-03-10 12:00:00"} << true << -1;
    QTest::newRow("night shift, open since yesterday evening")
        << night0 << night1 << true << QStringList{"2026-03-09 22:05:00|"} << true << 0;
    QTest::newRow("night shift, open since after midnight")
        << night0 << night1 << true << QStringList{"2026-03-10 00:20:00|"} << true << 0;
    QTest::newRow("night shift, open two evenings ago")
        << night0 << night1 << true << QStringList{"2026-03-08 22:05:00|"} << false << -1;
    QTest::newRow("night shift, times with a carrier date")
        << "1899-12-30 22:00:00"
        << "1899-12-30 06:00:00" << true << QStringList{"2026-03-09 22:05:00|"} << true << 0;
    QTest::newRow("night shift, times in 12-hour form")
        << "10:00:00 PM"
        << "6:00:00 AM" << true << QStringList{"2026-03-09 22:05:00|"} << true << 0;
}

void TestTerminalCore::periodsOfDayAndNightShifts() {
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    QFETCH(bool, crosses);
    QFETCH(QStringList, periods);
    QFETCH(bool, mayGoOn);
    QFETCH(int, current);
    const QDate today(2026, 3, 10);
    addEmployee(12, QStringLiteral("Machinist"), QStringLiteral("Active"), addShift(earliest, latest));
    // Another employee's open periods never count.
    addEmployee(13, QStringLiteral("Machinist"), QStringLiteral("Active"), addShift(earliest, latest));
    m_folder->exec(QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (13, ?, NULL)"),
                   {QStringLiteral("2026-03-01 08:00:00")});
    QList<qint64> ids;
    for (const QString &period : periods) {
        const QString signOut = period.section(QLatin1Char('|'), 1);
        // An empty sign-out is written as NULL and as empty text alternately: both are open.
        const QVariant out = !signOut.isEmpty() ? QVariant(signOut)
                             : ids.size() % 2   ? QVariant(QString(""))
                                                : QVariant();
        ids.append(m_folder->insert(
            QStringLiteral("INSERT INTO Sign_In (EmpID, Sign_In, Sign_Out) VALUES (?, ?, ?)"),
            {12, period.section(QLatin1Char('|'), 0, 0), out}, QStringLiteral("ID")));
    }

    bool crossed = !crosses;
    QVERIFY(ShiftCrossesMidnight(&crossed, 12));
    QCOMPARE(crossed, crosses);

    QCOMPARE(CheckPriorSignOut(12, today), mayGoOn);
    const QList<Shown> refusal{{kPriorSignOut, 10, true}};
    QCOMPARE(m_screens->messages, mayGoOn ? QList<Shown>() : refusal);

    CurrentSignInID = 999;
    QCOMPARE(FindOpenSignIn(12, today), current >= 0);
    QCOMPARE(CurrentSignInID, current >= 0 ? ids.at(current) : qint64(0));
}

void TestTerminalCore::employeeWithoutShiftIsRefused() {
    addEmployee(20, QStringLiteral("Machinist"), QStringLiteral("Active"));
    addEmployee(21, QStringLiteral("Machinist"), QStringLiteral("Active"), 9999); // a shift since deleted
    for (const qint64 emp : {qint64(20), qint64(21), qint64(22)}) {
        m_screens->messages.clear();
        bool crosses = true;
        QVERIFY(!ShiftCrossesMidnight(&crosses, emp));
        QVERIFY(crosses);
        QVERIFY(!CheckPriorSignOut(emp));
        CurrentSignInID = 77;
        QVERIFY(!FindOpenSignIn(emp));
        QCOMPARE(CurrentSignInID, qint64(77));
        const Shown refusal{kNoShift, 10, true};
        QCOMPARE(m_screens->messages, QList<Shown>({refusal, refusal, refusal}));
    }
}

void TestTerminalCore::supervisorScan_data() {
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("supervisor");
    QTest::addColumn<QStringList>("refusals");

    const QString notSupervisor = QStringLiteral("Scan only a Supervisor ID!");
    const QString invalid = QStringLiteral("You have entered an Invalid Supervisor ID!");
    QTest::newRow("inactive supervisor, worker and bad scan refused, then an active one")
        << QString() << QStringList{"6", "7", "5X", "8", "5"} << true << qint64(5)
        << QStringList{notSupervisor, notSupervisor, invalid, notSupervisor};
    QTest::newRow("position in other letters")
        << QStringLiteral("Supervisor, please") << QStringList{"9"} << true << qint64(9) << QStringList{};
    QTest::newRow("cancelled") << QString() << QStringList{"ESC"} << false << qint64(0) << QStringList{};
    QTest::newRow("refused, then timed out")
        << QString() << QStringList{"6"} << false << qint64(0) << QStringList{notSupervisor};
    QTest::newRow("blank answer") << QString() << QStringList{"  "} << false << qint64(0) << QStringList{};
}

void TestTerminalCore::supervisorScan() {
    QFETCH(QString, prompt);
    QFETCH(QStringList, scans);
    QFETCH(bool, taken);
    QFETCH(qint64, supervisor);
    QFETCH(QStringList, refusals);
    addEmployee(5, QStringLiteral("Supervisor"), QStringLiteral("Active"));
    addEmployee(6, QStringLiteral("Supervisor"), QStringLiteral("Terminated"));
    addEmployee(7, QStringLiteral("Machinist"), QStringLiteral("Active"));
    addEmployee(9, QStringLiteral("SUPERVISOR"), QStringLiteral("active"));
    m_screens->scans = scans;
    qint64 id = 0;
    QCOMPARE(ScanSupervisor(prompt, &id), taken);
    QCOMPARE(id, supervisor);
    QStringList shown;
    for (const Shown &message : m_screens->messages) {
        QVERIFY(message.beeped);
        QCOMPARE(message.seconds, message.text.startsWith(QLatin1String("Scan only")) ? 3 : 5);
        shown.append(message.text);
    }
    QCOMPARE(shown, refusals);
    // One hidden prompt of 120 seconds per answer (and one more that timed out, when the script ran out).
    QCOMPARE(m_screens->prompts.size(), taken ? scans.size() : qMax(scans.size(), refusals.size() + 1));
    for (const auto &asked : m_screens->prompts) {
        QCOMPARE(asked.text, prompt.isEmpty() ? QStringLiteral("Scan Supervisor ID") : prompt);
        QCOMPARE(asked.wait, 120);
        QVERIFY(asked.hidden);
    }
}

void TestTerminalCore::passHeldByAnotherProgramIsBusy() {
    addEmployee(5, QStringLiteral("Supervisor"), QStringLiteral("Active"));
    QVERIFY(!IsVorloProcessing());
    std::unique_ptr<QProcess> holder = startPassHolder();
    QVERIFY(holder);
    QVERIFY(IsVorloProcessing());
    // The busy message once per run; every scan meanwhile is refused.
    QVERIFY(CheckVorloBusy());
    QVERIFY(CheckVorloBusy());
    m_screens->scans = {QStringLiteral("5")};
    QVERIFY(!ScanSupervisor());
    QCOMPARE(m_screens->messages, QList<Shown>({{kBusy, 10, false}}));
    QCOMPARE(m_screens->closes, 0);

    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(20000));
    QCOMPARE(holder->exitCode(), 0);
    QVERIFY(!IsVorloProcessing());
    // The first scan after the run closes the message still on screen.
    QVERIFY(!CheckVorloBusy());
    QCOMPARE(m_screens->closes, 1);
    if (TestProgramFolder::engine() == Engine::SQLite)
        QVERIFY(QFile::exists(m_folder->filePath(ProgramLock::fileName(ProgramLock::Kind::TrayPass))));

    // A new run is told about again.
    holder = startPassHolder();
    QVERIFY(holder);
    QVERIFY(CheckVorloBusy());
    QCOMPARE(m_screens->messages.size(), 2);
    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(20000));
}

void TestTerminalCore::staleMarkerIsNoRunAndStays() {
    const QString marker = m_folder->filePath(ProgramLock::fileName(ProgramLock::Kind::TrayPass));
    {
        QFile stale(marker);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("left over");
    }
    QVERIFY(!IsVorloProcessing());
    QVERIFY(!CheckVorloBusy());
    QVERIFY(m_screens->messages.isEmpty());
    QFile kept(marker);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("left over"));
}

void TestTerminalCore::tabStopsOnlyOfButtonsAndLists() {
    QWidget window;
    auto *button = new QPushButton(&window);
    auto *check = new QCheckBox(&window);
    auto *option = new QRadioButton(&window);
    auto *tree = new QTreeWidget(&window);
    auto *list = new QListWidget(&window);
    auto *text = new QLineEdit(&window);
    const QList<QWidget *> switched{button, check, option, tree, list};
    SetTabStops(&window, false);
    for (QWidget *control : switched)
        QCOMPARE(control->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(text->focusPolicy(), Qt::StrongFocus);
    SetTabStops(&window, true);
    for (QWidget *control : switched)
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);

    // The terminal's lists: one whole row at a time, never edited by the user.
    InitListView(tree);
    QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

int main(int argc, char *argv[]) {
    if (const int code = TrayProgramHolder::runIfAsked(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    TestTerminalCore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terminalcore.moc"
