#include "SparePriceBoxes.h"

#include "MoneyEdit.h"
#include "Rights.h"
#include "SpareParts.h"

#include <QLineEdit>

SparePriceBoxes::SparePriceBoxes(QLineEdit *quantity, MoneyEdit *price, MoneyEdit *total,
                                 const QList<QWidget *> &shown, QObject *parent)
    : QObject(parent), m_quantity(quantity), m_priceBox(price), m_totalBox(total),
      m_showMoney(UserHasRight(QStringLiteral("ShowDollar"))) {
    connect(m_quantity, &QLineEdit::textChanged, this, &SparePriceBoxes::recomputeTotal);
    connect(m_priceBox, &MoneyEdit::valueChanged, this, [this](Money amount) {
        if (m_filling)
            return;
        m_price = amount;
        recomputeTotal();
    });
    connect(m_totalBox, &MoneyEdit::valueChanged, this, [this](Money amount) {
        if (!m_filling)
            m_total = amount;
    });
    for (QWidget *w : shown)
        w->setVisible(m_showMoney);
}

void SparePriceBoxes::setPrices(Money price, Money total) {
    m_price = price;
    m_total = total;
    showPrices();
}

void SparePriceBoxes::recomputeTotal() {
    if (m_filling)
        return;
    bool ok = false;
    const qint64 quantity = m_quantity->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    if (m_showMoney) {
        const std::optional<Money> price = m_priceBox->value();
        if (!price)
            return;
        m_price = *price;
    }
    const std::optional<Money> total = SpareTotal(m_price, quantity);
    if (!total)
        return;
    m_total = *total;
    // Only the total is written: the price or quantity being typed keeps its text as typed, cursor
    // and all, and is put in its own form when it is left. Writing the price back on every key
    // turned "9.5" into "9.00" + "5".
    if (m_showMoney)
        show(m_totalBox, m_total);
}

void SparePriceBoxes::showPrices() {
    if (!m_showMoney)
        return;
    show(m_priceBox, m_price);
    show(m_totalBox, m_total);
}

void SparePriceBoxes::show(MoneyEdit *box, Money amount) {
    const bool filling = m_filling;
    m_filling = true;
    box->setValue(amount);
    m_filling = filling;
}
