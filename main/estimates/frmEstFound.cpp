#include "frmEstFound.h"

#include "PickerRules.h"
#include "frmEstFind.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 120;
} // namespace

FoundListSetup frmEstFound::listSetup() {
    FoundListSetup list;
    list.windowName = QStringLiteral("frmEstFound");
    list.caption = QStringLiteral("Found Estimates");
    list.gridName = QStringLiteral("sprEstFound");
    list.columns = {{QStringLiteral("EstNo"), QStringLiteral("Est. #"), 0.1, GridType::Integer},
                    {QStringLiteral("CustID"), QStringLiteral("Cust. #"), 0.2, GridType::Integer},
                    {QStringLiteral("RFQNo"), QStringLiteral("RFQ #"), 0.2},
                    {QStringLiteral("PartNo"), QStringLiteral("Part #"), 0.0},
                    {QStringLiteral("EstDate"), QStringLiteral("Est. Date"), 0.2, GridType::Date}};
    list.size = {7980, 5910};
    list.gridTopLeft = {kMargin, kMargin};
    list.gridWidthAllowance = 360;
    list.gridHeightAllowance = 1095;
    list.selectText = QStringLiteral("&Select");
    list.cancelText = QStringLiteral("Cancel");
    list.emptyText = QStringLiteral("Part(s) not found!");
    list.emptyTitle = QStringLiteral("System Message");
    list.emptyIcon = QMessageBox::Information;
    list.recordWindow = QStringLiteral("frmEstimate");
    list.missingText =
        QStringLiteral("Estimate No. %1 no longer exists. It may have been deleted on another workstation.");
    return list;
}

frmEstFound::frmEstFound(QWidget *parent) : PartFoundList(listSetup(), parent) {
    Grid *list = grid();
    connect(list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { setSelectEnabled(index.isValid()); });
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { setSelectEnabled(false); });
    // Moving through the rows with the keyboard chooses a row as a click does.
    connect(list, &Grid::currentRowChanged, this, [this](int row) {
        if (isVisible())
            setSelectEnabled(row >= 0);
    });
    setSelectEnabled(false);
}

bool frmEstFound::startUp(const QString &pattern) {
    setSelectEnabled(false);
    if (!search(EstimatePartQuery(pattern)))
        return false;
    // An estimate's date is a day: its column shows the day alone (GridType::Date).
    Grid *list = grid();
    // Nothing is chosen until the user clicks a listed estimate.
    list->clearSelection();
    setSelectEnabled(false);
    FoundList::startUp();
    return true;
}

qint64 GotoEstimatePart(QWidget *parent) {
    QString typed;
    {
        frmEstFind find(parent);
        find.startUp(QStringLiteral("Part No."), typed);
    }
    if (typed.isEmpty())
        return 0;
    frmEstFound found(parent);
    if (!found.startUp(PartPattern(typed)))
        return 0;
    return found.ChosenKey;
}
