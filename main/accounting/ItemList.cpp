#include "ItemList.h"

#include "XMLBuilder.h"

void WriteItemQuery(XMLBuilder &builder, const QString &requestId) {
    builder.init();
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("ItemQueryRq"), {QStringLiteral("requestID")}, {requestId}, 1);
    builder.AddEndAggregate(QStringLiteral("ItemQueryRq"));
    EndRequest(builder);
}

namespace {
// The name an item is offered under; empty when it is not offered.
QString offeredName(const XmlElement &item) {
    QString name;
    for (const XmlElement &child : item.children) {
        if (child.name == QLatin1String("FullName")) {
            name = child.text;
        } else if (child.name == QLatin1String("DiscountRatePercent")) {
            return QString();
        } else if ((child.name == QLatin1String("SalesOrPurchase") ||
                    child.name == QLatin1String("SalesAndPurchase")) &&
                   child.child(u"PricePercent")) {
            name.clear();
        }
    }
    return name;
}
} // namespace

ItemListReading ReadItemList(const QString &answer, bool emptyFails) {
    ItemListReading reading;
    const std::optional<QList<ResponseElement>> responses = ReadResponseElements(answer, u"ItemQueryRs");
    if (!responses)
        return reading;
    QStringList items;
    for (const ResponseElement &response : *responses) {
        if (!response.succeeded()) {
            if (response.statusSeverity == QLatin1String("Warning")) {
                reading.messages.append({response.statusMessage, kWarningTitle, ExchangeMessage::Icon::Exclamation});
            } else if (response.statusSeverity == QLatin1String("Error")) {
                reading.messages.append(
                    {response.statusMessage, kErrorFromPackageTitle, ExchangeMessage::Icon::Exclamation});
                return reading;
            }
        }
        for (const XmlElement &item : response.element.children) {
            const QString name = offeredName(item);
            if (!name.isEmpty())
                items.append(name);
        }
    }
    if (items.isEmpty() && emptyFails)
        return reading;
    reading.items = items;
    return reading;
}
