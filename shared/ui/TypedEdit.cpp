#include "TypedEdit.h"

#include "MessageBox.h"

#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>

#include <utility>

TypedEdit::TypedEdit(QWidget *parent) : QLineEdit(parent) {
    setProperty("invalid", false);
    // Whoever changes refused text is correcting it: the mark waits for the next commit.
    connect(this, &QLineEdit::textEdited, this, [this] { markInvalid(false); });
}

TypedEdit::Problem TypedEdit::problem() const {
    if (isEmpty())
        return m_mayBeEmpty ? Problem::None : Problem::Empty;
    return check(text());
}

// The caption of the form the box stands on: the nearest enclosing widget with a title of its own
// (a record window inside the main window's workspace has one, its frames and tabs have none).
QString TypedEdit::formTitle() const {
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty())
            return w->windowTitle();
    return window()->windowTitle();
}

bool TypedEdit::commit() {
    if (isReadOnly())
        return true;
    const Problem found = problem();
    if (found != Problem::None) {
        markInvalid(true);
        // A window that words refusals itself listens; for any other the box says its own
        // sentence, so a date or time that was not taken is never passed over in silence.
        if (isSignalConnected(QMetaMethod::fromSignal(&TypedEdit::refused)))
            emit refused(found);
        else
            ShowMessage(problemText(found), QMessageBox::Warning, QMessageBox::Ok, formTitle());
        return false;
    }
    markInvalid(false);
    take(isEmpty() ? QString() : text());
    emit committed();
    return true;
}

void TypedEdit::showCommitted() {
    const QString form = isEditing() ? editedForm() : restingForm();
    if (form != text())
        setText(form);
    if (!isEditing())
        setCursorPosition(0);
}

bool TypedEdit::isEditing() const {
    return hasFocus() && !isReadOnly();
}

bool TypedEdit::event(QEvent *event) {
    // A window's Enter shortcut (save, OK) acts on the committed value: the text is committed
    // first, and refused text keeps Enter in the box.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            m_enterCommitted = true;
            if (!commit()) {
                event->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void TypedEdit::focusInEvent(QFocusEvent *event) {
    // A long resting form gives way to the short one that is typed over.
    if (!isReadOnly() && !m_invalid && text() == restingForm() && restingForm() != editedForm())
        setText(editedForm());
    QLineEdit::focusInEvent(event);
}

void TypedEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // A calendar or menu that opens, or another program taken to the front, is no leaving of the
    // box: the user comes back to the text as it was.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::MenuBarFocusReason || isReadOnly())
        return;
    if (commit())
        showCommitted();
}

void TypedEdit::keyPressEvent(QKeyEvent *event) {
    const bool enterCommitted = std::exchange(m_enterCommitted, false);
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Refused text keeps Enter from reaching the window's default button.
        if (enterCommitted ? problem() != Problem::None : !commit()) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (m_mayBeEmpty && !isEmpty() && event->modifiers() == Qt::NoModifier && text() == editedForm()) {
            selectAll();
            QLineEdit::keyPressEvent(event);
            commit();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void TypedEdit::changeEvent(QEvent *event) {
    QLineEdit::changeEvent(event);
    // A window that gives the box its own locale after setting its value sees it in that form.
    if (event->type() == QEvent::LocaleChange && !m_invalid && !isEditing()) {
        showCommitted();
        return;
    }
    // Browse shows the resting form; a box unlocked while it has the focus is edited in the short one.
    if (event->type() == QEvent::ReadOnlyChange && !m_invalid && problem() == Problem::None && !isEmpty() &&
        (text() == editedForm() || text() == restingForm()))
        showCommitted();
}

void TypedEdit::markInvalid(bool invalid) {
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    setProperty("invalid", invalid);
    if (!invalid) {
        setPalette(m_validPalette);
        return;
    }
    m_validPalette = palette();
    QPalette marked = m_validPalette;
    marked.setColor(QPalette::Text, QColor(Qt::red));
    setPalette(marked);
}
