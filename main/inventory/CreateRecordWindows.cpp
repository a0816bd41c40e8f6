#include "CreateRecordWindows.h"

#include "Globals.h"
#include "InventoryDialogs.h"
#include "MessageBox.h"
#include "frmItemCreateRecord.h"

namespace {

const QString kTitle = QStringLiteral("System Message");

void refuse(const QString &text) {
    ShowMessage(text, QMessageBox::Critical, QMessageBox::Ok, kTitle);
}

void runFromBrowser(CreateKind kind, QWidget *parent) {
    CreateRecordForItem(kind, SelectionOrRoot(TakeInventoryOpening(), InventoryView::Type), parent);
}

} // namespace

QString CreateItemMissingMessage() {
    return QStringLiteral("This item has been deleted by another user.");
}

void CreateRecordForItem(CreateKind kind, const InventorySelection &selection, QWidget *parent) {
    if (selection.treeClick || !selection.rowIsItem()) {
        refuse(QStringLiteral("Please select an item."));
        return;
    }
    QString error;
    const std::optional<ItemPart> part = ReadItemPart(MainDatabase(), selection.rowId().value_or(0), &error);
    if (!part) {
        refuse(error.isEmpty() ? CreateItemMissingMessage() : error);
        return;
    }
    const std::optional<bool> earlier = EarlierRecordsExist(MainDatabase(), kind, *part, &error);
    if (!earlier) {
        refuse(error);
        return;
    }
    if (!*earlier) {
        StartNewRecord(kind, *part, parent);
        return;
    }
    frmItemCreateRecord dialog(kind, *part, parent);
    dialog.startUp();
}

void RegisterCreateRecordDialogs(WindowCatalogue &catalogue) {
    AddInventoryDialog(catalogue, QStringLiteral("frmItemCreateJob"), QStringLiteral("mnuFileJob"),
                       [](QWidget *parent) { runFromBrowser(CreateKind::Job, parent); });
    AddInventoryDialog(catalogue, QStringLiteral("frmItemCreateEst"), QStringLiteral("mnuFileEstimate"),
                       [](QWidget *parent) { runFromBrowser(CreateKind::Estimate, parent); });
}
