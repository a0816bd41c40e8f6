#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>

// An amount of money as a whole count of ten-thousandths, so sums are exact and every rounding rule
// lives here. The database keeps amounts as REAL rounded to 4 decimals; toSql/fromSql do that
// conversion. Roundings are half away from zero, decided on the decimal text a double prints as
// (its shortest round-trip form), so 123.45675 rounds up as the user sees it, whatever the binary
// value below it.
class Money {
public:
    static constexpr qint64 UnitsPerWhole = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 tenThousandths) {
        Money money;
        money.m_units = tenThousandths;
        return money;
    }
    // nullopt for NaN, infinities and amounts beyond what the unit count holds
    // (about +/-922 trillion).
    static std::optional<Money> tryFromDouble(double value);
    // Like tryFromDouble, but a value it refuses becomes zero.
    static Money fromDouble(double value);

    // Text as a user types it: surrounding spaces, the currency symbol before or after (the locale's
    // own when none is given), group separators before the decimal point, the locale's decimal point or '.'
    // (for a locale grouping with '.', a '.' is the decimal point unless the locale's own decimal point
    // is also present or there are several), a leading '-' or parentheses for a negative amount. Groups
    // have the locale's sizes ("1,234", "12,34,567" in India), so "1,5" is refused rather than read as 15.
    // Decimals beyond `decimals` (0 to 4) are rounded half away from zero in one step, on the digits as
    // typed. nullopt for anything else, and for amounts out of range.
    static std::optional<Money> parse(QStringView text, const QLocale &locale = QLocale(),
                                      const QString &currencySymbol = QString(), int decimals = 4);

    // A REAL column's value (or an integer or numeric text). NULL, empty and unreadable values are zero.
    static Money fromSql(const QVariant &value);
    // A double rounded to 4 places, for binding to a REAL column.
    QVariant toSql() const;

    constexpr qint64 units() const { return m_units; }
    double toDouble() const;
    constexpr bool isZero() const { return m_units == 0; }

    // Plain text for files and exchanges: '.' as the decimal point, no grouping, e.g. "-12.50".
    // decimals is 0 to 4.
    QString toString(int decimals = 2) const;
    // For people: the symbol placed as the locale places it (the locale's own symbol when empty), the
    // locale's grouping and decimal point, and the locale's minus sign in front, e.g. "$1,234.50",
    // "-$12.00", "1.234,50 €".
    QString format(const QString &currencySymbol, int decimals = 2, const QLocale &locale = QLocale()) const;
    // Like format, without a currency symbol: "1,234.50", "-12.00", "1.234,50".
    QString formatNumber(int decimals = 2, const QLocale &locale = QLocale()) const;

    // The amount rounded half away from zero to `decimals` places (0 to 4): what format and toString show.
    Money rounded(int decimals) const;

    // price x quantity, rate x hours: exact on the factor's decimal text, rounded to a ten-thousandth.
    // nullopt when the factor is not finite or the result is out of range.
    std::optional<Money> tryMultiply(double factor) const;
    // Like tryMultiply, but a refused product becomes zero.
    Money multiply(double factor) const;
    Money operator*(double factor) const { return multiply(factor); }
    // Rounded to a ten-thousandth; dividing by zero gives zero.
    Money divide(qint64 divisor) const;

    constexpr Money operator-() const { return fromUnits(-m_units); }
    constexpr Money operator+(Money other) const { return fromUnits(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return fromUnits(m_units - other.m_units); }
    constexpr Money &operator+=(Money other) {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money &operator-=(Money other) {
        m_units -= other.m_units;
        return *this;
    }

    friend constexpr auto operator<=>(const Money &, const Money &) = default;

private:
    qint64 m_units = 0;
};

// Hours are kept with 2 decimals: rounded half away from zero on the value's decimal text. NaN and
// infinities give 0.
double RoundHours(double hours);

// The one rounding rule for a number held as a double (Money::fromDouble, RoundHours and FormatNumber
// follow it): value x 10^decimals rounded half away from zero to a whole number, decided on the
// shortest decimal text the double prints as, so 2.675 with 2 decimals gives 268. nullopt when the value
// is not finite or the result does not fit in 64 bits; a finite value that large carries no digits
// beyond `decimals` places (a double has at most 17 significant digits), so it needs no rounding.
std::optional<qint64> RoundScaled(double value, int decimals);

// A whole number as a user types it: in the locale's form ("1,000" with its grouping), or plain
// digits. nullopt when it is neither.
std::optional<qint64> ParseWholeNumber(QStringView text, const QLocale &locale = QLocale());
