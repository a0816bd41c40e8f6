#include "GanttChart.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kDay = 1440;
// How near an end of a bar a press grips that end, and how far the mouse goes before a drag.
constexpr double kGrip = 4;
constexpr int kDragDistance = 3;
// The list's first column when nothing else is given, and the padding of list cells.
constexpr int kFirstColumnWidth = 150;
constexpr int kCellPadding = 4;
// Plain bars sit this far inside their row.
constexpr double kBarInset = 3;
// Stacking: bars of a style lie beneath every plain bar.
constexpr double kPlainLayer = 1e12;

qint64 floorDiv(qint64 value, qint64 by) {
    qint64 quotient = value / by;
    if ((value % by != 0) && ((value < 0) != (by < 0)))
        --quotient;
    return quotient;
}

qint64 floorMod(qint64 value, qint64 by) { return value - floorDiv(value, by) * by; }

int clampInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Qt::Alignment alignmentOf(int align) {
    switch (align) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

Qt::BrushStyle patternOf(int pattern) {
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

// The key codes the schedule windows test, from Qt's.
int keyCodeOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65 to 90
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key; // 48 to 57
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

int buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 1;
    }
}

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

// ---- The pieces of the widget ----------------------------------------------------------------

// One bar in the time area: its rectangles come from the chart, its look from the bar's members.
class GanttBarItem : public QGraphicsItem {
public:
    GanttBarItem(GanttChart *chart, GanttChart::Bar *bar) : m_chart(chart), m_bar(bar) {}

    GanttChart::Bar *bar() const { return m_bar; }
    const QRectF &barRect() const { return m_rect; }

    void setGeometry(const QRectF &bar, const QRectF &text) {
        QRectF bounds = bar.adjusted(-2, -2, 2, 2);
        if (!text.isEmpty())
            bounds |= text;
        if (bounds != m_bounds)
            prepareGeometryChange();
        m_rect = bar;
        m_text = text;
        m_bounds = bounds;
        update();
    }

    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(m_rect);
        return path;
    }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override;

private:
    GanttChart *m_chart;
    GanttChart::Bar *m_bar;
    QRectF m_rect;
    QRectF m_text;
    QRectF m_bounds;
};

class GanttScene : public QGraphicsScene {
public:
    GanttScene(GanttChart *chart) : QGraphicsScene(chart), m_chart(chart) {}

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override {
        m_chart->paintTimeBackground(*painter, rect);
    }

private:
    GanttChart *m_chart;
};

class GanttView : public QGraphicsView {
public:
    GanttView(GanttChart *chart, QGraphicsScene *scene) : QGraphicsView(scene, chart), m_chart(chart) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setDragMode(QGraphicsView::NoDrag);
        setOptimizationFlags(QGraphicsView::DontSavePainterState);
        setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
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
        const QPointF scene = mapToScene(event->position().toPoint());
        if (m_chart->m_press.active)
            m_chart->dragTo(scene, event->modifiers());
        else
            m_chart->hoverAt(scene);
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
    GanttList(GanttChart *chart, QWidget *parent) : QWidget(parent), m_chart(chart) {}

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        const int rowHeight = m_chart->m_rowHeight;
        const int scroll = m_chart->m_view->verticalScrollBar()->value();
        const int first = std::max(1, (scroll + event->rect().top()) / rowHeight + 1);
        const int last = std::min(m_chart->RowCount(), (scroll + event->rect().bottom()) / rowHeight + 1);
        painter.fillRect(event->rect(), palette().base());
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

void GanttView::placeChildren() {
    const QRect area = viewport()->geometry();
    const int listWidth = m_chart->listWidth();
    const int rulerHeight = m_chart->rulerHeight();
    m_chart->m_listHeader->setGeometry(area.left() - listWidth, area.top() - rulerHeight, listWidth, rulerHeight);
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
            // Finished: a dark stripe along the middle.
            const double stripe = std::max(2.0, rect.height() / 3);
            painter->fillRect(QRectF(rect.left(), rect.center().y() - stripe / 2, rect.width(), stripe),
                              QColor(0, 0, 0, 150));
        }
        painter->setPen(QPen(fill.darker(160), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!bar.text.isEmpty()) {
        painter->setPen(bar.textColor.isValid() ? bar.textColor : QColor(Qt::black));
        if (bar.textAlign == 3) {
            painter->drawText(m_text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar.text);
        } else {
            painter->save();
            painter->setClipRect(rect);
            painter->drawText(rect.adjusted(kCellPadding - 1, 0, -(kCellPadding - 1), 0),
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

// ---- The chart -------------------------------------------------------------------------------

GanttChart::GanttChart(QWidget *parent) : QWidget(parent) {
    const int today = clampInt(QDate::currentDate().toJulianDay());
    m_firstDate = today;
    m_lastDate = today + 27;
    m_columns.append(Column{QString(), kFirstColumnWidth, 0, 0});
    m_scene = new GanttScene(this);
    m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    m_view = new GanttView(this, m_scene);
    m_ruler = new GanttRuler(this, m_view);
    m_listHeader = new GanttListHeader(this, m_view);
    m_list = new GanttList(this, m_view);
    m_list->setObjectName(QStringLiteral("ganttList"));
    m_ruler->setObjectName(QStringLiteral("ganttRuler"));
    m_list->setFocusProxy(m_view);
    m_listHeader->setFocusProxy(m_view);
    m_ruler->setFocusProxy(m_view);
    setFocusProxy(m_view);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_ruler->update();
        const bool moved = value != m_lastHorizontal;
        m_lastHorizontal = value;
        if (moved)
            emit ChartScroll(1, lastVisibleRow(), 1);
    });
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_list->update();
        const bool moved = value != m_lastVertical;
        m_lastVertical = value;
        if (moved)
            emit ChartScroll(0, lastVisibleRow(), 0);
    });
    applyFont();
}

GanttChart::~GanttChart() {
    // The scroll bars change as the view goes, with nothing left to tell.
    m_view->horizontalScrollBar()->disconnect(this);
    m_view->verticalScrollBar()->disconnect(this);
    // The items point at the bars: they go first.
    m_scene->clear();
}

GanttChart::Row *GanttChart::rowAt(int row) const {
    if (row < 1 || row > int(m_rows.size()))
        return nullptr;
    return m_rows[size_t(row - 1)].get();
}

GanttChart::Bar *GanttChart::barAt(int row, int bar) const {
    const Row *r = rowAt(row);
    if (!r || bar < 1 || bar > int(r->bars.size()))
        return nullptr;
    return r->bars[size_t(bar - 1)].get();
}

int GanttChart::barNumber(const Bar *bar) const {
    const auto &bars = bar->row->bars;
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i].get() == bar)
            return int(i) + 1;
    return 0;
}

// ---- Operations ------------------------------------------------------------------------------

void GanttChart::Clear() {
    m_press = Press();
    m_scene->clear();
    m_rows.clear();
    m_selectedRow = m_selectedBar = m_currentRow = 0;
    ++m_generation;
    sizeChanged();
}

int GanttChart::AddRow(const QString &text) {
    auto row = std::make_unique<Row>();
    row->number = int(m_rows.size()) + 1;
    row->text = text;
    row->cells = text.split(QLatin1Char(';'));
    m_rows.push_back(std::move(row));
    ++m_generation;
    sizeChanged();
    return int(m_rows.size());
}

int GanttChart::AddBar(int row, int startMinute, int endMinute, int startDay, int endDay) {
    Row *r = rowAt(row);
    if (!r)
        return 0;
    auto bar = std::make_unique<Bar>();
    bar->row = r;
    setBarStart(bar.get(), startDay, startMinute);
    setBarEnd(bar.get(), endDay, endMinute);
    bar->order = ++m_order;
    bar->item = new GanttBarItem(this, bar.get());
    Bar *added = bar.get();
    r->bars.push_back(std::move(bar));
    m_scene->addItem(added->item);
    placeBar(added);
    ++m_generation;
    return int(r->bars.size());
}

void GanttChart::DeleteBar(int row, int bar) {
    Bar *b = barAt(row, bar);
    if (!b)
        return;
    if (m_press.target == b)
        m_press = Press();
    delete b->item;
    auto &bars = b->row->bars;
    bars.erase(bars.begin() + (bar - 1));
    if (m_selectedRow == row) {
        if (m_selectedBar == bar)
            m_selectedBar = 0;
        else if (m_selectedBar > bar)
            --m_selectedBar;
    }
    ++m_generation;
}

void GanttChart::MoveBar(int row, int bar, int startMinute, int endMinute, int startDay, int endDay) {
    Bar *b = barAt(row, bar);
    if (!b)
        return;
    setBarStart(b, startDay, startMinute);
    setBarEnd(b, endDay, endMinute);
    placeBar(b);
}

void GanttChart::BarToFront(int row, int bar) {
    Bar *b = barAt(row, bar);
    if (!b)
        return;
    auto &bars = b->row->bars;
    std::rotate(bars.begin() + (bar - 1), bars.begin() + bar, bars.end());
    const int last = int(bars.size());
    if (m_selectedRow == row) {
        if (m_selectedBar == bar)
            m_selectedBar = last;
        else if (m_selectedBar > bar)
            --m_selectedBar;
    }
    b->order = ++m_order;
    placeBar(b);
    ++m_generation;
}

int GanttChart::FindOverlappingBar(int row, int bar, int row2) const {
    const Bar *b = barAt(row, bar);
    const Row *other = rowAt(row2);
    if (!b || !other)
        return 0;
    const qint64 start = b->start;
    const qint64 end = b->end();
    for (size_t i = 0; i < other->bars.size(); ++i) {
        const Bar *candidate = other->bars[i].get();
        if (candidate == b)
            continue;
        if (std::max(start, candidate->start) < std::min(end, candidate->end()))
            return int(i) + 1;
    }
    return 0;
}

void GanttChart::RefreshBar(int row, int bar) {
    if (Bar *b = barAt(row, bar))
        placeBar(b);
}

void GanttChart::ShowRow(int row) {
    if (!rowAt(row))
        return;
    const double top = double(row - 1) * m_rowHeight;
    QScrollBar *bar = m_view->verticalScrollBar();
    const int height = m_view->viewport()->height();
    if (top < bar->value())
        bar->setValue(int(top));
    else if (top + m_rowHeight > bar->value() + height)
        bar->setValue(int(top + m_rowHeight - height));
}

void GanttChart::GoToDate(int day, int minute) {
    m_view->horizontalScrollBar()->setValue(int(std::lround(std::max(0.0, timeX(day, minute)))));
}

void GanttChart::RefreshChart(bool) {
    placeAllBars();
    sizeChanged();
    m_view->viewport()->update();
}

int GanttChart::AddStyle(int opacityPercent, int pattern) {
    Style style;
    style.opacity = opacityPercent;
    style.pattern = pattern;
    m_styles.append(style);
    return int(m_styles.size());
}

QColor GanttChart::StyleColor(int style) const {
    return style >= 1 && style <= m_styles.size() ? m_styles.at(style - 1).color : QColor();
}

void GanttChart::setStyleColor(int style, const QColor &color) {
    if (style < 1 || style > m_styles.size())
        return;
    m_styles[style - 1].color = color;
    m_view->viewport()->update();
}

QColor GanttChart::StyleEdgeColor(int style) const {
    return style >= 1 && style <= m_styles.size() ? m_styles.at(style - 1).edge : QColor();
}

void GanttChart::setStyleEdgeColor(int style, const QColor &color) {
    if (style < 1 || style > m_styles.size())
        return;
    m_styles[style - 1].edge = color;
    m_view->viewport()->update();
}

// ---- The chart's members ---------------------------------------------------------------------

int GanttChart::RowCount() const { return int(m_rows.size()); }

int GanttChart::BarCount(int row) const {
    const Row *r = rowAt(row);
    return r ? int(r->bars.size()) : 0;
}

int GanttChart::FirstDate() const { return m_firstDate; }

void GanttChart::setFirstDate(int day) {
    if (day == m_firstDate)
        return;
    m_firstDate = day;
    RefreshChart();
}

int GanttChart::LastDate() const { return m_lastDate; }

void GanttChart::setLastDate(int day) {
    if (day == m_lastDate)
        return;
    m_lastDate = day;
    RefreshChart();
}

int GanttChart::SelectedRow() const { return m_selectedRow; }

void GanttChart::setSelectedRow(int row) {
    const int oldRow = m_selectedRow, oldBar = m_selectedBar;
    m_selectedRow = rowAt(row) ? row : 0;
    if (m_selectedRow != oldRow)
        m_selectedBar = 0;
    selectionChanged(oldRow, oldBar);
}

int GanttChart::SelectedBar() const { return m_selectedBar; }

void GanttChart::setSelectedBar(int bar) {
    const int oldBar = m_selectedBar;
    m_selectedBar = barAt(m_selectedRow, bar) ? bar : 0;
    selectionChanged(m_selectedRow, oldBar);
}

int GanttChart::CurrentRow() const { return m_currentRow; }

void GanttChart::setCurrentRow(int row) {
    m_currentRow = rowAt(row) ? row : 0;
    m_list->update();
}

bool GanttChart::ChartLocked() const { return m_chartLocked; }
void GanttChart::setChartLocked(bool locked) { m_chartLocked = locked; }

// ---- Rows ------------------------------------------------------------------------------------

QString GanttChart::RowText(int row) const {
    const Row *r = rowAt(row);
    return r ? r->cells.join(QLatin1Char(';')) : QString();
}

void GanttChart::setRowText(int row, const QString &text) {
    if (Row *r = rowAt(row)) {
        r->text = text;
        r->cells = text.split(QLatin1Char(';'));
        updateRow(row);
    }
}

QString GanttChart::CellText(int row, int column) const {
    const Row *r = rowAt(row);
    if (!r || column < 1 || column > r->cells.size())
        return QString();
    return r->cells.at(column - 1);
}

void GanttChart::setCellText(int row, int column, const QString &text) {
    Row *r = rowAt(row);
    if (!r || column < 1)
        return;
    while (r->cells.size() < column)
        r->cells.append(QString());
    r->cells[column - 1] = text;
    updateRow(row);
}

bool GanttChart::RowHeading(int row) const {
    const Row *r = rowAt(row);
    return r && r->heading;
}

void GanttChart::setRowHeading(int row, bool heading) {
    if (Row *r = rowAt(row)) {
        r->heading = heading;
        updateRow(row);
    }
}

bool GanttChart::RowLocked(int row) const {
    const Row *r = rowAt(row);
    return r && r->locked;
}

void GanttChart::setRowLocked(int row, bool locked) {
    if (Row *r = rowAt(row))
        r->locked = locked;
}

QColor GanttChart::RowColor(int row) const {
    const Row *r = rowAt(row);
    return r ? r->color : QColor();
}

void GanttChart::setRowColor(int row, const QColor &color) {
    if (Row *r = rowAt(row)) {
        r->color = color;
        updateRow(row);
    }
}

QString GanttChart::RowTag(int row) const {
    const Row *r = rowAt(row);
    return r ? r->tag : QString();
}

void GanttChart::setRowTag(int row, const QString &tag) {
    if (Row *r = rowAt(row))
        r->tag = tag;
}

// ---- Bars ------------------------------------------------------------------------------------

// A start minute outside 0 to 1439 runs into the next or previous days.
void GanttChart::setBarStart(Bar *bar, qint64 day, qint64 minute) { bar->start = day * kDay + minute; }

// An end minute outside 0 to 1440 runs into the next or previous days; 1440 stays on its day.
void GanttChart::setBarEnd(Bar *bar, qint64 day, qint64 minute) {
    if (minute < 0 || minute > kDay) {
        const qint64 point = day * kDay + minute;
        day = floorDiv(point, kDay);
        minute = floorMod(point, kDay);
    }
    bar->endDay = clampInt(day);
    bar->endMinute = int(minute);
}

int GanttChart::BarStartDay(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? clampInt(floorDiv(b->start, kDay)) : 0;
}

void GanttChart::setBarStartDay(int row, int bar, int day) {
    if (Bar *b = barAt(row, bar)) {
        setBarStart(b, day, floorMod(b->start, kDay));
        placeBar(b);
    }
}

int GanttChart::BarEndDay(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->endDay : 0;
}

void GanttChart::setBarEndDay(int row, int bar, int day) {
    if (Bar *b = barAt(row, bar)) {
        setBarEnd(b, day, b->endMinute);
        placeBar(b);
    }
}

int GanttChart::BarStartMinute(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? int(floorMod(b->start, kDay)) : 0;
}

void GanttChart::setBarStartMinute(int row, int bar, int minute) {
    if (Bar *b = barAt(row, bar)) {
        setBarStart(b, floorDiv(b->start, kDay), minute);
        placeBar(b);
    }
}

int GanttChart::BarEndMinute(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->endMinute : 0;
}

void GanttChart::setBarEndMinute(int row, int bar, int minute) {
    if (Bar *b = barAt(row, bar)) {
        setBarEnd(b, b->endDay, minute);
        placeBar(b);
    }
}

QString GanttChart::BarText(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->text : QString();
}

void GanttChart::setBarText(int row, int bar, const QString &text) {
    if (Bar *b = barAt(row, bar)) {
        b->text = text;
        placeBar(b);
    }
}

int GanttChart::BarTextAlign(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->textAlign : 0;
}

void GanttChart::setBarTextAlign(int row, int bar, int align) {
    if (Bar *b = barAt(row, bar)) {
        b->textAlign = align;
        placeBar(b);
    }
}

QString GanttChart::BarTag(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->tag : QString();
}

void GanttChart::setBarTag(int row, int bar, const QString &tag) {
    if (Bar *b = barAt(row, bar))
        b->tag = tag;
}

QColor GanttChart::BarColor(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->color : QColor();
}

void GanttChart::setBarColor(int row, int bar, const QColor &color) {
    if (Bar *b = barAt(row, bar)) {
        b->color = color;
        b->item->update();
    }
}

QColor GanttChart::BarTextColor(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->textColor : QColor();
}

void GanttChart::setBarTextColor(int row, int bar, const QColor &color) {
    if (Bar *b = barAt(row, bar)) {
        b->textColor = color;
        b->item->update();
    }
}

int GanttChart::BarStyle(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->style : 0;
}

void GanttChart::setBarStyle(int row, int bar, int style) {
    if (Bar *b = barAt(row, bar)) {
        b->style = style;
        placeBar(b);
    }
}

int GanttChart::BarState(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->state : 0;
}

void GanttChart::setBarState(int row, int bar, int state) {
    if (Bar *b = barAt(row, bar)) {
        b->state = state;
        b->item->update();
    }
}

bool GanttChart::BarLocked(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b && b->locked;
}

void GanttChart::setBarLocked(int row, int bar, bool locked) {
    if (Bar *b = barAt(row, bar))
        b->locked = locked;
}

// ---- List columns ----------------------------------------------------------------------------

int GanttChart::AddListColumn(const QString &caption, int width) {
    m_columns.append(Column{caption, width, 0, 0});
    sizeChanged();
    return int(m_columns.size());
}

void GanttChart::RemoveListColumn(int column) {
    if (column < 1 || column > m_columns.size())
        return;
    m_columns.removeAt(column - 1);
    sizeChanged();
}

int GanttChart::ListColumnCount() const { return int(m_columns.size()); }

int GanttChart::ListColumnWidth(int column) const {
    if (column < 1 || column > m_columns.size())
        return 0;
    const Column &c = m_columns.at(column - 1);
    const QFontMetrics metrics(m_list->font());
    return std::max(c.width, metrics.horizontalAdvance(c.caption) + 2 * kCellPadding + 4);
}

void GanttChart::setListColumnWidth(int column, int width) {
    if (column < 1 || column > m_columns.size())
        return;
    m_columns[column - 1].width = width;
    sizeChanged();
}

int GanttChart::ListColumnAlign(int column) const {
    return column >= 1 && column <= m_columns.size() ? m_columns.at(column - 1).align : 0;
}

void GanttChart::setListColumnAlign(int column, int align) {
    if (column < 1 || column > m_columns.size())
        return;
    m_columns[column - 1].align = align;
    m_list->update();
}

int GanttChart::ListColumnHeaderAlign(int column) const {
    return column >= 1 && column <= m_columns.size() ? m_columns.at(column - 1).headerAlign : 0;
}

void GanttChart::setListColumnHeaderAlign(int column, int align) {
    if (column < 1 || column > m_columns.size())
        return;
    m_columns[column - 1].headerAlign = align;
    m_listHeader->update();
}

// ---- The ruler's settings --------------------------------------------------------------------

int GanttChart::RulerDivision() const { return m_rulerDivision; }
void GanttChart::setRulerDivision(int division) {
    m_rulerDivision = division;
    RefreshChart();
}
int GanttChart::DivisionWidth() const { return m_divisionWidth; }
void GanttChart::setDivisionWidth(int width) {
    m_divisionWidth = width;
    RefreshChart();
}
int GanttChart::DivisionParts() const { return m_divisionParts; }
void GanttChart::setDivisionParts(int parts) {
    m_divisionParts = parts;
    m_ruler->update();
    m_view->viewport()->update();
}
int GanttChart::PeriodScale() const { return m_periodScale; }
void GanttChart::setPeriodScale(int scale) { m_periodScale = scale; }
int GanttChart::ZoomScale() const { return m_zoomScale; }
void GanttChart::setZoomScale(int scale) { m_zoomScale = scale; }
QString GanttChart::RulerDateFormat() const { return m_rulerDateFormat; }
void GanttChart::setRulerDateFormat(const QString &format) {
    m_rulerDateFormat = format;
    m_ruler->update();
}
QString GanttChart::AmText() const { return m_amText; }
void GanttChart::setAmText(const QString &text) {
    m_amText = text;
    m_ruler->update();
}
QString GanttChart::PmText() const { return m_pmText; }
void GanttChart::setPmText(const QString &text) {
    m_pmText = text;
    m_ruler->update();
}
bool GanttChart::HourLabelOptionA() const { return m_hourLabelA; }
void GanttChart::setHourLabelOptionA(bool on) {
    m_hourLabelA = on;
    m_ruler->update();
}
bool GanttChart::HourLabelOptionB() const { return m_hourLabelB; }
void GanttChart::setHourLabelOptionB(bool on) {
    m_hourLabelB = on;
    m_ruler->update();
}
bool GanttChart::ChartSettingFlag() const { return m_settingFlag; }
void GanttChart::setChartSettingFlag(bool on) {
    m_settingFlag = on;
    applyFont();
}
QColor GanttChart::ChartSettingColor() const { return m_settingColor; }
void GanttChart::setChartSettingColor(const QColor &color) {
    m_settingColor = color;
    m_view->viewport()->update();
    m_list->update();
}
int GanttChart::ChartSettingSize() const { return m_settingSize; }
void GanttChart::setChartSettingSize(int points) {
    m_settingSize = points;
    applyFont();
}

// ---- Scale and placing -----------------------------------------------------------------------

double GanttChart::minutesPerPixel() const {
    const double width = std::max(1, m_divisionWidth);
    switch (m_rulerDivision) {
    case 0:
        return 60.0 / width;
    case 2:
        return 7.0 * kDay / width;
    default:
        return double(kDay) / width;
    }
}

int GanttChart::tickMinutes() const {
    const int parts = std::max(1, m_divisionParts);
    switch (m_rulerDivision) {
    case 0:
        return std::max(1, 60 / parts);
    case 2:
        return int(kDay);
    default:
        return std::max(1, int(kDay) / parts);
    }
}

qint64 GanttChart::lastPoint() const {
    return m_lastDate >= m_firstDate ? (qint64(m_lastDate) + 1) * kDay : firstPoint();
}

double GanttChart::xOfPoint(qint64 point) const { return double(point - firstPoint()) / minutesPerPixel(); }

double GanttChart::timeX(int day, int minute) const { return xOfPoint(qint64(day) * kDay + minute); }

int GanttChart::rowHeight() const { return m_rowHeight; }

QGraphicsView *GanttChart::timeArea() const { return m_view; }

QRectF GanttChart::barRect(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->item->barRect() : QRectF();
}

void GanttChart::placeBar(Bar *bar) {
    qint64 start = bar->start;
    qint64 end = bar->end();
    if (m_press.dragging && m_press.target == bar) {
        start = m_press.start;
        end = m_press.end;
    }
    const double top = double(bar->row->number - 1) * m_rowHeight;
    const double width = xOfPoint(lastPoint());
    const double left = std::clamp(xOfPoint(start), 0.0, width);
    const double right = std::clamp(xOfPoint(end), 0.0, width);
    const bool styled = bar->style != 0;
    const QRectF rect = styled ? QRectF(left, top, right - left, m_rowHeight)
                               : QRectF(left, top + kBarInset, right - left, m_rowHeight - 2 * kBarInset);
    QRectF text;
    if (bar->textAlign == 3 && !bar->text.isEmpty()) {
        const QFontMetrics metrics(m_scene->font());
        text = QRectF(rect.right() + kCellPadding, top, metrics.horizontalAdvance(bar->text) + 2, m_rowHeight);
    }
    bar->item->setGeometry(rect, text);
    bar->item->setZValue((styled ? 0 : kPlainLayer) + double(bar->order));
    // A bar wholly outside the days shown is not drawn.
    bar->item->setVisible(end >= firstPoint() && start <= lastPoint());
}

void GanttChart::placeAllBars() {
    for (const auto &row : m_rows)
        for (const auto &bar : row->bars)
            placeBar(bar.get());
}

int GanttChart::listWidth() const {
    int width = 0;
    for (int column = 1; column <= ListColumnCount(); ++column)
        width += ListColumnWidth(column);
    return width;
}

int GanttChart::rulerHeight() const { return 2 * (QFontMetrics(m_ruler->font()).height() + 4); }

void GanttChart::sizeChanged() {
    const double width = xOfPoint(lastPoint());
    m_scene->setSceneRect(0, 0, std::max(1.0, width), std::max(1.0, double(RowCount()) * m_rowHeight));
    m_view->placeMargins(listWidth(), rulerHeight());
    m_list->update();
    m_listHeader->update();
    m_ruler->update();
}

void GanttChart::applyFont() {
    QFont chartFont = font();
    if (m_settingFlag && m_settingSize > 0)
        chartFont.setPointSize(m_settingSize);
    m_scene->setFont(chartFont);
    m_list->setFont(chartFont);
    m_ruler->setFont(chartFont);
    m_listHeader->setFont(chartFont);
    m_rowHeight = QFontMetrics(chartFont).height() + 8;
    m_view->verticalScrollBar()->setSingleStep(m_rowHeight);
    placeAllBars();
    sizeChanged();
    m_view->viewport()->update();
}

void GanttChart::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyFont();
}

QColor GanttChart::background() const {
    return m_settingFlag && m_settingColor.isValid() ? m_settingColor : palette().color(QPalette::Base);
}

int GanttChart::lastVisibleRow() const {
    const int bottom = m_view->verticalScrollBar()->value() + m_view->viewport()->height() - 1;
    return std::min(RowCount(), std::max(0, bottom / std::max(1, m_rowHeight) + 1));
}

int GanttChart::rowAtY(double sceneY) const {
    if (sceneY < 0)
        return 0;
    const int row = int(sceneY / m_rowHeight) + 1;
    return row <= RowCount() ? row : 0;
}

void GanttChart::updateRow(int row) {
    if (Row *r = rowAt(row)) {
        for (const auto &bar : r->bars)
            bar->item->update();
        const double top = double(row - 1) * m_rowHeight;
        m_scene->update(QRectF(m_scene->sceneRect().left(), top, m_scene->sceneRect().width(), m_rowHeight));
    }
    m_list->update();
}

void GanttChart::selectionChanged(int oldRow, int oldBar) {
    if (oldRow == m_selectedRow && oldBar == m_selectedBar)
        return;
    if (Bar *b = barAt(oldRow, oldBar))
        b->item->update();
    if (Bar *b = barAt(m_selectedRow, m_selectedBar))
        b->item->update();
    updateRow(oldRow);
    if (m_selectedRow != oldRow)
        updateRow(m_selectedRow);
}

// ---- Mouse and keys --------------------------------------------------------------------------

GanttChart::Bar *GanttChart::topBarAt(const QPointF &scenePos) const {
    const QList<QGraphicsItem *> found =
        m_scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, m_view->transform());
    for (QGraphicsItem *item : found)
        if (auto *bar = dynamic_cast<GanttBarItem *>(item); bar && bar->isVisible())
            return bar->bar();
    return nullptr;
}

GanttChart::Grip GanttChart::gripOf(const Bar *bar, const QPointF &scenePos) const {
    const double left = xOfPoint(bar->start);
    const double right = xOfPoint(bar->end());
    const double x = scenePos.x();
    const double width = right - left;
    if (width < 3 * kGrip) {
        // A narrow bar moves from its middle third, and each outer third grips its end.
        if (x < left + width / 3)
            return Grip::Start;
        if (x > right - width / 3)
            return Grip::End;
        return Grip::Move;
    }
    if (x - left <= kGrip)
        return Grip::Start;
    if (right - x <= kGrip)
        return Grip::End;
    return Grip::Move;
}

void GanttChart::pressAt(Qt::MouseButton button, const QPointF &scenePos, int listColumn) {
    if (m_press.active)
        return;
    Bar *bar = listColumn == 0 ? topBarAt(scenePos) : nullptr;
    const int row = bar ? bar->row->number : rowAtY(scenePos.y());
    const int number = bar ? barNumber(bar) : 0;
    const int oldRow = m_selectedRow, oldBar = m_selectedBar;
    m_selectedRow = row;
    m_selectedBar = number;
    m_currentRow = row;
    selectionChanged(oldRow, oldBar);
    m_list->update();
    m_press = Press();
    m_press.active = true;
    m_press.button = button;
    m_press.row = row;
    m_press.bar = number;
    m_press.target = bar;
    m_press.scenePos = scenePos;
    m_press.grip = bar && button == Qt::LeftButton ? gripOf(bar, scenePos) : Grip::None;
    m_press.column = listColumn;
    m_press.generation = m_generation;
    emit BarMouseDown(row, number);
}

void GanttChart::dragTo(const QPointF &scenePos, Qt::KeyboardModifiers modifiers) {
    Press &press = m_press;
    if (!press.active || press.cancelled || press.grip == Grip::None || press.generation != m_generation)
        return;
    Bar *bar = press.target;
    if (!press.dragging) {
        if ((scenePos - press.scenePos).manhattanLength() < kDragDistance)
            return;
        if (m_chartLocked || bar->row->locked || bar->locked) {
            press.grip = Grip::None;
            return;
        }
        emit BarDragStart(press.row, press.bar);
        if (!m_press.active || m_press.generation != m_generation)
            return;
        emit BarChangeStart(press.row, press.bar);
        if (!m_press.active || m_press.generation != m_generation)
            return;
        press.dragging = true;
        press.start = bar->start;
        press.end = bar->end();
    }
    const qint64 oldStart = bar->start;
    const qint64 oldEnd = bar->end();
    const qint64 tick = modifiers.testFlag(Qt::ShiftModifier) ? 1 : tickMinutes();
    const qint64 origin = firstPoint();
    const auto snap = [tick, origin](double point) {
        return origin + qint64(std::llround((point - double(origin)) / double(tick))) * tick;
    };
    const double minutes = (scenePos.x() - press.scenePos.x()) * minutesPerPixel();
    const qint64 first = firstPoint();
    const qint64 last = lastPoint();
    qint64 start = oldStart;
    qint64 end = oldEnd;
    switch (press.grip) {
    case Grip::Move: {
        const qint64 length = oldEnd - oldStart;
        start = snap(double(oldStart) + minutes);
        if (start + length > last)
            start = last - length;
        if (start < first)
            start = first;
        end = start + length;
        break;
    }
    case Grip::Start:
        start = std::min(std::max(snap(double(oldStart) + minutes), first), oldEnd - tick);
        break;
    case Grip::End:
        end = std::max(std::min(snap(double(oldEnd) + minutes), last), oldStart + tick);
        break;
    case Grip::None:
        return;
    }
    if (start == press.start && end == press.end)
        return;
    press.start = start;
    press.end = end;
    placeBar(bar);
}

void GanttChart::releaseAt(Qt::MouseButton button, const QPoint &chartPos) {
    if (!m_press.active || m_press.button != button)
        return;
    const Press press = m_press;
    m_press = Press();
    const bool alive = press.generation == m_generation;
    if (press.dragging && alive) {
        Bar *bar = press.target;
        const int barRow = press.row;
        const int barNumber = press.bar;
        if (press.cancelled) {
            placeBar(bar);
        } else {
            if (press.grip != Grip::End)
                bar->start = press.start;
            if (press.grip != Grip::Start) {
                // An end dropped on midnight is the end of the day before.
                if (floorMod(press.end, kDay) == 0)
                    setBarEnd(bar, floorDiv(press.end, kDay) - 1, kDay);
                else
                    setBarEnd(bar, floorDiv(press.end, kDay), floorMod(press.end, kDay));
            }
            placeBar(bar);
            emit BarChanged(barRow, barNumber, bar->text, BarStartMinute(barRow, barNumber),
                            BarEndMinute(barRow, barNumber), BarStartDay(barRow, barNumber),
                            BarEndDay(barRow, barNumber));
        }
        emit BarMouseUp(barRow, barNumber);
    } else {
        emit BarMouseUp(press.row, press.bar);
        if (!press.dragging) {
            if (press.bar > 0 && alive)
                emit BarClick(press.row, press.bar);
            else if (press.row > 0)
                emit RowClick(press.row, press.column);
        }
    }
    emit ChartClick();
    emit ChartMouseClick(chartPos.x(), chartPos.y(), buttonOf(button));
}

void GanttChart::doubleClickAt(const QPointF &scenePos) {
    if (Bar *bar = topBarAt(scenePos))
        emit BarDblClick(bar->row->number, barNumber(bar));
}

bool GanttChart::cancelDrag() {
    if (!m_press.active || !m_press.dragging || m_press.cancelled)
        return false;
    m_press.cancelled = true;
    if (m_press.generation == m_generation) {
        Bar *bar = m_press.target;
        m_press.dragging = false;
        placeBar(bar);
        m_press.dragging = true;
    }
    return true;
}

void GanttChart::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    const int code = keyCodeOf(key);
    if (code != 0)
        emit ChartKeyDown(code, shiftOf(modifiers));
}

void GanttChart::hoverAt(const QPointF &scenePos) {
    const Bar *bar = topBarAt(scenePos);
    const bool movable = bar && !m_chartLocked && !bar->row->locked && !bar->locked;
    const Grip grip = movable ? gripOf(bar, scenePos) : Grip::None;
    if (grip == Grip::Start || grip == Grip::End)
        m_view->viewport()->setCursor(Qt::SizeHorCursor);
    else
        m_view->viewport()->unsetCursor();
}

// ---- Drawing ---------------------------------------------------------------------------------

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
    const auto ticks = [&](qint64 division) {
        const int parts = std::max(1, m_divisionParts);
        const double partWidth = double(m_divisionWidth) / parts;
        if (parts < 2 || partWidth < 3)
            return;
        painter.setPen(line);
        for (qint64 d = floorDiv(firstMinute, division); d * division <= lastMinute; ++d)
            for (int part = 1; part < parts; ++part) {
                const double x = at(d * division) + part * partWidth;
                painter.drawLine(QPointF(x + 0.5, 2 * band - 4), QPointF(x + 0.5, 2 * band));
            }
    };
    const qint64 firstDay = floorDiv(firstMinute, kDay);
    const qint64 lastDay = floorDiv(lastMinute, kDay);
    const auto months = [&](const QString &format) {
        for (qint64 day = firstDay; day <= lastDay;) {
            const QDate date = QDate::fromJulianDay(day);
            const QDate next = QDate(date.year(), date.month(), 1).addMonths(1);
            const qint64 monthStart = std::max<qint64>(QDate(date.year(), date.month(), 1).toJulianDay(), m_firstDate);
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
        for (qint64 hour = floorDiv(firstMinute, 60); hour * 60 <= lastMinute && hour * 60 < lastPoint(); ++hour) {
            const int clock = int(floorMod(hour, 24));
            QString caption;
            if (m_hourLabelA) {
                if (m_hourLabelB)
                    caption = QString::number(clock % 12 == 0 ? 12 : clock % 12) + (clock < 12 ? m_amText : m_pmText);
                else
                    caption = QString::number(clock);
            }
            cell(hour * 60, (hour + 1) * 60, band, band, {caption});
        }
        ticks(60);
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
        ticks(kDay);
        break;
    }
    }
}

void GanttChart::paintListHeader(QPainter &painter) const {
    const QFontMetrics metrics(m_listHeader->font());
    const double height = rulerHeight();
    painter.fillRect(QRectF(0, 0, listWidth(), height), palette().color(QPalette::Button));
    double left = 0;
    for (int column = 1; column <= ListColumnCount(); ++column) {
        const int width = ListColumnWidth(column);
        const QRectF rect(left, 0, width, height);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect.adjusted(kCellPadding, height / 2, -kCellPadding, 0),
                         alignmentOf(m_columns.at(column - 1).headerAlign) | Qt::TextSingleLine,
                         metrics.elidedText(m_columns.at(column - 1).caption, Qt::ElideRight, width - 2 * kCellPadding));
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
    const QFontMetrics normalMetrics(normal);
    const QFontMetrics boldMetrics(bold);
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
        const QFontMetrics &metrics = r->heading ? boldMetrics : normalMetrics;
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        double left = 0;
        for (int column = 1; column <= ListColumnCount(); ++column) {
            const int columnWidth = ListColumnWidth(column);
            const QString text = column <= r->cells.size() ? r->cells.at(column - 1) : QString();
            const QRectF cell(left + kCellPadding, rowRect.top(), columnWidth - 2 * kCellPadding, m_rowHeight);
            painter.drawText(cell, alignmentOf(m_columns.at(column - 1).align) | Qt::TextSingleLine,
                             metrics.elidedText(text, Qt::ElideRight, int(cell.width())));
            left += columnWidth;
        }
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(0, rowRect.bottom() - 0.5), QPointF(width, rowRect.bottom() - 0.5));
        if (row == m_currentRow) {
            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            painter.drawRect(rowRect.adjusted(0.5, 0.5, -1.5, -1.5));
        }
    }
    painter.setFont(normal);
    // The column lines.
    painter.setPen(QPen(grid, 0));
    double left = 0;
    const double bottom = topY + (lastRow - firstRow + 1) * double(m_rowHeight);
    for (int column = 1; column <= ListColumnCount(); ++column) {
        left += ListColumnWidth(column);
        painter.drawLine(QPointF(left - 0.5, topY), QPointF(left - 0.5, bottom));
    }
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
            paintTile(painter, QRectF(left, (firstRow - 1) * double(m_rowHeight), tile,
                                      std::max(0, lastRow - firstRow + 1) * double(m_rowHeight)),
                      firstRow, lastRow);
            painter.restore();
        }
        if (RowCount() == 0)
            break;
    }
    painter.end();
}
