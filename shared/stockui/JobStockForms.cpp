#include "JobStockForms.h"

#include "Grid.h"
#include "ItemForm.h"
#include "ItemRecords.h"
#include "MessageBox.h"
#include "MoneyEdit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

void SetUpJobStockGrid(Grid *grid) {
    // Only for picking a row: every column is as read.
    auto shown = [](const char *name, const char *caption, GridType type = GridType::Text) {
        return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
    };
    grid->setColumns({shown("ID", "", GridType::Integer), shown("Description", "Description"),
                      shown("PartNumber", "Part Number"), shown("Type", "Type"),
                      shown("Location", "Location"), shown("Quantity", "Quantity", GridType::Integer)});
    grid->setColumnHidden(JobStockItemId, true);
    grid->setLocked(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(JobStockDescription, QHeaderView::Stretch);
}

void ShowJobStockItems(Grid *grid, const QList<JobStockItem> &items) {
    grid->clearRows();
    grid->setRowCount(int(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        const JobStockItem &item = items.at(row);
        grid->setValue(row, JobStockItemId, item.id);
        grid->setValue(row, JobStockDescription, item.description);
        grid->setValue(row, JobStockPartNumber, item.partNumber);
        grid->setValue(row, JobStockType, QStringLiteral("..\\") + item.type);
        grid->setValue(row, JobStockLocation, QStringLiteral("..\\") + item.location);
        grid->setValue(row, JobStockQuantity, item.quantity);
    }
    // No item is picked for the user.
    grid->clearSelection();
    grid->setCurrentCell(-1, -1);
}

std::optional<qint64> PickedJobStockItem(const Grid *grid) {
    const QList<int> picked = grid->selectedRows();
    if (picked.isEmpty())
        return std::nullopt;
    return grid->integer(picked.first(), JobStockItemId);
}

void FillItemFromJob(ItemForm &form, const QString &description, const QString &partNumber, const Money &price,
                     qint64 quantity, bool descriptionLocked, bool partNumberLocked) {
    const ItemFormControls &m = form.controls();
    m.txtDescription->setText(description);
    m.txtDescription->setReadOnly(descriptionLocked);
    m.txtPartNumber->setText(partNumber);
    m.txtPartNumber->setReadOnly(partNumberLocked);
    m.fpCost->setValue(price);
    m.fpQuantity->setValue(int(qBound<qint64>(0, quantity, kMaxItemQuantity)));
    form.showUnits(QString());
    form.showMinimumQuantity(0);
    form.setType(QString(), 0);
    form.setLocation(QString(), 0);
    m.txtType->clear();
    m.txtLocation->clear();
    m.cmdTreeType->setEnabled(true);
    m.cmdTreeLoc->setEnabled(true);
}

std::optional<NewItemFixedCost> AskNewItemFixedCost(const QSqlDatabase &db, const QString &description,
                                                    bool ticked, QString *error) {
    if (!ticked)
        return NewItemFixedCost::None;
    const std::optional<qint64> existing = FixedCostItemCount(db, description, error);
    if (!existing)
        return std::nullopt;
    if (*existing == 0)
        return NewItemFixedCost::AddIfMissing;
    return ShowMessage(FixedCostOverwriteQuestion(), QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No,
                       QStringLiteral("System Message")) == QMessageBox::Yes
               ? NewItemFixedCost::Overwrite
               : NewItemFixedCost::None;
}
