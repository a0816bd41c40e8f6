#pragma once

#include "InventoryBrowser.h"
#include "ItemRecords.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class frmItemNewEdit;
}
class ItemForm;

// The item dialog ("New Item" / "Edit Item"): one stock item made in the folder the inventory
// browser shows (or beside the item, or in the sub-folder, selected in its list), or the item
// selected there edited. It writes the item (a new one possibly with its copy among the fixed-cost
// items) in one transaction and only then tells the browser, which may be absent.
class frmItemNewEdit : public QDialog {
    Q_OBJECT
public:
    frmItemNewEdit(const InventorySelection &selection, InventoryBrowser *browser, QWidget *parent = nullptr);
    ~frmItemNewEdit() override;

    // Opens the dialog for a new item (false) or for the selected item (true) and returns when it
    // closes. A new item is refused while the browser's tree stands on a root; an edit is refused
    // when no item is selected or the item is gone. True when the dialog was shown.
    bool startUp(bool edit);
    // The checks of the boxes before a save; true when all pass.
    bool ValidData();

    ItemForm *form() const { return m_form; }

private:
    bool loadData();
    bool loadNew();
    bool loadEdit();
    bool saveData();
    bool saveNew(const ItemFields &fields);
    bool saveEdit(const ItemFields &fields);
    void reportFailure(const QString &error);

    void cmdOK_Click();
    void cmdOKNew_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmItemNewEdit> ui;
    ItemForm *m_form = nullptr;
    InventorySelection m_selection;
    InventoryBrowser *m_browser = nullptr;
    bool m_edit = false;
    // The item as read for an edit.
    std::optional<ItemForEdit> m_read;
};
