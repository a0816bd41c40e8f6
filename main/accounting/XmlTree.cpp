#include "XmlTree.h"

#include "XMLBuilder.h"

#include <QXmlStreamReader>

namespace {
void collect(const XmlElement &element, QStringView name, QList<const XmlElement *> *out) {
    for (const XmlElement &child : element.children) {
        if (child.name == name)
            out->append(&child);
        collect(child, name, out);
    }
}
} // namespace

std::optional<QString> XmlElement::attribute(QStringView attributeName) const {
    for (const auto &[key, value] : attributes)
        if (key == attributeName)
            return value;
    return std::nullopt;
}

const XmlElement *XmlElement::child(QStringView childName) const {
    for (const XmlElement &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString XmlElement::textAt(QStringView path, bool *found) const {
    const XmlElement *at = this;
    for (QStringView step : path.split(u'/')) {
        at = at->child(step);
        if (!at)
            break;
    }
    if (found)
        *found = at != nullptr;
    return at ? at->text : QString();
}

QList<const XmlElement *> XmlElement::elementsByTagName(QStringView elementName) const {
    QList<const XmlElement *> found;
    collect(*this, elementName, &found);
    return found;
}

XmlElement &XmlElement::add(const QString &childName, const QString &childText) {
    children.append(XmlElement(childName, childText));
    return children.last();
}

void XmlElement::addIfAny(const QString &childName, const QString &childText) {
    if (!childText.isEmpty())
        add(childName, childText);
}

std::optional<XmlElement> ReadXmlTree(QStringView text, QString *error) {
    QXmlStreamReader reader(text.toString());
    // Qt fetches nothing a document points to outside itself unless given a resolver; none is.
    QList<XmlElement> open;
    std::optional<XmlElement> document;
    QString refused;
    while (!reader.atEnd() && refused.isEmpty()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty())
                refused = QStringLiteral("it declares entities of its own");
            break;
        case QXmlStreamReader::EntityReference:
            refused = QStringLiteral("it refers to an entity XML does not define");
            break;
        case QXmlStreamReader::StartElement: {
            XmlElement element(reader.name().toString());
            for (const QXmlStreamAttribute &a : reader.attributes())
                element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            open.append(std::move(element));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            XmlElement done = open.takeLast();
            if (open.isEmpty())
                document = std::move(done);
            else
                open.last().children.append(std::move(done));
            break;
        }
        default:
            break;
        }
    }
    if (refused.isEmpty() && reader.hasError())
        // Only where: the reader's own words may quote the text.
        refused = QStringLiteral("it breaks off at line %1, column %2")
                      .arg(reader.lineNumber())
                      .arg(reader.columnNumber());
    if (refused.isEmpty() && !document)
        refused = QStringLiteral("it holds no element");
    if (!refused.isEmpty()) {
        if (error)
            *error = QStringLiteral("The text is not well-formed XML: %1.").arg(refused);
        return std::nullopt;
    }
    return document;
}

void WriteXmlTree(XMLBuilder &builder, const XmlElement &element) {
    if (element.children.isEmpty() && element.attributes.isEmpty()) {
        builder.AddElement(element.name, element.text);
        return;
    }
    QStringList names;
    QStringList values;
    for (const auto &[name, value] : element.attributes) {
        names.append(name);
        values.append(value);
    }
    builder.AddAggregate(element.name, names, values, int(names.size()));
    for (const XmlElement &child : element.children)
        WriteXmlTree(builder, child);
    builder.AddEndAggregate(element.name);
}
