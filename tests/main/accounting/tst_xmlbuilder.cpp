// The qbXML text builder: values written by Qt's writer and read back as they were, the envelope
// and its indents, and the closes that fail a builder.
#include "QbxmlExchange.h"
#include "XMLBuilder.h"
#include "XmlTree.h"

#include <QtTest>

class TestXmlBuilder : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void attributeValuesReadBack();
    void envelopeAndIndents();
    void aggregateWithoutAttributes();
    void failures_data();
    void failures();
    void initStartsAfresh();
    void depth_data();
    void depth();
};

namespace {
// The request text without its document-type line, which names a public id alone and so is no XML.
QString withoutDocumentType(const QString &text) {
    QStringList lines = text.split(u'\n');
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("<!DOCTYPE")); });
    return lines.join(u'\n');
}

void customerAdd(XMLBuilder &builder, const QString &name) {
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("CustomerAddRq"), {QStringLiteral("requestID")},
                         {QStringLiteral("1")}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerAdd"));
    builder.AddElement(QStringLiteral("Name"), name);
    builder.AddEndAggregate(QStringLiteral("CustomerAdd"));
    builder.AddEndAggregate(QStringLiteral("CustomerAddRq"));
    EndRequest(builder);
}
} // namespace

void TestXmlBuilder::values_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");     // after its 16 blanks
    QTest::addColumn<QString>("readBack"); // what a reader gets
    QTest::newRow("ampersand and brackets") << "A & B <C>"
                                            << "<Name>A &amp; B &lt;C&gt;</Name>"
                                            << "A & B <C>";
    QTest::newRow("apostrophe and quotes") << "O'Neil \"Tool\""
                                           << "<Name>O'Neil &quot;Tool&quot;</Name>"
                                           << "O'Neil \"Tool\"";
    QTest::newRow("all of them") << "O'Neil \"Tool\" & Sons <NW>"
                                 << "<Name>O'Neil &quot;Tool&quot; &amp; Sons &lt;NW&gt;</Name>"
                                 << "O'Neil \"Tool\" & Sons <NW>";
    QTest::newRow("an entity already there") << "&amp;"
                                             << "<Name>&amp;amp;</Name>"
                                             << "&amp;";
    QTest::newRow("outer blanks") << "  Keller  "
                                  << "<Name>  Keller  </Name>"
                                  << "  Keller  ";
    QTest::newRow("empty") << ""
                           << "<Name></Name>"
                           << "";
    QTest::newRow("a control character") << QStringLiteral("Bolt\x01 M8") << "<Name>Bolt M8</Name>"
                                         << "Bolt M8";
    QTest::newRow("tab kept") << "A\tB"
                              << "<Name>A\tB</Name>"
                              << "A\tB";
    QTest::newRow("CR kept as a reference") << "A\rB"
                                            << "<Name>A&#13;B</Name>"
                                            << "A\rB";
    QTest::newRow("not ASCII") << "Müller Ø"
                               << "<Name>Müller Ø</Name>"
                               << "Müller Ø";
}

void TestXmlBuilder::values() {
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(QString, readBack);
    XMLBuilder builder;
    customerAdd(builder, value);
    QVERIFY(builder.isComplete());
    const QString text = builder.GetXML();
    QVERIFY2(text.split(u'\n').contains(QString(16, u' ') + line), qPrintable(text));

    const std::optional<XmlElement> document = ReadXmlTree(withoutDocumentType(text));
    QVERIFY(document);
    bool found = false;
    QCOMPARE(document->textAt(u"QBXMLMsgsRq/CustomerAddRq/CustomerAdd/Name", &found), readBack);
    QVERIFY(found);
}

void TestXmlBuilder::attributeValuesReadBack() {
    const QString value = QStringLiteral("a\"b & <c> 'd'\te");
    XMLBuilder builder;
    builder.AddAggregate(QStringLiteral("Rq"), {QStringLiteral("requestID"), QStringLiteral("x")},
                         {value, QString()}, 2);
    builder.AddEndAggregate(QStringLiteral("Rq"));
    const std::optional<XmlElement> document = ReadXmlTree(builder.GetXML());
    QVERIFY(document);
    QCOMPARE(document->attribute(u"requestID"), value);
    QCOMPARE(document->attribute(u"x"), QString());
}

void TestXmlBuilder::envelopeAndIndents() {
    XMLBuilder builder;
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("CustomerAddRq"), {QStringLiteral("requestID")},
                         {QStringLiteral("1")}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerAdd"));
    builder.AddElement(QStringLiteral("Name"), QStringLiteral("Miller & Hart"));
    builder.AddElement(QStringLiteral("CompanyName"), QStringLiteral("Miller & Hart"));
    builder.AddAggregateTagOnly(QStringLiteral("BillAddress"));
    builder.AddElement(QStringLiteral("Addr1"), QStringLiteral("Miller & Hart"));
    builder.AddElement(QStringLiteral("City"), QStringLiteral("Lakeside"));
    QCOMPARE(builder.level(), 5);
    builder.AddEndAggregate(QStringLiteral("BillAddress"));
    builder.AddEndAggregate(QStringLiteral("CustomerAdd"));
    builder.AddEndAggregate(QStringLiteral("CustomerAddRq"));
    EndRequest(builder);
    QCOMPARE(builder.level(), 0);
    QVERIFY(builder.isComplete());
    const QStringList expected = {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<!DOCTYPE QBXML PUBLIC '-//INTUIT//DTD QBXML QBD 1.0//EN' >"),
        QStringLiteral("<QBXML>"),
        QStringLiteral("    <QBXMLMsgsRq onError=\"stopOnError\">"),
        QStringLiteral("        <CustomerAddRq requestID=\"1\">"),
        QStringLiteral("            <CustomerAdd>"),
        QStringLiteral("                <Name>Miller &amp; Hart</Name>"),
        QStringLiteral("                <CompanyName>Miller &amp; Hart</CompanyName>"),
        QStringLiteral("                <BillAddress>"),
        QStringLiteral("                    <Addr1>Miller &amp; Hart</Addr1>"),
        QStringLiteral("                    <City>Lakeside</City>"),
        QStringLiteral("                </BillAddress>"),
        QStringLiteral("            </CustomerAdd>"),
        QStringLiteral("        </CustomerAddRq>"),
        QStringLiteral("    </QBXMLMsgsRq>"),
        QStringLiteral("</QBXML>"),
        QString(), // the last line ends with its line break
    };
    QCOMPARE(builder.GetXML().split(u'\n'), expected);
    // Asked twice, the same text.
    QCOMPARE(builder.GetXML(), builder.GetXML());
}

void TestXmlBuilder::aggregateWithoutAttributes() {
    XMLBuilder builder;
    builder.AddAggregate(QStringLiteral("Root"), {QStringLiteral("ignored")}, {QStringLiteral("1")}, 0);
    builder.AddAggregate(QStringLiteral("CustomerQueryRq"), {}, {}, 0);
    builder.AddEndAggregate(QStringLiteral("CustomerQueryRq"));
    builder.AddEndAggregate(QStringLiteral("Root"));
    QVERIFY(builder.isComplete());
    QCOMPARE(builder.GetXML().split(u'\n').first(), QStringLiteral("<Root>"));
    const std::optional<XmlElement> document = ReadXmlTree(builder.GetXML());
    QVERIFY(document);
    QVERIFY(document->child(u"CustomerQueryRq"));
    QVERIFY(document->attributes.isEmpty());
}

void TestXmlBuilder::failures_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("close of another aggregate") << "other";
    QTest::newRow("close with nothing open") << "none open";
    QTest::newRow("element outside every aggregate") << "outside";
    QTest::newRow("more attributes than names") << "count";
    QTest::newRow("a second document element") << "second";
    QTest::newRow("aggregate left open") << "open";
}

void TestXmlBuilder::failures() {
    QFETCH(QString, fault);
    XMLBuilder builder;
    if (fault == QLatin1String("none open") || fault == QLatin1String("outside")) {
        if (fault == QLatin1String("none open"))
            builder.AddEndAggregate(QStringLiteral("QBXML"));
        else
            builder.AddElement(QStringLiteral("Name"), QStringLiteral("Keller"));
    } else {
        StartRequest(builder);
        builder.AddAggregateTagOnly(QStringLiteral("CustomerQueryRq"));
        if (fault == QLatin1String("other"))
            builder.AddEndAggregate(QStringLiteral("VendorQueryRq"));
        else if (fault == QLatin1String("count"))
            builder.AddAggregate(QStringLiteral("Rq"), {QStringLiteral("requestID")}, {QStringLiteral("1")},
                                 2);
        builder.AddEndAggregate(QStringLiteral("CustomerQueryRq"));
        if (fault != QLatin1String("open"))
            EndRequest(builder);
        if (fault == QLatin1String("second"))
            builder.AddAggregateTagOnly(QStringLiteral("QBXML"));
    }
    QVERIFY(!builder.isComplete());
    if (fault != QLatin1String("open")) {
        QVERIFY(builder.failed());
        QCOMPARE(builder.GetXML(), QString());
    }
}

void TestXmlBuilder::initStartsAfresh() {
    XMLBuilder builder;
    builder.AddEndAggregate(QStringLiteral("QBXML"));
    QVERIFY(builder.failed());
    builder.init();
    QVERIFY(!builder.failed());
    QCOMPARE(builder.level(), 0);
    QCOMPARE(builder.GetXML(), QString());
    builder.AddAggregateTagOnly(QStringLiteral("QBXML"));
    builder.AddEndAggregate(QStringLiteral("QBXML"));
    QVERIFY(builder.isComplete());
}

void TestXmlBuilder::depth_data() {
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("256 levels") << 256 << QString();
    QTest::newRow("257 levels") << 257
                                << "The text is refused: it nests its elements more than 256 levels deep.";
    QTest::newRow("10,000 levels") << 10'000
                                   << "The text is refused: it nests its elements more than 256 levels deep.";
    QTest::newRow("1,000,000 levels")
        << 1'000'000 << "The text is refused: it nests its elements more than 256 levels deep.";
}

void TestXmlBuilder::depth() {
    QFETCH(int, levels);
    QFETCH(QString, error);
    const QString text = QStringLiteral("<A a=\"1\">").repeated(levels) + QStringLiteral("x") +
                         QStringLiteral("</A>").repeated(levels);
    QString said;
    const std::optional<XmlElement> document = ReadXmlTree(text, &said);
    QCOMPARE(said, error);
    QCOMPARE(bool(document), error.isEmpty());
    if (!document)
        return;
    const QList<const XmlElement *> found = document->elementsByTagName(u"A");
    QCOMPARE(found.size(), levels - 1);
    QCOMPARE(found.last()->text, QStringLiteral("x"));
    // Written back as it was read, every level closed.
    XMLBuilder builder;
    WriteXmlTree(builder, *document);
    QVERIFY(builder.isComplete());
    const std::optional<XmlElement> again = ReadXmlTree(builder.GetXML());
    QVERIFY(again);
    QCOMPARE(again->elementsByTagName(u"A").size(), levels - 1);
}

QTEST_MAIN(TestXmlBuilder)
#include "tst_xmlbuilder.moc"
