#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

class XMLBuilder;

// A qbXML text read into a tree, for the readers of answers and for the package reading requests:
// element names, attributes, own text and children in document order. Read with Qt's stream
// reader; nothing outside the text is ever fetched or expanded: a document-type declaration that
// declares entities, and a reference to an entity XML itself does not define, make the text
// unreadable.
struct XmlElement {
    QString name;
    QList<std::pair<QString, QString>> attributes;
    QString text; // the element's own characters, joined; blanks included
    QList<XmlElement> children;

    XmlElement() = default;
    explicit XmlElement(QString elementName, QString elementText = QString())
        : name(std::move(elementName)), text(std::move(elementText)) {}

    std::optional<QString> attribute(QStringView attributeName) const;
    // The first child of that name; nullptr when there is none.
    const XmlElement *child(QStringView childName) const;
    // The text of the element a path of child names ("BillAddress/City") leads to; empty when
    // there is none. found tells the two apart.
    QString textAt(QStringView path, bool *found = nullptr) const;
    // The elements of that name below this one (itself not included), in document order.
    QList<const XmlElement *> elementsByTagName(QStringView elementName) const;

    // Building (the package's answers): appends a child and returns it.
    XmlElement &add(const QString &childName, const QString &childText = QString());
    // Appends a child only when its text is not empty.
    void addIfAny(const QString &childName, const QString &childText);
};

// The document element of a text; nullopt when the text is not well-formed XML (an empty text
// included), with where it went wrong in *error (never the text itself).
std::optional<XmlElement> ReadXmlTree(QStringView text, QString *error = nullptr);

// Writes an element with the builder: one without children or attributes as one line with its
// text, any other as an aggregate with its attributes and its children.
void WriteXmlTree(XMLBuilder &builder, const XmlElement &element);
