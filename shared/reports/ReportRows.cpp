#include "ReportRows.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>

namespace {

// What each cell of the row the geometry is learnt on holds: a letter that reaches up and
// one that reaches down.
const QString kSampleText = QStringLiteral("Xg");

// The text of a cell as the rich-text engine reads it: entities read, runs of blanks one
// blank, none at either end. nullopt for an entity it does not know.
std::optional<QString> cellText(QStringView raw) {
    QString text;
    text.reserve(raw.size());
    bool blank = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QChar c = raw.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r') || c == QLatin1Char('\f')) {
            blank = true;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const qsizetype end = raw.indexOf(QLatin1Char(';'), i);
            if (end < 0 || end - i > 10)
                return std::nullopt;
            const QStringView name = raw.mid(i + 1, end - i - 1);
            if (name == QLatin1String("amp"))
                c = QLatin1Char('&');
            else if (name == QLatin1String("lt"))
                c = QLatin1Char('<');
            else if (name == QLatin1String("gt"))
                c = QLatin1Char('>');
            else if (name == QLatin1String("quot"))
                c = QLatin1Char('"');
            else if (name == QLatin1String("apos"))
                c = QLatin1Char('\'');
            else if (name == QLatin1String("nbsp"))
                c = QChar(0xA0);
            else if (name.startsWith(QLatin1Char('#'))) {
                bool ok = false;
                const uint code =
                    name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))
                        ? name.mid(2).toUInt(&ok, 16)
                        : name.mid(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0xFFFF || QChar(char16_t(code)).isSurrogate())
                    return std::nullopt;
                c = QChar(char16_t(code));
            } else {
                return std::nullopt;
            }
            i = end;
        }
        if (blank && !text.isEmpty())
            text += QLatin1Char(' ');
        blank = false;
        text += c;
    }
    return text;
}

QString tagName(QStringView tag, bool *closing) {
    qsizetype i = 1;
    *closing = i < tag.size() && tag.at(i) == QLatin1Char('/');
    if (*closing)
        ++i;
    const qsizetype start = i;
    while (i < tag.size() && tag.at(i).isLetterOrNumber())
        ++i;
    return tag.mid(start, i - start).toString().toLower();
}

struct Run {
    double middle = 0;
    double width = 0;
    int at = 0; // the pixel in its middle
};

// Runs of line along a line of pixels: pixels that are neither the paper nor the row's
// background (light grey borders count too).
template <class Pixel> QList<Run> lineRuns(int length, int background, Pixel pixel) {
    QList<Run> runs;
    int start = -1;
    for (int i = 0; i <= length; ++i) {
        const int grey = i < length ? pixel(i) : 255;
        const bool dark = qAbs(grey - 255) > 10 && qAbs(grey - background) > 10;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            runs.append({(start + i) / 2.0, double(i - start), (start + i) / 2});
            start = -1;
        }
    }
    return runs;
}

} // namespace

QTextTable *FirstTable(QTextFrame *frame) {
    for (QTextFrame *child : frame->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(child))
            return table;
    return nullptr;
}

std::optional<PlainTableRows::Cells> PlainTableRows::parseRow(const QString &piece) {
    Cells row;
    QList<Cell> &cells = row.cells;
    bool inRow = false;
    bool rowEnded = false;
    qsizetype cellFrom = -1; // where the open cell's text starts
    const auto endCell = [&](qsizetype at) {
        if (cellFrom < 0)
            return true;
        const auto text = cellText(QStringView(piece).mid(cellFrom, at - cellFrom));
        if (!text)
            return false;
        cells.last().text = *text;
        cellFrom = -1;
        return true;
    };
    for (qsizetype i = 0; i < piece.size();) {
        const QChar c = piece.at(i);
        if (c != QLatin1Char('<')) {
            if (cellFrom < 0 && !c.isSpace())
                return std::nullopt;
            ++i;
            continue;
        }
        const qsizetype end = piece.indexOf(QLatin1Char('>'), i);
        if (end < 0)
            return std::nullopt;
        const QStringView tag = QStringView(piece).mid(i, end - i + 1);
        bool closing = false;
        const QString name = tagName(tag, &closing);
        if (name == QLatin1String("tr")) {
            if (!endCell(i) || (!closing && inRow))
                return std::nullopt;
            if (!closing)
                row.row = tag.toString();
            inRow = true;
            rowEnded = closing;
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            if (!inRow || rowEnded || !endCell(i))
                return std::nullopt;
            if (!closing) {
                if (tag.contains(QLatin1String("span"), Qt::CaseInsensitive))
                    return std::nullopt; // a cell over several columns or rows
                cells.append({tag.toString(), QString()});
                cellFrom = end + 1;
            }
        } else if ((name == QLatin1String("thead") || name == QLatin1String("tbody")) &&
                   (closing ? rowEnded : !inRow)) {
            // the one row's section around it
        } else {
            return std::nullopt;
        }
        i = end + 1;
    }
    if (!endCell(piece.size()) || !inRow || cells.isEmpty())
        return std::nullopt;
    return row;
}

std::optional<PlainTableRows> PlainTableRows::learn(QTextDocument &row, int tables, const Cells &learnt) {
    const QList<Cell> &cells = learnt.cells;
    QTextFrame *frame = row.rootFrame();
    QTextTable *table = nullptr;
    for (int depth = 0; depth < tables; ++depth) {
        table = FirstTable(frame);
        if (!table)
            return std::nullopt;
        frame = table;
    }
    // Borders are drawn here only as a collapsed table has them.
    if (!table || table->rows() != 1 || table->columns() != cells.size() ||
        (table->format().border() > 0 && !table->format().borderCollapse()))
        return std::nullopt;
    QAbstractTextDocumentLayout *layout = row.documentLayout();
    PlainTableRows plan;
    plan.m_row = learnt.row;
    plan.m_height = layout->documentSize().height();
    double top = -1;
    // A row may have a background, one colour over all its cells.
    const QBrush fill = table->cellAt(0, 0).format().background();
    if (fill.style() != Qt::NoBrush && fill.style() != Qt::SolidPattern)
        return std::nullopt;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        if (cell.rowSpan() != 1 || cell.columnSpan() != 1 || cell.format().background() != fill)
            return std::nullopt;
        const QTextBlock block = cell.firstCursorPosition().block();
        if (cell.lastCursorPosition().block() != block || !block.layout())
            return std::nullopt;
        const QTextBlockFormat blockFormat = block.blockFormat();
        if (blockFormat.leftMargin() != 0 || blockFormat.rightMargin() != 0 ||
            blockFormat.textIndent() != 0 || blockFormat.indent() != 0 ||
            blockFormat.background().style() != Qt::NoBrush)
            return std::nullopt;
        int fragments = 0;
        QTextCharFormat format = block.charFormat();
        for (auto it = block.begin(); !it.atEnd(); ++it, ++fragments)
            format = it.fragment().charFormat();
        // A row's background colour (<tr bgcolor>, a table's head) comes on its text too: the
        // same colour as the cell's fill, but painted line by line over the text above (Row).
        const bool textBackground = format.background().style() != Qt::NoBrush;
        if (c > 0 && textBackground != plan.m_textBackground)
            return std::nullopt;
        plan.m_textBackground = textBackground;
        if (fragments > 1 || (textBackground && format.background() != fill) || format.isAnchor() ||
            (format.foreground().style() != Qt::NoBrush &&
             format.foreground().color() != QColor(Qt::black)) ||
            format.verticalAlignment() != QTextCharFormat::AlignNormal)
            return std::nullopt;
        const QRectF rect = layout->blockBoundingRect(block);
        if (top < 0)
            top = rect.top();
        if (std::abs(rect.top() - top) > 0.01)
            return std::nullopt; // cells aligned other than at the top
        Column column;
        column.tag = cells.at(c).tag;
        column.left = rect.left();
        column.width = rect.width();
        column.font = format.font().resolve(row.defaultFont());
        column.alignment = blockFormat.alignment() & Qt::AlignHorizontal_Mask;
        if (column.alignment == Qt::Alignment() || column.alignment == Qt::AlignLeading)
            column.alignment = Qt::AlignLeft;
        else if (column.alignment == Qt::AlignTrailing)
            column.alignment = Qt::AlignRight;
        plan.m_columns.append(column);
        if (c == 0)
            plan.m_option = block.layout()->textOption();
    }
    plan.m_textTop = top;

    // The layouts made here must come out as the rich-text engine's did, line by line.
    QPaintDevice *device = layout->paintDevice();
    Cells sample = learnt;
    for (Cell &cell : sample.cells)
        cell.text = kSampleText;
    const auto mine = plan.layOutCells(sample.cells, device);
    for (int c = 0; c < table->columns(); ++c) {
        const QTextLayout *theirs = table->cellAt(0, c).firstCursorPosition().block().layout();
        const QTextLayout *ours = mine.at(size_t(c)).get();
        if (theirs->lineCount() != ours->lineCount())
            return std::nullopt;
        for (int l = 0; l < theirs->lineCount(); ++l) {
            const QTextLine a = theirs->lineAt(l);
            const QTextLine b = ours->lineAt(l);
            if (a.textStart() != b.textStart() || a.textLength() != b.textLength() ||
                std::abs(a.x() - b.x()) > 0.01 || std::abs(a.y() - b.y()) > 0.01 ||
                std::abs(a.height() - b.height()) > 0.01 ||
                std::abs(a.naturalTextWidth() - b.naturalTextWidth()) > 0.01)
                return std::nullopt;
        }
    }
    plan.m_textHeight = textHeight(mine);

    // The borders, found on the row drawn large: lines across in the padding left of the
    // first cell's text, lines down below the tallest text.
    constexpr int scale = 8;
    constexpr double room = 4; // around the row, as a border may stand half outside it
    const QSizeF size = layout->documentSize();
    QImage image(qCeil((size.width() + 2 * room) * scale), qCeil((size.height() + 2 * room) * scale),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(room, room);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
    }
    const int acrossAt = qFloor((plan.m_columns.first().left - 1.0 + room) * scale);
    if (acrossAt < 0 || acrossAt >= image.width())
        return std::nullopt;
    // A background shows in the padding just above the first cell's text.
    const double above = (top - 1 + room) * scale;
    const QColor probe = image.pixelColor(acrossAt, qFloor(above));
    const bool background = probe != QColor(Qt::white);
    if (background != (fill.style() == Qt::SolidPattern))
        return std::nullopt; // something else stands in the padding
    if (background)
        plan.m_background = probe;
    const int backgroundGrey = qGray(probe.rgb());
    const QList<Run> across =
        lineRuns(image.height(), backgroundGrey, [&](int y) { return qGray(image.pixel(acrossAt, y)); });
    if (across.isEmpty())
        return background ? std::nullopt : std::optional<PlainTableRows>(plan); // no borders: text alone
    if (across.size() != 2)
        return std::nullopt;
    const double textBottom = (top + plan.m_textHeight + room) * scale;
    const double lineTop = across.last().middle - across.last().width / 2;
    const int downAt = qFloor((textBottom + lineTop) / 2);
    if (downAt <= qCeil(textBottom) || downAt >= lineTop)
        return std::nullopt; // no room between the text and the bottom line to look in
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(downAt));
    const QList<Run> down = lineRuns(image.width(), backgroundGrey, [&](int x) { return qGray(line[x]); });
    if (down.size() != table->columns() + 1)
        return std::nullopt;
    // the probe above the text must have been inside the row, below its top line
    if (background && above <= across.first().middle + across.first().width / 2 + 1)
        return std::nullopt;
    for (const Run &run : across)
        plan.m_across.append(
            {run.middle / scale - room, run.width / scale, image.pixelColor(acrossAt, run.at)});
    for (const Run &run : down)
        plan.m_down.append({run.middle / scale - room, run.width / scale, QColor(line[run.at])});
    return plan;
}

QString PlainTableRows::sampleRow(const Cells &cells) {
    QString row = cells.row;
    for (const Cell &cell : cells.cells) {
        bool closing = false;
        row += cell.tag + kSampleText + QStringLiteral("</") + tagName(cell.tag, &closing) + QLatin1Char('>');
    }
    return row + QStringLiteral("</tr>");
}

bool PlainTableRows::fits(const Cells &row) const {
    const QList<Cell> &cells = row.cells;
    if (row.row != m_row || cells.size() != m_columns.size())
        return false;
    for (qsizetype c = 0; c < cells.size(); ++c)
        if (cells.at(c).tag != m_columns.at(c).tag)
            return false;
    return true;
}

std::vector<std::unique_ptr<QTextLayout>>
PlainTableRows::layOutCells(const QList<Cell> &cells, QPaintDevice *device, int firstColumn) const {
    std::vector<std::unique_ptr<QTextLayout>> laidOut;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const Column &column = m_columns.at(firstColumn + c);
        auto layout = std::make_unique<QTextLayout>(cells.at(c).text, column.font, device);
        QTextOption option = m_option;
        option.setAlignment(column.alignment);
        layout->setTextOption(option);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(column.width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        laidOut.push_back(std::move(layout));
    }
    return laidOut;
}

const PlainTableRows::LaidOutCell &PlainTableRows::cell(int column, const QString &text,
                                                        QPaintDevice *device) const {
    // Lists repeat themselves down a column (customers, dates, quantities, "Yes"): each text
    // of a column is laid out once.
    const QString key = QString::number(column) + QChar(0x1F) + text;
    auto it = m_cells.constFind(key);
    if (it != m_cells.constEnd())
        return *it;
    if (m_cells.size() >= kKeptCells)
        m_cells.clear();
    const auto laidOut = layOutCells({Cell{QString(), text}}, device, column);
    LaidOutCell cell;
    cell.text = laidOut.front()->glyphRuns();
    cell.height = textHeight(laidOut);
    return *m_cells.insert(key, cell);
}

PlainTableRows::Row PlainTableRows::layOut(const Cells &cells, QPaintDevice *device) const {
    Row row;
    if (m_textBackground) {
        // Rare (a table's head, mostly), so laid out as it comes, line by line.
        const auto laidOut = layOutCells(cells.cells, device);
        for (size_t c = 0; c < laidOut.size(); ++c) {
            const QPointF at(m_columns.at(int(c)).left, m_textTop);
            for (int l = 0; l < laidOut.at(c)->lineCount(); ++l) {
                const QTextLine line = laidOut.at(c)->lineAt(l);
                QList<QGlyphRun> runs = line.glyphRuns();
                for (QGlyphRun &run : runs) {
                    QList<QPointF> positions = run.positions();
                    for (QPointF &position : positions)
                        position += at;
                    run.setPositions(positions);
                }
                row.backedLines.append({line.naturalTextRect().translated(at), runs});
            }
        }
        row.height = m_height + textHeight(laidOut) - m_textHeight;
        return row;
    }
    double tallest = 0;
    for (int c = 0; c < cells.cells.size(); ++c) {
        const LaidOutCell &laidOut = cell(c, cells.cells.at(c).text, device);
        tallest = std::max(tallest, laidOut.height);
        const QPointF at(m_columns.at(c).left, m_textTop);
        for (QGlyphRun run : laidOut.text) {
            QList<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position += at;
            // Runs of one font are drawn as one; underlined or struck-out text keeps its own.
            QGlyphRun *same = nullptr;
            if (run.flags() == QGlyphRun::GlyphRunFlags())
                for (QGlyphRun &other : row.text)
                    if (other.flags() == run.flags() && other.rawFont() == run.rawFont())
                        same = &other;
            if (same) {
                same->setGlyphIndexes(same->glyphIndexes() + run.glyphIndexes());
                same->setPositions(same->positions() + positions);
            } else {
                run.setPositions(positions);
                row.text.append(run);
            }
        }
    }
    row.height = m_height + tallest - m_textHeight;
    return row;
}

double PlainTableRows::textHeight(const std::vector<std::unique_ptr<QTextLayout>> &cells) {
    double tallest = 0;
    for (const auto &cell : cells) {
        double height = 0;
        for (int l = 0; l < cell->lineCount(); ++l)
            height = std::max(height, cell->lineAt(l).y() + cell->lineAt(l).height());
        tallest = std::max(tallest, height);
    }
    return tallest;
}

void PlainTableRows::draw(QPainter &painter, const Row &row) const {
    if (m_background.isValid() && !m_across.isEmpty())
        painter.fillRect(QRectF(QPointF(m_down.first().at, m_across.first().at),
                                QPointF(m_down.last().at, m_across.last().at + row.height - m_height)),
                         m_background);
    painter.setPen(Qt::black);
    for (const QGlyphRun &run : row.text)
        painter.drawGlyphRun(QPointF(0, 0), run);
    for (const auto &[back, runs] : row.backedLines) {
        // from the whole pixel the line starts in, as the rich-text engine fills it
        painter.fillRect(QRectF(QPointF(back.left(), std::floor(back.top())), back.bottomRight()),
                         m_background);
        for (const QGlyphRun &run : runs)
            painter.drawGlyphRun(QPointF(0, 0), run);
    }
    if (m_across.isEmpty())
        return;
    // As the first row has them, the lines down drawn first, then the two across; the
    // bottom one moves down as far as the row is taller.
    const Line &first = m_across.first();
    const Line &last = m_across.last();
    const double grown = row.height - m_height;
    const double top = first.at;
    const double bottom = last.at + grown;
    const double left = m_down.first().at - m_down.first().width / 2;
    const double right = m_down.last().at + m_down.last().width / 2;
    // Lines of one pen go in one call: each change of pen costs a printer or a PDF file.
    QList<std::pair<QPen, QList<QLineF>>> strokes;
    const auto stroke = [&strokes](const Line &line, const QLineF &where) {
        QPen pen(line.colour, line.width);
        pen.setCapStyle(Qt::FlatCap);
        for (auto &[samePen, lines] : strokes)
            if (samePen == pen) {
                lines.append(where);
                return;
            }
        strokes.append({pen, {where}});
    };
    for (const Line &line : m_down)
        stroke(line, QLineF(line.at, top - first.width / 2, line.at, bottom + last.width / 2));
    stroke(first, QLineF(left, top, right, top));
    stroke(last, QLineF(left, bottom, right, bottom));
    for (const auto &[pen, lines] : strokes) {
        painter.setPen(pen);
        painter.drawLines(lines);
    }
}
