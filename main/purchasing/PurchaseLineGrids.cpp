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

QVariantList PurchaseLineGrids::itemCells(const PurchaseLine &line) const {
    QVariantList cells = {line.itemNumber,
                          line.partNumber,
                          line.description,
                          line.manufacturer,
                          line.type,
                          line.estimate != 0 ? QVariant(line.estimate) : QVariant(),
                          line.job != 0 ? QVariant(line.job) : QVariant(),
                          line.unit,
                          UnitPriceText(line.unitPrice, CurrencySymbol),
                          line.quantity};
    // A line added since the order was loaded has received nothing yet.
    if (m_showsReceived)
        cells << (line.id != 0 ? QuantityText(line.received) : QString());
    cells << LineTotalText(line.total(), CurrencySymbol);
    return cells;
}

QVariantList PurchaseLineGrids::noteCells(const PurchaseLine &line) {
    return {line.partNumber, line.description, line.delivery, line.notes};
}

void PurchaseLineGrids::showLine(const QList<PurchaseLine> &lines, int row) const {
    const PurchaseLine &line = lines.at(row);
    for (Grid *grid : {m_items, m_notes}) {
        grid->setRowKey(row, line.id);
        grid->setRowData(row, kDeleted, line.deleted);
        grid->setRowHidden(row, line.deleted);
        grid->setValues(row, grid == m_items ? itemCells(line) : noteCells(line));
    }
}

void PurchaseLineGrids::showLines(const QList<PurchaseLine> &lines) const {
    // Each grid is filled in one go, so its view and column fitting see the rows once, complete.
    for (Grid *grid : {m_items, m_notes}) {
        grid->setRows(int(lines.size()), [&](int row, GridLoadingRow &cells) {
            const PurchaseLine &line = lines.at(row);
            cells.setKey(line.id);
            cells.setRowData(kDeleted, line.deleted);
            cells.setValues(grid == m_items ? itemCells(line) : noteCells(line));
        });
        for (int row = 0; row < lines.size(); ++row)
            grid->setRowHidden(row, lines.at(row).deleted);
    }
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
