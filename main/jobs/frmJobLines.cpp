// The job window's two line grids: their columns, what each row shows, inserting and removing
// operations and misc lines, and what the user types into a cell.
#include "frmJob.h"

#include "Globals.h"
#include "Grid.h"
#include "JobGridRules.h"
#include "MessageBox.h"
#include "OperationLines.h"
#include "ui_frmJob.h"

#include <QHeaderView>

#include <algorithm>
#include <utility>

void frmJob::setUpGrids() {
    Grid *oper = ui->sprOper;
    QList<GridColumn> operColumns(9);
    operColumns[OperSeqCol] = {QStringLiteral("SeqNo"), QStringLiteral("Seq"), GridType::Integer, true, 30};
    operColumns[OperDescCol] = {QStringLiteral("Description"), QStringLiteral("Description"), GridType::Text,
                                true};
    // The note and status pictures, the kind letter and the unit are narrow marks without a caption.
    operColumns[OperNoteCol] = {QStringLiteral("Note"), QString(), GridType::Picture, true};
    operColumns[OperKindCol] = {QStringLiteral("Kind"), QString(), GridType::Text, true};
    operColumns[OperStatusCol] = {QStringLiteral("Status"), QString(), GridType::Picture, true};
    // Hours of an in-house operation, the amount of a contractor's: never below zero.
    operColumns[OperTimeCol] = {QStringLiteral("TimeAmount"), QStringLiteral("Time\\Amt"), GridType::Money};
    operColumns[OperTimeCol].allowNegative = false;
    operColumns[OperUnitCol] = {QStringLiteral("Unit"), QString(), GridType::Text, true};
    for (int marker : {OperNoteCol, OperKindCol, OperStatusCol, OperUnitCol})
        operColumns[marker].marker = true;
    operColumns[OperEstimatedCol] = {QStringLiteral("Estimated"), QStringLiteral("Estimated"),
                                     GridType::Hours};
    operColumns[OperEstimatedCol].allowNegative = false;
    operColumns[OperRateCol] = {QStringLiteral("Rate"), QStringLiteral("Rate Inhouse"), GridType::Money};
    operColumns[OperRateCol].allowNegative = false;
    oper->setColumns(operColumns);

    Grid *misc = ui->sprMisc;
    QList<GridColumn> miscColumns(6);
    miscColumns[MiscNumberCol] = {QStringLiteral("Line"), QString(), GridType::Integer, true, 30};
    miscColumns[MiscNumberCol].marker = true; // the line's number, as a row header has it
    miscColumns[MiscDescCol] = {QStringLiteral("Description"), QStringLiteral("Description"), GridType::Text,
                                true};
    miscColumns[MiscUnitCol] = {QStringLiteral("Unit"), QStringLiteral("Unit"), GridType::Text, false, 60};
    miscColumns[MiscUnitCol].maxLength = 10;
    // A unit price keeps the four decimals an amount is stored with.
    miscColumns[MiscPriceCol] = {QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money,
                                 false, 80};
    miscColumns[MiscPriceCol].decimals = 4;
    miscColumns[MiscPriceCol].allowNegative = false;
    // Whole numbers from 0; nine digits at most.
    miscColumns[MiscQtyCol] = {QStringLiteral("Quantity"), QStringLiteral("Qty"), GridType::Integer, false,
                               50};
    miscColumns[MiscQtyCol].minimum = 0;
    miscColumns[MiscQtyCol].maximum = 999'999'999;
    miscColumns[MiscTotalCol] = {QStringLiteral("Total"), QStringLiteral("Total"), GridType::Money, true, 80};
    misc->setColumns(miscColumns);

    for (Grid *grid : {oper, misc}) {
        // The grids number their rows in a column of their own.
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Enter ends the edit and goes on down the column, as in a spreadsheet.
        grid->setEnterMove(Grid::EnterMove::Down);
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    connect(oper, &Grid::cellChanged, this, [this](int row, int column, const QVariant &oldValue) {
        operCellChanged(row, column, oldValue);
    });
    connect(misc, &Grid::cellChanged, this, [this](int row, int column, const QVariant &oldValue) {
        miscCellChanged(row, column, oldValue);
    });
}

bool frmJob::operCellEditable(int row, int column) const {
    if (row < 0 || row >= m_opers.size())
        return false;
    OperationCellState state;
    state.showMoney = showsMoney();
    state.inhouse = m_opers.at(row).inhouse();
    state.oneRate = m_oneRate;
    // A job's in-house hours come from its time records.
    state.hoursLogged = true;
    state.estimateFixed = ui->lblEstno->text().toLongLong() > 0;
    return OperationCellEditable(OperColumnCell(column), state);
}

void frmJob::fillOperGrid() {
    // The grid is filled in one go, so its view and column fitting see the rows once, complete.
    ui->sprOper->setRows(static_cast<int>(m_opers.size()), [this](int row, GridLoadingRow &cells) {
        cells.setKey(m_opers.at(row).id);
        cells.setValues(operCells(row));
    });
    applyLineLocks();
    updateRemoveButtons();
}

void frmJob::fillMiscGrid() {
    ui->sprMisc->setRows(static_cast<int>(m_misc.size()), [this](int row, GridLoadingRow &cells) {
        cells.setKey(m_misc.at(row).itemNo);
        cells.setValues(miscCells(row));
    });
    applyLineLocks();
    updateRemoveButtons();
}

void frmJob::showOperRow(int row) {
    ui->sprOper->setRowKey(row, m_opers.at(row).id);
    ui->sprOper->setValues(row, operCells(row));
}

void frmJob::showMiscRow(int row) {
    ui->sprMisc->setRowKey(row, m_misc.at(row).itemNo);
    ui->sprMisc->setValues(row, miscCells(row));
}

QVariantList frmJob::operCells(int row) const {
    const JobOperRow &oper = m_opers.at(row);
    const bool inhouse = oper.inhouse();
    // Contractor amounts and every rate are money; without the right their cells stay empty.
    const bool amountShown = inhouse || showsMoney();
    const GridPictureKind status = oper.inProgress() ? GridPictureKind::InProgress : GridPictureKind::Stopped;
    QVariantList cells(OperRateCol + 1);
    cells[OperSeqCol] = row + 1;
    cells[OperDescCol] = oper.description;
    cells[OperNoteCol] = oper.note.isEmpty() ? QVariant() : QVariant::fromValue(GridPicture(GridPictureKind::Note));
    cells[OperKindCol] = inhouse ? QStringLiteral("I") : QStringLiteral("O");
    cells[OperStatusCol] = QVariant::fromValue(GridPicture(status));
    cells[OperTimeCol] = amountShown ? QVariant::fromValue(Money::fromDouble(oper.timeAmount)) : QVariant();
    cells[OperUnitCol] = amountShown ? oper.unitText(CurrencySymbol) : QString();
    cells[OperEstimatedCol] = amountShown ? QVariant(oper.estimated) : QVariant();
    cells[OperRateCol] = showsMoney() ? QVariant::fromValue(oper.rate) : QVariant();
    return cells;
}

QVariantList frmJob::miscCells(int row) const {
    const JobMiscRow &line = m_misc.at(row);
    QVariantList cells(MiscTotalCol + 1);
    cells[MiscNumberCol] = row + 1;
    cells[MiscDescCol] = line.description;
    cells[MiscUnitCol] = line.unit;
    cells[MiscPriceCol] = showsMoney() ? QVariant::fromValue(line.unitPrice) : QVariant();
    cells[MiscQtyCol] = line.quantity;
    cells[MiscTotalCol] = showsMoney() ? QVariant::fromValue(line.cost) : QVariant();
    return cells;
}

void frmJob::numberRows(Grid *grid) {
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setValue(row, 0, row + 1);
}

void frmJob::updateRemoveButtons() {
    ui->cmdOper_1->setEnabled(!m_opers.isEmpty());
    ui->cmdMisc_1->setEnabled(!m_misc.isEmpty());
}

void frmJob::setOperRows(const QList<JobOperRow> &rows) {
    m_opers = rows;
    fillOperGrid();
}

QStringList frmJob::pickerExcludedItems() const {
    return MiscItemNumbers(m_misc);
}

void frmJob::pickerItemsChosen(const PickedItems &items) {
    m_pickedItems = items;
}

QStringList frmJob::pickerExcludedOperations() const {
    return OperNumbers(m_opers);
}

void frmJob::pickerOperationChosen(const PickedOperation &operation) {
    m_pickedOperation = operation;
}

void frmJob::insertOperation() {
    const PickedOperation picked = pickOperation ? pickOperation(OperNumbers(m_opers)) : PickedOperation{};
    if (picked.operNo == 0)
        return;
    for (const JobOperRow &held : std::as_const(m_opers))
        if (held.operNo == picked.operNo)
            return; // an operation is on a job once
    JobOperRow row;
    row.operNo = picked.operNo;
    row.description = picked.description;
    row.operType = picked.operType.trimmed().isEmpty() ? QStringLiteral("O") : picked.operType.trimmed();
    row.rate = picked.rate;
    // The note goes with the row and is written by the save; an empty catalogue note is no note.
    if (picked.defaultNotes)
        row.note = CatalogueOperNote(MainDatabase(), picked.operNo);
    Grid *grid = ui->sprOper;
    grid->commitPending();
    const int position = insertLines(grid, picked.before);
    m_opers.insert(position, row);
    showOperRow(position);
    numberRows(grid);
    applyLineLocks();
    grid->setCurrentCell(position, OperDescCol);
    computeJobTotals();
    markDirty();
}

void frmJob::removeOperation() {
    Grid *grid = ui->sprOper;
    const int row = grid->currentRow();
    if (row < 0 || row >= m_opers.size())
        return;
    const JobOperRow &oper = m_opers.at(row);
    if (mode() == FormMode::Edit && HasTimeRecords(MainDatabase(), currentKey(), oper.operNo)) {
        ShowMessage(OperHasTimeRecordsMessage(), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("Delete"));
        return;
    }
    if (!removeLine(grid, row, DeleteOperationQuestion(oper.description)))
        return;
    // Its note goes with the row; its schedule bars are dropped by the save.
    m_opers.removeAt(row);
    numberRows(grid);
    if (!m_opers.isEmpty())
        grid->setCurrentCell(std::min(row, static_cast<int>(m_opers.size()) - 1), OperDescCol);
    computeJobTotals();
}

void frmJob::insertMiscLines() {
    const PickedItems picked = pickItems ? pickItems(MiscItemNumbers(m_misc)) : PickedItems{};
    QList<JobMiscRow> lines;
    for (const JobMiscRow &line :
         NewMiscLines(picked.itemNos, picked.descriptions, picked.units, picked.unitPrices)) {
        const auto held = [&line](const JobMiscRow &other) { return other.itemNo == line.itemNo; };
        // An item is on a job once.
        if (std::none_of(m_misc.cbegin(), m_misc.cend(), held) &&
            std::none_of(lines.cbegin(), lines.cend(), held))
            lines.append(line);
    }
    if (lines.isEmpty())
        return;
    Grid *grid = ui->sprMisc;
    grid->commitPending();
    const int position = insertLines(grid, picked.before, static_cast<int>(lines.size()));
    for (int k = 0; k < lines.size(); ++k) {
        m_misc.insert(position + k, lines.at(k));
        showMiscRow(position + k);
    }
    numberRows(grid);
    applyLineLocks();
    grid->setCurrentCell(position, MiscDescCol);
    computeJobTotals();
    markDirty();
}

void frmJob::removeMiscLine() {
    Grid *grid = ui->sprMisc;
    const int row = grid->currentRow();
    if (row < 0 || row >= m_misc.size())
        return;
    if (!removeLine(grid, row, DeleteItemQuestion(m_misc.at(row).description)))
        return;
    m_misc.removeAt(row);
    numberRows(grid);
    if (!m_misc.isEmpty())
        grid->setCurrentCell(std::min(row, static_cast<int>(m_misc.size()) - 1), MiscDescCol);
    computeJobTotals();
}

void frmJob::operCellChanged(int row, int column, const QVariant &oldValue) {
    if (mode() == FormMode::Browse || row < 0 || row >= m_opers.size())
        return;
    JobOperRow &oper = m_opers[row];
    Grid *grid = ui->sprOper;
    // More than the row's kind takes (hours in-house, an amount outside) is refused: the cell
    // shows what it held.
    const Money most = OperCellMaximum(oper.inhouse());
    switch (column) {
    case OperTimeCol:
        if (grid->money(row, column) > most) {
            grid->setValue(row, column, oldValue);
            return;
        }
        oper.timeAmount = grid->money(row, column).toDouble();
        grid->setValue(row, column, QVariant::fromValue(Money::fromDouble(oper.timeAmount)));
        break;
    case OperEstimatedCol:
        if (grid->hours(row, column) > most.toDouble()) {
            grid->setValue(row, column, oldValue);
            return;
        }
        oper.estimated = grid->hours(row, column);
        grid->setValue(row, column, oper.estimated);
        break;
    case OperRateCol:
        if (grid->money(row, column) > most) {
            grid->setValue(row, column, oldValue);
            return;
        }
        oper.rate = grid->money(row, column);
        grid->setValue(row, column, QVariant::fromValue(oper.rate));
        break;
    default:
        return;
    }
    computeJobTotals();
}

void frmJob::miscCellChanged(int row, int column, const QVariant &oldValue) {
    if (mode() == FormMode::Browse || row < 0 || row >= m_misc.size())
        return;
    JobMiscRow &line = m_misc[row];
    Grid *grid = ui->sprMisc;
    if (column == MiscUnitCol) {
        line.unit = grid->text(row, column);
        return;
    }
    FixedCostFigures figures{line.unitPrice, double(line.quantity), line.cost};
    switch (TypeFixedCostFigure(*grid, row, column, MiscPriceCol, MiscQtyCol, &figures, MiscPriceMaximum())) {
    case FixedCostTyping::Other:
        return;
    case FixedCostTyping::TotalTooLarge:
        ShowMessage(FixedCostTooLargeMessage(), QMessageBox::Warning);
        [[fallthrough]];
    case FixedCostTyping::PriceTooHigh:
        // The line keeps what it had.
        grid->setValue(row, column, oldValue);
        return;
    case FixedCostTyping::Changed:
        break;
    }
    line.unitPrice = figures.unitPrice;
    line.quantity = qint64(figures.quantity);
    line.cost = figures.total;
    showMiscRow(row);
    computeJobTotals();
}
