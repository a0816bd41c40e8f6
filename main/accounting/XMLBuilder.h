#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamWriter>

#include <memory>

// Writes the text of one qbXML request (or answer), one line per call, indented four blanks for
// each aggregate open. Qt's writer does the writing and the escaping: values go through it as
// they are, and come out the same when the text is read back. A caller uses one builder per
// request (a new one, or init first) and closes what it opened, in order; isComplete tells when
// the text is a whole document.
//
// Two things a value cannot carry are taken care of here: characters XML cannot hold at all
// (control characters other than tab, CR and LF, unpaired surrogates, U+FFFE and U+FFFF) are
// dropped, and a CR is written as a character reference so that a reader does not turn it into
// a line break. A close that names another aggregate than the one open (or none is open), an
// attribute count beyond the names or values given, or anything written after the document
// element has closed, fails the builder: it then writes nothing more and GetXML is empty, so its
// request is never sent.
class XMLBuilder {
public:
    XMLBuilder();
    ~XMLBuilder();
    XMLBuilder(const XMLBuilder &) = delete;
    XMLBuilder &operator=(const XMLBuilder &) = delete;

    // The text written so far; empty when the builder failed.
    QString GetXML() const;
    // Empties the text and forgets what was open or failed, as a new builder.
    void init();

    // The two lines before the document element: the XML declaration (<?xml version="1.0"?>) and
    // a document-type line, written as given (it must begin with "<!DOCTYPE").
    void AddDeclaration();
    void AddDocumentType(const QString &line);

    // Opens an aggregate without attributes.
    void AddAggregateTagOnly(const QString &tag);
    // Opens an aggregate with the attributes names[i] = values[i] for i from 0 to count - 1.
    void AddAggregate(const QString &tag, const QStringList &names, const QStringList &values, int count);
    // Closes the innermost open aggregate, which must be tag.
    void AddEndAggregate(const QString &tag);
    // One element with its value on one line: <tag>value</tag>, also when the value is empty.
    void AddElement(const QString &tag, const QString &value);

    // The aggregates open now.
    int level() const { return int(m_open.size()); }
    bool failed() const { return m_failed; }
    // True when a document element was written and closed and nothing failed: a whole request.
    bool isComplete() const { return !m_failed && m_closed; }

    // The text without the characters XML cannot hold (see above).
    static QString XmlCharacters(QStringView text);

private:
    // False (and the builder failed) when nothing may be written any more.
    bool writable();
    void fail();

    QString m_text;
    std::unique_ptr<QXmlStreamWriter> m_writer;
    QStringList m_open;
    bool m_failed = false;
    bool m_closed = false; // the document element has been closed
};
