#pragma once

#include "Money.h"
#include "NumberEdit.h"

#include <optional>

// A box for an amount of money. It reads what people type, in the box's locale (QWidget::locale):
// "1,234.5", "$1,234.50", "1234.5 $", ".45", "-12", "(12.00)" and the other forms Money::parse accepts,
// with the locale's currency symbol or "$" (a locale without a country, C, has no symbol of its own);
// when editing finishes it shows the amount in the locale's form, "$1,234.50" ("1,234.50" without
// the symbol). The box holds amounts of decimals() places: an amount typed or set with more is
// rounded half away from zero, so value() is always the amount shown. Empty text reads as zero and
// stays empty. Text that is not an amount is refused as NumberEdit describes: value() is nullopt.
class MoneyEdit : public NumberEdit {
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool showSymbol READ showSymbol WRITE setShowSymbol)
public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // The amount typed, nullopt while the text is not an amount.
    std::optional<Money> value() const;
    void setValue(Money amount);

    // 0 to 4 places; 2 unless set (4 for unit prices).
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    // Whether the locale's currency symbol is shown (a typed one is read either way); true unless set.
    bool showSymbol() const { return m_showSymbol; }
    void setShowSymbol(bool show);

    // An amount as this box shows it.
    QString textFor(Money amount) const;
    // An amount rounded to `decimals` places in the locale's form, with or without its currency symbol.
    static QString format(Money amount, int decimals, bool showSymbol, const QLocale &locale);
    // Text as the box reads it, for anything else that takes typed amounts (a grid's cells): empty or
    // blank text is zero, other text an amount as Money::parse reads it in the locale (with the
    // locale's symbol or "$"), rounded once to `decimals` places (0 to 4); nullopt when it is not an
    // amount. Every window that reads a typed amount, and every live total, reads it through this.
    static std::optional<Money> parse(const QString &text, int decimals, const QLocale &locale);

signals:
    // The amount typed or set, each time it becomes a different amount (while typing too); text
    // that is not an amount emits nothing.
    void valueChanged(Money amount);

protected:
    std::optional<QString> ownForm(const QString &text) const override;

private:
    std::optional<Money> read(const QString &text) const;
    void emitIfChanged();

    int m_decimals = 2;
    bool m_showSymbol = true;
    Money m_lastValue;
};
