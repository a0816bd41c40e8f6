// The chart's mouse and keys: which bar and which of its grips a press finds, dragging (snapped to
// the ruler's ticks, scrolling on at the edges), release, double-click, cancel, and the key codes
// and buttons the schedule windows are told.
#include "GanttChart.h"
#include "GanttParts.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace gantt;

namespace {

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
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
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

} // namespace

// ---- Mouse and keys --------------------------------------------------------------------------

GanttChart::Bar *GanttChart::topBarAt(const QPointF &scenePos) const {
    const Row *row = rowAt(rowAtY(scenePos.y()));
    if (!row)
        return nullptr;
    // The topmost as drawn: the plain bars above those of a style, later bars above earlier ones.
    for (const bool styled : {false, true})
        for (auto bar = row->bars.rbegin(); bar != row->bars.rend(); ++bar)
            if ((*bar)->shown && ((*bar)->style != 0) == styled && (*bar)->rect.contains(scenePos))
                return bar->get();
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

void GanttChart::dragAt(const QPoint &viewportPos, Qt::KeyboardModifiers modifiers) {
    m_dragViewPos = viewportPos;
    m_dragModifiers = modifiers;
    dragTo(m_view->mapToScene(viewportPos), modifiers);
    if (autoScrollDirection() == 0)
        m_autoScroll->stop();
    else if (!m_autoScroll->isActive())
        m_autoScroll->start();
}

int GanttChart::autoScrollDirection() const {
    if (!m_press.active || !m_press.dragging || m_press.cancelled || m_press.generation != m_generation)
        return 0;
    const QScrollBar *bar = m_view->horizontalScrollBar();
    if (m_dragViewPos.x() < kAutoScrollEdge && bar->value() > bar->minimum())
        return -1;
    if (m_dragViewPos.x() >= m_view->viewport()->width() - kAutoScrollEdge && bar->value() < bar->maximum())
        return 1;
    return 0;
}

// One step of a drag held at an edge: the time scrolls on under the still mouse, and the bar
// follows the mouse onto the time now under it.
void GanttChart::autoScrollStep() {
    const int direction = autoScrollDirection();
    if (direction == 0) {
        m_autoScroll->stop();
        return;
    }
    QScrollBar *bar = m_view->horizontalScrollBar();
    bar->setValue(bar->value() + direction * kAutoScrollStep);
    dragTo(m_view->mapToScene(m_dragViewPos), m_dragModifiers);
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
    m_autoScroll->stop();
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
    m_autoScroll->stop();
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
