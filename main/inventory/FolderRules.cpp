#include "FolderRules.h"

#include "CleanText.h"
#include "DataChanges.h"
#include "Dialect.h"
#include "InventoryDeletes.h"
#include "Statements.h"
#include "Transaction.h"

#include <QVariant>

namespace {

// The checks that read the database, on the stored text; the write runs them inside its
// transaction. *parentId gets the parent of the folder the name goes into.
std::optional<FolderProblem> CheckNew(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                      const QString &stored, QString *error) {
    const QString table = FolderTableOf(view);
    if (parentId != 0) {
        const std::optional<bool> parent = StatementHasRow(
            db, QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(table), {parentId}, error);
        if (!parent)
            return std::nullopt;
        if (!*parent)
            return FolderProblem::Gone;
    }
    // The column compares without regard to case on both engines (NOCASE, citext).
    const std::optional<bool> taken = StatementHasRow(
        db, QStringLiteral("SELECT ID FROM %1 WHERE Description = ? AND Parent = ?").arg(table),
        {stored, parentId}, error);
    if (!taken)
        return std::nullopt;
    return *taken ? FolderProblem::Duplicate : FolderProblem::None;
}

std::optional<FolderProblem> CheckRename(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                         const QString &stored, qint64 *parentId, QString *error) {
    const QString table = FolderTableOf(view);
    const std::optional<QVariant> parent = StatementValue(
        db, QStringLiteral("SELECT Parent FROM %1 WHERE ID = ?").arg(table), {folderId}, error);
    if (!parent)
        return std::nullopt;
    if (!parent->isValid())
        return FolderProblem::Gone;
    *parentId = parent->toLongLong();
    // Among its siblings only: the folder's own row would refuse a change of letter case.
    const std::optional<bool> taken = StatementHasRow(
        db, QStringLiteral("SELECT ID FROM %1 WHERE Description = ? AND Parent = ? AND ID <> ?").arg(table),
        {stored, *parentId, folderId}, error);
    if (!taken)
        return std::nullopt;
    return *taken ? FolderProblem::Duplicate : FolderProblem::None;
}

} // namespace

QString FolderProblemMessage(InventoryView view, FolderProblem problem) {
    switch (problem) {
    case FolderProblem::None:
        return {};
    case FolderProblem::Blank:
        return QStringLiteral("Please enter a description.");
    case FolderProblem::Backslash:
        return QStringLiteral("You may not use a '\\' character for the description.");
    case FolderProblem::TooLong:
        return TextTooLongMessage(QStringLiteral("description"), kFolderDescriptionLength);
    case FolderProblem::Duplicate:
        return view == InventoryView::Type
                   ? QStringLiteral("A Sub-Type with this description already exists in this Type. Please "
                                    "specify another Sub-Type description.")
                   : QStringLiteral("A Sub-Location with this description already exists in this Location. "
                                    "Please specify another Sub-Location description.");
    case FolderProblem::Root:
        return QStringLiteral("Cannot rename the root.");
    case FolderProblem::Gone:
        return FolderGoneMessage();
    }
    return {};
}

QString StoredFolderDescription(InventoryView view, const QString &typed) {
    QString stored = CleanText(typed);
    // Type names were always kept free of single quotes; location names are stored as typed.
    if (view == InventoryView::Type)
        stored.remove(u'\'');
    return stored;
}

FolderProblem CheckFolderText(InventoryView view, const QString &typed) {
    const QString stored = StoredFolderDescription(view, typed);
    if (stored.trimmed().isEmpty())
        return FolderProblem::Blank;
    if (stored.contains(u'\\'))
        return FolderProblem::Backslash;
    if (stored.size() > kFolderDescriptionLength)
        return FolderProblem::TooLong;
    return FolderProblem::None;
}

std::optional<FolderProblem> CheckNewFolder(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                            const QString &typed, QString *error) {
    SetError(error, QString());
    if (const FolderProblem problem = CheckFolderText(view, typed); problem != FolderProblem::None)
        return problem;
    return CheckNew(db, view, parentId, StoredFolderDescription(view, typed), error);
}

std::optional<FolderProblem> CheckRenameFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                               const QString &typed, QString *error) {
    SetError(error, QString());
    if (folderId == 0)
        return FolderProblem::Root;
    if (const FolderProblem problem = CheckFolderText(view, typed); problem != FolderProblem::None)
        return problem;
    qint64 parentId = 0;
    return CheckRename(db, view, folderId, StoredFolderDescription(view, typed), &parentId, error);
}

std::optional<FolderSaveOutcome> AddFolder(const QSqlDatabase &db, InventoryView view, qint64 parentId,
                                           const QString &typed, QString *error) {
    SetError(error, QString());
    FolderSaveOutcome outcome;
    outcome.parentId = parentId;
    outcome.description = StoredFolderDescription(view, typed);
    outcome.problem = CheckFolderText(view, typed);
    if (outcome.problem != FolderProblem::None)
        return outcome;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    const std::optional<FolderProblem> problem = CheckNew(db, view, parentId, outcome.description, error);
    if (!problem)
        return std::nullopt;
    outcome.problem = *problem;
    if (outcome.problem != FolderProblem::None)
        return outcome;
    const std::optional<qint64> id = InsertReturningKey(
        db, QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(FolderTableOf(view)),
        QStringLiteral("ID"), {outcome.description, parentId}, error);
    if (!id)
        return std::nullopt;
    AnnounceChange(db, FolderTableOf(view), *id, DataChange::Kind::Added);
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    outcome.folderId = *id;
    return outcome;
}

std::optional<FolderSaveOutcome> RenameFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId,
                                              const QString &typed, QString *error) {
    SetError(error, QString());
    FolderSaveOutcome outcome;
    outcome.folderId = folderId;
    outcome.description = StoredFolderDescription(view, typed);
    outcome.problem = folderId == 0 ? FolderProblem::Root : CheckFolderText(view, typed);
    if (outcome.problem != FolderProblem::None)
        return outcome;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return std::nullopt;
    const std::optional<FolderProblem> problem =
        CheckRename(db, view, folderId, outcome.description, &outcome.parentId, error);
    if (!problem)
        return std::nullopt;
    outcome.problem = *problem;
    if (outcome.problem != FolderProblem::None)
        return outcome;
    const std::optional<int> changed =
        ChangedRows(db, QStringLiteral("UPDATE %1 SET Description = ? WHERE ID = ?").arg(FolderTableOf(view)),
                    {outcome.description, folderId}, error);
    if (!changed)
        return std::nullopt;
    if (*changed == 0) {
        outcome.problem = FolderProblem::Gone;
        return outcome;
    }
    AnnounceChange(db, FolderTableOf(view), folderId);
    if (!CommitTransaction(transaction, error))
        return std::nullopt;
    return outcome;
}
