#include "ReportBlocks.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kMarks = QString(QChar(ReportMark::GroupStart)) + QChar(ReportMark::GroupEnd) +
                       QChar(ReportMark::RowStart) + QChar(ReportMark::RowEnd) + QChar(ReportMark::LineStart);

bool isMark(QChar c) {
    return c.unicode() >= ReportMark::GroupStart && c.unicode() <= ReportMark::LineStart;
}

bool isVoidElement(const QString &name) {
    static const QStringList names{QStringLiteral("br"),   QStringLiteral("img"),    QStringLiteral("hr"),
                                   QStringLiteral("meta"), QStringLiteral("link"),   QStringLiteral("input"),
                                   QStringLiteral("col"),  QStringLiteral("area"),   QStringLiteral("base"),
                                   QStringLiteral("wbr"),  QStringLiteral("source"), QStringLiteral("param")};
    return names.contains(name);
}

bool isTableSection(const QString &name) {
    return name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot");
}

bool isBlockElement(const QString &name) {
    static const QStringList names{QStringLiteral("p"),  QStringLiteral("div"),       QStringLiteral("table"),
                                   QStringLiteral("ul"), QStringLiteral("ol"),        QStringLiteral("h1"),
                                   QStringLiteral("h2"), QStringLiteral("h3"),        QStringLiteral("h4"),
                                   QStringLiteral("h5"), QStringLiteral("h6"),        QStringLiteral("pre"),
                                   QStringLiteral("hr"), QStringLiteral("blockquote")};
    return names.contains(name);
}

struct OpenElement {
    QString name;
    QString tag;          // the opening tag as written
    int table = -1;       // its index among the tables, for a <table>
    qsizetype opened = 0; // where in the output it was opened
};

struct Tag {
    QString name; // lower case; empty for a comment or declaration
    bool closing = false;
    bool selfClosing = false;
};

// The name of the tag at the start of text and whether it closes, without copying: the rows of a
// long list are all measured before its first page is drawn.
struct TagName {
    QStringView name; // empty for a comment or declaration
    bool closing = false;
    bool is(const char *other) const { return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0; }
};

TagName tagNameAt(QStringView text) {
    TagName tag;
    if (text.startsWith(QLatin1String("<!")) || text.startsWith(QLatin1String("<?")))
        return tag;
    qsizetype i = 1;
    if (i < text.size() && text.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype start = i;
    while (i < text.size() && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('-')))
        ++i;
    tag.name = text.mid(start, i - start);
    return tag;
}

Tag readTag(const QString &text) {
    const TagName at = tagNameAt(text);
    Tag tag;
    tag.name = at.name.toString().toLower();
    tag.closing = at.closing;
    tag.selfClosing = text.endsWith(QLatin1String("/>"));
    return tag;
}

// Where the tag that starts at `from` ends (one past '>'), quotes respected.
qsizetype tagEnd(const QString &html, qsizetype from) {
    if (QStringView(html).mid(from, 4) == QLatin1String("<!--")) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), from + 4);
        return end < 0 ? html.size() : end + 3;
    }
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return html.size();
}

// How wide a cell's text is, in characters: all of it on one line, and its longest word.
struct CellText {
    int length = 0;
    int longestWord = 0;
};

// The text of each cell of a table row's HTML (nested tables are part of their cell),
// measured in one pass: tags count for nothing and an entity for one character.
QList<CellText> cellTexts(const QString &row) {
    QList<CellText> cells;
    int depth = 0;
    bool inCell = false;
    CellText cell;
    int word = 0;
    bool space = true;
    const auto endWord = [&] {
        cell.longestWord = std::max(cell.longestWord, word);
        word = 0;
    };
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = tagEnd(row, i);
            const TagName tag = tagNameAt(QStringView(row).mid(i, end - i));
            if (tag.is("table")) {
                depth += tag.closing ? -1 : 1;
            } else if (depth == 0 && (tag.is("td") || tag.is("th") || tag.is("tr"))) {
                if (inCell) {
                    endWord();
                    cells.append(cell);
                }
                inCell = !tag.closing && !tag.is("tr");
                cell = CellText();
                space = true;
            } else if (tag.is("br") || tag.is("p")) {
                endWord();
                space = true;
            }
            i = end - 1;
            continue;
        }
        if (!inCell)
            continue;
        if (c.isSpace()) {
            if (!space)
                ++cell.length;
            space = true;
            endWord();
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype semicolon = row.indexOf(QLatin1Char(';'), i);
            if (semicolon > i && semicolon - i <= 10)
                i = semicolon;
        }
        ++cell.length;
        ++word;
        space = false;
    }
    if (inCell) {
        endWord();
        cells.append(cell);
    }
    return cells;
}

bool onlyClosingTagsAndBlanks(const QString &piece) {
    for (qsizetype i = 0; i < piece.size();) {
        const QChar c = piece.at(i);
        if (c == QLatin1Char('<')) {
            const qsizetype end = tagEnd(piece, i);
            const Tag tag = readTag(piece.mid(i, end - i));
            if (!tag.name.isEmpty() && !tag.closing)
                return false;
            i = end;
        } else {
            if (!c.isSpace())
                return false;
            ++i;
        }
    }
    return true;
}

bool hasPageBreak(const QString &piece, bool before) {
    if (!piece.contains(QLatin1String("page-break"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression breakBefore(QStringLiteral("page-break-before\\s*:\\s*always"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression breakAfter(QStringLiteral("page-break-after\\s*:\\s*always"),
                                               QRegularExpression::CaseInsensitiveOption);
    return (before ? breakBefore : breakAfter).match(piece).hasMatch();
}

enum class Mode { Header, GroupHeader, Row, AfterRow, GroupFooter };

struct Piece {
    QString text;
    QList<OpenElement> context; // open at its start
    qsizetype start = 0;        // output position of its start
};

// Where the cutting stands: the elements open, the style sheets read, how much HTML has been
// read, what kind of piece is being cut and the piece itself.
struct CutPosition {
    QList<OpenElement> stack;
    QString styles;
    qsizetype output = 0;
    Mode kind = Mode::Header;
    int groupDepth = 0;
    Piece piece;
};

} // namespace

struct LayoutSplitter::Resume {
    CutPosition at;
    int firstBlock = 0; // the number the next block gets
    int firstTable = 0; // and the next table
};

class LayoutSplitter::Splitter {
public:
    Splitter(SplitLayout &into, bool measureOnceCut) : m_result(into), m_measureOnceCut(measureOnceCut) {}

    // Cutting on from where another splitter stood between two parts, into a layout of its own
    // that holds only what is cut from here: blocks and tables keep the numbers they had there.
    Splitter(SplitLayout &into, const Resume &from)
        : m_result(into), m_measureOnceCut(true), m_blockBase(from.firstBlock), m_tableBase(from.firstTable),
          m_at(from.at) {}

    std::shared_ptr<const Resume> resumeHere() const {
        if (m_havePending || !m_at.piece.text.isEmpty())
            return nullptr;
        auto resume = std::make_shared<Resume>();
        resume->at = m_at;
        resume->firstBlock = m_blockBase + int(m_result.blocks.size());
        resume->firstTable = m_tableBase + int(m_result.tables.size());
        return resume;
    }

    // One part of the HTML, parts in order; a part never ends inside a tag.
    void feed(const QString &html) {
        for (qsizetype i = 0; i < html.size();) {
            const QChar c = html.at(i);
            if (isMark(c)) {
                mark(c.unicode(), i + 1 < html.size() && html.at(i + 1).unicode() == ReportMark::LineStart);
                ++i;
                continue;
            }
            if (c == QLatin1Char('<')) {
                qsizetype end = tagEnd(html, i);
                if (readTag(html.mid(i, end - i)).name == QLatin1String("style") &&
                    html.at(i + 1) != QLatin1Char('/')) {
                    // A style sheet applies to every block, wherever it stands.
                    const qsizetype close = html.indexOf(QLatin1String("</style>"), end, Qt::CaseInsensitive);
                    end = close < 0 ? html.size() : close + 8;
                    m_at.styles += WithoutMarks(html.mid(i, end - i));
                    append(html.mid(i, end - i));
                    i = end;
                    continue;
                }
                element(html.mid(i, end - i));
                i = end;
                continue;
            }
            qsizetype next = i + 1;
            while (next < html.size() && html.at(next) != QLatin1Char('<') && !isMark(html.at(next)))
                ++next;
            append(html.mid(i, next - i));
            i = next;
        }
        if (m_measureOnceCut) {
            measureCutTables();
            letGoOfPieces();
        }
    }

    void finish(bool measure) {
        finishPending();
        flush(m_at.groupDepth > 0         ? ReportBlock::GroupFooter
              : m_at.kind == Mode::Header ? ReportBlock::Header
                                       : ReportBlock::Footer);
        if (measure || m_measureOnceCut)
            for (int t = 0; t < m_result.tables.size(); ++t)
                if (m_measured.size() <= t || !m_measured.at(t))
                    measureTable(t);
    }

private:
    // A table by its number, which counts from m_tableBase in m_result.
    ReportTable &tableAt(int table) { return m_result.tables[table - m_tableBase]; }
    // A block's own piece, by the block's number.
    const QString &pieceOf(int block) const { return m_pieces.at(block - m_blockBase); }

    void append(const QString &text) {
        m_at.piece.text += text;
        m_at.output += text.size();
    }

    void mark(char16_t mark, bool lineStart) {
        switch (mark) {
        case ReportMark::GroupStart:
            finishPending();
            flush(m_at.kind == Mode::Header ? ReportBlock::Header : ReportBlock::GroupFooter);
            m_at.kind = Mode::GroupHeader;
            ++m_at.groupDepth;
            break;
        case ReportMark::GroupEnd:
            finishPending();
            flush(m_at.kind == Mode::GroupHeader ? ReportBlock::GroupHeader : ReportBlock::GroupFooter);
            m_at.kind = Mode::GroupFooter;
            m_at.groupDepth = qMax(0, m_at.groupDepth - 1);
            break;
        case ReportMark::RowStart:
            if (m_havePending && !lineStart) {
                // The next cell of the same line: the line goes on.
                m_pending.text += m_at.piece.text;
                m_at.piece = m_pending;
                m_havePending = false;
            } else {
                if (m_havePending) {
                    m_pending.text += m_at.piece.text;
                    m_at.piece = m_pending;
                    m_havePending = false;
                    flush(ReportBlock::Row);
                } else {
                    flush(m_at.kind == Mode::GroupHeader   ? ReportBlock::GroupHeader
                          : m_at.kind == Mode::GroupFooter ? ReportBlock::GroupFooter
                                                        : ReportBlock::Header);
                }
            }
            m_at.kind = Mode::Row;
            break;
        case ReportMark::RowEnd:
            // Whatever follows belongs to the next row of the line, to the row itself, or to
            // the footer: that is known only at the next mark.
            m_pending = m_at.piece;
            m_havePending = true;
            startPiece();
            m_at.kind = Mode::AfterRow;
            break;
        default:
            break;
        }
    }

    // A row waiting for its line to end is a block of its own; what followed it starts the
    // footer.
    void finishPending() {
        if (!m_havePending)
            return;
        Piece after = m_at.piece;
        m_at.piece = m_pending;
        m_havePending = false;
        flush(ReportBlock::Row);
        m_at.piece = after;
        m_at.kind = Mode::GroupFooter;
    }

    void startPiece() { m_at.piece = Piece{QString(), m_at.stack, m_at.output}; }

    void flush(ReportBlock::Kind kind) {
        const Piece piece = m_at.piece;
        startPiece();
        if (onlyClosingTagsAndBlanks(piece.text))
            return;
        ReportBlock block;
        block.kind = kind;
        block.keepWithNext = kind == ReportBlock::GroupHeader;
        block.breakBefore = hasPageBreak(piece.text, true);
        block.breakAfter = hasPageBreak(piece.text, false);
        QString html = m_at.styles;
        for (const OpenElement &open : piece.context) {
            html += open.tag;
            if (open.table >= 0)
                block.contextTables.append(open.table);
        }
        block.pieceAt = html.size();
        html += piece.text;
        block.html = html;
        for (const OpenElement &open : m_at.stack)
            if (open.table >= 0 && open.opened >= piece.start)
                block.openedTables.append(open.table);
        const int index = m_blockBase + int(m_result.blocks.size());
        for (const int table : block.openedTables)
            tableAt(table).firstBlock = index;
        // a table opened before a part cut again is measured where it was first cut
        if (!block.contextTables.isEmpty() && block.contextTables.last() >= m_tableBase) {
            if (kind == ReportBlock::Row)
                m_rowsOf[block.contextTables.last()].append({index, cellTexts(piece.text)});
            else
                m_othersOf[block.contextTables.last()].append(index);
        }
        m_pieces.append(piece.text);
        m_result.blocks.append(block);
    }

    QString contextTags(const QList<OpenElement> &stack, qsizetype count) const {
        QString html = m_at.styles;
        for (qsizetype i = 0; i < count; ++i)
            html += stack.at(i).tag;
        return html;
    }

    void popTo(qsizetype size) {
        while (m_at.stack.size() > size)
            m_at.stack.removeLast();
    }

    qsizetype lastIndexOf(const QString &name, qsizetype stopAtTable = true) const {
        for (qsizetype i = m_at.stack.size() - 1; i >= 0; --i) {
            if (m_at.stack.at(i).name == name)
                return i;
            if (stopAtTable && m_at.stack.at(i).name == QLatin1String("table"))
                return -1;
        }
        return -1;
    }

    void element(const QString &text) {
        const Tag tag = readTag(text);
        if (tag.name.isEmpty()) {
            append(text);
            return;
        }
        if (tag.closing) {
            const qsizetype at = lastIndexOf(tag.name, tag.name != QLatin1String("table"));
            if (at >= 0) {
                if (tag.name == QLatin1String("thead") && !m_at.stack.isEmpty())
                    captureHead(at, text);
                popTo(at);
            }
            append(text);
            return;
        }
        // What HTML closes by itself when the next element opens.
        if (tag.name == QLatin1String("tr") || isTableSection(tag.name)) {
            for (const char *inner : {"td", "th", "tr"}) {
                const qsizetype at = lastIndexOf(QLatin1String(inner));
                if (at >= 0)
                    popTo(at);
            }
            if (isTableSection(tag.name))
                for (const char *section : {"thead", "tbody", "tfoot"}) {
                    const qsizetype at = lastIndexOf(QLatin1String(section));
                    if (at >= 0)
                        popTo(at);
                }
        } else if (tag.name == QLatin1String("td") || tag.name == QLatin1String("th")) {
            for (const char *cell : {"td", "th"}) {
                const qsizetype at = lastIndexOf(QLatin1String(cell));
                if (at >= 0)
                    popTo(at);
            }
        } else if (tag.name == QLatin1String("li")) {
            if (!m_at.stack.isEmpty() && m_at.stack.last().name == QLatin1String("li"))
                m_at.stack.removeLast();
        }
        if (isBlockElement(tag.name) && !m_at.stack.isEmpty() && m_at.stack.last().name == QLatin1String("p"))
            m_at.stack.removeLast();

        const qsizetype openedAt = m_at.output;
        append(text);
        if (isVoidElement(tag.name) || tag.selfClosing)
            return;
        OpenElement open{tag.name, text, -1, openedAt};
        if (tag.name == QLatin1String("table")) {
            open.table = m_tableBase + int(m_result.tables.size());
            ReportTable table;
            table.headHtml = contextTags(m_at.stack, m_at.stack.size()) + text;
            m_result.tables.append(table);
            m_tableOpenedAt.append(m_at.piece.text.size());
            m_tablePiece.append(m_pieces.size());
        }
        m_at.stack.append(open);
    }

    // The <thead> of a table, kept to repeat on every page the table runs on.
    void captureHead(qsizetype theadIndex, const QString &closingTag) {
        if (theadIndex == 0 || m_at.stack.at(theadIndex - 1).table < 0)
            return;
        const int table = m_at.stack.at(theadIndex - 1).table;
        if (table < m_tableBase)
            return; // opened in an earlier part, so not in this piece
        ReportTable &t = tableAt(table);
        if (t.hasHead || m_tablePiece.at(table - m_tableBase) != m_pieces.size())
            return; // only a head written in the same piece as the table's opening tag
        const QString &tag = m_at.stack.at(theadIndex).tag;
        const qsizetype from = m_at.piece.text.lastIndexOf(tag);
        if (from < 0)
            return;
        t.headAt = t.headHtml.size();
        t.headHtml += m_at.piece.text.mid(from) + closingTag;
        t.hasHead = true;
    }

    // A piece that begins inside a table, up to where that table closes: a footer block goes on
    // after its table with whatever follows (further tables too), which must not be taken for the
    // table being measured.
    static QString untilTableCloses(const QString &piece) {
        static const QRegularExpression tag(QStringLiteral("<(/?)table\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
        int depth = 0;
        for (auto it = tag.globalMatch(piece); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(1).isEmpty()) {
                ++depth;
            } else if (--depth < 0) {
                return piece.left(match.capturedEnd());
            }
        }
        return piece;
    }

    // Whether a table may still gain blocks: while it is open, or a piece not yet cut began
    // inside it.
    bool mayGrow(int table) const {
        const auto inside = [table](const QList<OpenElement> &elements) {
            return std::any_of(elements.cbegin(), elements.cend(),
                               [table](const OpenElement &open) { return open.table == table; });
        };
        return inside(m_at.stack) || inside(m_at.piece.context) || (m_havePending && inside(m_pending.context));
    }

    // Measures the tables that are cut to their last block: nothing that follows can change
    // what they are measured on, so they are measured as they would be once everything is cut.
    void measureCutTables() {
        while (m_measured.size() < m_result.tables.size())
            m_measured.append(false);
        for (int t = m_firstUnmeasured; t < m_result.tables.size(); ++t)
            if (!m_measured.at(t) && !mayGrow(m_tableBase + t))
                measureTable(t);
        while (m_firstUnmeasured < m_measured.size() && m_measured.at(m_firstUnmeasured))
            ++m_firstUnmeasured;
    }

    // A block's own piece is kept only while a table it may be measured for is not: a grouped
    // report's tables each close within a group, so what is kept stays a few groups' worth.
    void letGoOfPieces() {
        qsizetype keep = m_pieces.size();
        for (int t = m_firstUnmeasured; t < m_measured.size(); ++t)
            if (!m_measured.at(t) && m_result.tables.at(t).firstBlock >= 0)
                keep = qMin(keep, qsizetype(m_result.tables.at(t).firstBlock - m_blockBase));
        for (; m_piecesLetGo < keep; ++m_piecesLetGo)
            m_pieces[m_piecesLetGo] = QString();
    }

    // The HTML each table's column widths are measured on: its opening block's own rows,
    // and for each column the row with the longest text and the row with the longest word
    // in that column, then the table's other blocks (totals and the like). t counts in
    // m_result.tables.
    void measureTable(int t) {
        while (m_measured.size() <= t)
            m_measured.append(false);
        m_measured[t] = true;
        ReportTable &table = m_result.tables[t];
        table.measured = true;
        if (table.firstBlock < 0)
            return;
        const QString &opening = pieceOf(table.firstBlock);
        const qsizetype openedAt = m_tableOpenedAt.at(t);
        QString html = table.headHtml;
        // headHtml holds the head already: add the rest of the opening piece after it.
        qsizetype rest = qMin(openedAt, opening.size());
        if (table.hasHead) {
            const qsizetype headEnd = opening.indexOf(QLatin1String("</thead>"), rest, Qt::CaseInsensitive);
            rest = headEnd < 0 ? opening.size() : headEnd + 8;
        }
        html += opening.mid(rest);
        QList<int> chosen;
        const int number = m_tableBase + t;
        const auto &rows = m_rowsOf.value(number);
        QList<int> longestText, longestWord;
        QList<int> chosenForText, chosenForWord;
        for (const auto &[block, cells] : rows) {
            for (qsizetype c = 0; c < cells.size(); ++c) {
                if (longestText.size() <= c) {
                    longestText.append(-1);
                    longestWord.append(-1);
                    chosenForText.append(-1);
                    chosenForWord.append(-1);
                }
                const int length = cells.at(c).length;
                const int word = cells.at(c).longestWord;
                if (length > longestText.at(c)) {
                    longestText[c] = length;
                    chosenForText[c] = block;
                }
                if (word > longestWord.at(c)) {
                    longestWord[c] = word;
                    chosenForWord[c] = block;
                }
            }
        }
        for (const QList<int> *list : {&chosenForText, &chosenForWord})
            for (const int block : *list)
                if (block >= 0 && !chosen.contains(block))
                    chosen.append(block);
        std::sort(chosen.begin(), chosen.end());
        for (const int block : chosen)
            html += pieceOf(block);
        const QList<int> others = m_othersOf.value(number);
        for (qsizetype i = 0; i < others.size() && i < 20; ++i)
            html += untilTableCloses(pieceOf(others.at(i)));
        table.measureHtml = html;
        m_rowsOf.remove(number);
        m_othersOf.remove(number);
    }

    SplitLayout &m_result;
    const bool m_measureOnceCut;
    const int m_blockBase = 0; // the number of m_result's first block
    const int m_tableBase = 0; // and of its first table
    QList<bool> m_measured;    // for each table: whether its measuring HTML is made
    int m_firstUnmeasured = 0; // the tables before it are all measured
    CutPosition m_at;
    Piece m_pending;
    bool m_havePending = false;
    QStringList m_pieces;        // each block's own piece (from m_blockBase on)
    qsizetype m_piecesLetGo = 0; // the pieces before it are let go
    // for each table of m_result: where its tag ends in its opening piece, and the index in
    // m_pieces that piece gets
    QList<qsizetype> m_tableOpenedAt;
    QList<qsizetype> m_tablePiece;
    QHash<int, QList<std::pair<int, QList<CellText>>>> m_rowsOf; // table -> its row blocks and cells
    QHash<int, QList<int>> m_othersOf;                           // table -> its other blocks
};

QString MarkLayout(const QString &layout) {
    // {{^rows}} shows when there are none: it is no row, and its end gets no mark.
    static const QRegularExpression sections(QStringLiteral("\\{\\{\\s*([#^/])\\s*(rows|groups)\\s*\\}\\}"));
    QString marked;
    QList<std::pair<QString, bool>> open; // sections open: name, and whether it is marked
    qsizetype last = 0;
    for (auto it = sections.globalMatch(layout); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        marked += QStringView(layout).mid(last, match.capturedStart() - last);
        const QString kind = match.captured(1);
        const QString name = match.captured(2);
        const bool rows = name == QLatin1String("rows");
        marked += match.captured(0);
        if (kind == QLatin1String("#")) {
            open.append({name, true});
            marked += QChar(rows ? ReportMark::RowStart : ReportMark::GroupStart);
            if (rows)
                marked += QStringLiteral("{{#linestart}}") + QChar(ReportMark::LineStart) +
                          QStringLiteral("{{/linestart}}");
        } else if (kind == QLatin1String("^")) {
            open.append({name, false});
        } else {
            bool wasMarked = false;
            for (qsizetype i = open.size() - 1; i >= 0; --i)
                if (open.at(i).first == name) {
                    wasMarked = open.at(i).second;
                    open.remove(i, open.size() - i);
                    break;
                }
            if (wasMarked)
                marked.insert(marked.size() - match.capturedLength(),
                              QChar(rows ? ReportMark::RowEnd : ReportMark::GroupEnd));
        }
        last = match.capturedEnd();
    }
    marked += QStringView(layout).mid(last);
    return marked;
}

QString WithoutMarks(QString text) {
    // every value of every row comes through here: most hold no mark, and are given back as they are
    if (std::none_of(text.cbegin(), text.cend(), isMark))
        return text;
    for (const QChar mark : kMarks)
        text.remove(mark);
    return text;
}

SplitLayout SplitReportLayout(const QString &html) {
    SplitLayout layout;
    LayoutSplitter splitter(layout);
    splitter.feed(html);
    splitter.finish();
    return layout;
}

LayoutSplitter::LayoutSplitter(SplitLayout &into, Measure measure)
    : m_splitter(std::make_unique<Splitter>(into, measure == Measure::OnceCut)) {}

LayoutSplitter::~LayoutSplitter() = default;

void LayoutSplitter::feed(const QString &html) {
    if (!m_finished)
        m_splitter->feed(html);
}

std::shared_ptr<const LayoutSplitter::Resume> LayoutSplitter::resumeHere() const {
    return m_finished ? nullptr : m_splitter->resumeHere();
}

SplitLayout LayoutSplitter::cutAgain(const Resume &from, const QString &part) {
    SplitLayout layout;
    Splitter splitter(layout, from);
    splitter.feed(part);
    return layout;
}

void LayoutSplitter::finish(bool measureTables) {
    if (m_finished)
        return;
    m_finished = true;
    m_splitter->finish(measureTables);
}

QList<std::pair<int, int>> RowCellMeasures(const QString &rowPiece) {
    QList<std::pair<int, int>> measures;
    for (const CellText &cell : cellTexts(rowPiece))
        measures.append({cell.length, cell.longestWord});
    return measures;
}
