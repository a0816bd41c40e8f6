#include "XmlTree.h"

#include "XMLBuilder.h"

#include <QXmlStreamReader>

namespace {
// Far past any answer or request the system exchanges; the readers refuse anything deeper before a
// tree is built, and every walk below goes by a stack of its own, never the call stack.
constexpr qsizetype kMaxDepth = 256;

// Where a walk stands: an element and the next of its children to visit.
struct WalkStep {
    const XmlElement *element;
    qsizetype next;
};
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
    QList<WalkStep> path{{this, 0}};
    while (!path.isEmpty()) {
        WalkStep &at = path.last();
        if (at.next == at.element->children.size()) {
            path.removeLast();
            continue;
        }
        const XmlElement &child = at.element->children.at(at.next++);
        if (child.name == elementName)
            found.append(&child);
        path.append({&child, 0});
    }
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
    QString lead = QStringLiteral("The text is not well-formed XML");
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
            if (open.size() == kMaxDepth) {
                lead = QStringLiteral("The text is refused");
                refused = QStringLiteral("it nests its elements more than %1 levels deep").arg(kMaxDepth);
                break;
            }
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
            *error = QStringLiteral("%1: %2.").arg(lead, refused);
        return std::nullopt;
    }
    return document;
}

void WriteXmlTree(XMLBuilder &builder, const XmlElement &element) {
    QList<WalkStep> path;
    const XmlElement *next = &element;
    while (next || !path.isEmpty()) {
        if (next) {
            const XmlElement &e = *next;
            next = nullptr;
            if (e.children.isEmpty() && e.attributes.isEmpty()) {
                builder.AddElement(e.name, e.text);
            } else {
                QStringList names;
                QStringList values;
                for (const auto &[name, value] : e.attributes) {
                    names.append(name);
                    values.append(value);
                }
                builder.AddAggregate(e.name, names, values, int(names.size()));
                path.append({&e, 0});
            }
            continue;
        }
        WalkStep &at = path.last();
        if (at.next == at.element->children.size()) {
            builder.AddEndAggregate(at.element->name);
            path.removeLast();
        } else {
            next = &at.element->children.at(at.next++);
        }
    }
}
