#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

// What the tool crib's explorer and find window read from the crib tables, without windows: the
// two folder trees, the rows each view lists for a node, the folder paths and the search. Each
// reader returns what it read, or nullopt with the reason in *error; none shows a message.
//
// Keys name what a node or row stands for, a letter prefix and a number: the root "x0", a folder
// node "l" + ID, a folder row "t" + ID (type view) or "l" + ID (location view), a tool in the crib
// "r" + ID, a checked-out tool "co" + ID, a scrapped tool "j" + Scrap.ID. In the scrapped-tools
// view a job or overhead operation is told by its line-item type and its number together: its node
// is "C" + type + "-" + number and its row "l" + type + "-" + number, so job 100 and overhead
// operation 100 never share a key.

namespace Crib {

// The view modes of the explorer, as its view-mode text holds them.
inline const QString kTypeMode = QStringLiteral("type");
inline const QString kLocationMode = QStringLiteral("location");
inline const QString kCheckedOutMode = QStringLiteral("checkedOut");
inline const QString kScrapMode = QStringLiteral("scrap");

// The pictures of nodes and rows, by their place in the explorer's image list.
enum Image {
    kImageCheckedOut = 1,
    kImageFolder = 3,
    kImageOpenFolder = 4,
    kImageTool = 6,
    kImageScrapped = 7,
};

// The line-item type that marks an overhead operation; every other type is a job.
inline constexpr qint64 kOverheadLineItemType = 5;

inline const QString kRootKey = QStringLiteral("x0");
// The text of the root of the type and location trees, in the explorer and in the folder picker
// alike, so a folder's path reads the same whichever of them it was taken from.
inline const QString kRootText = QStringLiteral("Tools");

enum class FolderTable { Types, Locations };

// "Types" or "Locations".
QString FolderTableName(FolderTable table);
// The table of a view mode: Locations for "location", Types otherwise.
FolderTable FolderTableOf(const QString &mode);

// "l" + ID, the root's key for 0.
QString FolderNodeKey(qint64 folderId);
// The number after the first letter of a key ("x0" gives 0); nullopt when that is no number.
std::optional<qint64> KeyNumber(const QString &key);

// One folder of a tree, in the order the tree shows them (depth first, each folder's sub-folders
// by Description), with its depth below the root (1 for a top-level folder).
struct FolderEntry {
    qint64 id = 0;
    QString description;
    qint64 parent = 0;
    int depth = 1;
};

// The whole tree of a folder table in one statement. A folder is listed only when its Parent chain
// reaches the top (0): one whose chain meets a missing row or comes back on itself is left out, and
// so is everything below it.
std::optional<QList<FolderEntry>> ReadFolderTree(const QSqlDatabase &db, FolderTable table,
                                                 QString *error = nullptr);

// A row of the explorer's list or of the find window's results.
struct CribRow {
    QString key;
    QString text;
    int image = 0;
    QStringList cells; // the columns after the first, in order
};

// A folder's contents in the type or location view: its sub-folders by Description, then (unless it
// is the root, 0) its tools in the crib, then its checked-out tools. A tool is listed only when both
// its folders exist; a checked-out one only with an active check-out, once, with the employee of its
// latest active check-out.
std::optional<QList<CribRow>> ReadFolderRows(const QSqlDatabase &db, FolderTable table, qint64 folderId,
                                             QString *error = nullptr);

// The distinct descriptions of the checked-out tools in the order both the checked-out tree and
// its root's rows number them (1, 2, ...).
std::optional<QStringList> ReadCheckedOutDescriptions(const QSqlDatabase &db, QString *error = nullptr);
// The checked-out view's root rows: "co" + n, a folder for each description.
QList<CribRow> CheckedOutDescriptionRows(const QStringList &descriptions);
// The checked-out tools of one description (matched exactly, bound) whose employee exists, once
// each, with their latest active check-out.
std::optional<QList<CribRow>> ReadCheckedOutTools(const QSqlDatabase &db, const QString &description,
                                                  QString *error = nullptr);

// The scrapped-tools tree: a branch for each line-item type in Scrap that has its LineItemType
// row, and under it one node for each job or overhead operation.
struct ScrapBranch {
    qint64 lineItemType = 0;
    QString code;
};
struct ScrapGroup {
    qint64 lineItemType = 0;
    qint64 number = 0; // the job number, or the overhead operation's OperNo
    QString text;      // the number, or the operation's Description (the number when it is gone)
};
std::optional<QList<ScrapBranch>> ReadScrapBranches(const QSqlDatabase &db, QString *error = nullptr);
// The groups of one line-item type, or of all when lineItemType is nullopt.
std::optional<QList<ScrapGroup>> ReadScrapGroups(const QSqlDatabase &db, std::optional<qint64> lineItemType,
                                                 QString *error = nullptr);
// "C" + type + "-" + number and "l" + type + "-" + number.
QString ScrapGroupNodeKey(qint64 lineItemType, qint64 number);
QString ScrapGroupRowKey(qint64 lineItemType, qint64 number);
// The type and number a group's node or row key holds.
std::optional<std::pair<qint64, qint64>> ScrapGroupOfKey(const QString &key);
QList<CribRow> ScrapBranchRows(const QList<ScrapBranch> &branches);
QList<CribRow> ScrapGroupRows(const QList<ScrapGroup> &groups);
// The scrapped tools of one job or overhead operation, with their employee when it still exists.
std::optional<QList<CribRow>> ReadScrappedTools(const QSqlDatabase &db, qint64 lineItemType, qint64 number,
                                                QString *error = nullptr);

// "Last, First" (", " alone when both are empty).
QString PersonText(const QVariant &lastName, const QVariant &firstName);

// "Contents of '" + the path + "'", the path cut to its first 40 characters when cut is true.
QString ContentsLabel(const QString &path, bool cut);

// Where a found row leads in the explorer.
struct FindTarget {
    QString mode;         // the view mode the search ran in
    QString typeNode;     // the node to open in the type view (or the only view the row belongs to)
    QString locationNode; // the node to open in the location view (tools and location folders)
    QString typePath;     // the path the message names when the node is not there
    QString locationPath;
    QString nodeText;    // checked-out view: the description node is found by its exact text
    QStringList rowKeys; // the explorer rows that stand for the found row, any of them
    QString rowText;     // or, for a checked-out description, the folder row of that exact text
};

struct FoundRow {
    CribRow row;
    FindTarget target;
};

// The search of the find window. Find runs the statements of the mode in order and hands each
// found row to the callback; the callback may clear searching (Stop, Close), and the search ends at
// its next check. A statement that fails ends the search with false and the reason in *error.
// The search keeps no connection: each statement asks `connection` for the program's one (which
// opens it again after a server restart), so a find after a failed one reads on a new session.
class CribSearch {
public:
    using Connection = std::function<QSqlDatabase()>;
    explicit CribSearch(Connection connection) : m_connection(std::move(connection)) {}

    // Before the rows of a statement that changes the result list's column set, the mode of that
    // set is handed to columns (when given).
    using ColumnsCallback = std::function<void(const QString &mode)>;
    using RowCallback = std::function<void(const FoundRow &row)>;

    bool Find(const QString &pattern, const QString &mode, const RowCallback &addRow,
              const ColumnsCallback &columns = {}, QString *error = nullptr);

    // The folder's path, each Description from the top down followed by a backslash; empty for 0,
    // and empty once searching has been cleared. A folder row missing on the way gives
    // "Unable to find the parent record" and a backslash in its place; a chain that comes back on
    // itself ends there the same way.
    std::optional<QString> GetFolderPath(qint64 folderId, bool location, QString *error = nullptr);

    bool Searching = false;

private:
    bool findFolders(const QString &pattern, const QString &mode, const RowCallback &addRow,
                     const ColumnsCallback &columns, QString *error);
    bool findCheckedOut(const QString &pattern, const RowCallback &addRow, const ColumnsCallback &columns,
                        QString *error);
    bool findScrap(const QString &pattern, const RowCallback &addRow, const ColumnsCallback &columns,
                   QString *error);

    Connection m_connection;
};

} // namespace Crib
