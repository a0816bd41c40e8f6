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

void GanttBarItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const GanttChart::Bar &bar = *m_bar;
    QRectF rect = m_rect;
    if (rect.width() < 1)
        rect.setWidth(1);
    if (bar.style > 0 && bar.style <= m_chart->m_styles.size()) {
        const GanttChart::Style &style = m_chart->m_styles.at(bar.style - 1);
        QColor fill = style.color;
        fill.setAlphaF(std::clamp(style.opacity, 0, 100) / 100.0);
        painter->fillRect(rect, QBrush(fill, patternOf(style.pattern)));
        painter->setPen(QPen(style.edge, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        const QColor fill = bar.color.isValid() ? bar.color : QColor(60, 110, 200);
        painter->fillRect(rect, fill);
        if (bar.state == 2) {
            // A deleted entry: crossed out by a hatch in a colour that shows on its fill.
            const QColor hatch = fill.lightness() > 110 ? QColor(0, 0, 0, 170) : QColor(255, 255, 255, 190);
            painter->fillRect(rect, QBrush(hatch, Qt::DiagCrossPattern));
        } else if (bar.state == 3 || bar.state == 4) {
            // Finished: a dark stripe along the bottom, below the text.
            const double stripe = std::max(2.0, std::floor(rect.height() / 4));
            painter->fillRect(QRectF(rect.left(), rect.bottom() - stripe, rect.width(), stripe),
                              QColor(0, 0, 0, 170));
        }
        painter->setPen(m_chart->edgeOf(fill));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!bar.text.isEmpty()) {
        painter->setPen(bar.textColor.isValid() ? bar.textColor : QColor(Qt::black));
        if (bar.textAlign == 3) {
            m_chart->m_texts.draw(*painter, m_text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar.text);
        } else if (rect.width() > 2 * kCellPadding + 2) {
            // Inside the bar, where there is room for some of it.
            painter->save();
            painter->setClipRect(rect);
            m_chart->m_texts.draw(*painter, rect.adjusted(kCellPadding - 1, 0, -(kCellPadding - 1), 0),
                                  alignmentOf(bar.textAlign) | Qt::TextSingleLine, bar.text);
            painter->restore();
        }
    }
    const GanttChart::Row *row = bar.row;
    if (row->number == m_chart->m_selectedRow && m_chart->m_selectedBar > 0 &&
        m_chart->barAt(row->number, m_chart->m_selectedBar) == m_bar) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, 2));
        painter->drawRect(rect.adjusted(-1, -1, 1, 1));
        painter->setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
