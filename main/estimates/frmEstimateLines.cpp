// The estimate window's two line grids: their columns, what each row shows, inserting and
// removing operations and fixed costs, and what the user types into a cell.
#include "frmEstimate.h"

#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "Globals.h"
#include "Grid.h"
#include "MessageBox.h"
#include "OperationLines.h"
#include "WindowCatalogue.h"
#include "frmEstOperNote.h"
#include "frmInsItem.h"
#include "frmInsOper.h"
#include "ui_frmEstimate.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

namespace {
// The operation grid's columns.
enum OperColumn { OperDescription, OperNote, OperKind, OperTimeAmount, OperUnit, OperRate };
// The fixed-cost grid's columns.
enum MiscColumn { MiscDescription, MiscUnit, MiscUnitPrice, MiscQuantity, MiscTotal };

// The most hours an in-house operation and the largest amount a contractor row may carry.
const Money kMaxHours = Money::fromUnits(99'999'900);
const Money kMaxAmount = Money::fromUnits(9'999'999'900);
} // namespace

void frmEstimate::setUpGrids() {
    Grid *oper = ui->sprOper;
    QList<GridColumn> operColumns(6);
    operColumns[OperDescription] = {QStringLiteral("Description"), QStringLiteral("Description"),
                                    GridType::Text, true, 220};
    // The note picture and the kind letter are narrow marks without a caption.
    operColumns[OperNote] = {QStringLiteral("Note"), QString(), GridType::Picture, true};
    operColumns[OperNote].marker = true;
    operColumns[OperKind] = {QStringLiteral("Kind"), QString(), GridType::Text, true};
    operColumns[OperKind].marker = true;
    operColumns[OperTimeAmount] = {QStringLiteral("TimeAmount"), QStringLiteral("Time\\Amt"), GridType::Money,
                                   false, 80};
    operColumns[OperTimeAmount].allowNegative = false;
    operColumns[OperUnit] = {QStringLiteral("Unit"), QStringLiteral("Hrs\\") + CurrencySymbol, GridType::Text,
                             true, 50};
    operColumns[OperRate] = {QStringLiteral("Rate"), QStringLiteral("Rate Inhouse"), GridType::Money, false,
                             90};
    operColumns[OperRate].allowNegative = false;
    oper->setColumns(operColumns);
    // Enter commits the cell and goes on to the next line, as a list of figures is typed.
    oper->setEnterMove(Grid::EnterMove::Down);
    oper->horizontalHeader()->setSectionResizeMode(OperDescription, QHeaderView::Stretch);
    connect(oper, &Grid::cellChanged, this, [this](int row, int column) { operCellChanged(row, column); });
    oper->viewport()->installEventFilter(this);

    Grid *misc = ui->sprMisc;
    QList<GridColumn> miscColumns(5);
    miscColumns[MiscDescription] = {QStringLiteral("Description"), QStringLiteral("Description"),
                                    GridType::Text, true, 160};
    miscColumns[MiscUnit] = {QStringLiteral("Unit"), QStringLiteral("Unit"), GridType::Text, false, 56};
    miscColumns[MiscUnit].maxLength = 10;
    miscColumns[MiscUnitPrice] = {QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money,
                                  false, 80};
    miscColumns[MiscUnitPrice].decimals = 4;
    miscColumns[MiscQuantity] = {QStringLiteral("Quantity"), QStringLiteral("Qty"), GridType::Hours, false,
                                 60};
    miscColumns[MiscTotal] = {QStringLiteral("Total"), QStringLiteral("Total"), GridType::Money, true, 80};
    misc->setColumns(miscColumns);
    misc->setEnterMove(Grid::EnterMove::Down);
    misc->horizontalHeader()->setSectionResizeMode(MiscDescription, QHeaderView::Stretch);
    connect(misc, &Grid::cellChanged, this, [this](int row, int column) { miscCellChanged(row, column); });

    // The base locks both by the mode; the operation cells open by the rule the job window shares.
    // A fixed-cost line opens every cell its columns allow: without the money right it is not shown.
    addLineGrid({oper, [this](int row, int column) { return operCellEditable(row, column); }});
    addLineGrid({misc, {}});
}

bool frmEstimate::operCellEditable(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_est.operations.size()))
        return false;
    OperationCellState state;
    state.showMoney = showsMoney();
    state.inhouse = m_est.operations[row].isInHouse();
    state.oneRate = m_est.oneShopRate;
    // An estimate's hours are what the estimator types; nothing is logged against it.
    state.hoursLogged = false;
    const OperationCell cell = column == OperTimeAmount ? OperationCell::TimeAmount
                               : column == OperRate     ? OperationCell::Rate
                                                        : OperationCell::Other;
    return OperationCellEditable(cell, state);
}


void frmEstimate::showOperations() {
    // The grid is filled in one go, so its view and column fitting see the rows once, complete.
    ui->sprOper->setRows(static_cast<int>(m_est.operations.size()), [this](int row, GridLoadingRow &cells) {
        cells.setKey(m_est.operations[row].id);
        cells.setValues(operationCells(row));
    });
    applyLineLocks();
}

void frmEstimate::showOperationRow(int row) {
    ui->sprOper->setRowKey(row, m_est.operations[row].id);
    ui->sprOper->setValues(row, operationCells(row));
}

QVariantList frmEstimate::operationCells(int row) const {
    const EstimateOperation &op = m_est.operations[row];
    const bool inHouse = op.isInHouse();
    // A contractor's amount and the rates are money: those without the right get empty cells.
    const bool amountShown = inHouse || showsMoney();
    QVariantList cells(OperRate + 1);
    cells[OperDescription] = op.description;
    cells[OperNote] = noteMarker(row);
    cells[OperKind] = inHouse ? QStringLiteral("I") : QStringLiteral("O");
    cells[OperTimeAmount] = amountShown ? QVariant::fromValue(op.timeAmount) : QVariant();
    cells[OperUnit] = amountShown ? op.unitText(CurrencySymbol) : QString();
    cells[OperRate] = showsMoney() ? QVariant::fromValue(op.rate) : QVariant();
    return cells;
}

QVariant frmEstimate::noteMarker(int row) const {
    const bool note = row < static_cast<int>(m_est.operations.size()) && m_est.operations[row].hasNote();
    return note ? QVariant::fromValue(GridPicture(GridPictureKind::Note)) : QVariant();
}

void frmEstimate::setNoteMarker(int row) {
    ui->sprOper->setValue(row, OperNote, noteMarker(row));
}

void frmEstimate::showFixedCosts() {
    ui->sprMisc->setRows(static_cast<int>(m_est.fixedCosts.size()), [this](int row, GridLoadingRow &cells) {
        cells.setKey(m_est.fixedCosts[row].itemNo);
        cells.setValues(fixedCostCells(row));
    });
}

void frmEstimate::showFixedCostRow(int row) {
    ui->sprMisc->setRowKey(row, m_est.fixedCosts[row].itemNo);
    ui->sprMisc->setValues(row, fixedCostCells(row));
}

QVariantList frmEstimate::fixedCostCells(int row) const {
    const EstimateFixedCost &line = m_est.fixedCosts[row];
    QVariantList cells(MiscTotal + 1);
    cells[MiscDescription] = line.description;
    cells[MiscUnit] = line.unitOfMeasure;
    cells[MiscQuantity] = line.quantity;
    cells[MiscUnitPrice] = showsMoney() ? QVariant::fromValue(line.unitPrice) : QVariant();
    cells[MiscTotal] = showsMoney() ? QVariant::fromValue(line.costAmount) : QVariant();
    return cells;
}


void frmEstimate::operCellChanged(int row, int column) {
    if (m_showing || mode() == FormMode::Browse || !showsMoney() || row < 0 ||
        row >= static_cast<int>(m_est.operations.size()))
        return;
    EstimateOperation &op = m_est.operations[row];
    const Money typed = ui->sprOper->money(row, column);
    const Money most = op.isInHouse() ? kMaxHours : kMaxAmount;
    if (column == OperTimeAmount) {
        if (typed > most) {
            ui->sprOper->setValue(row, column, op.timeAmount);
            return;
        }
        op.timeAmount = typed;
    } else if (column == OperRate && !m_est.oneShopRate) {
        if (typed > kMaxAmount) {
            ui->sprOper->setValue(row, column, op.rate);
            return;
        }
        op.rate = typed;
    } else {
        return;
    }
    markDirty();
    reprice();
}

void frmEstimate::miscCellChanged(int row, int column) {
    if (m_showing || mode() == FormMode::Browse || row < 0 ||
        row >= static_cast<int>(m_est.fixedCosts.size()))
        return;
    EstimateFixedCost &line = m_est.fixedCosts[row];
    Grid *misc = ui->sprMisc;
    if (column == MiscUnit) {
        line.unitOfMeasure = misc->text(row, column);
        markDirty();
        return;
    }
    FixedCostFigures figures{line.unitPrice, line.quantity, line.costAmount};
    switch (TypeFixedCostFigure(*misc, row, column, MiscUnitPrice, MiscQuantity, &figures)) {
    case FixedCostTyping::Other:
        return;
    case FixedCostTyping::TotalTooLarge:
    case FixedCostTyping::PriceTooHigh:
        // Beyond what an amount can hold: the line keeps what it had.
        ShowMessage(FixedCostTooLargeMessage(), QMessageBox::Warning);
        showFixedCostRow(row);
        return;
    case FixedCostTyping::Changed:
        break;
    }
    line.unitPrice = figures.unitPrice;
    line.quantity = figures.quantity;
    line.costAmount = figures.total;
    misc->setValue(row, MiscTotal, showsMoney() ? QVariant::fromValue(line.costAmount) : QVariant());
    markDirty();
    reprice();
}


void frmEstimate::setOneRateChoice(bool oneRate) {
    m_est.oneShopRate = oneRate;
    ShowRateChoice(ui->cmdOperRate_0, ui->cmdOperRate_1, oneRate);
    // One rate for all: the operations' own rates are neither shown nor typed.
    ui->sprOper->setColumnHidden(OperRate, oneRate);
    applyLineLocks();
}


// ----- Rows -----

void frmEstimate::insertOperation(int position, const EstimateOperation &operation) {
    if (mode() == FormMode::Browse)
        return;
    commitTyping();
    const int at = m_est.insertOperation(position, operation);
    ui->sprOper->insertRow(at);
    showOperationRow(at);
    applyLineLocks();
    ui->cmdOper_1->setEnabled(m_est.hasOperations());
    markDirty();
    computeEstimateTotals();
}

void frmEstimate::insertFixedCosts(int position, const std::vector<EstimateFixedCost> &lines) {
    if (mode() == FormMode::Browse || lines.empty())
        return;
    commitTyping();
    // Rows go in beside the others, which keep their keys and whether they are stored.
    const int at = m_est.insertFixedCosts(position, lines);
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        ui->sprMisc->insertRow(at + k);
        showFixedCostRow(at + k);
    }
    applyLineLocks();
    ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
    markDirty();
    computeEstimateTotals();
}

void frmEstimate::setOperationNote(int row, const QString &note) {
    if (mode() == FormMode::Browse || row < 0 || row >= static_cast<int>(m_est.operations.size()))
        return;
    m_est.operations[row].note = note;
    setNoteMarker(row);
    markDirty();
}

void frmEstimate::cmdOper_Click(int index) {
    if (mode() == FormMode::Browse)
        return;
    if (index == 0) {
        if (MayOpenWindow(QStringLiteral("frmInsOper"))) {
            frmInsOper picker(this);
            picker.ExcludeOper = m_est.operationNumbers();
            picker.startUp();
            if (picker.SelOperNo != 0) {
                EstimateOperation op;
                op.operNo = picker.SelOperNo;
                op.description = picker.SelDescription;
                op.operType = picker.SelOperType;
                op.rate = picker.SelOperShopRate;
                if (picker.defaultNotes)
                    op.note = DefaultOperationNote(MainDatabase(), op.operNo);
                insertOperation(lineInsertPosition(ui->sprOper, picker.BeforeFlag), op);
            }
        }
        ui->cmdOper_1->setEnabled(m_est.hasOperations());
        return;
    }
    const int row = std::max(0, ui->sprOper->currentRow());
    if (!m_est.hasOperations() || row >= static_cast<int>(m_est.operations.size())) {
        ui->cmdOper_1->setEnabled(m_est.hasOperations());
        return;
    }
    if (removeLine(ui->sprOper, row, DeleteOperationQuestion(m_est.operations[row].description))) {
        // The operation's note goes with it.
        m_est.removeOperation(row);
        computeEstimateTotals();
    }
    ui->cmdOper_1->setEnabled(m_est.hasOperations());
}

void frmEstimate::cmdMisc_Click(int index) {
    if (mode() == FormMode::Browse)
        return;
    if (index == 0) {
        if (MayOpenWindow(QStringLiteral("frmInsItem"))) {
            frmInsItem picker(this);
            picker.ExcludeItem = m_est.itemNumbers();
            picker.load();
            if (picker.OkToShow) {
                picker.startUp();
                std::vector<EstimateFixedCost> lines;
                for (int k = 0; k < picker.SelItemNo.size(); ++k) {
                    EstimateFixedCost line;
                    line.itemNo = picker.SelItemNo.value(k);
                    line.description = picker.SelDescription.value(k);
                    line.unitOfMeasure = picker.SelUnit.value(k);
                    line.unitPrice = picker.SelUnitprice.value(k);
                    lines.push_back(line);
                }
                insertFixedCosts(lineInsertPosition(ui->sprMisc, picker.BeforeFlag), lines);
            }
        }
        ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
        return;
    }
    const int row = std::max(0, ui->sprMisc->currentRow());
    if (!m_est.hasFixedCosts() || row >= static_cast<int>(m_est.fixedCosts.size())) {
        ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
        return;
    }
    if (removeLine(ui->sprMisc, row, DeleteItemQuestion(m_est.fixedCosts[row].description))) {
        m_est.removeFixedCost(row);
        computeEstimateTotals();
    }
    ui->cmdMisc_1->setEnabled(m_est.hasFixedCosts());
}

void frmEstimate::editOperationNote(int row) {
    if (row < 0 || row >= static_cast<int>(m_est.operations.size()))
        return;
    if (!MayOpenWindow(QStringLiteral("frmEstOperNote")))
        return;
    const EstimateOperation &op = m_est.operations[row];
    frmEstOperNote editor(this);
    if (editor.startUp(mode(), ui->lblEstno->text(), row + 1, op.description, op.note))
        setOperationNote(row, editor.OperNotes);
}

bool frmEstimate::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->sprOper->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = ui->sprOper->indexAt(at);
        if (index.isValid() && index.column() == OperNote) {
            editOperationNote(index.row());
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}
