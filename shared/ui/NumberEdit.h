#pragma once

#include <QLineEdit>
#include <QPalette>
#include <QString>

#include <optional>

// What the money and hours boxes share. Text that does not read as a value stays as typed: the
// box marks itself invalid (isValid() and hasAcceptableInput() false, the dynamic property
// "invalid" true, red text) and leaves the message to the window. QLineEdit then emits neither
// editingFinished nor returnPressed for it, and an item view's editor keeps it open on Enter. When
// editing finishes on text that reads, the box rewrites it in its own form. The box's validator is
// how it refuses text: do not replace it.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    // Whether the text reads as a value; empty text does (it is zero).
    bool isValid() const { return m_valid; }

protected:
    explicit NumberEdit(QWidget *parent);

    // The box's own form of `text` when it reads as a value, nullopt when it does not. Empty text
    // gives an empty form.
    virtual std::optional<QString> ownForm(const QString &text) const = 0;

    // For a change of the box's settings: checks the text again and shows it in the new form
    // (empty text stays empty).
    void refresh();

private:
    void checkText();
    void showOwnForm();

    bool m_valid = true;
    QPalette m_validPalette;
};
