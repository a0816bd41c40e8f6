#include "frmInvoice.h"

#include "ExchangeMessages.h"
#include "Globals.h"
#include "Grid.h"
#include "ItemList.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "Rights.h"
#include "Statements.h"
#include "WaitCursor.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"
#include "ui_frmInvoice.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace {
// The largest quantity a line takes: whole pieces up to 9,999,999.
constexpr qint64 kLargestQuantity = 9999999;

// A key that matches no customer, for an order list that is to be empty.
QVariant noCustomer() {
    return QVariant(QMetaType(QMetaType::LongLong));
}
} // namespace

frmInvoice::frmInvoice(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmInvoice>()), m_exchange(ExchangeWindows::Invoice) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmInvoice"));

    GridColumn select{QStringLiteral("Select"), QStringLiteral("Select"), GridType::Check, false, 50};
    GridColumn item{QStringLiteral("Item"), QStringLiteral("Item"), GridType::List, false, 130};
    GridColumn jobNo{QStringLiteral("JJobNo"), QStringLiteral("Job #"), GridType::Integer, true, 60};
    GridColumn partNo{QStringLiteral("PartNo"), QStringLiteral("Part #"), GridType::Text, true, 120};
    GridColumn description{QStringLiteral("Description"), QStringLiteral("Part Description"), GridType::Text,
                           true, 200};
    GridColumn jobQty{QStringLiteral("JQuantity"), QStringLiteral("Job Qty"), GridType::Integer, true, 70};
    GridColumn invoiceQty{QStringLiteral("IQuantity"), QStringLiteral("Invoice Qty"), GridType::Quantity,
                          false, 85};
    invoiceQty.allowNegative = false;
    invoiceQty.maximum = kLargestQuantity;
    GridColumn shippedQty{QStringLiteral("SQuantity"), QStringLiteral("Shipped Qty"), GridType::Integer, true,
                          85};
    // The job window keeps the price each to 4 decimals: shown as it is sent.
    GridColumn price{QStringLiteral("InvoiceEach"), QStringLiteral("Unit Price"), GridType::Money, false, 95};
    price.decimals = 4;
    ui->sprMain->setColumns(
        {select, item, jobNo, partNo, description, jobQty, invoiceQty, shippedQty, price});

    GridColumn optPartNo{QStringLiteral("PartNo"), QStringLiteral("Part #"), GridType::Text, false, 120};
    GridColumn optDescription{QStringLiteral("Description"), QStringLiteral("Description"), GridType::Text,
                              false, 260};
    GridColumn optQuantity{QStringLiteral("Quantity"), QStringLiteral("Quantity"), GridType::Quantity, false,
                           85};
    optQuantity.allowNegative = false;
    optQuantity.maximum = kLargestQuantity;
    GridColumn optPrice{QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), GridType::Money, false,
                        95};
    optPrice.decimals = 4;
    Grid *optional = ui->vaSpread2;
    optional->setColumns({select, item, optPartNo, optDescription, optQuantity, optPrice});
    optional->setRowCount(1);
    optional->setValue(0, OptSelectCol, false);
    optional->setEnterMove(Grid::EnterMove::Right);
    // One line, always in view; the descriptions take what width the window has.
    optional->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optional->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optional->horizontalHeader()->setSectionResizeMode(OptDescriptionCol, QHeaderView::Stretch);
    optional->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    optional->setFixedHeight(optional->horizontalHeader()->sizeHint().height() +
                             optional->verticalHeader()->defaultSectionSize() + 2 * optional->frameWidth());
    ui->sprMain->horizontalHeader()->setSectionResizeMode(DescriptionCol, QHeaderView::Stretch);

    m_customers = new LookupList(ui->dbcCompID, {QStringLiteral("Customer"), QStringLiteral("Job")},
                                 InvoiceCustomerSql(true));
    m_orders = new LookupList(ui->dbcPO, {QStringLiteral("Job")}, InvoiceOrderSql(true), {noCustomer()});
    connect(m_customers, &LookupList::currentKeyChanged, this, &frmInvoice::dbcCompID_Change);
    connect(m_orders, &LookupList::currentKeyChanged, this, &frmInvoice::dbcPO_Change);
    connect(ui->Option1_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(0);
    });
    connect(ui->Option1_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(1);
    });
    connect(ui->cmdSelAll, &QPushButton::clicked, this, &frmInvoice::cmdSelAll_Click);
    connect(ui->cmdSelNone, &QPushButton::clicked, this, &frmInvoice::cmdSelNone_Click);
    connect(ui->cmdInvoiceSelected, &QPushButton::clicked, this, &frmInvoice::cmdInvoiceSelected_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmInvoice::Command1_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmInvoice::cmdClose_Click);
}

frmInvoice::~frmInvoice() = default;

Grid *frmInvoice::jobGrid() const {
    return ui->sprMain;
}

Grid *frmInvoice::optionalGrid() const {
    return ui->vaSpread2;
}

bool frmInvoice::startUp() {
    WaitCursor cursor;
    CheckSecurity();
    m_exchange.clear();
    m_customers->setQuery(InvoiceCustomerSql(activeOnly()));
    if (!m_customers->reload()) {
        cursor.restore();
        ask({m_customers->lastError(), kErrorTitle, ExchangeMessage::Icon::Exclamation,
             ExchangeMessage::Buttons::Ok});
        return false;
    }
    if (m_customers->count() == 0) {
        cursor.restore();
        ShowMessage(QStringLiteral("You must have at least one Job before you can use the Invoice module!"),
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Warning"));
        return false;
    }

    // The package's items, once for as long as the window is open.
    XMLBuilder query;
    WriteItemQuery(query, QStringLiteral("1"));
    const SendResult sent = m_exchange.SendRequest(query);
    if (sent.outcome != ExchangeOutcome::Answered) {
        SayExchange(sent, &cursor);
        return false;
    }
    const ItemListReading reading = ReadItemList(m_exchange.responseText(), true);
    cursor.restore();
    for (const ExchangeMessage &message : reading.messages)
        ask(message);
    if (!reading.items) {
        // The package's own error has been said; an answer that cannot be used says nothing else.
        if (reading.messages.isEmpty() || reading.messages.last().title != kErrorFromPackageTitle)
            ask({QStringLiteral("The accounting package gave no item an invoice line can take, so the "
                                "Invoice window cannot open."),
                 kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
        return false;
    }
    m_items = *reading.items;
    ui->sprMain->setColumnChoices(ItemCol, m_items);
    ui->vaSpread2->setColumnChoices(OptItemCol, m_items);

    // Invoices whose send was cut off are looked for in the package, on an exchange of their own:
    // the window's keeps the item list's texts.
    QbxmlExchange settling(ExchangeWindows::Invoice);
    const SettleReport settled = SettleInvoiceSends(MainDatabase(), settling);
    if (!settled.isEmpty())
        ask(SettleMessage(SentRecordKind::Invoice, settled));
    return true;
}

void frmInvoice::CheckSecurity() {
    m_showDollar = UserHasRight(QStringLiteral("ShowDollar"));
    ui->sprMain->setColumnHidden(PriceCol, !m_showDollar);
}

QSize frmInvoice::sizeHint() const {
    return QWidget::sizeHint().expandedTo(QSize(1010, 600));
}

void frmInvoice::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            OpenInWorkspace(this, frame->sizeHint());
    }
}

bool frmInvoice::activeOnly() const {
    return !ui->Option1_1->isChecked();
}

QVariant frmInvoice::customerKey() const {
    return m_customers->currentKey();
}

bool frmInvoice::ask(const ExchangeMessage &message) {
    MessageParent parent(this);
    // A run's hourglass stays; the box itself wants the normal pointer.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const QMessageBox::StandardButton pressed = ShowExchangeMessage(message);
    QGuiApplication::restoreOverrideCursor();
    return pressed == QMessageBox::Ok || pressed == QMessageBox::Yes;
}

void frmInvoice::Option1_Click(int index) {
    {
        // Called by a caller as well as by the buttons: the buttons follow without calling again.
        const QSignalBlocker first(ui->Option1_0);
        const QSignalBlocker second(ui->Option1_1);
        (index == 1 ? ui->Option1_1 : ui->Option1_0)->setChecked(true);
    }
    WaitCursor cursor;
    {
        // The customer choice empties without reading orders for nobody.
        const QSignalBlocker quiet(m_customers);
        m_customers->setCurrentKey(QVariant());
    }
    ui->txtName->clear();
    m_customers->setQuery(InvoiceCustomerSql(activeOnly()));
    if (!m_customers->reload()) {
        cursor.restore();
        ask({m_customers->lastError(), kErrorTitle, ExchangeMessage::Icon::Exclamation,
             ExchangeMessage::Buttons::Ok});
    }
    {
        const QSignalBlocker quiet(m_orders);
        m_orders->setCurrentKey(QVariant());
        m_orders->setQuery(InvoiceOrderSql(activeOnly()), {noCustomer()});
        m_orders->reload();
    }
    // The optional line stays: only the jobs offered changed.
    ui->sprMain->clearRows();
}

void frmInvoice::dbcCompID_Change() {
    const QVariant key = customerKey();
    if (key.isNull())
        return;
    ui->txtName->setText(QString::number(key.toLongLong()));
    WaitCursor cursor;
    {
        const QSignalBlocker quiet(m_orders);
        m_orders->setCurrentKey(QVariant());
    }
    ui->sprMain->clearRows();
    clearOptionalLine();
    m_orders->setQuery(InvoiceOrderSql(activeOnly()), {key});
    if (!m_orders->reload()) {
        cursor.restore();
        ask({m_orders->lastError(), kErrorTitle, ExchangeMessage::Icon::Exclamation,
             ExchangeMessage::Buttons::Ok});
    }
}

void frmInvoice::dbcPO_Change() {
    WaitCursor cursor;
    const QVariant customer = customerKey();
    if (customer.isNull())
        return;
    const QString po = m_orders->currentText();
    Grid *grid = ui->sprMain;
    if (po.isEmpty()) {
        grid->clearRows();
        return;
    }
    QSqlQuery query(MainDatabase());
    QString error;
    int count = 0;
    if (RunStatement(query, MainDatabase(), InvoiceJobSql(activeOnly()), {customer, po}, &error)) {
        count = grid->loadRows(query);
    } else {
        grid->clearRows();
        cursor.restore();
        ask({error, kErrorTitle, ExchangeMessage::Icon::Exclamation, ExchangeMessage::Buttons::Ok});
    }
    ui->Frame3->setTitle(QStringLiteral("Record Selection - %1%2")
                             .arg(count)
                             .arg(count >= 2 ? QStringLiteral(" records currently displayed.")
                                             : QStringLiteral(" record currently displayed.")));
    clearOptionalLine();
}

void frmInvoice::clearOptionalLine() {
    Grid *optional = ui->vaSpread2;
    for (int column = 0; column < optional->columnCount(); ++column)
        optional->setValue(0, column, QVariant());
}

void frmInvoice::cmdSelAll_Click() {
    for (int row = 0; row < ui->sprMain->rowCount(); ++row)
        ui->sprMain->setValue(row, SelectCol, true);
}

void frmInvoice::cmdSelNone_Click() {
    for (int row = 0; row < ui->sprMain->rowCount(); ++row)
        ui->sprMain->setValue(row, SelectCol, false);
}

InvoiceDraft frmInvoice::draft() const {
    InvoiceDraft draft;
    draft.custId = customerKey().toLongLong();
    draft.po = m_orders->currentText();
    const auto line = [](const Grid *grid, int row, int select, int item, int partNo, int description,
                         int quantity, int price) {
        InvoiceLine line;
        line.ticked = grid->text(row, select) == QLatin1String("1");
        line.item = grid->text(row, item);
        line.partNo = grid->text(row, partNo);
        line.description = grid->text(row, description);
        if (!grid->value(row, quantity).isNull())
            line.quantity = grid->hours(row, quantity);
        // A hidden price goes all the same: the user lacks the right to see it, not to bill it.
        if (!grid->value(row, price).isNull())
            line.rate = grid->money(row, price);
        return line;
    };
    const Grid *jobs = ui->sprMain;
    for (int row = 0; row < jobs->rowCount(); ++row)
        draft.jobLines.append(
            line(jobs, row, SelectCol, ItemCol, PartNoCol, DescriptionCol, InvoiceQtyCol, PriceCol));
    draft.optionalLine = line(ui->vaSpread2, 0, OptSelectCol, OptItemCol, OptPartNoCol, OptDescriptionCol,
                              OptQuantityCol, OptPriceCol);
    return draft;
}

void frmInvoice::cmdInvoiceSelected_Click() {
    if (customerKey().isNull() || m_orders->currentText().isEmpty() || ui->sprMain->rowCount() == 0) {
        ShowMessage(QStringLiteral("There Are No Records Showing To Invoice!"), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Nothing to Invoice!"));
        return;
    }
    // What is being typed counts; a cell that refuses it keeps its editor open and nothing goes.
    if (!ui->sprMain->commitPending() || !ui->vaSpread2->commitPending())
        return;
    WaitCursor cursor;
    // The window stays as it is afterwards: the same lines can be sent again.
    SendInvoice(MainDatabase(), m_exchange, draft(),
                [this](const ExchangeMessage &message) { return ask(message); });
}

void frmInvoice::Command1_Click() {
    if (m_orders->currentText().isEmpty()) {
        ShowMessage(QStringLiteral("Please select a company and PO."), QMessageBox::NoIcon, QMessageBox::Ok,
                    QStringLiteral("Nothing Selected"));
        return;
    }
    OpenWindow(QStringLiteral("frmInvoiceRecord"), this);
}

void frmInvoice::cmdClose_Click() {
    close();
}

void frmInvoice::chooseOrder(qint64 custId, const QString &po) {
    // A customer whose jobs on the order are all shipped is listed only with the inactive jobs.
    if (activeOnly()) {
        QString error;
        const std::optional<bool> active = OrderHasActiveJob(MainDatabase(), custId, po, &error);
        if (active && !*active)
            ui->Option1_1->setChecked(true);
    }
    if (LookupList::sameKey(customerKey(), custId)) {
        // The same customer again: its orders are read afresh, the choice kept.
        m_orders->reload();
    } else if (!m_customers->setCurrentKey(custId)) {
        return;
    }
    if (LookupList::sameKey(m_orders->currentKey(), po))
        dbcPO_Change();
    else
        m_orders->setCurrentKey(po);
}
