#include "frmItemReStockPOMulti.h"

#include "ColumnShares.h"
#include "CommandFailure.h"
#include "Globals.h"
#include "Grid.h"
#include "InventoryList.h"
#include "MessageBox.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "ui_frmItemReStockPOMulti.h"

#include <cmath>

namespace {

const QString kTitle = QStringLiteral("System Message");

// The list's columns: the item's ID first, hidden.
enum { IdCol, DescriptionCol, PartCol, ManufacturerCol, LocationCol, TypeCol, QuantityCol };

// A stored quantity as a figure: whole where it is whole, nothing where there is none.
QString QuantityFigure(const QVariant &quantity) {
    if (quantity.isNull() || !quantity.isValid())
        return QString();
    const double value = quantity.toDouble();
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

frmItemReStockPOMulti::frmItemReStockPOMulti(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemReStockPOMulti>()) {
    ui->setupUi(this);
    auto column = [](const char *name, const char *caption, GridType type = GridType::Text) {
        return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
    };
    Grid *grid = ui->sprItem;
    grid->setColumns({column("ID", "ID", GridType::Integer), column("Description", "Description"),
                      column("PartNumber", "Part Number"), column("Manufacturer", "Manufacturer"),
                      column("Location", "Location"), column("Type", "Type"),
                      column("Quantity", "Quantity")});
    grid->setColumnHidden(IdCol, true);
    grid->setLocked(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    ShareColumnWidths(grid, {0, 0, 0.15, 0.15, 0.20, 0.15, 0.10});
    connect(grid, &QAbstractItemView::doubleClicked, this, &frmItemReStockPOMulti::cmdSelect_Click);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmItemReStockPOMulti::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemReStockPOMulti::cmdCancel_Click);
}

frmItemReStockPOMulti::~frmItemReStockPOMulti() = default;

QString frmItemReStockPOMulti::FoundCaption(int count) {
    return QStringLiteral("%1 Item%2 Found").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString frmItemReStockPOMulti::ChooseQuestion() {
    return QStringLiteral(
        "Multiple Inventory items were found matching the partnumber and description. Click OK to select "
        "from a list or click CANCEL to move to the next item on the PO.");
}

bool frmItemReStockPOMulti::loadItems(const QList<qint64> &items) {
    Grid *grid = ui->sprItem;
    grid->clearRows();
    QString error;
    WaitCursor wait;
    for (qint64 id : items) {
        const std::optional<ItemEntry> item = ReadItemEntry(MainDatabase(), id, &error);
        if (!item) {
            if (!error.isEmpty()) {
                wait.restore();
                ReportCommandFailure(windowTitle(), error);
                return false;
            }
            // Gone meanwhile, or without its type or location folder: nothing to stock into.
            continue;
        }
        const int row = grid->appendRow();
        grid->setRowKey(row, item->id);
        grid->setValue(row, IdCol, item->id);
        grid->setValue(row, DescriptionCol, item->description);
        grid->setValue(row, PartCol, item->partNumber);
        grid->setValue(row, ManufacturerCol, item->manufacturer);
        grid->setValue(row, LocationCol, item->location);
        grid->setValue(row, TypeCol, item->type);
        grid->setValue(row, QuantityCol, QuantityFigure(item->quantity));
    }
    ui->fraMain->setTitle(FoundCaption(grid->rowCount()));
    return true;
}

std::optional<qint64> frmItemReStockPOMulti::chooseItem(const QList<qint64> &items) {
    m_chosen.reset();
    if (ShowMessage(ChooseQuestion(), QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel, kTitle) !=
        QMessageBox::Ok)
        return std::nullopt;
    if (!loadItems(items))
        return std::nullopt;
    CentreOverMainWindow(this);
    exec();
    return m_chosen;
}

bool frmItemReStockPOMulti::startUp(const ReceivedLine &line, const QList<qint64> &items) {
    const std::optional<qint64> chosen = chooseItem(items);
    if (!chosen)
        return false;
    WaitCursor wait;
    const StockMoveOutcome outcome = StockReceiptInto(MainDatabase(), *chosen, line);
    wait.restore();
    if (outcome.result == StockMoveResult::Failed) {
        ReportCommandFailure(windowTitle(), outcome.error);
        return false;
    }
    if (!outcome.done()) {
        ShowMessage(StockMoveMessage(outcome), QMessageBox::Information, QMessageBox::Ok, kTitle);
        return false;
    }
    return true;
}

void frmItemReStockPOMulti::cmdSelect_Click() {
    const QList<int> rows = ui->sprItem->selectedRows();
    if (rows.isEmpty())
        return;
    m_chosen = ui->sprItem->rowKey(rows.first());
    accept();
}

void frmItemReStockPOMulti::cmdCancel_Click() {
    m_chosen.reset();
    reject();
}
