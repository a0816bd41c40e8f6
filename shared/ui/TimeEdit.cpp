#include "TimeEdit.h"

#include "DateText.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>
#include <QWheelEvent>

TimeEdit::TimeEdit(QWidget *parent) : TypedEdit(parent) {}

QTime TimeEdit::time() const {
    if (isEmpty() || check(text()) != Problem::None)
        return {};
    // A box showing minutes only still holds the seconds of the time it was given.
    if (m_committed.isValid() && text() == editedForm())
        return m_committed;
    return ParseTypedTime(text(), locale());
}

void TimeEdit::setSpins(bool spins) {
    if (spins == m_spins)
        return;
    m_spins = spins;
    qDeleteAll(m_spin);
    m_spin.clear();
    if (spins) {
        for (const bool up : {false, true}) {
            QAction *arrow = addAction(style()->standardIcon(up ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown),
                                       QLineEdit::TrailingPosition);
            arrow->setObjectName(up ? QStringLiteral("spinUp") : QStringLiteral("spinDown"));
            connect(arrow, &QAction::triggered, this, [this, up] {
                if (isEnabled() && !isReadOnly())
                    emit spun(up);
            });
            m_spin << arrow;
        }
    }
    if (!isEditing())
        showCommitted();
}

void TimeEdit::setDisplayFormat(const QString &format) {
    if (format == m_displayFormat)
        return;
    m_displayFormat = format;
    if (!isEditing())
        showCommitted();
}

void TimeEdit::keyPressEvent(QKeyEvent *event) {
    if (m_spins && !isReadOnly() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit spun(event->key() == Qt::Key_Up);
        return;
    }
    TypedEdit::keyPressEvent(event);
}

void TimeEdit::wheelEvent(QWheelEvent *event) {
    const int steps = event->angleDelta().y();
    if (m_spins && !isReadOnly() && steps != 0) {
        event->accept();
        emit spun(steps > 0);
        return;
    }
    TypedEdit::wheelEvent(event);
}

void TimeEdit::setTime(const QTime &time) {
    markInvalid(false);
    const QTime shown = time.isValid() ? time : QTime();
    const bool changed = shown != m_committed;
    m_committed = shown;
    setText(editedForm());
    if (changed)
        emit timeChanged(m_committed);
}

QString TimeEdit::textFor(const QTime &time) const {
    if (!m_displayFormat.isEmpty())
        return time.isValid() ? locale().toString(time, m_displayFormat) : QString();
    if (m_spins)
        return time.isValid() ? locale().toString(time, locale().timeFormat(QLocale::ShortFormat)) : QString();
    return TimeText(time, locale());
}

QString TimeEdit::problemText(Problem problem) const {
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Unreadable:
        return QStringLiteral("Please enter a valid time, such as %1.").arg(textFor(QTime(18, 0)));
    case Problem::Empty:
        return QStringLiteral("Please enter a time.");
    case Problem::TooEarly:
        return QStringLiteral("Please enter a time no earlier than %1.").arg(textFor(m_minimum));
    case Problem::TooLate:
        return QStringLiteral("Please enter a time no later than %1.").arg(textFor(m_maximum));
    }
    return {};
}

TimeEdit::Problem TimeEdit::check(const QString &text) const {
    return rangeProblem(ParseTypedTime(text, locale()), m_minimum, m_maximum);
}

void TimeEdit::take(const QString &text) {
    setTime(text.isEmpty() ? QTime() : ParseTypedTime(text, locale()));
}

QString TimeEdit::editedForm() const {
    return textFor(m_committed);
}
