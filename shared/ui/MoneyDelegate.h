#pragma once

#include "NumberDelegate.h"

// Shows a grid's amounts of money in the view's locale ("$1,234.50") and edits them in a MoneyEdit.
// The model holds an amount as a double under Qt::EditRole, rounded as Money::toSql gives it (the
// value a REAL money column binds and reads back): setModelData writes Money::toSql() of the amount
// typed, already rounded to decimals(); displayText reads whatever number the model holds through
// Money::fromSql. A cell without a value shows blank. Text the editor refuses writes nothing, and so
// does an editor left as it was opened (NumberDelegate).
class MoneyDelegate : public NumberDelegate {
    Q_OBJECT
public:
    explicit MoneyDelegate(QObject *parent = nullptr);

    // As MoneyEdit's: 0 to 4 places, 2 unless set; the locale's symbol shown unless set otherwise.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool showSymbol() const { return m_showSymbol; }
    void setShowSymbol(bool show) { m_showSymbol = show; }

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    int m_decimals = 2;
    bool m_showSymbol = true;
};
