#include "HoursDelegate.h"

#include "HoursEdit.h"
#include "Money.h"

HoursDelegate::HoursDelegate(QObject *parent) : NumberDelegate(parent) {}

QString HoursDelegate::displayText(const QVariant &value, const QLocale &locale) const {
    if (isBlank(value))
        return QString();
    return HoursEdit::format(value.toDouble(), locale);
}

QWidget *HoursDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
    auto *edit = new HoursEdit(parent);
    edit->setFrame(false);
    edit->setLocale(grouping(option.locale));
    edit->setAlignment(alignmentFor(index));
    edit->setNegativeAllowed(m_negativeAllowed);
    return edit;
}

void HoursDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *edit = qobject_cast<HoursEdit *>(editor);
    if (!edit) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(Qt::EditRole);
    if (isBlank(value))
        edit->clear();
    else
        edit->setValue(value.toDouble());
    rememberOpenedText(edit);
}

void HoursDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    auto *edit = qobject_cast<HoursEdit *>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const std::optional<double> hours = edit->value();
    if (!hours || leftAsOpened(edit))
        return;
    model->setData(index, *hours, Qt::EditRole);
}
