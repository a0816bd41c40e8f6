#pragma once

#include "CribRules.h"
#include "FolderEditor.h"

#include <QString>

namespace Crib {

// The crib's folder editor on the one FolderEditor (RecordDialog): frmTypeNewEdit for the tool types
// and frmLocationNewEdit for the tool locations, with their own box, captions and messages. It makes
// a folder under a parent or renames one, each save one transaction with its duplicate test; the
// write says what it changed once it commits, and the folders written are read back through
// savedFolders().
class frmFolderNewEdit : public FolderEditor {
    Q_OBJECT
public:
    explicit frmFolderNewEdit(FolderTable table, QWidget *parent = nullptr);
    ~frmFolderNewEdit() override;

    // Prepares the window for "New" (a folder under parentId, whose path or name the caption shows)
    // or "Edit" (folderId renamed from description), shows it modally and returns when it has
    // closed; saved tells whether a save of this opening succeeded.
    void Startup(const QString &mode, qint64 folderId, const QString &description, qint64 parentId,
                 const QString &parentPath, bool &saved);

protected:
    // The checks of the text as typed (number, blank, backslash, duplicate).
    bool checkName(const QString &name) override;
    // The write; the checks run again inside its transaction.
    std::optional<SavedFolder> writeName(const QString &name) override;

private:
    static Names namesOf(FolderTable table);

    FolderTable m_table;
    qint64 m_folderId = 0;
    qint64 m_parentId = 0;
};

} // namespace Crib
