#pragma once

#include "QbxmlExchange.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class XMLBuilder;

// The accounting package's item list, which the invoice and bill windows offer in their item
// cells. Each window asks for it once when it opens and keeps it (in no table): items added to
// the package later appear when the window opens again.

// The item query, envelope included: every item the package lists, no filter. requestId is the
// attribute's value (the invoice window's "1", the bill window's empty).
void WriteItemQuery(XMLBuilder &builder, const QString &requestId);

// What reading the answer gave: the item names in the package's order, spelt as it spells them,
// or nullopt when the list cannot be used; and the boxes to show, in order (the package's
// warnings, then its error).
struct ItemListReading {
    std::optional<QStringList> items;
    QList<ExchangeMessage> messages;
};

// Reads the answer to the item query. Items given as a percentage (a discount with
// DiscountRatePercent, or a sale or purchase priced by PricePercent) are left out: a line cannot
// carry them. A warning is said and reading goes on; an error is said and the list is not used;
// an answer that is not XML (an empty one included) is not used, without a box. emptyFails: an
// empty list is not used either, without a box (the invoice window needs an item for every line).
ItemListReading ReadItemList(const QString &answer, bool emptyFails);
