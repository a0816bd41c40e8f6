#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// Every message box of the system goes through ShowMessage, so that tests can
// install a handler that records what was shown and answers as scripted.
struct MessageRequest {
    QString text;
    QString title; // already defaulted to the program's title
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

// Shows a message box (modal, parented to the active window) and returns the button pressed.
// An empty title shows the program's title ("Tavex" in the office program).
QMessageBox::StandardButton ShowMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        const QString &title = QString(),
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Replaces the real boxes (tests); pass an empty handler to restore them.
void SetMessageHandler(MessageHandler handler);

// The title a box without its own title shows: "Tavex" unless the program sets its own.
QString ProgramTitle();
void SetProgramTitle(const QString &title);
