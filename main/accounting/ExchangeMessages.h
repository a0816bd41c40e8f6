#pragma once

#include "AddResponseReader.h"
#include "QbxmlExchange.h"

#include <QMessageBox>

class WaitCursor;

// The window side of the exchange: the boxes the rules return, shown through ShowMessage.

QMessageBox::StandardButton ShowExchangeMessage(const ExchangeMessage &message);

// Says what a sending returned (at most one box), with the normal pointer back before or after it
// as the window's row says; a sending with nothing to say leaves the pointer to its window.
void SayExchange(const SendResult &result, WaitCursor *cursor = nullptr);

// Follows an add answer's reading, box by box, with the normal pointer back before the first box
// and at the end; sets *added (the window's added flag) when an element said 0.
AddOutcome AskAddResponse(const AddReading &reading, bool *added, WaitCursor *cursor = nullptr);
