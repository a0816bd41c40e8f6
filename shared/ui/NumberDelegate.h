#pragma once

#include <QStyledItemDelegate>

class QLineEdit;

// What the money and hours delegates share: numbers right-aligned unless the model gives an
// alignment (Qt::TextAlignmentRole) and grouped as the locale groups them (item views ask for no
// grouping), a cell without a value shown blank, and the rule that an editor left as it was opened
// writes nothing back. Opening an editor and leaving it must never change what
// a cell holds: neither fill a blank cell with zero nor cut an amount to the places shown.
class NumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

    // An invalid or null variant, or text of nothing but spaces.
    static bool isBlank(const QVariant &value);
    // The alignment for a cell's editor: the model's, else right.
    static Qt::Alignment alignmentFor(const QModelIndex &index);
    // The view's locale with its grouping back, so a grid shows amounts as the boxes do.
    static QLocale grouping(QLocale locale);
    // setEditorData calls this once it has filled the editor; leftAsOpened then tells whether the
    // editor's text is still that text.
    static void rememberOpenedText(QLineEdit *editor);
    static bool leftAsOpened(const QLineEdit *editor);
};
