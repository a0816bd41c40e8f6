#pragma once

#include <optional>

#include "CribWrites.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// The crib's tool movements, without windows: check-out, check-in, scrap, restore and the deletes.
// Each one is a transaction that decides from the database as it stands, never from the explorer's
// list, so two workstations acting on one tool at once give one result and one refusal. Each returns
// done, refused with the sentence for the user, or failed with the database's reason (nothing is
// written then).

namespace Crib {

// The line-item types a check-out or a scrap is booked on.
inline constexpr qint64 kJobLineItemType = 4;

QString AlreadyOutMessage();
QString AlreadyInMessage();
QString ScrapGoneMessage();

// Tool toolId out to employee for the job or overhead operation jobOrOH of lineItemType, at when.
struct CheckOutEntry {
    qint64 toolId = 0;
    qint64 employee = 0;
    qint64 lineItemType = 0;
    qint64 jobOrOH = 0;
    QDateTime when;
};

// Marks the tool out only when it is in (one row changed), then adds its CheckOutIn row copied from
// the tool's row. Refused with AlreadyOutMessage when it is out already, ToolGoneMessage when gone.
WriteOutcome CheckOutTool(const QSqlDatabase &db, const CheckOutEntry &entry);

// Closes the tool's open check-outs and marks it in; refused with AlreadyInMessage when it was in.
WriteOutcome CheckInTool(const QSqlDatabase &db, qint64 toolId, const QDateTime &when);

struct ScrapEntry {
    qint64 toolId = 0;
    qint64 employee = 0;
    qint64 lineItemType = 0;
    qint64 jobOrOH = 0;
    QString reason; // found by description, or added
    QString notes;
    QDateTime when;
};

// Closes the tool's open check-out, finds or adds the reason, adds the Scrap row from the tool joined
// with its type and deletes the tool, all or nothing. ids gets the Scrap row's ID. Refused when the
// tool is gone (scrapped elsewhere) or its type folder is.
WriteOutcome ScrapTool(const QSqlDatabase &db, const ScrapEntry &entry);

struct RestoreEntry {
    qint64 scrapId = 0;
    qint64 type = 0;
    qint64 location = 0;
    QString manufacturer;
    QString partNumber;
    QString description;
    double pricePer = 0;
};

// Puts the scrapped tool back under its old ID, in the crib, and removes its Scrap row. Refused when
// a folder is gone or the Scrap row is (restored or deleted elsewhere).
WriteOutcome RestoreScrappedTool(const QSqlDatabase &db, const RestoreEntry &entry);

// The sentences of the deletes.
QString CheckInBeforeDeleteMessage();
QString FolderHasSubFoldersMessage(FolderTable table);
QString FolderHasToolsMessage(FolderTable table);

// Whether any tool, in the crib or out, lies in the folder; empty after a failed read (error set).
std::optional<bool> FolderHoldsTools(const QSqlDatabase &db, FolderTable table, qint64 folderId, QString *error);

// Deletes tools in the crib (with their history) and empty folders of the table. A tool out or gone,
// a folder with sub-folders or tools, refuses the whole delete; nothing cascades.
// A failure's message is whole: the statement that failed in its first line ("Unable to delete
// Tools data." ...), then the database's reason.
WriteOutcome DeleteToolsAndFolders(const QSqlDatabase &db, FolderTable table, const QList<qint64> &toolIds,
                                   const QList<qint64> &folderIds);

// Deletes one Scrap row, and the tool's history only while no Tools row has its ID; never a Tools
// row. Refused when the Scrap row is gone.
WriteOutcome DeleteScrappedTool(const QSqlDatabase &db, qint64 scrapId);

// A scrapped tool as the restore window shows it; nullopt with *error when the read failed, empty
// inside when the row is gone.
struct ScrappedTool {
    qint64 toolId = 0;
    qint64 type = 0;
    qint64 location = 0;
    QString manufacturer;
    QString partNumber;
    QString description;
    double pricePer = 0;
};
std::optional<std::optional<ScrappedTool>> ReadScrappedTool(const QSqlDatabase &db, qint64 scrapId,
                                                             QString *error = nullptr);

// The tool's active check-out: employee, line-item type and job or overhead number.
struct OpenCheckOut {
    qint64 employee = 0;
    qint64 lineItemType = 0;
    qint64 jobOrOH = 0;
};
std::optional<std::optional<OpenCheckOut>> ReadOpenCheckOut(const QSqlDatabase &db, qint64 toolId,
                                                            QString *error = nullptr);

} // namespace Crib
