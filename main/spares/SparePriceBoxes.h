#pragma once

#include "Money.h"

#include <QList>
#include <QObject>

class MoneyEdit;
class QLineEdit;
class QWidget;

// The price and total boxes of the new and edit dialogs, over their spare-quantity box. The prices
// are kept as they stand whether they show or not; a changed price or quantity works the total out
// again (price x quantity, rounded once). Without the money right ("ShowDollar") the boxes and their
// labels are hidden and no amount is ever put into a control.
class SparePriceBoxes : public QObject {
    Q_OBJECT
public:
    // shown: the boxes and their labels, hidden without the right.
    SparePriceBoxes(QLineEdit *quantity, MoneyEdit *price, MoneyEdit *total, const QList<QWidget *> &shown,
                    QObject *parent);

    bool showMoney() const { return m_showMoney; }
    Money price() const { return m_price; }
    Money total() const { return m_total; }
    // Keeps these and shows them (with the right); the total as given, even where it differs from
    // price x quantity.
    void setPrices(Money price, Money total);
    // Puts the prices kept into their boxes (with the right).
    void showPrices();
    // While a dialog fills its boxes, a changed quantity works nothing out.
    void setFilling(bool filling) { m_filling = filling; }

private:
    void recomputeTotal();
    void show(MoneyEdit *box, Money amount);

    QLineEdit *m_quantity;
    MoneyEdit *m_priceBox;
    MoneyEdit *m_totalBox;
    bool m_showMoney = false;
    bool m_filling = false;
    Money m_price;
    Money m_total;
};
