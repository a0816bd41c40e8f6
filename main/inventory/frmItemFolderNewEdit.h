#pragma once

#include "FolderRules.h"
#include "InventoryBrowser.h"
#include "InventoryList.h"
#include "RecordDialog.h"

#include <QString>
#include <QtGlobal>

#include <memory>

namespace Ui {
class frmItemFolderNewEdit;
}
class QLineEdit;

// The folder dialog of the inventory browser: makes a folder under the browser's current folder,
// or renames one, in the tree the browser shows. One class serves both trees; its name is
// frmItemTypeNewEdit for the item types and frmItemLocNewEdit for the storage locations, and its
// box txtType or txtLocation. The folder worked on comes from the selection it was opened with
// (it is modal, so that stays true while it runs); the browser learns of a change only once it is
// committed, through the InventoryBrowser calls.
class frmItemFolderNewEdit : public RecordDialog {
    Q_OBJECT
public:
    // browser may be null: the change is then written and nothing else is told.
    frmItemFolderNewEdit(InventoryView view, const InventorySelection &selection, InventoryBrowser *browser,
                         QWidget *parent = nullptr);
    ~frmItemFolderNewEdit() override;

    // Prepares the dialog for a new folder under the current folder (edit false) or to rename the
    // folder the selection names (edit true), and shows it modally; returns when it closes. The
    // root cannot be renamed: that is refused, and the dialog does not open.
    void startUp(bool edit);

    // The checks of the text as typed, each refusal said with the focus put into the box.
    bool ValidData();
    // ValidData, then the write in one transaction that checks again; the browser is told after
    // the commit. False, with the reason said and the text left as typed, when nothing was written;
    // a folder found deleted elsewhere is said and closes the dialog, as there is nothing to retry.
    bool SaveRecord() override;

    // The folder a rename works on: the list's selected folder row, else the current folder (also
    // when the list shows an item selected, or the tree is the pane used last). 0 is the root.
    qint64 folderToRename() const;
    // Whether a folder was written while the dialog was open.
    bool saved() const { return m_saved; }

    // OK closes through here only after its save; it tells the browser a new item has a folder to go
    // in, which OK and New leaves to the OK that ends the series.
    void accept() override;

protected:
    void ClearForNext() override;

private:
    QLineEdit *box() const;
    // Says a refusal and puts the focus into the box.
    void refuse(FolderProblem problem);
    // The text of the current folder's node.
    QString nodeText() const;

    std::unique_ptr<Ui::frmItemFolderNewEdit> ui;
    InventoryView m_view;
    InventorySelection m_selection;
    InventoryBrowser *m_browser = nullptr;
    bool m_edit = false;
    bool m_saved = false;
};
