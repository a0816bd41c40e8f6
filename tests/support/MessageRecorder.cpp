#include "MessageRecorder.h"

MessageRecorder::MessageRecorder() {
    SetMessageHandler([this](const MessageRequest &request) {
        m_shown.append(request);
        if (!m_script.isEmpty())
            return m_script.takeFirst();
        if (request.defaultButton != QMessageBox::NoButton)
            return request.defaultButton;
        for (auto b : {QMessageBox::Ok, QMessageBox::Yes})
            if (request.buttons.testFlag(b))
                return b;
        return QMessageBox::Ok;
    });
    SetInputHandler([this](const MessageRequest &request, const QString &) {
        m_shown.append(request);
        return m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
    });
}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler({});
    SetInputHandler({});
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto &m : m_shown)
        out << m.text;
    return out;
}
