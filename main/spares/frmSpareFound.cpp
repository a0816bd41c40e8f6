#include "frmSpareFound.h"

#include "Globals.h"
#include "MessageBox.h"
#include "SpareMoveRules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 120;
constexpr int kWidthAllowance = 360;
constexpr int kHeightAllowance = 1090;
constexpr int kButtonsBelow = 220; // the buttons' top, below the grid's height
} // namespace

FindQuery SparePartQuery(const QString &pattern) {
    FindQuery query;
    query.table = QStringLiteral("SpareParts");
    query.keyField = QStringLiteral("Index");
    query.shown = {QStringLiteral("SPartNo"), QStringLiteral("SLocation"), QStringLiteral("SDate"),
                   QStringLiteral("SSpareQty"), QStringLiteral("SEmpID")};
    query.criteria = SparePartCriteria(pattern);
    query.orderBy = {QStringLiteral("Index")};
    return query;
}

FoundListSetup frmSpareFound::listSetup() {
    FoundListSetup list;
    list.windowName = QStringLiteral("frmSpareFound");
    list.caption = QStringLiteral("Spare Parts Found");
    list.gridName = QStringLiteral("sprPartFound");
    // Part # takes what the others leave (Form_Resize).
    list.columns = {{QStringLiteral("SPartNo"), QStringLiteral("Part #"), 0.0},
                    {QStringLiteral("SLocation"), QStringLiteral("Location"), 0.3},
                    {QStringLiteral("SDate"), QStringLiteral("Date"), 0.15, GridType::Date},
                    {QStringLiteral("SSpareQty"), QStringLiteral("Spare Qty"), 0.15, GridType::Integer},
                    {QStringLiteral("SEmpID"), QStringLiteral("Emp. #"), 0.15, GridType::Integer}};
    list.size = {7500, 4200};
    list.gridTopLeft = {kMargin, kMargin};
    list.gridWidthAllowance = kWidthAllowance;
    list.gridHeightAllowance = kHeightAllowance;
    list.buttonGap = 100;
    list.rowHeaderWidth = 225;
    list.emptyText = QStringLiteral("No Part Numbers Match Your Query!");
    list.emptyTitle = QStringLiteral("No Match!");
    list.emptyIcon = QMessageBox::Warning;
    return list;
}

frmSpareFound::frmSpareFound(SpareBatchChosen chosen, QWidget *parent)
    : FoundList(listSetup(), parent), m_chosen(std::move(chosen)) {
    connect(this, &FoundList::recordChosen, this, &frmSpareFound::goToBatch);
}

bool frmSpareFound::startUp(const QString &pattern) {
    if (!search(SparePartQuery(pattern)))
        return false;
    FoundList::startUp();
    return true;
}

void frmSpareFound::goToBatch(qint64 index) {
    // The list is what the table held when it was searched: the batch may have been moved or
    // deleted since, so where it is comes from the table now.
    const SparePlaceRead read = ReadSparePlace(MainDatabase(), index);
    if (!read.ok) {
        ShowMessage(read.error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    if (!read.found) {
        ShowMessage(QStringLiteral("This spare part record no longer exists. It may have been deleted on "
                                   "another workstation."),
                    QMessageBox::Information, QMessageBox::Ok, windowTitle());
        return;
    }
    if (m_chosen)
        m_chosen(read.place.custId, read.place.location, read.place.index);
}

void frmSpareFound::keyPressEvent(QKeyEvent *event) {
    // Cancel is the cancel button here: Escape presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cmdCancel_Click();
        return;
    }
    FoundList::keyPressEvent(event);
}

void frmSpareFound::resizeEvent(QResizeEvent *event) {
    FoundList::resizeEvent(event);
    Form_Resize();
}

void frmSpareFound::Form_Resize() {
    Grid *list = grid();
    const int gridWidth = std::max(0, twips(width()) - kWidthAllowance);
    const int gridHeight = std::max(0, twips(height()) - kHeightAllowance);
    // Select ends 50 left of the middle and Cancel starts 50 right of it, below the grid.
    auto *select = findChild<QPushButton *>(QStringLiteral("cmdSelect"));
    auto *cancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    const int top = pixels(gridHeight + kButtonsBelow);
    if (select && cancel) {
        select->move(width() / 2 - pixels(50) - select->width(), top);
        cancel->move(width() / 2 + pixels(50), top);
    }
    if (list->columnCount() < 5)
        return;
    const int w = std::max(0, gridWidth - 480);
    list->setColumnWidth(1, pixels(int(std::lround(w * 0.3))));
    for (int c = 2; c < 5; ++c)
        list->setColumnWidth(c, pixels(int(std::lround(w * 0.15))));
    // The part number takes what the four leave, as the grid reports their widths.
    int others = 0;
    for (int c = 1; c < 5; ++c)
        others += twips(list->columnWidth(c));
    list->setColumnWidth(0, pixels(std::max(0, w - others)));
}

int frmSpareFound::pixels(int twips) const {
    return int(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int frmSpareFound::twips(int pixels) const {
    return int(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
}
