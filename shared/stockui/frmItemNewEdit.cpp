#include "frmItemNewEdit.h"

#include "CommandFailure.h"
#include "Globals.h"
#include "ItemForm.h"
#include "InventoryList.h"
#include "MessageBox.h"
#include "SetupGuidance.h"
#include "WaitCursor.h"
#include "ui_frmItemNewEdit.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

void Say(const QString &text, QMessageBox::Icon icon = QMessageBox::Information) {
    ShowMessage(text, icon, QMessageBox::Ok, kTitle);
}

} // namespace

frmItemNewEdit::frmItemNewEdit(const InventorySelection &selection, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmItemNewEdit>()), m_selection(selection) {
    ui->setupUi(this);
    m_form = new ItemForm(ItemFormControlsOf(*ui), this);
    Setup setup;
    setup.captionAdd = QStringLiteral("New Item");
    setup.captionEdit = QStringLiteral("Edit Item");
    // It takes the size its fields need each time it opens (adjustSize in startUp).
    setup.fixedSize = false;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmItemNewEdit::~frmItemNewEdit() = default;

bool frmItemNewEdit::startUp(FormMode mode) {
    if (ItemForm::refuseRootSelection(m_selection))
        return false;
    setMode(mode == FormMode::Edit ? FormMode::Edit : FormMode::Add);
    ui->chkFixedCost->setVisible(isNew());
    if (!loadData())
        return false;
    adjustSize();
    exec();
    return true;
}

bool frmItemNewEdit::ValidData() {
    return m_form->ValidData();
}

bool frmItemNewEdit::loadData() {
    QString error;
    bool read = false;
    {
        WaitCursor wait;
        read = m_form->fillManufacturers(&error) && m_form->loadUnits(&error);
    }
    if (!read) {
        reportFailure(error);
        return false;
    }
    return isNew() ? loadNew() : loadEdit();
}

bool frmItemNewEdit::loadEdit() {
    const std::optional<qint64> itemId = m_selection.rowIsItem() ? m_selection.rowId() : std::nullopt;
    if (!itemId) {
        Say(QStringLiteral("Please select an item to edit."));
        return false;
    }
    QString error;
    m_read = ReadItemForEdit(MainDatabase(), *itemId, &error);
    if (!m_read) {
        if (error.isEmpty())
            Say(QStringLiteral("This item was deleted by another user."));
        else
            reportFailure(error);
        return false;
    }
    const ItemFields &item = m_read->fields;
    m_form->setType(m_read->typeText, item.type);
    m_form->setLocation(m_read->locationText, item.location);
    m_form->showManufacturer(item.manufacturer);
    ui->txtPartNumber->setText(item.partNumber);
    ui->txtDescription->setText(item.description);
    ui->fpCost->setValue(item.pricePer);
    ui->fpQuantity->setValue(static_cast<int>(qBound<qint64>(0, item.quantity, kMaxItemQuantity)));
    m_form->showMinimumQuantity(item.flagQuantity);
    m_form->showUnits(item.units);
    // An edit may move the item to another type and location.
    ui->cmdTreeType->setEnabled(true);
    ui->cmdTreeLoc->setEnabled(true);
    ui->cboMan->setFocus();
    return true;
}

bool frmItemNewEdit::loadNew() {
    // The folder of the tree shown comes from the selection; the other one is picked.
    QString path = m_selection.pathText;
    qint64 folder = m_selection.parentId();
    if (!m_selection.treeClick && m_selection.rowId()) {
        if (m_selection.rowIsItem()) {
            // Beside the selected item: in its folder.
            QString error;
            const std::optional<qint64> itemFolder =
                FolderOfItem(MainDatabase(), m_selection.view, *m_selection.rowId(), &error);
            if (!error.isEmpty()) {
                reportFailure(error);
                return false;
            }
            if (itemFolder)
                folder = *itemFolder;
        } else if (m_selection.rowIsFolder()) {
            path += u'\\' + m_selection.rowText;
            folder = *m_selection.rowId();
        }
    }
    const bool typeView = m_selection.view == InventoryView::Type;
    if (typeView)
        m_form->setType(path, folder);
    else
        m_form->setLocation(path, folder);
    ui->txtPartNumber->clear();
    ui->txtDescription->clear();
    m_form->showUnits(QString());
    ui->cmdTreeType->setEnabled(!typeView);
    ui->cmdTreeLoc->setEnabled(typeView);
    ui->cboMan->setFocus();
    // The folder of the other tree is picked here; with none to pick, the item cannot be saved,
    // so that is said before anything is typed.
    QString error;
    const InventoryView picked = typeView ? InventoryView::Location : InventoryView::Type;
    const std::optional<bool> folders = TreeHasFolders(MainDatabase(), picked, &error);
    if (!folders) {
        reportFailure(error);
        return false;
    }
    if (!*folders)
        Say(picked == InventoryView::Location ? SetupGuidance::ItemLocations : SetupGuidance::ItemTypes);
    return true;
}

void frmItemNewEdit::reportFailure(const QString &error) {
    ReportCommandFailure(windowTitle(), error);
}

bool frmItemNewEdit::SaveRecord() {
    if (!ValidData() || m_form->refuseRoot())
        return false;
    const ItemFields fields = m_form->fields();
    return isNew() ? saveNew(fields) : saveEdit(fields);
}

bool frmItemNewEdit::saveNew(const ItemFields &fields) {
    const QSqlDatabase db = MainDatabase();
    FixedCostCopy copy = FixedCostCopy::None;
    if (ui->chkFixedCost->isChecked()) {
        // Asked before the write begins: no transaction waits on the user.
        QString error;
        const std::optional<qint64> existing = FixedCostItemCount(db, fields.description, &error);
        if (!existing) {
            reportFailure(error);
            return false;
        }
        copy = FixedCostCopy::AddIfMissing;
        if (*existing > 0)
            copy = ShowMessage(FixedCostOverwriteQuestion(), QMessageBox::NoIcon,
                               QMessageBox::Yes | QMessageBox::No, kTitle) == QMessageBox::Yes
                       ? FixedCostCopy::Overwrite
                       : FixedCostCopy::None;
    }
    WaitCursor wait;
    const ItemWriteOutcome outcome = InsertItem(db, fields, copy);
    wait.restore();
    if (!outcome.saved()) {
        if (outcome.result == ItemWrite::Failed)
            reportFailure(outcome.error);
        else
            Say(ItemWriteMessage(outcome),
                outcome.result == ItemWrite::RootFolder ? QMessageBox::NoIcon : QMessageBox::Information);
        return false;
    }
    addedItems.append(outcome.itemId);
    return true;
}

bool frmItemNewEdit::saveEdit(const ItemFields &fields) {
    // The quantity is written only when it was changed here, and then only over the figure read.
    const std::optional<QVariant> quantityRead = fields.quantity != m_read->fields.quantity
                                                     ? std::optional<QVariant>(m_read->quantityRead)
                                                     : std::nullopt;
    WaitCursor wait;
    const ItemWriteOutcome outcome = UpdateItem(MainDatabase(), m_read->id, fields, quantityRead);
    wait.restore();
    switch (outcome.result) {
    case ItemWrite::Saved:
        break;
    case ItemWrite::Failed:
        reportFailure(outcome.error);
        return false;
    case ItemWrite::QuantityChanged:
        // The stored figure becomes the one read: saving again keeps it unless it is changed again.
        m_read->quantityRead = outcome.quantityStored;
        m_read->fields.quantity = outcome.storedQuantity;
        ui->fpQuantity->setValue(
            static_cast<int>(qBound<qint64>(0, outcome.storedQuantity, kMaxItemQuantity)));
        Say(ItemWriteMessage(outcome));
        ui->fpQuantity->setFocus();
        return false;
    default:
        Say(ItemWriteMessage(outcome),
            outcome.result == ItemWrite::RootFolder ? QMessageBox::NoIcon : QMessageBox::Information);
        return false;
    }
    savedItemId = m_read->id;
    savedFolderId = m_selection.view == InventoryView::Type ? fields.type : fields.location;
    return true;
}

void frmItemNewEdit::ClearForNext() {
    QString error;
    if (!m_form->clearForNext(&error))
        reportFailure(error);
    ui->cboMan->setFocus();
}
