#include "Globals.h"

#include "Database.h"

#include <atomic>
#include <chrono>

QString ProgramFolder;
QString DatabasePath;
QString HelpFile;
QString CurrencySymbol;
double ReportWidthFactor = 0.8;
double ReportHeightFactor = 0.8;

namespace {
std::function<bool()> &amountsShownRule() {
    static std::function<bool()> rule;
    return rule;
}
} // namespace

void SetAmountsShownRule(std::function<bool()> rule) {
    amountsShownRule() = std::move(rule);
}

bool AmountsShown() {
    const std::function<bool()> &rule = amountsShownRule();
    return !rule || rule();
}

namespace {
// While the server stays away, the actions that follow one another ask for the connection many
// times each; one reconnect that failed makes the next ones wait this long before trying again,
// so a window does not hang on every statement it runs.
constexpr std::chrono::milliseconds kReconnectRest{kReconnectTries * kReconnectPauseMs};
std::atomic<std::chrono::steady_clock::rep> g_reconnectAfter{0};
} // namespace

QSqlDatabase MainDatabase() {
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(kMainConnection), false);
    // The next action after a lost connection opens it again, wherever it reads or writes. Inside
    // a transaction it stays lost: the server rolled that work back and it must fail. The check is
    // local (no statement), because this is asked for at every turn. A connection closed on purpose
    // stays closed.
    if (ConnectionBroken(db) && TransactionDepth(QLatin1String(kMainConnection)) == 0) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        if (now >= g_reconnectAfter.load()) {
            if (ReconnectDatabase(db))
                g_reconnectAfter = 0;
            else
                g_reconnectAfter =
                    (std::chrono::steady_clock::now() + kReconnectRest).time_since_epoch().count();
        }
    }
    return db;
}

Workspace &MainWorkspace() {
    static Workspace workspace{QLatin1String(kMainConnection)};
    return workspace;
}
