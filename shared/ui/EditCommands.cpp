#include "EditCommands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
QString selectedText(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->selectedText();
    if (auto *text = qobject_cast<QTextEdit *>(box))
        return text->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return {};
}

// Replaces the selection (or inserts at the caret when nothing is selected).
void replaceSelection(QWidget *box, const QString &with) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->insert(with);
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        text->insertPlainText(with);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->insertPlainText(with);
}

void putOnClipboard(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}
} // namespace

QWidget *FocusedTextBox(QMdiArea *area) {
    if (!area || !area->activeSubWindow())
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !area->activeSubWindow()->isAncestorOf(focus))
        return nullptr;
    // The line edit inside a combo or spin box is part of that control, not a text box.
    if (qobject_cast<QComboBox *>(focus->parentWidget()) ||
        qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))
        return nullptr;
    if (qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
        qobject_cast<QPlainTextEdit *>(focus))
        return focus;
    // A text edit's viewport can hold the focus in place of the editor itself.
    if (auto *parent = focus->parentWidget();
        parent && (qobject_cast<QTextEdit *>(parent) || qobject_cast<QPlainTextEdit *>(parent)))
        return parent;
    return nullptr;
}

bool IsLockedTextBox(const QWidget *box) {
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(box))
        return text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box))
        return plain->isReadOnly();
    return true;
}

void EditCopy(QWidget *box) {
    const QString text = selectedText(box);
    if (!text.isEmpty())
        putOnClipboard(text);
}

void EditCut(QWidget *box) {
    const QString text = selectedText(box);
    if (text.isEmpty() || IsLockedTextBox(box))
        return;
    putOnClipboard(text);
    replaceSelection(box, QString());
}

void EditPaste(QWidget *box) {
    if (!box || IsLockedTextBox(box))
        return;
    replaceSelection(box, QGuiApplication::clipboard()->text());
}

void EditDelete(QWidget *box) {
    if (!box || IsLockedTextBox(box) || selectedText(box).isEmpty())
        return;
    replaceSelection(box, QString());
}
