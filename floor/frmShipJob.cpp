#include "frmShipJob.h"

#include "FloorWindows.h"
#include "JobOperWindow.h"
#include "MessageBox.h"
#include "StockDialogs.h"
#include "StockInSources.h"
#include "StockMoves.h"
#include "TavexLibrary.h"
#include "TerminalMain.h"
#include "TerminalUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Barcode {

namespace {

const QString kShipping = QStringLiteral("Shipping");
// The shipped and spare boxes hold this many digits, the stock box as many as its largest figure.
constexpr int kQuantityDigits = 9;
constexpr int kStockDigits = 10;

QLineEdit *quantityBox(QWidget *parent, const QString &name, int digits) {
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setMaxLength(digits);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaximumWidth(140);
    // Whole numbers only: digits, and Backspace to take one back.
    KeyFilter::install(box, FilterSets::Digits, true, FilterSets::NoSqlBreakers);
    return box;
}

// A box's whole number: 0 when empty. The boxes take digits alone, at most ten of them.
qint64 quantityOf(const QLineEdit *box) {
    const QString text = box->text().trimmed();
    return text.isEmpty() ? 0 : text.toLongLong();
}

} // namespace

frmShipJob::frmShipJob(QWidget *parent) : ScanningWindow(parent), m_employee(EmployeeAtTerminal()) {
    setObjectName(QStringLiteral("frmShipJob"));
    fraJobInfo = new JobInfoFrame(this);

    auto *fraShipInfo = new QGroupBox(QStringLiteral("Ship"), this);
    fraShipInfo->setObjectName(QStringLiteral("fraShipInfo"));
    txtQtyShipped = quantityBox(fraShipInfo, QStringLiteral("txtQtyShipped"), kQuantityDigits);
    auto *shipLayout = new QFormLayout(fraShipInfo);
    shipLayout->addRow(QStringLiteral("Quantity"), txtQtyShipped);

    auto *fraSendSpareParts = new QGroupBox(QStringLiteral("Send to Spare Parts"), this);
    fraSendSpareParts->setObjectName(QStringLiteral("fraSendSpareParts"));
    txtQtySpare = quantityBox(fraSendSpareParts, QStringLiteral("txtQtySpare"), kQuantityDigits);
    cboLocation = new QComboBox(fraSendSpareParts);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setEditable(true);
    cboLocation->setInsertPolicy(QComboBox::NoInsert);
    cboLocation->setMinimumWidth(200);
    cboLocation->lineEdit()->setMaxLength(kSpareTextLength);
    KeyFilter::install(cboLocation->lineEdit(), FilterSets::AnyCharacter, true, FilterSets::NoSqlBreakers);
    txtNotes = new QLineEdit(fraSendSpareParts);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    auto *spareLayout = new QFormLayout(fraSendSpareParts);
    spareLayout->addRow(QStringLiteral("Quantity"), txtQtySpare);
    spareLayout->addRow(QStringLiteral("Location"), cboLocation);
    spareLayout->addRow(QStringLiteral("Notes"), txtNotes);

    auto *stockFrame = new QGroupBox(QStringLiteral("Stock Inventory"), this);
    stockFrame->setObjectName(QStringLiteral("Frame1"));
    txtInvQty = quantityBox(stockFrame, QStringLiteral("txtInvQty"), kStockDigits);
    auto *stockLayout = new QFormLayout(stockFrame);
    stockLayout->addRow(QStringLiteral("Quantity"), txtInvQty);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *button : {cmdOK, cmdCancel})
        button->setMinimumSize(110, 34);

    // Out of sight but able to take the focus, so scanned characters always have a place to go.
    txtEnableBarcode = new QLineEdit(QStringLiteral("for Enable Barcode"), this);
    txtEnableBarcode->setObjectName(QStringLiteral("txtEnableBarcode"));
    txtEnableBarcode->resize(txtEnableBarcode->sizeHint());
    txtEnableBarcode->hide();

    auto *quantities = new QGridLayout;
    quantities->addWidget(fraShipInfo, 0, 0);
    quantities->addWidget(stockFrame, 1, 0);
    quantities->addWidget(fraSendSpareParts, 0, 1, 2, 1);
    quantities->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraJobInfo);
    layout->addLayout(quantities);
    layout->addLayout(buttons);
    // As tall as its contents ask, so the job's header keeps its rows together.
    resize(640, sizeHint().height());

    connect(txtQtySpare, &QLineEdit::textChanged, this, &frmShipJob::spareQuantityChanged);
    connect(cmdOK, &QPushButton::clicked, this, &frmShipJob::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmShipJob::cmdCancel_Click);
}

frmShipJob::~frmShipJob() = default;

bool frmShipJob::startUp() {
    if (!ScanShipJob())
        return false;
    bool failed = false;
    const bool warned = CheckShipWarnings(&failed);
    if (failed)
        return false;
    if (warned && !m_employee.supervisor &&
        !ScanSupervisor(QStringLiteral("Scan Supervisor ID to ignore the warning and proceed with the Shipping")))
        return false;
    FillSpareLocations();
    SetTabStops(this, !ScannerEnabled);
    if (ScannerEnabled) {
        txtEnableBarcode->show();
        txtEnableBarcode->move(-txtEnableBarcode->width(), 0);
    } else {
        txtEnableBarcode->hide();
    }
    ShowInTerminal(this);
    txtQtyShipped->setFocus();
    txtQtyShipped->selectAll();
    return true;
}

bool frmShipJob::ScanShipJob() {
    const std::optional<TerminalJob> job =
        ScanTerminalJob({{QStringLiteral("X")}, QStringLiteral("Cannot ship. Job is sent all!"), false});
    if (!job)
        return false;
    // The price of a spare part and the description of a new item: the job's own.
    QString error;
    const std::optional<ShippedJob> shipped = ReadShippedJob(TerminalDatabase(), job->jobNo, &error);
    if (!shipped) {
        BeepMessage(error.isEmpty() ? QStringLiteral("You have entered an Invalid Job No!") : error,
                    error.isEmpty() ? 3 : 10);
        return false;
    }
    m_job = *job;
    m_description = shipped->description;
    m_invoiceEach = shipped->invoiceEach;
    fraJobInfo->showJob(m_job);
    txtQtyShipped->setText(m_job.quantity.trimmed().left(kQuantityDigits));
    setWindowTitle(m_employee.name + QStringLiteral(" -  Ship Items for Job ") + QString::number(m_job.jobNo));
    return true;
}

bool frmShipJob::CheckShipWarnings(bool *failed) {
    QString error;
    const std::optional<ShipWarning> warning =
        ReadShipWarning(TerminalDatabase(), m_job.jobNo, fraJobInfo->orderRequired(), &error);
    if (!warning) {
        BeepMessage(error, 10);
        *failed = true;
        return false;
    }
    if (*warning == ShipWarning::None)
        return false;
    ShowHoldMessage(ShipWarningText(*warning), 3);
    return true;
}

void frmShipJob::FillSpareLocations() {
    cboLocation->clear();
    QString error;
    const qint64 custID = m_job.custID.trimmed().toLongLong();
    if (std::optional<QStringList> locations = SpareLocations(TerminalDatabase(), custID, &error)) {
        // A batch kept nowhere in particular is no place to put spares.
        locations->removeAll(QString());
        cboLocation->addItems(*locations);
    } else
        BeepMessage(error, 10);
    cboLocation->setCurrentIndex(-1);
    cboLocation->setEditText(QString());
    cboLocation->setEnabled(false);
}

void frmShipJob::spareQuantityChanged() {
    cboLocation->setEnabled(!txtQtySpare->text().isEmpty() && quantityOf(txtQtySpare) > 0);
}

Shipment frmShipJob::shipment() const {
    Shipment shipment;
    shipment.jobNo = m_job.jobNo;
    shipment.partNo = m_job.partNo;
    shipment.custID = m_job.custID.trimmed().toLongLong();
    shipment.poNo = m_job.poNo;
    shipment.jobQuantity = m_job.quantity.trimmed().toLongLong();
    shipment.invoiceEach = m_invoiceEach;
    shipment.shipped = quantityOf(txtQtyShipped);
    shipment.spare = quantityOf(txtQtySpare);
    shipment.stock = quantityOf(txtInvQty);
    shipment.location = cboLocation->currentText().trimmed();
    shipment.notes = txtNotes->text();
    shipment.empID = m_employee.empID;
    shipment.day = Now().date();
    return shipment;
}

bool frmShipJob::ValidShipQuantities() {
    const Shipment typed = shipment();
    const ShipRefusal refusal = CheckShipment(typed);
    if (refusal == ShipRefusal::None)
        return true;
    ShowMessage(ShipRefusalMessage(refusal), QMessageBox::Critical, QMessageBox::Ok, kShipping);
    if (refusal == ShipRefusal::InvalidLocation)
        cboLocation->setFocus();
    else if (refusal == ShipRefusal::QuantityTooLarge && typed.stock > kShipMaxQuantity)
        txtInvQty->setFocus();
    else
        txtQtyShipped->setFocus();
    return false;
}

bool frmShipJob::SaveShipment() {
    if (!ValidShipQuantities())
        return false;
    const Shipment typed = shipment();
    const ShipmentRows rows = SaveShipmentRows(TerminalDatabase(), typed);
    if (!rows.done) {
        // Nothing was written: the window stays with what was typed.
        BeepMessage(rows.error, 10);
        return false;
    }
    if (typed.stock != 0) {
        // The window must not close itself behind the stock dialogs.
        setIdleTimerEnabled(false);
        stockShippedJob(typed.stock);
    }
    return true;
}

void frmShipJob::stockShippedJob(qint64 quantity) {
    QString error;
    const std::optional<QList<qint64>> matching =
        ItemsMatchingJob(TerminalDatabase(), m_job.jobNo, &error, JobItemMatch::Crosswise);
    if (!matching) {
        BeepMessage(error, 10);
        return;
    }
    if (!matching->isEmpty()) {
        frmItemStockJob dialog(this);
        dialog.startUp(m_job.jobNo, quantity);
        return;
    }
    if (ShowMessage(QStringLiteral("An Inventory item with a description or part number matching the job was "
                                   "not found. Create new item?"),
                    QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
                    QStringLiteral("Item not found")) != QMessageBox::Ok)
        return;
    if (!m_employee.supervisor &&
        !ScanSupervisor(QStringLiteral("Scan Supervisor ID to allow a new Inventory Item")))
        return;
    frmItemCreate dialog(m_job.jobNo, this);
    dialog.startUp(m_description, m_job.partNo, m_invoiceEach, quantity, false, false);
}

void frmShipJob::cmdOK_Click() {
    QPointer<frmShipJob> alive(this);
    if (SaveShipment() && alive)
        close();
}

void frmShipJob::cmdCancel_Click() {
    close();
}

void frmShipJob::barcodeAction(const QString &command) {
    Barcode_BarcodeAction(command);
}

void frmShipJob::Barcode_BarcodeAction(const QString &command) {
    if (command == QLatin1String("Ok"))
        pressForCommand(cmdOK);
    else if (command == QLatin1String("Cancel"))
        pressForCommand(cmdCancel);
}

void frmShipJob::cancelWindow() {
    cmdCancel_Click();
}

void frmShipJob::keyPressEvent(QKeyEvent *event) {
    // Enter presses the focused button, and OK from anywhere else.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused ? focused : cmdOK)->click();
        event->accept();
        return;
    }
    ScanningWindow::keyPressEvent(event);
}

} // namespace Barcode
