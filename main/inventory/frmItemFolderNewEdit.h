#pragma once

#include "FolderEditor.h"
#include "FolderRules.h"
#include "InventorySelection.h"
#include "InventoryList.h"

#include <QLineEdit>

#include <QString>
#include <QtGlobal>

// The folder dialog of the inventory browser, on the one FolderEditor (RecordDialog): makes a folder
// under the browser's current folder, or renames one, in the tree the browser shows. One class
// serves both trees; its name is frmItemTypeNewEdit for the item types and frmItemLocNewEdit for
// the storage locations, and its box txtType or txtLocation. The folder worked on comes from the
// selection it was opened with (it is modal, so that stays true while it runs). It holds no
// window: each write says what it changed once it commits, and the window that opened it reads
// back the folders written (savedFolders) and whether OK ended it.
class frmItemFolderNewEdit : public FolderEditor {
    Q_OBJECT
public:
    frmItemFolderNewEdit(InventoryView view, const InventorySelection &selection, QWidget *parent = nullptr);
    ~frmItemFolderNewEdit() override;

    // Prepares the dialog for a new folder under the current folder (edit false) or to rename the
    // folder the selection names (edit true), and shows it modally; returns when it closes. The
    // root cannot be renamed: that is refused, and the dialog does not open.
    void startUp(bool edit);

    // The folder a rename works on: the list's selected folder row, else the current folder (also
    // when the list shows an item selected, or the tree is the pane used last). 0 is the root.
    qint64 folderToRename() const;
    // The folder new ones go under.
    qint64 parentId() const { return m_selection.parentId(); }
    bool isRename() const { return m_edit; }

    // The checks of the text as typed, and the checks with the write, as OK runs them.
    bool ValidData() { return checkName(box()->text()); }
    using FolderEditor::SaveRecord;

protected:
    // The checks of the text as typed, each refusal said with the focus put into the box; a folder
    // found deleted elsewhere is said and closes the dialog, as there is nothing to retry.
    bool checkName(const QString &name) override;
    // The write in one transaction that checks again. Nothing written, with the reason said and the
    // text left as typed, when it refused or failed.
    std::optional<SavedFolder> writeName(const QString &name) override;

private:
    static Names namesOf(InventoryView view);
    // Says a refusal the rules found.
    void refuseFor(FolderProblem problem);
    // The text of the current folder's node.
    QString nodeText() const;

    InventoryView m_view;
    InventorySelection m_selection;
    bool m_edit = false;
};
