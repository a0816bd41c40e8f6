#include "ItemForm.h"

#include "InventorySelection.h"
#include "LookupList.h"
#include "MessageBox.h"
#include "MoneyEdit.h"
#include "SetupGuidance.h"
#include "TavexLibrary.h"
#include "TreeKeys.h"
#include "frmItemTreeSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString kTitle = QStringLiteral("System Message");

// A manufacturer is kept to this many characters when picked by its first letters.
constexpr int kManufacturerKeyLimit = 25;

void ShowFolder(QLineEdit *path, QLineEdit *id, const QString &pathText, qint64 folderId) {
    path->setText(pathText);
    path->setCursorPosition(0);
    id->setText(QString::number(folderId));
}

} // namespace

ItemForm::ItemForm(const ItemFormControls &controls, QWidget *window)
    : QObject(window), m(controls), m_window(window) {
    m.txtDescription->setMaxLength(kItemDescriptionLength);
    m.txtPartNumber->setMaxLength(kItemPartNumberLength);
    m.txtFlagQuantity->setMaxLength(9);
    KeyFilter::install(m.txtDescription, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    KeyFilter::install(m.txtPartNumber, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    m.txtType->setReadOnly(true);
    m.txtLocation->setReadOnly(true);
    m.txtTypeId->setVisible(false);
    m.txtLocationId->setVisible(false);
    m.fpCost->setDecimals(4);
    m.fpQuantity->setRange(0, static_cast<int>(kMaxItemQuantity));
    m.cboMan->setEditable(false);
    m.cboMan->installEventFilter(this);
    m.dbcUnits->setEditable(false);

    m_manufacturers = new LookupList(m.cboMan, {QStringLiteral("Manufacturer")},
                                     QStringLiteral("SELECT Company FROM Manufacturer ORDER BY Company"));
    // A blank first line, so a manufacturer once chosen can be taken back.
    m_manufacturers->setNoneEntry(true);
    m_units = new LookupList(m.dbcUnits, {QStringLiteral("UnitOfMeasure")},
                             QStringLiteral("SELECT Code FROM UnitOfMeasure ORDER BY Code"));
    m_units->setEmptyGuidance(SetupGuidance::UnitsOfMeasure);
    connect(m_units, &LookupList::currentKeyChanged, this,
            [this] { m.dbcUnits->setPlaceholderText(QString()); });

    m.chkFlag->setChecked(false);
    chkFlag_Click();
    connect(m.chkFlag, &QCheckBox::toggled, this, &ItemForm::chkFlag_Click);
    connect(m.cmdTreeType, &QPushButton::clicked, this, &ItemForm::cmdTreeType_Click);
    connect(m.cmdTreeLoc, &QPushButton::clicked, this, &ItemForm::cmdTreeLoc_Click);
}

ItemForm::~ItemForm() = default;

bool ItemForm::fillManufacturers(QString *error) {
    m_manufacturers->setCurrentKey(QVariant());
    const bool read = m_manufacturers->reload();
    if (!read && error)
        *error = m_manufacturers->lastError();
    m_manufacturers->setCurrentKey(QVariant());
    return read;
}

bool ItemForm::loadUnits(QString *error) {
    const bool read = m_units->reload();
    if (!read && error)
        *error = m_units->lastError();
    // Said as the dialog opens, so nothing typed is lost to go and add a unit.
    if (read)
        SayEmptyLists({m_units});
    return read;
}

void ItemForm::showManufacturer(const QString &name) {
    m_manufacturers->setCurrentKey(name.isEmpty() ? QVariant() : QVariant(name));
}

QString ItemForm::manufacturer() const {
    return m.cboMan->currentText();
}

void ItemForm::setManufacturerTyped(bool typed) {
    m_manufacturerTyped = typed;
    m.cboMan->setEditable(typed);
    if (typed) {
        m.cboMan->setInsertPolicy(QComboBox::NoInsert);
        KeyFilter::install(m.cboMan->lineEdit(), FilterSets::AnyCharacter, true, FilterSets::NoBackslash);
    }
}

void ItemForm::showUnits(const QString &code) {
    const bool listed = m_units->showStoredCode(code);
    // A non-editable box shows nothing for a code it does not list: the kept code shows greyed.
    m.dbcUnits->setPlaceholderText(listed ? QString() : code);
}

QString ItemForm::units() const {
    return m_units->storedCode();
}

void ItemForm::setType(const QString &path, qint64 id) {
    ShowFolder(m.txtType, m.txtTypeId, path, id);
}

void ItemForm::setLocation(const QString &path, qint64 id) {
    ShowFolder(m.txtLocation, m.txtLocationId, path, id);
}

qint64 ItemForm::typeId() const {
    return m.txtTypeId->text().toLongLong();
}

qint64 ItemForm::locationId() const {
    return m.txtLocationId->text().toLongLong();
}

void ItemForm::showMinimumQuantity(qint64 quantity) {
    m.txtFlagQuantity->setText(QString::number(quantity));
    m.chkFlag->setChecked(quantity != 0);
    chkFlag_Click();
}

void ItemForm::refuse(const QString &text, QWidget *box) {
    ShowMessage(text, QMessageBox::Information, QMessageBox::Ok, kTitle);
    box->setFocus();
}

bool ItemForm::ValidData() {
    const ItemFieldProblem problem = CheckItemFields(
        {m.txtLocation->text(), m.txtType->text(), manufacturer(), m.txtDescription->text(), units()});
    if (problem != ItemFieldProblem::None) {
        QWidget *box = nullptr;
        switch (problem) {
        case ItemFieldProblem::LocationBlank:
            box = m.txtLocation;
            break;
        case ItemFieldProblem::TypeBlank:
            box = m.txtType;
            break;
        case ItemFieldProblem::ManufacturerTooLong:
            box = m.cboMan;
            break;
        case ItemFieldProblem::DescriptionBlank:
            box = m.txtDescription;
            break;
        case ItemFieldProblem::UnitsBlank:
        case ItemFieldProblem::None:
            box = m.dbcUnits;
            break;
        }
        refuse(problem == ItemFieldProblem::UnitsBlank ? WithEmptyListGuidance(ItemFieldMessage(problem), m_units)
                                                       : ItemFieldMessage(problem),
               box);
        return false;
    }
    if (!MinimumQuantityOf(m.txtFlagQuantity->text(), m.txtFlagQuantity->isEnabled())) {
        refuse(MinimumQuantityMessage(), m.txtFlagQuantity);
        return false;
    }
    const std::optional<Money> price = m.fpCost->value();
    if (!price || *price < Money() || kMaxItemPrice < *price) {
        refuse(ItemPriceMessage(), m.fpCost);
        return false;
    }
    return true;
}

bool ItemForm::refuseRoot() {
    if (!IsRootFolder(typeId(), locationId()))
        return false;
    ShowMessage(RootFolderMessage(), QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
    return true;
}

bool ItemForm::refuseRootSelection(const InventorySelection &selection) {
    if (!selection.treeClick)
        return false;
    const QString node = selection.nodeKey.isEmpty() ? selection.parentKey : selection.nodeKey;
    if (!node.isEmpty() && node != kRootKey)
        return false;
    ShowMessage(RootFolderMessage(), QMessageBox::NoIcon, QMessageBox::Ok, kTitle);
    return true;
}

ItemFields ItemForm::fields() const {
    ItemFields fields;
    fields.description = m.txtDescription->text();
    fields.partNumber = m.txtPartNumber->text();
    fields.manufacturer = manufacturer();
    fields.units = units();
    fields.type = typeId();
    fields.location = locationId();
    m.fpQuantity->interpretText();
    fields.quantity = m.fpQuantity->value();
    fields.flagQuantity =
        MinimumQuantityOf(m.txtFlagQuantity->text(), m.txtFlagQuantity->isEnabled()).value_or(0);
    fields.pricePer = m.fpCost->value().value_or(Money());
    return fields;
}

bool ItemForm::clearForNext(QString *error) {
    m.txtDescription->clear();
    m.txtPartNumber->clear();
    showUnits(QString());
    m.fpQuantity->setValue(0);
    m.fpCost->setValue(Money());
    m.txtFlagQuantity->setText(QStringLiteral("0"));
    return fillManufacturers(error);
}

void ItemForm::chkFlag_Click() {
    const bool on = m.chkFlag->isChecked();
    m.txtFlagQuantity->setEnabled(on);
    m.lblMinQuan->setEnabled(on);
}

void ItemForm::cmdTreeType_Click() {
    QString path;
    QString id;
    frmItemTreeSelect::run(m_window, path, id, true);
    if (!path.isEmpty() && !id.isEmpty())
        setType(path, id.toLongLong());
}

void ItemForm::cmdTreeLoc_Click() {
    QString path;
    QString id;
    frmItemTreeSelect::run(m_window, path, id, false);
    if (!path.isEmpty() && !id.isEmpty())
        setLocation(path, id.toLongLong());
}

bool ItemForm::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m.cboMan || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = KeyFilter::keyAscii(static_cast<QKeyEvent *>(event));
    // Keys that pick nothing (Tab, Enter, Escape, arrows) pass, so the dialog's buttons answer.
    if (key == 0 || key == 9 || key == 13 || key == 27)
        return false;
    if (key == '\\' || key == '"')
        return true;
    if (!m_manufacturerTyped && m.cboMan->currentText().trimmed().size() >= kManufacturerKeyLimit && key != 8 &&
        key != '%')
        return true;
    return false;
}
