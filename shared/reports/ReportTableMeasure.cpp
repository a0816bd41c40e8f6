#include "ReportTableMeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <numeric>

QTextTable *LastTable(QTextFrame *frame) {
    const QList<QTextFrame *> children = frame->childFrames();
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(*it))
            return table;
    return nullptr;
}

void FlattenEmptyParagraphs(QTextDocument &doc) {
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        QTextBlock block = it.currentBlock();
        if (block.isValid() && block.length() <= 1)
            block.setVisible(false);
    }
}

void ApplyColumnPercents(QTextTable *table, const QList<double> &percents) {
    QList<QTextLength> widths;
    for (const double percent : percents)
        widths.append(QTextLength(QTextLength::PercentageLength, percent));
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

QList<double> ColumnShares(QTextDocument &doc, QTextTable *table) {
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

QList<double> PercentsGiving(QTextDocument &doc, QTextTable *table, const QList<double> &target) {
    // Percentages are shares of the table's width less its borders and padding, so the
    // shares measured do not give the same columns as they stand. Laid out once with
    // them, the columns show how widths follow percentages (a line: width = k x percent
    // + b), and the percentages that give the measured widths follow from that line.
    const double total = std::accumulate(target.cbegin(), target.cend(), 0.0);
    QList<double> percents;
    for (const double share : target)
        percents.append(100.0 * share / total);
    ApplyColumnPercents(table, percents);
    const QList<double> got = ColumnShares(doc, table);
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
    return percents;
}

DrawnEdges EdgesOf(QTextDocument *doc, double width) {
    const QSizeF size = doc->documentLayout()->documentSize();
    QImage image(qMax(1, qCeil(width)), qMax(1, qCeil(size.height())),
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
