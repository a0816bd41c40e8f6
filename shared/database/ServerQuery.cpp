#include "ServerQuery.h"

#include "CleanText.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {
// The types the server names its columns and parameters by (its catalogue's fixed numbers).
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kRegproc = 24;
constexpr Oid kOid = 26;
constexpr Oid kXid = 28;
constexpr Oid kCid = 29;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kAbstime = 702;
constexpr Oid kReltime = 703;
constexpr Oid kDate = 1082;
constexpr Oid kTime = 1083;
constexpr Oid kTimestamp = 1114;
constexpr Oid kTimestampTz = 1184;
constexpr Oid kTimeTz = 1266;
constexpr Oid kBit = 1560;
constexpr Oid kVarbit = 1562;
constexpr Oid kNumeric = 1700;
constexpr int kVarlenaHeader = 4;

// The type a column of the server's type is read as, as Qt's driver reads it.
QMetaType metaTypeOf(Oid type) {
    switch (type) {
    case kBool:
        return QMetaType(QMetaType::Bool);
    case kInt8:
        return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return QMetaType(QMetaType::Int);
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType(QMetaType::Double);
    case kAbstime:
    case kReltime:
    case kDate:
        return QMetaType(QMetaType::QDate);
    case kTime:
    case kTimeTz:
        return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestampTz:
        return QMetaType(QMetaType::QDateTime);
    case kBytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// One value as a parameter's text, in the form the driver writes it as a literal; *type is the
// type the literal carries (0: none, the statement decides), so the server turns it into the type
// the statement expects as it turns the driver's literal: a fraction written into a whole-number
// column is rounded, not refused. The driver writes a fraction as a decimal, a truth value as a
// boolean, a moment as a timestamp with time zone in UTC, and a whole number or anything else as a
// literal the statement gives its type (a whole number's literal is an integer, which the server
// would refuse to store as bytes or as a truth value; no statement of the program does either).
QByteArray parameterText(const QVariant &value, Oid *type) {
    *type = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        *type = kBool;
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (std::isnan(number))
            return QByteArrayLiteral("NaN");
        if (std::isinf(number))
            return number > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        // Written with a point or an exponent the driver's literal is a decimal; a whole one
        // ("3") reads as a whole number.
        if (text.contains('.') || text.contains('e'))
            *type = kNumeric;
        return text;
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        *type = kTimestampTz;
        return QLocale::c()
                   .toString(value.toDateTime().toUTC(), QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"))
                   .toLatin1() +
               'Z';
    case QMetaType::QByteArray:
        return QByteArrayLiteral("\\x") + value.toByteArray().toHex();
    case QMetaType::QString:
        return value.toString().toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// A statement's `?` placeholders as the server's $1, $2, ..., numbered in order outside quoted
// texts and names.
QByteArray numberedPlaceholders(const QString &sql) {
    QString out;
    out.reserve(sql.size() + sql.size() / 8);
    QChar closing;
    int n = 0;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += c;
        } else if (c == u'?') {
            out += u'$';
            out += QString::number(++n);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                closing = c;
            out += c;
        }
    }
    return out.toUtf8();
}

QAtomicInt g_statementNames;

QSqlError makeError(PGconn *connection, const char *what, const PGresult *result) {
    QString message = connection ? QString::fromUtf8(PQerrorMessage(connection)) : QString();
    QString code;
    if (result) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    return QSqlError(QStringLiteral("QPSQL: ") + QCoreApplication::translate("QPSQLResult", what), message,
                     QSqlError::StatementError, code);
}

// A session is known by its connection and the server's process for it: libpq may hand a
// connection opened again the address of the one it replaced.
struct Session {
    const void *connection = nullptr;
    int process = 0;
    bool operator==(const Session &other) const {
        return connection == other.connection && process == other.process;
    }
};
Session sessionOf(PGconn *connection) { return {connection, PQbackendPID(connection)}; }

// Whether a statement may be sent on the session now without cutting off another query's rows or
// failing for a failed transaction.
bool sessionFree(PGconn *connection) {
    const PGTransactionStatusType state = PQtransactionStatus(connection);
    return PQstatus(connection) == CONNECTION_OK && (state == PQTRANS_IDLE || state == PQTRANS_INTRANS);
}

// Lets go of a statement prepared on the session.
void deallocate(PGconn *connection, const QByteArray &name) {
    PQclear(PQexec(connection, ("DEALLOCATE " + name).constData()));
}

// The statements with values a session runs again and again (a window's reads, a save's writes),
// prepared on the server under a name once they have run kPrepareAfter times, as a layer over libpq
// does, so the server parses and plans them once; a statement run once or twice is sent with its
// values as it stands. A statement is known by its text and the types its values carry. The
// server's plans of a table's statements go when its structure changes, so a change of structure
// sent here lets go of them; a statement that fails for a name the server no longer has is
// forgotten.
class RepeatedStatements {
public:
    static constexpr int kPrepareAfter = 5;
    static constexpr int kMostNamed = 256;
    static constexpr int kMostCounted = 2048;

    static RepeatedStatements &instance() {
        // Never destroyed: a driver may go at exit after a static registry would have.
        static RepeatedStatements *registry = new RepeatedStatements;
        return *registry;
    }

    // The statement's name on the session, once it has one; empty until then. *prepareNow tells
    // that it has run often enough to be prepared now (prepared() then gives it its name).
    QByteArray use(const QSqlDriver *driver, PGconn *connection, const QByteArray &key, bool *prepareNow) {
        QMutexLocker locker(&m_mutex);
        Driver &d = of(driver, connection);
        Entry &entry = d.entries[key];
        entry.used = ++d.clock;
        ++entry.runs;
        *prepareNow = entry.name.isEmpty() && entry.runs >= kPrepareAfter;
        const QByteArray name = entry.name;
        if (d.entries.size() > kMostCounted && !*prepareNow)
            forgetUncounted(d);
        return name;
    }

    void prepared(const QSqlDriver *driver, PGconn *connection, const QByteArray &key, const QByteArray &name) {
        QMutexLocker locker(&m_mutex);
        Driver &d = of(driver, connection);
        d.entries[key].name = name;
        const auto named = std::count_if(d.entries.cbegin(), d.entries.cend(),
                                         [](const Entry &entry) { return !entry.name.isEmpty(); });
        if (named > kMostNamed)
            letGoOldest(d, connection);
    }

    // After a failure for the name: the statement is prepared again when it has run often enough.
    void forget(const QSqlDriver *driver, const QByteArray &key) {
        QMutexLocker locker(&m_mutex);
        const auto found = m_drivers.find(driver);
        if (found != m_drivers.end())
            found->entries.remove(key);
    }

    // After a change of structure: every statement of the session is let go.
    void forgetAll(const QSqlDriver *driver, PGconn *connection) {
        QMutexLocker locker(&m_mutex);
        const auto found = m_drivers.find(driver);
        if (found == m_drivers.end())
            return;
        if (found->session == sessionOf(connection) && sessionFree(connection))
            for (const Entry &entry : std::as_const(found->entries))
                if (!entry.name.isEmpty())
                    deallocate(connection, entry.name);
        found->entries.clear();
    }

private:
    struct Entry {
        int runs = 0;
        QByteArray name;
        quint64 used = 0;
    };
    struct Driver {
        Session session;
        QHash<QByteArray, Entry> entries;
        quint64 clock = 0;
    };

    // The driver's statements, for its session now: a session opened again has none of the old one's.
    Driver &of(const QSqlDriver *driver, PGconn *connection) {
        auto found = m_drivers.find(driver);
        if (found == m_drivers.end()) {
            found = m_drivers.insert(driver, Driver());
            QObject::connect(driver, &QObject::destroyed, [this, driver] {
                QMutexLocker locker(&m_mutex);
                m_drivers.remove(driver);
            });
        }
        const Session now = sessionOf(connection);
        if (!(found->session == now)) {
            found->session = now;
            found->entries.clear();
        }
        return *found;
    }

    // Statements counted but never run often enough go first when there are too many texts.
    static void forgetUncounted(Driver &d) {
        for (auto it = d.entries.begin(); it != d.entries.end();)
            it = it->name.isEmpty() ? d.entries.erase(it) : std::next(it);
    }

    // The statement used longest ago is let go on the server (when a statement may be sent now;
    // otherwise it stays there unused until the session ends).
    static void letGoOldest(Driver &d, PGconn *connection) {
        auto oldest = d.entries.end();
        for (auto it = d.entries.begin(); it != d.entries.end(); ++it)
            if (!it->name.isEmpty() && (oldest == d.entries.end() || it->used < oldest->used))
                oldest = it;
        if (oldest == d.entries.end())
            return;
        if (sessionFree(connection))
            deallocate(connection, oldest->name);
        d.entries.erase(oldest);
    }

    QMutex m_mutex;
    QHash<const QSqlDriver *, Driver> m_drivers;
};

// Whether a statement without values changes the structure of tables, after which the server's
// plans of their statements may no longer fit.
bool changesStructure(const QString &sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char *word : {"ALTER", "DROP", "CREATE"})
        if (text.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

QByteArray newStatementName() {
    return "tavex_" + QByteArray::number(g_statementNames.fetchAndAddRelaxed(1) + 1, 16);
}

// Prepares the statement on the session under the name; false with the error in *error.
bool prepareOn(PGconn *connection, const QByteArray &name, const QByteArray &sql, int count, const Oid *types,
               QSqlError *error) {
    PGresult *made = PQprepare(connection, name.constData(), sql.constData(), count, types);
    const bool ok = PQresultStatus(made) == PGRES_COMMAND_OK;
    if (!ok)
        *error = makeError(connection, "Unable to prepare statement", made);
    PQclear(made);
    return ok;
}

class LibpqResult final : public QSqlResult {
public:
    LibpqResult(const QSqlDriver *driver, bool keptPrepared) : QSqlResult(driver), m_keptPrepared(keptPrepared) {}

    ~LibpqResult() override {
        release();
        letGo();
    }

protected:
    bool reset(const QString &sql) override {
        release();
        PGconn *connection = ready();
        if (!connection)
            return false;
        // A statement without values may be several, as the driver lets it be: each result is kept,
        // the first read now and the rest by nextResult().
        discardPending(connection);
        if (changesStructure(sql))
            RepeatedStatements::instance().forgetAll(driver(), connection);
        if (!PQsendQuery(connection, sql.toUtf8().constData())) {
            setLastError(makeError(connection, "Unable to send query", nullptr));
            return false;
        }
        PGresult *first = PQgetResult(connection);
        while (PGresult *more = PQgetResult(connection))
            m_more.push_back(more);
        return take(connection, first);
    }

    bool savePrepare(const QString &sql) override {
        // QSqlResult's own clears the values bound before and numbers the placeholders its way;
        // here they are numbered as the server numbers them. A statement kept prepared is prepared
        // on the server at its first run, when its values tell the types of those that carry one.
        clear();
        release();
        letGo();
        setQuery(sql);
        m_sql = numberedPlaceholders(sql);
        return true;
    }

    bool prepare(const QString &sql) override { return savePrepare(sql); }

    bool exec() override {
        release();
        PGconn *connection = ready();
        if (!connection)
            return false;
        const QVariantList &values = boundValues();
        const int count = int(values.size());
        std::vector<QByteArray> texts;
        texts.resize(size_t(count));
        std::vector<const char *> pointers(size_t(count), nullptr);
        std::vector<Oid> types(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            const QVariant &value = values.at(i);
            if (BoundAsNull(value))
                continue;
            texts[size_t(i)] = parameterText(value, &types[size_t(i)]);
            pointers[size_t(i)] = texts[size_t(i)].constData();
        }
        if (m_keptPrepared) {
            if (!(m_session == sessionOf(connection))) {
                // First run, or the session it was prepared on was lost: prepared (again) on this one.
                const QByteArray name = newStatementName();
                QSqlError error;
                if (!prepareOn(connection, name, m_sql, count, types.data(), &error)) {
                    setLastError(error);
                    return false;
                }
                m_name = name;
                m_session = sessionOf(connection);
            }
            return take(connection,
                        PQexecPrepared(connection, m_name.constData(), count, pointers.data(), nullptr, nullptr, 0));
        }
        const auto asItStands = [&] {
            return PQexecParams(connection, m_sql.constData(), count, types.data(), pointers.data(), nullptr, nullptr,
                                0);
        };
        if (count == 0)
            return take(connection, asItStands());
        RepeatedStatements &repeated = RepeatedStatements::instance();
        const QByteArray key =
            m_sql + '\0' + QByteArray(reinterpret_cast<const char *>(types.data()), qsizetype(count * sizeof(Oid)));
        bool prepareNow = false;
        QByteArray name = repeated.use(driver(), connection, key, &prepareNow);
        if (prepareNow) {
            const QByteArray made = newStatementName();
            QSqlError error;
            if (prepareOn(connection, made, m_sql, count, types.data(), &error)) {
                repeated.prepared(driver(), connection, key, made);
                name = made;
            } else if (PQtransactionStatus(connection) == PQTRANS_INERROR) {
                // The statement could not have run either.
                setLastError(error);
                return false;
            }
        }
        if (name.isEmpty())
            return take(connection, asItStands());
        PGresult *result = PQexecPrepared(connection, name.constData(), count, pointers.data(), nullptr, nullptr, 0);
        const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
        // The server no longer has the name (let go by another statement) or its plan no longer fits
        // the table: forgotten, and run again as it stands where the failure spoilt no transaction.
        if (state == "26000" || state == "0A000") {
            repeated.forget(driver(), key);
            if (PQtransactionStatus(connection) == PQTRANS_IDLE) {
                PQclear(result);
                result = asItStands();
            }
        }
        return take(connection, result);
    }

    bool fetch(int i) override {
        if (!isActive() || !m_result || i < 0 || i >= PQntuples(m_result))
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return m_result && fetch(PQntuples(m_result) - 1); }
    bool fetchNext() override {
        if (at() == QSql::AfterLastRow)
            return false;
        return fetch(at() == QSql::BeforeFirstRow ? 0 : at() + 1);
    }
    bool fetchPrevious() override { return at() > 0 && fetch(at() - 1); }

    bool nextResult() override {
        if (!isActive())
            return false;
        setAt(QSql::BeforeFirstRow);
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
        if (m_more.empty()) {
            setSelect(false);
            setActive(false);
            return false;
        }
        PGresult *next = m_more.front();
        m_more.pop_front();
        return take(ServerConnectionOf(driver()), next);
    }

    QVariant data(int field) override {
        if (!m_result || field < 0 || field >= PQnfields(m_result) || at() < 0)
            return QVariant();
        const Oid type = PQftype(m_result, field);
        const QMetaType meta = metaTypeOf(type);
        const int row = at();
        if (PQgetisnull(m_result, row, field))
            return QVariant(meta, nullptr);
        const char *text = PQgetvalue(m_result, row, field);
        const int length = PQgetlength(m_result, row, field);
        switch (meta.id()) {
        case QMetaType::Bool:
            return QVariant(text[0] == 't');
        case QMetaType::QString:
            return QString::fromUtf8(text, length);
        case QMetaType::LongLong: {
            // As the driver reads it: a number below zero as qint64, any other as quint64.
            const QByteArray digits = QByteArray::fromRawData(text, length);
            return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
        }
        case QMetaType::Int:
            return std::atoi(text);
        case QMetaType::Double:
            return doubleOf(type, text, length);
        case QMetaType::QDate:
            return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
        case QMetaType::QTime:
            return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
        case QMetaType::QDateTime: {
            const QString moment = QString::fromLatin1(text, length);
            const QStringView time = QStringView(moment).mid(11);
            if (time.contains(u'-') || time.contains(u'+') || time.endsWith(u'Z'))
                return QDateTime::fromString(moment, Qt::ISODate);
            return QDateTime::fromString(moment + u'Z', Qt::ISODate);
        }
        case QMetaType::QByteArray: {
            size_t size = 0;
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
            const QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return value;
        }
        default:
            return QVariant();
        }
    }

    bool isNull(int field) override {
        return !m_result || at() < 0 || field < 0 || field >= PQnfields(m_result) ||
               PQgetisnull(m_result, at(), field);
    }

    int size() override { return m_result && !isForwardOnly() && isSelect() ? PQntuples(m_result) : -1; }

    // The driver reads a forward-only query's rows one result at a time, whose count is none; so a
    // forward-only query that reads rows tells none affected, as there.
    int numRowsAffected() override {
        if (!m_result)
            return -1;
        if (isSelect() && isForwardOnly() && PQntuples(m_result) > 0)
            return 0;
        return QByteArray(PQcmdTuples(m_result)).toInt();
    }

    QSqlRecord record() const override {
        QSqlRecord record;
        if (!isActive() || !isSelect() || !m_result)
            return record;
        const int count = PQnfields(m_result);
        for (int i = 0; i < count; ++i) {
            QSqlField field(QString::fromUtf8(PQfname(m_result, i)), metaTypeOf(PQftype(m_result, i)));
            int length = PQfsize(m_result, i);
            int precision = PQfmod(m_result, i);
            switch (PQftype(m_result, i)) {
            case kTimestamp:
            case kTimestampTz:
                precision = 3;
                break;
            case kNumeric:
                if (precision != -1) {
                    length = precision >> 16;
                    precision = (precision - kVarlenaHeader) & 0xffff;
                }
                break;
            case kBit:
            case kVarbit:
                length = precision;
                precision = -1;
                break;
            default:
                if (length == -1 && precision >= kVarlenaHeader) {
                    length = precision - kVarlenaHeader;
                    precision = -1;
                }
            }
            field.setLength(length);
            field.setPrecision(precision);
            record.append(field);
        }
        return record;
    }

    QVariant lastInsertId() const override {
        PGconn *connection = ServerConnectionOf(driver());
        if (!connection)
            return QVariant();
        PGresult *result = PQexec(connection, "SELECT lastval()");
        QVariant id;
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 && !PQgetisnull(result, 0, 0))
            id = QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
        PQclear(result);
        return id;
    }

    void detachFromResultSet() override { release(); }

private:
    // The connection to send on; null, with the driver's error, when it is not open.
    PGconn *ready() {
        const QSqlDriver *own = driver();
        PGconn *connection = ServerConnectionOf(own);
        if (!own || !own->isOpen() || own->isOpenError() || !connection) {
            setLastError(makeError(connection, "Unable to send query", nullptr));
            return nullptr;
        }
        return connection;
    }

    // Rows of a query of the driver's that were not all read are let go first, as the driver
    // itself lets them go when another statement is sent: libpq sends nothing while they wait.
    static void discardPending(PGconn *connection) {
        while (PGresult *pending = PQgetResult(connection))
            PQclear(pending);
    }

    bool take(PGconn *connection, PGresult *result) {
        m_result = result;
        setAt(QSql::BeforeFirstRow);
        switch (result ? PQresultStatus(result) : PGRES_FATAL_ERROR) {
        case PGRES_TUPLES_OK:
            setSelect(true);
            setActive(true);
            return true;
        case PGRES_COMMAND_OK:
            setSelect(false);
            setActive(true);
            return true;
        default:
            setSelect(false);
            setActive(false);
            setLastError(makeError(connection, "Unable to create query", result));
            return false;
        }
    }

    QVariant doubleOf(Oid type, const char *text, int length) const {
        if (type == kNumeric && numericalPrecisionPolicy() == QSql::HighPrecision)
            return QString::fromLatin1(text, length);
        bool ok = false;
        double number = QByteArray::fromRawData(text, length).toDouble(&ok);
        if (!ok) {
            if (qstricmp(text, "NaN") == 0)
                number = qQNaN();
            else if (qstricmp(text, "Infinity") == 0)
                number = qInf();
            else if (qstricmp(text, "-Infinity") == 0)
                number = -qInf();
            else
                return QVariant();
        }
        if (type == kNumeric) {
            if (numericalPrecisionPolicy() == QSql::LowPrecisionInt64)
                return QVariant(qlonglong(number));
            if (numericalPrecisionPolicy() == QSql::LowPrecisionInt32)
                return QVariant(int(number));
        }
        return number;
    }

    void release() {
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
        for (PGresult *more : m_more)
            PQclear(more);
        m_more.clear();
        setAt(QSql::BeforeFirstRow);
        setActive(false);
    }

    // Frees the statement kept prepared, on the session it was prepared on only. Inside a failed
    // transaction, where any statement sent fails, and while another query's rows are still
    // coming, which sending would cut off, it is left for the session's end.
    void letGo() {
        if (m_name.isEmpty())
            return;
        PGconn *connection = ServerConnectionOf(driver());
        if (connection && sessionOf(connection) == m_session && sessionFree(connection))
            deallocate(connection, m_name);
        m_name.clear();
        m_session = {};
    }

    const bool m_keptPrepared;
    QByteArray m_sql;
    QByteArray m_name;
    Session m_session;
    PGresult *m_result = nullptr;
    std::deque<PGresult *> m_more;
};

bool isServerDriver(const QSqlDriver *driver) {
    return driver && driver->dbmsType() == QSqlDriver::PostgreSQL && ServerConnectionOf(driver);
}
} // namespace

pg_conn *ServerConnectionOf(const QSqlDriver *driver) {
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return nullptr;
    const QVariant handle = driver->handle();
    // Qt names the type by the struct behind libpq's typedef.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

QSqlQuery ServerQuery(const QSqlDriver *driver, bool keptPrepared) {
    if (!isServerDriver(driver))
        return driver ? QSqlQuery(driver->createResult()) : QSqlQuery();
    return QSqlQuery(new LibpqResult(driver, keptPrepared));
}

QSqlQuery ServerQuery(const QSqlDatabase &db, bool keptPrepared) {
    return isServerDriver(db.driver()) ? ServerQuery(db.driver(), keptPrepared) : QSqlQuery(db);
}

bool IsServerQuery(const QSqlQuery &query) {
    return dynamic_cast<const LibpqResult *>(query.result()) != nullptr;
}
