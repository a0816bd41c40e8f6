#include "frmJobFound.h"

#include "RecordTarget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 120;
} // namespace

FindQuery JobPartQuery(const QString &pattern, bool activeOnly) {
    FindQuery query;
    query.table = QStringLiteral("Job");
    query.keyField = QStringLiteral("JobNo");
    query.shown = {QStringLiteral("JobNo"), QStringLiteral("CustID"), QStringLiteral("PONo"),
                   QStringLiteral("PartNo"), QStringLiteral("JobDueDate")};
    const QString part = QStringLiteral("Job.PartNo");
    const QString shipped = QStringLiteral("Job.Shipped");
    query.criteria = Criteria({part, shipped});
    query.criteria.add(part, CriteriaOperator::Like, CriteriaValue::text(pattern));
    if (activeOnly)
        query.criteria.add(shipped, CriteriaOperator::Equal, CriteriaValue::whole(0));
    query.orderBy = {QStringLiteral("JobNo")};
    return query;
}

FoundListSetup frmJobFound::listSetup() {
    FoundListSetup list;
    list.windowName = QStringLiteral("frmJobFound");
    list.caption = QStringLiteral("Found Jobs");
    list.gridName = QStringLiteral("sprJobFound");
    list.columns = {{QStringLiteral("JobNo"), QStringLiteral("Job #"), 0.1, GridType::Integer},
                    {QStringLiteral("CustID"), QStringLiteral("Customer"), 0.2, GridType::Integer},
                    {QStringLiteral("PONo"), QStringLiteral("PO #"), 0.2},
                    {QStringLiteral("PartNo"), QStringLiteral("Part #"), 0.0},
                    {QStringLiteral("JobDueDate"), QStringLiteral("Due Date"), 0.2}};
    list.size = {8000, 3000};
    list.gridTopLeft = {kMargin, kMargin};
    list.gridWidthAllowance = 360;
    list.gridHeightAllowance = 1095;
    list.selectText = QStringLiteral("&Select");
    list.cancelText = QStringLiteral("Cancel");
    list.emptyText = QStringLiteral("Part(s) not found!");
    list.emptyTitle = QString(); // the program's title
    list.emptyIcon = QMessageBox::Information;
    return list;
}

frmJobFound::frmJobFound(QWidget *parent) : FoundList(listSetup(), parent) {
    m_select = findChild<QPushButton *>(QStringLiteral("cmdSelect"));
    m_cancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    if (m_cancel) {
        m_cancel->setAutoDefault(false);
        m_cancel->setDefault(false);
    }
    Timer1.setSingleShot(true);
    Timer1.setInterval(kFollowDelay);
    connect(&Timer1, &QTimer::timeout, this, &frmJobFound::Timer1_Timer);
    connect(this, &FoundList::recordChosen, this, &frmJobFound::moveJobWindow);
    setSelectEnabled(false);
}

bool frmJobFound::startUp(const QString &pattern, bool activeOnly) {
    setSelectEnabled(false);
    Timer1.stop();
    Grid *list = grid();
    if (list->selectionModel())
        disconnect(list->selectionModel(), nullptr, this, nullptr);
    if (!search(JobPartQuery(pattern, activeOnly)))
        return false;
    // A due date is a day: its time of day (always midnight) is left out.
    for (int row = 0; row < list->rowCount(); ++row)
        list->setValue(row, 4, list->text(row, 4).left(10));
    // No cell is active until the user moves to one, so that the first click on any row counts
    // as a move.
    list->clearSelection();
    list->selectionModel()->clearCurrentIndex();
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current != previous)
                    Timer1.start();
            });
    FoundList::startUp();
    Timer1.stop();
    return true;
}

void frmJobFound::Timer1_Timer() {
    Timer1.stop();
    const int row = grid()->currentRow();
    setSelectEnabled(row >= 0 && row < grid()->rowCount());
    if (selectEnabled())
        moveJobWindow(grid()->rowKey(row));
}

bool frmJobFound::selectEnabled() const {
    return m_select && m_select->isEnabled();
}

void frmJobFound::setSelectEnabled(bool enabled) {
    if (!m_select)
        return;
    m_select->setEnabled(enabled);
    // Select is the default and the cancel button alike, once it can be pressed.
    m_select->setDefault(enabled);
    m_select->setAutoDefault(enabled);
}

void frmJobFound::moveJobWindow(qint64 jobNo) {
    if (jobNo <= 0)
        return;
    // A job the window's list does not hold (shipped, or deleted meanwhile) leaves it where it is.
    if (RecordTarget *target = AsRecordTarget(parentWidget()))
        target->goToRecord(jobNo);
    else
        GoToRecordIn(QStringLiteral("frmJob"), jobNo, parentWidget());
}

void frmJobFound::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            if (selectEnabled())
                cmdSelect_Click();
            return;
        }
    }
    FoundList::keyPressEvent(event);
}

void frmJobFound::resizeEvent(QResizeEvent *event) {
    FoundList::resizeEvent(event);
    Form_Resize();
}

void frmJobFound::Form_Resize() {
    const int width = twips(this->width());
    const int height = twips(this->height());
    Grid *list = grid();
    // A window made smaller than its margins keeps an empty grid rather than a negative one.
    const int gridWidth = std::max(0, width - 360);
    const int gridHeight = std::max(0, height - 735 - 360);
    list->setGeometry(pixels(kMargin), pixels(kMargin), pixels(gridWidth), pixels(gridHeight));

    // The two buttons as one centred group, 120 below the grid.
    if (m_select && m_cancel) {
        const int gap = pixels(120);
        const int groupWidth = m_select->width() + gap + m_cancel->width();
        const int left = (this->width() - groupWidth) / 2;
        const int top = pixels(kMargin + gridHeight + kMargin);
        m_select->move(left, top);
        m_cancel->move(left + m_select->width() + gap, top);
    }

    if (list->columnCount() < 5)
        return;
    const int w = std::max(0, gridWidth - 480);
    list->setColumnWidth(0, pixels(int(std::lround(w * 0.1))));
    list->setColumnWidth(1, pixels(int(std::lround(w * 0.2))));
    list->setColumnWidth(2, pixels(int(std::lround(w * 0.2))));
    list->setColumnWidth(4, pixels(int(std::lround(w * 0.2))));
    // The part number takes what the others leave, as the grid reports their widths.
    const int others = twips(list->columnWidth(0)) + twips(list->columnWidth(1)) +
                       twips(list->columnWidth(2)) + twips(list->columnWidth(4));
    list->setColumnWidth(3, pixels(std::max(0, w - others - 90)));
}

int frmJobFound::pixels(int twips) const {
    return int(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int frmJobFound::twips(int pixels) const {
    return int(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
}
