#pragma once

#include <QMessageBox>
#include <QPointer>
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
    QWidget *parent = nullptr; // the window the box belongs to and centres on
};

using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

// Shows a message box (modal, parented to the window a MessageParent names, else to the
// active window) and returns the button pressed.
// An empty title shows the program's title ("Tavex" in the office program).
QMessageBox::StandardButton ShowMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        const QString &title = QString(),
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// While it lives, message boxes belong to `window` and centre on it, whichever window
// is active: a window without a caption, such as a splash, may never become the active
// one. The parent named before comes back when it goes.
class MessageParent {
public:
    explicit MessageParent(QWidget *window);
    ~MessageParent();
    MessageParent(const MessageParent &) = delete;
    MessageParent &operator=(const MessageParent &) = delete;

private:
    QPointer<QWidget> m_previous;
};

// Replaces the real boxes (tests); pass an empty handler to restore them.
void SetMessageHandler(MessageHandler handler);

// Asks for one line of text: the prompt, OK and Cancel, the proposed text in the box. Returns
// what was typed, or an empty text when the box was cancelled. It goes through the same
// parent and title rules as ShowMessage; tests script it through their own handler, which
// gets the request (prompt as text, OK and Cancel as buttons) and the proposed text.
using InputHandler = std::function<QString(const MessageRequest &, const QString &proposed)>;
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &proposed = QString());
void SetInputHandler(InputHandler handler);

// The title a box without its own title shows: "Tavex" unless the program sets its own.
QString ProgramTitle();
void SetProgramTitle(const QString &title);
