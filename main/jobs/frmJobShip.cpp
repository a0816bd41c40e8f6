#include "frmJobShip.h"

#include "DateEdit.h"
#include "DateText.h"
#include "Globals.h"
#include "JobShipRules.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kIdRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1;

// Sorts the date and quantity columns by their values, not by their texts.
class ShipItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, kSortRole);
        const QVariant theirs = other.data(column, kSortRole);
        if (mine.isValid() && theirs.isValid()) {
            if (mine != theirs)
                return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
            // Same day: the later-added shipment counts as the newer.
            return data(0, kIdRole).toLongLong() < other.data(0, kIdRole).toLongLong();
        }
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

frmJobShip::frmJobShip(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmJobShip"));
    setModal(true);
    lvwShip = new QTreeWidget(this);
    lvwShip->setObjectName(QStringLiteral("lvwShip"));
    SetupListView(lvwShip);
    lvwShip->setColumnCount(3);
    lvwShip->setHeaderLabels(
        {QStringLiteral("Shipped Date"), QStringLiteral("Quantity"), QStringLiteral("Employee")});
    lvwShip->header()->setStretchLastSection(true);
    // The selected row stays highlighted when the list loses the focus.
    QPalette palette = lvwShip->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    lvwShip->setPalette(palette);
    // A heading click sorts on its column, ascending; the list opens newest first.
    lvwShip->setSortingEnabled(false);
    lvwShip->header()->setSectionsClickable(true);
    lvwShip->header()->setSortIndicatorShown(true);
    lvwShip->sortItems(0, Qt::DescendingOrder);
    connect(lvwShip->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwShip->sortItems(column, Qt::AscendingOrder); });
    connect(lvwShip, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });

    cmdNew = button(this, "cmdNew", QStringLiteral("&New"));
    cmdEdit = button(this, "cmdEdit", QStringLiteral("&Edit"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdNew, cmdEdit, cmdDelete, cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvwShip);
    layout->addLayout(buttons);
    resize(520, 300);

    connect(cmdNew, &QPushButton::clicked, this, &frmJobShip::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmJobShip::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmJobShip::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmJobShip::cmdClose_Click);

    runShipmentDialog = [this](FormMode mode, qint64 jobNo, qint64 id) {
        frmJobshipAddEdit dialog(this);
        const bool saved = dialog.startUp(mode, jobNo, id);
        return saved || dialog.RowGone;
    };
}

void frmJobShip::startUp(qint64 jobNo, bool shipped) {
    m_jobNo = jobNo;
    m_shipped = shipped;
    setWindowTitle(QStringLiteral("Shipping History for Job No. ") + QString::number(jobNo));
    lvwShip->clear();
    loadShippingHistory();
    cmdNew->setEnabled(!shipped);
    exec();
}

qint64 frmJobShip::selectedId() const {
    const QTreeWidgetItem *item = lvwShip->currentItem();
    return item && item->isSelected() ? item->data(0, kIdRole).toLongLong() : 0;
}

void frmJobShip::loadShippingHistory() {
    const QTreeWidgetItem *selected = lvwShip->currentItem();
    const int position =
        selected ? lvwShip->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(selected)) : -1;
    QString error;
    const std::optional<QList<ShipmentRow>> rows = LoadShipments(MainDatabase(), m_jobNo, &error);
    lvwShip->clear();
    sizeColumns();
    if (!rows) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    const QLocale locale;
    for (const ShipmentRow &row : *rows) {
        auto *item = new ShipItem;
        item->setText(0, ShortDate(row.shippedDate, locale));
        item->setText(1, QString::number(row.quantity));
        item->setText(2, row.employeeText());
        item->setData(0, kIdRole, row.id);
        item->setData(0, kSortRole, row.shippedDate);
        item->setData(1, kSortRole, row.quantity);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        lvwShip->addTopLevelItem(item);
    }
    lvwShip->sortItems(lvwShip->sortColumn(), lvwShip->header()->sortIndicatorOrder());
    const int count = lvwShip->topLevelItemCount();
    if (count == 0)
        return;
    const int row = position < 0 ? 0 : std::min(position, count - 1);
    lvwShip->setCurrentItem(lvwShip->topLevelItem(row));
}

void frmJobShip::sizeColumns() {
    // Shares of the list's width; the employee takes the rest.
    const int width = std::max(0, lvwShip->viewport()->width());
    lvwShip->setColumnWidth(0, int(width * 0.4));
    lvwShip->setColumnWidth(1, int(width * 0.2));
}

void frmJobShip::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    sizeColumns();
}

void frmJobShip::cmdNew_Click() {
    if (!cmdNew->isEnabled())
        return;
    if (runShipmentDialog(FormMode::Add, m_jobNo, 0))
        loadShippingHistory();
}

void frmJobShip::cmdEdit_Click() {
    const qint64 id = selectedId();
    if (id == 0)
        return;
    if (runShipmentDialog(FormMode::Edit, m_jobNo, id))
        loadShippingHistory();
}

void frmJobShip::cmdDelete_Click() {
    const qint64 id = selectedId();
    if (id == 0)
        return;
    if (ShowMessage(QStringLiteral("Delete this item?"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, QStringLiteral("Delete")) != QMessageBox::Yes)
        return;
    QString error;
    switch (DeleteShipment(MainDatabase(), id, &error)) {
    case ShipmentResult::Done:
        break;
    case ShipmentResult::Missing:
        ShowMessage(ShipmentGoneMessage(id), QMessageBox::Information, QMessageBox::Ok,
                    QStringLiteral("Delete"));
        break;
    case ShipmentResult::Failed:
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    loadShippingHistory();
}

void frmJobShip::cmdClose_Click() {
    accept();
}

void frmJobShip::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        if (parentWidget())
            CentreOver(this, parentWidget()->window()->frameGeometry());
        else
            CentreOnScreen(this);
    }
    QDialog::showEvent(event);
    sizeColumns();
}

frmJobshipAddEdit::frmJobshipAddEdit(QWidget *parent) : RecordDialog(parent) {
    setObjectName(QStringLiteral("frmJobshipAddEdit"));
    setModal(true);
    etShippedDate = new DateEdit(this);
    etShippedDate->setObjectName(QStringLiteral("etShippedDate"));
    // A date the box cannot take (unreadable, or after today) is told in the rule's own words when
    // the box is left; the text stays for correction.
    connect(etShippedDate, &DateEdit::refused, this, [this] {
        ShowMessage(CheckShipment(ShipmentEntry{}, QDate::currentDate()).message, QMessageBox::Warning,
                    QMessageBox::Ok, windowTitle());
    });
    txtQuantity = new QLineEdit(this);
    txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    txtQuantity->setMaxLength(10);
    txtQuantity->setAlignment(Qt::AlignRight);
    KeyFilter::install(txtQuantity, FilterSets::DecimalNumber);
    connect(txtQuantity, &QLineEdit::editingFinished, this,
            [this] { FormatControlValue(txtQuantity, QStringLiteral("N"), QStringLiteral("#####0"), 0); });
    cboEmp = new QComboBox(this);
    cboEmp->setObjectName(QStringLiteral("cboEmp"));
    cboEmp->setEditable(false);
    cboEmp->setMinimumContentsLength(24);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Shipped Date"), etShippedDate);
    fields->addRow(QStringLiteral("Quantity"), txtQuantity);
    fields->addRow(QStringLiteral("Employee"), cboEmp);

    cmdOK = button(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    cmdOKNew = button(this, "cmdOKNew", QStringLiteral("OK and &New"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdOK, cmdOKNew, cmdCancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(360, 0);
    adjustSize();
    Setup setup;
    setup.captionAdd = QStringLiteral("New Shipping");
    setup.captionEdit = QStringLiteral("Edit Shipping");
    setUp(setup, {cmdOK, cmdCancel, cmdOKNew});
}

bool frmJobshipAddEdit::prepare(FormMode mode, qint64 jobNo, qint64 jobshipid) {
    setMode(mode);
    m_jobNo = jobNo;
    m_id = jobshipid;
    Saved = false;
    RowGone = false;
    if (!isNew()) {
        loadEmployees();
        if (!loadShipment())
            return false;
    } else {
        m_id = 0;
        clearShipmentFields();
        loadEmployees();
    }
    // A stored date after today stays as it is; a new one cannot be.
    etShippedDate->setMaximumDate(shippedDate().isValid() ? std::max(QDate::currentDate(), shippedDate())
                                                          : QDate::currentDate());
    return true;
}

bool frmJobshipAddEdit::startUp(FormMode mode, qint64 jobNo, qint64 jobshipid) {
    if (!prepare(mode, jobNo, jobshipid))
        return false;
    etShippedDate->setFocus();
    exec();
    return Saved;
}

QDate frmJobshipAddEdit::shippedDate() const {
    return etShippedDate->date();
}

void frmJobshipAddEdit::loadEmployees() {
    cboEmp->clear();
    QString error;
    const std::optional<QList<EmployeeChoice>> employees = ShipmentEmployees(MainDatabase(), &error);
    if (!employees) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    for (const EmployeeChoice &employee : *employees)
        cboEmp->addItem(employee.text, employee.empId);
    cboEmp->setCurrentIndex(-1);
    if (employees->isEmpty())
        ShowMessage(QStringLiteral("You may not add an item without any employee defined!. Please add the "
                                   "employees first."),
                    QMessageBox::Warning, QMessageBox::Ok, windowTitle());
}

bool frmJobshipAddEdit::loadShipment() {
    QString error;
    const std::optional<ShipmentRow> row = LoadShipment(MainDatabase(), m_id, &error);
    if (!row) {
        ShowMessage(error.isEmpty() ? ShipmentNotFoundMessage(m_id) : error, QMessageBox::Critical,
                    QMessageBox::Ok, QStringLiteral("Edit Shipping"));
        return false;
    }
    etShippedDate->setMaximumDate(row->shippedDate.isValid() ? std::max(QDate::currentDate(), row->shippedDate)
                                                             : QDate::currentDate());
    etShippedDate->setDate(row->shippedDate);
    txtQuantity->setText(QString::number(row->quantity));
    cboEmp->setCurrentIndex(FindListIndex(cboEmp, row->empId, true));
    // Whatever the stored ID is (none, 0 or a badge deleted since), a shipment without a listed
    // employee opens with none chosen, so the save asks for one.
    if (!row->employeeFound) {
        ShowMessage(MissingEmployeeMessage(QString::number(row->empId)), QMessageBox::Warning,
                    QMessageBox::Ok, QStringLiteral("Edit Shipping"));
        cboEmp->setCurrentIndex(-1);
    }
    return true;
}

void frmJobshipAddEdit::clearShipmentFields() {
    etShippedDate->clearDate();
    txtQuantity->setText(QStringLiteral("0"));
    cboEmp->setCurrentIndex(-1);
}

bool frmJobshipAddEdit::validateShipment() {
    ShipmentEntry entry;
    entry.shippedDate = shippedDate();
    entry.quantityText = txtQuantity->text();
    entry.empId = cboEmp->currentIndex() < 0 ? 0 : cboEmp->currentData().toLongLong();
    const ShipmentCheck check = CheckShipment(entry, QDate::currentDate());
    if (check.ok())
        return true;
    ShowMessage(check.message, QMessageBox::Warning, QMessageBox::Ok, windowTitle());
    switch (check.field) {
    case ShipmentField::Date:
        etShippedDate->setFocus();
        break;
    case ShipmentField::Quantity:
        txtQuantity->setFocus();
        break;
    case ShipmentField::Employee:
        cboEmp->setFocus();
        break;
    case ShipmentField::None:
        break;
    }
    return false;
}

bool frmJobshipAddEdit::saveShipment() {
    ShipmentEntry entry;
    entry.id = isNew() ? 0 : m_id;
    entry.jobNo = m_jobNo;
    entry.shippedDate = shippedDate();
    entry.quantityText = txtQuantity->text();
    entry.empId = cboEmp->currentData().toLongLong();
    QString error;
    switch (SaveShipment(MainDatabase(), entry, &error)) {
    case ShipmentResult::Done:
        Saved = true;
        return true;
    case ShipmentResult::Missing:
        RowGone = true;
        ShowMessage(ShipmentGoneMessage(m_id), QMessageBox::Information, QMessageBox::Ok, windowTitle());
        reject();
        return false;
    case ShipmentResult::Failed:
        ShowMessage(error, QMessageBox::Critical);
        return false;
    }
    return false;
}

bool frmJobshipAddEdit::SaveRecord() {
    return validateShipment() && saveShipment();
}

void frmJobshipAddEdit::ClearForNext() {
    clearShipmentFields();
    etShippedDate->setFocus();
}
