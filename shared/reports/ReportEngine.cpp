#include "ReportEngine.h"

#include "Barcode.h"
#include "Globals.h"
#include "Money.h"
#include "ReportRows.h"
#include "SelectionFormula.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <kainjow/mustache.hpp>
#include <map>
#include <numeric>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

using Data = kainjow::mustache::data;

namespace {

// ------------------------------------------------------------------ values as text

// Up to four decimals, the precision money is kept in, without trailing zeros.
QString numberText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool isNumeric(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString valueText(const QVariant &value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    if (value.typeId() == QMetaType::QByteArray)
        return {}; // pictures and other blobs have nothing to print as text
    return WithoutMarks(value.toString());
}

std::string utf8(const QString &text) {
    return text.toUtf8().toStdString();
}

// An empty value is false, so {{#Job.TravelerNotes}}...{{/Job.TravelerNotes}} shows only
// when there are notes.
Data valueData(const QString &text) {
    return text.isEmpty() ? Data(false) : Data(utf8(text));
}

// Puts value into object under a dotted path, making the objects on the way.
void setPath(Data &object, const QStringList &path, const Data &value) {
    Data *node = &object;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        Data &child = (*node)[utf8(path.at(i))];
        if (!child.is_object())
            child = Data(Data::type::object);
        node = &child;
    }
    (*node)[utf8(path.last())] = Data(value);
}

// ------------------------------------------------------------------ formatting helpers

Data formatter(std::function<std::optional<QString>(const QString &)> format) {
    return Data(kainjow::mustache::lambda2(
        [format](const std::string &text, const kainjow::mustache::renderer &render) -> std::string {
            const std::string rendered = render(text);
            const auto formatted = format(QString::fromStdString(rendered).trimmed());
            return formatted ? utf8(formatted->toHtmlEscaped()) : rendered;
        }));
}

std::optional<double> numberIn(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QDate> dateIn(const QString &text) {
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void addFormatters(Data &top) {
    // Amounts round by the one rule money has everywhere (Money), on the value's decimal
    // text: 2.675 prints 2.68 as it does on screen.
    top.set("money", formatter([](const QString &text) -> std::optional<QString> {
                const auto amount = Money::parse(text, QLocale::c(), QStringLiteral("$"));
                if (!amount)
                    return std::nullopt;
                return amount->formatNumber(2);
            }));
    top.set("hours", formatter([](const QString &text) -> std::optional<QString> {
                const auto v = numberIn(text);
                return v ? std::optional<QString>(QString::number(RoundHours(*v), 'f', 2)) : std::nullopt;
            }));
    top.set("date", formatter([](const QString &text) -> std::optional<QString> {
                const auto d = dateIn(text);
                return d ? std::optional<QString>(QLocale().toString(*d, QLocale::ShortFormat))
                         : std::nullopt;
            }));
    top.set("longdate", formatter([](const QString &text) -> std::optional<QString> {
                const auto d = dateIn(text);
                return d ? std::optional<QString>(QLocale().toString(*d, QLocale::LongFormat)) : std::nullopt;
            }));
}

// ------------------------------------------------------------------ rows to mustache data

struct Column {
    QString name;
    QStringList path;
};

// Totals of the numeric columns over a run of rows; a column with any text in it has none.
// Whole numbers add up exactly; other numbers add up as Money does (to a ten-thousandth),
// so a total of amounts is exactly the sum of the amounts as printed to four places.
class Totals {
public:
    explicit Totals(qsizetype columns)
        : m_sum(columns, Money()), m_whole(columns, 0), m_state(columns, Empty) {}

    void add(const QList<QVariant> &row) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            if (v.isNull() || m_state[c] == Text)
                continue;
            if (!isNumeric(v)) {
                m_state[c] = Text;
                continue;
            }
            if (v.typeId() == QMetaType::Double) {
                m_sum[c] += Money::fromDouble(v.toDouble());
                m_state[c] = Number;
            } else {
                m_whole[c] += v.toLongLong();
                if (m_state[c] == Empty)
                    m_state[c] = Whole;
            }
        }
    }

    // A column without a value here totals 0, so that a group's total never falls back to
    // the report's total of the same name.
    Data data(const QList<Column> &columns) const {
        Data sums(Data::type::object);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (m_state.at(c) == Text)
                continue;
            QString text;
            if (m_state.at(c) == Number) {
                const Money whole = Money::fromDouble(double(m_whole.at(c)));
                text = numberText(m_sum.at(c) + whole);
            } else {
                text = QString::number(m_whole.at(c));
            }
            setPath(sums, columns.at(c).path, Data(utf8(text)));
        }
        return sums;
    }

private:
    static QString numberText(Money value) {
        QString text = value.toString(4);
        while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    }

    enum State { Empty, Whole, Number, Text };
    QList<Money> m_sum;
    QList<qint64> m_whole;
    QList<State> m_state;
};

class BarcodeImages {
public:
    // The HTML for a barcode of text: an image resource of the document, or the text
    // itself when Code 39 cannot carry it.
    QString html(const QString &text) {
        auto it = m_index.constFind(text);
        if (it == m_index.cend()) {
            const QImage image = Code39Image(text, kModulePixels, kHeightModules);
            qsizetype index = -1;
            if (!image.isNull()) {
                index = m_images.size();
                m_images.append({QStringLiteral("barcode:%1").arg(index), image});
            }
            it = m_index.insert(text, index);
        }
        if (*it < 0)
            return text.toHtmlEscaped();
        const auto &[name, image] = m_images.at(*it);
        // A narrow bar of 1.5 layout pixels is 0.4 mm on paper: big enough for a worn
        // traveler to scan from arm's length, small enough to fit a badge.
        return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
            .arg(name)
            .arg(qRound(image.width() * kLayoutPixelsPerModule / kModulePixels))
            .arg(qRound(image.height() * kLayoutPixelsPerModule / kModulePixels));
    }

    const QList<QPair<QString, QImage>> &images() const { return m_images; }

private:
    static constexpr int kModulePixels = 4;
    static constexpr double kLayoutPixelsPerModule = 1.5;
    static constexpr int kHeightModules = 36;
    QHash<QString, qsizetype> m_index;
    QList<QPair<QString, QImage>> m_images;
};

// The flags a row of a list carries, each only when the layout names it: a long list
// pays for every one.
struct RowFlags {
    bool index = false, first = false, last = false, odd = false, even = false, lineend = false;

    explicit RowFlags(const QString &layout) {
        const auto names = [&layout](const char *name) {
            return layout.contains(QRegularExpression(
                QStringLiteral("\\{\\{\\s*[#^/]?\\s*%1\\s*\\}\\}").arg(QLatin1String(name))));
        };
        index = names("index");
        first = names("first");
        last = names("last");
        odd = names("odd");
        even = names("even");
        lineend = names("lineend");
    }
};

Data flagged(Data row, qsizetype index, qsizetype count, int columns, const RowFlags &flags) {
    if (flags.index)
        row["index"] = Data(std::to_string(index + 1));
    if (flags.first)
        row["first"] = Data(index == 0);
    if (flags.last)
        row["last"] = Data(index + 1 == count);
    if (flags.odd)
        row["odd"] = Data(index % 2 == 0);
    if (flags.even)
        row["even"] = Data(index % 2 == 1);
    // where a line of labels starts is how a report is cut into blocks: always there
    row["linestart"] = Data(index % columns == 0);
    if (flags.lineend)
        row["lineend"] = Data(index % columns == columns - 1 || index + 1 == count);
    return row;
}

// The rows from..to as a list; with take, the rows are moved into it, not copied.
Data listOf(std::vector<Data> &rows, qsizetype from, qsizetype to, int columns, const RowFlags &flags,
            bool take) {
    Data list(Data::type::list);
    // The list object is ours and not const: moving rows into it saves a deep copy of each
    // row, which the data type's own push_back would make.
    auto &items = const_cast<kainjow::mustache::basic_list<std::string> &>(list.list_value());
    items.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i) {
        Data &row = rows.at(size_t(i));
        items.push_back(flagged(take ? std::move(row) : row, i - from, to - from, columns, flags));
    }
    return list;
}

QString companyName(const QSqlDatabase &db) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT CompanyName FROM SystemSettings LIMIT 1")) && q.next())
        return q.value(0).toString();
    return {};
}

// ------------------------------------------------------------------ the query

ReportError loadError(const QString &detail) {
    return {ReportCode::UnableToLoad, detail};
}

// A database that is busy, locked, unreadable or damaged is the database's fault; any other
// refusal (syntax, an unknown table or column, several statements) is the report's.
ReportError queryError(const QSqlError &error) {
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return {ReportCode::DatabaseError, error.text()};
    default:
        return loadError(QStringLiteral("query: %1").arg(error.text()));
    }
}

// Whether the prepared statement is one that only reads. SQLite says so of its own
// statements; a statement this cannot tell about counts as writing.
bool statementOnlyReads(const QSqlQuery &query) {
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return statement && sqlite3_stmt_readonly(statement) != 0;
}

std::variant<QStringList, ReportError> allowedFields(const QSqlDatabase &db, const QStringList &fields) {
    QStringList allowed;
    for (const QString &field : fields) {
        if (!field.endsWith(QLatin1String(".*"))) {
            allowed.append(field);
            continue;
        }
        const QString table = field.chopped(2);
        const QSqlRecord record = db.record(table);
        if (record.isEmpty())
            return loadError(QStringLiteral("[fields]: there is no table %1").arg(table));
        for (int i = 0; i < record.count(); ++i)
            allowed.append(table + QLatin1Char('.') + record.fieldName(i));
    }
    return allowed;
}

qsizetype columnIndex(const QList<Column> &columns, const QString &name) {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool sameGroup(const QList<QVariant> &a, const QList<QVariant> &b, const QList<qsizetype> &keys) {
    for (const qsizetype k : keys)
        if (a.at(k) != b.at(k))
            return false;
    return true;
}

} // namespace

// ------------------------------------------------------------------ RenderedReport

namespace {

// Reports far longer than this keep only the most recently drawn blocks laid out and lay
// the others out again when a page needs them, so memory stays bounded.
constexpr int kKeptDocuments = 20000;

QTextTable *lastTable(QTextFrame *frame) {
    const QList<QTextFrame *> children = frame->childFrames();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(*it))
            return table;
    return nullptr;
}

} // namespace

class RenderedReport::Pages {
public:
    Pages(const RenderedReport &report, const ReportDefinition &definition)
        : m_report(report), m_pageNumbers(definition.pageNumbers), m_device(1, 1, QImage::Format_RGB32) {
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
    void setPlainRows(bool on) { m_plainRowsOn = on; }
    int rowsDrawnPlain() {
        layOutFor(-1);
        return int(std::count(m_plain.cbegin(), m_plain.cend(), qint8(1)));
    }
    bool complete() const { return m_placed >= m_heights.size(); }

    int pagesReady() const {
        if (complete())
            return qMax(1, int(m_pages.size()));
        return qMax(0, int(m_pages.size()) - 1);
    }

    double progress() const {
        return m_heights.isEmpty() ? 1.0 : double(m_placed) / double(m_heights.size());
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
        QStringList parts;
        for (int b = 0; b < m_heights.size(); ++b)
            parts.append(blockText(b));
        return parts.join(QLatin1Char('\n'));
    }

    QString blockText(int b) {
        return b >= 0 && b < m_heights.size() ? document(b)->toPlainText() : QString();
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
                        m_plans.find(table).value()->draw(painter, *row);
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
        for (const auto &[name, image] : m_report.m_images)
            if (html.contains(name))
                doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
        doc->setHtml(html);
        return doc;
    }

    // Empty paragraphs the HTML reader puts around tables would open gaps between blocks
    // that are rows of one table.
    static void flattenEmptyParagraphs(QTextDocument &doc) {
        for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
            QTextBlock block = it.currentBlock();
            if (block.isValid() && block.length() <= 1)
                block.setVisible(false);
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
            QTextTable *table = lastTable(frame);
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
        m_widthsKnown[index] = true;
        const ReportTable &table = m_report.m_layout.tables.at(index);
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
            if (QTextTable *outer = lastTable(frame))
                frame = outer;
        QTextTable *measured = lastTable(frame);
        if (!measured)
            return m_widths.at(index);
        const QList<double> target = columnShares(*doc, measured);
        if (target.isEmpty())
            return m_widths.at(index);
        // Percentages are shares of the table's width less its borders and padding, so the
        // shares measured do not give the same columns as they stand. Laid out once with
        // them, the columns show how widths follow percentages (a line: width = k x percent
        // + b), and the percentages that give the measured widths follow from that line.
        const double total = std::accumulate(target.cbegin(), target.cend(), 0.0);
        QList<double> percents;
        for (const double share : target)
            percents.append(100.0 * share / total);
        applyPercents(measured, percents);
        const QList<double> got = columnShares(*doc, measured);
        const qsizetype n = percents.size();
        if (got.size() == n && n > 1) {
            const double meanP = std::accumulate(percents.cbegin(), percents.cend(), 0.0) / double(n);
            const double meanG = std::accumulate(got.cbegin(), got.cend(), 0.0) / double(n);
            double covariance = 0, variance = 0;
            for (qsizetype c = 0; c < n; ++c) {
                covariance += (percents.at(c) - meanP) * (got.at(c) - meanG);
                variance += (percents.at(c) - meanP) * (percents.at(c) - meanP);
            }
            if (variance > 1e-9 && covariance > 0) {
                const double k = covariance / variance;
                const double b = meanG - k * meanP;
                for (qsizetype c = 0; c < n; ++c)
                    percents[c] = qMax(0.1, (target.at(c) - b) / k);
            }
        }
        QList<QTextLength> widths;
        for (const double percent : percents)
            widths.append(QTextLength(QTextLength::PercentageLength, percent));
        m_widths[index] = widths;
        return m_widths.at(index);
    }

    static void applyPercents(QTextTable *table, const QList<double> &percents) {
        QList<QTextLength> widths;
        for (const double percent : percents)
            widths.append(QTextLength(QTextLength::PercentageLength, percent));
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }

    // The width each column of a laid-out table takes, from one column's left edge to the
    // next one's; empty when a column has no cell of its own to tell.
    static QList<double> columnShares(QTextDocument &doc, QTextTable *table) {
        QAbstractTextDocumentLayout *layout = doc.documentLayout();
        layout->documentSize(); // lays the document out
        const QRectF box = layout->frameBoundingRect(table);
        const int columns = table->columns();
        QList<double> lefts(columns, -1);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < table->rows() && lefts.at(c) < 0; ++r) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.column() == c && cell.columnSpan() == 1)
                    lefts[c] = layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
            }
        if (columns == 0 || lefts.contains(-1))
            return {};
        const double inset = lefts.first() - box.left();
        QList<double> shares;
        for (int c = 0; c < columns; ++c)
            shares.append((c + 1 < columns ? lefts.at(c + 1) - inset : box.right()) - (lefts.at(c) - inset));
        for (const double share : shares)
            if (share <= 0)
                return {};
        return shares;
    }

    std::unique_ptr<QTextDocument> layOut(int b) {
        const ReportBlock &block = m_report.m_layout.blocks.at(b);
        auto doc = newDocument(block.html);
        applyTableWidths(*doc, block.contextTables, block.openedTables);
        flattenEmptyParagraphs(*doc);
        finish(*doc);
        return doc;
    }

    QTextDocument *document(int b) {
        auto it = m_documents.find(b);
        if (it != m_documents.end()) {
            m_recent.removeOne(b);
            m_recent.append(b);
            return it->second.get();
        }
        auto doc = layOut(b);
        if (m_heights.at(b) < 0)
            m_heights[b] = doc->documentLayout()->documentSize().height();
        QTextDocument *raw = doc.get();
        m_documents.emplace(b, std::move(doc));
        m_recent.append(b);
        while (m_recent.size() > kKeptDocuments)
            m_documents.erase(m_recent.takeFirst());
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
            const ReportTable &table = m_report.m_layout.tables.at(t);
            const ReportBlock &opening = m_report.m_layout.blocks.at(table.firstBlock);
            auto doc = newDocument(table.headHtml);
            const qsizetype at = opening.openedTables.indexOf(t);
            applyTableWidths(*doc, opening.contextTables, opening.openedTables.mid(0, at + 1));
            flattenEmptyParagraphs(*doc);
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
        flattenEmptyParagraphs(*sample);
        finish(*sample);
        return PlainTableRows::learn(*sample, int(context.size() + opened.size()), cells);
    }

    // A table's head drawn as a plain row, when it is one: it comes again on every page.
    const PlainTableRows::Row *plainHead(int t) {
        if (!m_plainRowsOn)
            return nullptr;
        auto it = m_plainHeads.find(t);
        if (it == m_plainHeads.end()) {
            std::optional<std::pair<PlainTableRows, PlainTableRows::Row>> head;
            const ReportTable &table = m_report.m_layout.tables.at(t);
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
        const auto cells = PlainTableRows::parseRow(block.html.mid(block.pieceAt));
        if (!cells)
            return nullptr;
        const int t = block.contextTables.last();
        auto plan = m_plans.find(t);
        if (plan == m_plans.end())
            plan =
                m_plans.insert(t, learnRows(block.html.left(block.pieceAt), *cells, block.contextTables, {}));
        if (!*plan || !(*plan)->fits(*cells))
            return nullptr;
        PlainTableRows::Row row = (*plan)->layOut(*cells, &m_device);
        if (m_heights.at(b) < 0)
            m_heights[b] = row.height;
        m_plain[b] = 1;
        m_recentRows.append(b);
        while (m_recentRows.size() > kKeptDocuments) {
            const int old = m_recentRows.takeFirst();
            m_plainRows.erase(old);
            m_plain[old] = -1;
        }
        return &m_plainRows.emplace(b, std::move(row)).first->second;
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
            const int parts = qMax(1, tallDocument(b)->pageCount());
            for (int part = 0; part < parts; ++part) {
                if (part > 0)
                    page = &newPage();
                page->items.append({b, -1, 0, room, part});
                page->used = room;
            }
            m_breakNext = true;
        } else {
            const double overlap = joinWithPrevious(b);
            if (overlap > 0 && m_pages.last().used + h - overlap <= room) {
                Page &page = m_pages.last();
                page.items.append({b, -1, page.used - overlap, h, -1});
                page.used += h - overlap;
                if (block.breakAfter)
                    m_breakNext = true;
                ++m_placed;
                return;
            }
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
            const double join = joinWithPrevious(b);
            Page &page = m_pages.last();
            page.items.append({b, -1, page.used - join, h, -1});
            page.used += h - join;
        }
        if (block.breakAfter)
            m_breakNext = true;
        ++m_placed;
        // A page's blocks are drawn from their documents: once a page is finished, the
        // documents of blocks far behind may go.
    }

    // ---------------------------------------------------------------- rows of one table

    // The blank above and below what a block draws, in layout pixels.
    struct Edges {
        bool drawn = false; // false when it draws nothing at all
        double above = 0;
        double below = 0;
    };

    Edges edgesOf(QTextDocument *doc) const {
        const QSizeF size = doc->documentLayout()->documentSize();
        QImage image(qMax(1, qCeil(m_content.width())), qMax(1, qCeil(size.height())),
                     QImage::Format_Grayscale8);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette.setColor(QPalette::Text, Qt::black);
            doc->documentLayout()->draw(&painter, context);
        }
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (line[x] < 250) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        }
        if (first < 0)
            return {};
        return {true, double(first), size.height() - double(last) - 1};
    }

    struct TableEdges {
        bool known = false;
        bool bordered = false;
        Edges row;
        Edges head;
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
        edges.row = edgesOf(document(row));
        const ReportTable &info = m_report.m_layout.tables.at(t);
        edges.head = edgesOf(info.hasHead ? head(t) : document(info.firstBlock));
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
        const Edges &above = afterHead ? edges.head : edges.row;
        if (!above.drawn || !edges.row.drawn)
            return 0;
        // never further up than the top of the block above
        return qMin(above.below + edges.row.above + 1, previous.height);
    }

    const RenderedReport &m_report;
    bool m_pageNumbers = true;
    QImage m_device; // the fixed resolution blocks are laid out for
    QSizeF m_pageSize;
    QMargins m_margins;
    QSizeF m_content;
    QList<double> m_heights;
    QList<QList<QTextLength>> m_widths;
    QList<bool> m_widthsKnown;
    std::vector<std::unique_ptr<QTextDocument>> m_heads;
    std::map<int, std::unique_ptr<QTextDocument>> m_documents;
    std::map<int, std::unique_ptr<QTextDocument>> m_tall;
    QList<int> m_recent;
    // Rows drawn without documents: for each block whether it is one (-1 not known yet),
    // the laid-out rows kept, and each table's geometry (none: its rows are documents).
    QList<qint8> m_plain;
    std::map<int, PlainTableRows::Row> m_plainRows;
    QList<int> m_recentRows;
    QHash<int, std::optional<PlainTableRows>> m_plans;
    std::map<int, std::optional<std::pair<PlainTableRows, PlainTableRows::Row>>> m_plainHeads;
    bool m_plainRowsOn = true;
    QList<Page> m_pages;
    QHash<int, TableEdges> m_edges;
    int m_placed = 0;
    bool m_breakNext = false;
};

RenderedReport::RenderedReport(const ReportDefinition &report, SplitLayout layout,
                               const QList<QPair<QString, QImage>> &images)
    : m_title(report.title), m_pageLayout(report.pageLayout), m_layout(std::move(layout)), m_images(images) {
    m_pages = std::make_unique<Pages>(*this, report);
}

RenderedReport::~RenderedReport() = default;

QSizeF RenderedReport::pageSize() const {
    return m_pages->pageSize();
}

bool RenderedReport::layOutFor(int milliseconds) {
    return m_pages->layOutFor(qMax(0, milliseconds));
}

bool RenderedReport::isLaidOut() const {
    return m_pages->complete();
}

int RenderedReport::pagesReady() const {
    return m_pages->pagesReady();
}

double RenderedReport::layoutProgress() const {
    return m_pages->progress();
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

QImage RenderedReport::pageImage(int page, double scale) const {
    const QSizeF size = pageSize() * scale;
    QImage image(qMax(1, qCeil(size.width())), qMax(1, qCeil(size.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, page, QRectF(QPointF(0, 0), size));
    return image;
}

int RenderedReport::print(QPrinter &printer, const Progress &progress) const {
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return ReportCode::NoDefaultPrinter;
    const int pages = pageCount();
    printer.setFullPage(true);
    printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&printer))
        return printer.outputFormat() == QPrinter::PdfFormat ? ReportCode::FileIoError
                                                             : ReportCode::InvalidPrinter;

    int from = 1;
    int to = pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(from, printer.fromPage());
        to = qMin(to, printer.toPage());
    }
    // A report laid out for another paper keeps its proportions and sits at the top left.
    const QSizeF size = pageSize();
    const double scale = qMin(printer.width() / size.width(), printer.height() / size.height());
    for (int page = from; page <= to; ++page) {
        if (progress && !progress(page - from, to - from + 1)) {
            printer.abort();
            painter.end();
            return ReportCode::Cancelled;
        }
        if (page > from)
            printer.newPage();
        paintPage(painter, page - 1, QRectF(QPointF(0, 0), size * scale));
    }
    return painter.end() ? ReportCode::Success : ReportCode::InvalidPrinter;
}

int RenderedReport::writePdf(const QString &path, const Progress &progress) const {
    const int pages = pageCount();
    // Written beside the target and renamed when complete, so a cancelled or failed PDF
    // never leaves half a file under the name the user chose.
    const QString partial = path + QStringLiteral(".part");
    int code = ReportCode::Success;
    {
        QPdfWriter writer(partial);
        writer.setResolution(300);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Tavex"));
        // The report's own margins are part of each page, so the PDF page has none of its own.
        writer.setPageLayout(QPageLayout(m_pageLayout.pageSize(), m_pageLayout.orientation(), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return ReportCode::FileIoError;
        for (int page = 0; page < pages; ++page) {
            if (progress && !progress(page, pages)) {
                code = ReportCode::Cancelled;
                break;
            }
            if (page > 0)
                writer.newPage();
            paintPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
        }
        if (!painter.end() && code == ReportCode::Success)
            code = ReportCode::FileIoError;
    }
    if (code == ReportCode::Success && QFileInfo(partial).size() == 0)
        code = ReportCode::FileIoError;
    if (code == ReportCode::Success) {
        QFile::remove(path);
        if (!QFile::rename(partial, path))
            code = ReportCode::FileIoError;
    }
    if (code != ReportCode::Success)
        QFile::remove(partial);
    return code;
}

// ------------------------------------------------------------------ running a report

ReportRun RunReport(const ReportDefinition &report, const QString &formula) {
    const QSqlDatabase db = MainDatabase();
    if (!db.isOpen())
        return ReportError{ReportCode::DatabaseError, QStringLiteral("the database is not open")};

    auto allowed = allowedFields(db, report.fields);
    if (auto *error = std::get_if<ReportError>(&allowed))
        return *error;
    const auto translated = TranslateFormula(formula, std::get<QStringList>(allowed));
    if (const auto *error = std::get_if<FormulaError>(&translated))
        return ReportError{
            ReportCode::FormulaError,
            error->position >= 0
                ? QStringLiteral("%1 (at character %2)").arg(error->message).arg(error->position + 1)
                : error->message};
    const SqlCondition &condition = std::get<SqlCondition>(translated);

    QString sql = report.query;
    const qsizetype uses = sql.count(QLatin1String("{selection}"));
    sql.replace(QLatin1String("{selection}"), QLatin1Char('(') + condition.clause + QLatin1Char(')'));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return queryError(query.lastError());
    if (!statementOnlyReads(query))
        return loadError(QStringLiteral("query: a report may only read"));
    for (qsizetype i = 0; i < uses; ++i)
        for (const QVariant &value : condition.values)
            query.addBindValue(value);
    if (!query.exec())
        return queryError(query.lastError());

    QList<Column> columns;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        columns.append({record.fieldName(i), record.fieldName(i).split(QLatin1Char('.'))});
    QList<QList<QVariant>> values;
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.append(query.value(i));
        values.append(row);
    }
    if (query.lastError().isValid())
        return ReportError{ReportCode::DatabaseError, query.lastError().text()};

    QList<qsizetype> groupKeys;
    for (const QString &name : report.groupBy) {
        const qsizetype i = columnIndex(columns, name);
        if (i < 0)
            return loadError(QStringLiteral("[group]: the query has no column %1").arg(name));
        groupKeys.append(i);
    }
    // Barcodes are made only for the columns the layout asks for.
    static const QRegularExpression barcodeTag(
        QStringLiteral("barcode\\.([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*)"));
    QList<qsizetype> barcodeColumns;
    for (auto it = barcodeTag.globalMatch(report.layout); it.hasNext();) {
        const QString name = it.next().captured(1);
        const qsizetype i = columnIndex(columns, name);
        if (i < 0)
            return loadError(QStringLiteral("[layout]: barcode.%1 names no column of the query").arg(name));
        if (!barcodeColumns.contains(i))
            barcodeColumns.append(i);
    }

    BarcodeImages barcodes;
    std::vector<Data> rows;
    rows.reserve(size_t(values.size()));
    Totals totals(columns.size());
    for (const QList<QVariant> &row : values) {
        Data data(Data::type::object);
        for (qsizetype c = 0; c < columns.size(); ++c)
            setPath(data, columns.at(c).path, valueData(valueText(row.at(c))));
        for (const qsizetype c : barcodeColumns) {
            const QString text = valueText(row.at(c));
            setPath(data, QStringList{QStringLiteral("barcode")} + columns.at(c).path,
                    text.isEmpty() ? Data(false) : Data(utf8(barcodes.html(text))));
        }
        rows.push_back(std::move(data));
        totals.add(row);
    }

    // Rows are copied into groups only for a layout that has groups: a long list would
    // otherwise be built twice.
    static const QRegularExpression groupsTag(QStringLiteral("\\{\\{\\s*[#^/]\\s*groups\\s*\\}\\}"));
    const bool usesGroups = groupsTag.match(report.layout).hasMatch();
    const RowFlags flags(report.layout);
    Data top(Data::type::object);
    Data &groups = top["groups"];
    groups = Data(Data::type::list);
    const qsizetype rowCount = values.size();
    for (qsizetype from = 0, index = 0; usesGroups && from < rowCount; ++index) {
        qsizetype to = from + 1;
        while (to < rowCount && sameGroup(values.at(from), values.at(to), groupKeys))
            ++to;
        Totals groupTotals(columns.size());
        for (qsizetype i = from; i < to; ++i)
            groupTotals.add(values.at(i));
        Data group = rows.at(size_t(from));
        group["rows"] = listOf(rows, from, to, report.columns, flags, false);
        group.set("count", utf8(QString::number(to - from)));
        group.set("index", utf8(QString::number(index + 1)));
        group.set("first", Data(index == 0));
        group.set("last", Data(to == rowCount));
        group.set("newpage", Data(report.groupNewPage && index > 0));
        group["sum"] = groupTotals.data(columns);
        groups.push_back(group);
        from = to;
    }

    top.set("title", utf8(report.title));
    top.set("printed", utf8(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
    top.set("company", utf8(companyName(db)));
    top.set("count", utf8(QString::number(rowCount)));
    top["rows"] = listOf(rows, 0, rowCount, report.columns, flags, true);
    top["sum"] = totals.data(columns);
    addFormatters(top);

    kainjow::mustache::mustache layout(utf8(MarkLayout(report.layout)));
    const std::string html = layout.render(top);
    if (!layout.is_valid())
        return loadError(QStringLiteral("layout: %1").arg(QString::fromStdString(layout.error_message())));
    return std::make_unique<RenderedReport>(report, SplitReportLayout(QString::fromStdString(html)),
                                            barcodes.images());
}

ReportRun RunReport(const QString &fileName, const QString &formula) {
    ReportLoad loaded = LoadReport(fileName);
    if (auto *error = std::get_if<ReportError>(&loaded))
        return *error;
    return RunReport(std::get<ReportDefinition>(loaded), formula);
}
