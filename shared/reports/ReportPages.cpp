#include "ReportEngine.h"

#include "ReportCuts.h"
#include "ReportRows.h"
#include "ReportTableMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

// How a run report is laid out on pages and drawn; ReportOutput.cpp puts the pages on paper and in
// a PDF.

namespace {

// Only the blocks laid out last are kept, a few pages' worth; any other is laid out again
// when a page needs it. Pages are filled and drawn front to back, so that is seldom, and
// what a long report holds stays its rows' text and one page's layout, not a layout a row.
constexpr int kKeptDocuments = 500;

} // namespace

class RenderedReport::Pages {
public:
    Pages(const RenderedReport &report, SplitLayout &layout, const ReportDefinition &definition)
        : m_report(report), m_layout(layout), m_pageNumbers(definition.pageNumbers),
          m_device(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = qRound(LayoutDpi / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
        const QRectF page = report.m_pageLayout.fullRectPixels(LayoutDpi);
        const QMargins margins = report.m_pageLayout.marginsPixels(LayoutDpi);
        m_pageSize = page.size();
        m_margins = margins;
        m_content = QSizeF(page.width() - margins.left() - margins.right(),
                           page.height() - margins.top() - margins.bottom());
        const int blocks = int(report.m_layout.blocks.size());
        m_heights.fill(-1.0, blocks);
        m_plain.fill(-1, blocks);
        m_widths.resize(report.m_layout.tables.size());
        m_widthsKnown.fill(false, report.m_layout.tables.size());
        m_heads.resize(report.m_layout.tables.size());
    }

    QSizeF pageSize() const { return m_pageSize; }

    // The report's HTML comes a part at a time from here, the tables measured beforehand (or,
    // with none given, each once its last block is cut): the blocks of each part are cut when
    // the pages come to them.
    void setParts(std::unique_ptr<ReportHtmlParts> parts, const std::optional<QStringList> &tableMeasures) {
        m_parts = std::move(parts);
        m_measures = tableMeasures.value_or(QStringList());
        m_splitter = std::make_unique<LayoutSplitter>(
            m_layout, tableMeasures ? LayoutSplitter::Measure::AtFinish : LayoutSplitter::Measure::OnceCut);
        feed();
    }

    // Cuts the next part of the HTML into blocks; false when everything has been cut.
    bool feed() {
        if (!m_splitter || m_splitter->isFinished())
            return false;
        const QString part = m_limitReached ? QString() : m_parts->next();
        m_cuts.begin(!part.isEmpty() && m_parts->givesAgain() ? m_splitter->resumeHere() : nullptr);
        if (part.isEmpty()) {
            m_splitter->finish(false);
            if (!m_parts->givesAgain())
                m_parts.reset();
        } else {
            m_splitter->feed(part);
        }
        m_cuts.cut();
        const qsizetype blocks = m_layout.blocks.size();
        while (m_heights.size() < blocks) {
            m_heights.append(-1.0);
            m_plain.append(-1);
        }
        const qsizetype tables = m_layout.tables.size();
        m_widths.resize(tables);
        while (m_widthsKnown.size() < tables)
            m_widthsKnown.append(false);
        m_heads.resize(size_t(tables));
        for (qsizetype t = 0; t < tables && t < m_measures.size(); ++t)
            if (!m_layout.tables.at(t).measured && !m_measures.at(t).isEmpty()) {
                m_layout.tables[t].measureHtml = m_measures.at(t);
                m_layout.tables[t].measured = true;
            }
        return true;
    }

    const ReportBlock &cutBlock(int b) {
        m_cuts.holdBlock(b, m_parts.get());
        return m_layout.blocks.at(b);
    }
    const ReportTable &cutTable(int t) {
        m_cuts.holdTable(t, m_parts.get());
        return m_layout.tables.at(t);
    }
    void feedAll() {
        while (feed()) {
        }
    }
    // Cuts parts until the tables around blocks from..to are measured: a table's columns are
    // measured on all its rows, and the last of them may come in a later part.
    void cutTablesOf(int from, int to) {
        const auto waiting = [this, from, to] {
            for (int b = from; b <= to && b < m_layout.blocks.size(); ++b) {
                const ReportBlock &block = m_layout.blocks.at(b);
                for (const QList<int> *tables : {&block.contextTables, &block.openedTables})
                    for (const int t : *tables)
                        if (!m_layout.tables.at(t).measured)
                            return true;
            }
            return false;
        };
        while (!allCut() && waiting() && feed()) {
        }
    }
    bool allCut() const { return !m_splitter || m_splitter->isFinished(); }
    double htmlMade() const { return allCut() ? 1.0 : m_parts->given(); }

    void setPlainRows(bool on) { m_plainRowsOn = on; }
    int rowsDrawnPlain() {
        layOutFor(-1);
        return int(std::count(m_plain.cbegin(), m_plain.cend(), qint8(1)));
    }
    bool complete() const { return m_limitReached || (allCut() && m_placed >= m_heights.size()); }

    int pagesReady() const {
        if (complete())
            return qMax(1, int(m_pages.size()));
        return qMax(0, int(m_pages.size()) - 1);
    }

    double progress() const {
        if (complete())
            return 1.0;
        const double placed = m_heights.isEmpty() ? 0.0 : double(m_placed) / double(m_heights.size());
        return m_parts ? placed * m_parts->given() : placed;
    }

    bool layOutFor(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (!complete()) {
            placeNext();
            if (milliseconds >= 0 && timer.elapsed() >= milliseconds)
                break;
        }
        return complete();
    }

    void layOutUntilPage(int page) {
        while (!complete() && pagesReady() <= page)
            placeNext();
    }

    bool pageLimitReached() const { return m_limitReached; }
    QString readFailure() const { return m_parts ? m_parts->failure() : QString(); }

    int pageCount() {
        layOutFor(-1);
        return qMax(1, int(m_pages.size()));
    }

    QList<Placement> placements() {
        layOutFor(-1);
        QList<Placement> all;
        for (int p = 0; p < m_pages.size(); ++p)
            for (const Slot &slot : m_pages.at(p).items)
                if (slot.block >= 0)
                    all.append({slot.block, p, slot.top, slot.top + slot.height});
        return all;
    }

    QString plainText() {
        feedAll();
        QStringList parts;
        for (int b = 0; b < m_heights.size(); ++b)
            parts.append(blockText(b));
        return parts.join(QLatin1Char('\n'));
    }

    QString blockText(int b) {
        if (b < 0 || b >= m_heights.size())
            return QString();
        cutTablesOf(b, b);
        return document(b)->toPlainText();
    }

    void paint(QPainter &painter, int page, const QRectF &target) {
        layOutUntilPage(page);
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(target.width() / m_pageSize.width(), target.height() / m_pageSize.height());
        painter.setClipRect(QRectF(QPointF(0, 0), m_pageSize), Qt::IntersectClip);
        if (page >= 0 && page < m_pages.size()) {
            for (const Slot &slot : m_pages.at(page).items) {
                if (slot.slice < 0 && slot.block >= 0) {
                    if (const PlainTableRows::Row *row = plainRow(slot.block)) {
                        // moved there and back rather than saved and restored: a row is
                        // drawn thousands of times, and each saved state costs a PDF file
                        const QPointF at(m_margins.left(), m_margins.top() + slot.top);
                        painter.translate(at);
                        const int table = m_report.m_layout.blocks.at(slot.block).contextTables.last();
                        plan(table, slot.block)->draw(painter, *row);
                        painter.translate(-at);
                        continue;
                    }
                }
                if (slot.block < 0) {
                    if (const PlainTableRows::Row *row = plainHead(slot.table)) {
                        painter.save();
                        painter.translate(m_margins.left(), m_margins.top() + slot.top);
                        m_plainHeads.at(slot.table)->first.draw(painter, *row);
                        painter.restore();
                        continue;
                    }
                }
                QTextDocument *doc = slot.slice >= 0   ? tallDocument(slot.block)
                                     : slot.block >= 0 ? document(slot.block)
                                                       : head(slot.table);
                painter.save();
                painter.translate(m_margins.left(), m_margins.top() + slot.top);
                // A block fits its place; only the part of a taller one is cut out, as
                // clipping every block costs printers and PDF files dearly.
                if (slot.slice >= 0)
                    painter.setClipRect(QRectF(0, 0, m_content.width(), slot.height), Qt::IntersectClip);
                QAbstractTextDocumentLayout::PaintContext context;
                context.palette.setColor(QPalette::Text, Qt::black);
                if (slot.slice > 0) {
                    // a block taller than a page: its next page-sized part
                    painter.translate(0, -slot.slice * m_content.height());
                    context.clip = QRectF(0, slot.slice * m_content.height(), m_content.width(), slot.height);
                } else {
                    context.clip = QRectF(0, 0, m_content.width(), slot.height);
                }
                doc->documentLayout()->draw(&painter, context);
                painter.restore();
            }
        }
        if (m_pageNumbers) {
            QFont font = QFont();
            font.setPixelSize(qRound(8.0 * LayoutDpi / 72.0)); // 8 points, in layout pixels
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QRectF band(m_margins.left(), m_pageSize.height() - m_margins.bottom(), m_content.width(),
                              m_margins.bottom());
            const QString number = complete() ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount())
                                              : QStringLiteral("Page %1").arg(page + 1);
            painter.drawText(band, Qt::AlignCenter, number);
        }
        painter.restore();
    }

private:
    // A block, or a table's repeated head, in its place on a page.
    struct Slot {
        int block = -1; // -1 for a table's head
        int table = -1;
        double top = 0;
        double height = 0;
        int slice = -1; // for a block taller than a page: which page-sized part
    };
    struct Page {
        QList<Slot> items;
        double used = 0;
    };

    // ---------------------------------------------------------------- laying out blocks

    std::unique_ptr<QTextDocument> newDocument(const QString &html) const {
        auto doc = std::make_unique<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        // With no page size a document is not laid out, so it is laid out once, when
        // finish() gives it its device and width, not once more on the way there.
        doc->setPageSize(QSizeF(0, 0));
        doc->setDocumentMargin(0);
        QFont font = doc->defaultFont();
        font.setPointSizeF(10);
        doc->setDefaultFont(font);
        addImages(*doc, html);
        doc->setHtml(html);
        return doc;
    }

    // The images the HTML names (<img src="...">) given to the document. Found by reading the
    // HTML once, not by looking for every image of the report in it: a traveler shows a barcode
    // a page, and looking for each in every block costs the square of the pages.
    void addImages(QTextDocument &doc, const QString &html) const {
        if (!m_report.m_images)
            return;
        static const QLatin1String src("src=\"");
        for (qsizetype at = html.indexOf(src); at >= 0; at = html.indexOf(src, at)) {
            at += src.size();
            const qsizetype end = html.indexOf(QLatin1Char('"'), at);
            if (end < 0)
                break;
            const QString name = html.mid(at, end - at);
            auto it = m_imageCache.constFind(name);
            if (it == m_imageCache.cend()) {
                // made again when a page needs them once more: a few pages' worth is kept
                if (m_imageCache.size() >= kKeptImages)
                    m_imageCache.clear();
                it = m_imageCache.insert(name, m_report.m_images->image(name));
            }
            if (!it->isNull())
                doc.addResource(QTextDocument::ImageResource, QUrl(name), *it);
            at = end;
        }
    }

    void finish(QTextDocument &doc) const {
        doc.documentLayout()->setPaintDevice(const_cast<QImage *>(&m_device));
        doc.setTextWidth(m_content.width());
    }

    void applyWidths(QTextTable *table, int index) {
        if (!table || index < 0 || index >= m_widths.size())
            return;
        const QList<QTextLength> &widths = columnWidths(index);
        if (widths.isEmpty() || widths.size() != table->columns())
            return;
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }

    // Gives the tables that run across blocks their measured widths: those open around the
    // block first, then those it opens.
    void applyTableWidths(QTextDocument &doc, const QList<int> &context, const QList<int> &opened) {
        QTextFrame *frame = doc.rootFrame();
        for (const int t : context) {
            QTextTable *table = FirstTable(frame);
            if (!table)
                return;
            applyWidths(table, t);
            frame = table;
        }
        for (const int t : opened) {
            QTextTable *table = LastTable(frame);
            if (!table)
                return;
            applyWidths(table, t);
            frame = table;
        }
    }

    // The column widths of a table that runs across blocks, as percentages of its width:
    // measured on its head and its widest rows, laid out once with the tables around it.
    const QList<QTextLength> &columnWidths(int index) {
        if (m_widthsKnown.at(index))
            return m_widths.at(index);
        if (!m_layout.tables.at(index).measured && !allCut())
            return m_widths.at(index); // not to be known before its rows are (cutTablesOf)
        m_widthsKnown[index] = true;
        const ReportTable &table = cutTable(index);
        if (table.firstBlock < 0)
            return m_widths.at(index);
        const ReportBlock &opening = m_report.m_layout.blocks.at(table.firstBlock);
        auto doc = newDocument(table.measureHtml);
        const qsizetype at = opening.openedTables.indexOf(index);
        applyTableWidths(*doc, opening.contextTables, opening.openedTables.mid(0, qMax<qsizetype>(0, at)));
        finish(*doc);
        QTextFrame *frame = doc->rootFrame();
        for (qsizetype i = 0; i < opening.contextTables.size(); ++i)
            if (QTextTable *outer = FirstTable(frame))
                frame = outer;
        for (qsizetype i = 0; i < at; ++i)
            if (QTextTable *outer = LastTable(frame))
                frame = outer;
        QTextTable *measured = LastTable(frame);
        if (!measured)
            return m_widths.at(index);
        const QList<double> target = ColumnShares(*doc, measured);
        if (target.isEmpty())
            return m_widths.at(index);
        const QList<double> percents = PercentsGiving(*doc, measured, target);
        QList<QTextLength> widths;
        for (const double percent : percents)
            widths.append(QTextLength(QTextLength::PercentageLength, percent));
        m_widths[index] = widths;
        return m_widths.at(index);
    }

    std::unique_ptr<QTextDocument> layOut(int b) {
        const ReportBlock &block = cutBlock(b);
        auto doc = newDocument(block.html);
        applyTableWidths(*doc, block.contextTables, block.openedTables);
        FlattenEmptyParagraphs(*doc);
        finish(*doc);
        return doc;
    }

    QTextDocument *document(int b) {
        // Kept in the order they were laid out: pages are drawn in that order too, so the
        // oldest is the one least likely to be needed again.
        auto it = m_documents.find(b);
        if (it != m_documents.end())
            return it->second.get();
        auto doc = layOut(b);
        if (m_heights.at(b) < 0)
            m_heights[b] = doc->documentLayout()->documentSize().height();
        QTextDocument *raw = doc.get();
        m_documents.emplace(b, std::move(doc));
        m_laidOut.append(b);
        while (m_laidOut.size() > kKeptDocuments)
            m_documents.erase(m_laidOut.takeFirst());
        return raw;
    }

    // A block taller than a page, laid out a page at a time so that no line is cut.
    QTextDocument *tallDocument(int b) {
        auto it = m_tall.find(b);
        if (it != m_tall.end())
            return it->second.get();
        auto doc = layOut(b);
        doc->setPageSize(m_content);
        QTextDocument *raw = doc.get();
        m_tall.emplace(b, std::move(doc));
        return raw;
    }

    QTextDocument *head(int t) {
        if (!m_heads.at(t)) {
            keepTable(t);
            const ReportTable &table = cutTable(t);
            const ReportBlock &opening = m_report.m_layout.blocks.at(table.firstBlock);
            auto doc = newDocument(table.headHtml);
            const qsizetype at = opening.openedTables.indexOf(t);
            applyTableWidths(*doc, opening.contextTables, opening.openedTables.mid(0, at + 1));
            FlattenEmptyParagraphs(*doc);
            finish(*doc);
            m_heads[t] = std::move(doc);
        }
        return m_heads.at(t).get();
    }

    // What a sample row of these cells, laid out as a document after the opening tags,
    // teaches of the rows of its table.
    std::optional<PlainTableRows> learnRows(const QString &opening, const PlainTableRows::Cells &cells,
                                            const QList<int> &context, const QList<int> &opened) {
        auto sample = newDocument(opening + PlainTableRows::sampleRow(cells));
        applyTableWidths(*sample, context, opened);
        FlattenEmptyParagraphs(*sample);
        finish(*sample);
        return PlainTableRows::learn(*sample, int(context.size() + opened.size()), cells);
    }

    // A table's head drawn as a plain row, when it is one: it comes again on every page.
    const PlainTableRows::Row *plainHead(int t) {
        if (!m_plainRowsOn)
            return nullptr;
        auto it = m_plainHeads.find(t);
        if (it == m_plainHeads.end()) {
            keepTable(t);
            std::optional<std::pair<PlainTableRows, PlainTableRows::Row>> head;
            const ReportTable &table = cutTable(t);
            const ReportBlock &opening = m_report.m_layout.blocks.at(table.firstBlock);
            const qsizetype at = opening.openedTables.indexOf(t);
            if (const auto cells = PlainTableRows::parseRow(table.headHtml.mid(table.headAt));
                cells && at >= 0) {
                if (auto plan = learnRows(table.headHtml.left(table.headAt), *cells, opening.contextTables,
                                          opening.openedTables.mid(0, at + 1))) {
                    PlainTableRows::Row row = plan->layOut(*cells, &m_device);
                    head.emplace(std::move(*plan), std::move(row));
                }
            }
            it = m_plainHeads.emplace(t, std::move(head)).first;
        }
        return it->second ? &it->second->second : nullptr;
    }

    double headHeight(int t) {
        if (const PlainTableRows::Row *row = plainHead(t))
            return row->height;
        return head(t)->documentLayout()->documentSize().height();
    }

    double height(int b) {
        if (m_heights.at(b) < 0 && !plainRow(b))
            document(b);
        return m_heights.at(b);
    }

    // A row of plain text cells in a table whose rows are drawn without documents, laid
    // out; null for a block drawn from its document. Each table's geometry is learnt once,
    // on a sample row of the same cells laid out as a document.
    const PlainTableRows::Row *plainRow(int b) {
        if (!m_plainRowsOn || m_plain.at(b) == 0)
            return nullptr;
        if (auto it = m_plainRows.find(b); it != m_plainRows.end())
            return &it->second;
        m_plain[b] = 0;
        const ReportBlock &block = m_report.m_layout.blocks.at(b);
        if (block.kind != ReportBlock::Row || block.contextTables.isEmpty() ||
            !block.openedTables.isEmpty() || block.breakBefore || block.breakAfter)
            return nullptr;
        const auto cells = PlainTableRows::parseRow(cutBlock(b).html.mid(block.pieceAt));
        if (!cells)
            return nullptr;
        const std::optional<PlainTableRows> &rows = plan(block.contextTables.last(), b);
        if (!rows || !rows->fits(*cells))
            return nullptr;
        PlainTableRows::Row row = rows->layOut(*cells, &m_device);
        if (m_heights.at(b) < 0)
            m_heights[b] = row.height;
        m_plain[b] = 1;
        m_laidOutRows.append(b);
        // a row let go stays plain: it is laid out again from its text when a page needs it
        while (m_laidOutRows.size() > kKeptDocuments)
            m_plainRows.erase(m_laidOutRows.takeFirst());
        return &m_plainRows.emplace(b, std::move(row)).first->second;
    }

    // How table t's plain rows are drawn (none: they are documents), learnt on a sample of the cells
    // of the row `from` that first asks. Once let go (keepTable) it is learnt again on that same
    // row, so a page drawn again is drawn the same.
    const std::optional<PlainTableRows> &plan(int t, int from) {
        if (auto it = m_plans.constFind(t); it != m_plans.cend())
            return *it;
        keepTable(t);
        const int b = *m_planRows.insert(t, m_planRows.value(t, from));
        const ReportBlock &block = cutBlock(b);
        std::optional<PlainTableRows> learnt;
        if (const auto cells = PlainTableRows::parseRow(block.html.mid(block.pieceAt)))
            learnt = learnRows(block.html.left(block.pieceAt), *cells, block.contextTables, {});
        return *m_plans.insert(t, std::move(learnt));
    }

    // What is made for drawing a table (its head's document and plain row, how its rows are
    // drawn) is kept for the tables used last alone: a report of a table a page, a traveler, would
    // otherwise hold one of each a page. Anything let go is made again when a page needs it.
    void keepTable(int t) {
        m_keptTables.removeOne(t);
        m_keptTables.append(t);
        while (m_keptTables.size() > kKeptTables) {
            const int old = m_keptTables.takeFirst();
            m_heads[size_t(old)].reset();
            m_plans.remove(old);
            m_plainHeads.erase(old);
        }
    }

    // ---------------------------------------------------------------- filling pages

    Page &newPage() {
        m_pages.append(Page());
        return m_pages.last();
    }

    // The innermost table around block b whose head repeats on a new page.
    int repeatedHead(int b) const {
        const QList<int> &tables = m_report.m_layout.blocks.at(b).contextTables;
        for (auto it = tables.crbegin(); it != tables.crend(); ++it)
            if (m_report.m_layout.tables.at(*it).hasHead)
                return *it;
        return -1;
    }

    void startPageFor(int b) {
        Page &page = newPage();
        const int t = repeatedHead(b);
        if (t >= 0) {
            const double h = headHeight(t);
            if (h < m_content.height() / 2) {
                page.items.append({-1, t, 0, h, -1});
                page.used = h;
            }
        }
    }

    bool pageHasBlocks() const {
        if (m_pages.isEmpty())
            return false;
        for (const Slot &slot : m_pages.last().items)
            if (slot.block >= 0)
                return true;
        return false;
    }

    void placeNext() {
        const int b = m_placed;
        // the block and those after it that may have to stand on its page with it
        while (b + 9 >= m_heights.size() && feed()) {
        }
        cutTablesOf(b, b + 9);
        if (b >= m_heights.size())
            return;
        const auto &blocks = m_report.m_layout.blocks;
        const ReportBlock &block = blocks.at(b);
        const double h = height(b);
        const double room = m_content.height();

        if (m_pages.isEmpty() || (block.breakBefore && pageHasBlocks()) || m_breakNext)
            startPageFor(b);
        m_breakNext = false;

        if (h > room) {
            // Taller than a page: it starts a page of its own and runs over as many as it needs.
            if (pageHasBlocks())
                startPageFor(b);
            Page *page = &m_pages.last();
            page->items.clear();
            page->used = 0;
            const int parts = qBound(1, tallDocument(b)->pageCount(), MaxPages + 1);
            for (int part = 0; part < parts; ++part) {
                if (part > 0)
                    page = &newPage();
                page->items.append({b, -1, 0, room, part});
                page->used = room;
            }
            m_breakNext = true;
        } else {
            // A row goes right under the row before it when it fits there.
            double join = joinWithPrevious(b);
            if (join <= 0 || m_pages.last().used + h - join > room) {
                // What must stand on the same page: a group header and what follows it.
                double needed = h;
                for (int next = b; next + 1 < blocks.size() && blocks.at(next).keepWithNext && next < b + 8;
                     ++next) {
                    const double more = height(next + 1);
                    if (needed + more > room)
                        break;
                    needed += more;
                }
                if (m_pages.last().used + needed > room && pageHasBlocks())
                    startPageFor(b);
                // on a new page, below the table's repeated head
                join = joinWithPrevious(b);
                if (m_pages.last().used + h - join > room && !pageHasBlocks()) {
                    // too tall to stand below the head: this page goes without it
                    m_pages.last().items.clear();
                    m_pages.last().used = 0;
                    join = 0;
                }
            }
            Page &page = m_pages.last();
            page.items.append({b, -1, page.used - join, h, -1});
            page.used += h - join;
        }
        if (block.breakAfter)
            m_breakNext = true;
        ++m_placed;
        // A run ends at the ceiling: what lies beyond it is left out, and the report says so.
        if (m_pages.size() > MaxPages) {
            m_pages.resize(MaxPages);
            m_placed = int(m_heights.size());
            m_limitReached = true;
        }
    }

    // ---------------------------------------------------------------- rows of one table

    struct TableEdges {
        bool known = false;
        bool bordered = false;
        DrawnEdges row;
        DrawnEdges head;
    };

    // Rows of a bordered table are separate blocks, each with the table's border all round:
    // one after another on a page, they overlap so that their borders meet in one line, as
    // in a single table. How far is measured once per table, on its first row and its head.
    const TableEdges &tableEdges(int t, int row) {
        TableEdges &edges = m_edges[t];
        if (edges.known)
            return edges;
        edges.known = true;
        QTextFrame *frame = document(row)->rootFrame();
        for (qsizetype i = 0; i < m_report.m_layout.blocks.at(row).contextTables.size(); ++i)
            if (QTextTable *table = FirstTable(frame))
                frame = table;
        auto *table = qobject_cast<QTextTable *>(frame);
        edges.bordered = table && table->format().border() > 0;
        if (!edges.bordered)
            return edges;
        edges.row = EdgesOf(document(row), m_content.width());
        const ReportTable &info = m_report.m_layout.tables.at(t);
        edges.head = EdgesOf(info.hasHead ? head(t) : document(info.firstBlock), m_content.width());
        return edges;
    }

    // How far block b overlaps the block above it on the current page.
    double joinWithPrevious(int b) {
        const ReportBlock &block = m_report.m_layout.blocks.at(b);
        if (block.contextTables.isEmpty() || m_pages.isEmpty() || m_pages.last().items.isEmpty())
            return 0;
        if (block.kind != ReportBlock::Row && block.kind != ReportBlock::Footer &&
            block.kind != ReportBlock::GroupFooter)
            return 0;
        const int t = block.contextTables.last();
        const Slot &previous = m_pages.last().items.last();
        const ReportTable &info = m_report.m_layout.tables.at(t);
        bool sameTable = false;
        bool afterHead = false;
        if (previous.block < 0) {
            afterHead = previous.table == t;
        } else if (previous.block == info.firstBlock) {
            afterHead = m_report.m_layout.blocks.at(previous.block).openedTables.endsWith(t);
        } else {
            const QList<int> &tables = m_report.m_layout.blocks.at(previous.block).contextTables;
            sameTable = !tables.isEmpty() && tables.last() == t;
        }
        if (!sameTable && !afterHead)
            return 0;
        const TableEdges &edges = tableEdges(t, b);
        if (!edges.bordered)
            return 0;
        const DrawnEdges &above = afterHead ? edges.head : edges.row;
        if (!above.drawn || !edges.row.drawn)
            return 0;
        // never further up than the top of the block above
        return qMin(above.below + edges.row.above + 1, previous.height);
    }

    const RenderedReport &m_report;
    SplitLayout &m_layout; // the report's, which grows as its parts are cut
    std::unique_ptr<ReportHtmlParts> m_parts;
    std::unique_ptr<LayoutSplitter> m_splitter;
    ReportCuts m_cuts{m_layout};
    QStringList m_measures;
    bool m_pageNumbers = true;
    QImage m_device; // the fixed resolution blocks are laid out for
    static constexpr int kKeptImages = 64;
    mutable QHash<QString, QImage> m_imageCache; // the images laid out last, by name
    QSizeF m_pageSize;
    QMargins m_margins;
    QSizeF m_content;
    QList<double> m_heights;
    QList<QList<QTextLength>> m_widths;
    QList<bool> m_widthsKnown;
    std::vector<std::unique_ptr<QTextDocument>> m_heads;
    std::map<int, std::unique_ptr<QTextDocument>> m_documents;
    std::map<int, std::unique_ptr<QTextDocument>> m_tall;
    QList<int> m_laidOut;
    // Rows drawn without documents: for each block whether it is one (-1 not known yet),
    // the rows laid out last (a few pages' worth), and each table's geometry (none: its rows
    // are documents).
    QList<qint8> m_plain;
    std::map<int, PlainTableRows::Row> m_plainRows;
    QList<int> m_laidOutRows;
    QHash<int, std::optional<PlainTableRows>> m_plans;
    QHash<int, int> m_planRows; // the row each table's plan is learnt on
    static constexpr int kKeptTables = 32;
    QList<int> m_keptTables; // the tables used last, the last used last
    std::map<int, std::optional<std::pair<PlainTableRows, PlainTableRows::Row>>> m_plainHeads;
    bool m_plainRowsOn = true;
    QList<Page> m_pages;
    QHash<int, TableEdges> m_edges;
    int m_placed = 0;
    bool m_breakNext = false;
    bool m_limitReached = false;
};

RenderedReport::RenderedReport(const ReportDefinition &report, SplitLayout layout,
                               std::shared_ptr<const ReportImages> images)
    : m_title(report.title), m_pageLayout(report.pageLayout), m_layout(std::move(layout)),
      m_images(std::move(images)) {
    m_pages = std::make_unique<Pages>(*this, m_layout, report);
}

RenderedReport::RenderedReport(const ReportDefinition &report, std::unique_ptr<ReportHtmlParts> parts,
                               const QStringList &tableMeasures)
    : m_title(report.title), m_pageLayout(report.pageLayout) {
    m_pages = std::make_unique<Pages>(*this, m_layout, report);
    m_pages->setParts(std::move(parts), tableMeasures);
}

RenderedReport::RenderedReport(const ReportDefinition &report, std::unique_ptr<ReportHtmlParts> parts,
                               std::shared_ptr<const ReportImages> images)
    : m_title(report.title), m_pageLayout(report.pageLayout), m_images(std::move(images)) {
    m_pages = std::make_unique<Pages>(*this, m_layout, report);
    m_pages->setParts(std::move(parts), std::nullopt);
}

const SplitLayout &RenderedReport::blocks() const {
    m_pages->feedAll();
    return m_layout;
}

RenderedReport::~RenderedReport() = default;

QList<QPair<QString, QImage>> RenderedReport::images() const {
    QList<QPair<QString, QImage>> all;
    if (m_images)
        for (const QString &name : m_images->names())
            all.append({name, m_images->image(name)});
    return all;
}

QSizeF RenderedReport::pageSize() const {
    return m_pages->pageSize();
}

bool RenderedReport::layOutFor(int milliseconds) {
    return m_pages->layOutFor(qMax(0, milliseconds));
}

bool RenderedReport::isLaidOut() const {
    return m_pages->complete();
}

bool RenderedReport::pageLimitReached() const {
    return m_pages->pageLimitReached();
}

QString RenderedReport::readFailure() const {
    return m_pages->readFailure();
}

int RenderedReport::pagesReady() const {
    return m_pages->pagesReady();
}

double RenderedReport::layoutProgress() const {
    return m_pages->progress();
}

double RenderedReport::htmlMade() const {
    return m_pages->htmlMade();
}

int RenderedReport::pageCount() const {
    return m_pages->pageCount();
}

QString RenderedReport::plainText() const {
    return m_pages->plainText();
}

void RenderedReport::setPlainRows(bool on) {
    m_pages->setPlainRows(on);
}

int RenderedReport::rowsDrawnPlain() const {
    return m_pages->rowsDrawnPlain();
}

QString RenderedReport::blockText(int block) const {
    return m_pages->blockText(block);
}

QList<RenderedReport::Placement> RenderedReport::placements() const {
    return m_pages->placements();
}

void RenderedReport::paintPage(QPainter &painter, int page, const QRectF &target) const {
    m_pages->paint(painter, page, target);
}
