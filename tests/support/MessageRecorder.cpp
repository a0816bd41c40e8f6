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
}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler({});
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto &m : m_shown)
        out << m.text;
    return out;
}
