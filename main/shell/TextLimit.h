#pragma once

#include <QObject>

class QLineEdit;

// Holds a text box to a number of characters counted without its leading and trailing
// spaces. A key that would type a further character is refused once the box holds that
// many; Backspace, Enter, Escape and keys that type nothing pass. A text that reaches the
// limit any other way (pasted) is cut to its first `limit` characters, spaces included, and a
// pasted NUL or unpaired surrogate is dropped at once (CleanText).
class TextLimit : public QObject {
    Q_OBJECT
public:
    TextLimit(QLineEdit *box, int limit);

    // Creates a limit owned by the box and installs it there.
    static TextLimit *install(QLineEdit *box, int limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cut();

    QLineEdit *m_box;
    int m_limit;
};
