#include "CribWrites.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "Statements.h"
#include "Transaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace Crib {

namespace {

// The Tools column that files a tool in a folder of the table.
QString ToolColumn(FolderTable table) {
    return table == FolderTable::Types ? QStringLiteral("Type") : QStringLiteral("Location");
}

// Whether the folder exists (0, the top, always does); nullopt with *error when the read failed.
std::optional<bool> FolderExists(const QSqlDatabase &db, FolderTable table, qint64 folderId, QString *error) {
    if (folderId == 0)
        return true;
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(FolderTableName(table)),
                           {folderId}, error);
}

// Whether folderId is ancestorId or lies under it, by the Parent chain as the table holds it now. A
// chain that meets a missing row, the top or itself again ends the walk.
std::optional<bool> LiesUnder(const QSqlDatabase &db, FolderTable table, qint64 folderId, qint64 ancestorId,
                              QString *error) {
    QSet<qint64> met;
    for (qint64 id = folderId; id != 0 && !met.contains(id);) {
        if (id == ancestorId)
            return true;
        met.insert(id);
        const std::optional<QVariant> parent = StatementValue(
            db, QStringLiteral("SELECT Parent FROM %1 WHERE ID = ?").arg(FolderTableName(table)), {id}, error);
        if (!parent)
            return std::nullopt;
        if (!parent->isValid())
            return false;
        id = parent->toLongLong();
    }
    return false;
}

// The folder checks of a move inside its transaction; an empty optional when they pass, the refusal
// otherwise (a failed read is a Failed outcome).
std::optional<WriteOutcome> CheckFolderMoves(const QSqlDatabase &db, FolderTable table,
                                             const QList<qint64> &folderIds, qint64 targetId) {
    QString error;
    for (const qint64 id : folderIds) {
        const std::optional<bool> exists = FolderExists(db, table, id, &error);
        if (!exists)
            return WriteOutcome::failed(error);
        if (!*exists || id == 0)
            return WriteOutcome::refused(FolderGoneMessage(table));
        const std::optional<bool> under = LiesUnder(db, table, targetId, id, &error);
        if (!under)
            return WriteOutcome::failed(error);
        if (*under)
            return WriteOutcome::refused(OwnChildMessage());
    }
    return std::nullopt;
}

} // namespace

QString FolderGoneMessage(FolderTable table) {
    return table == FolderTable::Types
               ? QStringLiteral("The tool type no longer exists; it was deleted at another workstation. "
                                "Nothing was saved.")
               : QStringLiteral("The tool location no longer exists; it was deleted at another workstation. "
                                "Nothing was saved.");
}

QString ToolGoneMessage() {
    return QStringLiteral(
        "The tool no longer exists; it was deleted or scrapped at another workstation. Nothing was saved.");
}

QString OwnChildMessage() {
    return QStringLiteral("A node can't be made a child of its own children.");
}

QString ToolsOnRootMessage() {
    return QStringLiteral("Tools can't be moved to the top of the tree. Please choose a folder.");
}

QString ToolsStayedMessage(int count) {
    return count == 1 ? QStringLiteral("One tool was checked out at another workstation since the list was "
                                       "filled; it was not moved.")
                      : QStringLiteral("%1 tools were checked out at another workstation since the list was "
                                       "filled; they were not moved.")
                            .arg(count);
}

QString ToolCostMessage() {
    return QStringLiteral("Cost Each must be an amount from $0.00 to $999,999.00!");
}

QString ToolQuantityMessage() {
    return QStringLiteral("Quantity must be a number of tools from 1 to %1!").arg(kMostToolsAtOnce);
}

namespace {
// A cost that is no number (NaN) fails both comparisons and is refused too.
bool costInRange(double pricePer) {
    return pricePer >= 0 && pricePer <= kMostToolCost;
}
} // namespace

WriteOutcome CreateTools(const QSqlDatabase &db, const NewTools &tools) {
    if (!costInRange(tools.pricePer))
        return WriteOutcome::refused(ToolCostMessage());
    if (tools.quantity < 1 || tools.quantity > kMostToolsAtOnce)
        return WriteOutcome::refused(ToolQuantityMessage());
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    for (const FolderTable table : {FolderTable::Types, FolderTable::Locations}) {
        const qint64 folder = table == FolderTable::Types ? tools.type : tools.location;
        const std::optional<bool> exists = FolderExists(db, table, folder, &error);
        if (!exists)
            return WriteOutcome::failed(error);
        if (!*exists || folder == 0)
            return WriteOutcome::refused(FolderGoneMessage(table));
    }
    WriteOutcome outcome;
    for (int i = 0; i < tools.quantity; ++i) {
        const std::optional<qint64> id = InsertReturningKey(
            db,
            QStringLiteral("INSERT INTO Tools (Type, Location, Manufacturer, PartNumber, Description, PricePer, "
                           "Out) VALUES (?, ?, ?, ?, ?, ?, 0)"),
            QStringLiteral("ID"),
            {tools.type, tools.location, tools.manufacturer, tools.partNumber, tools.description, tools.pricePer},
            &error);
        if (!id)
            return WriteOutcome::failed(error);
        outcome.ids << *id;
    }
    AnnounceChange(db, DataChange{QStringLiteral("Tools"), outcome.ids, DataChange::Kind::Added});
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    outcome.result = WriteResult::Done;
    return outcome;
}

WriteOutcome UpdateTool(const QSqlDatabase &db, qint64 toolId, const QString &manufacturer,
                        const QString &partNumber, const QString &description, double pricePer) {
    if (!costInRange(pricePer))
        return WriteOutcome::refused(ToolCostMessage());
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<int> changed = ChangedRows(
        db, QStringLiteral("UPDATE Tools SET Manufacturer = ?, PartNumber = ?, Description = ?, PricePer = ? "
                           "WHERE ID = ?"),
        {manufacturer, partNumber, description, pricePer, toolId}, &error);
    if (!changed)
        return WriteOutcome::failed(error);
    if (*changed != 1)
        return WriteOutcome::refused(ToolGoneMessage());
    AnnounceChange(db, QStringLiteral("Tools"), toolId);
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({toolId});
}

bool IsNumberText(const QString &text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

QString FolderTextProblem(FolderTable table, const QString &text) {
    if (IsNumberText(text))
        return table == FolderTable::Types ? QStringLiteral("You may not use a number for a Type!")
                                           : QStringLiteral("You may not use a number for a Location!");
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter a description.");
    if (text.contains(QLatin1Char('\\')))
        return QStringLiteral("You may not use a '\\' character for the description.");
    return {};
}

QString DuplicateFolderMessage(FolderTable table) {
    return table == FolderTable::Types ? QStringLiteral("Types may not be duplicated.")
                                       : QStringLiteral("Locations may not be duplicated.");
}

std::optional<bool> FolderNameTaken(const QSqlDatabase &db, FolderTable table, const QString &text,
                                    qint64 exceptId, QString *error) {
    // The column compares without regard to case on both engines.
    return StatementHasRow(
        db, QStringLiteral("SELECT ID FROM %1 WHERE Description = ? AND ID <> ?").arg(FolderTableName(table)),
        {text, exceptId}, error);
}

WriteOutcome CreateFolder(const QSqlDatabase &db, FolderTable table, qint64 parentId, const QString &text) {
    if (const QString problem = FolderTextProblem(table, text); !problem.isEmpty())
        return WriteOutcome::refused(problem);
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<bool> parent = FolderExists(db, table, parentId, &error);
    if (!parent)
        return WriteOutcome::failed(error);
    if (!*parent)
        return WriteOutcome::refused(FolderGoneMessage(table));
    const std::optional<bool> taken = FolderNameTaken(db, table, text, 0, &error);
    if (!taken)
        return WriteOutcome::failed(error);
    if (*taken)
        return WriteOutcome::refused(DuplicateFolderMessage(table));
    const std::optional<qint64> id = InsertReturningKey(
        db, QStringLiteral("INSERT INTO %1 (Description, Parent) VALUES (?, ?)").arg(FolderTableName(table)),
        QStringLiteral("ID"), {text, parentId}, &error);
    if (id)
        AnnounceChange(db, FolderTableName(table), *id, DataChange::Kind::Added);
    if (!id || !CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({*id});
}

WriteOutcome RenameFolder(const QSqlDatabase &db, FolderTable table, qint64 folderId, const QString &text) {
    if (const QString problem = FolderTextProblem(table, text); !problem.isEmpty())
        return WriteOutcome::refused(problem);
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<bool> taken = FolderNameTaken(db, table, text, folderId, &error);
    if (!taken)
        return WriteOutcome::failed(error);
    if (*taken)
        return WriteOutcome::refused(DuplicateFolderMessage(table));
    const std::optional<int> changed = ChangedRows(
        db, QStringLiteral("UPDATE %1 SET Description = ? WHERE ID = ?").arg(FolderTableName(table)),
        {text, folderId}, &error);
    if (!changed)
        return WriteOutcome::failed(error);
    if (*changed != 1)
        return WriteOutcome::refused(FolderGoneMessage(table));
    AnnounceChange(db, FolderTableName(table), folderId);
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({folderId});
}

WriteOutcome MoveFolders(const QSqlDatabase &db, FolderTable table, const QList<qint64> &folderIds,
                         qint64 targetId) {
    return MoveTools(db, table, {}, folderIds, targetId);
}

WriteOutcome MoveTools(const QSqlDatabase &db, FolderTable table, const QList<qint64> &toolIds,
                       const QList<qint64> &folderIds, qint64 targetId) {
    if (!toolIds.isEmpty() && targetId == 0)
        return WriteOutcome::refused(ToolsOnRootMessage());
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<bool> target = FolderExists(db, table, targetId, &error);
    if (!target)
        return WriteOutcome::failed(error);
    if (!*target)
        return WriteOutcome::refused(FolderGoneMessage(table));
    if (std::optional<WriteOutcome> refusal = CheckFolderMoves(db, table, folderIds, targetId))
        return *refusal;
    WriteOutcome outcome;
    for (const qint64 id : toolIds) {
        // A tool checked out since the list was filled stays where it is.
        const std::optional<int> changed = ChangedRows(
            db, QStringLiteral("UPDATE Tools SET %1 = ? WHERE ID = ? AND Out = 0").arg(ToolColumn(table)),
            {targetId, id}, &error);
        if (!changed)
            return WriteOutcome::failed(error);
        (*changed == 1 ? outcome.ids : outcome.stayed) << id;
    }
    for (const qint64 id : folderIds) {
        if (!ChangedRows(db, QStringLiteral("UPDATE %1 SET Parent = ? WHERE ID = ?").arg(FolderTableName(table)),
                         {targetId, id}, &error))
            return WriteOutcome::failed(error);
        outcome.ids << id;
    }
    // The tools moved and the folders moved under the target, each its own table's rows.
    const QList<qint64> movedTools = outcome.ids.mid(0, outcome.ids.size() - folderIds.size());
    if (!movedTools.isEmpty())
        AnnounceChange(db, DataChange{QStringLiteral("Tools"), movedTools, DataChange::Kind::Changed});
    if (!folderIds.isEmpty())
        AnnounceChange(db, DataChange{FolderTableName(table), folderIds, DataChange::Kind::Changed});
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    outcome.result = WriteResult::Done;
    return outcome;
}

std::optional<qint64> ToolFolder(const QSqlDatabase &db, FolderTable table, qint64 toolId, QString *error) {
    const std::optional<QVariant> value = StatementValue(
        db, QStringLiteral("SELECT %1 FROM Tools WHERE ID = ?").arg(ToolColumn(table)), {toolId}, error);
    if (!value)
        return std::nullopt;
    return value->isValid() ? value->toLongLong() : 0;
}

std::optional<qint64> FolderParent(const QSqlDatabase &db, FolderTable table, qint64 folderId, QString *error) {
    const std::optional<QVariant> value = StatementValue(
        db, QStringLiteral("SELECT Parent FROM %1 WHERE ID = ?").arg(FolderTableName(table)), {folderId}, error);
    if (!value)
        return std::nullopt;
    return value->isValid() ? value->toLongLong() : 0;
}

std::optional<QString> FolderDescription(const QSqlDatabase &db, FolderTable table, qint64 folderId,
                                         QString *error) {
    if (folderId == 0)
        return QStringLiteral("Tools");
    const std::optional<QVariant> value = StatementValue(
        db, QStringLiteral("SELECT Description FROM %1 WHERE ID = ?").arg(FolderTableName(table)), {folderId},
        error);
    if (!value)
        return std::nullopt;
    return value->toString();
}

std::optional<std::optional<ToolFields>> ReadTool(const QSqlDatabase &db, qint64 toolId, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT Manufacturer, PartNumber, Description, PricePer FROM Tools WHERE ID = ?"),
                      {toolId}, error))
        return std::nullopt;
    if (!query.next())
        return std::optional<ToolFields>();
    ToolFields fields;
    fields.manufacturer = query.value(0).toString();
    fields.partNumber = query.value(1).toString();
    fields.description = query.value(2).toString();
    fields.pricePer = query.value(3).toDouble();
    return std::optional<ToolFields>(fields);
}

std::optional<QStringList> ReadManufacturers(const QSqlDatabase &db, QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT DISTINCT Manufacturer FROM Tools ORDER BY Manufacturer"), {}, error))
        return std::nullopt;
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

} // namespace Crib
