#pragma once

#include "NumberEdit.h"

#include <optional>

// A box for hours, kept with 2 decimals (RoundHours). It reads a number in the box's locale
// (QWidget::locale) or with '.' as the decimal point, with the locale's grouping and a leading
// minus ("1,234.5", "-2", ".25"); a currency symbol is refused. When editing finishes it shows the
// hours in the locale's form with 2 decimals ("1,234.50"). Hours typed or set with more decimals are
// rounded half away from zero, so value() is always what is shown. Empty text reads as zero and stays
// empty. Negative hours are read unless refused with setNegativeAllowed(false). Text that does not
// read is refused as NumberEdit describes: value() is nullopt.
class HoursEdit : public NumberEdit {
    Q_OBJECT
    Q_PROPERTY(bool negativeAllowed READ negativeAllowed WRITE setNegativeAllowed)
public:
    explicit HoursEdit(QWidget *parent = nullptr);

    // The hours typed, nullopt while the text does not read.
    std::optional<double> value() const;
    // NaN and infinities show as zero.
    void setValue(double hours);

    bool negativeAllowed() const { return m_negativeAllowed; }
    void setNegativeAllowed(bool allowed);

    // Hours as this box shows them.
    QString textFor(double hours) const;
    // Hours rounded by RoundHours in the locale's form with 2 decimals; NaN and infinities give zero.
    static QString format(double hours, const QLocale &locale);
    // Text as the box reads it, for anything else that takes typed hours (a grid's cells): empty or
    // blank text is zero, other text a number in the locale without a currency symbol, rounded once to
    // 2 decimals, and below zero only when negativeAllowed; nullopt when it does not read.
    static std::optional<double> parse(const QString &text, bool negativeAllowed, const QLocale &locale);

signals:
    // The hours typed or set, each time they become different (while typing too); text that does
    // not read emits nothing.
    void valueChanged(double hours);

protected:
    std::optional<QString> ownForm(const QString &text) const override;

private:
    std::optional<double> read(const QString &text) const;
    void emitIfChanged();

    bool m_negativeAllowed = true;
    double m_lastValue = 0.0;
};
