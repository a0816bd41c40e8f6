#include "frmItemFolderNewEdit.h"

#include "Globals.h"
#include "MessageBox.h"

#include <QLineEdit>

namespace {

const QString kTitle = QStringLiteral("System Message");

bool IsType(InventoryView view) {
    return view == InventoryView::Type;
}

} // namespace

FolderEditor::Names frmItemFolderNewEdit::namesOf(InventoryView view) {
    const bool type = IsType(view);
    Names names;
    names.window = type ? QStringLiteral("frmItemTypeNewEdit") : QStringLiteral("frmItemLocNewEdit");
    names.box = type ? QStringLiteral("txtType") : QStringLiteral("txtLocation");
    names.okNew = QStringLiteral("cmdOKNew");
    names.okNewText = QStringLiteral("OK and &New");
    names.frameTitle =
        type ? QStringLiteral("Enter the Type Description") : QStringLiteral("Enter the Location Description");
    names.maxLength = kFolderDescriptionLength;
    names.placement = Placement::MainWindow;
    return names;
}

frmItemFolderNewEdit::frmItemFolderNewEdit(InventoryView view, const InventorySelection &selection,
                                           QWidget *parent)
    : FolderEditor(namesOf(view), parent), m_view(view), m_selection(selection) {}

frmItemFolderNewEdit::~frmItemFolderNewEdit() = default;

qint64 frmItemFolderNewEdit::folderToRename() const {
    if (!m_selection.treeClick && m_selection.rowIsFolder())
        return m_selection.rowId().value_or(0);
    return m_selection.parentId();
}

QString frmItemFolderNewEdit::nodeText() const {
    // An empty key counts as the root, whose node carries the tree's name.
    if (m_selection.parentId() == 0 && m_selection.parentText.isEmpty())
        return RootTextOf(m_view);
    return m_selection.parentText;
}

void frmItemFolderNewEdit::startUp(bool edit) {
    m_edit = edit;
    const bool type = IsType(m_view);
    if (!m_edit) {
        openAdd((type ? QStringLiteral("New Item Type in ") : QStringLiteral("New Item Location in ")) +
                nodeText());
        return;
    }
    if (folderToRename() == 0) {
        ShowMessage(FolderProblemMessage(m_view, FolderProblem::Root), QMessageBox::Critical, QMessageBox::Ok,
                    kTitle);
        return;
    }
    const bool folderRow = !m_selection.treeClick && m_selection.rowIsFolder();
    openEdit(type ? QStringLiteral("Edit Item Type") : QStringLiteral("Edit Item Location"),
             folderRow ? m_selection.rowText : nodeText(), true);
}

void frmItemFolderNewEdit::refuseFor(FolderProblem problem) {
    // The dialog's own checks inform; a folder gone, or the root, is a refusal as the browser says one.
    const bool checked = problem == FolderProblem::Blank || problem == FolderProblem::Backslash ||
                         problem == FolderProblem::TooLong || problem == FolderProblem::Duplicate;
    refuse(FolderProblemMessage(m_view, problem), checked ? QMessageBox::Information : QMessageBox::Critical);
    // Nothing left to rename, or nowhere to put the new folder: the dialog has done its part.
    if (problem == FolderProblem::Gone)
        reject();
}

bool frmItemFolderNewEdit::checkName(const QString &name) {
    QString error;
    const std::optional<FolderProblem> problem =
        m_edit ? CheckRenameFolder(MainDatabase(), m_view, folderToRename(), name, &error)
               : CheckNewFolder(MainDatabase(), m_view, m_selection.parentId(), name, &error);
    if (!problem) {
        refuse(error, QMessageBox::Critical);
        return false;
    }
    if (*problem == FolderProblem::None)
        return true;
    refuseFor(*problem);
    return false;
}

std::optional<FolderEditor::SavedFolder> frmItemFolderNewEdit::writeName(const QString &name) {
    QString error;
    const std::optional<FolderSaveOutcome> outcome =
        m_edit ? RenameFolder(MainDatabase(), m_view, folderToRename(), name, &error)
               : AddFolder(MainDatabase(), m_view, m_selection.parentId(), name, &error);
    if (!outcome) {
        // Rolled back: the text stays as typed for another try.
        refuse(QStringLiteral("The folder could not be saved.\n\n") + error, QMessageBox::Critical);
        return std::nullopt;
    }
    if (outcome->problem != FolderProblem::None) {
        refuseFor(outcome->problem);
        return std::nullopt;
    }
    return SavedFolder{outcome->folderId, outcome->description};
}
