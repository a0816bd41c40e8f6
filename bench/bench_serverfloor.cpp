// What the server's floor is for the actions that write or list on a PostgreSQL server: the job cost
// roll-up, the estimate and job saves as their windows' rules save them, the history window's listing,
// the purchase-order save and the receiving of lines, each on a record of few and of many lines, in a
// shop and in one ten times that. For each it prints
//   - the statements the action sends to the server (read from the server's own log of the action's
//     session), which should not grow with the record's lines or with the shop, and
//   - its time against the same statements, with the same values and in the same transactions,
//     sent through libpq straight on the same session (each text prepared once), by turns with the
//     action: within 1.3x.
// A server cannot come near SQLite in one process for these (the server alone spends more on each
// statement than SQLite on the whole action), so the floor of an action on a server is the server.
#include "BenchShop.h"
#include "EstimatePricing.h"
#include "Grid.h"
#include "EstimateStore.h"
#include "JobCost.h"
#include "JobRules.h"
#include "MessageBox.h"
#include "PurchaseOrderRules.h"
#include "ReceivingRules.h"
#include "ServerQuery.h"
#include "ShopServer.h"
#include "Statements.h"
#include "frmHistory.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kFewLines = 10;
constexpr int kManyLines = 100;
// The receiving dialog's usual work is a few lines of an order.
constexpr int kFewReceived = 5;
constexpr int kManyReceived = 50;

ShopSize shopOf(int times) {
    ShopSize size;
    size.jobs = 1000;
    size.estimates = 1000;
    size.timeRecordsPerJob = 20;
    size.purchaseOrderLines = 10'000;
    size.rfqLines = 5'000;
    return size.times(times);
}

bool exec(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("%1: %2").arg(sql, query.lastError().text());
    return false;
}

std::optional<qint64> firstKey(const QSqlDatabase &db, const QString &sql, QString *error) {
    QSqlQuery query(db);
    if (query.exec(sql) && query.next() && !query.value(0).isNull())
        return query.value(0).toLongLong();
    *error = QStringLiteral("nothing from %1").arg(sql);
    return std::nullopt;
}

// ----- The records the actions work on, made once a shop -----

struct Records {
    std::map<int, EstimateRecord> estimates;        // by lines
    std::map<int, std::pair<qint64, JobEntry>> jobs; // by lines: job number, the job as its window holds it
    std::map<int, PurchaseOrder> orders;             // by lines, as the window shows them
    std::map<int, Receiving> receivings;             // by lines received, each of an order of its own
    qint64 busiestCustomer = 0;
};

BenchShopCache g_shops;
Records g_records;
QString g_serverLog; // the run's server's log file

struct Catalogue {
    std::vector<EstimateOperation> operations;
    qint64 custId = 0;
    qint64 empId = 0;
    qint64 vendId = 0;
};

bool readCatalogue(const QSqlDatabase &db, Catalogue *catalogue, QString *error) {
    QSqlQuery operations(db);
    if (!operations.exec(
            QStringLiteral("SELECT OperNo, Description, OperType, OperShopRate FROM Operation ORDER BY OperNo")))
        return (*error = operations.lastError().text(), false);
    while (operations.next()) {
        EstimateOperation operation;
        operation.operNo = operations.value(0).toLongLong();
        operation.description = operations.value(1).toString();
        operation.operType = operations.value(2).toString();
        operation.rate = Money::fromSql(operations.value(3));
        catalogue->operations.push_back(operation);
    }
    if (catalogue->operations.empty())
        return (*error = QStringLiteral("the shop has no operations"), false);
    const auto cust = firstKey(db, QStringLiteral("SELECT MIN(CustID) FROM Customer"), error);
    const auto emp = firstKey(db, QStringLiteral("SELECT MIN(EmpID) FROM Employee"), error);
    const auto vend = firstKey(db, QStringLiteral("SELECT MIN(VendID) FROM Vendor"), error);
    if (!cust || !emp || !vend)
        return false;
    catalogue->custId = *cust;
    catalogue->empId = *emp;
    catalogue->vendId = *vend;
    return true;
}

// The i-th operation of a record's routing over the catalogue, every fourth one of another kind than
// in-house (an outside contractor), so a short routing has both kinds as a long one does.
const EstimateOperation &routingStep(const Catalogue &catalogue, int i) {
    std::vector<const EstimateOperation *> kind;
    for (const EstimateOperation &operation : catalogue.operations)
        if (operation.isInHouse() == (i % 4 != 3))
            kind.push_back(&operation);
    if (kind.empty())
        return catalogue.operations[size_t(i) % catalogue.operations.size()];
    return *kind[size_t(i / 4) % kind.size()];
}

QString stepNote(int i) {
    return QStringLiteral("Step %1: check the bore after roughing.\nDeburr before moving on.").arg(i + 1);
}

bool makeEstimate(const QSqlDatabase &db, const Catalogue &catalogue, int lines, EstimateRecord *made,
                  QString *error) {
    EstimateRecord e;
    e.custId = catalogue.custId;
    e.rfqNo = QStringLiteral("RFQ-FLOOR-%1").arg(lines);
    e.partNo = QStringLiteral("FLOOR-%1").arg(lines);
    e.description = QStringLiteral("%1 operations").arg(lines);
    e.quantity = 250;
    e.estDate = QDate(2026, 3, 4);
    e.shopRate = Money::fromUnits(650000);
    for (int i = 0; i < lines; ++i) {
        EstimateOperation operation = routingStep(catalogue, i);
        operation.timeAmount = Money::fromUnits(operation.isInHouse() ? 2500 * (i % 8 + 1) : 1250000 + 100 * i);
        operation.note = stepNote(i);
        e.operations.push_back(operation);
    }
    computeEstimateTotals(e);
    computeBreakTotals(e);
    const EstimateSaveOutcome outcome = SaveEstimate(db, e);
    if (outcome.result != EstimateSaveResult::Saved)
        return (*error = outcome.error, false);
    *made = e;
    return true;
}

bool makeJob(const QSqlDatabase &db, const Catalogue &catalogue, int lines, std::pair<qint64, JobEntry> *made,
             QString *error) {
    JobEntry entry;
    entry.custId = catalogue.custId;
    entry.poNo = QStringLiteral("PO-FLOOR-%1").arg(lines);
    entry.partNo = QStringLiteral("FLOOR-%1").arg(lines);
    entry.description = QStringLiteral("%1 operations").arg(lines);
    entry.quantityText = QStringLiteral("250");
    entry.jobShopRate = Money::fromUnits(650000);
    entry.dateIn = QDate(2026, 3, 4);
    entry.dueDate = QDate(2026, 4, 4);
    for (int i = 0; i < lines; ++i) {
        const EstimateOperation &operation = routingStep(catalogue, i);
        JobOperRow row;
        row.operNo = operation.operNo;
        row.description = operation.description;
        row.operType = operation.operType;
        row.rate = operation.rate;
        row.timeAmount = row.inhouse() ? 0.25 * (i % 8 + 1) : 125.0 + i;
        row.estimated = row.inhouse() ? row.timeAmount : 0;
        row.note = stepNote(i);
        entry.opers.append(row);
    }
    Transaction transaction(db);
    const JobSaveOutcome outcome = SaveJob(db, entry, 0, true);
    if (outcome.status != JobSaveOutcome::Done || !transaction.commit())
        return (*error = outcome.message.isEmpty() ? transaction.error() : outcome.message, false);
    // Read back as the window shows it after its save, saved once more and read back again: the
    // roll-up of the first save wrote the in-house hours from the time records, and the lines as
    // read now are what a user's next save starts from.
    for (int save = 0; save < 2; ++save) {
        if (!LoadJobOpers(db, outcome.jobNo, &entry.opers, error) ||
            !LoadJobMisc(db, outcome.jobNo, &entry.misc, error))
            return false;
        if (save == 0) {
            Transaction again(db);
            const JobSaveOutcome saved = SaveJob(db, entry, outcome.jobNo, true);
            if (saved.status != JobSaveOutcome::Done || !again.commit())
                return (*error = saved.message.isEmpty() ? again.error() : saved.message, false);
        }
    }
    *made = {outcome.jobNo, entry};
    return true;
}

// An order of that many lines of the first vendor, read back as its window shows it.
bool makeOrder(const QSqlDatabase &db, const Catalogue &catalogue, int lines, PurchaseOrder *made, QString *error) {
    const std::optional<VendorCopy> copy = VendorCopyFromVendor(db, catalogue.vendId, error);
    if (!copy)
        return false;
    QList<PurchaseLine> written;
    for (int i = 0; i < lines; ++i) {
        PurchaseLine line;
        line.itemNumber = i + 1;
        line.partNumber = QStringLiteral("FLOOR-%1-%2").arg(lines).arg(i + 1);
        line.description = QStringLiteral("Bench part %1").arg(i + 1);
        line.type = QStringLiteral("Material");
        line.unit = QStringLiteral("EA");
        line.unitPrice = Money::fromUnits(43750 + i);
        line.quantity = 100'000;
        written << line;
    }
    PurchaseOrderHeader header;
    header.title = QStringLiteral("Floor order of %1 lines").arg(lines);
    header.poDate = QDate(2026, 5, 6);
    Transaction transaction(db);
    const std::optional<qint64> poNumber = insertPurchaseOrder(db, header, *copy, written, error);
    if (!poNumber || !transaction.commit())
        return (error->isEmpty() ? *error = transaction.error() : QString(), false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM PO WHERE PONumber = ?"));
    q.addBindValue(*poNumber);
    if (!q.exec() || !q.next())
        return (*error = q.lastError().text(), false);
    made->poNumber = *poNumber;
    made->header = HeaderFromRecord(q.record());
    const std::optional<VendorCopy> stored = LoadVendorCopy(db, *poNumber, error);
    if (!stored)
        return false;
    made->vendor = *stored;
    return LoadPurchaseLines(db, *poNumber, &made->lines, error);
}

bool makeReceiving(const QSqlDatabase &db, const Catalogue &catalogue, int lines, Receiving *made, QString *error) {
    PurchaseOrder order;
    if (!makeOrder(db, catalogue, lines, &order, error))
        return false;
    made->poNumber = order.poNumber;
    made->receiver = catalogue.empId;
    made->date = QDate(2026, 5, 20);
    for (const PurchaseLine &line : order.lines)
        made->lines.append({line.id, 1, false});
    return true;
}

bool prepareShop(ShopFolder &shop, QString *error);

ShopFolder *openShop(benchmark::State &state, int times) {
    ShopServer *server = nullptr;
    if (!BenchServerFor(state, Engine::PostgreSQL, &server))
        return nullptr;
    g_serverLog = server->logPath();
    return g_shops.open(state, Engine::PostgreSQL, shopOf(times), prepareShop);
}

// ----- The actions -----

// One run of an action on the shop's connection with a record of `lines` lines; false with why.
using ActionRun = std::function<bool(const QSqlDatabase &db, int lines, QString *error)>;

struct Action {
    std::string name;
    std::string what;
    std::vector<int> lines; // the few and the many; one value when the action has no lines of its own
    ActionRun run;
    // What is opened before a benchmark's runs and closed after them (a window), when anything is.
    std::function<bool(QString *error)> open = {};
    std::function<void()> close = {};
    // What puts the record back as it was after each run (of the action or of its statements),
    // outside the timing, when a run leaves what the next run's statements would collide with.
    ActionRun reset = {};
};

// The roll-up of the job, in a transaction rolled back, so every run writes the same hours.
bool recalcJob(const QSqlDatabase &db, int lines, QString *error) {
    Transaction transaction(db);
    RecalcJobCostResult result;
    if (!TransactionStarted(transaction, error) || !RecalcJobCost(db, g_records.jobs[lines].first, &result, error))
        return false;
    benchmark::DoNotOptimize(result.totals.jobShopCost);
    transaction.rollback();
    return true;
}

// The estimate saved again after an edit of its description, as the estimate window saves it.
bool saveEstimate(const QSqlDatabase &db, int lines, QString *error) {
    static int edits = 0;
    EstimateRecord &e = g_records.estimates[lines];
    e.description = QStringLiteral("%1 operations, edit %2").arg(lines).arg(++edits % 2);
    const EstimateSaveOutcome outcome = SaveEstimate(db, e);
    if (outcome.result == EstimateSaveResult::Saved)
        return true;
    return (*error = outcome.error, false);
}

// The job saved again after an edit of its description, as the job window saves it: the job, its
// operations, their notes and the roll-up in the window's transaction, committed.
bool saveJob(const QSqlDatabase &db, int lines, QString *error) {
    static int edits = 0;
    auto &[jobNo, entry] = g_records.jobs[lines];
    entry.description = QStringLiteral("%1 operations, edit %2").arg(lines).arg(++edits % 2);
    Transaction transaction(db);
    const JobSaveOutcome outcome = SaveJob(db, entry, jobNo, true);
    if (outcome.status == JobSaveOutcome::Done && transaction.commit())
        return true;
    return (*error = outcome.message.isEmpty() ? transaction.error() : outcome.message, false);
}

// The order saved after an edit of its first line's price, as the order window writes it (every line
// written anew under a new key, its receipts moved, then the active rule), in the window's
// transaction; rolled back, so every run saves the same stored lines.
bool saveOrder(const QSqlDatabase &db, int lines, QString *error) {
    static int edits = 0;
    PurchaseOrder &order = g_records.orders[lines];
    order.lines[0].unitPrice = Money::fromUnits(50000 + (++edits % 2));
    Transaction transaction(db);
    const PurchaseOrderSave out = savePurchaseOrder(db, order);
    if (out.status != PurchaseOrderSave::Done)
        return (*error = out.message, false);
    if (!ApplyActiveRule(db, out.poNumber, error))
        return false;
    transaction.rollback();
    return true;
}

// One of each line received, not stocked, as the receiving dialog receives them, committed.
bool receive(const QSqlDatabase &db, int lines, QString *error) {
    const ReceivingResult out = receiveLines(db, g_records.receivings[lines]);
    if (out.status == ReceivingResult::Done)
        return true;
    return (*error = out.message, false);
}

// The order received again from nothing: its receipts gone and its lines' totals back to 0, so the
// receipts the next run writes under the keys it took are new.
bool clearReceipts(const QSqlDatabase &db, int lines, QString *error) {
    const qint64 poNumber = g_records.receivings[lines].poNumber;
    return exec(db, QStringLiteral("DELETE FROM POReceived WHERE PONumber = %1").arg(poNumber), error) &&
           exec(db, QStringLiteral("UPDATE POItem SET ReceivedQuantity = 0 WHERE PONumber = %1").arg(poNumber), error);
}

// The history window, opened on the busiest customer with the part box empty, before an action's
// runs and closed after them, as a user keeps it open between listings.
std::unique_ptr<frmHistory> g_history;

bool openHistory(QString *error) {
    g_history = std::make_unique<frmHistory>(true);
    auto *customer = g_history->findChild<QComboBox *>(QStringLiteral("dbcCustomer"));
    auto *part = g_history->findChild<QComboBox *>(QStringLiteral("dbcPart"));
    if (!customer || !part)
        return (*error = QStringLiteral("the history window has not got its controls"), false);
    customer->setCurrentIndex(customer->findData(g_records.busiestCustomer));
    part->setEditText(QString());
    return true;
}

// "Show Records" pressed, up to the four grids filled and the History rows written.
bool showHistory(const QSqlDatabase &, int, QString *error) {
    QStringList messages;
    SetMessageHandler([&messages](const MessageRequest &request) {
        messages << request.text;
        return QMessageBox::Ok;
    });
    g_history->cmdShow_Click();
    SetMessageHandler({});
    if (!messages.isEmpty())
        return (*error = messages.join(u' '), false);
    if (g_history->grid(HistoryGrid::Job)->rowCount() == 0)
        return (*error = QStringLiteral("the history window listed no jobs"), false);
    return true;
}

const std::vector<Action> &actions() {
    static const std::vector<Action> all = {
        {"RecalcJobCost", "the job cost roll-up", {kFewLines, kManyLines}, recalcJob},
        {"SaveEstimate", "the estimate save", {kFewLines, kManyLines}, saveEstimate},
        {"SaveJob", "the job save", {kFewLines, kManyLines}, saveJob},
        {"ShowHistory", "the history listing of the busiest customer", {0}, showHistory, openHistory,
         [] { g_history.reset(); }},
        {"SavePurchaseOrder", "the purchase-order save", {kFewLines, kManyLines}, saveOrder},
        {"ReceiveLines", "the receiving of lines", {kFewReceived, kManyReceived}, receive, {}, {}, clearReceipts},
    };
    return all;
}

bool prepareShop(ShopFolder &shop, QString *error) {
    const QSqlDatabase db = shop.db();
    g_records = {};
    Catalogue catalogue;
    if (!readCatalogue(db, &catalogue, error))
        return false;
    for (const int lines : {kFewLines, kManyLines})
        if (!makeEstimate(db, catalogue, lines, &g_records.estimates[lines], error) ||
            !makeJob(db, catalogue, lines, &g_records.jobs[lines], error) ||
            !makeOrder(db, catalogue, lines, &g_records.orders[lines], error))
            return false;
    for (const int lines : {kFewReceived, kManyReceived})
        if (!makeReceiving(db, catalogue, lines, &g_records.receivings[lines], error))
            return false;
    const auto busiest = firstKey(
        db, QStringLiteral("SELECT CustID FROM Job GROUP BY CustID ORDER BY COUNT(*) DESC, CustID LIMIT 1"), error);
    if (!busiest)
        return false;
    g_records.busiestCustomer = *busiest;
    // A server that has run a while has vacuumed and counted its tables (autovacuum), which a shop
    // loaded a moment ago has not had time to do.
    return exec(db, QStringLiteral("VACUUM ANALYZE"), error);
}

// ----- What an action sends, from the server's log -----

// One statement the session sent, as the server logged it.
struct Sent {
    enum Kind { Plain, Prepare, Execute, Deallocate };
    Kind kind = Plain;
    QString text;                          // a plain statement, or the prepared statement's own text
    std::vector<std::optional<QByteArray>> values; // an execution's values, as text; nullopt for Null
    double serverMs = 0;                   // the server's own time, from its log
};

// The server's own session of the connection and its log file.
PGconn *serverHandle(const QSqlDatabase &db) { return ServerConnectionOf(db.driver()); }

// Reads a text between single quotes from list at i (on its opening quote), a quote doubled inside
// standing for one and, when escaped (E'...'), a backslash escaping the next character; i ends past
// the closing quote. False when the text does not end.
bool readQuoted(const QString &list, qsizetype &i, bool escaped, QString *value) {
    const qsizetype n = list.size();
    ++i;
    while (true) {
        if (i >= n)
            return false;
        const QChar c = list.at(i++);
        if (c == u'\'') {
            if (i < n && list.at(i) == u'\'') {
                *value += u'\'';
                ++i;
                continue;
            }
            return true;
        }
        if (escaped && c == u'\\' && i < n) {
            const QChar next = list.at(i++);
            *value += next == u'n' ? u'\n' : next == u't' ? u'\t' : next == u'r' ? u'\r' : next;
            continue;
        }
        *value += c;
    }
}

// Splits the values of "EXECUTE name (v1, v2, ...)" as the driver writes them: numbers bare, texts
// between single quotes (a quote doubled inside), NULL for a Null value, a text with a backslash as
// E'...'.
bool splitValues(const QString &list, std::vector<std::optional<QByteArray>> *values) {
    qsizetype i = 0;
    const qsizetype n = list.size();
    const auto skipBlanks = [&] {
        while (i < n && list.at(i).isSpace())
            ++i;
    };
    while (true) {
        skipBlanks();
        if (i >= n)
            return true;
        bool escaped = false;
        if ((list.at(i) == u'E' || list.at(i) == u'e') && i + 1 < n && list.at(i + 1) == u'\'') {
            escaped = true;
            ++i;
        }
        QString value;
        bool isNull = false;
        if (list.at(i) == u'\'') {
            if (!readQuoted(list, i, escaped, &value))
                return false;
            // A cast after the text ('...'::type) names the type the statement already expects.
            while (i < n && list.at(i) != u',')
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && list.at(i) != u',')
                ++i;
            value = list.mid(start, i - start).trimmed();
            isNull = value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
            if (value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                value = QStringLiteral("t");
            else if (value.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                value = QStringLiteral("f");
        }
        values->push_back(isNull ? std::nullopt : std::optional<QByteArray>(value.toUtf8()));
        skipBlanks();
        if (i >= n)
            return true;
        if (list.at(i) != u',')
            return false;
        ++i;
    }
}

// The log's entries of one session from a place in the file on: each entry its level and its text,
// lines that do not start an entry belonging to the one before (a statement of several lines).
std::vector<std::pair<QString, QString>> sessionEntries(const QString &logPath, qint64 from, int pid) {
    std::vector<std::pair<QString, QString>> entries;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from))
        return entries;
    static const QRegularExpression start(
        QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? \S+ \[(\d+)\] (\w+):  (.*)$)"));
    bool ours = false;
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = start.match(line);
        if (match.hasMatch()) {
            ours = match.captured(1).toInt() == pid;
            if (ours)
                entries.emplace_back(match.captured(2), match.captured(3));
        } else if (ours && !entries.empty()) {
            entries.back().second += u'\n' + line;
        }
    }
    return entries;
}

// Splits the values the server logs for a statement sent with parameters: "$1 = '...', $2 = NULL",
// each text between single quotes with a quote doubled inside.
bool splitParameters(const QString &list, std::vector<std::optional<QByteArray>> *values) {
    static const QRegularExpression start(QStringLiteral(R"(^\s*\$\d+ = )"));
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n) {
        const QRegularExpressionMatch m = start.match(QStringView(list).mid(i));
        if (!m.hasMatch())
            return false;
        i += m.capturedLength();
        if (QStringView(list).mid(i).startsWith(QLatin1String("NULL"))) {
            values->push_back(std::nullopt);
            i += 4;
        } else {
            QString value;
            if (i >= n || list.at(i) != u'\'' || !readQuoted(list, i, false, &value))
                return false;
            values->push_back(value.toUtf8());
        }
        while (i < n && list.at(i).isSpace())
            ++i;
        if (i < n) {
            if (list.at(i) != u',')
                return false;
            ++i;
        }
    }
    return true;
}

// The statements of the entries, in order: every "duration: ... statement: ..." entry (a plain
// statement, or the driver's PREPARE, EXECUTE with its prepared text from the detail after it, or
// DEALLOCATE), and every statement sent with its values as parameters, whose parse, bind and
// execute the server logs apart: one statement (one round trip) with their times summed, a
// statement prepared under a name counted as a prepare of its own.
std::optional<std::vector<Sent>> sentOf(const std::vector<std::pair<QString, QString>> &entries, QString *error) {
    static const QRegularExpression duration(QStringLiteral(R"(^duration: ([0-9.]+) ms  statement: (.*)$)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression extended(
        QStringLiteral(R"(^duration: ([0-9.]+) ms  (parse|bind|execute) ([^:/\s]+)(?:/[^:\s]+)?: (.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression prepare(QStringLiteral(R"(^PREPARE \S+ AS (.*)$)"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression execute(QStringLiteral(R"(^EXECUTE \S+(?: \((.*)\))?$)"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    std::vector<Sent> sent;
    double pendingMs = 0; // the parse and bind of the execution to come
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto &[level, text] = entries[k];
        if (level == QLatin1String("ERROR"))
            return (*error = QStringLiteral("the action failed on the server: ") + text, std::nullopt);
        if (level != QLatin1String("LOG"))
            continue;
        const bool detailed = k + 1 < entries.size() && entries[k + 1].first == QLatin1String("DETAIL");
        const QString detail =
            detailed ? entries[k + 1].second.mid(entries[k + 1].second.indexOf(u':') + 1).trimmed() : QString();
        if (const QRegularExpressionMatch x = extended.match(text); x.hasMatch()) {
            const double ms = x.captured(1).toDouble();
            const QString step = x.captured(2);
            const bool named = x.captured(3) != QLatin1String("<unnamed>");
            if (step == QLatin1String("parse") && named) {
                Sent s;
                s.kind = Sent::Prepare;
                s.serverMs = ms;
                s.text = x.captured(4).trimmed();
                sent.push_back(std::move(s));
            } else if (step != QLatin1String("execute")) {
                pendingMs += ms;
            } else {
                Sent s;
                s.kind = Sent::Execute;
                s.serverMs = ms + pendingMs;
                pendingMs = 0;
                s.text = x.captured(4).trimmed();
                const QString &parameters = detailed ? entries[k + 1].second : QString();
                if (parameters.startsWith(QLatin1String("parameters:")) &&
                    !splitParameters(parameters.mid(qsizetype(qstrlen("parameters:"))), &s.values))
                    return (*error = QStringLiteral("cannot read the values of ") + s.text + u' ' + detail,
                            std::nullopt);
                sent.push_back(std::move(s));
            }
            continue;
        }
        const QRegularExpressionMatch d = duration.match(text);
        if (!d.hasMatch())
            continue;
        Sent s;
        s.serverMs = d.captured(1).toDouble();
        const QString statement = d.captured(2).trimmed();
        if (statement.startsWith(QLatin1String("SET log_min_duration_statement"), Qt::CaseInsensitive))
            continue;
        if (const QRegularExpressionMatch p = prepare.match(statement); p.hasMatch()) {
            s.kind = Sent::Prepare;
            s.text = p.captured(1);
        } else if (const QRegularExpressionMatch e = execute.match(statement); e.hasMatch()) {
            s.kind = Sent::Execute;
            const QRegularExpressionMatch p = detailed ? prepare.match(detail) : QRegularExpressionMatch();
            if (!p.hasMatch())
                return (*error = QStringLiteral("no prepared text for ") + statement, std::nullopt);
            s.text = p.captured(1);
            if (!splitValues(e.captured(1), &s.values))
                return (*error = QStringLiteral("cannot read the values of ") + statement, std::nullopt);
        } else if (statement.startsWith(QLatin1String("DEALLOCATE"), Qt::CaseInsensitive)) {
            s.kind = Sent::Deallocate;
            s.text = statement;
        } else {
            s.text = statement;
        }
        sent.push_back(std::move(s));
    }
    return sent;
}

// Runs the action once with the server logging every statement of its session, and reads them back.
std::optional<std::vector<Sent>> capture(const QSqlDatabase &db, const std::function<bool(QString *)> &action,
                                         QString *error) {
    PGconn *connection = serverHandle(db);
    const QString logPath = g_serverLog;
    if (!connection)
        return (*error = QStringLiteral("the connection has no libpq handle"), std::nullopt);
    if (logPath.isEmpty())
        return (*error = QStringLiteral("the server's log cannot be read here (a throwaway server is needed)"),
                std::nullopt);
    const int pid = PQbackendPID(connection);
    const qint64 from = QFile(logPath).size();
    if (!exec(db, QStringLiteral("SET log_min_duration_statement = 0"), error))
        return std::nullopt;
    const bool done = action(error);
    QString why;
    exec(db, QStringLiteral("SET log_min_duration_statement = -1"), &why);
    if (!done)
        return std::nullopt;
    return sentOf(sessionEntries(logPath, from, pid), error);
}

// ----- The same statements through libpq -----

// The statements an action sent, sent again straight through libpq on the same session: each
// prepared text prepared once beforehand and run with the values it ran with, the statements without
// values as they were; the driver's own preparing and letting go of statements left out, as that is
// what a layer over libpq need not send.
class Replay {
public:
    bool load(PGconn *connection, const std::vector<Sent> &sent, QString *error) {
        static int named = 0;
        m_connection = connection;
        std::map<QString, std::string> names;
        for (const Sent &s : sent) {
            if (s.kind == Sent::Prepare || s.kind == Sent::Deallocate)
                continue;
            Step step;
            step.text = s.text.toUtf8();
            if (s.kind == Sent::Execute) {
                auto &name = names[s.text];
                if (name.empty()) {
                    name = "floor_" + std::to_string(++named);
                    PGresult *made = PQprepare(connection, name.c_str(), step.text.constData(), 0, nullptr);
                    const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
                    PQclear(made);
                    if (!ok)
                        return (*error = QStringLiteral("cannot prepare %1: %2")
                                             .arg(s.text, QString::fromUtf8(PQerrorMessage(connection))),
                                false);
                }
                step.name = name;
                step.values = s.values;
            }
            m_steps.push_back(std::move(step));
        }
        return true;
    }

    bool run(QString *error) {
        for (const Step &step : m_steps) {
            PGresult *result = nullptr;
            if (step.name.empty()) {
                result = PQexec(m_connection, step.text.constData());
            } else {
                std::vector<const char *> values;
                for (const auto &value : step.values)
                    values.push_back(value ? value->constData() : nullptr);
                result = PQexecPrepared(m_connection, step.name.c_str(), int(values.size()), values.data(), nullptr,
                                        nullptr, 0);
            }
            const ExecStatusType status = PQresultStatus(result);
            PQclear(result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
                *error = QStringLiteral("%1: %2").arg(QString::fromUtf8(step.text),
                                                      QString::fromUtf8(PQerrorMessage(m_connection)));
                if (PQtransactionStatus(m_connection) != PQTRANS_IDLE)
                    PQclear(PQexec(m_connection, "ROLLBACK"));
                return false;
            }
        }
        return true;
    }

private:
    struct Step {
        std::string name; // empty: sent as it is
        QByteArray text;
        std::vector<std::optional<QByteArray>> values;
    };
    PGconn *m_connection = nullptr;
    std::vector<Step> m_steps;
};

// ----- The benchmarks -----

struct Case {
    const Action *action = nullptr;
    int lines = 0;
    int times = 1;

    std::string suffix() const {
        std::string text;
        if (lines > 0)
            text.append("/").append(std::to_string(lines));
        return text.append("/shop:").append(std::to_string(times)).append("x/postgresql");
    }
    std::string name() const { return action->name + suffix(); }
    std::string libpqName() const { return action->name + "Libpq" + suffix(); }
};

// What one case sent, by kind.
struct Count {
    int statements = 0; // everything the session sent
    int prepares = 0;
    int executes = 0;
    int deallocates = 0;
    int plain = 0;
    double serverMs = 0; // the server's own time for them
};

// The captured statements and their replay of each case of the open shop; the counts of every shop.
std::map<std::string, std::unique_ptr<Replay>> g_replays;
std::map<std::string, Count> g_counts;

Count countOf(const std::vector<Sent> &sent) {
    Count count;
    for (const Sent &s : sent) {
        ++count.statements;
        count.serverMs += s.serverMs;
        switch (s.kind) {
        case Sent::Prepare: ++count.prepares; break;
        case Sent::Execute: ++count.executes; break;
        case Sent::Deallocate: ++count.deallocates; break;
        case Sent::Plain: ++count.plain; break;
        }
    }
    return count;
}

// The case's replay, made the first time the open shop asks for it: the action run once to come to
// its steady state (a first run may write what later runs find written), once more with the server
// logging, and the replay run once.
Replay *replayOf(benchmark::State &state, const Case &c, const QSqlDatabase &db) {
    auto &replay = g_replays[c.name()];
    if (replay)
        return replay.get();
    QString error;
    const auto action = [&](QString *why) { return c.action->run(db, c.lines, why); };
    const auto reset = [&](QString *why) { return !c.action->reset || c.action->reset(db, c.lines, why); };
    std::optional<std::vector<Sent>> sent;
    if (action(&error) && reset(&error))
        sent = capture(db, action, &error);
    auto made = std::make_unique<Replay>();
    if (!sent || !reset(&error) || !made->load(serverHandle(db), *sent, &error) || !made->run(&error) ||
        !reset(&error)) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot capture %1: %2")
                                           .arg(QString::fromStdString(c.name()), error)));
        return nullptr;
    }
    g_counts[c.name()] = countOf(*sent);
    // With TAVEX_BENCH_STATEMENTS set, what each action sent goes to standard error, to see why a
    // count grows.
    if (qEnvironmentVariableIsSet("TAVEX_BENCH_STATEMENTS"))
        for (const Sent &s : *sent)
            fprintf(stderr, "%s: %.3f ms %s %s\n", c.name().c_str(), s.serverMs,
                    s.kind == Sent::Prepare ? "PREPARE" : s.kind == Sent::Execute ? "EXECUTE" : "",
                    qPrintable(s.text.left(300)));
    replay = std::move(made);
    return replay.get();
}

void TimeCase(benchmark::State &state, const Case &c, bool throughLibpq) {
    ShopFolder *shop = openShop(state, c.times);
    if (!shop)
        return;
    const QSqlDatabase db = shop->db();
    QString error;
    if (c.action->open && !c.action->open(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    if (Replay *replay = replayOf(state, c, db)) {
        for (auto _ : state) {
            if (!(throughLibpq ? replay->run(&error) : c.action->run(db, c.lines, &error))) {
                state.SkipWithError(qPrintable(error));
                break;
            }
            if (c.action->reset) {
                state.PauseTiming();
                const bool reset = c.action->reset(db, c.lines, &error);
                state.ResumeTiming();
                if (!reset) {
                    state.SkipWithError(qPrintable(error));
                    break;
                }
            }
        }
        state.counters["statements"] = g_counts[c.name()].statements;
    }
    if (c.action->close)
        c.action->close();
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const int times : {1, 10})
        for (const Action &action : actions())
            for (const int lines : action.lines)
                cases.push_back({&action, lines, times});
    return cases;
}

// After the table, each action's statements for its few and many lines and on the two shops, and
// whether they stay flat; then the ratios.
class FloorReporter : public RatioReporter {
public:
    using RatioReporter::RatioReporter;

    void Finalize() override {
        std::ostream &out = GetOutputStream();
        const auto text = [](const Count *count) {
            if (!count)
                return std::string("-");
            char line[160];
            std::snprintf(line, sizeof line, "%d (%d prepare, %d execute, %d deallocate, %d plain; server %.2f ms)",
                          count->statements, count->prepares, count->executes, count->deallocates, count->plain,
                          count->serverMs);
            return std::string(line);
        };
        for (const Action &action : actions()) {
            std::vector<std::pair<std::string, const Count *>> counts;
            for (const int times : {1, 10})
                for (const int lines : action.lines) {
                    const Case c{&action, lines, times};
                    const auto found = g_counts.find(c.name());
                    counts.emplace_back((lines > 0 ? std::to_string(lines) + " lines, " : std::string()) +
                                            std::to_string(times) + "x shop",
                                        found == g_counts.end() ? nullptr : &found->second);
                }
            bool complete = true;
            bool flat = true;
            for (const auto &[label, count] : counts) {
                complete = complete && count;
                flat = flat && count && counts.front().second && count->statements <= counts.front().second->statements;
            }
            out << action.what << ", statements sent to the server:";
            for (const auto &[label, count] : counts)
                out << " " << label << " " << text(count) << ";";
            out << " flat: " << (!complete ? "not measured" : flat ? "yes" : "no") << "\n";
        }
        RatioReporter::Finalize();
    }
};

} // namespace

int main(int argc, char *argv[]) {
    // The history window needs no screen.
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    const int rounds = InitializeBenchmarksInRounds(argc, argv);
    if (rounds == 0)
        return 1;
    // Each action runs by turns with its statements through libpq, on one shop at a time (the 10x one
    // takes a minute or more to make), so the two sides of every ratio are timed side by side.
    std::vector<RatioReporter::Ratio> ratios;
    for (const int times : {1, 10}) {
        std::vector<NamedBenchmark> ofShop;
        for (const Case &c : allCases()) {
            if (c.times != times)
                continue;
            ofShop.emplace_back(c.name(), [c](benchmark::State &state) { TimeCase(state, c, false); });
            ofShop.emplace_back(c.libpqName(), [c](benchmark::State &state) { TimeCase(state, c, true); });
            std::string what = c.action->what;
            if (c.lines > 0)
                what.append(", ").append(std::to_string(c.lines)).append(" lines");
            what.append(", ").append(std::to_string(times)).append("x shop, over its statements through libpq");
            ratios.push_back({c.name(), c.libpqName(), what, 1.3, false});
        }
        RegisterByTurns(ofShop, rounds, benchmark::kMicrosecond);
    }
    FloorReporter reporter(ratios);
    return RunBenchmarks(&reporter, g_shops);
}
