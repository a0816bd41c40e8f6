#include "frmItemFlagged.h"

#include "FindSearch.h"
#include "FoundList.h"
#include "Grid.h"
#include "ItemOrderRules.h"
#include "ListQueryModel.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "ReportPreview.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "frmItemOrder.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("System Message");
const QString kOrderDialog = QStringLiteral("frmItemOrder");

QPushButton *button(const QString &name, const QString &text, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

frmItemFlagged::frmItemFlagged(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmItemFlagged"));
    setWindowTitle(QStringLiteral("Flagged Items"));

    Frame1 = new QGroupBox(QStringLiteral("Flagged Items"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    vaSpread1 = new Grid(Frame1);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setColumns({
        {QStringLiteral("Description"), QStringLiteral("Description"), GridType::Text, true},
        {QStringLiteral("PartNumber"), QStringLiteral("Part Number"), GridType::Text, true},
        {QStringLiteral("Manufacturer"), QStringLiteral("Manufacturer"), GridType::Text, true},
        {QStringLiteral("LocationDesc"), QStringLiteral("Location"), GridType::Text, true},
        {QStringLiteral("TypeDesc"), QStringLiteral("Type"), GridType::Text, true},
        {QStringLiteral("Quantity"), QStringLiteral("Quantity"), GridType::Text, true},
        {QStringLiteral("FlagQuantity"), QStringLiteral("Flag"), GridType::Text, true},
    });
    vaSpread1->setLocked(true);
    auto *gridLayout = new QVBoxLayout(Frame1);
    gridLayout->addWidget(vaSpread1);

    auto *fraButtons = new QWidget(this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    cmdGoto = button(QStringLiteral("cmdGoto"), QStringLiteral("&Goto"), fraButtons);
    cmdOrder = button(QStringLiteral("cmdOrder"), QStringLiteral("&Order Selected"), fraButtons);
    cmdReport = button(QStringLiteral("cmdReport"), QStringLiteral("&Report Flagged"), fraButtons);
    cmdDone = button(QStringLiteral("cmdDone"), QStringLiteral("&Done"), fraButtons);
    auto *buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {cmdGoto, cmdOrder, cmdReport, cmdDone})
        buttons->addWidget(b);

    // The list takes what the window gains; the buttons stay centred beneath it.
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1, 1);
    outer->addWidget(fraButtons, 0, Qt::AlignHCenter);

    connect(cmdGoto, &QPushButton::clicked, this, &frmItemFlagged::cmdGoto_Click);
    connect(cmdOrder, &QPushButton::clicked, this, &frmItemFlagged::cmdOrder_Click);
    connect(cmdReport, &QPushButton::clicked, this, &frmItemFlagged::cmdReport_Click);
    connect(cmdDone, &QPushButton::clicked, this, &frmItemFlagged::cmdDone_Click);
    connect(vaSpread1, &QAbstractItemView::doubleClicked, this, &frmItemFlagged::vaSpread1_DblClick);

    loadList();
}

frmItemFlagged::~frmItemFlagged() = default;

void frmItemFlagged::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Wide enough for every column of the list whole, centred in the workspace.
    OpenInWorkspace(this, QSize(820, 467));
}

void frmItemFlagged::loadList() {
    // The statement's first column is the item's ID, then the grid's columns in their order.
    QStringList fields;
    for (int c = 0; c < vaSpread1->columnCount(); ++c)
        fields << vaSpread1->column(c).name;
    ListQueryModel found;
    if (!found.setStatement(ReadyStatement{FlaggedItemsSql(), {}, int(fields.size())},
                            ListQueryModel::Loading::AtOnce)) {
        ShowMessage(found.error(), QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return;
    }
    const int rows = LoadFoundRows(vaSpread1, found, fields);
    Frame1->setTitle(FlaggedCaption(rows));
    if (rows > 0)
        vaSpread1->setCurrentCell(0, 0);
}

int frmItemFlagged::activeRow() const {
    const int row = vaSpread1->currentRow();
    return row >= 0 && row < vaSpread1->rowCount() ? row : -1;
}

bool frmItemFlagged::itemStillThere(int row) const {
    QString error;
    const std::optional<bool> there =
        RecordExists(QStringLiteral("Items"), QStringLiteral("ID"), vaSpread1->rowKey(row), &error);
    if (!there) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    if (!*there)
        ShowMessage(
            QStringLiteral("%1 was deleted since this list was read. Close the list and open it again.")
                .arg(vaSpread1->text(row, 0)),
            QMessageBox::Information, QMessageBox::Ok, kTitle);
    return *there;
}

bool frmItemFlagged::positionInventory(int row) {
    // The inventory window this list sits beside, by the lists' go-to convention: opened (for a
    // user who may) when it was closed, and moved to the item in the tree it shows.
    return OpenRecordIn(RecordOpening(kInventoryWindow, QStringLiteral("Inventory")), vaSpread1->rowKey(row),
                        this) == RecordOpened::Moved;
}

void frmItemFlagged::cmdGoto_Click() {
    const int row = activeRow();
    if (row < 0 || !itemStillThere(row))
        return;
    positionInventory(row);
}

void frmItemFlagged::vaSpread1_DblClick(const QModelIndex &index) {
    if (!index.isValid() || index.row() >= vaSpread1->rowCount() || !itemStillThere(index.row()))
        return;
    positionInventory(index.row());
}

void frmItemFlagged::cmdOrder_Click() {
    const int row = activeRow();
    if (row < 0)
        return;
    if (vaSpread1->text(row, 0).isEmpty() || vaSpread1->text(row, 1).isEmpty()) {
        ShowMessage(QStringLiteral("An Item must have both a description and a part number to be ordered."),
                    QMessageBox::Information, QMessageBox::Ok, kTitle);
        return;
    }
    if (!itemStillThere(row) || !MayOpenWindow(kOrderDialog))
        return;
    positionInventory(row);
    const qint64 missing = Shortfall(vaSpread1->value(row, 6), vaSpread1->value(row, 5));
    QPointer<frmItemFlagged> self(this);
    RunItemOrder(this, vaSpread1->rowKey(row), QString::number(missing));
    if (self)
        closeWindow();
}

void frmItemFlagged::cmdReport_Click() {
    WaitCursor wait;
    // The report's own selection decides which items it prints: the same rule as this list.
    PreviewReport(crpMain, QStringLiteral("InventoryItemFlagged.rpt"), QString(),
                  QStringLiteral("Query Results"));
}

void frmItemFlagged::cmdDone_Click() {
    closeWindow();
}

void frmItemFlagged::closeWindow() {
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}
