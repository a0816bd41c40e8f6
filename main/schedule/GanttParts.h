#pragma once

// The pieces the gantt chart is made of: its bars in the time area, the time area's scene and view,
// the ruler, and the list with its header. Only the chart uses them.

#include "GanttChart.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace gantt {

constexpr qint64 kDay = 1440;
// How near an end of a bar a press grips that end, and how far the mouse goes before a drag.
constexpr double kGrip = 4;
constexpr int kDragDistance = 3;
// A drag this near an edge of the time area scrolls it, a step at each tick: 640 pixels a second.
constexpr int kAutoScrollEdge = 24;
constexpr int kAutoScrollStep = 16;
constexpr int kAutoScrollInterval = 25;
// The list's first column when nothing else is given, and the padding of list cells.
constexpr int kFirstColumnWidth = 150;
constexpr int kCellPadding = 4;
// Plain bars sit this far inside their row.
constexpr double kBarInset = 3;

inline qint64 floorDiv(qint64 value, qint64 by) {
    qint64 quotient = value / by;
    if ((value % by != 0) && ((value < 0) != (by < 0)))
        --quotient;
    return quotient;
}

inline qint64 floorMod(qint64 value, qint64 by) {
    return value - floorDiv(value, by) * by;
}

inline int clampInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline Qt::Alignment alignmentOf(int align) {
    switch (align) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

inline Qt::BrushStyle patternOf(int pattern) {
    switch (pattern) {
    case 1:
        return Qt::Dense4Pattern;
    case 2:
        return Qt::BDiagPattern;
    case 3:
        return Qt::FDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    case 6:
        return Qt::HorPattern;
    case 7:
        return Qt::VerPattern;
    default:
        return Qt::SolidPattern;
    }
}

} // namespace gantt

class GanttScene : public QGraphicsScene {
public:
    GanttScene(GanttChart *chart) : QGraphicsScene(chart), m_chart(chart) {}

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override {
        m_chart->paintTimeBackground(*painter, rect);
    }
    void drawForeground(QPainter *painter, const QRectF &rect) override { m_chart->paintBars(*painter, rect); }

private:
    GanttChart *m_chart;
};

class GanttView : public QGraphicsView {
public:
    GanttView(GanttChart *chart, QGraphicsScene *scene) : QGraphicsView(scene, chart), m_chart(chart) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The time at the left edge stays there when the chart is resized.
        setResizeAnchor(QGraphicsView::NoAnchor);
        setTransformationAnchor(QGraphicsView::NoAnchor);
        setDragMode(QGraphicsView::NoDrag);
        setOptimizationFlags(QGraphicsView::DontSavePainterState);
        setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        // The scene's background paints every pixel of what is exposed: no fill beneath it.
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Puts the list, its header and the ruler beside and above the time area.
    void placeMargins(int listWidth, int rulerHeight) {
        if (listWidth == m_listWidth && rulerHeight == m_rulerHeight)
            return;
        m_listWidth = listWidth;
        m_rulerHeight = rulerHeight;
        setViewportMargins(listWidth, rulerHeight, 0, 0);
        placeChildren();
    }
    void placeChildren();

protected:
    void resizeEvent(QResizeEvent *event) override {
        QGraphicsView::resizeEvent(event);
        placeChildren();
    }
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        setFocus(Qt::MouseFocusReason);
        m_chart->pressAt(event->button(), mapToScene(event->position().toPoint()), 0);
    }
    void mouseMoveEvent(QMouseEvent *event) override {
        event->accept();
        if (m_chart->m_press.active)
            m_chart->dragAt(event->position().toPoint(), event->modifiers());
        else
            m_chart->hoverAt(mapToScene(event->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        m_chart->releaseAt(event->button(), viewport()->mapTo(m_chart, event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        event->accept();
        m_chart->doubleClickAt(mapToScene(event->position().toPoint()));
    }
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Escape && m_chart->cancelDrag()) {
            event->accept();
            return;
        }
        m_chart->keyDown(event->key(), event->modifiers());
        QGraphicsView::keyPressEvent(event);
    }

private:
    GanttChart *m_chart;
    int m_listWidth = -1;
    int m_rulerHeight = -1;
};

class GanttRuler : public QWidget {
public:
    GanttRuler(GanttChart *chart, QWidget *parent) : QWidget(parent), m_chart(chart) {}

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        const double origin = m_chart->m_view->horizontalScrollBar()->value();
        const QRect exposed = event->rect();
        m_chart->paintRuler(painter, origin, origin + exposed.left(), origin + exposed.right() + 1);
    }

private:
    GanttChart *m_chart;
};

class GanttListHeader : public QWidget {
public:
    GanttListHeader(GanttChart *chart, QWidget *parent) : QWidget(parent), m_chart(chart) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        m_chart->paintListHeader(painter);
    }

private:
    GanttChart *m_chart;
};

class GanttList : public QWidget {
public:
    GanttList(GanttChart *chart, QWidget *parent) : QWidget(parent), m_chart(chart) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        const int rowHeight = m_chart->m_rowHeight;
        const int scroll = m_chart->m_view->verticalScrollBar()->value();
        const int first = std::max(1, (scroll + event->rect().top()) / rowHeight + 1);
        const int last = std::min(m_chart->RowCount(), (scroll + event->rect().bottom()) / rowHeight + 1);
        painter.fillRect(event->rect(), m_chart->background());
        if (first <= last)
            m_chart->paintListRows(painter, first, last, double(first - 1) * rowHeight - scroll);
    }
    void mousePressEvent(QMouseEvent *event) override {
        event->accept();
        m_chart->m_view->setFocus(Qt::MouseFocusReason);
        m_chart->pressAt(event->button(), sceneYPoint(event), columnAt(event->position().x()));
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        event->accept();
        m_chart->releaseAt(event->button(), mapTo(m_chart, event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override {
        QApplication::sendEvent(m_chart->m_view->verticalScrollBar(), event);
    }

private:
    // A point left of the time area at the row's height, so that no bar is found there.
    QPointF sceneYPoint(QMouseEvent *event) const {
        return QPointF(-1e9, event->position().y() + m_chart->m_view->verticalScrollBar()->value());
    }
    int columnAt(double x) const {
        double left = 0;
        for (int column = 1; column <= m_chart->ListColumnCount(); ++column) {
            left += m_chart->ListColumnWidth(column);
            if (x < left)
                return column;
        }
        return m_chart->ListColumnCount();
    }

    GanttChart *m_chart;
};
