#include "ReportSlices.h"

#include "Database.h"
#include "DateText.h"
#include "Dialect.h"
#include "Globals.h"
#include "Money.h"
#include "ReportConnection.h"
#include "ReportData.h"
#include "ReportQuery.h"
#include "ReportStatement.h"
#include "SelectionFormula.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <kainjow/mustache.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace ReportFill;
using namespace ReportSlices;

namespace {

// ------------------------------------------------------------------ a long list a slice at a time

// The rows each part after the first fills in.
constexpr qsizetype kSliceRows = 50;

// The one {{#rows}} section of a layout that has no groups: what lies inside it, or nothing
// when the layout has none, several, or groups (such a layout is filled in whole).
std::optional<QString> rowsSectionOf(const QString &layout) {
    static const QRegularExpression rowsTag(QStringLiteral("\\{\\{\\s*([#^/])\\s*rows\\s*\\}\\}"));
    static const QRegularExpression groupsTag(QStringLiteral("\\{\\{\\s*[#^/]?\\s*groups\\s*\\}\\}"));
    if (groupsTag.match(layout).hasMatch() || layout.contains(QLatin1String("{{=")))
        return std::nullopt;
    qsizetype open = -1, close = -1, opens = 0;
    for (auto it = rowsTag.globalMatch(layout); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("#")) {
            ++opens;
            open = match.capturedEnd();
        } else if (match.captured(1) == QLatin1String("/") && close < 0 && open >= 0) {
            close = match.capturedStart();
        }
    }
    if (opens != 1 || close < open)
        return std::nullopt;
    return layout.mid(open, close - open);
}

// The text of a variable as the template engine writes it: HTML escaped, or as it is.
QString escapedAsTemplate(const QString &text) {
    const auto special = [](QChar c) {
        return c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
               c == QLatin1Char('"') || c == QLatin1Char('\'');
    };
    if (std::none_of(text.cbegin(), text.cend(), special))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A row's HTML written straight from its values, for a rows section made only of text, the row's
// columns ({{X}}), formatting sections around one column ({{#date}}{{X}}{{/date}}), sections shown
// by whether a column holds anything ({{#X}}...{{/X}}, {{^X}}...{{/X}}, such as a heading row at a
// job's first row) and {{#showmoney}}: what decides a table's column widths is read from it for
// every row of a long list at once (RowCellMeasures), where filling every row in through the
// template engine would keep the first page waiting. Anything else, and the list is filled in
// whole. The template engine drops a line that a shown section's tag stood on when nothing but
// blanks is left of it; the recipe drops the same lines (a row's first line never, as the row's
// marks stand on it).
class RowRecipe {
public:
    static std::optional<RowRecipe> of(const QString &section, const QList<Column> &columns,
                                       bool amountsShown) {
        RowRecipe recipe;
        static const QRegularExpression tag(
            QStringLiteral("\\{\\{(\\{)?\\s*([#^/&!=>]?)\\s*([^{}]*?)\\s*\\}?\\}\\}"));
        QList<QString> open; // the names of the sections open, innermost last
        std::string format;  // the formatting section open, which holds one column and nothing else
        bool formatHasColumn = false;
        qsizetype last = 0;
        const auto addText = [&recipe](const QString &text) {
            if (!text.isEmpty())
                recipe.m_parts.append(Part::of(Part::Text, text));
        };
        for (auto it = tag.globalMatch(section); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString text = section.mid(last, match.capturedStart() - last);
            last = match.capturedEnd();
            if (!format.empty() && !text.isEmpty())
                return std::nullopt;
            addText(text);
            const bool triple = !match.captured(1).isEmpty();
            const QString kind = match.captured(2);
            const QString name = match.captured(3);
            const std::string stdName = name.toStdString();
            if (triple || kind == QLatin1String("&")) {
                // a value written as HTML could open cells or tables of its own
                return std::nullopt;
            }
            if (kind.isEmpty()) {
                const qsizetype column = columnNamed(columns, name);
                if (column < 0 || (!format.empty() && formatHasColumn))
                    return std::nullopt;
                if (!format.empty())
                    formatHasColumn = true;
                Part part = Part::of(Part::Value, {}, column);
                part.format = format;
                recipe.m_parts.append(part);
            } else if (kind == QLatin1String("#") && format.empty() && formatNamed(stdName)) {
                format = stdName;
                formatHasColumn = false;
            } else if (kind == QLatin1String("/") && !format.empty()) {
                if (stdName != format || !formatHasColumn)
                    return std::nullopt;
                format.clear();
            } else if ((kind == QLatin1String("#") || kind == QLatin1String("^")) && format.empty()) {
                // shown by a column's value, or {{#showmoney}} by the reader's right to see amounts
                Part part = Part::of(Part::Open);
                part.inverted = kind == QLatin1String("^");
                if (name == QLatin1String("showmoney")) {
                    part.always = true;
                    part.shown = amountsShown != part.inverted;
                } else {
                    part.column = columnNamed(columns, name);
                    if (part.column < 0)
                        return std::nullopt;
                }
                open.append(name);
                recipe.m_parts.append(part);
            } else if (kind == QLatin1String("/") && !open.isEmpty() && open.last() == name) {
                open.removeLast();
                recipe.m_parts.append(Part::of(Part::Close));
            } else {
                return std::nullopt;
            }
        }
        if (!format.empty() || !open.isEmpty())
            return std::nullopt;
        addText(section.mid(last));
        recipe.m_sections = std::any_of(recipe.m_parts.cbegin(), recipe.m_parts.cend(),
                                        [](const Part &part) { return part.kind == Part::Open; });
        for (Part &part : recipe.m_parts)
            if (part.kind == Part::Value && !part.format.empty() && !(isAmountFormat(part.format) && !amountsShown))
                part.formatter = formatNamed(part.format);
        return recipe;
    }

    // Whether a section over this value is shown: the template engine shows it for a value that
    // has any text (an empty one is false).
    static bool holds(const QVariant &value) { return !valueText(value).isEmpty(); }

    QString html(const QList<QVariant> &row) const {
        QString out;
        out.reserve(m_size + 64);
        if (!m_sections) {
            // no line is ever dropped: every part goes straight on
            for (const Part &part : m_parts)
                out += part.kind == Part::Text ? part.text : valueHtml(part, row);
            m_size = qMax(m_size, out.size());
            return out;
        }
        // The line being written, as the template engine keeps it until its end: whether a shown
        // section's tag stood on it, and whether the row's marks do (the row's first line).
        QString line;
        bool sectionOnLine = false;
        bool marked = true;
        const auto endLine = [&] {
            const bool blank = std::all_of(line.cbegin(), line.cend(), [](QChar c) {
                return c == QLatin1Char(' ') || c == QLatin1Char('\t');
            });
            if (!(sectionOnLine && blank && !marked)) {
                out += line;
                out += QLatin1Char('\n');
            }
            line.clear();
            sectionOnLine = false;
            marked = false;
        };
        int hidden = 0; // the sections open that are not shown, counting from the first one
        for (const Part &part : m_parts) {
            if (part.kind == Part::Open) {
                if (hidden > 0 || !(part.always ? part.shown : holds(row.at(part.column)) != part.inverted))
                    ++hidden;
                else
                    sectionOnLine = true;
                continue;
            }
            if (part.kind == Part::Close) {
                if (hidden > 0)
                    --hidden;
                else
                    sectionOnLine = true;
                continue;
            }
            if (hidden > 0)
                continue;
            if (part.kind == Part::Text) {
                qsizetype from = 0;
                for (qsizetype at = part.text.indexOf(QLatin1Char('\n')); at >= 0;
                     at = part.text.indexOf(QLatin1Char('\n'), from)) {
                    line += QStringView(part.text).mid(from, at - from);
                    endLine();
                    from = at + 1;
                }
                line += QStringView(part.text).mid(from);
                continue;
            }
            line += valueHtml(part, row);
        }
        // the row's last line goes on past its end (its mark stands on it), so it is never dropped
        out += line;
        m_size = qMax(m_size, out.size());
        return out;
    }

    // Which of the row's sections over columns are shown, one bit a section: rows alike in this are
    // written alike by the recipe, so one of each is enough to check it against the template engine.
    QString shownSections(const QList<QVariant> &row) const {
        QString shown;
        for (const Part &part : m_parts)
            if (part.kind == Part::Open && !part.always)
                shown += holds(row.at(part.column)) ? QLatin1Char('1') : QLatin1Char('0');
        return shown;
    }

private:
    struct Part;

    // What a Value part writes for the row.
    static QString valueHtml(const Part &part, const QList<QVariant> &row) {
        const QString value = valueText(row.at(part.column));
        if (part.format.empty())
            return escapedAsTemplate(value);
        if (!part.formatter)
            return QString(); // an amount the reader may not see
        // as the formatting section does: the column as written, trimmed, formatted if it can be;
        // a list repeats its dates and hours, so each value is formatted once
        auto known = part.made.constFind(value);
        if (known == part.made.cend()) {
            const QString written = escapedAsTemplate(value);
            const auto formatted = part.formatter(written.trimmed());
            if (part.made.size() > kMadeKept)
                part.made.clear();
            known = part.made.insert(value, formatted ? formatted->toHtmlEscaped() : written);
        }
        return *known;
    }

    struct Part {
        enum Kind { Text, Value, Open, Close } kind = Text;
        QString text;         // literal text (Text)
        qsizetype column = -1; // the column written (Value) or whose value shows the section (Open)
        std::string format;   // a formatting section around the column (Value)
        Format formatter;
        bool inverted = false; // Open: {{^X}}, shown when the column holds nothing
        bool always = false;   // Open: shown or not whatever the row ({{#showmoney}}), as `shown` says
        bool shown = false;
        mutable QHash<QString, QString> made; // value -> what the formatting section writes

        static Part of(Kind kind, const QString &text = QString(), qsizetype column = -1) {
            Part part;
            part.kind = kind;
            part.text = text;
            part.column = column;
            return part;
        }
    };
    static constexpr qsizetype kMadeKept = 4096;

    static qsizetype columnNamed(const QList<Column> &columns, const QString &name) {
        for (qsizetype c = columns.size() - 1; c >= 0; --c)
            if (columns.at(c).name == name)
                return c;
        return -1;
    }

    QList<Part> m_parts;
    bool m_sections = false;      // whether any part opens a section
    mutable qsizetype m_size = 0; // the longest row written so far
};


// The rows of a list filled in a slice at a time: the header and the first slice, the further
// slices, then what follows the rows, each filled in only when the pages come to it.
class SlicedRows : public ReportHtmlParts {
public:
    SlicedRows(QList<Column> columns, QList<QList<QVariant>> values, RowRecipe recipe, Data top,
               const QString &rowsTemplate, int columnsAcross, const RowFlags &flags)
        : m_columns(std::move(columns)), m_values(std::move(values)), m_recipe(std::move(recipe)),
          m_top(std::move(top)), m_rows(utf8(rowsTemplate)), m_across(columnsAcross), m_flags(flags) {}

    const RowRecipe &recipe() const { return m_recipe; }

    // What comes before the rows not yet given (the header and the rows given with it) and what
    // follows them; the rows from `next` on are given a slice at a time in between.
    void setParts(QString head, QString tail, qsizetype next) {
        m_head = std::move(head);
        m_tail = std::move(tail);
        m_next = next;
    }

    // The rows given, as the template engine fills them in (with their place in the whole list).
    QString fill(const QList<qsizetype> &rows) {
        Data list(Data::type::list);
        auto &items = const_cast<kainjow::mustache::basic_list<std::string> &>(list.list_value());
        items.reserve(size_t(rows.size()));
        for (const qsizetype i : rows)
            items.push_back(
                flagged(rowData(m_columns, m_values.at(i)), i, m_values.size(), m_across, m_flags));
        m_top["rows"] = std::move(list);
        const std::string html = m_rows.render(m_top);
        m_top["rows"] = Data(Data::type::list);
        return QString::fromStdString(html);
    }

    // The rows from..to as the recipe writes them, marked as the template engine marks the rows
    // of a list one across: each starts its line.
    QString made(qsizetype from, qsizetype to) const {
        QString html;
        for (qsizetype i = from; i < to; ++i) {
            html += QChar(ReportMark::RowStart);
            html += QChar(ReportMark::LineStart);
            html += m_recipe.html(m_values.at(i));
            html += QChar(ReportMark::RowEnd);
        }
        return html;
    }

    QString next() override {
        if (!m_head.isEmpty())
            return std::exchange(m_head, QString());
        if (m_next < m_values.size()) {
            const qsizetype from = m_next;
            m_next = qMin(m_values.size(), m_next + kSliceRows);
            QString part = made(from, m_next);
            if (m_next >= m_values.size()) {
                // the rows are all given: what is kept for them can go
                m_values = QList<QList<QVariant>>();
                part += std::exchange(m_tail, QString());
            }
            return part;
        }
        return std::exchange(m_tail, QString());
    }

    double given() const override {
        return m_values.isEmpty() ? 1.0 : double(m_next) / double(m_values.size());
    }

private:
    QList<Column> m_columns;
    QList<QList<QVariant>> m_values;
    RowRecipe m_recipe;
    Data m_top;
    kainjow::mustache::mustache m_rows;
    int m_across = 1;
    RowFlags m_flags;
    QString m_head;
    QString m_tail;
    qsizetype m_next = 0;
};



// ------------------------------------------------------------------ groups a slice at a time

// Where a layout's one {{#groups}} section starts and ends (from its opening tag to the end of its
// closing one), when the layout can be filled in a few groups at a time: the section is its only
// list of groups (an inverted {{^groups}} beside it shows the same for any groups there are), no
// group list is printed as a value, every {{#rows}} lies inside it and the delimiters stay the
// template engine's own. Nothing otherwise.
std::optional<std::pair<qsizetype, qsizetype>> groupsSectionOf(const QString &layout) {
    static const QRegularExpression groupsTag(QStringLiteral("\\{\\{\\s*([#^/&{]?)\\s*groups\\s*\\}?\\}\\}"));
    static const QRegularExpression rowsTag(QStringLiteral("\\{\\{\\s*[#^/&{]?\\s*rows\\s*\\}?\\}\\}"));
    if (layout.contains(QLatin1String("{{=")))
        return std::nullopt;
    qsizetype start = -1, end = -1;
    QList<QString> open; // the group sections open: "#" or "^"
    for (auto it = groupsTag.globalMatch(layout); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString kind = match.captured(1);
        if (kind == QLatin1String("#")) {
            if (start >= 0)
                return std::nullopt;
            start = match.capturedStart();
            open.append(kind);
        } else if (kind == QLatin1String("^")) {
            open.append(kind);
        } else if (kind == QLatin1String("/")) {
            if (open.isEmpty())
                return std::nullopt;
            if (open.takeLast() == QLatin1String("#"))
                end = match.capturedEnd();
        } else {
            return std::nullopt;
        }
    }
    if (start < 0 || end < start || !open.isEmpty())
        return std::nullopt;
    for (auto it = rowsTag.globalMatch(layout); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() < start || match.capturedEnd() > end)
            return std::nullopt;
    }
    return std::pair{start, end};
}

// Texts one after another in little memory: each its length in UTF-8 bytes, seven bits a byte
// with the high bit on all but the last, then its bytes.
void appendPacked(QByteArray &into, const QString &text) {
    const QByteArray bytes = text.toUtf8();
    auto length = quint64(bytes.size());
    while (length >= 0x80) {
        into += char(0x80 | (length & 0x7f));
        length >>= 7;
    }
    into += char(length);
    into += bytes;
}

QString takePacked(const QByteArray &from, qsizetype &at) {
    quint64 length = 0;
    for (int shift = 0; at < from.size(); shift += 7) {
        const auto byte = quint8(from.at(at++));
        length |= quint64(byte & 0x7f) << shift;
        if (byte < 0x80)
            break;
    }
    const auto size = qMin(qsizetype(length), from.size() - at);
    const QString text = QString::fromUtf8(from.constData() + at, size);
    at += size;
    return text;
}

// The runs of rows from `from` on whose group columns are alike, each from..to, after `groups`.
void appendGroups(const QList<QList<QVariant>> &values, qsizetype from, const QList<qsizetype> &keys,
                  QList<std::pair<qsizetype, qsizetype>> &groups) {
    while (from < values.size()) {
        qsizetype to = from + 1;
        while (to < values.size() && sameGroup(values.at(from), values.at(to), keys))
            ++to;
        groups.append({from, to});
        from = to;
    }
}

// The groups of a report filled in a few at a time: the whole layout is filled in with a slice of
// groups, and the groups' HTML is what lies between the first group's start and the last one's
// end. What stands before and after the groups is the same whichever groups there are, as long as
// there are any (groupsSectionOf), so it is taken from the first slice. Each group's rows, totals
// and flags are made from the whole list, as when every group is filled in at once. A group's rows
// are kept as their texts and its totals, packed, once it is first filled in, so that any part can
// be filled in again (again()) when a page needs its blocks after they were let go.
class SlicedGroups : public ReportHtmlParts {
public:
    // With `rest`, the groups are the whole ones read so far, and the rows after them, from the
    // first row of the next group, are read when a part needs more groups.
    SlicedGroups(const ReportDefinition &report, QList<Column> columns, QList<QList<QVariant>> values,
                 QList<std::pair<qsizetype, qsizetype>> groups, Data top, QList<qsizetype> barcodeColumns,
                 std::shared_ptr<BarcodeImages> barcodes, QList<qsizetype> groupKeys,
                 std::unique_ptr<QueryReader> rest)
        : m_layout(utf8(MarkLayout(report.layout))), m_columns(std::move(columns)),
          m_values(std::move(values)), m_rowCount(rest ? -1 : m_values.size()), m_groups(std::move(groups)),
          m_packed(m_groups.size()), m_top(std::move(top)), m_barcodeColumns(std::move(barcodeColumns)),
          m_barcodes(std::move(barcodes)), m_across(report.columns), m_newPage(report.groupNewPage),
          m_flags(report.layout), m_groupKeys(std::move(groupKeys)), m_rest(std::move(rest)) {}

    // Fills in the first slice, which gives what stands before and after the groups; false when
    // the layout does not fill in or its groups are not where they are looked for.
    bool start() {
        const qsizetype to = sliceEnd(0);
        const QString whole = render(0, to);
        if (!m_layout.is_valid())
            return false;
        const qsizetype first = whole.indexOf(QChar(ReportMark::GroupStart));
        const qsizetype last = whole.lastIndexOf(QChar(ReportMark::GroupEnd));
        if (first < 0 || last < first)
            return false;
        m_head = whole.left(last + 1);
        m_tail = whole.mid(last + 1);
        m_next = to;
        return true;
    }

    // The reader of the rows still to come, given back when the report is not made this way.
    std::unique_ptr<QueryReader> takeRest() { return std::move(m_rest); }

    QString next() override {
        // Any part after the first may need groups beyond the rows read so far.
        if (!m_given.isEmpty())
            readRest();
        Given part;
        if (m_given.isEmpty()) {
            part = {0, m_next, true, false};
        } else if (m_next < m_groups.size()) {
            part.from = m_next;
            part.to = m_next = sliceEnd(m_next);
            part.tail = m_next >= m_groups.size();
        } else if (!m_tailGiven) {
            part = {m_next, m_next, false, true};
        } else {
            return QString();
        }
        m_tailGiven = m_tailGiven || part.tail;
        m_given.append(part);
        const QString text = part.head ? std::exchange(m_head, QString()) : made(part);
        if (!m_rest && m_next >= m_groups.size())
            m_values = QList<QList<QVariant>>(); // every group is packed: the rows' values can go
        return text;
    }

    double given() const override {
        if (m_rest)
            return 0.0; // how many groups there are is not known yet
        return m_groups.isEmpty() ? 1.0 : double(m_next) / double(m_groups.size());
    }

    QString failure() const override { return m_failure; }

    bool givesAgain() const override { return true; }
    QString again(int part) override { return part >= 0 && part < m_given.size() ? made(m_given.at(part)) : QString(); }

private:
    // A part given: its groups, and whether it starts with what stands before them and ends with
    // what follows them.
    struct Given {
        qsizetype from = 0;
        qsizetype to = 0;
        bool head = false;
        bool tail = false;
    };

    QString made(const Given &part) {
        QString text;
        if (part.from < part.to) {
            const QString whole = render(part.from, part.to);
            const qsizetype first = whole.indexOf(QChar(ReportMark::GroupStart));
            const qsizetype last = whole.lastIndexOf(QChar(ReportMark::GroupEnd));
            if (part.head)
                text = whole.left(last + 1);
            else if (first >= 0 && last >= first)
                text = whole.mid(first, last + 1 - first);
        }
        if (part.tail)
            text += m_tail;
        return text;
    }

    // The rows not read yet, read to the last and grouped: the reader, and with it the report's
    // connection, goes. Should the reading fail, the groups are those of the rows read before it.
    void readRest() {
        if (!m_rest)
            return;
        if (!m_rest->read(-1, m_values))
            m_failure = m_rest->error().detail;
        m_rest.reset();
        m_rowCount = m_values.size();
        appendGroups(m_values, m_groups.isEmpty() ? 0 : m_groups.constLast().second, m_groupKeys, m_groups);
        m_packed.resize(m_groups.size());
    }

    // The end of the slice from `from`: groups up to a slice's worth of rows, at least one.
    qsizetype sliceEnd(qsizetype from) const {
        qsizetype to = from, rows = 0;
        while (to < m_groups.size() && (to == from || rows < kSliceRows)) {
            rows += m_groups.at(to).second - m_groups.at(to).first;
            ++to;
        }
        return to;
    }

    // Group `index`'s rows' texts, column by column, then its totals' (empty for none); made from
    // the rows' values the first time, which then go.
    const QByteArray &packed(qsizetype index) {
        QByteArray &packed = m_packed[index];
        if (packed.isEmpty()) {
            const auto [first, end] = m_groups.at(index);
            Totals totals(m_columns.size());
            for (qsizetype i = first; i < end; ++i) {
                const QList<QVariant> &row = m_values.at(i);
                totals.add(row);
                for (qsizetype c = 0; c < m_columns.size(); ++c)
                    appendPacked(packed, valueText(row.value(c)));
                m_values[i] = QList<QVariant>();
            }
            for (const QString &total : totals.texts())
                appendPacked(packed, total);
            packed.squeeze();
        }
        return packed;
    }

    // The data of the groups from..to, as RunReport makes each group of the whole list.
    QString render(qsizetype from, qsizetype to) {
        Data list(Data::type::list);
        auto &items = const_cast<kainjow::mustache::basic_list<std::string> &>(list.list_value());
        items.reserve(size_t(to - from));
        QStringList texts(m_columns.size());
        for (qsizetype index = from; index < to; ++index) {
            const auto [first, end] = m_groups.at(index);
            const QByteArray &group = packed(index);
            qsizetype at = 0;
            const auto takeTexts = [&] {
                for (QString &text : texts)
                    text = takePacked(group, at);
            };
            Data rows(Data::type::list);
            auto &rowItems = const_cast<kainjow::mustache::basic_list<std::string> &>(rows.list_value());
            rowItems.reserve(size_t(end - first));
            Data groupData;
            for (qsizetype i = first; i < end; ++i) {
                takeTexts();
                Data row = rowOf(texts);
                if (i == first)
                    groupData = Data(row);
                rowItems.push_back(flagged(std::move(row), i - first, end - first, m_across, m_flags));
            }
            takeTexts();
            groupData["rows"] = std::move(rows);
            groupData.set("count", utf8(QString::number(end - first)));
            groupData.set("index", utf8(QString::number(index + 1)));
            groupData.set("first", Data(index == 0));
            groupData.set("last", Data(end == m_rowCount));
            groupData.set("newpage", Data(m_newPage && index > 0));
            groupData["sum"] = Totals::dataOf(m_columns, texts);
            items.push_back(std::move(groupData));
        }
        m_top["groups"] = std::move(list);
        const std::string html = m_layout.render(m_top);
        m_top["groups"] = Data(Data::type::list);
        return QString::fromStdString(html);
    }

    // A row's data from its columns' texts, its barcodes included.
    Data rowOf(const QStringList &texts) const {
        Data data(Data::type::object);
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            setPath(data, m_columns.at(c).path, valueData(texts.at(c)));
        for (const qsizetype c : m_barcodeColumns)
            setBarcode(data, m_columns.at(c), texts.at(c), *m_barcodes);
        return data;
    }

    kainjow::mustache::mustache m_layout;
    QList<Column> m_columns;
    QList<QList<QVariant>> m_values; // until each group is packed
    qsizetype m_rowCount = 0; // -1 until the last row is read
    QList<std::pair<qsizetype, qsizetype>> m_groups; // each group's rows, from..to
    QList<QByteArray> m_packed;                      // each group's texts, once it is filled in
    Data m_top;
    QList<qsizetype> m_barcodeColumns;
    std::shared_ptr<BarcodeImages> m_barcodes;
    int m_across = 1;
    bool m_newPage = false;
    RowFlags m_flags;
    QString m_head; // what stands before the groups, and the first slice of them, until given
    QString m_tail; // what follows the groups
    qsizetype m_next = 0;
    QList<Given> m_given; // every part given, in order
    bool m_tailGiven = false;
    QList<qsizetype> m_groupKeys;
    std::unique_ptr<QueryReader> m_rest; // the rows not read yet
    QString m_failure;                   // why the rest could not be read
};

} // namespace

namespace ReportSlices {

// The data of one row for the template engine.
Data rowData(const QList<Column> &columns, const QList<QVariant> &row) {
    Data data(Data::type::object);
    for (qsizetype c = 0; c < columns.size(); ++c)
        setPath(data, columns.at(c).path, valueData(valueText(row.at(c))));
    return data;
}

// What every layout can name besides the rows and groups (see ReportEngine.h).
void setReportData(Data &top, const ReportDefinition &report, const QSqlDatabase &db, qsizetype rowCount,
                   const Totals &totals, const QList<Column> &columns, bool amountsShown) {
    top.set("title", utf8(report.title));
    top.set("printed", utf8(ShortDateTime(QDateTime::currentDateTime())));
    top.set("company", utf8(companyName(db)));
    top.set("count", utf8(QString::number(rowCount)));
    top["sum"] = totals.data(columns);
    addFormatters(top, amountsShown);
}

// A long list without groups, run so that its first page is laid out before its later rows are
// filled in: the layout filled in with the first slice of rows gives what stands before and after
// the rows, and the rest come a slice at a time (SlicedRows). Each table's columns are measured,
// as for a list filled in whole, on its head and its widest rows of the whole list, found from the
// rows' values alone (RowRecipe), so every page is the same as it would be. Null when the layout
// is not one of those, and the list is filled in whole.
std::unique_ptr<RenderedReport> slicedRun(const ReportDefinition &report, const QSqlDatabase &db,
                                          const QList<Column> &columns, const QList<QList<QVariant>> &values,
                                          bool amountsShown) {
    if (values.size() <= kSliceRows || report.columns != 1)
        return nullptr;
    // Rows that open tables of their own would give the list tables the widest rows do not.
    const auto section = rowsSectionOf(report.layout);
    if (!section || section->contains(QLatin1String("<table"), Qt::CaseInsensitive))
        return nullptr;
    auto recipe = RowRecipe::of(*section, columns, amountsShown);
    if (!recipe)
        return nullptr;

    Totals totals(columns.size());
    for (const QList<QVariant> &row : values)
        totals.add(row);
    const RowFlags flags(report.layout);
    Data top(Data::type::object);
    top["groups"] = Data(Data::type::list);
    setReportData(top, report, db, values.size(), totals, columns, amountsShown);
    auto rows = std::make_unique<SlicedRows>(
        columns, values, std::move(*recipe), top,
        MarkLayout(QStringLiteral("{{#rows}}") + *section + QStringLiteral("{{/rows}}")), report.columns,
        flags);
    QList<qsizetype> first;
    for (qsizetype i = 0; i < kSliceRows; ++i)
        first.append(i);
    const QString firstRows = rows->fill(first);

    // The whole layout with the first slice of rows: the rows are what lies between the first
    // row's start and the last one's end.
    kainjow::mustache::mustache layout(utf8(MarkLayout(report.layout)));
    {
        Data list(Data::type::list);
        for (const qsizetype i : first)
            list.push_back(flagged(rowData(columns, values.at(i)), i, values.size(), report.columns, flags));
        top["rows"] = std::move(list);
    }
    const QString whole = QString::fromStdString(layout.render(top));
    if (!layout.is_valid())
        return nullptr;
    const qsizetype rowsStart = whole.indexOf(QChar(ReportMark::RowStart));
    const qsizetype rowsEnd = whole.lastIndexOf(QChar(ReportMark::RowEnd));
    // The rows as the recipe writes them, or the recipe is not to be trusted with the rest.
    if (rowsStart < 0 || rowsEnd < rowsStart || whole.mid(rowsStart, rowsEnd + 1 - rowsStart) != firstRows ||
        rows->made(0, kSliceRows) != firstRows)
        return nullptr;
    // Later rows may show sections the first slice shows none of (a job without operations): the
    // first row of each other kind is checked against the template engine too.
    {
        QSet<QString> kinds;
        for (qsizetype i = 0; i < kSliceRows; ++i)
            kinds.insert(rows->recipe().shownSections(values.at(i)));
        QList<qsizetype> others;
        QString made;
        for (qsizetype i = kSliceRows; i < values.size(); ++i) {
            const QString kind = rows->recipe().shownSections(values.at(i));
            if (kinds.contains(kind))
                continue;
            kinds.insert(kind);
            others.append(i);
            made += rows->made(i, i + 1);
        }
        if (!others.isEmpty() && rows->fill(others) != made)
            return nullptr;
    }

    // The widest rows of the whole list, column by column: the first with the longest text and the
    // first with the longest word, as the rows a table is measured on are chosen.
    QList<std::pair<int, qsizetype>> longestText, longestWord;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto measures = RowCellMeasures(rows->recipe().html(values.at(i)));
        for (qsizetype c = 0; c < measures.size(); ++c) {
            if (longestText.size() <= c) {
                longestText.append({-1, -1});
                longestWord.append({-1, -1});
            }
            if (measures.at(c).first > longestText.at(c).first)
                longestText[c] = {measures.at(c).first, i};
            if (measures.at(c).second > longestWord.at(c).first)
                longestWord[c] = {measures.at(c).second, i};
        }
    }
    QList<qsizetype> widest;
    for (const auto *longest : {&longestText, &longestWord})
        for (const auto &[length, row] : *longest)
            if (row >= 0 && !widest.contains(row))
                widest.append(row);
    std::sort(widest.begin(), widest.end());

    const QString tail = whole.mid(rowsEnd + 1);
    const SplitLayout measured = SplitReportLayout(whole.left(rowsStart) + rows->fill(widest) + tail);
    QStringList measures;
    for (const ReportTable &table : measured.tables)
        measures.append(table.measureHtml);
    rows->setParts(whole.left(rowsEnd + 1), tail, kSliceRows);
    return std::make_unique<RenderedReport>(report, std::move(rows), measures);
}

// A grouped report with many rows, run so that its first page is laid out before its later groups
// are filled in (SlicedGroups): each table a group opens and closes is measured on its own rows,
// once they are cut, as when the report is filled in whole, so every page is the same. A table
// that holds several groups is measured only once all of them are cut, so such a report is the
// same too, only no sooner. Null when the layout is not one of these, and it is filled in whole.
std::unique_ptr<RenderedReport> groupedRun(const ReportDefinition &report, const QSqlDatabase &db,
                                           const QList<Column> &columns, const QList<QList<QVariant>> &values,
                                           const QList<qsizetype> &groupKeys,
                                           const QList<qsizetype> &barcodeColumns, bool amountsShown,
                                           std::unique_ptr<QueryReader> *rest) {
    const bool readOn = rest && *rest && !(*rest)->atEnd();
    if (values.size() <= kSliceRows || !groupsSectionOf(report.layout))
        return nullptr;
    QList<std::pair<qsizetype, qsizetype>> groups;
    appendGroups(values, 0, groupKeys, groups);
    if (groups.size() < 2)
        return nullptr;
    // The last row read opens a group whose other rows are still to come.
    if (readOn)
        groups.removeLast();
    // Without every row, the list's count and sums are left as the rows read give them: the layout
    // does not show them (fillsGroupsAsRead).
    Totals totals(columns.size());
    for (const QList<QVariant> &row : values)
        totals.add(row);
    Data top(Data::type::object);
    top["groups"] = Data(Data::type::list);
    top["rows"] = Data(Data::type::list);
    setReportData(top, report, db, values.size(), totals, columns, amountsShown);
    auto barcodes = std::make_shared<BarcodeImages>();
    auto parts = std::make_unique<SlicedGroups>(report, columns, values, std::move(groups), std::move(top),
                                                barcodeColumns, barcodes, groupKeys,
                                                readOn ? std::move(*rest) : nullptr);
    if (!parts->start()) {
        if (readOn)
            *rest = parts->takeRest();
        return nullptr;
    }
    return std::make_unique<RenderedReport>(report, std::move(parts), barcodes);
}

bool fillsGroupsAsRead(const ReportDefinition &report, const QList<qsizetype> &groupKeys) {
    if (groupKeys.isEmpty())
        return false;
    const auto section = groupsSectionOf(report.layout);
    if (!section)
        return false;
    static const QRegularExpression wholeList(
        QStringLiteral("\\{\\{\\s*[#^/&{]?\\s*(?:count|sum)\\b"));
    const QString outside = report.layout.left(section->first) + QLatin1Char(' ') + report.layout.mid(section->second);
    return !wholeList.match(outside).hasMatch();
}

bool readFirstGroups(QueryReader &reader, QList<QList<QVariant>> &values, const QList<qsizetype> &groupKeys) {
    // The rows of the whole groups read so far: all but those of the group the last row is in.
    qsizetype groupStart = 0;
    for (qsizetype i = 1; i < values.size(); ++i)
        if (!sameGroup(values.at(i - 1), values.at(i), groupKeys))
            groupStart = i;
    while (!reader.atEnd() && groupStart < kSliceRows) {
        if (!reader.read(1, values))
            return false;
        const qsizetype last = values.size() - 1;
        if (!reader.atEnd() && last > 0 && !sameGroup(values.at(last - 1), values.at(last), groupKeys))
            groupStart = last;
    }
    return true;
}

} // namespace ReportSlices
