#include "frmFolderNewEdit.h"

#include "CribGlobals.h"
#include "CribWrites.h"

#include <QApplication>

namespace Crib {

FolderEditor::Names frmFolderNewEdit::namesOf(FolderTable table) {
    const bool type = table == FolderTable::Types;
    Names names;
    names.window = type ? QStringLiteral("frmTypeNewEdit") : QStringLiteral("frmLocationNewEdit");
    names.box = type ? QStringLiteral("txtType") : QStringLiteral("txtLocation");
    names.okNew = type ? QStringLiteral("cmdOKNew") : QStringLiteral("cmdOkNew");
    names.okNewText = QStringLiteral("OK And &New");
    names.frameTitle =
        type ? QStringLiteral("Enter the Type Description") : QStringLiteral("Enter the Location Description");
    names.maxLength = kFolderDescriptionLength;
    // The crib's editors open where Qt puts a dialog over the explorer, at the size they were laid out.
    names.placement = Placement::Parent;
    names.fixedSize = false;
    return names;
}

frmFolderNewEdit::frmFolderNewEdit(FolderTable table, QWidget *parent)
    : FolderEditor(namesOf(table), parent), m_table(table) {}

frmFolderNewEdit::~frmFolderNewEdit() = default;

void frmFolderNewEdit::Startup(const QString &mode, qint64 folderId, const QString &description,
                               qint64 parentId, const QString &parentPath, bool &saved) {
    m_folderId = folderId;
    m_parentId = parentId;
    const bool type = m_table == FolderTable::Types;
    if (mode != QLatin1String("New"))
        openEdit(type ? QStringLiteral("Edit Tool Type") : QStringLiteral("Edit Tool Location"), description,
                 false);
    else
        openAdd((type ? QStringLiteral("New Tool Type in ") : QStringLiteral("New Tool Location in ")) +
                parentPath);
    saved = this->saved();
}

bool frmFolderNewEdit::checkName(const QString &name) {
    QString problem = FolderTextProblem(m_table, name);
    if (problem.isEmpty()) {
        QString error;
        const std::optional<bool> taken =
            FolderNameTaken(gDatabase(), m_table, name, isNew() ? 0 : m_folderId, &error);
        if (!taken)
            problem = error;
        else if (*taken)
            problem = DuplicateFolderMessage(m_table);
    }
    if (problem.isEmpty())
        return true;
    refuse(problem, QMessageBox::Information);
    return false;
}

std::optional<FolderEditor::SavedFolder> frmFolderNewEdit::writeName(const QString &name) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The checks run again in the write's transaction: another workstation may have made the name
    // or deleted the folder since checkName.
    const WriteOutcome outcome = isNew() ? CreateFolder(gDatabase(), m_table, m_parentId, name)
                                         : RenameFolder(gDatabase(), m_table, m_folderId, name);
    QApplication::restoreOverrideCursor();
    if (!outcome.done()) {
        refuse(outcome.result == WriteResult::Failed ? QStringLiteral("Unable to save data.\n\nError: ") +
                                                           outcome.message
                                                     : outcome.message,
               QMessageBox::Information);
        return std::nullopt;
    }
    return SavedFolder{isNew() ? outcome.ids.value(0) : m_folderId, name};
}

} // namespace Crib
