#include "CribRules.h"

#include "DateText.h"
#include "Statements.h"
#include "StoredDate.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace Crib {

namespace {

const QString kUnableToFindParent = QStringLiteral("Unable to find the parent record");
const QString kUp = QStringLiteral("..\\");
const QString kToolsPrefix = QStringLiteral("Tools\\");

QString text(const QVariant &value) {
    return value.isNull() ? QString() : value.toString();
}

// Sorts groups as the tree keeps a node's children: by their text, letter case aside.
void sortGroups(QList<ScrapGroup> &groups) {
    std::stable_sort(groups.begin(), groups.end(), [](const ScrapGroup &a, const ScrapGroup &b) {
        const int byText = a.text.compare(b.text, Qt::CaseInsensitive);
        return byText != 0 ? byText < 0 : a.lineItemType < b.lineItemType;
    });
}

QString groupText(qint64 lineItemType, qint64 number, const QVariant &operation) {
    if (lineItemType == kOverheadLineItemType && !operation.isNull())
        return operation.toString();
    return QString::number(number);
}

// The columns every tool row of the folder views reads, after the tool's ID.
const QString kFolderToolColumns =
    QStringLiteral("t.ID, t.Description, t.PartNumber, y.Description, l.Description, t.Manufacturer");

// "..\" and a folder's name, made once a fill for each folder, so the rows of one folder share it.
class UpCells {
public:
    const QString &of(const QVariant &name) {
        const QString key = text(name);
        auto found = m_cells.constFind(key);
        if (found == m_cells.constEnd())
            found = m_cells.insert(key, kUp + key);
        return *found;
    }

private:
    QHash<QString, QString> m_cells;
};

CribRow folderToolRow(const KeptStatement &q, bool out, UpCells &up) {
    CribRow row;
    row.key = (out ? QStringLiteral("co") : QStringLiteral("r")) + QString::number(q.value(0).toLongLong());
    row.text = text(q.value(1));
    row.image = out ? kImageCheckedOut : kImageTool;
    row.cells.reserve(5);
    row.cells << text(q.value(2)) << up.of(q.value(3)) << up.of(q.value(4)) << text(q.value(5))
              << (out ? text(q.value(6)) : QString());
    return row;
}

// The latest active check-out of the tool t.
const QString kLatestCheckOut = QStringLiteral("c.ID = (SELECT MAX(c2.ID) FROM CheckOutIn c2 "
                                               "WHERE c2.Tool_Id = t.ID AND c2.Active <> 0)");

} // namespace

QString FolderTableName(FolderTable table) {
    return table == FolderTable::Locations ? QStringLiteral("Locations") : QStringLiteral("Types");
}

FolderTable FolderTableOf(const QString &mode) {
    return mode == kLocationMode ? FolderTable::Locations : FolderTable::Types;
}

QString FolderNodeKey(qint64 folderId) {
    return folderId == 0 ? kRootKey : QStringLiteral("l") + QString::number(folderId);
}

std::optional<qint64> KeyNumber(const QString &key) {
    if (key.size() < 2)
        return std::nullopt;
    bool ok = false;
    const qint64 number = QStringView(key).mid(1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QList<FolderEntry>> ReadFolderTree(const QSqlDatabase &db, FolderTable table, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT ID, Description, Parent FROM %1 ORDER BY Description, ID")
                          .arg(FolderTableName(table)),
                      {}, error))
        return std::nullopt;
    QHash<qint64, QList<FolderEntry>> children; // by parent, each list in Description order
    while (q.next()) {
        FolderEntry entry;
        entry.id = q.value(0).toLongLong();
        entry.description = text(q.value(1));
        entry.parent = q.value(2).toLongLong();
        children[entry.parent].append(entry);
    }
    // Depth first from the top: a folder is met only through a chain that reaches 0, and each
    // folder at most once, so a cycle or a missing parent keeps its folders out and ends.
    QList<FolderEntry> tree;
    QSet<qint64> met;
    struct Frame {
        qint64 parent;
        int depth;
        int next;
    };
    QList<Frame> stack{{0, 1, 0}};
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        const QList<FolderEntry> &siblings = children.value(frame.parent);
        if (frame.next >= siblings.size()) {
            stack.removeLast();
            continue;
        }
        FolderEntry entry = siblings.at(frame.next++);
        if (entry.id == 0 || met.contains(entry.id))
            continue;
        met.insert(entry.id);
        entry.depth = frame.depth;
        tree.append(entry);
        stack.append({entry.id, entry.depth + 1, 0});
    }
    return tree;
}

std::optional<QList<CribRow>> ReadFolderRows(const QSqlDatabase &db, FolderTable table, qint64 folderId,
                                             QString *error) {
    // Kept prepared: a click on a folder runs the same three statements each time.
    QList<CribRow> rows;
    const QString prefix = table == FolderTable::Locations ? QStringLiteral("l") : QStringLiteral("t");
    {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT ID, Description FROM %1 WHERE Parent = ? ORDER BY Description, ID")
                       .arg(FolderTableName(table)),
                   {folderId}, error))
            return std::nullopt;
        while (q.next())
            rows.append(
                {prefix + QString::number(q.value(0).toLongLong()), text(q.value(1)), kImageFolder, {}});
    }
    if (folderId == 0)
        return rows;

    const QString folderColumn =
        table == FolderTable::Locations ? QStringLiteral("t.Location") : QStringLiteral("t.Type");
    const QString from = QStringLiteral(" FROM Tools t INNER JOIN Types y ON t.Type = y.ID "
                                        "INNER JOIN Locations l ON t.Location = l.ID ");
    UpCells up;
    {
        KeptStatement q(db);
        if (!q.run(QStringLiteral("SELECT %1%2WHERE t.Out = 0 AND %3 = ? ORDER BY t.ID")
                       .arg(kFolderToolColumns, from, folderColumn),
                   {folderId}, error))
            return std::nullopt;
        while (q.next())
            rows.append(folderToolRow(q, false, up));
    }
    KeptStatement q(db);
    if (!q.run(QStringLiteral("SELECT %1, c.Employee%2INNER JOIN CheckOutIn c ON c.Tool_Id = t.ID "
                              "WHERE t.Out <> 0 AND %3 = ? AND %4 ORDER BY t.ID")
                   .arg(kFolderToolColumns, from, folderColumn, kLatestCheckOut),
               {folderId}, error))
        return std::nullopt;
    while (q.next())
        rows.append(folderToolRow(q, true, up));
    return rows;
}

std::optional<QStringList> ReadCheckedOutDescriptions(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT DISTINCT Description FROM Tools WHERE Out <> 0 ORDER BY Description"), {},
            error))
        return std::nullopt;
    QStringList descriptions;
    while (q.next())
        descriptions.append(text(q.value(0)));
    return descriptions;
}

QList<CribRow> CheckedOutDescriptionRows(const QStringList &descriptions) {
    QList<CribRow> rows;
    for (int n = 0; n < descriptions.size(); ++n)
        rows.append({QStringLiteral("co") + QString::number(n + 1), descriptions.at(n), kImageFolder, {}});
    return rows;
}

std::optional<QList<CribRow>> ReadCheckedOutTools(const QSqlDatabase &db, const QString &description,
                                                  QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT t.ID, t.Description, t.PartNumber, e.LastName, e.FirstName, c.DateOut, "
                           "y.Description, l.Description FROM Tools t "
                           "INNER JOIN CheckOutIn c ON c.Tool_Id = t.ID "
                           "INNER JOIN Employee e ON e.EmpID = c.Employee "
                           "INNER JOIN Types y ON t.Type = y.ID "
                           "INNER JOIN Locations l ON t.Location = l.ID "
                           "WHERE t.Out <> 0 AND t.Description = ? AND %1 ORDER BY t.ID")
                .arg(kLatestCheckOut),
            {description}, error))
        return std::nullopt;
    QList<CribRow> rows;
    while (q.next()) {
        CribRow row;
        row.key = QStringLiteral("co") + QString::number(q.value(0).toLongLong());
        row.text = text(q.value(1));
        row.image = kImageCheckedOut;
        row.cells = {text(q.value(2)), PersonText(q.value(3), q.value(4)), StoredDateText(q.value(5)),
                     kUp + text(q.value(6)), kUp + text(q.value(7))};
        rows.append(row);
    }
    return rows;
}

std::optional<QList<ScrapBranch>> ReadScrapBranches(const QSqlDatabase &db, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db,
                      QStringLiteral("SELECT DISTINCT s.LineItemTypeId, li.Code FROM Scrap s "
                                     "INNER JOIN LineItemType li ON s.LineItemTypeId = li.\"index\" "
                                     "ORDER BY li.Code, s.LineItemTypeId"),
                      {}, error))
        return std::nullopt;
    QList<ScrapBranch> branches;
    while (q.next())
        branches.append({q.value(0).toLongLong(), text(q.value(1))});
    return branches;
}

std::optional<QList<ScrapGroup>> ReadScrapGroups(const QSqlDatabase &db, std::optional<qint64> lineItemType,
                                                 QString *error) {
    QString sql = QStringLiteral("SELECT DISTINCT s.LineItemTypeId, s.JobOrOH, o.Description FROM Scrap s "
                                 "LEFT JOIN Operation o ON s.LineItemTypeId = %1 AND o.OperNo = s.JobOrOH")
                      .arg(kOverheadLineItemType);
    QVariantList values;
    if (lineItemType) {
        sql += QStringLiteral(" WHERE s.LineItemTypeId = ?");
        values.append(*lineItemType);
    }
    QSqlQuery q(db);
    if (!RunStatement(q, db, sql, values, error))
        return std::nullopt;
    QList<ScrapGroup> groups;
    while (q.next()) {
        ScrapGroup group;
        group.lineItemType = q.value(0).toLongLong();
        group.number = q.value(1).toLongLong();
        group.text = groupText(group.lineItemType, group.number, q.value(2));
        groups.append(group);
    }
    sortGroups(groups);
    return groups;
}

QString ScrapGroupNodeKey(qint64 lineItemType, qint64 number) {
    return QStringLiteral("C%1-%2").arg(lineItemType).arg(number);
}

QString ScrapGroupRowKey(qint64 lineItemType, qint64 number) {
    return QStringLiteral("l%1-%2").arg(lineItemType).arg(number);
}

std::optional<std::pair<qint64, qint64>> ScrapGroupOfKey(const QString &key) {
    if (key.size() < 4 || (key.at(0) != QLatin1Char('C') && key.at(0) != QLatin1Char('l')))
        return std::nullopt;
    const qsizetype dash = key.indexOf(QLatin1Char('-'), 2);
    if (dash < 0)
        return std::nullopt;
    bool typeOk = false;
    bool numberOk = false;
    const qint64 type = QStringView(key).mid(1, dash - 1).toLongLong(&typeOk);
    const qint64 number = QStringView(key).mid(dash + 1).toLongLong(&numberOk);
    if (!typeOk || !numberOk)
        return std::nullopt;
    return std::pair{type, number};
}

QList<CribRow> ScrapBranchRows(const QList<ScrapBranch> &branches) {
    QList<CribRow> rows;
    for (const ScrapBranch &branch : branches)
        rows.append(
            {QStringLiteral("s") + QString::number(branch.lineItemType), branch.code, kImageFolder, {}});
    return rows;
}

QList<CribRow> ScrapGroupRows(const QList<ScrapGroup> &groups) {
    QList<CribRow> rows;
    for (const ScrapGroup &group : groups)
        rows.append({ScrapGroupRowKey(group.lineItemType, group.number), group.text, kImageFolder, {}});
    return rows;
}

std::optional<QList<CribRow>> ReadScrappedTools(const QSqlDatabase &db, qint64 lineItemType, qint64 number,
                                                QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(
            q, db,
            QStringLiteral("SELECT s.ID, s.Description, s.PartNumber, s.TypeDescription, e.LastName, "
                           "e.FirstName, s.ScrapDate FROM Scrap s "
                           "LEFT JOIN Employee e ON s.Employee = e.EmpID "
                           "WHERE s.LineItemTypeId = ? AND s.JobOrOH = ? ORDER BY s.ID"),
            {lineItemType, number}, error))
        return std::nullopt;
    QList<CribRow> rows;
    while (q.next()) {
        CribRow row;
        row.key = QStringLiteral("j") + QString::number(q.value(0).toLongLong());
        row.text = text(q.value(1));
        row.image = kImageScrapped;
        row.cells = {text(q.value(2)), kUp + text(q.value(3)), PersonText(q.value(4), q.value(5)),
                     StoredDateText(q.value(6))};
        rows.append(row);
    }
    return rows;
}

QString PersonText(const QVariant &lastName, const QVariant &firstName) {
    return text(lastName) + QStringLiteral(", ") + text(firstName);
}

QString ContentsLabel(const QString &path, bool cut) {
    return QStringLiteral("Contents of '") + (cut ? path.left(40) : path) + QStringLiteral("'");
}

std::optional<QString> CribSearch::GetFolderPath(qint64 folderId, bool location, QString *error) {
    // Read upwards, one row a level, then put the names in order from the top.
    QStringList names;
    QSet<qint64> met;
    const QString sql = QStringLiteral("SELECT Description, Parent FROM %1 WHERE ID = ?")
                            .arg(FolderTableName(location ? FolderTable::Locations : FolderTable::Types));
    qint64 id = folderId;
    while (id != 0 && Searching) {
        if (met.contains(id)) {
            names.prepend(kUnableToFindParent);
            break;
        }
        met.insert(id);
        const QSqlDatabase db = m_connection();
        QSqlQuery q(db);
        if (!RunStatement(q, db, sql, {id}, error))
            return std::nullopt;
        if (!q.next()) {
            names.prepend(kUnableToFindParent);
            break;
        }
        names.prepend(text(q.value(0)));
        id = q.value(1).toLongLong();
    }
    if (!Searching)
        return QString();
    QString path;
    for (const QString &name : names)
        path += name + QLatin1Char('\\');
    return path;
}

bool CribSearch::Find(const QString &pattern, const QString &mode, const RowCallback &addRow,
                      const ColumnsCallback &columns, QString *error) {
    Searching = true;
    bool ok = true;
    if (mode == kTypeMode || mode == kLocationMode)
        ok = findFolders(pattern, mode, addRow, columns, error);
    else if (mode == kCheckedOutMode)
        ok = findCheckedOut(pattern, addRow, columns, error);
    else if (mode == kScrapMode)
        ok = findScrap(pattern, addRow, columns, error);
    Searching = false;
    return ok;
}

// The rows of one statement of a search, read whole before any is handed on: building a row's
// paths runs further statements on the connection, which a server would not let a read still
// under way go on beside.
struct RowValues {
    QVariantList values;
    QVariant value(int column) const { return values.value(column); }
};

std::optional<QList<RowValues>> readAll(const QSqlDatabase &db, const QString &sql,
                                        const QVariantList &values, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, sql, values, error))
        return std::nullopt;
    QList<RowValues> rows;
    const int columns = q.record().count();
    while (q.next()) {
        RowValues row;
        for (int i = 0; i < columns; ++i)
            row.values.append(q.value(i));
        rows.append(row);
    }
    return rows;
}

// Reads one statement of a search into `read`; a failure ends the search with false.
#define CRIB_RUN(sql, values)                                                                                \
    const std::optional<QList<RowValues>> read = readAll(m_connection(), sql, values, error);                \
    if (!read)                                                                                               \
        return false;

bool CribSearch::findFolders(const QString &pattern, const QString &mode, const RowCallback &addRow,
                             const ColumnsCallback &columns, QString *error) {
    const bool location = mode == kLocationMode;
    {
        CRIB_RUN(QStringLiteral("SELECT ID, Description, Parent FROM %1 WHERE JETLIKE(Description, ?) "
                                "ORDER BY Description, ID")
                     .arg(FolderTableName(location ? FolderTable::Locations : FolderTable::Types)),
                 {pattern})
        for (const RowValues &q : *read) {
            if (!Searching)
                break;
            const qint64 id = q.value(0).toLongLong();
            const qint64 parent = q.value(2).toLongLong();
            const std::optional<QString> path = GetFolderPath(parent, location, error);
            if (!path)
                return false;
            if (!Searching)
                return true;
            FoundRow found;
            found.row = {QStringLiteral("t") + QString::number(id),
                         kToolsPrefix + *path + text(q.value(1)),
                         kImageFolder,
                         {}};
            // A folder leads only into the tree it belongs to.
            (location ? found.target.locationNode : found.target.typeNode) = FolderNodeKey(parent);
            (location ? found.target.locationPath : found.target.typePath) = kToolsPrefix + *path;
            found.target.rowKeys = {(location ? QStringLiteral("l") : QStringLiteral("t")) +
                                    QString::number(id)};
            found.target.mode = mode;
            addRow(found);
        }
    }
    if (!Searching)
        return true;
    CRIB_RUN(QStringLiteral("SELECT ID, Description, PartNumber, Type, Location, Manufacturer FROM Tools "
                            "WHERE JETLIKE(Description, ?) ORDER BY ID"),
             {pattern})
    bool first = true;
    for (const RowValues &q : *read) {
        if (!Searching)
            break;
        if (first && columns)
            columns(kTypeMode);
        first = false;
        const qint64 id = q.value(0).toLongLong();
        const qint64 type = q.value(3).toLongLong();
        const qint64 place = q.value(4).toLongLong();
        const std::optional<QString> typePath = GetFolderPath(type, false, error);
        if (!typePath)
            return false;
        const std::optional<QString> locationPath = GetFolderPath(place, true, error);
        if (!locationPath)
            return false;
        if (!Searching)
            return true;
        FoundRow found;
        found.row = {
            QStringLiteral("r") + QString::number(id),
            text(q.value(1)),
            kImageTool,
            {text(q.value(2)), kToolsPrefix + *typePath, kToolsPrefix + *locationPath, text(q.value(5))}};
        found.target.mode = mode;
        found.target.typeNode = FolderNodeKey(type);
        found.target.locationNode = FolderNodeKey(place);
        found.target.typePath = found.row.cells.at(1);
        found.target.locationPath = found.row.cells.at(2);
        found.target.rowKeys = {QStringLiteral("r") + QString::number(id),
                                QStringLiteral("co") + QString::number(id)};
        addRow(found);
    }
    return true;
}

bool CribSearch::findCheckedOut(const QString &pattern, const RowCallback &addRow,
                                const ColumnsCallback &columns, QString *error) {
    {
        CRIB_RUN(QStringLiteral("SELECT DISTINCT Description FROM Tools WHERE Out <> 0 AND "
                                "JETLIKE(Description, ?) ORDER BY Description"),
                 {pattern})
        int n = 0;
        for (const RowValues &q : *read) {
            if (!Searching)
                break;
            if (n == 0 && columns)
                columns(kCheckedOutMode);
            const QString description = text(q.value(0));
            FoundRow found;
            found.row = {
                QStringLiteral("l") + QString::number(++n), kToolsPrefix + description, kImageFolder, {}};
            found.target.mode = kCheckedOutMode;
            found.target.typeNode = kRootKey;
            found.target.typePath = kToolsPrefix;
            found.target.rowText = description;
            addRow(found);
        }
    }
    if (!Searching)
        return true;
    CRIB_RUN(QStringLiteral("SELECT t.ID, t.Description, t.PartNumber, e.LastName, e.FirstName, c.DateOut "
                            "FROM Tools t INNER JOIN CheckOutIn c ON c.Tool_Id = t.ID "
                            "INNER JOIN Employee e ON c.Employee = e.EmpID "
                            "INNER JOIN Types y ON t.Type = y.ID INNER JOIN Locations l ON t.Location = l.ID "
                            "WHERE t.Out <> 0 AND JETLIKE(t.Description, ?) AND %1 ORDER BY t.ID")
                 .arg(kLatestCheckOut),
             {pattern})
    bool first = true;
    for (const RowValues &q : *read) {
        if (!Searching)
            break;
        if (first && columns)
            columns(kCheckedOutMode);
        first = false;
        const qint64 id = q.value(0).toLongLong();
        FoundRow found;
        found.row = {QStringLiteral("co") + QString::number(id),
                     text(q.value(1)),
                     kImageCheckedOut,
                     {text(q.value(2)), PersonText(q.value(3), q.value(4)), StoredDateText(q.value(5))}};
        found.target.mode = kCheckedOutMode;
        found.target.nodeText = found.row.text;
        found.target.typePath = kToolsPrefix + found.row.text + QLatin1Char('\\');
        found.target.rowKeys = {found.row.key};
        addRow(found);
    }
    return true;
}

bool CribSearch::findScrap(const QString &pattern, const RowCallback &addRow, const ColumnsCallback &columns,
                           QString *error) {
    const QString join =
        QStringLiteral(" FROM Scrap s INNER JOIN LineItemType li ON s.LineItemTypeId = li.\"index\" ");
    {
        CRIB_RUN(QStringLiteral("SELECT DISTINCT s.LineItemTypeId, li.Code%1WHERE JETLIKE(li.Code, ?) "
                                "ORDER BY li.Code, s.LineItemTypeId")
                     .arg(join),
                 {pattern})
        for (const RowValues &q : *read) {
            if (!Searching)
                break;
            const qint64 type = q.value(0).toLongLong();
            FoundRow found;
            found.row = {QStringLiteral("s") + QString::number(type),
                         kToolsPrefix + text(q.value(1)),
                         kImageFolder,
                         {}};
            found.target.mode = kScrapMode;
            found.target.typeNode = kRootKey;
            found.target.typePath = kToolsPrefix;
            found.target.rowKeys = {found.row.key};
            addRow(found);
        }
    }
    if (!Searching)
        return true;
    {
        CRIB_RUN(QStringLiteral("SELECT DISTINCT s.LineItemTypeId, s.JobOrOH%1WHERE li.Code = 'Job' AND "
                                "JETLIKE(CAST(s.JobOrOH AS TEXT), ?) ORDER BY s.JobOrOH, s.LineItemTypeId")
                     .arg(join),
                 {pattern})
        for (const RowValues &q : *read) {
            if (!Searching)
                break;
            const qint64 type = q.value(0).toLongLong();
            const qint64 job = q.value(1).toLongLong();
            FoundRow found;
            found.row = {ScrapGroupRowKey(type, job),
                         QStringLiteral("Tools\\Job\\") + QString::number(job),
                         kImageFolder,
                         {}};
            found.target.mode = kScrapMode;
            found.target.typeNode = FolderNodeKey(type);
            found.target.typePath = QStringLiteral("Tools\\Job\\");
            found.target.rowKeys = {found.row.key};
            addRow(found);
        }
    }
    if (!Searching)
        return true;
    {
        CRIB_RUN(QStringLiteral("SELECT DISTINCT s.LineItemTypeId, s.JobOrOH, o.Description%1"
                                "INNER JOIN Operation o ON s.JobOrOH = o.OperNo "
                                "WHERE li.Code = 'Overhead' AND JETLIKE(o.Description, ?) "
                                "ORDER BY o.Description, s.JobOrOH")
                     .arg(join),
                 {pattern})
        for (const RowValues &q : *read) {
            if (!Searching)
                break;
            const qint64 type = q.value(0).toLongLong();
            const qint64 operation = q.value(1).toLongLong();
            FoundRow found;
            found.row = {ScrapGroupRowKey(type, operation),
                         QStringLiteral("Tools\\Overhead\\") + text(q.value(2)),
                         kImageFolder,
                         {}};
            found.target.mode = kScrapMode;
            found.target.typeNode = FolderNodeKey(type);
            found.target.typePath = QStringLiteral("Tools\\Overhead\\");
            found.target.rowKeys = {found.row.key};
            addRow(found);
        }
    }
    if (!Searching)
        return true;
    CRIB_RUN(QStringLiteral("SELECT s.ID, s.Description, s.PartNumber, s.TypeDescription, s.LineItemTypeId, "
                            "s.JobOrOH, o.Description, s.ScrapDate FROM Scrap s "
                            "INNER JOIN Employee e ON s.Employee = e.EmpID "
                            "LEFT JOIN Operation o ON s.LineItemTypeId = %1 AND o.OperNo = s.JobOrOH "
                            "WHERE JETLIKE(s.Description, ?) ORDER BY s.ID")
                 .arg(kOverheadLineItemType),
             {pattern})
    bool first = true;
    for (const RowValues &q : *read) {
        if (!Searching)
            break;
        if (first && columns)
            columns(kScrapMode);
        first = false;
        const qint64 type = q.value(4).toLongLong();
        const qint64 number = q.value(5).toLongLong();
        const QString group = groupText(type, number, q.value(6));
        FoundRow found;
        found.row = {QStringLiteral("j") + QString::number(q.value(0).toLongLong()),
                     text(q.value(1)),
                     kImageScrapped,
                     {text(q.value(2)), kUp + text(q.value(3)), group, StoredDateText(q.value(7))}};
        found.target.mode = kScrapMode;
        found.target.typeNode = ScrapGroupNodeKey(type, number);
        found.target.typePath = (type == kOverheadLineItemType ? QStringLiteral("Tools\\Overhead\\")
                                                               : QStringLiteral("Tools\\Job\\")) +
                                group + QLatin1Char('\\');
        found.target.rowKeys = {found.row.key};
        addRow(found);
    }
    return true;
}

#undef CRIB_RUN

} // namespace Crib
