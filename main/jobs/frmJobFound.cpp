#include "frmJobFound.h"

#include "RecordTarget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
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
                    {QStringLiteral("JobDueDate"), QStringLiteral("Due Date"), 0.2, GridType::Date}};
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

frmJobFound::frmJobFound(QWidget *parent) : PartFoundList(listSetup(), parent) {
    if (QPushButton *cancel = cancelButton()) {
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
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
    // A due date is a day: its column shows the day alone (GridType::Date).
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

void frmJobFound::moveJobWindow(qint64 jobNo) {
    if (jobNo <= 0)
        return;
    // A job the window's list does not hold (shipped, or deleted meanwhile) leaves it where it is.
    if (RecordTarget *target = AsRecordTarget(parentWidget()))
        target->goToRecord(jobNo);
    else
        GoToRecordIn(QStringLiteral("frmJob"), jobNo, parentWidget());
}
