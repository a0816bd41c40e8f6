#pragma once

#include <QLineEdit>
#include <QPalette>
#include <QString>

// What the date box and the time box share: a line edit that takes whatever is typed and never
// corrects a keystroke. The text is read when it is committed: when the box is left (Tab, a click
// elsewhere; not when a popup or another program takes the focus), on Enter, or by commit(). Text
// that reads and lies within the box's limits is then shown in the box's own form and becomes the
// committed value; anything else stays as typed for correction, the box marks itself invalid (the
// dynamic property "invalid" true, red text) and emits refused() with what was wrong: the box
// reports, and the window says it (problemText() words it, or the window has its own text).
// Delete or Backspace on a committed value empties a box that may be empty and commits that;
// while a value is being typed they edit it as in any line edit.
class TypedEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool mayBeEmpty READ mayBeEmpty WRITE setMayBeEmpty)
public:
    enum class Problem { None, Unreadable, Empty, TooEarly, TooLate };
    Q_ENUM(Problem)

    // Whether an empty box is a value (no date, no time); true unless set.
    bool mayBeEmpty() const { return m_mayBeEmpty; }
    void setMayBeEmpty(bool mayBeEmpty) { m_mayBeEmpty = mayBeEmpty; }

    // What is wrong with the text as it stands; None when committing it would be accepted.
    Problem problem() const;
    // Commits the text now, as leaving the box does: true when it was accepted.
    bool commit();
    // Whether the text is blank.
    bool isEmpty() const { return text().trimmed().isEmpty(); }

    // A sentence for a refusal, for windows without their own text.
    virtual QString problemText(Problem problem) const = 0;

signals:
    // The user's text was committed (leaving the box, Enter, the calendar, Delete); a value the
    // window sets is no commit. After the value's own change signal.
    void committed();
    // The text could not be committed: it stays as typed. Without a listener the box shows its
    // own sentence (problemText) itself.
    void refused(TypedEdit::Problem problem);

protected:
    explicit TypedEdit(QWidget *parent);

    // Reads text that is not blank: None when it is a value within the limits.
    virtual Problem check(const QString &text) const = 0;
    // What is wrong with a value read from text (invalid: unreadable) against limits that are
    // invalid where there is none.
    template <class Value>
    static Problem rangeProblem(const Value &typed, const Value &minimum, const Value &maximum) {
        if (!typed.isValid())
            return Problem::Unreadable;
        if (minimum.isValid() && typed < minimum)
            return Problem::TooEarly;
        if (maximum.isValid() && typed > maximum)
            return Problem::TooLate;
        return Problem::None;
    }
    // Takes the text as the committed value (blank text: no value), shows it in the box's own
    // form and announces a change; called only for text that check() accepted.
    virtual void take(const QString &text) = 0;
    // The text the committed value shows while it is being edited: what Delete and Backspace
    // recognise as untouched.
    virtual QString editedForm() const = 0;
    // The text the committed value shows when the box is not being edited; the edited form unless
    // a box shows a longer one.
    virtual QString restingForm() const { return editedForm(); }

    // Shows the form the committed value takes now: the resting form unless the box is being
    // edited. For subclasses after a value was set.
    void showCommitted();
    // Whether the box is being typed in (it has the focus and is not read-only).
    bool isEditing() const;

    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Marks the text refused (red) or lifts the mark; a value set by the window lifts it.
    void markInvalid(bool invalid);

private:
    QString formTitle() const;

    bool m_mayBeEmpty = true;
    bool m_invalid = false;
    // Enter was already committed before the window's shortcuts saw it.
    bool m_enterCommitted = false;
    QPalette m_validPalette;
};
