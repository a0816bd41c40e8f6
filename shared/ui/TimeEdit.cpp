#include "TimeEdit.h"

#include "DateText.h"

TimeEdit::TimeEdit(QWidget *parent) : TypedEdit(parent) {}

QTime TimeEdit::time() const {
    if (isEmpty() || check(text()) != Problem::None)
        return {};
    return ParseTypedTime(text(), locale());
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
