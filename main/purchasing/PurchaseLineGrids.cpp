#include "PurchaseLineGrids.h"

#include "Globals.h"
#include "Grid.h"

#include <QHeaderView>

namespace {
// The payload of a deleted line's rows.
const QString kDeleted = QStringLiteral("deleted");

GridColumn column(const char *name, const char *caption, GridType type = GridType::Text) {
    return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
}

void setWidths(QList<GridColumn> *columns, const QList<int> &widths) {
    for (int c = 0; c < columns->size() && c < widths.size(); ++c)
        (*columns)[c].width = widths.at(c);
}
} // namespace

PurchaseLineGrids::PurchaseLineGrids(Grid *items, Grid *notes, bool showsReceived)
    : m_items(items), m_notes(notes), m_showsReceived(showsReceived) {}

void PurchaseLineGrids::setColumns(const QList<int> &itemWidths, const QList<int> &noteWidths) const {
    // Prices and totals show as the order or request prints them, with the currency symbol.
    QList<GridColumn> items = {column("ItemNumber", "Item #", GridType::Integer),
                               column("PartNumber", "Part #"),
                               column("Description", "Description"),
                               column("Manufacturer", "Manufacturer"),
                               column("Type", "Type"),
                               column("Estimate", "Estimate", GridType::Integer),
                               column("Job", "Job", GridType::Integer),
                               column("UnitOfMeasure", "Units"),
                               column("UnitPrice", "Unit Price"),
                               column("Quantity", "Qty", GridType::Integer)};
    if (m_showsReceived)
        items << column("ReceivedQuantity", "Received");
    items << column("ItemTotal", "Total");
    QList<GridColumn> notes = {column("PartNumber", "Part Number"), column("Description", "Description"),
                               column("DeliverySchedule", "Delivery Notes"),
                               column("ItemNotes", "Item Notes")};
    setWidths(&items, itemWidths);
    setWidths(&notes, noteWidths);
    m_items->setColumns(items);
    m_notes->setColumns(notes);
    for (Grid *grid : {m_items, m_notes}) {
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

void PurchaseLineGrids::showLine(const QList<PurchaseLine> &lines, int row) const {
    const PurchaseLine &line = lines.at(row);
    for (Grid *grid : {m_items, m_notes}) {
        grid->setRowKey(row, line.id);
        grid->setRowData(row, kDeleted, line.deleted);
        grid->setRowHidden(row, line.deleted);
    }
    Grid *items = m_items;
    items->setValue(row, ItemNumberCol, line.itemNumber);
    items->setValue(row, PartNumberCol, line.partNumber);
    items->setValue(row, DescriptionCol, line.description);
    items->setValue(row, ManufacturerCol, line.manufacturer);
    items->setValue(row, TypeCol, line.type);
    items->setValue(row, EstimateCol, line.estimate != 0 ? QVariant(line.estimate) : QVariant());
    items->setValue(row, JobCol, line.job != 0 ? QVariant(line.job) : QVariant());
    items->setValue(row, UnitsCol, line.unit);
    items->setValue(row, UnitPriceCol, UnitPriceText(line.unitPrice, CurrencySymbol));
    items->setValue(row, QtyCol, line.quantity);
    // A line added since the order was loaded has received nothing yet.
    if (m_showsReceived)
        items->setValue(row, receivedColumn(), line.id != 0 ? QuantityText(line.received) : QString());
    items->setValue(row, totalColumn(), LineTotalText(line.total(), CurrencySymbol));
    m_notes->setValue(row, NotePartCol, line.partNumber);
    m_notes->setValue(row, NoteDescriptionCol, line.description);
    m_notes->setValue(row, DeliveryCol, line.delivery);
    m_notes->setValue(row, ItemNotesCol, line.notes);
}

void PurchaseLineGrids::showLines(const QList<PurchaseLine> &lines) const {
    for (Grid *grid : {m_items, m_notes}) {
        grid->setUpdatesEnabled(false);
        grid->clearRows();
        grid->setRowCount(int(lines.size()));
    }
    for (int row = 0; row < lines.size(); ++row)
        showLine(lines, row);
    for (Grid *grid : {m_items, m_notes})
        grid->setUpdatesEnabled(true);
}

void PurchaseLineGrids::renumber(QList<PurchaseLine> *lines) const {
    RenumberLines(lines);
    for (int row = 0; row < lines->size(); ++row)
        m_items->setValue(row, ItemNumberCol, lines->at(row).itemNumber);
}

int PurchaseLineGrids::currentLine(const QList<PurchaseLine> &lines) const {
    const int row = m_items->currentRow();
    if (row < 0 || row >= lines.size() || lines.at(row).deleted)
        return -1;
    return row;
}

void PurchaseLineGrids::setCurrentLine(int row) const {
    m_items->setCurrentCell(row, PartNumberCol);
}

void PurchaseLineGrids::clearCurrentLine() const {
    m_items->setCurrentIndex(QModelIndex());
    m_items->clearSelection();
}

void PurchaseLineGrids::removeLine(QList<PurchaseLine> *lines, int row) const {
    (*lines)[row].deleted = true;
    showLine(*lines, row);
    renumber(lines);
    clearCurrentLine();
}
