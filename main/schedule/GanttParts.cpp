#include "GanttParts.h"

#include <cmath>

using namespace gantt;

void GanttView::placeChildren() {
    const QRect area = viewport()->geometry();
    const int listWidth = m_chart->listWidth();
    const int rulerHeight = m_chart->rulerHeight();
    m_chart->m_listHeader->setGeometry(area.left() - listWidth, area.top() - rulerHeight, listWidth,
                                       rulerHeight);
    m_chart->m_ruler->setGeometry(area.left(), area.top() - rulerHeight, area.width(), rulerHeight);
    m_chart->m_list->setGeometry(area.left() - listWidth, area.top(), listWidth, area.height());
}

void GanttChart::paintBars(QPainter &painter, const QRectF &sceneRect) const {
    if (m_rows.empty())
        return;
    // A bar's selection marks reach 2 pixels past its row.
    const int first = std::max(1, int(std::floor((sceneRect.top() - 2) / m_rowHeight)) + 1);
    const int last = std::min(RowCount(), int(std::floor((sceneRect.bottom() + 2) / m_rowHeight)) + 1);
    for (int number = first; number <= last; ++number) {
        const Row &row = *m_rows[size_t(number - 1)];
        // The bars of a style lie beneath the plain ones, each layer in the row's stacking order
        // (a bar brought to the front is its row's last).
        for (const bool styled : {true, false})
            for (const auto &bar : row.bars)
                if (bar->shown && (bar->style != 0) == styled && bar->bounds.intersects(sceneRect))
                    paintBar(painter, *bar);
    }
}

void GanttChart::paintBar(QPainter &painter, const Bar &bar) const {
    QRectF rect = bar.rect;
    if (rect.width() < 1)
        rect.setWidth(1);
    if (bar.style > 0 && bar.style <= m_styles.size()) {
        const Style &style = m_styles.at(bar.style - 1);
        QColor fill = style.color;
        fill.setAlphaF(std::clamp(style.opacity, 0, 100) / 100.0);
        painter.fillRect(rect, QBrush(fill, patternOf(style.pattern)));
        painter.setPen(QPen(style.edge, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        const QColor fill = bar.color.isValid() ? bar.color : QColor(60, 110, 200);
        painter.fillRect(rect, fill);
        if (bar.state == 2) {
            // A deleted entry: crossed out by a hatch in a colour that shows on its fill.
            const QColor hatch = fill.lightness() > 110 ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 190);
            painter.fillRect(rect, QBrush(hatch, Qt::DiagCrossPattern));
        } else if (bar.state == 3 || bar.state == 4) {
            // Finished: a dark stripe along the bottom, below the text.
            const double stripe = std::max(2.0, std::floor(rect.height() / 4));
            painter.fillRect(QRectF(rect.left(), rect.bottom() - stripe, rect.width(), stripe),
                              QColor(0, 0, 0, 170));
        }
        painter.setPen(edgeOf(fill));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!bar.text.isEmpty()) {
        painter.setPen(bar.textColor.isValid() ? bar.textColor : QColor(Qt::black));
        if (bar.textAlign == 3) {
            m_texts.draw(painter, bar.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar.text);
        } else if (rect.width() > 2 * kCellPadding + 2) {
            // Inside the bar, where there is room for some of it.
            painter.save();
            painter.setClipRect(rect);
            m_texts.draw(painter, rect.adjusted(kCellPadding - 1, 0, -(kCellPadding - 1), 0),
                         alignmentOf(bar.textAlign) | Qt::TextSingleLine, bar.text);
            painter.restore();
        }
    }
    const Row *row = bar.row;
    if (row->number == m_selectedRow && m_selectedBar > 0 && barAt(row->number, m_selectedBar) == &bar) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(rect.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
