#include "WindowBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// A box of the window itself: the boxes of a dialog it holds (a side window of the same
// names) belong to that dialog.
QWidget *box(const QWidget *window, const QString &name) {
    if (!window)
        return nullptr;
    for (QWidget *w : window->findChildren<QWidget *>(name))
        if (w->window() == window->window())
            return w;
    return nullptr;
}
} // namespace

QString BoxText(const QWidget *window, const QString &name) {
    QWidget *w = box(window, name);
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return {};
}

bool SetBoxText(QWidget *window, const QString &name, const QString &text) {
    QWidget *w = box(window, name);
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        line->setText(text);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
        plain->setPlainText(text);
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(w)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        int index = combo->findText(text, Qt::MatchExactly);
        if (index < 0)
            index = combo->findText(text, Qt::MatchFixedString); // without regard to case
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
        return true;
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
        return true;
    }
    return false;
}

bool BoxLocked(const QWidget *window, const QString &name) {
    QWidget *w = box(window, name);
    if (!w || !w->isEnabled())
        return true;
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->isReadOnly();
    if (auto *edit = qobject_cast<QTextEdit *>(w))
        return edit->isReadOnly();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->isEditable() && combo->lineEdit() && combo->lineEdit()->isReadOnly();
    return false;
}

QWidget *WindowHolding(QWidget *from, const QString &name) {
    for (QWidget *w = from; w; w = w->parentWidget())
        if (box(w, name))
            return w;
    return nullptr;
}
