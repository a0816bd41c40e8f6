// The package's item list as the invoice and bill windows offer it: what is left out, the boxes
// of warnings and errors, and when the list cannot be used.
#include "ItemList.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include <QRegularExpression>

#include <QtTest>

namespace {
QString answer(const QString &responses) {
    return QStringLiteral("<?xml version=\"1.0\" ?><QBXML><QBXMLMsgsRs>%1</QBXMLMsgsRs></QBXML>").arg(responses);
}

QString response(const QString &items, const QString &code = QStringLiteral("0"),
                 const QString &severity = QStringLiteral("Info"), const QString &message = QStringLiteral("OK")) {
    return QStringLiteral("<ItemQueryRs requestID=\"1\" statusCode=\"%1\" statusSeverity=\"%2\" "
                          "statusMessage=\"%3\">%4</ItemQueryRs>")
        .arg(code, severity, message, items);
}

const QString kService = QStringLiteral("<ItemServiceRet><FullName>Machining</FullName>"
                                        "<SalesOrPurchase><Price>75.00</Price></SalesOrPurchase></ItemServiceRet>");
const QString kDiscount = QStringLiteral("<ItemDiscountRet><FullName>Discount 5%</FullName>"
                                         "<DiscountRatePercent>5.0</DiscountRatePercent></ItemDiscountRet>");
const QString kPercentCharge =
    QStringLiteral("<ItemOtherChargeRet><FullName>Setup 10%</FullName><SalesOrPurchase>"
                   "<PricePercent>10.0</PricePercent></SalesOrPurchase></ItemOtherChargeRet>");
const QString kApostrophe = QStringLiteral("<ItemNonInventoryRet><FullName>Bob&apos;s Part</FullName>"
                                           "<SalesAndPurchase><SalesPrice>1.00</SalesPrice></SalesAndPurchase>"
                                           "</ItemNonInventoryRet>");
const QString kFreight = QStringLiteral("<ItemOtherChargeRet><FullName>Freight</FullName></ItemOtherChargeRet>");
} // namespace

class TestItemList : public QObject {
    Q_OBJECT
private slots:
    void query();
    void reading_data();
    void reading();
};

void TestItemList::query() {
    XMLBuilder builder;
    WriteItemQuery(builder, QString());
    QVERIFY(builder.isComplete());
    const auto query = [&builder]() -> std::optional<XmlElement> {
        const std::optional<XmlElement> document =
            ReadXmlTree(builder.GetXML().remove(QRegularExpression(QStringLiteral("<!DOCTYPE[^>]*>"))));
        if (!document || document->elementsByTagName(u"ItemQueryRq").size() != 1)
            return std::nullopt;
        return *document->elementsByTagName(u"ItemQueryRq").first();
    };
    std::optional<XmlElement> element = query();
    QVERIFY(element);
    QCOMPARE(element->attribute(u"requestID"), std::optional<QString>(QString()));
    QVERIFY(element->children.isEmpty());
    WriteItemQuery(builder, QStringLiteral("1"));
    element = query();
    QVERIFY(element);
    QCOMPARE(element->attribute(u"requestID"), std::optional<QString>(QStringLiteral("1")));
}

void TestItemList::reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("emptyFails");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("boxes"); // title: text

    const QString all = kService + kDiscount + kPercentCharge + kApostrophe + kFreight;
    QTest::newRow("percentages left out, apostrophe kept")
        << answer(response(all)) << true << true
        << QStringList{"Machining", "Bob's Part", "Freight"} << QStringList{};
    QTest::newRow("warning said, list read")
        << answer(response(kService, "530", "Warning", "Some items were skipped.")) << true << true
        << QStringList{"Machining"} << QStringList{"Warning from QuickBooks: Some items were skipped."};
    QTest::newRow("error said, list not used")
        << answer(response(kService, "3000", "Error", "The company file is busy.")) << false << false
        << QStringList{} << QStringList{"Error from QuickBooks: The company file is busy."};
    QTest::newRow("warning, then error")
        << answer(response(kService, "1", "Warning", "W") + response(kFreight, "2", "Error", "E")) << false
        << false << QStringList{} << QStringList{"Warning from QuickBooks: W", "Error from QuickBooks: E"};
    QTest::newRow("no items, invoice")
        << answer(response(QString(), "1", "Info", "No items")) << true << false << QStringList{} << QStringList{};
    QTest::newRow("no items, bill")
        << answer(response(QString(), "1", "Info", "No items")) << false << true << QStringList{} << QStringList{};
    QTest::newRow("only percentages, invoice")
        << answer(response(kDiscount + kPercentCharge)) << true << false << QStringList{} << QStringList{};
    QTest::newRow("empty answer") << QString() << false << false << QStringList{} << QStringList{};
    QTest::newRow("unreadable answer") << QStringLiteral("<QBXML><ItemQueryRs>") << false << false
                                       << QStringList{} << QStringList{};
}

void TestItemList::reading() {
    QFETCH(QString, text);
    QFETCH(bool, emptyFails);
    QFETCH(bool, used);
    QFETCH(QStringList, items);
    QFETCH(QStringList, boxes);
    const ItemListReading reading = ReadItemList(text, emptyFails);
    QCOMPARE(reading.items.has_value(), used);
    if (used)
        QCOMPARE(*reading.items, items);
    QStringList said;
    for (const ExchangeMessage &message : reading.messages) {
        said << message.title + QStringLiteral(": ") + message.text;
        QCOMPARE(message.icon, ExchangeMessage::Icon::Exclamation);
    }
    QCOMPARE(said, boxes);
}

QTEST_GUILESS_MAIN(TestItemList)
#include "tst_itemlist.moc"
