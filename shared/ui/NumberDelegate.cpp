#include "NumberDelegate.h"

#include <QLineEdit>

namespace {
const char OpenedTextProperty[] = "tavexOpenedText";
}

void NumberDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    option->locale = grouping(option->locale);
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

bool NumberDelegate::isBlank(const QVariant &value) {
    if (!value.isValid() || value.isNull())
        return true;
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

Qt::Alignment NumberDelegate::alignmentFor(const QModelIndex &index) {
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    return alignment.isValid() ? Qt::Alignment(alignment.toInt()) : (Qt::AlignRight | Qt::AlignVCenter);
}

QLocale NumberDelegate::grouping(QLocale locale) {
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::NumberOptions(QLocale::OmitGroupSeparator));
    return locale;
}

void NumberDelegate::rememberOpenedText(QLineEdit *editor) {
    editor->setProperty(OpenedTextProperty, editor->text());
}

bool NumberDelegate::leftAsOpened(const QLineEdit *editor) {
    const QVariant opened = editor->property(OpenedTextProperty);
    return opened.isValid() && opened.toString() == editor->text();
}
