#include "frmItemActivity.h"

#include "CodedValues.h"
#include "Globals.h"
#include "Grid.h"
#include "InventoryList.h"
#include "ItemActivityReads.h"
#include "MessageBox.h"
#include "WindowPlacement.h"
#include "ui_frmItemActivity.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>

namespace {

const QString kTitle = QStringLiteral("System Message");

QString CountCaption(int count, const QString &what) {
    return QStringLiteral("%1 %2%3 Found").arg(count).arg(what, count == 1 ? QString() : QStringLiteral("s"));
}

// Shares of the grid's width, in percent, by column; the employee takes what is left.
constexpr int kShares[] = {18, 10, 10, 27, 10};

} // namespace

frmItemActivity::frmItemActivity(const InventorySelection &selection, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmItemActivity>()), m_selection(selection) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmItemActivity"));
    // The stored IssueTo: a job, a customer or an operation number, as the type says.
    setUpGrid(ui->sprIssue, QStringLiteral("Issued To"));
    setUpGrid(ui->sprStock, QString());
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmItemActivity::cmdDelete_Click);
    connect(ui->cmdSave, &QPushButton::clicked, this, &frmItemActivity::cmdSave_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemActivity::cmdCancel_Click);
}

frmItemActivity::~frmItemActivity() = default;

Grid *frmItemActivity::issueGrid() const {
    return ui->sprIssue;
}

Grid *frmItemActivity::stockGrid() const {
    return ui->sprStock;
}

void frmItemActivity::setUpGrid(Grid *grid, const QString &numberCaption) {
    auto shown = [](const char *name, const QString &caption, GridType type) {
        GridColumn column{QLatin1String(name), caption, type, true};
        return column;
    };
    GridColumn number = shown("Number", numberCaption, GridType::Integer);
    // The stock-ins' number column (an order or a job) has no heading of its own.
    number.marker = numberCaption.isEmpty();
    grid->setColumns({shown("Date", QStringLiteral("Date"), GridType::Date),
                      shown("Type", QStringLiteral("Type"), GridType::Text), number,
                      shown("Company", QStringLiteral("Company"), GridType::Text),
                      shown("Quantity", QStringLiteral("Quantity"), GridType::Quantity),
                      shown("Employee", QStringLiteral("Employee"), GridType::Text),
                      shown("ID", QStringLiteral("ID"), GridType::Integer),
                      shown("ItemID", QStringLiteral("ItemID"), GridType::Integer)});
    grid->setColumnHidden(IdCol, true);
    grid->setColumnHidden(ItemIdCol, true);
    grid->setLocked(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->viewport()->installEventFilter(this);
    // The columns share the grid's width between them (spreadColumns): nothing lies to the right.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool frmItemActivity::startUp() {
    const std::optional<qint64> id = m_selection.rowIsItem() ? m_selection.rowId() : std::nullopt;
    if (!id) {
        ShowMessage(QStringLiteral("Please select an item."), QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    QString error;
    const std::optional<ItemEntry> item = ReadItemEntry(MainDatabase(), *id, &error);
    if (!item) {
        StockMoveOutcome gone;
        gone.result = StockMoveResult::ItemGone;
        ShowMessage(error.isEmpty() ? StockMoveMessage(gone) : error, QMessageBox::Critical, QMessageBox::Ok,
                    kTitle);
        return false;
    }
    m_itemId = *id;
    m_units = item->units;
    ui->lblItem->setText(item->description);
    ui->Label5->setText(item->partNumber);
    ui->Label7->setText(item->manufacturer);
    ui->Label11->setText(QStringLiteral("..\\") + item->location);
    ui->Label12->setText(QStringLiteral("..\\") + item->type);
    ui->Label13->setText(QuantityText(item->quantity, item->units));

    const std::optional<QList<ActivityRow>> issues = ReadItemIssues(MainDatabase(), m_itemId, &error);
    const std::optional<QList<ActivityRow>> stockIns =
        issues ? ReadItemStockIns(MainDatabase(), m_itemId, &error) : std::nullopt;
    if (!issues || !stockIns) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    fillGrid(ui->sprIssue, *issues, false);
    fillGrid(ui->sprStock, *stockIns, true);
    ui->fraIssue->setTitle(CountCaption(int(issues->size()), QStringLiteral("Issue Record")));
    ui->fraStock->setTitle(CountCaption(int(stockIns->size()), QStringLiteral("Stock Record")));
    return true;
}

void frmItemActivity::fillGrid(Grid *grid, const QList<ActivityRow> &rows, bool stockIn) {
    grid->clearRows();
    QString failure;
    for (const ActivityRow &record : rows) {
        const int row = grid->appendRow();
        grid->setRowKey(row, record.id);
        grid->setValue(row, DateCol, record.date);
        grid->setValue(row, TypeCol, record.type);
        // A manual stock-in names no order or job.
        if (!(stockIn && record.type == QLatin1String(RestockType::Manual)) && !record.number.isNull())
            grid->setValue(row, NumberCol, record.number.toLongLong());
        QString error;
        const std::optional<QString> company = ActivityCompany(MainDatabase(), record, stockIn, &error);
        if (company)
            grid->setValue(row, CompanyCol, *company);
        else if (failure.isEmpty())
            failure = error;
        grid->setValue(row, QuantityCol, record.quantity);
        grid->setValue(row, EmployeeCol, record.employeeName);
        grid->setValue(row, IdCol, record.id);
        grid->setValue(row, ItemIdCol, record.itemId);
    }
    grid->clearSelection();
    // A company that could not be read is left empty; the rows are still there to undo.
    if (!failure.isEmpty())
        ShowMessage(failure, QMessageBox::Warning, QMessageBox::Ok, kTitle);
}

int frmItemActivity::markSelected(Grid *grid, QList<qint64> &marked) {
    int count = 0;
    for (const int row : grid->selectedRows()) {
        if (grid->isRowHidden(row))
            continue;
        marked.append(grid->rowKey(row));
        grid->setRowHidden(row, true);
        ++count;
    }
    grid->clearSelection();
    return count;
}

void frmItemActivity::cmdDelete_Click() {
    const auto shownSelected = [](const Grid *grid) {
        for (const int row : grid->selectedRows())
            if (!grid->isRowHidden(row))
                return true;
        return false;
    };
    if (!shownSelected(ui->sprIssue) && !shownSelected(ui->sprStock)) {
        MessageParent parent(this);
        ShowMessage(QStringLiteral("No Records Selected!"), QMessageBox::Warning, QMessageBox::Ok, kTitle);
        return;
    }
    markSelected(ui->sprIssue, m_issues);
    markSelected(ui->sprStock, m_stockIns);
}

bool frmItemActivity::cmdSave_Click() {
    ActivityUndo undo;
    undo.issues = m_issues;
    undo.stockIns = m_stockIns;
    undo.updateQuantity = ui->chkQuantity->isChecked();
    undo.updateJob = ui->chkFixed->isChecked();
    const StockMoveOutcome outcome = UndoItemActivity(MainDatabase(), m_itemId, undo);
    if (!outcome.done()) {
        // Rolled back: the marks stay, so Save can be tried again or the window cancelled.
        MessageParent parent(this);
        ShowMessage(QStringLiteral("The activity could not be saved; nothing was changed.\n\n") +
                        StockMoveMessage(outcome),
                    QMessageBox::Critical, QMessageBox::Ok, kTitle);
        return false;
    }
    if (outcome.chargesUnknown > 0) {
        MessageParent parent(this);
        ShowMessage(UnknownChargesMessage(outcome.chargesUnknown), QMessageBox::Information, QMessageBox::Ok,
                    kTitle);
    }
    m_issues.clear();
    m_stockIns.clear();
    close();
    return true;
}

void frmItemActivity::cmdCancel_Click() {
    close();
}

QSize frmItemActivity::sizeHint() const {
    // Both grids show several rows and every column whole at first.
    return QWidget::sizeHint().expandedTo(QSize(900, 620));
}

void frmItemActivity::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        OpenInWorkspace(this, frame->sizeHint());
}

bool frmItemActivity::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize) {
        if (watched == ui->sprIssue->viewport())
            spreadColumns(ui->sprIssue);
        else if (watched == ui->sprStock->viewport())
            spreadColumns(ui->sprStock);
    }
    return QWidget::eventFilter(watched, event);
}

void frmItemActivity::spreadColumns(Grid *grid) {
    const int width = grid->viewport()->width();
    int used = 0;
    for (int c = 0; c < int(std::size(kShares)); ++c) {
        const int w = width * kShares[c] / 100;
        grid->setColumnWidth(c, w);
        used += w;
    }
    grid->setColumnWidth(EmployeeCol, qMax(40, width - used));
}
