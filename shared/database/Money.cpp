#include "Money.h"

#include <QChar>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max();

constexpr qint64 powerOfTen(int exponent) {
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The magnitude of digits x 10^shift (digits are ASCII '0'-'9'), rounded half up to a whole number;
// callers apply the sign, which makes it half away from zero. nullopt past what qint64 holds.
// Only the first dropped digit decides the rounding: the dropped digits make at least a half exactly when
// that digit is 5 or more.
std::optional<qint64> scaleDigits(std::string_view digits, qint64 shift) {
    // Zero stays zero however far it is shifted; the loop below would only count the shift out.
    if (digits.find_first_not_of('0') == std::string_view::npos)
        return 0;
    const qint64 length = qint64(digits.size());
    const qint64 kept = length + shift;
    if (kept < 0)
        return 0;
    qint64 result = 0;
    for (qint64 i = 0; i < kept; ++i) {
        const int digit = i < length ? digits[size_t(i)] - '0' : 0;
        if (result == 0 && digit == 0)
            continue; // leading zeros, however many, change nothing
        if (__builtin_mul_overflow(result, qint64(10), &result) ||
            __builtin_add_overflow(result, qint64(digit), &result))
            return std::nullopt;
    }
    if (kept < length && digits[size_t(kept)] >= '5' && __builtin_add_overflow(result, qint64(1), &result))
        return std::nullopt;
    return result;
}

// A double as the decimal text it prints as: +/- digits x 10^exponent, from the shortest form that reads
// back as the same double. Rounding that text, rather than the binary value, gives what a user expects
// from the number they see.
struct DecimalText {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

std::optional<DecimalText> decimalText(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return std::nullopt;
    DecimalText decimal;
    const char *p = buffer;
    if (p != end && *p == '-') {
        decimal.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits.push_back(*p);
        if (afterPoint)
            ++fractionDigits;
    }
    int exponent = 0;
    if (p != end) {
        ++p; // 'e'
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    decimal.exponent = exponent - fractionDigits;
    return decimal;
}

// value x 10^decimals rounded half away from zero to a whole number.
std::optional<qint64> roundScaled(double value, int decimals) {
    const std::optional<DecimalText> decimal = decimalText(value);
    if (!decimal)
        return std::nullopt;
    const std::optional<qint64> magnitude =
        scaleDigits(decimal->digits, qint64(decimal->exponent) + decimals);
    if (!magnitude)
        return std::nullopt;
    return decimal->negative ? -*magnitude : *magnitude;
}

// An amount cut to the decimals shown, ready to be written out.
struct Shown {
    bool negative = false;
    quint64 whole = 0;
    quint64 fraction = 0;
    int decimals = 0;
};

Shown shown(qint64 units, int decimals) {
    Shown result;
    result.decimals = std::clamp(decimals, 0, 4);
    const quint64 step = quint64(powerOfTen(4 - result.decimals));
    const quint64 magnitude = units < 0 ? 0 - quint64(units) : quint64(units);
    const quint64 rounded = magnitude / step + (magnitude % step >= step - magnitude % step ? 1 : 0);
    // An amount that rounds to zero is shown without a sign.
    result.negative = units < 0 && rounded != 0;
    const quint64 scale = quint64(powerOfTen(result.decimals));
    result.whole = rounded / scale;
    result.fraction = rounded % scale;
    return result;
}

int decimalDigitCount(quint64 value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// What writing an amount's digits takes of a locale, read once for the locale last used: a grid of
// amounts asked the locale for each of them, which cost more than the digits.
struct DigitForm {
    QLocale locale{QLocale::c()};
    QLocale ungrouped{QLocale::c()};
    QString decimalPoint;
    QString zero;
    QString negativeSign;
    bool asciiDigits = false; // the locale writes 0 to 9 as they are
    bool known = false;
};

const DigitForm &digitForm(const QLocale &locale) {
    thread_local DigitForm form;
    if (!form.known || form.locale != locale) {
        form.locale = locale;
        form.ungrouped = locale;
        form.ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        form.decimalPoint = locale.decimalPoint();
        form.zero = locale.zeroDigit();
        form.negativeSign = locale.negativeSign();
        form.asciiDigits = form.zero == u"0" && form.ungrouped.toString(qulonglong(1234567890)) == u"1234567890";
        form.known = true;
    }
    return form;
}

// The shown amount's digits in the locale's form, without sign or symbol.
QString localeDigits(const Shown &amount, const QLocale &locale) {
    const DigitForm &form = digitForm(locale);
    // Below a thousand no locale groups the digits.
    QString number = form.asciiDigits && amount.whole < 1000 ? QString::number(amount.whole)
                                                              : locale.toString(qulonglong(amount.whole));
    if (amount.decimals > 0) {
        number += form.decimalPoint;
        for (int i = decimalDigitCount(amount.fraction); i < amount.decimals; ++i)
            number += form.zero;
        number += form.asciiDigits ? QString::number(amount.fraction) : form.ungrouped.toString(qulonglong(amount.fraction));
    }
    return number;
}

// How many digits the locale puts in the group next to the decimal point (primary) and in the groups
// before it (secondary): 3 and 3 mostly, 3 and 2 in India.
struct GroupSizes {
    qsizetype primary = 3;
    qsizetype secondary = 3;
};

GroupSizes groupSizes(const QLocale &locale) {
    const QString group = locale.groupSeparator();
    if (group.isEmpty())
        return {};
    QLocale grouped(locale);
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
    const QStringList parts = grouped.toString(qlonglong(1234567890123)).split(group);
    if (parts.size() < 3)
        return {};
    return {parts.at(parts.size() - 1).size(), parts.at(parts.size() - 2).size()};
}

// Whether the digit runs of a number's whole part, split at its group separators, are groups of the
// locale: the run before the decimal point primary-sized, the ones before it secondary-sized, the first
// no longer than a secondary group.
bool groupsFit(const std::vector<qsizetype> &runs, const QLocale &locale) {
    if (runs.size() < 2)
        return true;
    const GroupSizes sizes = groupSizes(locale);
    if (runs.back() != sizes.primary || runs.front() > sizes.secondary)
        return false;
    return std::all_of(runs.begin() + 1, runs.end() - 1,
                       [&](qsizetype run) { return run == sizes.secondary; });
}

bool isMinus(QStringView text, const QString &localeMinus, qsizetype *length) {
    if (text.startsWith(u'-') || text.startsWith(QChar(0x2212))) {
        *length = 1;
        return true;
    }
    if (!localeMinus.isEmpty() && text.startsWith(localeMinus)) {
        *length = localeMinus.size();
        return true;
    }
    return false;
}

int digitOf(QChar c) {
    return c.isDigit() ? c.digitValue() : -1;
}

} // namespace

std::optional<Money> Money::tryFromDouble(double value) {
    const std::optional<qint64> units = roundScaled(value, 4);
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

Money Money::fromDouble(double value) {
    return tryFromDouble(value).value_or(Money());
}

std::optional<Money> Money::parse(QStringView text, const QLocale &locale, const QString &currencySymbol,
                                  int decimals) {
    decimals = std::clamp(decimals, 0, 4);
    const QString symbol = currencySymbol.isEmpty() ? locale.currencySymbol() : currencySymbol;
    const QString localeMinus = locale.negativeSign();
    QStringView s = text.trimmed();

    bool negative = false;
    bool signSeen = false;
    if (s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        signSeen = true;
        s = s.sliced(1, s.size() - 2).trimmed();
    }
    // In front: at most one sign and one symbol, in either order ("-$12", "$-12").
    bool symbolSeen = false;
    for (;;) {
        qsizetype length = 0;
        if (!signSeen && isMinus(s, localeMinus, &length)) {
            negative = true;
        } else if (!signSeen && s.startsWith(u'+')) {
            length = 1;
        } else if (!symbolSeen && !symbol.isEmpty() && s.startsWith(symbol, Qt::CaseInsensitive)) {
            symbolSeen = true;
            s = s.sliced(symbol.size()).trimmed();
            continue;
        } else {
            break;
        }
        signSeen = true;
        s = s.sliced(length).trimmed();
    }
    if (!symbolSeen && !symbol.isEmpty() && s.endsWith(symbol, Qt::CaseInsensitive))
        s = s.chopped(symbol.size()).trimmed();

    const QString decimalPoint = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // People type an ordinary space for a locale that groups with a no-break one.
    const bool groupIsSpace = group.size() == 1 && group.at(0).isSpace();
    // '.' is always taken as a decimal point (the keypad key), except in a locale that groups with it
    // when the text shows it is grouping: the locale's own decimal point is there, or there are several.
    const bool dotGroups = group == u"." && (s.contains(decimalPoint) || s.count(u'.') > 1);

    std::string digits;
    digits.reserve(size_t(s.size()));
    int fractionDigits = 0;
    bool inFraction = false;
    // The whole part's digits between group separators, the last run still counting.
    std::vector<qsizetype> runs{0};
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (const int digit = digitOf(c); digit >= 0) {
            digits.push_back(char('0' + digit));
            if (inFraction)
                ++fractionDigits;
            else
                ++runs.back();
            ++i;
            continue;
        }
        if (inFraction)
            return std::nullopt;
        const QStringView rest = s.sliced(i);
        if (!decimalPoint.isEmpty() && rest.startsWith(decimalPoint)) {
            inFraction = true;
            i += decimalPoint.size();
            continue;
        }
        if (c == u'.' && !dotGroups) {
            inFraction = true;
            ++i;
            continue;
        }
        qsizetype groupLength = 0;
        if (!group.isEmpty() && rest.startsWith(group))
            groupLength = group.size();
        else if (groupIsSpace && c.isSpace())
            groupLength = 1;
        // A group separator stands only between two digits before the decimal point.
        const bool afterDigit = i > 0 && digitOf(s[i - 1]) >= 0;
        const bool beforeDigit = i + groupLength < s.size() && digitOf(s[i + groupLength]) >= 0;
        if (groupLength == 0 || !afterDigit || !beforeDigit)
            return std::nullopt;
        runs.push_back(0);
        i += groupLength;
    }
    if (digits.empty() || !groupsFit(runs, locale))
        return std::nullopt;

    // Rounded once, to the decimals asked for, then counted in ten-thousandths.
    std::optional<qint64> magnitude = scaleDigits(digits, decimals - qint64(fractionDigits));
    if (!magnitude || __builtin_mul_overflow(*magnitude, powerOfTen(4 - decimals), &*magnitude))
        return std::nullopt;
    return fromUnits(negative ? -*magnitude : *magnitude);
}

Money Money::fromSql(const QVariant &value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        qint64 units = value.toLongLong(&ok);
        if (!ok || __builtin_mul_overflow(units, UnitsPerWhole, &units))
            return {};
        return fromUnits(units);
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Text in a REAL column is SQLite's own number text: '.' decimal point, maybe an exponent.
        const QString text = value.toString().trimmed();
        if (const std::optional<Money> exact = parse(text, QLocale::c(), QString()))
            return *exact;
        bool ok = false;
        const double number = QLocale::c().toDouble(text, &ok);
        return ok ? fromDouble(number) : Money();
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? fromDouble(number) : Money();
    }
    }
}

QVariant Money::toSql() const {
    // Dividing the exact unit count gives the double nearest to the 4-decimal amount.
    return QVariant(toDouble());
}

double Money::toDouble() const {
    return double(m_units) / double(UnitsPerWhole);
}

QString Money::toString(int decimals) const {
    const Shown amount = shown(m_units, decimals);
    QString text;
    if (amount.negative)
        text += u'-';
    text += QString::number(amount.whole);
    if (amount.decimals > 0) {
        text += u'.';
        text += QString::number(amount.fraction).rightJustified(amount.decimals, u'0');
    }
    return text;
}

Money Money::rounded(int decimals) const {
    const qint64 step = powerOfTen(4 - std::clamp(decimals, 0, 4));
    const qint64 remainder = m_units % step; // carries the amount's sign
    qint64 units = m_units - remainder;
    const qint64 remainderSize = remainder < 0 ? -remainder : remainder;
    // Away from zero from the half on, as shown; at the very ends of the range, where that step does
    // not fit, the amount stays cut toward zero.
    if (remainderSize >= step - remainderSize && remainder != 0) {
        qint64 away = units;
        if (!__builtin_add_overflow(units, remainder < 0 ? -step : step, &away))
            units = away;
    }
    return fromUnits(units);
}

QString Money::formatNumber(int decimals, const QLocale &locale) const {
    const Shown amount = shown(m_units, decimals);
    return amount.negative ? digitForm(locale).negativeSign + localeDigits(amount, locale)
                           : localeDigits(amount, locale);
}

QString Money::format(const QString &currencySymbol, int decimals, const QLocale &locale) const {
    const Shown amount = shown(m_units, decimals);
    const QString number = localeDigits(amount, locale);

    const QString symbol = currencySymbol.isEmpty() ? locale.currencySymbol() : currencySymbol;
    QString text;
    if (locale.language() == QLocale::C) {
        // The C locale puts the symbol behind ("1$"); nobody writes money that way here.
        text = symbol + number;
    } else {
        // Where the symbol goes, and with what spacing, is the locale's; learn it from the amount 1.
        const QString one = locale.toString(qlonglong(1));
        const QString shape = locale.toCurrencyString(qlonglong(1), symbol);
        const qsizetype symbolAt = symbol.isEmpty() ? -1 : shape.indexOf(symbol);
        const qsizetype oneAt = shape.indexOf(one, symbolAt == 0 ? symbol.size() : 0);
        text = oneAt < 0 ? symbol + number : shape.left(oneAt) + number + shape.sliced(oneAt + one.size());
    }
    // Negative amounts carry the minus sign in front, never the accounting parentheses.
    if (amount.negative)
        text.prepend(locale.negativeSign());
    return text;
}

std::optional<Money> Money::tryMultiply(double factor) const {
    // The product is worked out exactly on the factor's decimal text (digits x 10^exponent): 17 digits
    // times a 64-bit count fits in 128 bits.
    const std::optional<DecimalText> decimal = decimalText(factor);
    if (!decimal)
        return std::nullopt;
    __int128 product = 0;
    for (const char digit : decimal->digits)
        product = product * 10 + (digit - '0');
    product *= m_units;
    if (decimal->negative)
        product = -product;

    constexpr __int128 maximum = MaxUnits;
    int exponent = decimal->exponent;
    for (; exponent > 0 && product != 0; --exponent) {
        if (product > maximum || product < -maximum)
            return std::nullopt;
        product *= 10;
    }
    if (exponent < 0) {
        // Beyond 10^38 the divisor exceeds any product, which then rounds to zero.
        if (exponent < -38)
            return fromUnits(0);
        __int128 divisor = 1;
        for (int i = 0; i < -exponent; ++i)
            divisor *= 10;
        const bool negative = product < 0;
        const __int128 remainder = product % divisor;
        const __int128 remainderSize = remainder < 0 ? -remainder : remainder;
        product /= divisor;
        if (remainder != 0 && remainderSize >= divisor - remainderSize)
            product += negative ? -1 : 1;
    }
    if (product > maximum || product < -maximum)
        return std::nullopt;
    return fromUnits(qint64(product));
}

Money Money::multiply(double factor) const {
    return tryMultiply(factor).value_or(Money());
}

Money Money::divide(qint64 divisor) const {
    if (divisor == 0)
        return {};
    const __int128 dividend = m_units;
    __int128 quotient = dividend / divisor;
    const __int128 remainder = dividend % divisor;
    const __int128 remainderSize = remainder < 0 ? -remainder : remainder;
    const __int128 divisorSize = divisor < 0 ? -__int128(divisor) : __int128(divisor);
    if (remainder != 0 && remainderSize >= divisorSize - remainderSize)
        quotient += (dividend < 0) != (divisor < 0) ? -1 : 1;
    return fromUnits(qint64(quotient));
}

std::optional<qint64> RoundScaled(double value, int decimals) {
    return roundScaled(value, std::max(decimals, 0));
}

double RoundHours(double hours) {
    if (!std::isfinite(hours))
        return 0.0;
    const std::optional<qint64> hundredths = roundScaled(hours, 2);
    // A value too large for a count of hundredths has no fraction left to round.
    return hundredths ? double(*hundredths) / 100.0 : hours;
}

std::optional<qint64> ParseWholeNumber(QStringView text, const QLocale &locale) {
    bool ok = false;
    qint64 number = locale.toLongLong(text, &ok);
    if (!ok) {
        // Plain digits only: grouped by the C form's commas, "1,000" typed under a decimal comma
        // would read as a thousand.
        static const QLocale plain = [] {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            return c;
        }();
        number = plain.toLongLong(text, &ok);
    }
    return ok ? std::optional<qint64>(number) : std::nullopt;
}
