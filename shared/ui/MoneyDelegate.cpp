#include "MoneyDelegate.h"

#include "Money.h"
#include "MoneyEdit.h"

#include <algorithm>

MoneyDelegate::MoneyDelegate(QObject *parent) : NumberDelegate(parent) {}

void MoneyDelegate::setDecimals(int decimals) {
    m_decimals = std::clamp(decimals, 0, 4);
}

QString MoneyDelegate::displayText(const QVariant &value, const QLocale &locale) const {
    if (isBlank(value))
        return QString();
    return MoneyEdit::format(Money::fromSql(value), m_decimals, m_showSymbol, locale);
}

QWidget *MoneyDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
    auto *edit = new MoneyEdit(parent);
    edit->setFrame(false);
    edit->setLocale(grouping(option.locale));
    edit->setAlignment(alignmentFor(index));
    edit->setDecimals(m_decimals);
    edit->setShowSymbol(m_showSymbol);
    return edit;
}

void MoneyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *edit = qobject_cast<MoneyEdit *>(editor);
    if (!edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (isBlank(value))
        edit->clear();
    else
        edit->setValue(Money::fromSql(value));
    rememberOpenedText(edit);
}

void MoneyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    auto *edit = qobject_cast<MoneyEdit *>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const std::optional<Money> amount = edit->value();
    if (!amount || leftAsOpened(edit))
        return;
    model->setData(index, amount->toSql(), Qt::EditRole);
}
