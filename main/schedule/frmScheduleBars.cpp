// The schedule window's work on its chart's bars: the entry commands and their dialogs, marking
// deleted and bringing back, a drag with the multi-move, and the right-click menu.
#include "frmSchedule.h"

#include "GanttChart.h"
#include "WindowCatalogue.h"
#include "frmScheduleEntry.h"

#include <QCheckBox>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

bool frmSchedule::selectedIsEntry() const {
    const int row = ctSchedule->SelectedRow();
    const int bar = ctSchedule->SelectedBar();
    return row != 0 && bar != 0 && !ctSchedule->RowHeading(row) && ctSchedule->BarStyle(row, bar) == 0 &&
           ScheduleRowKeyOf(ctSchedule->RowTag(row)).has_value();
}

void frmSchedule::ChartClick() {
    if (ctSchedule->SelectedRow() == 0 || ctSchedule->SelectedBar() == 0) {
        cmdEditEntry->setEnabled(false);
        cmdDeleteEntry->setEnabled(false);
    }
}

void frmSchedule::BarClick(int row, int bar) {
    Q_UNUSED(row);
    Q_UNUSED(bar);
    if (!m_editMode)
        return;
    cmdEditEntry->setEnabled(registered(QStringLiteral("frmScheduleEdit")) && selectedIsEntry());
    cmdDeleteEntry->setEnabled(selectedIsEntry());
}

void frmSchedule::RowClick(int row, int column) {
    Q_UNUSED(column);
    if (m_editMode && row != 0 && !ctSchedule->RowHeading(row))
        cmdAddEntry->setEnabled(registered(QStringLiteral("frmScheduleAdd")));
}

void frmSchedule::BarDblClick(int row, int bar) {
    Q_UNUSED(row);
    Q_UNUSED(bar);
    cmdEditEntry_Click();
}

void frmSchedule::cmdAddEntry_Click() {
    const int row = ctSchedule->SelectedRow();
    if (row == 0 || ctSchedule->RowHeading(row) || !ScheduleRowKeyOf(ctSchedule->RowTag(row)))
        return;
    if (registered(QStringLiteral("frmScheduleAdd")) && MayOpenWindow(QStringLiteral("frmScheduleAdd"))) {
        frmScheduleEntry dialog(FormMode::Add, entrySource(), this);
        if (dialog.startUp(row))
            applyEntry(dialog);
    }
}

void frmSchedule::cmdEditEntry_Click() {
    if (!selectedIsEntry() || ctSchedule->BarState(ctSchedule->SelectedRow(), ctSchedule->SelectedBar()) == 2)
        return;
    if (registered(QStringLiteral("frmScheduleEdit")) && MayOpenWindow(QStringLiteral("frmScheduleEdit"))) {
        frmScheduleEntry dialog(FormMode::Edit, entrySource(), this);
        if (dialog.startUp(ctSchedule->SelectedRow(), ctSchedule->SelectedBar()))
            applyEntry(dialog);
    }
}

ScheduleEntrySource frmSchedule::entrySource() const {
    ScheduleEntrySource source;
    source.rows = chartRows();
    source.estimateColumn = ctSchedule->ListColumnCount() > 1;
    for (int r = 1; r <= ctSchedule->RowCount(); ++r) {
        ScheduleEntrySource::RowLook look;
        look.text = ctSchedule->RowText(r);
        if (source.estimateColumn)
            look.estimate = ctSchedule->CellText(r, 2);
        for (int b = 1; b <= ctSchedule->BarCount(r); ++b) {
            look.barColors.append(ctSchedule->BarColor(r, b));
            look.barTextColors.append(ctSchedule->BarTextColor(r, b));
        }
        source.looks.append(look);
    }
    source.firstDate = ctSchedule->FirstDate();
    source.shownDateIn = m_dateIn;
    source.shownDueDate = m_dueDate;
    if (!showsJobView())
        source.order = shownOrder();
    source.zoom = zoomPosition();
    source.period = periodPosition();
    source.mayChange = m_editMode || mayEnterEdit();
    return source;
}

int frmSchedule::applyEntry(const frmScheduleEntry &dialog) {
    if (!enterEditForChange())
        return 0;
    const int row = dialog.entryRow();
    const ScheduleExtent &e = dialog.entryExtent();
    int bar = dialog.entryBar();
    if (bar == 0)
        bar = ctSchedule->AddBar(row, e.startMinute, e.endMinute, e.startDay, e.endDay);
    else
        ctSchedule->MoveBar(row, bar, e.startMinute, e.endMinute, e.startDay, e.endDay);
    ctSchedule->setBarText(row, bar, dialog.entryText());
    ctSchedule->setBarTextAlign(row, bar, dialog.entryAlign());
    ctSchedule->RefreshBar(row, bar);
    return bar;
}

void frmSchedule::markSelectedDeleted() {
    if (!selectedIsEntry() || !enterEditForChange())
        return;
    const int row = ctSchedule->SelectedRow();
    const int bar = ctSchedule->SelectedBar();
    ctSchedule->setBarState(row, bar, 2);
    ctSchedule->RefreshBar(row, bar);
    ctSchedule->setBarLocked(row, bar, true);
}

void frmSchedule::cmdDeleteEntry_Click() {
    markSelectedDeleted();
}

void frmSchedule::undoDelete() {
    if (!selectedIsEntry() || !m_editMode)
        return;
    const int row = ctSchedule->SelectedRow();
    const int bar = ctSchedule->SelectedBar();
    ctSchedule->setBarState(row, bar, 1);
    ctSchedule->setBarLocked(row, bar, false);
}

void frmSchedule::ChartKeyDown(int key, int shift) {
    Q_UNUSED(shift);
    if (key == 8 || key == 46)
        markSelectedDeleted();
}

void frmSchedule::BarDragStart(int row, int bar) {
    m_old = {ctSchedule->BarStartDay(row, bar), ctSchedule->BarStartMinute(row, bar), ctSchedule->BarEndDay(row, bar),
             ctSchedule->BarEndMinute(row, bar)};
}

void frmSchedule::BarChanged(int row, int bar, const QString &text, int startMinute, int endMinute, int startDay,
                             int endDay) {
    Q_UNUSED(text);
    Q_UNUSED(startMinute);
    Q_UNUSED(endMinute);
    Q_UNUSED(startDay);
    Q_UNUSED(endDay);
    // The dragged bar is the selection now: the entry commands follow it as after a click.
    BarClick(row, bar);
    if (row != ctSchedule->SelectedRow() || bar != ctSchedule->SelectedBar() || !selectedIsEntry() ||
        ctSchedule->BarState(row, bar) == 2)
        return;
    MultiMoveOptions options;
    options.enabled = chkMultiMove->isChecked();
    options.resize = chkMultiResize->isChecked();
    options.bySequence = optSeq->isChecked();
    for (const BarMove &move : ScheduleMultiMove(chartRows(), row, bar, m_old, options))
        ctSchedule->MoveBar(move.row, move.bar, move.extent.startMinute, move.extent.endMinute, move.extent.startDay,
                            move.extent.endDay);
}

QStringList frmSchedule::menuCaptions() const {
    QStringList captions;
    if (m_editMode) {
        if (ctSchedule->SelectedRow() != 0)
            captions << QStringLiteral("New vs. Load");
        if (ctSchedule->SelectedBar() != 0) {
            if (ctSchedule->BarState(ctSchedule->SelectedRow(), ctSchedule->SelectedBar()) != 2)
                captions << QStringLiteral("Edit vs. Load") << QStringLiteral("Delete Entry");
            else
                captions << QStringLiteral("BREAK 1") << QStringLiteral("Undo Delete");
        }
        captions << QStringLiteral("BREAK 2");
    } else {
        captions << QStringLiteral("Edit Schedule");
    }
    captions << QStringLiteral("Schedule Viewer");
    return captions;
}

void frmSchedule::ChartMouseClick(int x, int y, int button) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (button != 2)
        return;
    ctDropMenu1->clear();
    for (const QString &caption : menuCaptions()) {
        if (caption.startsWith(u"BREAK")) {
            ctDropMenu1->addSeparator();
            continue;
        }
        QAction *action = ctDropMenu1->addAction(caption);
        if (caption == u"New vs. Load")
            action->setEnabled(registered(QStringLiteral("frmScheduleAdd")));
        else if (caption == u"Edit vs. Load")
            action->setEnabled(registered(QStringLiteral("frmScheduleEdit")));
        else if (caption == u"Schedule Viewer")
            action->setEnabled(registered(QStringLiteral("frmScheduleView")));
        // The command runs once the menu has closed.
        connect(action, &QAction::triggered, this, [this, caption] {
            m_menuCaption = caption;
            tmrMenu->start();
        });
    }
    ctDropMenu1->popup(QCursor::pos());
}

void frmSchedule::tmrMenu_Timer() {
    tmrMenu->stop();
    runMenuCommand(m_menuCaption);
}

void frmSchedule::runMenuCommand(const QString &caption) {
    if (caption == u"New vs. Load")
        cmdAddEntry_Click();
    else if (caption == u"Edit vs. Load")
        cmdEditEntry_Click();
    else if (caption == u"Delete Entry")
        cmdDeleteEntry_Click();
    else if (caption == u"Undo Delete")
        undoDelete();
    else if (caption == u"Schedule Viewer")
        cmdViewer->click();
    else if (caption == u"Edit Schedule")
        cmdEdit_Click();
}
