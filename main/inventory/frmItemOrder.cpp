#include "frmItemOrder.h"

#include "DateEdit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "WindowCatalogue.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString kPurchaseOrderWindow = QStringLiteral("frmPO");

void refuse(const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon) {
    ShowMessage(text, icon, QMessageBox::Ok, kItemOrderTitle);
}

QLineEdit *quantityBox(const QString &name, QWidget *parent) {
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), box));
    return box;
}

QComboBox *listBox(const QString &name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumContentsLength(12);
    return box;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

frmItemOrder::frmItemOrder(qint64 itemId, QWidget *parent) : QDialog(parent), m_itemId(itemId) {
    setObjectName(QStringLiteral("frmItemOrder"));
    setWindowTitle(QStringLiteral("Order Item"));
    buildControls();
    FixDialogSize(this);
    CentreOverMainWindow(this);
    loadLists();
    txtReqDate->setDate(QDate::currentDate());
    Option1->setChecked(true);
    enableSection(true);
}

frmItemOrder::~frmItemOrder() = default;

void frmItemOrder::buildControls() {
    auto *frame = new QGroupBox(QStringLiteral("Select to Order Item"), this);
    frame->setObjectName(QStringLiteral("Frame1"));

    Option1 = new QRadioButton(QStringLiteral("Create a &New PO"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    txtDescription = new QLineEdit(frame);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtReqDate = new DateEdit(frame);
    txtReqDate->setObjectName(QStringLiteral("txtReqDate"));
    txtReqDate->setMayBeEmpty(false);
    dbcVendor = listBox(QStringLiteral("dbcVendor"), frame);
    txtQuantity = quantityBox(QStringLiteral("txtQuantity"), frame);
    cboType = listBox(QStringLiteral("cboType"), frame);
    cboType->addItems(NewOrderLineTypes());
    lblNumber = new QLabel(frame);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    dbcNumber = listBox(QStringLiteral("dbcNumber"), frame);
    lblNumber->setBuddy(dbcNumber);

    Option2 = new QRadioButton(QStringLiteral("Add to Existing &PO"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    dbcPONo = listBox(QStringLiteral("dbcPONo"), frame);
    txtQuantity2 = quantityBox(QStringLiteral("txtQuantity2"), frame);
    cboType2 = listBox(QStringLiteral("cboType2"), frame);
    cboType2->addItems(ExistingOrderLineTypes());
    lblNumber2 = new QLabel(frame);
    lblNumber2->setObjectName(QStringLiteral("lblNumber2"));
    dbcNumber2 = listBox(QStringLiteral("dbcNumber2"), frame);
    lblNumber2->setBuddy(dbcNumber2);
    for (QComboBox *box : {dbcVendor, cboType, dbcNumber, dbcPONo, cboType2, dbcNumber2})
        box->setCurrentIndex(-1);

    auto *grid = new QGridLayout(frame);
    int row = 0;
    grid->addWidget(Option1, row++, 0, 1, 2);
    const auto addRow = [&](QLabel *l, QWidget *box, QList<QWidget *> *section) {
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row++, 1);
        if (section)
            *section << l << box;
    };
    addRow(label(QStringLiteral("Description"), txtDescription, frame), txtDescription, &m_newSection);
    addRow(label(QStringLiteral("Required Date"), txtReqDate, frame), txtReqDate, &m_newSection);
    addRow(label(QStringLiteral("Vendor"), dbcVendor, frame), dbcVendor, &m_newSection);
    addRow(label(QStringLiteral("Quantity"), txtQuantity, frame), txtQuantity, &m_newSection);
    addRow(label(QStringLiteral("Item Type"), cboType, frame), cboType, &m_newSection);
    addRow(lblNumber, dbcNumber, nullptr);
    grid->addWidget(Option2, row++, 0, 1, 2);
    addRow(label(QStringLiteral("PO No."), dbcPONo, frame), dbcPONo, &m_existingSection);
    addRow(label(QStringLiteral("Quantity"), txtQuantity2, frame), txtQuantity2, &m_existingSection);
    addRow(label(QStringLiteral("Item Type"), cboType2, frame), cboType2, &m_existingSection);
    addRow(lblNumber2, dbcNumber2, nullptr);
    // The number rows keep their room while hidden, so the dialog does not jump.
    for (QWidget *w : {static_cast<QWidget *>(lblNumber), static_cast<QWidget *>(lblNumber2)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    connect(Option1, &QRadioButton::clicked, this, &frmItemOrder::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmItemOrder::Option2_Click);
    connect(cboType, &QComboBox::currentTextChanged, this, [this] { cboType_Change(true); });
    connect(cboType2, &QComboBox::currentTextChanged, this, [this] { cboType_Change(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmItemOrder::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmItemOrder::cmdCancel_Click);
}

void frmItemOrder::loadLists() {
    QString error;
    const std::optional<QStringList> orders = ReadTextList(MainDatabase(), ActiveOrderNumbersSql(), &error);
    const std::optional<QStringList> vendors =
        orders ? ReadTextList(MainDatabase(), VendorCompaniesSql(), &error) : std::nullopt;
    if (!orders || !vendors) {
        refuse(error, QMessageBox::Critical);
        return;
    }
    dbcPONo->addItems(*orders);
    dbcVendor->addItems(*vendors);
    dbcPONo->setCurrentIndex(-1);
    dbcVendor->setCurrentIndex(-1);
}

void frmItemOrder::setQuantity(const QString &text) {
    txtQuantity->setText(text);
    txtQuantity2->setText(text);
}

void frmItemOrder::enableSection(bool newOrder) {
    for (QWidget *w : std::as_const(m_newSection))
        w->setEnabled(newOrder);
    for (QWidget *w : std::as_const(m_existingSection))
        w->setEnabled(!newOrder);
    QLabel *otherLabel = newOrder ? lblNumber2 : lblNumber;
    QComboBox *otherNumber = newOrder ? dbcNumber2 : dbcNumber;
    otherLabel->hide();
    otherNumber->setEnabled(false);
    const QString type = (newOrder ? cboType : cboType2)->currentText();
    const bool numbered = !type.isEmpty() && type != u"Overhead" && type != u"Stock";
    (newOrder ? lblNumber : lblNumber2)->setVisible(numbered);
    (newOrder ? dbcNumber : dbcNumber2)->setEnabled(numbered);
}

void frmItemOrder::Option1_Click() {
    enableSection(true);
    txtDescription->setFocus();
}

void frmItemOrder::Option2_Click() {
    enableSection(false);
    dbcPONo->setFocus();
}

void frmItemOrder::cboType_Change(bool newOrder) {
    QLabel *numberLabel = newOrder ? lblNumber : lblNumber2;
    QComboBox *number = newOrder ? dbcNumber : dbcNumber2;
    QComboBox *other = newOrder ? dbcNumber2 : dbcNumber;
    const std::optional<LineNumberChoice> choice =
        LineNumberChoiceOf((newOrder ? cboType : cboType2)->currentText());
    if (!choice) {
        number->setEnabled(false);
        numberLabel->hide();
        return;
    }
    numberLabel->setText(choice->label);
    QString error;
    const std::optional<QStringList> numbers = ReadTextList(MainDatabase(), choice->sql, &error);
    if (!numbers) {
        refuse(error, QMessageBox::Critical);
        return;
    }
    // One list feeds both number boxes: the other keeps its value where the new list has it.
    const QString otherValue = other->currentText();
    for (QComboBox *box : {number, other}) {
        box->clear();
        box->addItems(*numbers);
    }
    other->setCurrentIndex(other->findText(otherValue));
    number->setCurrentIndex(numbers->isEmpty() ? -1 : 0);
    number->setEnabled(true);
    numberLabel->show();
}

ItemOrderForm frmItemOrder::form(bool newOrder) const {
    ItemOrderForm f;
    f.newOrder = newOrder;
    f.choice = (newOrder ? dbcVendor : dbcPONo)->currentText();
    f.quantityText = (newOrder ? txtQuantity : txtQuantity2)->text();
    f.type = (newOrder ? cboType : cboType2)->currentText();
    QComboBox *number = newOrder ? dbcNumber : dbcNumber2;
    f.numberEnabled = number->isEnabled();
    f.number = number->currentText();
    f.requiredDateValid = !newOrder || (txtReqDate->commit() && txtReqDate->date().isValid());
    return f;
}

void frmItemOrder::cmdOK_Click() {
    const bool newOrder = Option1->isChecked();
    const ItemOrderForm f = form(newOrder);
    const ItemOrderCheck check = CheckItemOrder(f);
    if (!check.ok()) {
        refuse(check.message);
        if (auto *focus = findChild<QWidget *>(check.focus))
            focus->setFocus();
        return;
    }
    ItemOrder order;
    order.itemId = m_itemId;
    order.newOrder = newOrder;
    order.quantity = f.quantityText.trimmed().toLongLong();
    order.type = f.type;
    order.number = f.numberEnabled ? f.number.trimmed().toLongLong() : 0;
    if (newOrder) {
        order.vendorCompany = f.choice;
        order.title = txtDescription->text();
        order.required = txtReqDate->date();
        order.today = QDate::currentDate();
    } else {
        order.poNumber = f.choice.toLongLong();
        // The purchase-order window's save would refuse an edit of an order whose lines changed
        // meanwhile: a line is not slipped under the edit this workstation has open.
        if (const std::optional<RecordShown> shown = RecordShownIn(kPurchaseOrderWindow);
            shown && !shown->browsing && shown->key == order.poNumber) {
            refuse(QStringLiteral("Purchase order %1 is being edited in the Purchase Order window. Save or "
                                  "cancel that edit first.")
                       .arg(order.poNumber));
            return;
        }
    }
    m_written = WriteItemOrder(MainDatabase(), order);
    if (!m_written.done()) {
        refuse(m_written.status == ItemOrderResult::Refused
                   ? m_written.message
                   : QStringLiteral("The item was not ordered: %1").arg(m_written.message),
               m_written.status == ItemOrderResult::Refused ? QMessageBox::Warning : QMessageBox::Critical);
        return;
    }
    accept();
    showOrder(m_written);
}

void frmItemOrder::showOrder(const ItemOrderResult &written) {
    if (const std::optional<RecordShown> shown = RecordShownIn(kPurchaseOrderWindow)) {
        // Open, it has read its lists again from the write's notice and, in Browse, gone to the
        // order; it comes to the front.
        OpenWindow(kPurchaseOrderWindow, parentWidget());
        if (!shown->browsing)
            refuse(QStringLiteral("Purchase order %1 was written. The Purchase Order window stays on the "
                                  "order being %2 there; finish it to see the new one.")
                       .arg(written.poNumber)
                       .arg(shown->adding ? QStringLiteral("added") : QStringLiteral("edited")));
        return;
    }
    // Opened now it starts on the order last in number, which a new one need not be (numbers
    // given by hand run ahead of a server's counter): it goes to the order either way.
    GoToRecordIn(kPurchaseOrderWindow, written.poNumber, parentWidget());
}

void frmItemOrder::cmdCancel_Click() {
    reject();
}

void RunItemOrder(QWidget *parent, qint64 itemId, const QString &quantity) {
    frmItemOrder dialog(itemId, parent);
    if (!quantity.isNull())
        dialog.setQuantity(quantity);
    dialog.exec();
}
