#pragma once

#include "InventorySelection.h"
#include "ItemRecords.h"
#include "RecordDialog.h"

#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class frmItemNewEdit;
}
class ItemForm;

// The item dialog ("New Item" / "Edit Item"), on RecordDialog: one stock item made in the folder
// the inventory window shows (or beside the item, or in the sub-folder, selected in its list), or
// the item selected there edited. It writes the item (a new one possibly with its copy among the
// fixed-cost items) in one transaction; the open windows learn of it from the write's notice, and
// the window that opened it reads back what it saved.
class frmItemNewEdit : public RecordDialog {
    Q_OBJECT
public:
    explicit frmItemNewEdit(const InventorySelection &selection, QWidget *parent = nullptr);
    ~frmItemNewEdit() override;

    // Opens the dialog for a new item (Add) or for the selected item (Edit) and returns when it
    // closes. A new item is refused while the selection's tree stands on a root; an edit is refused
    // when no item is selected or the item is gone. True when the dialog was shown.
    bool startUp(FormMode mode);
    // The checks of the boxes before a save; true when all pass.
    bool ValidData();

    ItemForm *form() const { return m_form; }

    // After an edit saved: the item, and the folder of the selection's tree that holds it now (an
    // edit may move it); 0 while nothing was saved.
    qint64 savedItemId = 0;
    qint64 savedFolderId = 0;
    // The items added, in the order saved (OK and New adds several).
    QList<qint64> addedItems;

protected:
    bool SaveRecord() override;
    void ClearForNext() override;

private:
    bool loadData();
    bool loadNew();
    bool loadEdit();
    bool saveNew(const ItemFields &fields);
    bool saveEdit(const ItemFields &fields);
    void reportFailure(const QString &error);

    std::unique_ptr<Ui::frmItemNewEdit> ui;
    ItemForm *m_form = nullptr;
    InventorySelection m_selection;
    // The item as read for an edit.
    std::optional<ItemForEdit> m_read;
};
