#include "ReportFile.h"

#include "Globals.h"
#include "ReportQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPageSize>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringDecoder>
#include <kainjow/mustache.hpp>
#include <optional>

namespace {

struct Line {
    int number;
    QString text;
};

ReportError loadError(const QString &detail) {
    return {ReportCode::UnableToLoad, detail};
}

QString lineError(int number, const QString &what) {
    return QStringLiteral("line %1: %2").arg(number).arg(what);
}

bool isIgnorable(const QString &line) {
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'));
}

std::optional<bool> yesNo(const QString &value) {
    const QString v = value.trimmed().toLower();
    if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<QPageSize::PageSizeId> pageSizeNamed(const QString &name) {
    static const QHash<QString, QPageSize::PageSizeId> sizes{
        {QStringLiteral("letter"), QPageSize::Letter},  {QStringLiteral("legal"), QPageSize::Legal},
        {QStringLiteral("a3"), QPageSize::A3},          {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},          {QStringLiteral("executive"), QPageSize::Executive},
        {QStringLiteral("tabloid"), QPageSize::Tabloid}};
    const auto it = sizes.constFind(name.trimmed().toLower());
    if (it == sizes.cend())
        return std::nullopt;
    return *it;
}

// "top right bottom left" in millimetres, as in CSS, or one value for all four.
std::optional<QMarginsF> marginsFrom(const QString &value) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = value.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.size() != 1 && parts.size() != 4)
        return std::nullopt;
    QList<double> mm;
    for (const QString &part : parts) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        mm.append(v);
    }
    if (mm.size() == 1)
        return QMarginsF(mm[0], mm[0], mm[0], mm[0]);
    return QMarginsF(mm[3], mm[0], mm[1], mm[2]);
}

// Splits "key = value"; false when the line has no '='.
bool keyValue(const QString &line, QString *key, QString *value) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed().toLower();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

QString joined(const QList<Line> &lines) {
    QStringList texts;
    for (const Line &line : lines)
        texts.append(line.text);
    return texts.join(QLatin1Char('\n')).trimmed();
}

std::optional<ReportError> readReportSection(const QList<Line> &lines, ReportDefinition &report) {
    QPageSize::PageSizeId size = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins(12.7, 12.7, 12.7, 12.7);
    for (const Line &line : lines) {
        if (isIgnorable(line.text))
            continue;
        QString key, value;
        if (!keyValue(line.text, &key, &value))
            return loadError(lineError(line.number, QStringLiteral("expected \"name = value\"")));
        if (key == QLatin1String("title")) {
            report.title = value;
        } else if (key == QLatin1String("page")) {
            const auto id = pageSizeNamed(value);
            if (!id)
                return loadError(
                    lineError(line.number, QStringLiteral("unknown page size \"%1\"").arg(value)));
            size = *id;
        } else if (key == QLatin1String("orientation")) {
            if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
                orientation = QPageLayout::Portrait;
            else if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
                orientation = QPageLayout::Landscape;
            else
                return loadError(
                    lineError(line.number, QStringLiteral("orientation must be portrait or landscape")));
        } else if (key == QLatin1String("margins")) {
            const auto m = marginsFrom(value);
            if (!m)
                return loadError(
                    lineError(line.number, QStringLiteral("margins must be one or four sizes in mm")));
            margins = *m;
        } else if (key == QLatin1String("pagenumbers")) {
            const auto flag = yesNo(value);
            if (!flag)
                return loadError(lineError(line.number, QStringLiteral("pagenumbers must be yes or no")));
            report.pageNumbers = *flag;
        } else if (key == QLatin1String("columns")) {
            bool ok = false;
            report.columns = value.toInt(&ok);
            if (!ok || report.columns < 1 || report.columns > 10)
                return loadError(
                    lineError(line.number, QStringLiteral("columns must be a number from 1 to 10")));
        } else {
            return loadError(lineError(line.number, QStringLiteral("unknown setting \"%1\"").arg(key)));
        }
    }
    QSizeF paper = QPageSize(size).size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        paper.transpose();
    // Leave at least two centimetres each way for the report itself.
    if (paper.width() - margins.left() - margins.right() < 20 ||
        paper.height() - margins.top() - margins.bottom() < 20)
        return loadError(QStringLiteral("the margins leave no room on the page"));
    report.pageLayout = QPageLayout(QPageSize(size), orientation, margins, QPageLayout::Millimeter);
    return std::nullopt;
}

std::optional<ReportError> readFieldsSection(const QList<Line> &lines, ReportDefinition &report) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    static const QRegularExpression fieldName(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.([A-Za-z_][A-Za-z0-9_]*|\\*)$"));
    for (const Line &line : lines) {
        if (isIgnorable(line.text))
            continue;
        for (const QString &name : line.text.split(separators, Qt::SkipEmptyParts)) {
            if (!fieldName.match(name).hasMatch())
                return loadError(
                    lineError(line.number, QStringLiteral("\"%1\" is not a Table.Field name").arg(name)));
            if (!report.fields.contains(name, Qt::CaseInsensitive))
                report.fields.append(name);
        }
    }
    return std::nullopt;
}

std::optional<ReportError> readGroupSection(const QList<Line> &lines, ReportDefinition &report) {
    for (const Line &line : lines) {
        if (isIgnorable(line.text))
            continue;
        QString key, value;
        if (!keyValue(line.text, &key, &value))
            return loadError(lineError(line.number, QStringLiteral("expected \"name = value\"")));
        if (key == QLatin1String("by")) {
            report.groupBy.clear();
            for (const QString &column : value.split(QLatin1Char(','))) {
                if (column.trimmed().isEmpty())
                    return loadError(lineError(line.number, QStringLiteral("an empty group column")));
                report.groupBy.append(column.trimmed());
            }
        } else if (key == QLatin1String("newpage")) {
            const auto flag = yesNo(value);
            if (!flag)
                return loadError(lineError(line.number, QStringLiteral("newpage must be yes or no")));
            report.groupNewPage = *flag;
        } else {
            return loadError(lineError(line.number, QStringLiteral("unknown setting \"%1\"").arg(key)));
        }
    }
    if (report.groupBy.isEmpty())
        return loadError(QStringLiteral("[group] names no column (by = ...)"));
    return std::nullopt;
}

std::optional<ReportError> checkQuery(const QString &query) {
    if (query.isEmpty())
        return loadError(QStringLiteral("the query is empty"));
    const auto checked = CheckReportQuery(query);
    if (const auto *problem = std::get_if<QString>(&checked))
        return loadError(QStringLiteral("query: %1").arg(*problem));
    if (!query.contains(QLatin1String("{selection}")))
        return loadError(QStringLiteral("the query has no {selection} for the selection formula"));
    return std::nullopt;
}

// The sections of a layout that repeat: every row, and the groups. Inside a row or a group
// the name of a list its context lacks is looked up further out, so {{#rows}} inside a row
// repeats every row of the report again for each row, and each level more multiplies the
// report by its rows. A layout may therefore nest them only as the data does: rows inside
// groups, nothing of them inside a row. Other sections (a value, a flag, a format) repeat
// nothing, but the renderer follows each level on its stack, so their depth is bounded too.
std::optional<ReportError> checkSections(const QList<Line> &lines) {
    if (lines.isEmpty())
        return std::nullopt;
    QStringList texts;
    for (const Line &line : lines)
        texts.append(line.text);
    const QString text = texts.join(QLatin1Char('\n'));
    const QString rows = QStringLiteral("rows");
    const QString groups = QStringLiteral("groups");
    QStringList open;
    int lineNo = lines.first().number;
    qsizetype counted = 0; // the line ends up to here are in lineNo
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(QLatin1String("{{"), from);
        if (start < 0)
            break;
        const bool triple = text.mid(start, 3) == QLatin1String("{{{");
        const QLatin1String closing = triple ? QLatin1String("}}}") : QLatin1String("}}");
        const qsizetype tagStart = start + (triple ? 3 : 2);
        const qsizetype end = text.indexOf(closing, tagStart);
        if (end < 0)
            break; // the template itself is checked as a whole elsewhere
        lineNo += int(QStringView(text).mid(counted, start - counted).count(QLatin1Char('\n')));
        counted = start;
        from = end + closing.size();
        if (triple)
            continue;
        const QString tag = text.mid(tagStart, end - tagStart).trimmed();
        if (tag.isEmpty())
            continue;
        const QChar kind = tag.at(0);
        const QString name = tag.mid(1).trimmed().toLower();
        if (kind == QLatin1Char('='))
            return loadError(lineError(lineNo, QStringLiteral("layout: a report layout keeps the {{ }} tags; "
                                                              "it may not change them")));
        if (kind == QLatin1Char('/')) {
            if (!open.isEmpty())
                open.removeLast();
            continue;
        }
        if (kind != QLatin1Char('#') && kind != QLatin1Char('^'))
            continue;
        if (kind == QLatin1Char('#') && (name == rows || name == groups)) {
            if (open.contains(rows))
                return loadError(lineError(
                    lineNo, QStringLiteral("layout: {{#%1}} inside {{#rows}} would repeat the report for every "
                                           "row; rows go inside groups, and nothing of them inside a row")
                                .arg(name)));
            if (name == groups && open.contains(groups))
                return loadError(lineError(
                    lineNo, QStringLiteral("layout: {{#groups}} inside {{#groups}} would repeat the report for "
                                           "every group")));
        }
        open.append(kind == QLatin1Char('#') ? name : QString());
        if (open.size() > kMaxLayoutSectionDepth)
            return loadError(lineError(lineNo, QStringLiteral("layout: sections are nested more than %1 deep")
                                                   .arg(kMaxLayoutSectionDepth)));
    }
    return std::nullopt;
}

} // namespace

ReportLoad ParseReport(const QString &text, const QString &defaultTitle) {
    static const QStringList known{QStringLiteral("report"), QStringLiteral("fields"),
                                   QStringLiteral("query"), QStringLiteral("group"),
                                   QStringLiteral("layout")};
    static const QRegularExpression header(QStringLiteral("^\\s*\\[([A-Za-z]+)\\]\\s*$"));

    QHash<QString, QList<Line>> sections;
    QString current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch match = header.match(line);
        if (match.hasMatch()) {
            const QString name = match.captured(1).toLower();
            if (!known.contains(name))
                return loadError(
                    lineError(i + 1, QStringLiteral("unknown section [%1]").arg(match.captured(1))));
            if (sections.contains(name))
                return loadError(lineError(i + 1, QStringLiteral("[%1] appears twice").arg(name)));
            sections.insert(name, {});
            current = name;
            continue;
        }
        if (current.isEmpty()) {
            if (!isIgnorable(line))
                return loadError(lineError(i + 1, QStringLiteral("text before the first section")));
            continue;
        }
        sections[current].append({i + 1, line});
    }

    for (const char *required : {"query", "layout"})
        if (!sections.contains(QLatin1String(required)))
            return loadError(QStringLiteral("the [%1] section is missing").arg(QLatin1String(required)));

    ReportDefinition report;
    if (auto error = readReportSection(sections.value(QStringLiteral("report")), report))
        return *error;
    if (report.title.isEmpty())
        report.title = defaultTitle;
    if (auto error = readFieldsSection(sections.value(QStringLiteral("fields")), report))
        return *error;
    if (sections.contains(QStringLiteral("group")))
        if (auto error = readGroupSection(sections.value(QStringLiteral("group")), report))
            return *error;

    report.query = joined(sections.value(QStringLiteral("query")));
    if (auto error = checkQuery(report.query))
        return *error;

    const QList<Line> &layoutLines = sections[QStringLiteral("layout")];
    report.layout = joined(layoutLines);
    if (report.layout.isEmpty())
        return loadError(QStringLiteral("the layout is empty"));
    // Checked before the template is read: reading one costs time and memory in its size.
    if (report.layout.size() > kMaxLayoutBytes / 3 && report.layout.toUtf8().size() > kMaxLayoutBytes)
        return loadError(QStringLiteral("the layout is larger than %1 MB").arg(kMaxLayoutBytes / (1024 * 1024)));
    const kainjow::mustache::mustache compiled(report.layout.toStdString());
    if (!compiled.is_valid())
        return loadError(QStringLiteral("layout: %1").arg(QString::fromStdString(compiled.error_message())));
    if (auto error = checkSections(layoutLines))
        return *error;
    return report;
}

ReportLoad LoadReport(const QString &fileName) {
    if (fileName.trimmed().isEmpty())
        return ReportError{ReportCode::ReportNotFound, QStringLiteral("no report file was named")};
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QLatin1String("..")))
        return ReportError{ReportCode::InvalidFileName,
                           QStringLiteral("\"%1\" is not a file name of the program folder").arg(fileName)};

    const QDir folder(ProgramFolder);
    QFileInfo info(folder.filePath(fileName));
    if (!info.exists()) {
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            if (name.compare(fileName, Qt::CaseInsensitive) == 0) {
                info.setFile(folder.filePath(name));
                break;
            }
    }
    if (!info.exists() || !info.isFile())
        return ReportError{ReportCode::ReportNotFound,
                           QStringLiteral("%1 does not exist").arg(info.filePath())};

    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return ReportError{
            ReportCode::ReportInUse,
            QStringLiteral("%1 cannot be opened: %2").arg(info.filePath(), file.errorString())};
    // Read no further than a report can be long, whatever the file claims to hold.
    const QByteArray bytes = file.read(kMaxReportFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return loadError(QStringLiteral("%1 cannot be read: %2").arg(info.filePath(), file.errorString()));
    if (bytes.size() > kMaxReportFileBytes)
        return loadError(QStringLiteral("%1 is larger than %2 MB, too large for a report")
                             .arg(info.filePath())
                             .arg(kMaxReportFileBytes / (1024 * 1024)));

    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return loadError(QStringLiteral("%1 is not UTF-8 text").arg(info.filePath()));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return ParseReport(text, info.completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' ')));
}
