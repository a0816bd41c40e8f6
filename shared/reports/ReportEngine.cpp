#include "ReportEngine.h"

#include "Barcode.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DateText.h"
#include "Dialect.h"
#include "Globals.h"
#include "Money.h"
#include "ReportConnection.h"
#include "ReportQuery.h"
#include "SelectionFormula.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <cmath>
#include <kainjow/mustache.hpp>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

using Data = kainjow::mustache::data;

namespace {

// ------------------------------------------------------------------ values as text

// Up to four decimals, the precision money is kept in, without trailing zeros.
QString numberText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool isNumeric(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString valueText(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    if (value.typeId() == QMetaType::QByteArray)
        return {}; // pictures and other blobs have nothing to print as text
    return WithoutMarks(value.toString());
}

std::string utf8(const QString &text) {
    return text.toUtf8().toStdString();
}

// An empty value is false, so {{#Job.TravelerNotes}}...{{/Job.TravelerNotes}} shows only
// when there are notes.
Data valueData(const QString &text) {
    return text.isEmpty() ? Data(false) : Data(utf8(text));
}

// Puts value into object under a dotted path, making the objects on the way.
void setPath(Data &object, const QStringList &path, const Data &value) {
    Data *node = &object;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        Data &child = (*node)[utf8(path.at(i))];
        if (!child.is_object())
            child = Data(Data::type::object);
        node = &child;
    }
    (*node)[utf8(path.last())] = Data(value);
}

// ------------------------------------------------------------------ formatting helpers

Data formatter(std::function<std::optional<QString>(const QString &)> format) {
    return Data(kainjow::mustache::lambda2(
        [format](const std::string &text, const kainjow::mustache::renderer &render) -> std::string {
            const std::string rendered = render(text);
            const auto formatted = format(QString::fromStdString(rendered).trimmed());
            return formatted ? utf8(formatted->toHtmlEscaped()) : rendered;
        }));
}

std::optional<double> numberIn(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QDate> dateIn(const QString &text) {
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A stored moment ("YYYY-MM-DD HH:MM:SS", or a date alone, which is midnight).
std::optional<QDateTime> momentIn(const QString &text) {
    const auto day = dateIn(text);
    if (!day)
        return std::nullopt;
    const QTime time = text.size() > 10 ? QTime::fromString(text.mid(11, 8), Qt::ISODate) : QTime(0, 0);
    return time.isValid() ? std::optional<QDateTime>(QDateTime(*day, time)) : std::nullopt;
}

// Amounts reach only a reader who may see them (AmountsShown): otherwise {{#money}} prints nothing
// at all, not even what it holds, and {{#showmoney}} drops whole money columns with their headers.
void addFormatters(Data &top, bool amountsShown) {
    top.set("showmoney", Data(amountsShown));
    if (amountsShown) {
        // Amounts round by the one rule money has everywhere (Money), on the value's decimal
        // text: 2.675 prints 2.68 as it does on screen.
        top.set("money", formatter([](const QString &text) -> std::optional<QString> {
                    const auto amount = Money::parse(text, QLocale::c(), QStringLiteral("$"));
                    if (!amount)
                        return std::nullopt;
                    return amount->formatNumber(2);
                }));
        // A price each at the four places prices are kept in, as the windows show them.
        top.set("price", formatter([](const QString &text) -> std::optional<QString> {
                    const auto amount = Money::parse(text, QLocale::c(), QStringLiteral("$"));
                    if (!amount)
                        return std::nullopt;
                    return amount->formatNumber(4);
                }));
        // The same with the currency symbol, for an amount that stands where the reader does
        // not expect money (a contractor's amount among hours).
        top.set("currency", formatter([](const QString &text) -> std::optional<QString> {
                    const auto amount = Money::parse(text, QLocale::c(), QStringLiteral("$"));
                    if (!amount)
                        return std::nullopt;
                    return amount->format(CurrencySymbol.isEmpty() ? QLocale().currencySymbol() : CurrencySymbol, 2);
                }));
    } else {
        const Data nothing(kainjow::mustache::lambda([](const std::string &) { return std::string(); }));
        top.set("money", nothing);
        top.set("price", nothing);
        top.set("currency", nothing);
    }
    top.set("hours", formatter([](const QString &text) -> std::optional<QString> {
                const auto v = numberIn(text);
                return v ? std::optional<QString>(QString::number(RoundHours(*v), 'f', 2)) : std::nullopt;
            }));
    // Dates read as everywhere else in the system (DateText.h): the short date with a four-digit
    // year in tables, the long date where a printout spells a date out.
    top.set("date", formatter([](const QString &text) -> std::optional<QString> {
                const auto d = dateIn(text);
                return d ? std::optional<QString>(ShortDate(*d)) : std::nullopt;
            }));
    top.set("datetime", formatter([](const QString &text) -> std::optional<QString> {
                const auto moment = momentIn(text);
                return moment ? std::optional<QString>(ShortDateTime(*moment)) : std::nullopt;
            }));
    top.set("longdate", formatter([](const QString &text) -> std::optional<QString> {
                const auto d = dateIn(text);
                return d ? std::optional<QString>(LongDate(*d)) : std::nullopt;
            }));
}

// ------------------------------------------------------------------ rows to mustache data

struct Column {
    QString name;
    QStringList path;
};

// Totals of the numeric columns over a run of rows; a column with any text in it has none.
// Whole numbers add up exactly; other numbers add up as Money does (to a ten-thousandth),
// so a total of amounts is exactly the sum of the amounts as printed to four places.
class Totals {
public:
    explicit Totals(qsizetype columns)
        : m_sum(columns, Money()), m_whole(columns, 0), m_state(columns, Empty) {}

    void add(const QList<QVariant> &row) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            if (v.isNull() || m_state[c] == Text)
                continue;
            if (!isNumeric(v)) {
                m_state[c] = Text;
                continue;
            }
            if (v.typeId() == QMetaType::Double) {
                m_sum[c] += Money::fromDouble(v.toDouble());
                m_state[c] = Number;
            } else {
                m_whole[c] += v.toLongLong();
                if (m_state[c] == Empty)
                    m_state[c] = Whole;
            }
        }
    }

    // A column without a value here totals 0, so that a group's total never falls back to
    // the report's total of the same name.
    Data data(const QList<Column> &columns) const {
        Data sums(Data::type::object);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (m_state.at(c) == Text)
                continue;
            QString text;
            if (m_state.at(c) == Number) {
                const Money whole = Money::fromDouble(double(m_whole.at(c)));
                text = numberText(m_sum.at(c) + whole);
            } else {
                text = QString::number(m_whole.at(c));
            }
            setPath(sums, columns.at(c).path, Data(utf8(text)));
        }
        return sums;
    }

private:
    static QString numberText(Money value) {
        QString text = value.toString(4);
        while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }

    enum State { Empty, Whole, Number, Text };
    QList<Money> m_sum;
    QList<qint64> m_whole;
    QList<State> m_state;
};

class BarcodeImages {
public:
    // The HTML for a barcode of text: an image resource of the document, or the text
    // itself when Code 39 cannot carry it.
    QString html(const QString &text) {
        auto it = m_index.constFind(text);
        if (it == m_index.cend()) {
            const QImage image = Code39Image(text, kModulePixels, kHeightModules);
            qsizetype index = -1;
            if (!image.isNull()) {
                index = m_images.size();
                m_images.append({QStringLiteral("barcode:%1").arg(index), image});
            }
            it = m_index.insert(text, index);
        }
        if (*it < 0)
            return text.toHtmlEscaped();
        const auto &[name, image] = m_images.at(*it);
        // A narrow bar of 1.5 layout pixels is 0.4 mm on paper: big enough for a worn
        // traveler to scan from arm's length, small enough to fit a badge.
        return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
            .arg(name)
            .arg(qRound(image.width() * kLayoutPixelsPerModule / kModulePixels))
            .arg(qRound(image.height() * kLayoutPixelsPerModule / kModulePixels));
    }

    const QList<QPair<QString, QImage>> &images() const { return m_images; }

private:
    static constexpr int kModulePixels = 4;
    static constexpr double kLayoutPixelsPerModule = 1.5;
    static constexpr int kHeightModules = 36;
    QHash<QString, qsizetype> m_index;
    QList<QPair<QString, QImage>> m_images;
};

// The flags a row of a list carries, each only when the layout names it: a long list
// pays for every one.
struct RowFlags {
    bool index = false, first = false, last = false, odd = false, even = false, lineend = false;

    explicit RowFlags(const QString &layout) {
        const auto names = [&layout](const char *name) {
            return layout.contains(QRegularExpression(
                QStringLiteral("\\{\\{\\s*[#^/]?\\s*%1\\s*\\}\\}").arg(QLatin1String(name))));
        };
        index = names("index");
        first = names("first");
        last = names("last");
        odd = names("odd");
        even = names("even");
        lineend = names("lineend");
    }
};

Data flagged(Data row, qsizetype index, qsizetype count, int columns, const RowFlags &flags) {
    if (flags.index)
        row["index"] = Data(std::to_string(index + 1));
    if (flags.first)
        row["first"] = Data(index == 0);
    if (flags.last)
        row["last"] = Data(index + 1 == count);
    if (flags.odd)
        row["odd"] = Data(index % 2 == 0);
    if (flags.even)
        row["even"] = Data(index % 2 == 1);
    // where a line of labels starts is how a report is cut into blocks: always there
    row["linestart"] = Data(index % columns == 0);
    if (flags.lineend)
        row["lineend"] = Data(index % columns == columns - 1 || index + 1 == count);
    return row;
}

// The rows from..to as a list; with take, the rows are moved into it, not copied.
Data listOf(std::vector<Data> &rows, qsizetype from, qsizetype to, int columns, const RowFlags &flags,
            bool take) {
    Data list(Data::type::list);
    // The list object is ours and not const: moving rows into it saves a deep copy of each
    // row, which the data type's own push_back would make.
    auto &items = const_cast<kainjow::mustache::basic_list<std::string> &>(list.list_value());
    items.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i) {
        Data &row = rows.at(size_t(i));
        items.push_back(flagged(take ? std::move(row) : row, i - from, to - from, columns, flags));
    }
    return list;
}

QString companyName(const QSqlDatabase &db) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT CompanyName FROM SystemSettings LIMIT 1")) && q.next())
        return q.value(0).toString();
    return {};
}

// ------------------------------------------------------------------ the query

ReportError loadError(const QString &detail) {
    return {ReportCode::UnableToLoad, detail};
}

// A database that is busy, locked, unreadable or damaged is the database's fault; any other
// refusal (syntax, an unknown table or column, several statements) is the report's.
ReportError queryError(const QSqlError &error) {
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return {ReportCode::DatabaseError, error.text()};
    default:
        return loadError(QStringLiteral("query: %1").arg(error.text()));
    }
}

// Whether the prepared statement is one that only reads. SQLite says so of its own
// statements; a statement this cannot tell about counts as writing.
bool statementOnlyReads(const QSqlQuery &query) {
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return statement && sqlite3_stmt_readonly(statement) != 0;
}

// The same for PostgreSQL, by its SQL state: a write refused by the read-only transaction
// is the report's, like any statement the server cannot run.
ReportError serverQueryError(const QSqlError &error) {
    if (ClassifyDatabaseError(error) != DatabaseFailure::Other ||
        (error.type() == QSqlError::ConnectionError && error.nativeErrorCode().isEmpty()))
        return {ReportCode::DatabaseError, error.text()};
    if (error.nativeErrorCode() == QLatin1String("25006"))
        return loadError(QStringLiteral("query: a report may only read"));
    return loadError(QStringLiteral("query: %1").arg(error.text()));
}

struct QueryRows {
    QList<Column> columns;
    QList<QList<QVariant>> values;
};

// Runs the prepared, bound query and reads every row of it.
std::variant<QueryRows, ReportError> readRows(QSqlQuery &query, ReportError (*failed)(const QSqlError &)) {
    if (!query.exec())
        return failed(query.lastError());
    QueryRows rows;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns.append({record.fieldName(i), record.fieldName(i).split(QLatin1Char('.'))});
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(rows.columns.size());
        for (int i = 0; i < rows.columns.size(); ++i)
            row.append(query.value(i));
        rows.values.append(row);
    }
    if (query.lastError().isValid())
        return ReportError{ReportCode::DatabaseError, query.lastError().text()};
    return rows;
}

void bindSelection(QSqlQuery &query, const QVariantList &values, qsizetype uses) {
    for (qsizetype i = 0; i < uses; ++i)
        for (const QVariant &value : values)
            query.addBindValue(value);
}

// SQLite tells of each prepared statement whether it writes, so one that does is never run.
std::variant<QueryRows, ReportError> runOnSqlite(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return queryError(query.lastError());
    if (!statementOnlyReads(query))
        return loadError(QStringLiteral("query: a report may only read"));
    bindSelection(query, values, uses);
    return readRows(query, queryError);
}

// PostgreSQL cannot tell that beforehand; the query runs in a read-only transaction of the
// report's own read-only session, which the server refuses any write, and is always rolled back.
std::variant<QueryRows, ReportError> runOnServer(const QSqlDatabase &db, const QString &sql,
                                                 const QVariantList &values, qsizetype uses) {
    std::variant<QueryRows, ReportError> result = QueryRows{};
    QSqlQuery control(db);
    // Kept until the transaction has ended: the driver's prepared statement is the session's,
    // and dropping it inside a failed transaction would itself fail and leave it behind.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!control.exec(QStringLiteral("BEGIN READ ONLY")))
        return serverQueryError(control.lastError());
    {
        // The client's own bound too, for a server that stops answering.
        StatementDeadline deadline(db);
        if (query.prepare(sql)) {
            bindSelection(query, values, uses);
            result = readRows(query, serverQueryError);
        } else {
            result = serverQueryError(query.lastError());
        }
    }
    query.finish();
    if (!control.exec(QStringLiteral("ROLLBACK")) && !std::holds_alternative<ReportError>(result))
        result = ReportError{ReportCode::DatabaseError, control.lastError().text()};
    return result;
}

std::variant<QStringList, ReportError> allowedFields(const QSqlDatabase &db, const QStringList &fields) {
    QStringList allowed;
    for (const QString &field : fields) {
        if (!field.endsWith(QLatin1String(".*"))) {
            allowed.append(field);
            continue;
        }
        const QString table = field.chopped(2);
        const QSqlRecord record = TableRecord(db, table);
        if (record.isEmpty())
            return loadError(QStringLiteral("[fields]: there is no table %1").arg(table));
        for (int i = 0; i < record.count(); ++i)
            allowed.append(table + QLatin1Char('.') + record.fieldName(i));
    }
    return allowed;
}

qsizetype columnIndex(const QList<Column> &columns, const QString &name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool sameGroup(const QList<QVariant> &a, const QList<QVariant> &b, const QList<qsizetype> &keys) {
    for (const qsizetype k : keys)
        if (a.at(k) != b.at(k))
            return false;
    return true;
}

} // namespace

// ------------------------------------------------------------------ running a report

ReportRun RunReport(const ReportDefinition &report, const QString &formula) {
    const QSqlDatabase db = MainDatabase();
    if (!db.isOpen())
        return ReportError{ReportCode::DatabaseError, QStringLiteral("the database is not open")};

    auto allowed = allowedFields(db, report.fields);
    if (auto *error = std::get_if<ReportError>(&allowed))
        return *error;
    const auto translated = TranslateFormula(formula, std::get<QStringList>(allowed));
    if (const auto *error = std::get_if<FormulaError>(&translated))
        return ReportError{
            ReportCode::FormulaError,
            error->position >= 0
                ? QStringLiteral("%1 (at character %2)").arg(error->message).arg(error->position + 1)
                : error->message};
    const SqlCondition &condition = std::get<SqlCondition>(translated);

    // The query is checked again here, as the definition may not come from a file; the engine is
    // given the one statement the check read.
    const auto checked = CheckReportQuery(report.query);
    if (const auto *problem = std::get_if<QString>(&checked))
        return loadError(QStringLiteral("query: %1").arg(*problem));
    QString sql = std::get<ReportQuery>(checked).statement;
    const qsizetype uses = sql.count(QLatin1String("{selection}"));
    sql.replace(QLatin1String("{selection}"), QLatin1Char('(') + condition.clause + QLatin1Char(')'));
    std::variant<QueryRows, ReportError> ran = QueryRows{};
    {
        ReportConnection connection(db);
        QString why;
        if (!connection.open(std::get<ReportQuery>(checked).names, &why))
            return ReportError{ReportCode::DatabaseError, why};
        const QSqlDatabase reportDb = connection.database();
        ran = EngineOf(db) == Engine::PostgreSQL ? runOnServer(reportDb, sql, condition.values, uses)
                                                 : runOnSqlite(reportDb, sql, condition.values, uses);
    }
    if (auto *error = std::get_if<ReportError>(&ran))
        return *error;
    // The rows, their values and the filled-in data are let go of once the HTML is made, and
    // the HTML in each form once the next is made: a long list holds one of them at a time.
    BarcodeImages barcodes;
    std::string html;
    {
        const QList<Column> columns = std::move(std::get<QueryRows>(ran).columns);
        const QList<QList<QVariant>> values = std::move(std::get<QueryRows>(ran).values);

        QList<qsizetype> groupKeys;
        for (const QString &name : report.groupBy) {
            const qsizetype i = columnIndex(columns, name);
            if (i < 0)
                return loadError(QStringLiteral("[group]: the query has no column %1").arg(name));
            groupKeys.append(i);
        }
        // Barcodes are made only for the columns the layout asks for.
        static const QRegularExpression barcodeTag(
            QStringLiteral("barcode\\.([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*)"));
        QList<qsizetype> barcodeColumns;
        for (auto it = barcodeTag.globalMatch(report.layout); it.hasNext();) {
            const QString name = it.next().captured(1);
            const qsizetype i = columnIndex(columns, name);
            if (i < 0)
                return loadError(
                    QStringLiteral("[layout]: barcode.%1 names no column of the query").arg(name));
            if (!barcodeColumns.contains(i))
                barcodeColumns.append(i);
        }

        std::vector<Data> rows;
        rows.reserve(size_t(values.size()));
        Totals totals(columns.size());
        for (const QList<QVariant> &row : values) {
            Data data(Data::type::object);
            for (qsizetype c = 0; c < columns.size(); ++c)
                setPath(data, columns.at(c).path, valueData(valueText(row.at(c))));
            for (const qsizetype c : barcodeColumns) {
                const QString text = valueText(row.at(c));
                setPath(data, QStringList{QStringLiteral("barcode")} + columns.at(c).path,
                        text.isEmpty() ? Data(false) : Data(utf8(barcodes.html(text))));
            }
            rows.push_back(std::move(data));
            totals.add(row);
        }

        // Rows are copied into groups only for a layout that has groups: a long list would
        // otherwise be built twice.
        static const QRegularExpression groupsTag(QStringLiteral("\\{\\{\\s*[#^/]\\s*groups\\s*\\}\\}"));
        const bool usesGroups = groupsTag.match(report.layout).hasMatch();
        const RowFlags flags(report.layout);
        Data top(Data::type::object);
        Data &groups = top["groups"];
        groups = Data(Data::type::list);
        const qsizetype rowCount = values.size();
        for (qsizetype from = 0, index = 0; usesGroups && from < rowCount; ++index) {
            qsizetype to = from + 1;
            while (to < rowCount && sameGroup(values.at(from), values.at(to), groupKeys))
                ++to;
            Totals groupTotals(columns.size());
            for (qsizetype i = from; i < to; ++i)
                groupTotals.add(values.at(i));
            Data group = rows.at(size_t(from));
            group["rows"] = listOf(rows, from, to, report.columns, flags, false);
            group.set("count", utf8(QString::number(to - from)));
            group.set("index", utf8(QString::number(index + 1)));
            group.set("first", Data(index == 0));
            group.set("last", Data(to == rowCount));
            group.set("newpage", Data(report.groupNewPage && index > 0));
            group["sum"] = groupTotals.data(columns);
            groups.push_back(group);
            from = to;
        }

        top.set("title", utf8(report.title));
        top.set("printed", utf8(ShortDateTime(QDateTime::currentDateTime())));
        top.set("company", utf8(companyName(db)));
        top.set("count", utf8(QString::number(rowCount)));
        top["rows"] = listOf(rows, 0, rowCount, report.columns, flags, true);
        top["sum"] = totals.data(columns);
        addFormatters(top, AmountsShown());

        kainjow::mustache::mustache layout(utf8(MarkLayout(report.layout)));
        html = layout.render(top);
        if (!layout.is_valid())
            return loadError(
                QStringLiteral("layout: %1").arg(QString::fromStdString(layout.error_message())));
    }
    QString text = QString::fromStdString(html);
    html = std::string();
    SplitLayout blocks = SplitReportLayout(text);
    text = QString();
    return std::make_unique<RenderedReport>(report, std::move(blocks), barcodes.images());
}

ReportRun RunReport(const QString &fileName, const QString &formula) {
    ReportLoad loaded = LoadReport(fileName);
    if (auto *error = std::get_if<ReportError>(&loaded))
        return *error;
    return RunReport(std::get<ReportDefinition>(loaded), formula);
}
