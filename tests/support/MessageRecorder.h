#pragma once

#include "MessageBox.h"

#include <QList>

// Installs itself in place of the real message boxes for its lifetime. It keeps every
// box that was shown and answers with the scripted buttons in order; when the script
// is used up it answers with the box's default button, or else its first of OK/Yes.
// Input boxes are kept among the boxes shown (the prompt as text) and answered with the
// scripted texts in order; when none is left, as if cancelled (empty text).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answer(QMessageBox::StandardButton button) { m_script.append(button); }
    void answerInput(const QString &text) { m_inputs.append(text); }
    const QList<MessageRequest> &shown() const { return m_shown; }
    QStringList texts() const;
    MessageRequest last() const { return m_shown.isEmpty() ? MessageRequest{} : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    QList<MessageRequest> m_shown;
    QList<QMessageBox::StandardButton> m_script;
    QStringList m_inputs;
};
