#pragma once

#include "CribRules.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

// What the tool crib writes when tools and folders are made, changed and moved, without windows.
// Each write is one transaction that reads again what it relies on (the folders it files into, the
// tool it changes, the Parent chain it moves along), so a change made at another workstation since
// the explorer was filled is found and said, never written over. A write returns done, refused
// with the sentence for the user, or failed with the database's reason (nothing is written).

namespace Crib {

enum class WriteResult { Done, Refused, Failed };

struct WriteOutcome {
    WriteResult result = WriteResult::Failed;
    QString message;         // refused: what to tell the user; failed: the database's reason
    QList<qint64> ids;       // the rows made (CreateTools, CreateFolder) or moved (MoveTools)
    QList<qint64> stayed;    // the tools a move left where they were (checked out meanwhile)
    bool done() const { return result == WriteResult::Done; }

    static WriteOutcome refused(const QString &message) { return {WriteResult::Refused, message, {}, {}}; }
    static WriteOutcome failed(const QString &error) { return {WriteResult::Failed, error, {}, {}}; }
    static WriteOutcome doneWith(QList<qint64> ids = {}) { return {WriteResult::Done, {}, std::move(ids), {}}; }
};

// The most characters the boxes of a tool and of a folder hold.
inline constexpr int kManufacturerLength = 25;
inline constexpr int kPartNumberLength = 25;
inline constexpr int kToolDescriptionLength = 40;
inline constexpr int kFolderDescriptionLength = 40;
// The cost of one tool and the number of tools one save makes.
inline constexpr double kMostToolCost = 999999;
inline constexpr int kMostToolsAtOnce = 100;

// The sentences of the refusals.
QString FolderGoneMessage(FolderTable table);
QString ToolGoneMessage();
QString OwnChildMessage();
QString ToolsOnRootMessage();
QString ToolsStayedMessage(int count);
// A cost outside 0 to kMostToolCost, and a number of tools outside 1 to kMostToolsAtOnce.
QString ToolCostMessage();
QString ToolQuantityMessage();

// One or more identical tools, as the tool editor makes them.
struct NewTools {
    qint64 type = 0;
    qint64 location = 0;
    QString manufacturer;
    QString partNumber;
    QString description;
    double pricePer = 0;
    int quantity = 1;
};

// Inserts quantity rows of Tools in one transaction, Out 0; refused, before anything is written,
// when the cost or the quantity is beyond what the tool editor takes, and when the type or the
// location no longer exists (or is 0). ids gets the new IDs in order.
WriteOutcome CreateTools(const QSqlDatabase &db, const NewTools &tools);

// Changes the descriptive fields of one tool, nothing else; refused when the cost is beyond what the
// tool editor takes and when the tool is gone.
WriteOutcome UpdateTool(const QSqlDatabase &db, qint64 toolId, const QString &manufacturer,
                        const QString &partNumber, const QString &description, double pricePer);

// Whether the text reads as a number: digits with an optional sign, decimal point and exponent,
// blanks around them ignored.
bool IsNumberText(const QString &text);

// The sentence of the first check of a folder name that does not pass (number, blank, backslash),
// empty when it passes; the duplicate test reads the database and belongs to the writes.
QString FolderTextProblem(FolderTable table, const QString &text);
// "Types may not be duplicated." or "Locations may not be duplicated.".
QString DuplicateFolderMessage(FolderTable table);

// Whether a folder other than exceptId has this description anywhere in the table (compared as
// the database compares text, without regard to case); nullopt, with *error, when the read failed.
std::optional<bool> FolderNameTaken(const QSqlDatabase &db, FolderTable table, const QString &text,
                                    qint64 exceptId = 0, QString *error = nullptr);

// Makes a folder under parentId (0: the top) after the name checks, in one transaction with the
// duplicate test; ids gets its new ID, the key of its insert. Refused when the parent is gone.
WriteOutcome CreateFolder(const QSqlDatabase &db, FolderTable table, qint64 parentId, const QString &text);

// Renames a folder after the name checks (its own name passes), in one transaction; refused when
// the folder is gone.
WriteOutcome RenameFolder(const QSqlDatabase &db, FolderTable table, qint64 folderId, const QString &text);

// Moves folders under targetId (0: the top) in one transaction. Refused with OwnChildMessage when a
// folder is the target or the target lies under it by the table's Parent chain as it stands now,
// and when a folder or the target is gone.
WriteOutcome MoveFolders(const QSqlDatabase &db, FolderTable table, const QList<qint64> &folderIds,
                         qint64 targetId);

// Files tools into the folder targetId of the table (Type or Location) and moves folders under it,
// in one transaction. A tool checked out meanwhile stays (its ID in stayed); the folders are checked
// as MoveFolders does; tools onto the top (0) are refused.
WriteOutcome MoveTools(const QSqlDatabase &db, FolderTable table, const QList<qint64> &toolIds,
                       const QList<qint64> &folderIds, qint64 targetId);

// The folder a tool is filed in (its Type or Location); nullopt with *error when the read failed,
// 0 when the tool is gone.
std::optional<qint64> ToolFolder(const QSqlDatabase &db, FolderTable table, qint64 toolId,
                                 QString *error = nullptr);
// A folder's Parent; nullopt with *error when the read failed, 0 when the folder is gone.
std::optional<qint64> FolderParent(const QSqlDatabase &db, FolderTable table, qint64 folderId,
                                   QString *error = nullptr);
// A folder's Description ("Tools" for 0, empty when the folder is gone).
std::optional<QString> FolderDescription(const QSqlDatabase &db, FolderTable table, qint64 folderId,
                                         QString *error = nullptr);

// A tool as the editor shows it; nullopt with *error when the read failed, an empty optional
// inside when the tool is gone.
struct ToolFields {
    QString manufacturer;
    QString partNumber;
    QString description;
    double pricePer = 0;
};
std::optional<std::optional<ToolFields>> ReadTool(const QSqlDatabase &db, qint64 toolId, QString *error = nullptr);

// Every manufacturer some tool has, once each, by name.
std::optional<QStringList> ReadManufacturers(const QSqlDatabase &db, QString *error = nullptr);

} // namespace Crib
