#include "frmAP.h"

#include "ExchangeMessages.h"
#include "Globals.h"
#include "Grid.h"
#include "ItemList.h"
#include "MessageBox.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "XMLBuilder.h"
#include "ui_frmAP.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {
enum Column { SelectCol, ItemCol, PartCol, DescCol, QuantityCol, PriceCol };

// The charge rows and what column 4 holds in each when emptied.
const QStringList kChargeRows = {QStringLiteral("Miscellaneous Charges"), QStringLiteral("Freight Charges"),
                                 QString()};

// Both grids' columns; the order's part numbers and descriptions are the order's, the charges'
// the user's.
QList<GridColumn> billColumns(bool orderLines) {
    GridColumn quantity{QStringLiteral("RQuantity"), QStringLiteral("Quantity"), GridType::Quantity};
    quantity.allowNegative = false;
    quantity.maximum = 9'999'999;
    quantity.width = 80;
    GridColumn price{QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money};
    price.decimals = 4; // an order's unit price may have four, and the bill carries them
    price.minimum = -9'999'999;
    price.maximum = 9'999'999;
    price.width = 120;
    GridColumn select{QStringLiteral("Select"), QStringLiteral("Select"), GridType::Check};
    select.width = 56;
    GridColumn item{QStringLiteral("Item"), QStringLiteral("Item"), GridType::List};
    item.width = 150;
    GridColumn part{QStringLiteral("PartNumber"), QStringLiteral("Part #"), GridType::Text, orderLines};
    part.width = 170;
    GridColumn description{QStringLiteral("Description"), QStringLiteral("Description"), GridType::Text,
                           orderLines};
    description.width = 250;
    return {select, item, part, description, quantity, price};
}

QString frameCaption(qsizetype lines) {
    return QStringLiteral("Record Selection - %1 %2")
        .arg(lines)
        .arg(lines == 1 ? QStringLiteral("record currently displayed.")
                        : QStringLiteral("records currently displayed."));
}
} // namespace

frmAP::frmAP(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmAP>()), m_exchange(ExchangeWindows::Payables) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmAP"));
    ui->vaSpread1->setColumns(billColumns(true));
    ui->vaSpread2->setColumns(billColumns(false));
    for (Grid *grid : {ui->vaSpread1, ui->vaSpread2})
        grid->horizontalHeader()->setStretchLastSection(true);
    ui->vaSpread2->setRowCount(int(kChargeRows.size()));
    // The charges grid shows its three rows, no more.
    ui->vaSpread2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->vaSpread2->setFixedHeight(ui->vaSpread2->horizontalHeader()->sizeHint().height() +
                                  int(kChargeRows.size()) *
                                      ui->vaSpread2->verticalHeader()->defaultSectionSize() +
                                  2 * ui->vaSpread2->frameWidth());
    ui->txtInvoiceDate->setEnabled(false);
    ui->txtBillDate->setEnabled(false);
    ui->optTerm->setChecked(true);

    connect(ui->dbcCompID, &QComboBox::currentIndexChanged, this, &frmAP::dbcCompID_Change);
    connect(ui->dbcPO, &QComboBox::currentIndexChanged, this, &frmAP::dbcPO_Change);
    connect(ui->Check1, &QCheckBox::toggled, this, &frmAP::Check1_Click);
    connect(ui->optDate, &QRadioButton::toggled, this, &frmAP::optDate_Click);
    connect(ui->optTerm, &QRadioButton::toggled, this, &frmAP::optTerm_Click);
    connect(ui->cmdSelAll, &QPushButton::clicked, this, &frmAP::cmdSelAll_Click);
    connect(ui->cmdSelNone, &QPushButton::clicked, this, &frmAP::cmdSelNone_Click);
    connect(ui->cmdSend, &QPushButton::clicked, this, &frmAP::cmdSend_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmAP::Command1_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmAP::cmdCancel_Click);
}

frmAP::~frmAP() = default;

bool frmAP::startUp() {
    WaitCursor cursor;
    m_exchange.clear();
    if (!loadVendors())
        return false;
    if (ui->dbcCompID->count() == 0) {
        cursor.restore();
        MessageParent parent(this);
        ShowMessage(kNoOrdersYet, QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning"));
        return false;
    }
    ui->txtBillDate->setDate(QDate::currentDate());
    clearCharges();

    XMLBuilder query;
    WriteItemQuery(query, QString());
    const SendResult sent = m_exchange.SendRequest(query);
    if (sent.outcome != ExchangeOutcome::Answered) {
        MessageParent parent(this);
        SayExchange(sent, &cursor);
        return false;
    }
    const ItemListReading reading = ReadItemList(m_exchange.responseText(), false);
    for (const ExchangeMessage &message : reading.messages)
        ask(message);
    if (!reading.items) {
        if (reading.messages.isEmpty())
            ask({QStringLiteral("The accounting package's item list could not be read, so bills cannot be "
                                "sent."),
                 kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return false;
    }
    m_items = *reading.items;
    setItemCells();

    // Bills whose send was cut off are looked for in the package, on an exchange of their own: the
    // window's keeps the item list's texts.
    QbxmlExchange settling(ExchangeWindows::Payables);
    const SettleReport settled = SettleBillSends(MainDatabase(), settling);
    cursor.restore();
    if (!settled.isEmpty())
        ask(SettleMessage(SentRecordKind::Payables, settled));
    return true;
}

bool frmAP::loadVendors() {
    QString error;
    const std::optional<QList<BillVendor>> vendors = BillVendors(MainDatabase(), &error);
    if (!vendors) {
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return false;
    }
    // The choice stays where it was: a reload only adds the vendors of orders made meanwhile.
    const QVariant chosenId = ui->dbcCompID->currentData();
    const QString chosenText = ui->dbcCompID->currentText();
    const QSignalBlocker blocker(ui->dbcCompID);
    ui->dbcCompID->clear();
    int chosen = -1;
    for (const BillVendor &vendor : *vendors) {
        ui->dbcCompID->addItem(vendor.company, vendor.vendorId);
        if (chosenId.isValid() && vendor.vendorId == chosenId.toLongLong() && vendor.company == chosenText)
            chosen = ui->dbcCompID->count() - 1;
    }
    ui->dbcCompID->setCurrentIndex(chosen);
    return true;
}

void frmAP::chooseOrder(qint64 vendorId, qint64 orderNumber) {
    if (!loadVendors())
        return;
    const int vendor = ui->dbcCompID->findData(vendorId);
    if (vendor < 0)
        return;
    {
        const QSignalBlocker blocker(ui->dbcCompID);
        ui->dbcCompID->setCurrentIndex(vendor);
    }
    dbcCompID_Change();
    const int order = ui->dbcPO->findData(orderNumber);
    if (order < 0)
        return;
    {
        const QSignalBlocker blocker(ui->dbcPO);
        ui->dbcPO->setCurrentIndex(order);
    }
    dbcPO_Change();
}

void frmAP::dbcCompID_Change() {
    if (ui->dbcCompID->currentText().isEmpty())
        return;
    WaitCursor cursor;
    QString error;
    const std::optional<QList<qint64>> orders =
        BillOrders(MainDatabase(), ui->dbcCompID->currentData().toLongLong(), &error);
    {
        const QSignalBlocker blocker(ui->dbcPO);
        ui->dbcPO->clear();
        for (const qint64 order : orders.value_or(QList<qint64>()))
            ui->dbcPO->addItem(QString::number(order), order);
        ui->dbcPO->setCurrentIndex(-1);
    }
    dbcPO_Change();
    if (!orders)
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
}

void frmAP::dbcPO_Change() {
    if (ui->dbcCompID->currentText().isEmpty())
        return;
    WaitCursor cursor;
    Grid *lines = ui->vaSpread1;
    lines->setUpdatesEnabled(false);
    ui->txtInvoiceNum->clear();
    clearCharges();
    lines->clearRows();
    const QString order = ui->dbcPO->currentText();
    if (!order.isEmpty()) {
        QString error;
        const std::optional<QList<OrderLine>> loaded =
            BillOrderLines(MainDatabase(), ui->dbcPO->currentData().toLongLong(), &error);
        if (loaded) {
            lines->setRowCount(int(loaded->size()));
            for (int row = 0; row < lines->rowCount(); ++row) {
                const OrderLine &line = loaded->at(row);
                lines->setValue(row, SelectCol, false);
                lines->setValue(row, PartCol, line.partNumber);
                lines->setValue(row, DescCol, line.description);
                lines->setValue(row, QuantityCol,
                                line.receivedQuantity ? QVariant(*line.receivedQuantity) : QVariant());
                lines->setValue(row, PriceCol, line.unitPrice);
            }
            ui->Frame1->setTitle(frameCaption(loaded->size()));
        } else {
            lines->setUpdatesEnabled(true);
            ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        }
    }
    lines->setUpdatesEnabled(true);
}

void frmAP::Check1_Click() {
    ui->txtInvoiceDate->setEnabled(ui->Check1->isChecked());
}

void frmAP::optDate_Click() {
    ui->txtBillDate->setEnabled(ui->optDate->isChecked());
}

void frmAP::optTerm_Click() {
    ui->txtBillDate->setEnabled(!ui->optTerm->isChecked());
}

void frmAP::cmdSelAll_Click() {
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        ui->vaSpread1->setValue(row, SelectCol, true);
}

void frmAP::cmdSelNone_Click() {
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        ui->vaSpread1->setValue(row, SelectCol, false);
}

void frmAP::cmdSend_Click() {
    // A cell still being typed in goes with the bill, or the send waits for it to be put right.
    if (!ui->vaSpread1->commitPending() || !ui->vaSpread2->commitPending())
        return;
    WaitCursor cursor;
    SendBill(
        MainDatabase(), m_exchange, form(), [this](const ExchangeMessage &message) { return ask(message); },
        QDate::currentDate());
}

void frmAP::Command1_Click() {
    if (ui->dbcPO->currentText().isEmpty()) {
        MessageParent parent(this);
        ShowMessage(kSelectCompanyAndPo, QMessageBox::NoIcon, QMessageBox::Ok, kNothingSelectedTitle);
        return;
    }
    OpenWindow(QStringLiteral("frmAPRecord"), this);
}

void frmAP::cmdCancel_Click() {
    close();
}

void frmAP::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        // Both grids show every column whole where the workspace has room.
        OpenInWorkspace(this, QSize(1010, 660));
    }
}

BillRow frmAP::rowOf(const Grid *grid, int row) {
    BillRow bill;
    bill.ticked = grid->value(row, SelectCol).toBool();
    bill.item = grid->text(row, ItemCol);
    bill.partNumber = grid->text(row, PartCol);
    bill.description = grid->text(row, DescCol);
    const QVariant quantity = grid->value(row, QuantityCol);
    if (!quantity.isNull())
        bill.quantity = quantity.toDouble();
    if (!grid->value(row, PriceCol).isNull())
        bill.unitPrice = grid->money(row, PriceCol);
    return bill;
}

BillForm frmAP::form() const {
    BillForm form;
    form.vendor = ui->dbcCompID->currentText();
    form.vendorId = ui->dbcCompID->currentData().toLongLong();
    form.orderText = ui->dbcPO->currentText();
    form.invoiceDateChosen = ui->Check1->isChecked();
    form.invoiceDate = ui->txtInvoiceDate->date();
    form.dueDateChosen = ui->optDate->isChecked();
    form.dueDate = ui->txtBillDate->date();
    form.invoiceNumber = ui->txtInvoiceNum->text();
    for (int row = 0; row < ui->vaSpread1->rowCount(); ++row)
        form.lines.append(rowOf(ui->vaSpread1, row));
    for (int row = 0; row < ui->vaSpread2->rowCount(); ++row)
        form.charges.append(rowOf(ui->vaSpread2, row));
    return form;
}

void frmAP::clearCharges() {
    Grid *charges = ui->vaSpread2;
    for (int row = 0; row < charges->rowCount(); ++row) {
        for (int column = SelectCol; column <= PriceCol; ++column)
            charges->setValue(row, column, QVariant());
        charges->setValue(row, DescCol, kChargeRows.value(row));
    }
}

void frmAP::setItemCells() {
    for (Grid *grid : {ui->vaSpread1, ui->vaSpread2})
        grid->setColumnChoices(ItemCol, m_items);
}

bool frmAP::ask(const ExchangeMessage &message) {
    MessageParent parent(this);
    // The run's hourglass stays; the box itself wants the normal pointer.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton pressed = ShowExchangeMessage(message);
    QGuiApplication::restoreOverrideCursor();
    return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes;
}
