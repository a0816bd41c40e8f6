#include "CribMoves.h"

#include "DataChanges.h"
#include "Dialect.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace Crib {

namespace {

std::optional<bool> ToolExists(const QSqlDatabase &db, qint64 toolId, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM Tools WHERE ID = ?"), {toolId}, error);
}

// Closes every open check-out of the tool.
bool CloseCheckOuts(const QSqlDatabase &db, qint64 toolId, const QDateTime &when, QString *error) {
    const std::optional<int> closed =
        ChangedRows(db,
                    QStringLiteral("UPDATE CheckOutIn SET DateIn = ?, Active = 0 WHERE Tool_Id = ? AND "
                                   "Active <> 0"),
                    {StoredMoment(when), toolId}, error);
    // The rows are the tool's, not named by their own keys.
    if (closed && *closed > 0)
        AnnounceChange(db, DataChange{QStringLiteral("CheckOutIn"), {}, DataChange::Kind::Changed});
    return closed.has_value();
}

} // namespace

QString AlreadyOutMessage() {
    return QStringLiteral("The selected tool is checked out and cannot be Checked out Again!");
}

QString AlreadyInMessage() {
    return QStringLiteral("The selected tool is already checked in!");
}

QString ScrapGoneMessage() {
    return QStringLiteral("The scrapped tool is no longer there; it was restored or deleted at another "
                          "workstation. Nothing was changed.");
}

QString CheckInBeforeDeleteMessage() {
    return QStringLiteral("You must Check In the tool before deleting.");
}

QString FolderHasSubFoldersMessage(FolderTable table) {
    return table == FolderTable::Types ? QStringLiteral("You cannot delete types which contain sub folders.")
                                       : QStringLiteral("You cannot delete locations which contain sub folders.");
}

QString FolderHasToolsMessage(FolderTable table) {
    return table == FolderTable::Types ? QStringLiteral("You cannot delete types which contain tools.")
                                       : QStringLiteral("You cannot delete locations which contain tools.");
}

WriteOutcome CheckOutTool(const QSqlDatabase &db, const CheckOutEntry &entry) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<int> changed =
        ChangedRows(db, QStringLiteral("UPDATE Tools SET Out = 1 WHERE ID = ? AND Out = 0"), {entry.toolId}, &error);
    if (!changed)
        return WriteOutcome::failed(error);
    if (*changed != 1) {
        const std::optional<bool> exists = ToolExists(db, entry.toolId, &error);
        if (!exists)
            return WriteOutcome::failed(error);
        return WriteOutcome::refused(*exists ? AlreadyOutMessage() : ToolGoneMessage());
    }
    const std::optional<qint64> id = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO CheckOutIn (Tool_Id, JobOrOH, LineItemTypeID, Employee, DateOut, Active, "
                       "CheckOutDesc, CheckOutPartNo) VALUES (?, ?, ?, ?, ?, 1, (SELECT Description FROM Tools "
                       "WHERE ID = ?), (SELECT PartNumber FROM Tools WHERE ID = ?))"),
        QStringLiteral("ID"),
        {entry.toolId, entry.jobOrOH, entry.lineItemType, entry.employee, StoredMoment(entry.when), entry.toolId,
         entry.toolId},
        &error);
    if (id) {
        AnnounceChange(db, QStringLiteral("Tools"), entry.toolId);
        AnnounceChange(db, QStringLiteral("CheckOutIn"), *id, DataChange::Kind::Added);
    }
    if (!id || !CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({*id});
}

WriteOutcome CheckInTool(const QSqlDatabase &db, qint64 toolId, const QDateTime &when) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    if (!CloseCheckOuts(db, toolId, when, &error))
        return WriteOutcome::failed(error);
    const std::optional<int> changed =
        ChangedRows(db, QStringLiteral("UPDATE Tools SET Out = 0 WHERE ID = ? AND Out <> 0"), {toolId}, &error);
    if (!changed)
        return WriteOutcome::failed(error);
    if (*changed != 1) {
        const std::optional<bool> exists = ToolExists(db, toolId, &error);
        if (!exists)
            return WriteOutcome::failed(error);
        return WriteOutcome::refused(*exists ? AlreadyInMessage() : ToolGoneMessage());
    }
    AnnounceChange(db, QStringLiteral("Tools"), toolId);
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({toolId});
}

WriteOutcome ScrapTool(const QSqlDatabase &db, const ScrapEntry &entry) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<bool> exists = ToolExists(db, entry.toolId, &error);
    if (!exists)
        return WriteOutcome::failed(error);
    if (!*exists)
        return WriteOutcome::refused(ToolGoneMessage());
    // The tool's open check-out ends with it, whatever the list showed.
    if (!CloseCheckOuts(db, entry.toolId, entry.when, &error) ||
        !RunStatement(db, QStringLiteral("UPDATE Tools SET Out = 0 WHERE ID = ?"), {entry.toolId}, &error))
        return WriteOutcome::failed(error);
    std::optional<QVariant> reason =
        StatementValue(db, QStringLiteral("SELECT ID FROM ScrapReasons WHERE Description = ?"), {entry.reason}, &error);
    if (!reason)
        return WriteOutcome::failed(error);
    qint64 reasonId = 0;
    if (reason->isValid()) {
        reasonId = reason->toLongLong();
    } else {
        const std::optional<qint64> key = InsertReturningKey(
            db, QStringLiteral("INSERT INTO ScrapReasons (Description) VALUES (?)"), QStringLiteral("ID"),
            {entry.reason}, &error);
        if (!key)
            return WriteOutcome::failed(error);
        reasonId = *key;
        AnnounceChange(db, QStringLiteral("ScrapReasons"), reasonId, DataChange::Kind::Added);
    }
    const std::optional<qint64> scrapId = InsertReturningKey(
        db,
        QStringLiteral("INSERT INTO Scrap (ToolID, Type, TypeDescription, Manufacturer, PartNumber, Description, "
                       "PricePer, Location, Employee, ScrapDate, JobOrOH, Reason, LineItemTypeId, Notes) VALUES "
                       "(?, (SELECT Type FROM Tools WHERE ID = ?), (SELECT Types.Description FROM Tools INNER "
                       "JOIN Types ON Tools.Type = Types.ID WHERE Tools.ID = ?), (SELECT Manufacturer FROM Tools "
                       "WHERE ID = ?), (SELECT PartNumber FROM Tools WHERE ID = ?), (SELECT Description FROM "
                       "Tools WHERE ID = ?), (SELECT PricePer FROM Tools WHERE ID = ?), (SELECT Location FROM "
                       "Tools WHERE ID = ?), ?, ?, ?, ?, ?, ?)"),
        QStringLiteral("ID"),
        {entry.toolId, entry.toolId, entry.toolId, entry.toolId, entry.toolId, entry.toolId, entry.toolId,
         entry.toolId, entry.employee, StoredMoment(entry.when), entry.jobOrOH, reasonId, entry.lineItemType, entry.notes},
        &error);
    if (!scrapId)
        return WriteOutcome::failed(error);
    const std::optional<int> deleted =
        ChangedRows(db, QStringLiteral("DELETE FROM Tools WHERE ID = ?"), {entry.toolId}, &error);
    if (!deleted)
        return WriteOutcome::failed(error);
    if (*deleted != 1)
        return WriteOutcome::refused(ToolGoneMessage());
    AnnounceChange(db, QStringLiteral("Tools"), entry.toolId, DataChange::Kind::Removed);
    AnnounceChange(db, QStringLiteral("Scrap"), *scrapId, DataChange::Kind::Added);
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({*scrapId});
}

WriteOutcome RestoreScrappedTool(const QSqlDatabase &db, const RestoreEntry &entry) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    for (const FolderTable table : {FolderTable::Types, FolderTable::Locations}) {
        const qint64 folder = table == FolderTable::Types ? entry.type : entry.location;
        const std::optional<bool> exists =
            folder == 0 ? std::optional<bool>(false)
                        : StatementHasRow(db, QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(FolderTableName(table)),
                                          {folder}, &error);
        if (!exists)
            return WriteOutcome::failed(error);
        if (!*exists)
            return WriteOutcome::refused(FolderGoneMessage(table));
    }
    const std::optional<QVariant> toolId =
        StatementValue(db, QStringLiteral("SELECT ToolID FROM Scrap WHERE ID = ?"), {entry.scrapId}, &error);
    if (!toolId)
        return WriteOutcome::failed(error);
    if (!toolId->isValid())
        return WriteOutcome::refused(ScrapGoneMessage());
    const std::optional<int> deleted =
        ChangedRows(db, QStringLiteral("DELETE FROM Scrap WHERE ID = ?"), {entry.scrapId}, &error);
    if (!deleted)
        return WriteOutcome::failed(error);
    if (*deleted != 1)
        return WriteOutcome::refused(ScrapGoneMessage());
    if (!RunStatement(db,
                      QStringLiteral("INSERT INTO Tools (ID, Type, Location, Manufacturer, PartNumber, Description, "
                                     "PricePer, Out) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                      {toolId->toLongLong(), entry.type, entry.location, entry.manufacturer, entry.partNumber,
                       entry.description, entry.pricePer},
                      &error))
        return WriteOutcome::failed(error);
    AnnounceChange(db, QStringLiteral("Scrap"), entry.scrapId, DataChange::Kind::Removed);
    AnnounceChange(db, QStringLiteral("Tools"), toolId->toLongLong(), DataChange::Kind::Added);
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({toolId->toLongLong()});
}

std::optional<bool> FolderHoldsTools(const QSqlDatabase &db, FolderTable table, qint64 folderId, QString *error) {
    const QString column = table == FolderTable::Types ? QStringLiteral("Type") : QStringLiteral("Location");
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM Tools WHERE %1 = ?").arg(column), {folderId}, error);
}

WriteOutcome DeleteToolsAndFolders(const QSqlDatabase &db, FolderTable table, const QList<qint64> &toolIds,
                                   const QList<qint64> &folderIds) {
    // Each failure names what could not be deleted before the database's reason.
    const auto failed = [](const QString &what, const QString &reason) {
        return WriteOutcome::failed(what + QStringLiteral("\n\nError: ") + reason);
    };
    const QString unable = QStringLiteral(" Unable to delete.");
    const QString unableTools = QStringLiteral(" Unable to delete Tools data.");
    const QString unableHistory = QStringLiteral(" Unable to delete Tools related data in the CheckOutIn table.");
    const QString unableFolders = table == FolderTable::Types ? QStringLiteral(" Unable to delete the tool types.")
                                                              : QStringLiteral(" Unable to delete the tool locations.");
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return failed(unable, error);
    const QString folders = FolderTableName(table);
    // Checked again here, as the window checked before asking: another workstation may have put a
    // tool or a sub-folder into the folder since.
    for (const qint64 id : folderIds) {
        const std::optional<bool> subFolders =
            StatementHasRow(db, QStringLiteral("SELECT ID FROM %1 WHERE Parent = ?").arg(folders), {id}, &error);
        if (!subFolders)
            return failed(unable, error);
        if (*subFolders)
            return WriteOutcome::refused(FolderHasSubFoldersMessage(table));
        const std::optional<bool> tools = FolderHoldsTools(db, table, id, &error);
        if (!tools)
            return failed(unable, error);
        if (*tools)
            return WriteOutcome::refused(FolderHasToolsMessage(table));
    }
    for (const qint64 id : toolIds) {
        // A refusal below rolls this back with everything else.
        if (!RunStatement(db, QStringLiteral("DELETE FROM CheckOutIn WHERE Tool_Id = ?"), {id}, &error))
            return failed(unableHistory, error);
        const std::optional<int> deleted =
            ChangedRows(db, QStringLiteral("DELETE FROM Tools WHERE ID = ? AND Out = 0"), {id}, &error);
        if (!deleted)
            return failed(unableTools, error);
        if (*deleted != 1) {
            const std::optional<bool> exists = ToolExists(db, id, &error);
            if (!exists)
                return failed(unable, error);
            return WriteOutcome::refused(*exists ? CheckInBeforeDeleteMessage() : ToolGoneMessage());
        }
    }
    for (const qint64 id : folderIds) {
        const std::optional<int> deleted =
            ChangedRows(db, QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(folders), {id}, &error);
        if (!deleted)
            return failed(unableFolders, error);
        if (*deleted != 1)
            return WriteOutcome::refused(FolderGoneMessage(table));
    }
    if (!toolIds.isEmpty()) {
        AnnounceChange(db, DataChange{QStringLiteral("CheckOutIn"), {}, DataChange::Kind::Removed});
        AnnounceChange(db, DataChange{QStringLiteral("Tools"), toolIds, DataChange::Kind::Removed});
    }
    if (!folderIds.isEmpty())
        AnnounceChange(db, DataChange{folders, folderIds, DataChange::Kind::Removed});
    if (!CommitTransaction(transaction, &error))
        return failed(unable, error);
    return WriteOutcome::doneWith(toolIds + folderIds);
}

WriteOutcome DeleteScrappedTool(const QSqlDatabase &db, qint64 scrapId) {
    QString error;
    Transaction transaction(db);
    if (!TransactionStarted(transaction, &error))
        return WriteOutcome::failed(error);
    const std::optional<QVariant> toolId =
        StatementValue(db, QStringLiteral("SELECT ToolID FROM Scrap WHERE ID = ?"), {scrapId}, &error);
    if (!toolId)
        return WriteOutcome::failed(error);
    if (!toolId->isValid())
        return WriteOutcome::refused(ScrapGoneMessage());
    const std::optional<int> deleted =
        ChangedRows(db, QStringLiteral("DELETE FROM Scrap WHERE ID = ?"), {scrapId}, &error);
    if (!deleted)
        return WriteOutcome::failed(error);
    if (*deleted != 1)
        return WriteOutcome::refused(ScrapGoneMessage());
    // A tool restored meanwhile keeps its history.
    if (!RunStatement(db,
                      QStringLiteral("DELETE FROM CheckOutIn WHERE Tool_Id = ? AND NOT EXISTS (SELECT ID FROM Tools "
                                     "WHERE ID = ?)"),
                      {toolId->toLongLong(), toolId->toLongLong()}, &error))
        return WriteOutcome::failed(error);
    AnnounceChange(db, QStringLiteral("Scrap"), scrapId, DataChange::Kind::Removed);
    AnnounceChange(db, DataChange{QStringLiteral("CheckOutIn"), {}, DataChange::Kind::Removed});
    if (!CommitTransaction(transaction, &error))
        return WriteOutcome::failed(error);
    return WriteOutcome::doneWith({scrapId});
}

std::optional<std::optional<ScrappedTool>> ReadScrappedTool(const QSqlDatabase &db, qint64 scrapId,
                                                             QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT ToolID, Type, Location, Manufacturer, PartNumber, Description, "
                                     "PricePer FROM Scrap WHERE ID = ?"),
                      {scrapId}, error))
        return std::nullopt;
    if (!query.next())
        return std::optional<ScrappedTool>();
    ScrappedTool tool;
    tool.toolId = query.value(0).toLongLong();
    tool.type = query.value(1).toLongLong();
    tool.location = query.value(2).toLongLong();
    tool.manufacturer = query.value(3).toString();
    tool.partNumber = query.value(4).toString();
    tool.description = query.value(5).toString();
    tool.pricePer = query.value(6).toDouble();
    return std::optional<ScrappedTool>(tool);
}

std::optional<std::optional<OpenCheckOut>> ReadOpenCheckOut(const QSqlDatabase &db, qint64 toolId,
                                                            QString *error) {
    QSqlQuery query(db);
    if (!RunStatement(query, db,
                      QStringLiteral("SELECT Employee, LineItemTypeID, JobOrOH FROM CheckOutIn WHERE Tool_Id = ? "
                                     "AND Active <> 0 ORDER BY DateOut DESC, ID DESC"),
                      {toolId}, error))
        return std::nullopt;
    if (!query.next())
        return std::optional<OpenCheckOut>();
    OpenCheckOut open;
    open.employee = query.value(0).toLongLong();
    open.lineItemType = query.value(1).toLongLong();
    open.jobOrOH = query.value(2).toLongLong();
    return std::optional<OpenCheckOut>(open);
}

} // namespace Crib
