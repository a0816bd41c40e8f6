#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPen>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "KeptTexts.h"

#include <memory>
#include <vector>

class QGraphicsView;
class QPainter;
class QPrinter;
class QTimer;
class GanttList;
class GanttRuler;
class GanttScene;
class GanttView;

// The gantt chart of the schedule windows: a list of rows at the left (list columns that stay in
// place when the time scrolls), a time ruler over the right part, and under the ruler the rows'
// bars on a QGraphicsView. The list and the bars share one vertical scroll.
//
// Rows and bars count from 1. A row's bars are numbered in the order they were added; deleting one
// moves the later ones down, and BarToFront makes a bar its row's last (drawn above the others). A
// moment is a day (QDate::toJulianDay()) and a minute of that day; a bar runs from its start moment
// to its end moment. Writing a start minute outside 0 to 1439, or an end minute outside 0 to 1440,
// carries it into the next or previous days, so (13, -780) reads back as (12, 660) and an end of
// (6, 1740) as (7, 300); an end minute of 1440 stays on its day.
//
// The members carry the names the schedule windows use (a getter of the name, a setter set<Name>);
// reading a row or bar that does not exist gives an empty value and writing one changes nothing.
// Every change shows at once; RefreshBar and RefreshChart are there for callers that ask for it.
//
// The time scale: RulerDivision 0 divides the ruler into hours, 1 into days, 2 into weeks (from
// Monday); each division is DivisionWidth pixels wide and split into DivisionParts ticks. The time
// area runs from FirstDate at 00:00 to the end of LastDate; bars outside it are cut off there.
//
// The mouse, any button: a press selects the bar under it (or its row alone, SelectedBar 0) and
// sends BarMouseDown (bar 0 when none is under it); the release sends BarMouseUp, then BarClick
// (on a bar) or RowClick (row, list column, 0 in the time area), then ChartClick, then
// ChartMouseClick (x, y, button: 1 left, 2 right, 4 middle). A press inside an unlocked bar that
// moves 3 pixels drags the bar in time; within 4 pixels of either end it moves that end alone.
// BarDragStart and BarChangeStart come when the drag begins, before anything changes; the bar
// follows the mouse with the moved edge on the nearest tick (Shift: the nearest minute), inside the
// time area, and never shorter than one tick; Esc puts it back and sends nothing more. On release
// the chart takes the new extent and sends BarChanged, then BarMouseUp and ChartClick. While a
// drag holds the mouse near the left or right edge of the time area (or beyond it), the time
// scrolls at a steady pace and the bar goes on following the mouse; the drop is where the bar was
// last shown. An end
// dropped on midnight is kept as minute 1440 of the day before. A locked chart, row or bar is never
// dragged; its clicks and events come as usual.
//
// Keys send ChartKeyDown (key code as the schedule windows know them: 8 Backspace, 46 Delete,
// 13 Enter, 27 Esc, 37 to 40 the arrows, 65 to 90 the letters; shift 1, ctrl 2, alt 4 added).
// The user's scrolling sends ChartScroll (1 when the time scrolled, else 0; the last row in view; 1
// when the rows did not scroll, else 0); the chart's own scrolling (ShowRow, GoToDate, new rows)
// sends nothing.
//
// The rows, bars and settings are kept in GanttChart.cpp, drawn in GanttPaint.cpp, and the mouse
// and keys are read in GanttInput.cpp; the scene, its view and the other parts are in GanttParts.
// The bars are no items of the scene: the scene draws them over its background from the rows, the
// rows and bars in view alone, so that a chart of twenty thousand bars costs no object of its own a
// bar to make, to walk at each paint or to take away.
class GanttChart : public QWidget {
    Q_OBJECT
public:
    explicit GanttChart(QWidget *parent = nullptr);
    ~GanttChart() override;

    // ---- Operations --------------------------------------------------------------------------

    // Every row and bar gone, the selection with them; list columns, styles and settings stay.
    void Clear();
    // A new last row; ";" splits the text into list cells. Its number.
    int AddRow(const QString &text);
    // New last rows, one for each text as AddRow adds it, the chart laid out once for them all. The
    // number of the first; 0 when there are none.
    int AddRows(const QStringList &texts);
    // A new last bar of the row, with the chart's defaults (empty tag and text, plain style, state
    // 1, unlocked); its number in the row, 0 when there is no such row.
    int AddBar(int row, int startMinute, int endMinute, int startDay, int endDay);
    void DeleteBar(int row, int bar);
    void MoveBar(int row, int bar, int startMinute, int endMinute, int startDay, int endDay);
    // The bar becomes its row's last, drawn above the others.
    void BarToFront(int row, int bar);
    // The lowest-numbered bar of row2, other than (row, bar) itself, that shares more than an
    // instant with (row, bar): bars that only touch do not overlap. 0 when none.
    int FindOverlappingBar(int row, int bar, int row2) const;
    void RefreshBar(int row, int bar);
    // Scrolls the row into view.
    void ShowRow(int row);
    // Scrolls the time so that the moment stands at the left edge.
    void GoToDate(int day, int minute);
    void RefreshChart(bool all = true);
    // A style for bars: fill opacity in percent and a fill pattern (0 solid, 1 dense dots, 2 and 3
    // diagonal lines, 4 grid, 5 diagonal grid, 6 horizontal, 7 vertical lines). Its number, from 1.
    // A bar of a style spans its whole row beneath the plain bars, in the style's colours.
    int AddStyle(int opacityPercent, int pattern);
    QColor StyleColor(int style) const;
    void setStyleColor(int style, const QColor &color);
    QColor StyleEdgeColor(int style) const;
    void setStyleEdgeColor(int style, const QColor &color);

    // ---- The chart ---------------------------------------------------------------------------

    int RowCount() const;
    int BarCount(int row) const;
    int FirstDate() const;
    void setFirstDate(int day);
    int LastDate() const;
    void setLastDate(int day);
    // The selection (0: none); a press sets it.
    int SelectedRow() const;
    void setSelectedRow(int row);
    int SelectedBar() const;
    void setSelectedBar(int bar);
    // The row with the focus mark; a press sets it too.
    int CurrentRow() const;
    void setCurrentRow(int row);
    bool ChartLocked() const;
    void setChartLocked(bool locked);

    // ---- Rows --------------------------------------------------------------------------------

    // The row's text as added: its cells joined by ";". Setting it splits it again.
    QString RowText(int row) const;
    void setRowText(int row, const QString &text);
    // List cells count from 1.
    QString CellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    // A heading row's list text is bold.
    bool RowHeading(int row) const;
    void setRowHeading(int row, bool heading);
    bool RowLocked(int row) const;
    void setRowLocked(int row, bool locked);
    // Tints the row across the list and the time area; an invalid colour takes the tint off.
    QColor RowColor(int row) const;
    void setRowColor(int row, const QColor &color);
    // The row's key for its caller; empty until set.
    QString RowTag(int row) const;
    void setRowTag(int row, const QString &tag);

    // ---- Bars --------------------------------------------------------------------------------

    int BarStartDay(int row, int bar) const;
    void setBarStartDay(int row, int bar, int day);
    int BarEndDay(int row, int bar) const;
    void setBarEndDay(int row, int bar, int day);
    int BarStartMinute(int row, int bar) const;
    void setBarStartMinute(int row, int bar, int minute);
    int BarEndMinute(int row, int bar) const;
    void setBarEndMinute(int row, int bar, int minute);
    QString BarText(int row, int bar) const;
    void setBarText(int row, int bar, const QString &text);
    // 0 left, 1 right, 2 centred inside the bar; 3 after the bar.
    int BarTextAlign(int row, int bar) const;
    void setBarTextAlign(int row, int bar, int align);
    QString BarTag(int row, int bar) const;
    void setBarTag(int row, int bar, const QString &tag);
    QColor BarColor(int row, int bar) const;
    void setBarColor(int row, int bar, const QColor &color);
    QColor BarTextColor(int row, int bar) const;
    void setBarTextColor(int row, int bar, const QColor &color);
    // 0 plain, else a style of AddStyle.
    int BarStyle(int row, int bar) const;
    void setBarStyle(int row, int bar, int style);
    // 1 normal; 2 hatched over (a deleted entry); 3 and 4 with a dark stripe (finished).
    int BarState(int row, int bar) const;
    void setBarState(int row, int bar, int state);
    bool BarLocked(int row, int bar) const;
    void setBarLocked(int row, int bar, bool locked);

    // ---- List columns ------------------------------------------------------------------------

    // A new last column; its number. Widths are pixels, never narrower than the caption.
    int AddListColumn(const QString &caption, int width);
    void RemoveListColumn(int column);
    int ListColumnCount() const;
    int ListColumnWidth(int column) const;
    void setListColumnWidth(int column, int width);
    // 0 left, 1 right, 2 centre: of the column's cells, and of its caption.
    int ListColumnAlign(int column) const;
    void setListColumnAlign(int column, int align);
    int ListColumnHeaderAlign(int column) const;
    void setListColumnHeaderAlign(int column, int align);

    // ---- The ruler ---------------------------------------------------------------------------

    int RulerDivision() const;
    void setRulerDivision(int division);
    int DivisionWidth() const;
    void setDivisionWidth(int width);
    int DivisionParts() const;
    void setDivisionParts(int parts);
    // Kept for the windows, which set them with the zoom and the period.
    int PeriodScale() const;
    void setPeriodScale(int scale);
    int ZoomScale() const;
    void setZoomScale(int scale);
    // The pattern of the ruler's date captions: D the weekday, M the month, n the day, Y the year,
    // anything else as it stands ("D, M n, Y" gives "Mon, Mar 3, 2025").
    QString RulerDateFormat() const;
    void setRulerDateFormat(const QString &format);
    QString AmText() const;
    void setAmText(const QString &text);
    QString PmText() const;
    void setPmText(const QString &text);
    // The hours ruler captions each hour when A is on, on a 12-hour clock with AmText or PmText
    // after it when B is on too, else on a 24-hour clock.
    bool HourLabelOptionA() const;
    void setHourLabelOptionA(bool on);
    bool HourLabelOptionB() const;
    void setHourLabelOptionB(bool on);
    // While the flag is on, the chart's background is ChartSettingColor and its text
    // ChartSettingSize points.
    bool ChartSettingFlag() const;
    void setChartSettingFlag(bool on);
    QColor ChartSettingColor() const;
    void setChartSettingColor(const QColor &color);
    int ChartSettingSize() const;
    void setChartSettingSize(int points);

    // ---- Output ------------------------------------------------------------------------------

    // The whole chart on pages: tiles of the time area and the rows, each page with the list cells
    // of its rows and the ruler of its time.
    void print(QPrinter &printer);
    // The whole chart (list, ruler, every row over the whole time area) into target, scaled to fit.
    void render(QPainter &painter, const QRectF &target);
    using QWidget::render;

    // ---- For the windows' code and tests -----------------------------------------------------

    // A ruler caption of the date in the pattern (see RulerDateFormat).
    static QString DateCaption(const QDate &date, const QString &format, const QLocale &locale = QLocale());
    // Where a moment lies across the time area, in pixels from FirstDate's midnight.
    double timeX(int day, int minute) const;
    // The bar's rectangle in the time area's scene; empty when there is no such bar.
    QRectF barRect(int row, int bar) const;
    // The minutes a drag snaps to without Shift.
    int tickMinutes() const;
    // Where the ruler marks the parts of its divisions between fromX and toX of the time area (in
    // pixels from FirstDate's midnight, as timeX), in order; none at or after the end of LastDate.
    QList<double> rulerTicks(double fromX, double toX) const;
    int rowHeight() const;
    QGraphicsView *timeArea() const;

signals:
    void ChartClick();
    void RowClick(int row, int column);
    void BarClick(int row, int bar);
    void BarDblClick(int row, int bar);
    void BarMouseDown(int row, int bar);
    void BarMouseUp(int row, int bar);
    void ChartKeyDown(int key, int shift);
    void ChartMouseClick(int x, int y, int button);
    void ChartScroll(int horizontal, int row, int verticalUnchanged);
    void BarDragStart(int row, int bar);
    void BarChangeStart(int row, int bar);
    void BarChanged(int row, int bar, const QString &text, int startMinute, int endMinute, int startDay,
                    int endDay);

protected:
    void changeEvent(QEvent *event) override;

private:
    friend class GanttList;
    friend class GanttListHeader;
    friend class GanttRuler;
    friend class GanttScene;
    friend class GanttView;

    struct Row;
    struct Bar {
        Row *row = nullptr;
        qint64 start = 0; // day x 1440 + minute
        int endDay = 0;   // the end as written: minute 1440 stays on its day
        int endMinute = 0;
        QString text;
        int textAlign = 0;
        QString tag;
        QColor color;
        QColor textColor;
        int style = 0;
        int state = 1;
        bool locked = false;
        // Where it is drawn in the time area's scene (placeBar): the bar, the text written after
        // it, and all it covers with its selection marks; whether it is drawn at all.
        QRectF rect;
        QRectF textRect;
        QRectF bounds;
        bool shown = false;
        qint64 end() const { return qint64(endDay) * 1440 + endMinute; }
    };
    struct Row {
        int number = 0;
        QString text;
        QStringList cells;
        bool heading = false;
        bool locked = false;
        QColor color;
        QString tag;
        std::vector<std::unique_ptr<Bar>> bars;
    };
    struct Column {
        QString caption;
        int width = 0;
        int align = 0;
        int headerAlign = 0;
        // The caption's room in the list's font, measured once (-1 until then; a new font measures
        // it again): every row's paint and every added row ask for the columns' widths.
        mutable int captionRoom = -1;
    };
    struct Style {
        int opacity = 100;
        int pattern = 0;
        QColor color{Qt::gray};
        QColor edge{Qt::darkGray};
    };
    // A press on the time area, and the drag it may become.
    enum class Grip { None, Move, Start, End };
    struct Press {
        bool active = false;
        Qt::MouseButton button = Qt::NoButton;
        int row = 0;
        int bar = 0;
        Bar *target = nullptr;
        Grip grip = Grip::None;
        int column = 0; // the list column pressed; 0 in the time area
        QPointF scenePos;
        bool dragging = false;
        bool cancelled = false;
        qint64 start = 0; // the extent while it is dragged
        qint64 end = 0;
        quint64 generation = 0;
    };

    Row *rowAt(int row) const;
    Bar *barAt(int row, int bar) const;
    int barNumber(const Bar *bar) const;
    // Works out where the bar is drawn; unless told otherwise, has where it was and where it is now
    // drawn again.
    void placeBar(Bar *bar, bool drawAgain = true);
    // Has that part of the time area's scene drawn again.
    void updateSceneArea(const QRectF &sceneRect);
    void updateBar(const Bar *bar);
    void placeAllBars();
    void setBarStart(Bar *bar, qint64 day, qint64 minute);
    void setBarEnd(Bar *bar, qint64 day, qint64 minute);
    void structureChanged();
    void sizeChanged();
    void applyFont();
    QColor background() const;
    double minutesPerPixel() const;
    qint64 firstPoint() const { return qint64(m_firstDate) * 1440; }
    qint64 lastPoint() const;
    double xOfPoint(qint64 point) const;
    int textWidth(const QString &text) const;
    int listWidth() const;
    int rulerHeight() const;
    // The last row in view with the rows scrolled by that many pixels.
    int lastVisibleRow(int verticalScroll) const;
    int rowAtY(double sceneY) const;

    // Mouse and keys, from the time area and the list.
    void pressAt(Qt::MouseButton button, const QPointF &scenePos, int listColumn);
    // A drag's mouse at that point of the time area's viewport: the bar follows it, and the time
    // scrolls while it is near an edge.
    void dragAt(const QPoint &viewportPos, Qt::KeyboardModifiers modifiers);
    void dragTo(const QPointF &scenePos, Qt::KeyboardModifiers modifiers);
    // -1 (towards earlier times), 1 (later) or 0: where a drag held at the edge scrolls.
    int autoScrollDirection() const;
    void autoScrollStep();
    void releaseAt(Qt::MouseButton button, const QPoint &chartPos);
    void doubleClickAt(const QPointF &scenePos);
    bool cancelDrag();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void hoverAt(const QPointF &scenePos);
    Bar *topBarAt(const QPointF &scenePos) const;
    Grip gripOf(const Bar *bar, const QPointF &scenePos) const;
    void selectionChanged(int oldRow, int oldBar);
    void updateRow(int row);

    // Drawing shared by the screen, render and print.
    void paintTimeBackground(QPainter &painter, const QRectF &sceneRect) const;
    // The bars over the background: of the rows that part of the scene crosses, those it meets.
    void paintBars(QPainter &painter, const QRectF &sceneRect) const;
    void paintBar(QPainter &painter, const Bar &bar) const;
    // The ruler with its left edge at originX of the time area, drawn from fromX to toX.
    void paintRuler(QPainter &painter, double originX, double fromX, double toX) const;
    void paintListHeader(QPainter &painter) const;
    void paintListRows(QPainter &painter, int firstRow, int lastRow, double topY) const;
    void paintTile(QPainter &painter, const QRectF &sceneTile, int firstRow, int lastRow) const;

    std::vector<std::unique_ptr<Row>> m_rows;
    QList<Column> m_columns;
    QList<Style> m_styles;
    int m_firstDate = 0;
    int m_lastDate = 0;
    int m_selectedRow = 0;
    int m_selectedBar = 0;
    int m_currentRow = 0;
    bool m_chartLocked = false;
    int m_rulerDivision = 1;
    int m_divisionWidth = 60;
    int m_divisionParts = 4;
    int m_periodScale = 10;
    int m_zoomScale = 6;
    QString m_rulerDateFormat = QStringLiteral("M Y");
    QString m_amText = QStringLiteral("AM");
    QString m_pmText = QStringLiteral("PM");
    bool m_hourLabelA = true;
    bool m_hourLabelB = true;
    bool m_settingFlag = false;
    QColor m_settingColor{Qt::white};
    int m_settingSize = 0;
    quint64 m_generation = 0; // counts changes of rows and bars, so a press outlives none
    int m_rowHeight = 20;
    // The widths of the bar texts written after their bars, in the scene's font, by text: the
    // windows give many bars the same few texts, and a text is measured once, not at each change of
    // its bar.
    mutable QHash<QString, int> m_textWidths;
    // The list's and the bars' texts as drawn, kept between paints.
    mutable KeptTexts m_texts;
    // The pen of the edge drawn around the fill last asked for: most bars share a fill, and the
    // darker shade takes a conversion to HSV and back.
    mutable QColor m_edgeFill;
    mutable QPen m_edge{Qt::NoPen};
    const QPen &edgeOf(const QColor &fill) const;
    Press m_press;
    // A drag near an edge: the mouse where it was last seen in the viewport, and the timer whose
    // ticks scroll the time a step each.
    QPoint m_dragViewPos;
    Qt::KeyboardModifiers m_dragModifiers;
    QTimer *m_autoScroll = nullptr;

    GanttScene *m_scene = nullptr;
    GanttView *m_view = nullptr;
    GanttRuler *m_ruler = nullptr;
    GanttList *m_list = nullptr;
    QWidget *m_listHeader = nullptr;
};
