#include "GanttChart.h"
#include "GanttParts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

using namespace gantt;

namespace {

// The first of the captions that fits the width, or none.
QString fittingCaption(const QFontMetrics &metrics, const QStringList &captions, double width) {
    for (const QString &caption : captions)
        if (metrics.horizontalAdvance(caption) + 2 * kCellPadding <= width)
            return caption;
    return QString();
}

// A caption drawn at the left of its cell, kept in view while the cell's start is scrolled away.
void drawCellCaption(QPainter &painter, const QRectF &cell, double viewLeft, const QString &caption,
                     const QFontMetrics &metrics) {
    if (caption.isEmpty())
        return;
    const double textWidth = metrics.horizontalAdvance(caption) + 2 * kCellPadding;
    double left = std::max(cell.left(), viewLeft);
    left = std::min(left, cell.right() - textWidth);
    painter.drawText(QRectF(left + kCellPadding, cell.top(), textWidth, cell.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
}

} // namespace

QString GanttChart::DateCaption(const QDate &date, const QString &format, const QLocale &locale) {
    QString caption;
    for (const QChar c : format) {
        if (c == u'D')
            caption += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
        else if (c == u'M')
            caption += locale.monthName(date.month(), QLocale::ShortFormat);
        else if (c == u'n')
            caption += QString::number(date.day());
        else if (c == u'Y')
            caption += QString::number(date.year());
        else
            caption += c;
    }
    return caption;
}

void GanttChart::paintTimeBackground(QPainter &painter, const QRectF &rect) const {
    const double width = xOfPoint(lastPoint());
    painter.fillRect(rect, background());
    if (rect.right() > width)
        painter.fillRect(QRectF(width, rect.top(), rect.right() - width, rect.height()),
                         palette().color(QPalette::Window));
    const double rowHeight = m_rowHeight;
    const int firstRow = std::max(1, int(std::floor(rect.top() / rowHeight)) + 1);
    const int lastRow = std::min(RowCount(), int(std::floor(rect.bottom() / rowHeight)) + 1);
    const double left = std::max(0.0, rect.left());
    const double right = std::min(width, rect.right());
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(45);
    for (int row = firstRow; row <= lastRow; ++row) {
        const Row *r = m_rows[size_t(row - 1)].get();
        const QRectF band(left, (row - 1) * rowHeight, right - left, rowHeight);
        if (r->color.isValid()) {
            QColor tint = r->color;
            tint.setAlpha(50);
            painter.fillRect(band, tint);
        }
        if (row == m_selectedRow)
            painter.fillRect(band, highlight);
    }
    if (right <= left)
        return;
    // The divisions, and the larger steps among them (days on the hours ruler, months on the others).
    const double pxPerMinute = 1.0 / minutesPerPixel();
    const double bottom = std::min(rect.bottom(), std::max(rect.top(), RowCount() * rowHeight));
    const QColor minor = palette().color(QPalette::Mid).lighter(130);
    const QColor major = palette().color(QPalette::Dark);
    const auto lineAt = [&](double x, const QColor &color) {
        painter.setPen(QPen(color, 0));
        painter.drawLine(QPointF(x + 0.5, rect.top()), QPointF(x + 0.5, rect.bottom()));
    };
    const qint64 firstMinute = firstPoint() + qint64(std::floor(left / pxPerMinute));
    const qint64 lastMinute = firstPoint() + qint64(std::ceil(right / pxPerMinute));
    if (m_rulerDivision == 0) {
        for (qint64 hour = floorDiv(firstMinute, 60); hour * 60 <= lastMinute; ++hour)
            lineAt(xOfPoint(hour * 60), floorMod(hour, 24) == 0 ? major : minor);
    } else {
        for (qint64 day = floorDiv(firstMinute, kDay); day * kDay <= lastMinute; ++day) {
            const QDate date = QDate::fromJulianDay(day);
            const bool monthStart = date.day() == 1;
            const bool weekStart = date.dayOfWeek() == 1;
            if (monthStart)
                lineAt(xOfPoint(day * kDay), major);
            else if (m_rulerDivision == 1 || weekStart)
                lineAt(xOfPoint(day * kDay), minor);
        }
    }
    // Row lines under each row.
    painter.setPen(QPen(minor, 0));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row * rowHeight - 0.5;
        if (y <= bottom + 1)
            painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
}

void GanttChart::paintRuler(QPainter &painter, double originX, double fromX, double toX) const {
    const QFontMetrics metrics(m_ruler->font());
    const double band = metrics.height() + 4;
    const double totalWidth = xOfPoint(lastPoint());
    const QRectF exposed(fromX - originX, 0, toX - fromX, 2 * band);
    painter.setClipRect(exposed);
    painter.fillRect(exposed, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(QPointF(exposed.left(), band - 0.5), QPointF(exposed.right(), band - 0.5));
    painter.drawLine(QPointF(exposed.left(), 2 * band - 0.5), QPointF(exposed.right(), 2 * band - 0.5));
    // The end of the time area.
    painter.drawLine(QPointF(totalWidth - originX - 0.5, 0), QPointF(totalWidth - originX - 0.5, 2 * band));
    fromX = std::max(0.0, fromX);
    const double right = std::min(toX, totalWidth);
    if (right <= fromX)
        return;
    const double pxPerMinute = 1.0 / minutesPerPixel();
    const qint64 firstMinute = firstPoint() + qint64(std::floor(fromX / pxPerMinute));
    const qint64 lastMinute = firstPoint() + qint64(std::ceil(right / pxPerMinute));
    const QColor text = palette().color(QPalette::ButtonText);
    const QColor line = palette().color(QPalette::Dark);
    // x in the ruler of a moment.
    const auto at = [&](qint64 point) { return xOfPoint(point) - originX; };
    const double viewLeft = 0;
    // One cell of a band: its left edge line and its caption.
    const auto cell = [&](qint64 from, qint64 to, double top, double height, const QStringList &captions) {
        const QRectF rect(at(from), top, at(to) - at(from), height);
        painter.setPen(line);
        painter.drawLine(QPointF(rect.left() + 0.5, top), QPointF(rect.left() + 0.5, top + height));
        painter.setPen(text);
        drawCellCaption(painter, rect, viewLeft, fittingCaption(metrics, captions, rect.width()), metrics);
    };
    // Ticks: the parts of each division along the bottom of the ruler.
    const auto ticks = [&]() {
        painter.setPen(line);
        for (const double tick : rulerTicks(fromX, right)) {
            const double x = tick - originX;
            painter.drawLine(QPointF(x + 0.5, 2 * band - 4), QPointF(x + 0.5, 2 * band));
        }
    };
    const qint64 firstDay = floorDiv(firstMinute, kDay);
    const qint64 lastDay = floorDiv(lastMinute, kDay);
    const auto months = [&](const QString &format) {
        for (qint64 day = firstDay; day <= lastDay;) {
            const QDate date = QDate::fromJulianDay(day);
            const QDate next = QDate(date.year(), date.month(), 1).addMonths(1);
            const qint64 monthStart =
                std::max<qint64>(QDate(date.year(), date.month(), 1).toJulianDay(), m_firstDate);
            const qint64 monthEnd = std::min<qint64>(next.toJulianDay(), qint64(m_lastDate) + 1);
            cell(monthStart * kDay, monthEnd * kDay, 0, band,
                 {DateCaption(date, format), DateCaption(date, QStringLiteral("M")), QString()});
            day = next.toJulianDay();
        }
    };
    switch (m_rulerDivision) {
    case 0: {
        for (qint64 day = firstDay; day <= lastDay; ++day) {
            const QDate date = QDate::fromJulianDay(day);
            cell(day * kDay, (day + 1) * kDay, 0, band,
                 {DateCaption(date, m_rulerDateFormat), DateCaption(date, QStringLiteral("D, M n")),
                  DateCaption(date, QStringLiteral("M n")), DateCaption(date, QStringLiteral("n"))});
        }
        for (qint64 hour = floorDiv(firstMinute, 60); hour * 60 <= lastMinute && hour * 60 < lastPoint();
             ++hour) {
            const int clock = int(floorMod(hour, 24));
            QString caption;
            if (m_hourLabelA) {
                if (m_hourLabelB)
                    caption = QString::number(clock % 12 == 0 ? 12 : clock % 12) +
                              (clock < 12 ? m_amText : m_pmText);
                else
                    caption = QString::number(clock);
            }
            cell(hour * 60, (hour + 1) * 60, band, band, {caption});
        }
        ticks();
        break;
    }
    case 2: {
        months(QStringLiteral("M Y"));
        // Weeks from Monday, the first one cut at FirstDate.
        qint64 week = firstDay - (QDate::fromJulianDay(firstDay).dayOfWeek() - 1);
        for (; week <= lastDay; week += 7) {
            const qint64 from = std::max<qint64>(week, m_firstDate);
            const qint64 to = std::min<qint64>(week + 7, qint64(m_lastDate) + 1);
            const QDate date = QDate::fromJulianDay(week);
            cell(from * kDay, to * kDay, band, band,
                 {DateCaption(date, m_rulerDateFormat), DateCaption(date, QStringLiteral("M n")),
                  DateCaption(date, QStringLiteral("n"))});
        }
        break;
    }
    default: {
        months(m_rulerDateFormat);
        for (qint64 day = firstDay; day <= lastDay && day <= m_lastDate; ++day) {
            const QDate date = QDate::fromJulianDay(day);
            cell(day * kDay, (day + 1) * kDay, band, band, {DateCaption(date, QStringLiteral("n"))});
        }
        ticks();
        break;
    }
    }
}

QList<double> GanttChart::rulerTicks(double fromX, double toX) const {
    QList<double> ticks;
    // Weeks are divided by their days in the ruler's cells already.
    const qint64 division = m_rulerDivision == 0 ? 60 : m_rulerDivision == 1 ? kDay : 0;
    const int parts = std::max(1, m_divisionParts);
    const double partWidth = double(m_divisionWidth) / parts;
    if (division == 0 || parts < 2 || partWidth < 3)
        return ticks;
    const double end = xOfPoint(lastPoint());
    fromX = std::max(0.0, fromX);
    toX = std::min(toX, end);
    if (toX <= fromX)
        return ticks;
    const qint64 firstMinute = firstPoint() + qint64(std::floor(fromX * minutesPerPixel()));
    for (qint64 d = floorDiv(firstMinute, division); d * division < lastPoint(); ++d) {
        const double left = xOfPoint(d * division);
        if (left > toX)
            break;
        for (int part = 1; part < parts; ++part) {
            const double x = left + part * partWidth;
            if (x >= end || x > toX)
                break;
            if (x >= fromX)
                ticks.append(x);
        }
    }
    return ticks;
}

void GanttChart::paintListHeader(QPainter &painter) const {
    const double height = rulerHeight();
    painter.fillRect(QRectF(0, 0, listWidth(), height), palette().color(QPalette::Button));
    double left = 0;
    for (int column = 1; column <= ListColumnCount(); ++column) {
        const int width = ListColumnWidth(column);
        const QRectF rect(left, 0, width, height);
        painter.setPen(palette().color(QPalette::ButtonText));
        m_texts.draw(painter, rect.adjusted(kCellPadding, height / 2, -kCellPadding, 0),
                     alignmentOf(m_columns.at(column - 1).headerAlign) | Qt::TextSingleLine,
                     m_texts.elided(m_listHeader->font(), m_columns.at(column - 1).caption, Qt::ElideRight,
                                    width - 2 * kCellPadding));
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(QPointF(rect.right() - 0.5, 0), QPointF(rect.right() - 0.5, height));
        left += width;
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(QPointF(0, height - 0.5), QPointF(left, height - 0.5));
}

void GanttChart::paintListRows(QPainter &painter, int firstRow, int lastRow, double topY) const {
    const QFont normal = m_list->font();
    QFont bold = normal;
    bold.setBold(true);
    const QColor grid = palette().color(QPalette::Mid).lighter(130);
    const int width = listWidth();
    for (int row = firstRow; row <= lastRow; ++row) {
        const Row *r = m_rows[size_t(row - 1)].get();
        const QRectF rowRect(0, topY + (row - firstRow) * double(m_rowHeight), width, m_rowHeight);
        const bool selected = row == m_selectedRow;
        painter.fillRect(rowRect, background());
        if (r->color.isValid()) {
            QColor tint = r->color;
            tint.setAlpha(50);
            painter.fillRect(rowRect, tint);
        }
        if (selected)
            painter.fillRect(rowRect, palette().color(QPalette::Highlight));
        painter.setFont(r->heading ? bold : normal);
        const QColor text = selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text);
        double left = 0;
        for (int column = 1; column <= ListColumnCount(); ++column) {
            int columnWidth = ListColumnWidth(column);
            const QString cellText = column <= r->cells.size() ? r->cells.at(column - 1) : QString();
            const Qt::Alignment align = alignmentOf(m_columns.at(column - 1).align);
            // A heading's text runs on over the empty cells after it ("Job No.: 17" above the
            // narrow "#" column), aligned as in its own cell.
            while (r->heading && !cellText.isEmpty() && column < ListColumnCount() &&
                   (column >= r->cells.size() || r->cells.at(column).isEmpty()))
                columnWidth += ListColumnWidth(++column);
            const QRectF cell(left + kCellPadding, rowRect.top(), columnWidth - 2 * kCellPadding,
                              m_rowHeight);
            painter.setPen(text);
            m_texts.draw(painter, cell, align | Qt::TextSingleLine,
                         m_texts.elided(r->heading ? bold : normal, cellText, Qt::ElideRight, int(cell.width())));
            left += columnWidth;
            // The line that ends the cell: none runs through a heading's text.
            painter.setPen(QPen(grid, 0));
            painter.drawLine(QPointF(left - 0.5, rowRect.top()), QPointF(left - 0.5, rowRect.bottom()));
        }
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(0, rowRect.bottom() - 0.5), QPointF(width, rowRect.bottom() - 0.5));
        if (row == m_currentRow) {
            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            painter.drawRect(rowRect.adjusted(0.5, 0.5, -1.5, -1.5));
        }
    }
    painter.setFont(normal);
}

void GanttChart::paintTile(QPainter &painter, const QRectF &sceneTile, int firstRow, int lastRow) const {
    const int list = listWidth();
    const int ruler = rulerHeight();
    painter.save();
    paintListHeader(painter);
    painter.restore();
    painter.save();
    painter.translate(list, 0);
    painter.setClipRect(QRectF(0, 0, sceneTile.width(), ruler));
    paintRuler(painter, sceneTile.left(), sceneTile.left(), sceneTile.right());
    painter.restore();
    painter.save();
    painter.setClipRect(QRectF(0, ruler, list, sceneTile.height()));
    if (firstRow <= lastRow)
        paintListRows(painter, firstRow, lastRow, ruler);
    painter.restore();
    m_scene->render(&painter, QRectF(list, ruler, sceneTile.width(), sceneTile.height()), sceneTile,
                    Qt::IgnoreAspectRatio);
}

void GanttChart::render(QPainter &painter, const QRectF &target) {
    const double width = std::max(1.0, xOfPoint(lastPoint()));
    const double height = std::max(1, RowCount()) * double(m_rowHeight);
    const QSizeF whole(listWidth() + width, rulerHeight() + height);
    const double scale = std::min(target.width() / whole.width(), target.height() / whole.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), whole));
    paintTile(painter, QRectF(0, 0, width, height), 1, RowCount());
    painter.restore();
}

void GanttChart::print(QPrinter &printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The chart keeps its screen size on paper.
    const double scale = double(printer.resolution()) / std::max(1, logicalDpiX());
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double pageWidth = page.width() / scale;
    const double pageHeight = page.height() / scale;
    const double tileWidth = std::max(100.0, pageWidth - listWidth());
    const int rowsPerPage = std::max(1, int((pageHeight - rulerHeight()) / m_rowHeight));
    const double totalWidth = std::max(1.0, xOfPoint(lastPoint()));
    bool firstPage = true;
    for (int firstRow = 1; firstPage || firstRow <= RowCount(); firstRow += rowsPerPage) {
        const int lastRow = std::min(RowCount(), firstRow + rowsPerPage - 1);
        for (double left = 0; left < totalWidth; left += tileWidth) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            painter.save();
            painter.scale(scale, scale);
            const double tile = std::min(tileWidth, totalWidth - left);
            paintTile(painter,
                      QRectF(left, (firstRow - 1) * double(m_rowHeight), tile,
                             std::max(0, lastRow - firstRow + 1) * double(m_rowHeight)),
                      firstRow, lastRow);
            painter.restore();
        }
        if (RowCount() == 0)
            break;
    }
    painter.end();
}
