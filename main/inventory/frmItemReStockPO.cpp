#include "frmItemReStockPO.h"

#include "ColumnShares.h"
#include "CommandFailure.h"
#include "Globals.h"
#include "Grid.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "StockInSources.h"
#include "StockInWindows.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"
#include "frmItemReStockCreate.h"
#include "frmItemReStockPOMulti.h"
#include "ui_frmItemReStockPO.h"

#include <QHeaderView>

namespace {

const QString kTitle = QStringLiteral("System Message");

// The most a "Stock" cell takes either way; a larger figure is refused as it is typed.
constexpr qint64 kMostStock = 99999999;

} // namespace

frmItemReStockPO::frmItemReStockPO(qint64 poNumber, qint64 employee, const QDate &date, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmItemReStockPO>()), m_poNumber(poNumber) {
    ui->setupUi(this);
    m_employees = new LookupList(ui->dbcEmp, {QStringLiteral("Employee")}, ActiveEmployeesQuery());
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        if (!key.isNull())
            ui->txtName->setText(QString::number(key.toLongLong()));
    });
    ui->txtName->setText(employee == 0 ? QString() : QString::number(employee));
    ui->txtDate->setDate(date);
    ui->txtDate->setMaximumDate(QDate::currentDate());

    Grid *grid = ui->vaSpread1;
    // The tick and the figure to stock are the user's; the rest is the line as read.
    const GridColumn select{QStringLiteral("Select"), QStringLiteral("Select"), GridType::Check};
    GridColumn stock{QStringLiteral("Stock"), QStringLiteral("Stock"), GridType::Integer};
    stock.minimum = -kMostStock;
    stock.maximum = kMostStock;
    auto shown = [](const char *name, const char *caption, GridType type = GridType::Text) {
        return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
    };
    grid->setColumns({select, shown("PartNumber", "Part Number"), shown("Description", "Description"), stock,
                      shown("ReceivedQuantity", "Total Received", GridType::Integer),
                      shown("Quantity", "Ordered", GridType::Integer), shown("ID", "ID", GridType::Integer)});
    grid->setColumnHidden(LineId, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // The description takes what the tick, the part number and the three figures leave.
    ShareColumnWidths(grid, {0.075, 0.15, 0, 0.075, 0.075, 0.075, 0});

    connect(ui->cmdOK, &QPushButton::clicked, this, &frmItemReStockPO::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmItemReStockPO::cmdCancel_Click);
    connect(ui->cmdSelAll, &QPushButton::clicked, this, &frmItemReStockPO::cmdSelAll_Click);
    connect(ui->cmdSelNone, &QPushButton::clicked, this, &frmItemReStockPO::cmdSelNone_Click);
}

frmItemReStockPO::~frmItemReStockPO() = default;

bool frmItemReStockPO::startUp() {
    QString error;
    bool read = false;
    {
        WaitCursor wait;
        read = m_employees->reload();
        if (!read)
            error = m_employees->lastError();
    }
    if (!read) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    // The employee handed on, or none when that one is no longer active.
    const qint64 employee = ui->txtName->text().toLongLong();
    if (!m_employees->setCurrentKey(employee)) {
        ui->dbcEmp->setCurrentIndex(-1);
        ui->txtName->clear();
    }
    if (!loadLines())
        return false;
    CentreOverMainWindow(this);
    show();
    return true;
}

bool frmItemReStockPO::loadLines() {
    QString error;
    std::optional<QList<StockableLine>> lines;
    {
        WaitCursor wait;
        lines = ReadStockableLines(MainDatabase(), m_poNumber, &error);
    }
    if (!lines) {
        ReportCommandFailure(windowTitle(), error);
        return false;
    }
    m_lines = *lines;
    Grid *grid = ui->vaSpread1;
    grid->clearRows();
    grid->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const StockableLine &line = m_lines.at(row);
        grid->setValue(row, Select, false);
        grid->setValue(row, PartNumber, line.partNumber);
        grid->setValue(row, Description, line.description);
        // What the line's receipts hold that is not on the shelf yet: the most it may stock.
        grid->setValue(row, Stock, line.unstocked);
        grid->setValue(row, TotalReceived, line.received);
        grid->setValue(row, Ordered, line.ordered);
        grid->setValue(row, LineId, line.lineId);
    }
    return true;
}

qint64 frmItemReStockPO::employeeId() const {
    return ui->dbcEmp->currentText().isEmpty() ? 0 : ui->txtName->text().toLongLong();
}

qint64 frmItemReStockPO::stockOf(int row) const {
    return ui->vaSpread1->integer(row, Stock);
}

bool frmItemReStockPO::isTicked(int row) const {
    return ui->vaSpread1->value(row, Select).toBool();
}

void frmItemReStockPO::tickAll(bool ticked) {
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        ui->vaSpread1->setValue(row, Select, ticked);
}

void frmItemReStockPO::cmdSelAll_Click() {
    tickAll(true);
}

void frmItemReStockPO::cmdSelNone_Click() {
    tickAll(false);
}

void frmItemReStockPO::cmdCancel_Click() {
    close();
}

bool frmItemReStockPO::sayRefusal(const StockMoveOutcome &outcome, int row) {
    m_refused = true;
    if (outcome.result == StockMoveResult::Failed) {
        ReportCommandFailure(windowTitle(), outcome.error);
        return false;
    }
    ShowMessage(StockMoveMessage(outcome), QMessageBox::Information, QMessageBox::Ok, kTitle);
    if (outcome.result == StockMoveResult::QuantityAboveUnstocked) {
        // The figure the line may still stock replaces the one refused.
        ui->vaSpread1->setValue(row, Stock, outcome.unstocked);
        ui->vaSpread1->setCurrentCell(row, Stock);
    }
    return true;
}

bool frmItemReStockPO::restockItem() {
    const QSqlDatabase db = MainDatabase();
    const qint64 employee = employeeId();
    const QDate date = ui->txtDate->date();
    m_refused = false;
    int handled = 0;
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row) {
        const qint64 quantity = stockOf(row);
        if (!isTicked(row) || quantity <= 0)
            continue;
        const StockableLine &line = m_lines.at(row);
        // Checked first, so no question is asked for a line that cannot be stocked.
        if (quantity > line.unstocked) {
            StockMoveOutcome refused;
            refused.result = StockMoveResult::QuantityAboveUnstocked;
            refused.unstocked = line.unstocked;
            sayRefusal(refused, row);
            continue;
        }
        QString error;
        const std::optional<QList<qint64>> items =
            ItemsMatching(db, line.partNumber, line.description, &error);
        if (!items) {
            m_refused = true;
            ReportCommandFailure(windowTitle(), error);
            break;
        }
        ui->vaSpread1->setCurrentCell(row, Stock);
        if (items->isEmpty()) {
            if (ShowMessage(line.partNumber + QStringLiteral(" is not an existing inventory item. Create?"),
                            QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                            kTitle) != QMessageBox::Ok)
                continue;
            frmItemReStockCreate create(line.lineId, quantity, employee, date, this);
            create.startUp();
            ++handled;
            continue;
        }
        qint64 itemId = items->first();
        if (items->size() > 1) {
            frmItemReStockPOMulti chooser(this);
            const std::optional<qint64> chosen = chooser.chooseItem(*items);
            // Whatever the user did in the chooser, the line counts as handled.
            ++handled;
            if (!chosen)
                continue;
            itemId = *chosen;
        }
        StockMoveOutcome outcome;
        {
            WaitCursor wait;
            outcome = StockInPOLine(db, itemId, line.lineId, employee, date, quantity);
        }
        if (!outcome.done()) {
            if (!sayRefusal(outcome, row))
                break;
            // Who stocks and when are the same for every line: no line goes through without them.
            if (outcome.result == StockMoveResult::StockingEmployeeBlank) {
                ui->dbcEmp->setFocus();
                break;
            }
            if (outcome.result == StockMoveResult::StockingDateBlank) {
                ui->txtDate->setFocus();
                break;
            }
            continue;
        }
        if (items->size() == 1)
            ++handled;
    }
    return handled > 0;
}

void frmItemReStockPO::cmdOK_Click() {
    // A figure still being typed counts, or the stocking waits until it is put right.
    if (!ui->vaSpread1->commitPending())
        return;
    // Who stocks and when are checked before any line is looked at.
    if (employeeId() == 0) {
        ShowMessage(StockMoveText(StockMoveResult::StockingEmployeeBlank), QMessageBox::NoIcon,
                    QMessageBox::Ok, kTitle);
        ui->dbcEmp->setFocus();
        return;
    }
    if (!ui->txtDate->date().isValid()) {
        ShowMessage(StockMoveText(StockMoveResult::StockingDateBlank), QMessageBox::NoIcon, QMessageBox::Ok,
                    kTitle);
        ui->txtDate->setFocus();
        return;
    }
    const bool handled = restockItem();
    if (m_refused) {
        // Some line was refused: the lines are shown again as they now stand, for another try.
        loadLines();
        return;
    }
    if (handled) {
        close();
        return;
    }
    ShowMessage(QStringLiteral("No Records Selected."), QMessageBox::NoIcon, QMessageBox::Ok,
                QStringLiteral("Nothing Selected"));
}
