#include "ReceivingWindows.h"

#include "DateEdit.h"
#include "Globals.h"
#include "Grid.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "PurchaseOrderRules.h"
#include "SetupGuidance.h"
#include "Statements.h"
#include "WindowCatalogue.h"
#include "frmItemReStockPOMulti.h"
#include "frmPOItemRestock.h"
#include "ui_frmPOaddRec.h"
#include "ui_frmRecHistory.h"

#include <QHeaderView>
#include <QSqlQuery>

namespace {
// The receiving grid's columns.
enum { SelectCol, StockCol, PartCol, DescriptionCol, ReceiveCol, TotalCol, OrderedCol, IdCol };

void showNotice(ActiveChange change) {
    if (change != ActiveChange::None)
        ShowMessage(ActiveNoticeText(change), QMessageBox::Information, QMessageBox::Ok, kActiveNoticeTitle);
}
} // namespace

// ----- The received history -----

frmRecHistory::frmRecHistory(qint64 poNumber, const QString &orderTitle, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRecHistory>()), m_poNumber(poNumber) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmRecHistory"));
    ui->fraHistory->setTitle(
        QStringLiteral("Received History for PO Number %1, %2").arg(m_poNumber).arg(orderTitle));
    auto column = [](const char *name, const char *caption, GridType type = GridType::Text) {
        return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
    };
    ui->sprRec->setColumns({column("PartNumber", "Part Number"), column("Description", "Description"),
                            column("Quantity", "Qty Req."), column("UnitOfMeasure", "Units"),
                            column("QtyRecvd", "Qty Recvd"), column("Date", "Date", GridType::Date),
                            column("EmpID", "Emp. #", GridType::Integer),
                            column("ItemID", "ItemID", GridType::Integer)});
    ui->sprRec->setColumnHidden(7, true);
    ui->sprRec->setLocked(true);
    ui->sprRec->verticalHeader()->hide();
    ui->sprRec->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->sprRec->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->sprRec->horizontalHeader()->setStretchLastSection(true);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmRecHistory::cmdDelete_Click);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmRecHistory::cmdNew_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmRecHistory::cmdClose_Click);
    reload();
}

frmRecHistory::~frmRecHistory() = default;

void frmRecHistory::startUp() {
    exec();
}

void frmRecHistory::reload() {
    QSqlQuery q(MainDatabase());
    QString error;
    if (!RunStatement(q, MainDatabase(), OrderReceiptsSql(), {m_poNumber}, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    }
    ui->sprRec->loadRows(q, QStringLiteral("ID"), [](GridLoadingRow &row) {
        // Quantities as whole numbers where they are whole.
        for (int c : {2, 4})
            row.setValue(c, QuantityText(row.text(c).toDouble()));
    });
}

void frmRecHistory::cmdDelete_Click() {
    const int row = ui->sprRec->currentRow();
    if (row < 0 || ui->sprRec->rowCount() == 0)
        return;
    if (ShowMessage(QStringLiteral("Are you sure you want to delete the selected history item?"),
                    QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
                    QStringLiteral("Delete")) != QMessageBox::Yes)
        return;
    const ReceiptDelete out = deleteReceipt(MainDatabase(), ui->sprRec->rowKey(row));
    switch (out.status) {
    case ReceiptDelete::Stocked:
        ShowMessage(out.message, QMessageBox::NoIcon, QMessageBox::Ok, kReceiptDeleteTitle);
        return;
    case ReceiptDelete::Gone:
        ShowMessage(out.message, QMessageBox::Information, QMessageBox::Ok, kReceiptDeleteTitle);
        reload();
        return;
    case ReceiptDelete::Failed:
        ShowMessage(out.message, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return;
    case ReceiptDelete::Done:
        break;
    }
    reload();
    showNotice(out.active);
}

void frmRecHistory::cmdNew_Click() {
    if (!MayOpenWindow(QStringLiteral("frmPOaddRec")))
        return;
    frmPOaddRec dialog(m_poNumber, this);
    if (!dialog.startUp())
        return;
    if (dialog.orderFinished()) {
        accept();
        return;
    }
    reload();
}

void frmRecHistory::cmdClose_Click() {
    accept();
}

// ----- The receiving dialog -----

frmPOaddRec::frmPOaddRec(qint64 poNumber, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPOaddRec>()), m_poNumber(poNumber) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmPOaddRec"));
    ui->txtDate->setLongDisplay(true);
    GridColumn select{QStringLiteral("Select"), QStringLiteral("Select"), GridType::Check};
    GridColumn stock{QStringLiteral("StockInv"), QStringLiteral("Stock Inv."), GridType::Check};
    GridColumn receive{QStringLiteral("Receive"), QStringLiteral("Receive"), GridType::Text};
    receive.maxLength = 12;
    auto shown = [](const char *name, const char *caption, GridType type = GridType::Text) {
        return GridColumn{QLatin1String(name), QLatin1String(caption), type, true};
    };
    ui->vaSpread1->setColumns(
        {select, stock, shown("PartNumber", "Part Number"), shown("Description", "Description"), receive,
         shown("ReceivedQuantity", "Total Received"), shown("Quantity", "Ordered", GridType::Integer),
         shown("ID", "ID", GridType::Integer)});
    ui->vaSpread1->setColumnHidden(IdCol, true);
    ui->vaSpread1->verticalHeader()->hide();
    ui->vaSpread1->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);

    m_employees = new LookupList(ui->dbcEmp, {QStringLiteral("Employee")}, ReceiversSql());
    connect(m_employees, &LookupList::currentKeyChanged, this, [this](const QVariant &key) {
        if (!key.isNull())
            m_receiver = key.toLongLong();
    });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmPOaddRec::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmPOaddRec::cmdCancel_Click);
    connect(ui->cmdSelAll, &QPushButton::clicked, this, &frmPOaddRec::cmdSelAll_Click);
    connect(ui->cmdSelNone, &QPushButton::clicked, this, &frmPOaddRec::cmdSelNone_Click);
}

frmPOaddRec::~frmPOaddRec() = default;

bool frmPOaddRec::load() {
    if (!m_employees->reload()) {
        ShowMessage(m_employees->lastError(), QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    if (m_employees->count() == 0) {
        m_employees->setEmptyGuidance(SetupGuidance::Employees);
        ShowMessage(WithEmptyListGuidance(
                        QStringLiteral("You cannot add item to the Received History if you have no employees in "
                                       "the database!"),
                        m_employees),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Error"));
        return false;
    }
    // The receiver of the latest line received, else the first listed.
    const std::optional<qint64> last = LastReceiver(MainDatabase());
    if (!last || !m_employees->setCurrentKey(*last))
        ui->dbcEmp->setCurrentIndex(0);
    m_receiver = m_employees->currentKey().toLongLong();

    // The lines as stored, as the purchase-order window shows them in Browse.
    QList<PurchaseLine> lines;
    QString error;
    if (!LoadPurchaseLines(MainDatabase(), m_poNumber, &lines, &error)) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, windowTitle());
        return false;
    }
    Grid *grid = ui->vaSpread1;
    grid->clearRows();
    for (const PurchaseLine &line : std::as_const(lines)) {
        const int row = grid->appendRow();
        grid->setRowKey(row, line.id);
        grid->setValue(row, SelectCol, false);
        grid->setValue(row, StockCol, false);
        grid->setValue(row, PartCol, line.partNumber);
        grid->setValue(row, DescriptionCol, line.description);
        grid->setValue(row, TotalCol, QuantityText(line.received));
        grid->setValue(row, OrderedCol, line.quantity);
        grid->setValue(row, IdCol, line.id);
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, SelectCol);
    ui->txtDate->setDate(QDate::currentDate());
    return true;
}

bool frmPOaddRec::startUp() {
    if (!load())
        return false;
    return exec() == QDialog::Accepted;
}

void frmPOaddRec::selectAll(bool selected) {
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        ui->vaSpread1->setValue(row, SelectCol, selected);
}

void frmPOaddRec::cmdSelAll_Click() {
    selectAll(true);
}

void frmPOaddRec::cmdSelNone_Click() {
    selectAll(false);
}

void frmPOaddRec::cmdCancel_Click() {
    reject();
}

void frmPOaddRec::cmdOK_Click() {
    if (ReceiveSelected())
        return;
}

bool frmPOaddRec::ReceiveSelected() {
    Grid *grid = ui->vaSpread1;
    if (!grid->commitPending())
        return false;
    Receiving receiving;
    receiving.poNumber = m_poNumber;
    receiving.receiver = m_receiver;
    receiving.date = ui->txtDate->date();
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (!grid->value(row, SelectCol).toBool())
            continue;
        const std::optional<qint64> quantity = ReadReceiveQuantity(grid->text(row, ReceiveCol));
        if (!quantity) {
            ShowMessage(ReceiveQuantityMessage(), QMessageBox::Warning, QMessageBox::Ok, kReceiveTitle);
            grid->setCurrentCell(row, ReceiveCol);
            return false;
        }
        if (*quantity > 0)
            receiving.lines.append({grid->rowKey(row), *quantity, grid->value(row, StockCol).toBool()});
    }
    if (receiving.lines.isEmpty()) {
        ShowMessage(QStringLiteral("No Records Selected."), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("Nothing Selected"));
        return false;
    }
    if (!receiving.date.isValid()) {
        ShowMessage(QStringLiteral("Enter the date the parts were received."), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Error"));
        ui->txtDate->setFocus();
        return false;
    }
    if (receiving.receiver == 0) {
        ShowMessage(QStringLiteral("Choose the employee who received the parts."), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Error"));
        ui->dbcEmp->setFocus();
        return false;
    }
    const ReceivingResult out = receiveLines(MainDatabase(), receiving);
    switch (out.status) {
    case ReceivingResult::NothingSelected:
        ShowMessage(QStringLiteral("No Records Selected."), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("Nothing Selected"));
        return false;
    case ReceivingResult::Refused:
        ShowMessage(out.message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
        return false;
    case ReceivingResult::Failed:
        ShowMessage(QStringLiteral("Nothing was received: %1").arg(out.message), QMessageBox::Critical,
                    QMessageBox::Ok, windowTitle());
        return false;
    case ReceivingResult::Done:
        break;
    }
    // The receipts are in; what the user decides about stocking follows, one line at a time.
    stockPending(out.pending);
    showNotice(out.active);
    m_finished = out.active == ActiveChange::MadeInactive;
    accept();
    return true;
}

void frmPOaddRec::stockPending(const QList<ReceivingResult::Pending> &pending) {
    for (const ReceivingResult::Pending &p : pending) {
        // The grid stands on the line being stocked while its dialog reads it.
        const int row = ui->vaSpread1->rowOfKey(p.line.lineId);
        if (row >= 0)
            ui->vaSpread1->setCurrentCell(row, PartCol);
        if (!p.items.isEmpty()) {
            frmItemReStockPOMulti chooser(this);
            chooser.startUp(p.line, p.items);
            continue;
        }
        if (ShowMessage(
                QStringLiteral("Part number %1 is not an inventory item and cannot be stocked unless it is "
                               "created. Create?")
                    .arg(p.line.partNumber),
                QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                QStringLiteral("System Message")) == QMessageBox::Ok) {
            frmPOItemRestock create(p.line, this);
            create.startUp();
        }
    }
}
