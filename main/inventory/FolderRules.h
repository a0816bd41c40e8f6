#pragma once

#include "InventoryList.h"

#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

// Making a folder of either tree (item types or storage locations) and renaming one, as the
// folder dialog does. No widgets: each rule returns what happened and the window says it.
//
// A name is unique among the folders of one parent, compared as the database compares text
// (without regard to letter case). The checks that read the database run again inside the write's
// transaction, so two workstations can never both add one name under one folder.

// The most characters a folder's description holds.
inline constexpr int kFolderDescriptionLength = 255;

// Why a folder cannot be made or renamed as typed; None when it can (or was).
enum class FolderProblem {
    None,
    Blank,     // nothing but blanks
    Backslash, // a "\" separates the levels of a folder's path, so no name may hold one
    TooLong,   // beyond kFolderDescriptionLength characters
    Duplicate, // another folder of the same parent has this name
    Root,      // the tree's root is not a row and has no name of its own to change
    Gone,      // the folder to rename, or the parent of a new one, was deleted elsewhere
};

// The sentence the window shows for a problem (the duplicate's sentence names the tree's kind of
// folder); empty for None.
QString FolderProblemMessage(InventoryView view, FolderProblem problem);

// The text a folder is stored (and then shown) with: the text as typed, blanks kept, without the
// characters neither engine can store alike; in the type tree without single quotes too.
QString StoredFolderDescription(InventoryView view, const QString &typed);

// The checks of the text alone, on the stored text: blank, backslash, length. None when it passes.
FolderProblem CheckFolderText(InventoryView view, const QString &typed);

// What a write did: the problem that stopped it (nothing written), else the folder written and its
// stored description.
struct FolderSaveOutcome {
    FolderProblem problem = FolderProblem::None;
    qint64 folderId = 0; // the new folder's ID, or the renamed folder's
    qint64 parentId = 0; // the folder it is in (0: top level)
    QString description; // as stored
};

// The checks of a new folder under parentId (0: a top-level folder), read only, for the window to
// refuse before it writes: the text, then the names of parentId's sub-folders. nullopt, with
// *error, when a read failed.
std::optional<FolderProblem> CheckNewFolder(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                            const QString &typed, QString *error = nullptr);

// The checks of a new name for folderId, read only: the root and the text are refused, a folder
// no longer there is Gone, and the name is compared with the folder's siblings (the other folders
// of its parent), never with itself, so a change of letter case alone passes. nullopt, with
// *error, when a read failed.
std::optional<FolderProblem> CheckRenameFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                               const QString &typed, QString *error = nullptr);

// The checks of CheckNewFolder and the insert in one transaction; a parent deleted meanwhile is
// Gone. The new folder's ID is the key of this insert. nullopt, with *error, when the write failed
// (nothing is written).
std::optional<FolderSaveOutcome> AddFolder(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                           const QString &typed, QString *error = nullptr);

// The checks of CheckRenameFolder and the update in one transaction. nullopt, with *error, when
// the write failed (nothing is written).
std::optional<FolderSaveOutcome> RenameFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                              const QString &typed, QString *error = nullptr);
