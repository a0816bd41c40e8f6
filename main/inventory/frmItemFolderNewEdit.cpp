#include "frmItemFolderNewEdit.h"

#include "Globals.h"
#include "MessageBox.h"
#include "TavexLibrary.h"
#include "ui_frmItemFolderNewEdit.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("System Message");

bool IsType(InventoryView view) {
    return view == InventoryView::Type;
}

} // namespace

frmItemFolderNewEdit::frmItemFolderNewEdit(InventoryView view, const InventorySelection &selection,
                                           InventoryBrowser *browser, QWidget *parent)
    : RecordDialog(parent), ui(std::make_unique<Ui::frmItemFolderNewEdit>()), m_view(view),
      m_selection(selection), m_browser(browser) {
    ui->setupUi(this);
    const bool type = IsType(m_view);
    setObjectName(type ? QStringLiteral("frmItemTypeNewEdit") : QStringLiteral("frmItemLocNewEdit"));
    ui->txtType->setObjectName(type ? QStringLiteral("txtType") : QStringLiteral("txtLocation"));
    ui->Frame1->setTitle(type ? QStringLiteral("Enter the Type Description")
                              : QStringLiteral("Enter the Location Description"));
    ui->txtType->setMaxLength(kFolderDescriptionLength);
    // A "\" would split the name in a folder's path; quotes and "|" never belonged in one.
    KeyFilter::install(ui->txtType, FilterSets::AnyCharacter, true, FilterSets::NoTreeBreakers);
    Setup setup;
    setup.placement = Placement::MainWindow;
    setUp(setup, {ui->cmdOK, ui->cmdCancel, ui->cmdOKNew});
}

frmItemFolderNewEdit::~frmItemFolderNewEdit() = default;

QLineEdit *frmItemFolderNewEdit::box() const {
    return ui->txtType;
}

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
    m_saved = false;
    const bool type = IsType(m_view);
    if (m_edit) {
        if (folderToRename() == 0) {
            ShowMessage(FolderProblemMessage(m_view, FolderProblem::Root), QMessageBox::Critical,
                        QMessageBox::Ok, kTitle);
            return;
        }
        setCaptions(QString(),
                    type ? QStringLiteral("Edit Item Type") : QStringLiteral("Edit Item Location"));
        setMode(FormMode::Edit);
        const bool folderRow = !m_selection.treeClick && m_selection.rowIsFolder();
        box()->setText(folderRow ? m_selection.rowText : nodeText());
        box()->selectAll();
    } else {
        setCaptions((type ? QStringLiteral("New Item Type in ") : QStringLiteral("New Item Location in ")) +
                        nodeText(),
                    QString());
        setMode(FormMode::Add);
        box()->clear();
    }
    box()->setFocus();
    exec();
}

void frmItemFolderNewEdit::refuse(FolderProblem problem) {
    // The dialog's own checks inform; a folder gone, or the root, is a refusal as the browser says one.
    const bool checked = problem == FolderProblem::Blank || problem == FolderProblem::Backslash ||
                         problem == FolderProblem::TooLong || problem == FolderProblem::Duplicate;
    ShowMessage(FolderProblemMessage(m_view, problem),
                checked ? QMessageBox::Information : QMessageBox::Critical, QMessageBox::Ok, kTitle);
    box()->setFocus();
}

bool frmItemFolderNewEdit::ValidData() {
    QString error;
    const std::optional<FolderProblem> problem =
        m_edit ? CheckRenameFolder(MainDatabase(), m_view, folderToRename(), box()->text(), &error)
               : CheckNewFolder(MainDatabase(), m_view, m_selection.parentId(), box()->text(), &error);
    if (!problem) {
        ShowMessage(error, QMessageBox::Critical, QMessageBox::Ok, kTitle);
        box()->setFocus();
        return false;
    }
    if (*problem == FolderProblem::None)
        return true;
    refuse(*problem);
    // Nothing left to rename, or nowhere to put the new folder: the dialog has done its part.
    if (*problem == FolderProblem::Gone)
        reject();
    return false;
}

bool frmItemFolderNewEdit::SaveRecord() {
    if (!ValidData())
        return false;
    QString error;
    const std::optional<FolderSaveOutcome> outcome =
        m_edit ? RenameFolder(MainDatabase(), m_view, folderToRename(), box()->text(), &error)
               : AddFolder(MainDatabase(), m_view, m_selection.parentId(), box()->text(), &error);
    if (!outcome) {
        // Rolled back: the text stays as typed for another try.
        ShowMessage(QStringLiteral("The folder could not be saved.\n\n") + error, QMessageBox::Critical,
                    QMessageBox::Ok, kTitle);
        box()->setFocus();
        return false;
    }
    if (outcome->problem != FolderProblem::None) {
        refuse(outcome->problem);
        if (outcome->problem == FolderProblem::Gone)
            reject();
        return false;
    }
    m_saved = true;
    if (m_browser) {
        if (m_edit)
            m_browser->folderRenamed(outcome->folderId, outcome->description);
        else
            m_browser->folderAdded(outcome->parentId, outcome->folderId, outcome->description);
    }
    return true;
}

void frmItemFolderNewEdit::ClearForNext() {
    box()->clear();
    box()->setFocus();
}

void frmItemFolderNewEdit::accept() {
    if (m_saved && m_browser)
        m_browser->newItemPossible();
    RecordDialog::accept();
}
