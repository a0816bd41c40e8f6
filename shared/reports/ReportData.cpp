#include "ReportData.h"

#include "DateText.h"
#include "Globals.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace ReportFill {

namespace {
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

// A section that reads its text as read does and prints the value with print; text that reads as
// nothing is left as it stands.
template <class Read, class Print> Format readAndPrint(Read read, Print print) {
    return [read, print](const QString &text) -> std::optional<QString> {
        const auto value = read(text);
        return value ? std::optional<QString>(print(*value)) : std::nullopt;
    };
}

std::optional<Money> amountIn(const QString &text) {
    return Money::parse(text, QLocale::c(), QStringLiteral("$"));
}

} // namespace

// ------------------------------------------------------------------ values as text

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

// What each formatting section does to the text inside it, by its name (amounts go only to a reader
// who may see them: addFormatters); null for a name that is no formatting section.
Format formatNamed(const std::string &name) {
    // Amounts round by the one rule money has everywhere (Money), on the value's decimal
    // text: 2.675 prints 2.68 as it does on screen.
    if (name == "money")
        return readAndPrint(amountIn, [](const Money &amount) { return amount.formatNumber(2); });
    // A price each at the four places prices are kept in, as the windows show them.
    if (name == "price")
        return readAndPrint(amountIn, [](const Money &amount) { return amount.formatNumber(4); });
    // The same with the currency symbol, for an amount that stands where the reader does
    // not expect money (a contractor's amount among hours).
    if (name == "currency")
        return readAndPrint(amountIn, [](const Money &amount) {
            return amount.format(CurrencySymbol.isEmpty() ? QLocale().currencySymbol() : CurrencySymbol, 2);
        });
    if (name == "hours")
        return readAndPrint(numberIn,
                            [](double hours) { return QString::number(RoundHours(hours), 'f', 2); });
    // Dates read as everywhere else in the system (DateText.h): the short date with a four-digit
    // year in tables, the long date where a printout spells a date out.
    if (name == "date")
        return readAndPrint(dateIn, [](const QDate &day) { return ShortDate(day); });
    if (name == "datetime")
        return readAndPrint(momentIn, [](const QDateTime &moment) { return ShortDateTime(moment); });
    if (name == "longdate")
        return readAndPrint(dateIn, [](const QDate &day) { return LongDate(day); });
    return {};
}

bool isAmountFormat(const std::string &name) {
    return name == "money" || name == "price" || name == "currency";
}

const char *const kFormatNames[] = {"money", "price", "currency", "hours", "date", "datetime", "longdate"};

// Amounts reach only a reader who may see them (AmountsShown): otherwise {{#money}} prints nothing
// at all, not even what it holds, and {{#showmoney}} drops whole money columns with their headers.
void addFormatters(Data &top, bool amountsShown) {
    top.set("showmoney", Data(amountsShown));
    const Data nothing(kainjow::mustache::lambda([](const std::string &) { return std::string(); }));
    for (const char *name : kFormatNames)
        top.set(name, isAmountFormat(name) && !amountsShown ? nothing : formatter(formatNamed(name)));
}

// The barcode columns of a row, as the layout names them ({{{barcode.X}}}), for the template engine.
void addBarcodes(Data &data, const QList<Column> &columns, const QList<QVariant> &row,
                 const QList<qsizetype> &barcodeColumns, BarcodeImages &barcodes) {
    for (const qsizetype c : barcodeColumns)
        setBarcode(data, columns.at(c), valueText(row.at(c)), barcodes);
}

void setBarcode(Data &data, const Column &column, const QString &text, BarcodeImages &barcodes) {
    setPath(data, QStringList{QStringLiteral("barcode")} + column.path,
            text.isEmpty() ? Data(false) : Data(utf8(barcodes.html(text))));
}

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

} // namespace ReportFill
