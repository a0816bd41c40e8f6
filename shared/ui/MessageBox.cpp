#include "MessageBox.h"

#include <QApplication>

namespace {
MessageHandler &handlerSlot() {
    static MessageHandler handler;
    return handler;
}

QString &titleSlot() {
    static QString title = QStringLiteral("Tavex");
    return title;
}
} // namespace

QString ProgramTitle() {
    return titleSlot();
}

void SetProgramTitle(const QString &title) {
    titleSlot() = title;
}

void SetMessageHandler(MessageHandler handler) {
    handlerSlot() = std::move(handler);
}

QMessageBox::StandardButton ShowMessage(const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, const QString &title,
                                        QMessageBox::StandardButton defaultButton) {
    MessageRequest request{text, title.isEmpty() ? ProgramTitle() : title, icon, buttons, defaultButton};
    if (handlerSlot())
        return handlerSlot()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, QApplication::activeWindow());
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
