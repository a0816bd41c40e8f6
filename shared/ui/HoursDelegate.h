#pragma once

#include "NumberDelegate.h"

// Shows a grid's hours in the view's locale with 2 decimals ("1,234.50") and edits them in an
// HoursEdit. The model holds hours as a double under Qt::EditRole, rounded by RoundHours, which is
// what setModelData writes. A cell without a value shows blank. Text the editor refuses writes
// nothing, and so does an editor left as it was opened (NumberDelegate).
class HoursDelegate : public NumberDelegate {
    Q_OBJECT
public:
    explicit HoursDelegate(QObject *parent = nullptr);

    // As HoursEdit's: negative hours are read unless refused.
    bool negativeAllowed() const { return m_negativeAllowed; }
    void setNegativeAllowed(bool allowed) { m_negativeAllowed = allowed; }

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    bool m_negativeAllowed = true;
};
