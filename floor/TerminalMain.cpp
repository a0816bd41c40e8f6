#include "TerminalMain.h"

#include "Database.h"
#include "DatabaseError.h"
#include "FrameScreens.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ProgramIcon.h"
#include "ProgramLock.h"
#include "ProgramStart.h"
#include "SingleInstance.h"
#include "Statements.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <optional>

namespace Barcode {

bool PartsQtyOnSetting = false;
bool ScannerEnabled = true;
qint64 CurrentSignInID = 0;

namespace {
TerminalScreens *g_screens = nullptr;
// The busy message has been shown during the tray program's current run.
bool g_holdMessageShown = false;

const QString kEsc = QStringLiteral("ESC");

// Runs a read with its values bound; false after telling the person at the scanner why.
bool read(QSqlQuery &q, const QString &sql, const QVariantList &values) {
    QString error;
    if (RunStatement(q, TerminalDatabase(), sql, values, &error))
        return true;
    BeepMessage(error, 10);
    return false;
}

// A time of day as a shift holds it: "HH:MM:SS" (or without the seconds), after a date that only
// carries it, or as a 12-hour time with AM or PM. Invalid when it is none of these.
QTime readTimeOfDay(const QVariant &value) {
    static const QRegularExpression form(
        QStringLiteral("^(?:\\d{4}-\\d{2}-\\d{2}[ T])?(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\.\\d+)?"
                       "(?:\\s*([AP]M))?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(value.toString().trimmed());
    if (!match.hasMatch())
        return {};
    int hour = match.captured(1).toInt();
    const QString half = match.captured(4).toUpper();
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    return QTime(hour, match.captured(2).toInt(), match.captured(3).toInt());
}

QString dayText(const QDate &day) {
    return day.toString(Qt::ISODate);
}

// Whether every character is an ASCII digit, and there is at least one.
bool digitsOnly(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

struct BadgeSecurity {
    bool on = false;
    QString code;
};

std::optional<BadgeSecurity> badgeSecurity() {
    QSqlQuery q(TerminalDatabase());
    if (!read(q, QStringLiteral("SELECT Securityon, SecurityCode FROM SystemSettings"), {}))
        return std::nullopt;
    BadgeSecurity security;
    if (q.next()) {
        security.on = q.value(0).toLongLong() != 0;
        security.code = q.value(1).toString();
    }
    return security;
}
} // namespace

TerminalScreens *Screens() {
    return g_screens;
}

void SetTerminalScreens(TerminalScreens *screens) {
    g_screens = screens;
}

QSqlDatabase TerminalDatabase() {
    return MainDatabase();
}

QWidget *StartTerminal(TerminalScreens &terminalScreens) {
    QSqlQuery q(TerminalDatabase());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT PartsQtyOn FROM SystemSettings"))) {
        ShowMessage(DatabaseErrorText(q.lastError(), TerminalDatabase()), QMessageBox::Critical);
        return nullptr;
    }
    // Without a settings row the shop has not asked for quantities.
    PartsQtyOnSetting = q.next() && q.value(0).toLongLong() != 0;
    ScannerEnabled = true;
    CurrentSignInID = 0;
    g_holdMessageShown = false;
    terminalScreens.hideSupervisorItems();
    QWidget *window = terminalScreens.showMainWindow();
    terminalScreens.showBadgeScreen();
    return window;
}

int Main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QString programName = QStringLiteral("Barcode");
    SetUpProgram(programName);
    HelpFile = QDir(ProgramFolder).filePath(QStringLiteral("help/index.html"));

    const ProgramStartOptions options = BarcodeStartOptions();
    SingleInstance instance(programName, ProgramFolder);
    // A second copy only sends the running one forward: it never opens the database.
    if (RefuseSecondStart(instance, options))
        return 0;

    SharedConnection connection;
    QString error;
    if (!OpenProgramDatabase(ProgramFolder, QLatin1String(kMainConnection), &connection, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, programName);
        return 1;
    }
    int result = 1;
    {
        FrameScreens screens;
        SetTerminalScreens(&screens);
        if (QWidget *window = StartTerminal(screens)) {
            BringToFrontOnRequest(instance, window, options);
            result = app.exec();
        }
        SetTerminalScreens(nullptr);
    }
    CloseProgramDatabase(&connection, QLatin1String(kMainConnection));
    return result;
}

QString ScanCode(const QString &prompt, int waitSeconds, bool hidden) {
    if (waitSeconds < 1)
        waitSeconds = 10;
    // Without screens (before start-up, after the end) nobody can answer.
    const QString entered = g_screens ? g_screens->scanCode(prompt, waitSeconds, hidden) : QString();
    return entered.trimmed().isEmpty() ? kEsc : entered;
}

void ShowHoldMessage(const QString &text, int seconds) {
    if (seconds < 1)
        seconds = 10;
    if (g_screens)
        g_screens->showHoldMessage(text, seconds);
}

void BeepMessage(const QString &text, int seconds) {
    if (g_screens)
        g_screens->beep();
    ShowHoldMessage(text, seconds);
}

void CloseHoldMessage() {
    if (g_screens)
        g_screens->closeHoldMessage();
}

bool IsVorloProcessing() {
    // Only asks: the marker is neither taken, made nor removed, so the tray program's pass is never
    // disturbed and a left-over file nobody holds simply means no run.
    ProgramLock lock(TerminalDatabase());
    return lock.test(ProgramLock::Kind::TrayPass) == ProgramLock::Result::Busy;
}

bool CheckVorloBusy() {
    if (IsVorloProcessing()) {
        if (!g_holdMessageShown) {
            ShowHoldMessage(QStringLiteral("Tavex is currently processing auto suspend and sign-out!"), 10);
            g_holdMessageShown = true;
        }
        return true;
    }
    g_holdMessageShown = false;
    CloseHoldMessage();
    return false;
}

bool ScanSupervisor(const QString &prompt, qint64 *supervisorId) {
    const QString asked = prompt.isEmpty() ? QStringLiteral("Scan Supervisor ID") : prompt;
    for (;;) {
        const QString answer = ScanCode(asked, 120, true);
        const bool busy = CheckVorloBusy();
        if (answer.trimmed() == kEsc || busy)
            return false;
        const qint64 id = ParseBadgeID(answer, QStringLiteral("Supervisor"));
        if (id == 0)
            continue; // already told
        QSqlQuery q(TerminalDatabase());
        if (!read(q,
                  QStringLiteral("SELECT EmpID FROM Employee WHERE EmpID = ? AND Position = ? AND "
                                 "EmpStatus = ?"),
                  {id, QStringLiteral("Supervisor"), QStringLiteral("Active")}))
            return false;
        if (!q.next()) {
            BeepMessage(QStringLiteral("Scan only a Supervisor ID!"), 3);
            continue;
        }
        if (supervisorId)
            *supervisorId = id;
        return true;
    }
}

qint64 ParseBadgeID(const QString &text, const QString &kind) {
    const QString kindName = kind.isEmpty() ? QStringLiteral("Employee") : kind;
    const QString badge = text.left(9).toUpper();
    qint64 id = 0;
    if (const std::optional<BadgeSecurity> security = badgeSecurity()) {
        QStringView number = badge;
        bool framed = true;
        if (security->on) {
            const QString &code = security->code;
            framed = badge.size() >= 3 && !code.isEmpty() && badge.front() == code.front() &&
                     badge.back() == code.back();
            number = number.mid(1, badge.size() - 2);
        }
        // At most 9 digits: always within range.
        if (framed && digitsOnly(number))
            id = number.toLongLong();
    } else {
        return 0; // the database's failure has been shown
    }
    if (id == 0)
        BeepMessage(QStringLiteral("You have entered an Invalid ") + kindName + QStringLiteral(" ID!"), 5);
    return id;
}

bool ShiftCrossesMidnight(bool *crosses, qint64 empId) {
    QSqlQuery q(TerminalDatabase());
    if (!read(q,
              QStringLiteral("SELECT s.earliestsignin, s.latestsignout FROM Employee e "
                             "INNER JOIN Shifts s ON s.ID = e.ShiftsID WHERE e.EmpID = ?"),
              {empId}))
        return false;
    QTime earliest, latest;
    if (q.next()) {
        earliest = readTimeOfDay(q.value(0));
        latest = readTimeOfDay(q.value(1));
    }
    // A shift whose window cannot be read is no shift to work by.
    if (!earliest.isValid() || !latest.isValid()) {
        BeepMessage(QStringLiteral("You have not been assigned a Shift. Please report to the supervisor to "
                                   "assign you one."),
                    10);
        return false;
    }
    if (crosses)
        *crosses = earliest > latest;
    return true;
}

bool CheckPriorSignOut(qint64 empId, const QDate &today) {
    bool crosses = false;
    if (!ShiftCrossesMidnight(&crosses, empId))
        return false;
    // A night shift's period of yesterday evening is still the current one.
    const QDate cutOff = crosses ? today.addDays(-1) : today;
    QSqlQuery q(TerminalDatabase());
    if (!read(q,
              QStringLiteral("SELECT ID FROM Sign_In WHERE EmpID = ? AND Sign_In < ? AND "
                             "(Sign_Out IS NULL OR Sign_Out = '')"),
              {empId, dayText(cutOff)}))
        return false;
    if (q.next()) {
        BeepMessage(QStringLiteral("You are not properly signed out on an earlier date! Please report to the "
                                   "supervisor to sign you out manually."),
                    10);
        return false;
    }
    return true;
}

bool FindOpenSignIn(qint64 empId, const QDate &today) {
    bool crosses = false;
    if (!ShiftCrossesMidnight(&crosses, empId))
        return false;
    const QDate from = crosses ? today.addDays(-1) : today;
    QSqlQuery q(TerminalDatabase());
    if (!read(q,
              QStringLiteral("SELECT ID FROM Sign_In WHERE EmpID = ? AND Sign_In >= ? AND Sign_In < ? AND "
                             "(Sign_Out IS NULL OR Sign_Out = '') ORDER BY ID"),
              {empId, dayText(from), dayText(today.addDays(1))}))
        return false;
    CurrentSignInID = q.next() ? q.value(0).toLongLong() : 0;
    return CurrentSignInID != 0;
}

QTime ShiftTimeOfDay(const QVariant &value) {
    return readTimeOfDay(value);
}
} // namespace Barcode
