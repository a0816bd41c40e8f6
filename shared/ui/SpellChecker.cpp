#include "SpellChecker.h"

#include "MessageBox.h"
#include "frmSpelling.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextEdit>

#include <hunspell.hxx>

#include <string>
#include <vector>

struct SpellChecker::Private {
    std::unique_ptr<Hunspell> hunspell;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    QSet<QString> ignored; // case-folded

    std::string encode(const QString &word) const {
        QStringEncoder encoder(encoding);
        const QByteArray bytes = encoder(word);
        return bytes.toStdString();
    }

    QString decode(const std::string &word) const {
        QStringDecoder decoder(encoding);
        return decoder(QByteArrayView(word.data(), qsizetype(word.size())));
    }

    QStringList suggest(const QString &word) const {
        QStringList list;
        for (const std::string &suggestion : hunspell->suggest(encode(word)))
            list.append(decode(suggestion));
        return list;
    }
};

namespace {
// One character of a text, read whole even when it takes two UTF-16 units.
struct CodePoint {
    char32_t value;
    qsizetype width;
};

CodePoint CodePointAt(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text.at(i + 1)), 2};
    return {c.unicode(), 1};
}

enum class CharKind { Space, Letter, Digit, Joiner, Apostrophe, Other };

CharKind KindOf(char32_t c) {
    if (QChar::isSpace(c))
        return CharKind::Space;
    // Combining accents belong to the letter before them (a decomposed "café").
    if (QChar::isLetter(c) || QChar::isMark(c))
        return CharKind::Letter;
    if (QChar::isNumber(c))
        return CharKind::Digit;
    if (c == U'\'' || c == U'\u2019')
        return CharKind::Apostrophe;
    if (c == U'-' || c == U'_' || c == U'\u2010' || c == U'\u2011')
        return CharKind::Joiner;
    return CharKind::Other;
}

bool IsWordPart(CharKind kind) {
    return kind == CharKind::Letter || kind == CharKind::Digit || kind == CharKind::Joiner ||
           kind == CharKind::Apostrophe;
}

// A run of text without spaces that is a web or e-mail address, perhaps in brackets or
// followed by punctuation.
bool IsAddress(QStringView chunk) {
    auto edge = [](QChar c) { return !c.isLetterOrNumber(); };
    while (!chunk.isEmpty() && edge(chunk.front()))
        chunk = chunk.sliced(1);
    while (!chunk.isEmpty() && edge(chunk.back()))
        chunk.chop(1);
    if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive) ||
        chunk.startsWith(u"mailto:", Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    return at > 0 && at < chunk.size() - 1;
}

// Two or more capitals and no small letter: an abbreviation the dictionary cannot know.
bool IsAbbreviation(const QString &text, qsizetype begin, qsizetype end) {
    int capitals = 0;
    for (qsizetype i = begin; i < end;) {
        const CodePoint c = CodePointAt(text, i);
        if (QChar::isLower(c.value) || QChar::isTitleCase(c.value))
            return false;
        if (QChar::isUpper(c.value))
            ++capitals;
        i += c.width;
    }
    return capitals >= 2;
}

// Adds the word between begin and end, without quotes around it, unless it is not one
// to check.
void AddWord(const QString &text, qsizetype begin, qsizetype end, QList<WordSpan> &words) {
    while (begin < end && KindOf(text.at(begin).unicode()) == CharKind::Apostrophe)
        ++begin;
    while (end > begin && KindOf(text.at(end - 1).unicode()) == CharKind::Apostrophe)
        --end;
    if (begin < end && !IsAbbreviation(text, begin, end))
        words.append({begin, end - begin});
}

// Letters, digits, hyphens and apostrophes that run together form one token. A token
// with a digit in it is a code (4140-HT, 12mm, 20417-A) and is left out whole; the rest
// are split at their hyphens into words.
void AddWordsOfToken(const QString &text, qsizetype begin, qsizetype end, QList<WordSpan> &words) {
    for (qsizetype i = begin; i < end;) {
        const CodePoint c = CodePointAt(text, i);
        if (KindOf(c.value) == CharKind::Digit)
            return;
        i += c.width;
    }
    qsizetype wordStart = begin;
    for (qsizetype i = begin; i < end;) {
        const CodePoint c = CodePointAt(text, i);
        if (KindOf(c.value) == CharKind::Joiner) {
            AddWord(text, wordStart, i, words);
            wordStart = i + c.width;
        }
        i += c.width;
    }
    AddWord(text, wordStart, end, words);
}

// Reads, selects and changes the text of one kind of text box.
class TextBoxEditor {
public:
    virtual ~TextBoxEditor() = default;
    virtual QString text() const = 0;
    virtual void select(qsizetype start, qsizetype length) = 0;
    virtual void replace(qsizetype start, qsizetype length, const QString &with) = 0;
    virtual void deselect() = 0;
};

class LineEditor final : public TextBoxEditor {
public:
    explicit LineEditor(QLineEdit *edit) : m_edit(edit) {}
    QString text() const override { return m_edit->text(); }
    void select(qsizetype start, qsizetype length) override { m_edit->setSelection(int(start), int(length)); }
    // Typed over the selection, as the user would: the box's length limit and validator
    // still apply, and the change can be undone.
    void replace(qsizetype start, qsizetype length, const QString &with) override {
        select(start, length);
        m_edit->insert(with);
    }
    void deselect() override { m_edit->deselect(); }

private:
    QLineEdit *m_edit;
};

// QTextEdit and QPlainTextEdit: the document's plain text has one character for each
// cursor position, so word positions in it are cursor positions.
template <class Edit> class DocumentEditor final : public TextBoxEditor {
public:
    explicit DocumentEditor(Edit *edit) : m_edit(edit) {}
    QString text() const override { return m_edit->document()->toPlainText(); }
    void select(qsizetype start, qsizetype length) override {
        m_edit->setTextCursor(cursorOver(start, length));
        m_edit->ensureCursorVisible();
    }
    // The new word takes the format of the one it replaces, and all the changes of a
    // check are one step of the box's undo.
    void replace(qsizetype start, qsizetype length, const QString &with) override {
        QTextCursor cursor = cursorOver(start, length);
        if (m_changed)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        cursor.insertText(with);
        cursor.endEditBlock();
        m_changed = true;
        m_edit->setTextCursor(cursor);
    }
    void deselect() override {
        QTextCursor cursor = m_edit->textCursor();
        cursor.clearSelection();
        m_edit->setTextCursor(cursor);
    }

private:
    QTextCursor cursorOver(qsizetype start, qsizetype length) const {
        QTextCursor cursor(m_edit->document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        return cursor;
    }

    Edit *m_edit;
    bool m_changed = false;
};

std::unique_ptr<TextBoxEditor> EditorFor(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->isReadOnly() ? nullptr : std::make_unique<LineEditor>(line);
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->isReadOnly() ? nullptr : std::make_unique<DocumentEditor<QTextEdit>>(rich);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->isReadOnly() ? nullptr : std::make_unique<DocumentEditor<QPlainTextEdit>>(plain);
    return nullptr;
}

// First letter a capital, no other capital: most often an ordinary word at the start of
// a sentence.
bool IsCapitalised(const QString &word) {
    if (word.isEmpty() || !(word.front().isUpper() || word.front().isTitleCase()))
        return false;
    for (qsizetype i = 1; i < word.size(); ++i)
        if (word.at(i).isUpper() || word.at(i).isTitleCase())
            return false;
    return true;
}
} // namespace

SpellChecker::SpellChecker(const QString &affixPath, const QString &dictionaryPath)
    : d(std::make_unique<Private>()) {
    // Hunspell itself quietly starts with an empty dictionary when a file is missing.
    if (!QFileInfo(affixPath).isFile() || !QFileInfo(dictionaryPath).isFile())
        return;
    d->hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixPath).constData(),
                                             QFile::encodeName(dictionaryPath).constData());
    d->encoding =
        QStringConverter::encodingForName(d->hunspell->get_dic_encoding()).value_or(QStringConverter::Latin1);
}

SpellChecker::~SpellChecker() = default;

SpellChecker *SpellChecker::shared() {
    static SpellChecker checker(QStringLiteral("/usr/share/hunspell/en_US.aff"),
                                QStringLiteral("/usr/share/hunspell/en_US.dic"));
    return checker.isValid() ? &checker : nullptr;
}

bool SpellChecker::isValid() const {
    return d->hunspell != nullptr;
}

bool SpellChecker::isCorrect(const QString &word) const {
    if (!d->hunspell || word.isEmpty() || d->ignored.contains(word.toCaseFolded()))
        return true;
    return d->hunspell->spell(d->encode(word));
}

QStringList SpellChecker::suggestions(const QString &word, int max) const {
    QStringList result;
    if (!d->hunspell || word.isEmpty() || max <= 0)
        return result;
    const QStringList own = d->suggest(word);
    // For a capitalised word the dictionary ranks names and abbreviations first ("Teh"
    // gives "Te" before "The"). The suggestions for the same word in small letters,
    // capitalised again, are interleaved with them and lead.
    QStringList ordinary;
    if (IsCapitalised(word)) {
        for (QString suggestion : d->suggest(word.toLower())) {
            if (!suggestion.isEmpty() && !suggestion.front().isSurrogate())
                suggestion.front() = suggestion.front().toUpper();
            ordinary.append(suggestion);
        }
    }
    auto take = [&result, max](const QStringList &list, qsizetype i) {
        if (i < list.size() && result.size() < max && !result.contains(list.at(i)))
            result.append(list.at(i));
    };
    for (qsizetype i = 0; i < qMax(own.size(), ordinary.size()); ++i) {
        take(ordinary, i);
        take(own, i);
    }
    return result;
}

void SpellChecker::ignoreForSession(const QString &word) {
    if (!word.isEmpty())
        d->ignored.insert(word.toCaseFolded());
}

QList<WordSpan> FindWords(const QString &text) {
    QList<WordSpan> words;
    auto kindAt = [&text](qsizetype at) { return KindOf(CodePointAt(text, at).value); };
    auto after = [&text](qsizetype at) { return at + CodePointAt(text, at).width; };
    qsizetype i = 0;
    while (i < text.size()) {
        if (kindAt(i) == CharKind::Space) {
            i = after(i);
            continue;
        }
        // A run without spaces: an address as a whole, or tokens between punctuation.
        qsizetype chunkEnd = i;
        while (chunkEnd < text.size() && kindAt(chunkEnd) != CharKind::Space)
            chunkEnd = after(chunkEnd);
        if (!IsAddress(QStringView(text).sliced(i, chunkEnd - i))) {
            while (i < chunkEnd) {
                const qsizetype tokenStart = i;
                while (i < chunkEnd && IsWordPart(kindAt(i)))
                    i = after(i);
                if (i > tokenStart)
                    AddWordsOfToken(text, tokenStart, i, words);
                else
                    i = after(i);
            }
        }
        i = chunkEnd;
    }
    return words;
}

bool CheckSpelling(QWidget *textBox) {
    return CheckSpelling(textBox, [textBox](const QString &word, const QStringList &suggestions) {
        frmSpelling dialog(textBox->window());
        dialog.startUp(word, suggestions, textBox);
        return dialog.decision;
    });
}

bool CheckSpelling(QWidget *textBox, const SpellingDecider &decide) {
    SpellChecker *checker = SpellChecker::shared();
    const std::unique_ptr<TextBoxEditor> editor = EditorFor(textBox);
    if (!checker || !editor || !decide)
        return false;
    const QPointer<QWidget> box(textBox);
    QString text = editor->text();
    QList<WordSpan> words = FindWords(text);
    bool asked = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const WordSpan span = words.at(i);
        const QString word = text.sliced(span.start, span.length);
        if (checker->isCorrect(word))
            continue;
        editor->select(span.start, span.length);
        asked = true;
        const SpellingDecision decision = decide(word, checker->suggestions(word));
        if (!box) // the window went away while the user was deciding
            return true;
        switch (decision.action) {
        case SpellingDecision::Cancel:
            editor->deselect();
            return true;
        case SpellingDecision::Ignore:
            break;
        case SpellingDecision::IgnoreAll:
            checker->ignoreForSession(word);
            break;
        case SpellingDecision::Change: {
            if (decision.replacement == word)
                break;
            editor->replace(span.start, span.length, decision.replacement);
            // The box may have taken less than the whole replacement (length limit,
            // validator), so the check goes on from what it actually holds now.
            const QString changed = editor->text();
            const qsizetype resume = span.start + span.length + (changed.size() - text.size());
            text = changed;
            words = FindWords(text);
            i = -1;
            while (i + 1 < words.size() && words.at(i + 1).start < resume)
                ++i;
            break;
        }
        }
    }
    if (asked)
        editor->deselect();
    ShowMessage(QStringLiteral("The spelling check is complete."), QMessageBox::Information, QMessageBox::Ok,
                QString());
    return true;
}
