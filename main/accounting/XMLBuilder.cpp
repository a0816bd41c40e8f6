#include "XMLBuilder.h"

namespace {
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

XMLBuilder::XMLBuilder() {
    init();
}

XMLBuilder::~XMLBuilder() = default;

QString XMLBuilder::GetXML() const {
    if (m_failed)
        return QString();
    // Qt's writer puts a line break before a document element that has no declaration above it.
    return m_text.startsWith(u'\n') ? m_text.mid(1) : m_text;
}

void XMLBuilder::init() {
    m_writer.reset();
    m_text.clear();
    m_writer = std::make_unique<QXmlStreamWriter>(&m_text);
    m_writer->setAutoFormatting(true);
    m_writer->setAutoFormattingIndent(4);
    m_open.clear();
    m_failed = false;
    m_closed = false;
}

QString XMLBuilder::XmlCharacters(QStringView text) {
    bool clean = true;
    for (char32_t c : text.toUcs4())
        if (!isXmlCharacter(c)) {
            clean = false;
            break;
        }
    if (clean)
        return text.toString();
    QString kept;
    kept.reserve(text.size());
    for (char32_t c : text.toUcs4())
        if (isXmlCharacter(c))
            kept.append(QChar::fromUcs4(c));
    return kept;
}

bool XMLBuilder::writable() {
    if (m_closed)
        fail(); // a second document element would not be XML
    return !m_failed;
}

void XMLBuilder::fail() {
    m_failed = true;
}

void XMLBuilder::AddDeclaration() {
    if (!writable() || !m_text.isEmpty())
        return fail();
    m_writer->writeStartDocument(QStringLiteral("1.0"));
}

void XMLBuilder::AddDocumentType(const QString &line) {
    if (!writable() || !m_open.isEmpty() || !line.startsWith(QLatin1String("<!DOCTYPE")))
        return fail();
    m_writer->writeDTD(line);
}

void XMLBuilder::AddAggregateTagOnly(const QString &tag) {
    AddAggregate(tag, {}, {}, 0);
}

void XMLBuilder::AddAggregate(const QString &tag, const QStringList &names, const QStringList &values,
                              int count) {
    if (!writable())
        return;
    if (count < 0 || count > names.size() || count > values.size())
        return fail();
    m_writer->writeStartElement(tag);
    for (int i = 0; i < count; ++i)
        m_writer->writeAttribute(names.at(i), XmlCharacters(values.at(i)));
    m_open.append(tag);
}

void XMLBuilder::AddEndAggregate(const QString &tag) {
    if (!writable())
        return;
    if (m_open.isEmpty() || m_open.last() != tag)
        return fail();
    m_open.removeLast();
    m_writer->writeEndElement();
    if (m_open.isEmpty()) {
        // The document ends with its last line, line break included.
        m_writer->writeEndDocument();
        m_closed = true;
    }
}

void XMLBuilder::AddElement(const QString &tag, const QString &value) {
    if (!writable())
        return;
    // An element outside every aggregate would be a document of its own.
    if (m_open.isEmpty())
        return fail();
    m_writer->writeStartElement(tag);
    const QString kept = XmlCharacters(value);
    // Qt writes a CR in text as it is, and every reader takes a bare CR for a line break: as a
    // character reference it stays a CR.
    const QList<QStringView> parts = QStringView(kept).split(u'\r');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            m_writer->writeEntityReference(QStringLiteral("#13"));
        m_writer->writeCharacters(parts.at(i).toString());
    }
    m_writer->writeEndElement();
}
