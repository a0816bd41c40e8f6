#pragma once

// What a report's rows become for the template engine: values as text, the formatting sections,
// totals, barcode images and the flags each row of a list carries. The report runs of this library
// share them; nothing outside it includes this.
#include "Barcode.h"
#include "Money.h"
#include "ReportEngine.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QtNumeric>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <kainjow/mustache.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ReportFill {

using Data = kainjow::mustache::data;
// What a formatting section does to the text inside it; nothing when the text reads as nothing.
using Format = std::function<std::optional<QString>(const QString &)>;

// A column of a report's query: its alias, and the alias cut at its dots.
struct Column {
    QString name;
    QStringList path;
};

bool isNumeric(const QVariant &value);
QString valueText(const QVariant &value);
std::string utf8(const QString &text);
Data valueData(const QString &text);
void setPath(Data &object, const QStringList &path, const Data &value);

Data formatter(Format format);
Format formatNamed(const std::string &name);
bool isAmountFormat(const std::string &name);
void addFormatters(Data &top, bool amountsShown);

// Totals of the numeric columns over a run of rows; a column with any text in it has none, nor
// has one whose whole numbers add up past the largest there is.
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
            } else if (qAddOverflow(m_whole.at(c), v.toLongLong(), &m_whole[c])) {
                m_state[c] = Text; // past the largest whole number: no total rather than a wrong one
            } else if (m_state[c] == Empty) {
                m_state[c] = Whole;
            }
        }
    }

    // A column without a value here totals 0, so that a group's total never falls back to
    // the report's total of the same name.
    Data data(const QList<Column> &columns) const { return dataOf(columns, texts()); }

    // Each column's total as it prints; empty for a column that has none (it holds text).
    QStringList texts() const {
        QStringList texts;
        for (qsizetype c = 0; c < m_state.size(); ++c) {
            if (m_state.at(c) == Text)
                texts.append(QString());
            else if (m_state.at(c) == Number)
                texts.append(numberText(m_sum.at(c) + Money::fromDouble(double(m_whole.at(c)))));
            else
                texts.append(QString::number(m_whole.at(c)));
        }
        return texts;
    }
    // The totals texts() gave, for the template engine.
    static Data dataOf(const QList<Column> &columns, const QStringList &texts) {
        Data sums(Data::type::object);
        for (qsizetype c = 0; c < columns.size() && c < texts.size(); ++c)
            if (!texts.at(c).isEmpty())
                setPath(sums, columns.at(c).path, Data(utf8(texts.at(c))));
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

// The barcodes of a report: each text's image is made once here to size the <img> that shows it,
// and again whenever a page that shows it is laid out, so a report of thousands of travelers keeps
// their texts rather than their pictures.
class BarcodeImages : public ReportImages {
public:
    // The HTML for a barcode of text: an image resource of the document, or the text
    // itself when Code 39 cannot carry it.
    QString html(const QString &text) {
        auto it = m_index.constFind(text);
        if (it == m_index.cend()) {
            const QImage image = Code39Image(text, kModulePixels, kHeightModules);
            qsizetype index = -1;
            if (!image.isNull()) {
                index = m_texts.size();
                m_texts.append(text);
                // A narrow bar of 1.5 layout pixels is 0.4 mm on paper: big enough for a worn
                // traveler to scan from arm's length, small enough to fit a badge.
                m_tags.append(QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                                  .arg(nameOf(index))
                                  .arg(qRound(image.width() * kLayoutPixelsPerModule / kModulePixels))
                                  .arg(qRound(image.height() * kLayoutPixelsPerModule / kModulePixels)));
            }
            it = m_index.insert(text, index);
        }
        return *it < 0 ? text.toHtmlEscaped() : m_tags.at(*it);
    }

    QStringList names() const override {
        QStringList all;
        for (qsizetype i = 0; i < m_texts.size(); ++i)
            all.append(nameOf(i));
        return all;
    }

    QImage image(const QString &name) const override {
        if (!name.startsWith(kPrefix))
            return QImage();
        bool ok = false;
        const qsizetype index = QStringView(name).mid(kPrefix.size()).toLongLong(&ok);
        if (!ok || index < 0 || index >= m_texts.size())
            return QImage();
        return Code39Image(m_texts.at(index), kModulePixels, kHeightModules);
    }

private:
    static QString nameOf(qsizetype index) { return kPrefix + QString::number(index); }

    static constexpr QLatin1String kPrefix{"barcode:"};
    static constexpr int kModulePixels = 4;
    static constexpr double kLayoutPixelsPerModule = 1.5;
    static constexpr int kHeightModules = 36;
    QHash<QString, qsizetype> m_index;
    QStringList m_texts;
    QStringList m_tags;
};

void addBarcodes(Data &data, const QList<Column> &columns, const QList<QVariant> &row,
                 const QList<qsizetype> &barcodeColumns, BarcodeImages &barcodes);
// The barcode of one column's text, {{{barcode.X}}}.
void setBarcode(Data &data, const Column &column, const QString &text, BarcodeImages &barcodes);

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

Data flagged(Data row, qsizetype index, qsizetype count, int columns, const RowFlags &flags);
Data listOf(std::vector<Data> &rows, qsizetype from, qsizetype to, int columns, const RowFlags &flags,
            bool take);
QString companyName(const QSqlDatabase &db);

} // namespace ReportFill
