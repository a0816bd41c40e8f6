#include "ExchangeMessages.h"

#include "MessageBox.h"
#include "WaitCursor.h"

QMessageBox::StandardButton ShowExchangeMessage(const ExchangeMessage &message) {
    const QMessageBox::Icon icon =
        message.icon == ExchangeMessage::Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (message.buttons == ExchangeMessage::Buttons::OkCancel)
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    else if (message.buttons == ExchangeMessage::Buttons::YesNo)
        buttons = QMessageBox::Yes | QMessageBox::No;
    return ShowMessage(message.text, icon, buttons, message.title);
}

void SayExchange(const SendResult &result, WaitCursor *cursor) {
    if (result.message.isEmpty())
        return;
    if (cursor && result.pointer == PointerRestore::BeforeMessage)
        cursor->restore();
    ShowExchangeMessage(result.message);
    if (cursor)
        cursor->restore();
}

AddOutcome AskAddResponse(const AddReading &reading, bool *added, WaitCursor *cursor) {
    const AddOutcome outcome = FollowAddReading(reading, [cursor](const ExchangeMessage &message) {
        if (cursor)
            cursor->restore();
        // Escape on the question counts as Cancel.
        return ShowExchangeMessage(message) == QMessageBox::Ok;
    });
    if (cursor)
        cursor->restore();
    if (added && outcome.added)
        *added = true;
    return outcome;
}
