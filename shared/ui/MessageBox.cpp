#include "MessageBox.h"

#include "WindowPlacement.h"

#include <QApplication>
#include <QInputDialog>

namespace {
MessageHandler &handlerSlot() {
    static MessageHandler handler;
    return handler;
}

QPointer<QWidget> &parentSlot() {
    static QPointer<QWidget> parent;
    return parent;
}

InputHandler &inputSlot() {
    static InputHandler handler;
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

MessageParent::MessageParent(QWidget *window) : m_previous(parentSlot()) {
    parentSlot() = window;
}

MessageParent::~MessageParent() {
    parentSlot() = m_previous;
}

void SetMessageHandler(MessageHandler handler) {
    handlerSlot() = std::move(handler);
}

QMessageBox::StandardButton ShowMessage(const QString &text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, const QString &title,
                                        QMessageBox::StandardButton defaultButton) {
    const QString shownTitle = title.isEmpty() ? ProgramTitle() : title;
    QWidget *parent = parentSlot() ? parentSlot().data() : QApplication::activeWindow();
    MessageRequest request{text, shownTitle, icon, buttons, defaultButton, parent};
    if (handlerSlot())
        return handlerSlot()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    // The box sizes itself to its text when shown and keeps that size.
    box.setWindowFlags(FixedSizeDialogFlags());
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetInputHandler(InputHandler handler) {
    inputSlot() = std::move(handler);
}

QString InputBox(const QString &prompt, const QString &title, const QString &proposed) {
    QWidget *parent = parentSlot() ? parentSlot().data() : QApplication::activeWindow();
    MessageRequest request{prompt,
                           title.isEmpty() ? ProgramTitle() : title,
                           QMessageBox::NoIcon,
                           QMessageBox::Ok | QMessageBox::Cancel,
                           QMessageBox::Ok,
                           parent};
    if (inputSlot())
        return inputSlot()(request, proposed);
    QInputDialog box(request.parent);
    box.setWindowTitle(request.title);
    box.setLabelText(request.text);
    box.setTextValue(proposed);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}
