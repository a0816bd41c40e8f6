#include "frmEstFound.h"

#include "PickerRules.h"
#include "frmEstFind.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 120;
} // namespace

FoundListSetup frmEstFound::setup() {
    FoundListSetup list;
    list.windowName = QStringLiteral("frmEstFound");
    list.caption = QStringLiteral("Found Estimates");
    list.gridName = QStringLiteral("sprEstFound");
    list.columns = {{QStringLiteral("EstNo"), QStringLiteral("Est. #"), 0.1, GridType::Integer},
                    {QStringLiteral("CustID"), QStringLiteral("Cust. #"), 0.2, GridType::Integer},
                    {QStringLiteral("RFQNo"), QStringLiteral("RFQ #"), 0.2},
                    {QStringLiteral("PartNo"), QStringLiteral("Part #"), 0.0},
                    {QStringLiteral("EstDate"), QStringLiteral("Est. Date"), 0.2}};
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

frmEstFound::frmEstFound(QWidget *parent) : FoundList(setup(), parent) {
    m_select = findChild<QPushButton *>(QStringLiteral("cmdSelect"));
    m_cancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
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
    // Nothing is chosen until the user clicks a listed estimate.
    grid()->clearSelection();
    setSelectEnabled(false);
    FoundList::startUp();
    return true;
}

bool frmEstFound::selectEnabled() const {
    return m_select && m_select->isEnabled();
}

void frmEstFound::setSelectEnabled(bool enabled) {
    if (!m_select)
        return;
    m_select->setEnabled(enabled);
    // Select is the default and the cancel button alike, once it can be pressed.
    m_select->setDefault(enabled);
    m_select->setAutoDefault(enabled);
}

void frmEstFound::keyPressEvent(QKeyEvent *event) {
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

void frmEstFound::resizeEvent(QResizeEvent *event) {
    FoundList::resizeEvent(event);
    Form_Resize();
}

void frmEstFound::Form_Resize() {
    const int width = twips(this->width());
    const int height = twips(this->height());
    Grid *list = grid();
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

int frmEstFound::pixels(int twips) const {
    return int(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int frmEstFound::twips(int pixels) const {
    return int(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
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
