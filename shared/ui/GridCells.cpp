#include "GridCells.h"

#include "DateText.h"
#include "HoursEdit.h"
#include "MoneyEdit.h"
#include "StoredDate.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <cmath>

// Money and hours are read and written by the rules of the money and hours boxes (MoneyEdit,
// HoursEdit), so a cell takes and shows what a box does, without the currency symbol.
namespace GridCells {
namespace {

// A moment a DateTime cell took as the database keeps it ("YYYY-MM-DD HH:MM:SS"): its day and
// time of day. Making a moment in local time (QDateTime) asks the system for its time zone every
// time, which for a list of a thousand moments cost more than reading them; so the cell shows the
// day and time as they are, and makes the QDateTime when code asks for the cell's value. Only a day
// on which the clocks do not change is kept so: there every time of day is one valid moment.
struct StoredMoment {
    QDate day;
    QTime time;
};

// Whether the clocks keep one offset from UTC all through the day. Asked once for each day, of the
// time zone the program started in.
bool steadyDay(const QDate &day) {
    static QHash<QDate, bool> known;
    const auto it = known.constFind(day);
    if (it != known.constEnd())
        return *it;
    if (known.size() > 4096)
        known.clear();
    const QDateTime start = day.startOfDay();
    const QDateTime end = day.addDays(1).startOfDay();
    const bool steady = start.isValid() && end.isValid() && start.time() == QTime(0, 0) &&
                        end.time() == QTime(0, 0) && start.offsetFromUtc() == end.offsetFromUtc();
    known.insert(day, steady);
    return steady;
}

int digits(QStringView text, qsizetype from, qsizetype count) {
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The text's moment kept as its day and time ("YYYY-MM-DD HH:MM:SS", a 'T' or seconds or not), as
// ReadStoredMoment reads it; nullopt for any other text and on a day the clocks change, which
// ReadStoredMoment then reads.
std::optional<StoredMoment> storedMoment(const QVariant &value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    const QStringView t(text);
    if ((t.size() != 16 && t.size() != 19) || t[4] != u'-' || t[7] != u'-' ||
        (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || (t.size() == 19 && t[16] != u':'))
        return std::nullopt;
    const int year = digits(t, 0, 4);
    const int month = digits(t, 5, 2);
    const int dayOfMonth = digits(t, 8, 2);
    const int hour = digits(t, 11, 2);
    const int minute = digits(t, 14, 2);
    const int second = t.size() == 19 ? digits(t, 17, 2) : 0;
    if (year < 0 || month < 0 || dayOfMonth < 0 || hour < 0 || hour > 23 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate day(year, month, dayOfMonth);
    const QTime time(hour, minute, second);
    if (!day.isValid() || !time.isValid() || !steadyDay(day))
        return std::nullopt;
    return StoredMoment{day, time};
}

bool isNumeric(GridType type) {
    return type == GridType::Money || type == GridType::Hours || type == GridType::Quantity ||
           type == GridType::Integer;
}

// Whether a quantity's whole part is within the column's largest (9,999,999 lets 9,999,999.99 in).
bool withinWholePart(const GridColumn &column, double quantity) {
    return std::trunc(quantity) <= double(column.maximum);
}

// Whether an amount's whole part is within the column's range (9,999,999 lets 9,999,999.99 in).
bool withinWholeRange(const GridColumn &column, Money amount) {
    const qint64 whole = amount.units() / Money::UnitsPerWhole;
    return whole >= column.minimum && whole <= column.maximum;
}

int moneyDecimals(const GridColumn &column) {
    return std::clamp(column.decimals, 0, 4);
}

// The locale with its grouping on (shown cells) or off (the editor's text).
QLocale grouping(QLocale locale, bool grouped) {
    locale.setNumberOptions(grouped ? locale.numberOptions() &
                                          ~QLocale::NumberOptions(QLocale::OmitGroupSeparator)
                                    : locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// The decimals needed to show `amount` exactly, at least `decimals`.
int exactDecimals(Money amount, int decimals) {
    int needed = 4;
    qint64 units = amount.units();
    while (needed > decimals && units % 10 == 0) {
        units /= 10;
        --needed;
    }
    return needed;
}

} // namespace

bool isStoredMoment(const QVariant &value) {
    return value.metaType() == QMetaType::fromType<StoredMoment>();
}

// The cell's moment, whichever way it holds one.
QDateTime momentOf(const QVariant &value) {
    if (!isStoredMoment(value))
        return value.toDateTime();
    const StoredMoment moment = value.value<StoredMoment>();
    return QDateTime(moment.day, moment.time);
}

QString displayText(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (column.type == GridType::Check)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isNull())
        return QString();
    switch (column.type) {
    case GridType::Money:
        return MoneyEdit::format(value.value<Money>(), moneyDecimals(column), false, grouping(locale, true));
    case GridType::Hours:
    case GridType::Quantity:
        return HoursEdit::format(value.toDouble(), grouping(locale, true));
    case GridType::Integer:
        return QString::number(value.toLongLong());
    case GridType::Date:
        return ShortDate(value.toDate(), locale);
    case GridType::DateTime:
        if (isStoredMoment(value)) {
            const StoredMoment moment = value.value<StoredMoment>();
            return ShortDate(moment.day, locale) + u' ' + TimeText(moment.time, locale);
        }
        return ShortDateTime(value.toDateTime(), locale);
    case GridType::Picture:
        return QString();
    default:
        return value.toString();
    }
}

// What the editor opens with: no grouping, and every decimal the value holds.
QString editText(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (value.isNull())
        return QString();
    switch (column.type) {
    case GridType::Money: {
        const Money amount = value.value<Money>();
        return MoneyEdit::format(amount, exactDecimals(amount, moneyDecimals(column)), false,
                                 grouping(locale, false));
    }
    case GridType::Hours:
    case GridType::Quantity:
        return HoursEdit::format(value.toDouble(), grouping(locale, false));
    default:
        return displayText(column, value, locale);
    }
}

// A value the window's code puts in a cell, converted to the column's type; what does not
// convert leaves the cell empty.
QVariant fromCode(const GridColumn &column, const QVariant &value) {
    if (value.isNull())
        return column.type == GridType::Check ? QVariant(false) : QVariant();
    switch (column.type) {
    case GridType::Money:
        if (value.metaType() == QMetaType::fromType<Money>())
            return value;
        return QVariant::fromValue(Money::fromSql(value));
    case GridType::Hours:
    case GridType::Quantity: {
        bool ok = false;
        const double hours = value.toDouble(&ok);
        return ok && std::isfinite(hours) ? QVariant(RoundHours(hours)) : QVariant();
    }
    case GridType::Integer: {
        bool ok = false;
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double number = value.toDouble();
            // 2^63 is the first double beyond the range.
            if (!std::isfinite(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
                return QVariant();
            return QVariant(qint64(number));
        }
        const qint64 number = value.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case GridType::Check:
        if (value.typeId() == QMetaType::QString)
            return QVariant(value.toString().trimmed() != u"0" && !value.toString().trimmed().isEmpty() &&
                            value.toString().compare(u"false", Qt::CaseInsensitive) != 0);
        return QVariant(value.toBool());
    case GridType::Text:
    case GridType::List:
        return QVariant(value.toString());
    case GridType::Date: {
        const QDate day = ReadStoredDate(value);
        return day.isValid() ? QVariant(day) : QVariant();
    }
    case GridType::DateTime: {
        if (isStoredMoment(value))
            return value;
        if (const std::optional<StoredMoment> stored = storedMoment(value))
            return QVariant::fromValue(*stored);
        const QDateTime moment = ReadStoredMoment(value);
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case GridType::Picture: {
        if (value.metaType() == QMetaType::fromType<QIcon>())
            return value.value<QIcon>().isNull() ? QVariant() : value;
        const QString file = value.toString();
        return file.isEmpty() ? QVariant() : QVariant::fromValue(QIcon(file));
    }
    }
    return QVariant();
}

// Text a user typed, as the column's value; nullopt when it does not read as one or is out of
// the column's range. Empty text empties the cell.
std::optional<QVariant> fromTyped(const GridColumn &column, const QString &typed, const QLocale &locale) {
    const QString text = typed.trimmed();
    if (column.type == GridType::Text) {
        if (column.maxLength > 0 && typed.size() > column.maxLength)
            return std::nullopt;
        return QVariant(typed);
    }
    if (text.isEmpty())
        return column.type == GridType::Check ? QVariant(false) : QVariant();
    switch (column.type) {
    case GridType::List:
        return std::nullopt; // the model matches it against the column's entries
    case GridType::Quantity: {
        const std::optional<double> quantity = HoursEdit::parse(text, column.allowNegative, locale);
        if (!quantity || !withinWholePart(column, *quantity))
            return std::nullopt;
        return QVariant(*quantity);
    }
    case GridType::Money: {
        const std::optional<Money> amount = MoneyEdit::parse(text, moneyDecimals(column), locale);
        if (!amount || (!column.allowNegative && *amount < Money()) || !withinWholeRange(column, *amount))
            return std::nullopt;
        return QVariant::fromValue(*amount);
    }
    case GridType::Hours: {
        const std::optional<double> hours = HoursEdit::parse(text, column.allowNegative, locale);
        return hours ? std::optional<QVariant>(QVariant(*hours)) : std::nullopt;
    }
    case GridType::Integer: {
        const std::optional<qint64> number = ParseWholeNumber(text, locale);
        if (!number || *number < column.minimum || *number > column.maximum)
            return std::nullopt;
        return QVariant(*number);
    }
    case GridType::Check:
        if (text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0)
            return QVariant(false);
        return std::nullopt;
    case GridType::Date: {
        const QDate day = ParseTypedDate(text, locale);
        return day.isValid() ? std::optional<QVariant>(QVariant(day)) : std::nullopt;
    }
    case GridType::DateTime: {
        // As the cell shows it, or as the database keeps it.
        QDateTime moment = locale.toDateTime(text, ShortDateFormat(locale) + u' ' + TimeFormat(locale));
        if (!moment.isValid())
            moment = ReadStoredMoment(text);
        return moment.isValid() ? std::optional<QVariant>(QVariant(moment)) : std::nullopt;
    }
    case GridType::Text:
    case GridType::Picture:
        break;
    }
    return std::nullopt;
}

// A typed (not text) value a user's edit gives, checked against the column's range.
std::optional<QVariant> fromUser(const GridColumn &column, const QVariant &value, const QLocale &locale) {
    if (value.typeId() == QMetaType::QString)
        return fromTyped(column, value.toString(), locale);
    if (value.isNull())
        return fromCode(column, value);
    switch (column.type) {
    case GridType::Money: {
        if (value.metaType() != QMetaType::fromType<Money>() && !value.canConvert<double>())
            return std::nullopt;
        const QVariant amount = fromCode(column, value);
        if ((!column.allowNegative && amount.value<Money>() < Money()) ||
            !withinWholeRange(column, amount.value<Money>()))
            return std::nullopt;
        return amount;
    }
    case GridType::Hours:
    case GridType::Quantity: {
        const QVariant hours = fromCode(column, value);
        if (hours.isNull() || (!column.allowNegative && hours.toDouble() < 0) ||
            (column.type == GridType::Quantity && !withinWholePart(column, hours.toDouble())))
            return std::nullopt;
        return hours;
    }
    case GridType::List:
        return value.toString().isEmpty() ? std::optional<QVariant>(QVariant()) : std::nullopt;
    case GridType::Integer: {
        const QVariant number = fromCode(column, value);
        if (number.isNull() || number.toLongLong() < column.minimum || number.toLongLong() > column.maximum)
            return std::nullopt;
        return number;
    }
    case GridType::Check:
    case GridType::Text:
    case GridType::Date:
    case GridType::DateTime:
    case GridType::Picture:
        return fromCode(column, value);
    }
    return std::nullopt;
}

Qt::Alignment alignment(const GridColumn &column) {
    if (isNumeric(column.type))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (column.type == GridType::Check || column.type == GridType::Picture)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace GridCells
