#include "ReportEngine.h"

#include "Barcode.h"
#include "Globals.h"
#include "SelectionFormula.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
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
#include <QTextFrame>
#include <QUrl>
#include <cmath>
#include <kainjow/mustache.hpp>
#include <optional>
#include <sqlite3.h>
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
    return value.toString();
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
    top.set("money", formatter([](const QString &text) -> std::optional<QString> {
                const auto v = numberIn(text);
                return v ? std::optional<QString>(QLocale().toString(*v, 'f', 2)) : std::nullopt;
            }));
    top.set("hours", formatter([](const QString &text) -> std::optional<QString> {
                const auto v = numberIn(text);
                return v ? std::optional<QString>(QString::number(*v, 'f', 2)) : std::nullopt;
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
class Totals {
public:
    explicit Totals(qsizetype columns) : m_sum(columns, 0.0), m_state(columns, Empty) {}

    void add(const QList<QVariant> &row) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            if (v.isNull() || m_state[c] == Text)
                continue;
            if (!isNumeric(v)) {
                m_state[c] = Text;
                continue;
            }
            m_sum[c] += v.toDouble();
            m_state[c] = Number;
        }
    }

    // A column without a value here totals 0, so that a group's total never falls back to
    // the report's total of the same name.
    Data data(const QList<Column> &columns) const {
        Data sums(Data::type::object);
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (m_state.at(c) != Text)
                setPath(sums, columns.at(c).path, Data(utf8(numberText(m_sum.at(c)))));
        return sums;
    }

private:
    enum State { Empty, Number, Text };
    QList<double> m_sum;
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

Data flagged(Data row, qsizetype index, qsizetype count, int columns) {
    row.set("index", utf8(QString::number(index + 1)));
    row.set("first", Data(index == 0));
    row.set("last", Data(index + 1 == count));
    row.set("odd", Data(index % 2 == 0));
    row.set("even", Data(index % 2 == 1));
    row.set("linestart", Data(index % columns == 0));
    row.set("lineend", Data(index % columns == columns - 1 || index + 1 == count));
    return row;
}

Data listOf(const std::vector<Data> &rows, qsizetype from, qsizetype to, int columns) {
    Data list(Data::type::list);
    for (qsizetype i = from; i < to; ++i)
        list.push_back(flagged(rows.at(size_t(i)), i - from, to - from, columns));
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

// A statement SQLite refuses as written (syntax, unknown table or column) is the report's
// fault; anything else (busy, locked, unreadable file) is the database's.
ReportError queryError(const QSqlError &error) {
    const int code = error.nativeErrorCode().toInt();
    if (code == SQLITE_ERROR)
        return loadError(QStringLiteral("query: %1").arg(error.text()));
    return {ReportCode::DatabaseError, error.text()};
}

bool statementOnlyReads(const QSqlQuery &query) {
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return true; // not SQLite: nothing more to ask
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return !statement || sqlite3_stmt_readonly(statement) != 0;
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

RenderedReport::RenderedReport(const ReportDefinition &report, const QString &html,
                               const QList<QPair<QString, QImage>> &images)
    : m_title(report.title), m_pageLayout(report.pageLayout), m_pageNumbers(report.pageNumbers),
      m_layoutDevice(1, 1, QImage::Format_RGB32), m_document(std::make_unique<QTextDocument>()) {
    const int dotsPerMeter = qRound(LayoutDpi / 0.0254);
    m_layoutDevice.setDotsPerMeterX(dotsPerMeter);
    m_layoutDevice.setDotsPerMeterY(dotsPerMeter);
    m_document->documentLayout()->setPaintDevice(&m_layoutDevice);

    QFont font = m_document->defaultFont();
    font.setPointSizeF(10);
    m_document->setDefaultFont(font);
    for (const auto &[name, image] : images)
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    m_document->setHtml(html);

    const QRectF page = m_pageLayout.fullRectPixels(LayoutDpi);
    const QMargins margins = m_pageLayout.marginsPixels(LayoutDpi);
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setTopMargin(margins.top());
    frame.setRightMargin(margins.right());
    frame.setBottomMargin(margins.bottom());
    frame.setLeftMargin(margins.left());
    frame.setPadding(0);
    m_document->rootFrame()->setFrameFormat(frame);
    m_document->setPageSize(page.size());
}

RenderedReport::~RenderedReport() = default;

int RenderedReport::pageCount() const {
    return qMax(1, m_document->pageCount());
}

QSizeF RenderedReport::pageSize() const {
    return m_document->pageSize();
}

void RenderedReport::paintPage(QPainter &painter, int page, const QRectF &target) const {
    const QSizeF size = pageSize();
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);

    painter.save();
    painter.translate(0, -page * size.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, page * size.height()), size);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();

    if (m_pageNumbers) {
        const QMargins margins = m_pageLayout.marginsPixels(LayoutDpi);
        QFont font = m_document->defaultFont();
        font.setPixelSize(qRound(8.0 * LayoutDpi / 72.0)); // 8 points, in layout pixels
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF band(margins.left(), size.height() - margins.bottom(),
                          size.width() - margins.left() - margins.right(), margins.bottom());
        painter.drawText(band, Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()));
    }
    painter.restore();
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

int RenderedReport::print(QPrinter &printer) const {
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return ReportCode::NoDefaultPrinter;
    printer.setFullPage(true);
    printer.setDocName(m_title);
    QPainter painter;
    if (!painter.begin(&printer))
        return printer.outputFormat() == QPrinter::PdfFormat ? ReportCode::FileIoError
                                                             : ReportCode::InvalidPrinter;

    int from = 1;
    int to = pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(from, printer.fromPage());
        to = qMin(to, printer.toPage());
    }
    // A report laid out for another paper keeps its proportions and sits at the top left.
    const QSizeF size = pageSize();
    const double scale = qMin(printer.width() / size.width(), printer.height() / size.height());
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        paintPage(painter, page - 1, QRectF(QPointF(0, 0), size * scale));
    }
    return painter.end() ? ReportCode::Success : ReportCode::InvalidPrinter;
}

int RenderedReport::writePdf(const QString &path) const {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Tavex"));
    // The report's own margins are part of each page, so the PDF page has none of its own.
    writer.setPageLayout(QPageLayout(m_pageLayout.pageSize(), m_pageLayout.orientation(), QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return ReportCode::FileIoError;
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        paintPage(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    }
    if (!painter.end() || QFileInfo(path).size() == 0)
        return ReportCode::FileIoError;
    return ReportCode::Success;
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

    Data groups(Data::type::list);
    const qsizetype rowCount = values.size();
    for (qsizetype from = 0, index = 0; from < rowCount; ++index) {
        qsizetype to = from + 1;
        while (to < rowCount && sameGroup(values.at(from), values.at(to), groupKeys))
            ++to;
        Totals groupTotals(columns.size());
        for (qsizetype i = from; i < to; ++i)
            groupTotals.add(values.at(i));
        Data group = rows.at(size_t(from));
        group.set("rows", listOf(rows, from, to, report.columns));
        group.set("count", utf8(QString::number(to - from)));
        group.set("index", utf8(QString::number(index + 1)));
        group.set("first", Data(index == 0));
        group.set("last", Data(to == rowCount));
        group.set("newpage", Data(report.groupNewPage && index > 0));
        group.set("sum", groupTotals.data(columns));
        groups.push_back(group);
        from = to;
    }

    Data top(Data::type::object);
    top.set("title", utf8(report.title));
    top.set("printed", utf8(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
    top.set("company", utf8(companyName(db)));
    top.set("count", utf8(QString::number(rowCount)));
    top.set("rows", listOf(rows, 0, rowCount, report.columns));
    top.set("groups", groups);
    top.set("sum", totals.data(columns));
    addFormatters(top);

    kainjow::mustache::mustache layout(utf8(report.layout));
    const std::string html = layout.render(top);
    if (!layout.is_valid())
        return loadError(QStringLiteral("layout: %1").arg(QString::fromStdString(layout.error_message())));
    return std::make_unique<RenderedReport>(report, QString::fromStdString(html), barcodes.images());
}

ReportRun RunReport(const QString &fileName, const QString &formula) {
    ReportLoad loaded = LoadReport(fileName);
    if (auto *error = std::get_if<ReportError>(&loaded))
        return *error;
    return RunReport(std::get<ReportDefinition>(loaded), formula);
}
