#include "GanttChart.h"
#include "GanttParts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace gantt;

// ---- The chart -------------------------------------------------------------------------------

GanttChart::GanttChart(QWidget *parent) : QWidget(parent) {
    const int today = clampInt(QDate::currentDate().toJulianDay());
    m_firstDate = today;
    m_lastDate = today + 27;
    m_columns.append(Column{QString(), kFirstColumnWidth, 0, 0});
    m_scene = new GanttScene(this);
    // The scene holds no items (it draws the bars itself): no index to keep.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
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
    QScrollBar *horizontal = m_view->horizontalScrollBar();
    QScrollBar *vertical = m_view->verticalScrollBar();
    connect(horizontal, &QScrollBar::valueChanged, m_ruler, qOverload<>(&QWidget::update));
    connect(vertical, &QScrollBar::valueChanged, m_list, qOverload<>(&QWidget::update));
    // ChartScroll tells of the user's scrolling (wheel, keys, scroll bars) alone: the windows load
    // more rows on it, which the chart's own changes (Clear, new rows, ShowRow) must not set off.
    // A scroll bar's action comes before its value changes, so the rows in view are counted from
    // where it is going.
    connect(horizontal, &QAbstractSlider::actionTriggered, this, [this, horizontal](int) {
        if (horizontal->sliderPosition() != horizontal->value())
            emit ChartScroll(1, lastVisibleRow(m_view->verticalScrollBar()->value()), 1);
    });
    connect(vertical, &QAbstractSlider::actionTriggered, this, [this, vertical](int) {
        if (vertical->sliderPosition() != vertical->value())
            emit ChartScroll(0, lastVisibleRow(vertical->sliderPosition()), 0);
    });
    m_autoScroll = new QTimer(this);
    m_autoScroll->setObjectName(QStringLiteral("ganttAutoScroll"));
    m_autoScroll->setInterval(kAutoScrollInterval);
    connect(m_autoScroll, &QTimer::timeout, this, &GanttChart::autoScrollStep);
    applyFont();
}

GanttChart::~GanttChart() {
    // The scroll bars change as the view goes, with nothing left to tell.
    m_view->horizontalScrollBar()->disconnect();
    m_view->verticalScrollBar()->disconnect();
}

void GanttChart::updateSceneArea(const QRectF &sceneRect) {
    if (sceneRect.isEmpty())
        return;
    // A pixel more each way: a fractional edge lands on the pixel beside it.
    m_view->viewport()->update(m_view->mapFromScene(sceneRect).boundingRect().adjusted(-1, -1, 1, 1));
}

void GanttChart::updateBar(const Bar *bar) {
    if (bar->shown)
        updateSceneArea(bar->bounds);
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
    m_autoScroll->stop();
    m_view->viewport()->update();
    m_rows.clear();
    m_textWidths.clear();
    m_selectedRow = m_selectedBar = m_currentRow = 0;
    ++m_generation;
    sizeChanged();
}

int GanttChart::AddRow(const QString &text) {
    return AddRows({text});
}

int GanttChart::AddRows(const QStringList &texts) {
    if (texts.isEmpty())
        return 0;
    const int first = int(m_rows.size()) + 1;
    for (const QString &text : texts) {
        auto row = std::make_unique<Row>();
        row->number = int(m_rows.size()) + 1;
        row->text = text;
        row->cells = text.split(QLatin1Char(';'));
        m_rows.push_back(std::move(row));
    }
    ++m_generation;
    sizeChanged();
    return first;
}

int GanttChart::AddBar(int row, int startMinute, int endMinute, int startDay, int endDay) {
    Row *r = rowAt(row);
    if (!r)
        return 0;
    auto bar = std::make_unique<Bar>();
    bar->row = r;
    setBarStart(bar.get(), startDay, startMinute);
    setBarEnd(bar.get(), endDay, endMinute);
    Bar *added = bar.get();
    r->bars.push_back(std::move(bar));
    // The time area is drawn again whole: a page adds thousands of bars at once, and the region of
    // each bar added to the last would be a union growing with every bar.
    placeBar(added, false);
    m_view->viewport()->update();
    ++m_generation;
    return int(r->bars.size());
}

void GanttChart::DeleteBar(int row, int bar) {
    Bar *b = barAt(row, bar);
    if (!b)
        return;
    if (m_press.target == b)
        m_press = Press();
    updateBar(b);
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
    updateBar(b);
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

int GanttChart::RowCount() const {
    return int(m_rows.size());
}

int GanttChart::BarCount(int row) const {
    const Row *r = rowAt(row);
    return r ? int(r->bars.size()) : 0;
}

int GanttChart::FirstDate() const {
    return m_firstDate;
}

void GanttChart::setFirstDate(int day) {
    if (day == m_firstDate)
        return;
    m_firstDate = day;
    RefreshChart();
}

int GanttChart::LastDate() const {
    return m_lastDate;
}

void GanttChart::setLastDate(int day) {
    if (day == m_lastDate)
        return;
    m_lastDate = day;
    RefreshChart();
}

int GanttChart::SelectedRow() const {
    return m_selectedRow;
}

void GanttChart::setSelectedRow(int row) {
    const int oldRow = m_selectedRow, oldBar = m_selectedBar;
    m_selectedRow = rowAt(row) ? row : 0;
    if (m_selectedRow != oldRow)
        m_selectedBar = 0;
    selectionChanged(oldRow, oldBar);
}

int GanttChart::SelectedBar() const {
    return m_selectedBar;
}

void GanttChart::setSelectedBar(int bar) {
    const int oldBar = m_selectedBar;
    m_selectedBar = barAt(m_selectedRow, bar) ? bar : 0;
    selectionChanged(m_selectedRow, oldBar);
}

int GanttChart::CurrentRow() const {
    return m_currentRow;
}

void GanttChart::setCurrentRow(int row) {
    m_currentRow = rowAt(row) ? row : 0;
    m_list->update();
}

bool GanttChart::ChartLocked() const {
    return m_chartLocked;
}
void GanttChart::setChartLocked(bool locked) {
    m_chartLocked = locked;
}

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
void GanttChart::setBarStart(Bar *bar, qint64 day, qint64 minute) {
    bar->start = day * kDay + minute;
}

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
        updateBar(b);
    }
}

QColor GanttChart::BarTextColor(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->textColor : QColor();
}

void GanttChart::setBarTextColor(int row, int bar, const QColor &color) {
    if (Bar *b = barAt(row, bar)) {
        b->textColor = color;
        updateBar(b);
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
        updateBar(b);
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

int GanttChart::ListColumnCount() const {
    return int(m_columns.size());
}

int GanttChart::ListColumnWidth(int column) const {
    if (column < 1 || column > m_columns.size())
        return 0;
    const Column &c = m_columns.at(column - 1);
    if (c.captionRoom < 0)
        c.captionRoom = QFontMetrics(m_list->font()).horizontalAdvance(c.caption) + 2 * kCellPadding + 4;
    return std::max(c.width, c.captionRoom);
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

int GanttChart::RulerDivision() const {
    return m_rulerDivision;
}
void GanttChart::setRulerDivision(int division) {
    m_rulerDivision = division;
    RefreshChart();
}
int GanttChart::DivisionWidth() const {
    return m_divisionWidth;
}
void GanttChart::setDivisionWidth(int width) {
    m_divisionWidth = width;
    RefreshChart();
}
int GanttChart::DivisionParts() const {
    return m_divisionParts;
}
void GanttChart::setDivisionParts(int parts) {
    m_divisionParts = parts;
    m_ruler->update();
    m_view->viewport()->update();
}
int GanttChart::PeriodScale() const {
    return m_periodScale;
}
void GanttChart::setPeriodScale(int scale) {
    m_periodScale = scale;
}
int GanttChart::ZoomScale() const {
    return m_zoomScale;
}
void GanttChart::setZoomScale(int scale) {
    m_zoomScale = scale;
}
QString GanttChart::RulerDateFormat() const {
    return m_rulerDateFormat;
}
void GanttChart::setRulerDateFormat(const QString &format) {
    m_rulerDateFormat = format;
    m_ruler->update();
}
QString GanttChart::AmText() const {
    return m_amText;
}
void GanttChart::setAmText(const QString &text) {
    m_amText = text;
    m_ruler->update();
}
QString GanttChart::PmText() const {
    return m_pmText;
}
void GanttChart::setPmText(const QString &text) {
    m_pmText = text;
    m_ruler->update();
}
bool GanttChart::HourLabelOptionA() const {
    return m_hourLabelA;
}
void GanttChart::setHourLabelOptionA(bool on) {
    m_hourLabelA = on;
    m_ruler->update();
}
bool GanttChart::HourLabelOptionB() const {
    return m_hourLabelB;
}
void GanttChart::setHourLabelOptionB(bool on) {
    m_hourLabelB = on;
    m_ruler->update();
}
bool GanttChart::ChartSettingFlag() const {
    return m_settingFlag;
}
void GanttChart::setChartSettingFlag(bool on) {
    m_settingFlag = on;
    applyFont();
}
QColor GanttChart::ChartSettingColor() const {
    return m_settingColor;
}
void GanttChart::setChartSettingColor(const QColor &color) {
    m_settingColor = color;
    m_view->viewport()->update();
    m_list->update();
}
int GanttChart::ChartSettingSize() const {
    return m_settingSize;
}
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

double GanttChart::xOfPoint(qint64 point) const {
    return double(point - firstPoint()) / minutesPerPixel();
}

double GanttChart::timeX(int day, int minute) const {
    return xOfPoint(qint64(day) * kDay + minute);
}

int GanttChart::rowHeight() const {
    return m_rowHeight;
}

QGraphicsView *GanttChart::timeArea() const {
    return m_view;
}

QRectF GanttChart::barRect(int row, int bar) const {
    const Bar *b = barAt(row, bar);
    return b ? b->rect : QRectF();
}

void GanttChart::placeBar(Bar *bar, bool drawAgain) {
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
    if (bar->textAlign == 3 && !bar->text.isEmpty())
        text = QRectF(rect.right() + kCellPadding, top, textWidth(bar->text) + 2, m_rowHeight);
    QRectF bounds = rect.adjusted(-2, -2, 2, 2);
    if (!text.isEmpty())
        bounds |= text;
    if (drawAgain)
        updateBar(bar);
    bar->rect = rect;
    bar->textRect = text;
    bar->bounds = bounds;
    // A bar wholly outside the days shown is not drawn.
    bar->shown = end >= firstPoint() && start <= lastPoint();
    if (drawAgain)
        updateBar(bar);
}

const QPen &GanttChart::edgeOf(const QColor &fill) const {
    if (fill != m_edgeFill || m_edge.style() == Qt::NoPen) {
        m_edgeFill = fill;
        m_edge = QPen(fill.darker(160), 1);
    }
    return m_edge;
}

int GanttChart::textWidth(const QString &text) const {
    auto known = m_textWidths.constFind(text);
    if (known == m_textWidths.constEnd())
        known = m_textWidths.insert(text, QFontMetrics(m_scene->font()).horizontalAdvance(text));
    return *known;
}

void GanttChart::placeAllBars() {
    for (const auto &row : m_rows)
        for (const auto &bar : row->bars)
            placeBar(bar.get(), false);
    m_view->viewport()->update();
}

int GanttChart::listWidth() const {
    int width = 0;
    for (int column = 1; column <= ListColumnCount(); ++column)
        width += ListColumnWidth(column);
    return width;
}

int GanttChart::rulerHeight() const {
    return 2 * (QFontMetrics(m_ruler->font()).height() + 4);
}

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
    m_textWidths.clear();
    for (const Column &column : std::as_const(m_columns))
        column.captionRoom = -1;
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

int GanttChart::lastVisibleRow(int verticalScroll) const {
    const int bottom = verticalScroll + m_view->viewport()->height() - 1;
    return std::min(RowCount(), std::max(0, bottom / std::max(1, m_rowHeight) + 1));
}

int GanttChart::rowAtY(double sceneY) const {
    if (sceneY < 0)
        return 0;
    const int row = int(sceneY / m_rowHeight) + 1;
    return row <= RowCount() ? row : 0;
}

void GanttChart::updateRow(int row) {
    if (rowAt(row)) {
        // With the selection marks, which reach past the row.
        const double top = double(row - 1) * m_rowHeight;
        updateSceneArea(QRectF(m_scene->sceneRect().left(), top - 2, m_scene->sceneRect().width(), m_rowHeight + 4));
    }
    m_list->update();
}

void GanttChart::selectionChanged(int oldRow, int oldBar) {
    if (oldRow == m_selectedRow && oldBar == m_selectedBar)
        return;
    // A row is drawn again whole, its bars' selection marks with it.
    updateRow(oldRow);
    if (m_selectedRow != oldRow)
        updateRow(m_selectedRow);
}
