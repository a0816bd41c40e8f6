#include "MoneyEdit.h"

#include <algorithm>

MoneyEdit::MoneyEdit(QWidget *parent) : NumberEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &MoneyEdit::emitIfChanged);
}

std::optional<Money> MoneyEdit::value() const {
    return read(text());
}

void MoneyEdit::setValue(Money amount) {
    setText(textFor(amount));
}

void MoneyEdit::setDecimals(int decimals) {
    m_decimals = std::clamp(decimals, 0, 4);
    refresh();
}

void MoneyEdit::setShowSymbol(bool show) {
    m_showSymbol = show;
    refresh();
}

QString MoneyEdit::textFor(Money amount) const {
    return format(amount, m_decimals, m_showSymbol, locale());
}

QString MoneyEdit::format(Money amount, int decimals, bool showSymbol, const QLocale &locale) {
    return showSymbol ? amount.format(QString(), decimals, locale) : amount.formatNumber(decimals, locale);
}

std::optional<QString> MoneyEdit::ownForm(const QString &text) const {
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<Money> amount = read(text);
    if (!amount)
        return std::nullopt;
    return textFor(*amount);
}

std::optional<Money> MoneyEdit::parse(const QString &text, int decimals, const QLocale &locale) {
    if (text.trimmed().isEmpty())
        return Money();
    const int places = std::clamp(decimals, 0, 4);
    if (std::optional<Money> amount = Money::parse(text, locale, QString(), places))
        return amount;
    // The shop's prices are dollars, and "$" is what its people type whatever the locale's own symbol
    // is; a machine set to no country (the C locale) has no symbol at all.
    const QString dollar = QStringLiteral("$");
    if (locale.currencySymbol() != dollar && text.contains(dollar))
        return Money::parse(text, locale, dollar, places);
    return std::nullopt;
}

std::optional<Money> MoneyEdit::read(const QString &text) const {
    return parse(text, m_decimals, locale());
}

void MoneyEdit::emitIfChanged() {
    const std::optional<Money> amount = value();
    if (!amount || *amount == m_lastValue)
        return;
    m_lastValue = *amount;
    emit valueChanged(*amount);
}
