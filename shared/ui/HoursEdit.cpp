#include "HoursEdit.h"

#include "Money.h"

HoursEdit::HoursEdit(QWidget *parent) : NumberEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &HoursEdit::emitIfChanged);
}

std::optional<double> HoursEdit::value() const {
    return read(text());
}

void HoursEdit::setValue(double hours) {
    setText(textFor(hours));
}

void HoursEdit::setNegativeAllowed(bool allowed) {
    m_negativeAllowed = allowed;
    refresh();
}

QString HoursEdit::textFor(double hours) const {
    return format(hours, locale());
}

QString HoursEdit::format(double hours, const QLocale &locale) {
    // Hundredths of an hour are a whole number of ten-thousandths, so the amount type writes them
    // exactly, in the locale's form.
    return Money::fromDouble(RoundHours(hours)).formatNumber(2, locale);
}

std::optional<QString> HoursEdit::ownForm(const QString &text) const {
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<double> hours = read(text);
    if (!hours)
        return std::nullopt;
    return textFor(*hours);
}

std::optional<double> HoursEdit::parse(const QString &text, bool negativeAllowed, const QLocale &locale) {
    if (text.trimmed().isEmpty())
        return 0.0;
    // The amount reader knows the locale's digits, grouping and signs; hours carry no currency.
    const QString symbol = locale.currencySymbol();
    if (!symbol.isEmpty() && text.contains(symbol, Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<Money> hours = Money::parse(text, locale, QString(), 2);
    if (!hours || (!negativeAllowed && *hours < Money()))
        return std::nullopt;
    return RoundHours(hours->toDouble());
}

std::optional<double> HoursEdit::read(const QString &text) const {
    return parse(text, m_negativeAllowed, locale());
}

void HoursEdit::emitIfChanged() {
    const std::optional<double> hours = value();
    if (!hours || *hours == m_lastValue)
        return;
    m_lastValue = *hours;
    emit valueChanged(*hours);
}
