#include "FolderTreeModel.h"

#include "CellTextDelegate.h"
#include "Dialect.h"
#include "Globals.h"
#include "Statements.h"
#include "TreeKeys.h"

#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTreeView>

struct FolderTreeModel::Node {
    qint64 id = 0;
    QString text;
    Node *parent = nullptr;
    int row = 0;
    bool read = false;       // its sub-folders are its children
    bool levelsRead = false; // and theirs are theirs
    bool expanded = false;   // in the view it is attached to
    // While expandToFolder opens the view down to a folder: its levels were read a moment ago with
    // the rest of the chain, so its expansion need not read them again.
    bool justRead = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// A selected folder shows the open folder, as an expanded one does; the root (the one node without
// a parent, in this model or in another tree of folders shown through the same view) keeps its own
// picture while selected.
class OpenFolderDelegate : public CellTextDelegate {
public:
    using CellTextDelegate::CellTextDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        CellTextDelegate::initStyleOption(option, index);
        if ((option->state & QStyle::State_Selected) && index.parent().isValid())
            option->icon = FolderTreeModel::openFolderIcon();
    }
};

// The table name goes into the statements' text, so it must be a plain name.
bool IsPlainName(const QString &name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Siblings stand in Description order (as the database orders them, without regard to case), a
// tie by ID.
bool OrdersBefore(const QString &text, qint64 id, const QString &otherText, qint64 otherId) {
    const int order = QString::compare(text, otherText, Qt::CaseInsensitive);
    return order < 0 || (order == 0 && id < otherId);
}

// The deepest folder chain followed; a longer one is a loop in the table.
constexpr int kMostDepth = 1000;

struct LevelRow {
    qint64 id = 0;
    QString description;
    qint64 parent = 0;
};

// The folders under the parents and the folders under those, in one statement kept prepared for the
// connection: opening a tree six deep reads one statement rather than one a level, and on a server
// a kept statement is one round trip rather than a prepare, a run and a release each time. Ordered
// by Description, a tie by ID. nullopt, with *error, when the read failed.
std::optional<QList<LevelRow>> ReadTwoLevels(const QSqlDatabase &db, const QString &table,
                                             const QList<qint64> &parents, QString *error) {
    const QString marks = QStringList(parents.size(), QStringLiteral("?")).join(u',');
    QVariantList values;
    for (const qint64 id : parents)
        values.append(id);
    values += values;
    KeptStatement query(db);
    if (!query.run(QStringLiteral("SELECT ID, Description, Parent FROM %1 WHERE Parent IN (%2) OR Parent IN "
                                  "(SELECT ID FROM %1 WHERE Parent IN (%2)) ORDER BY Description, ID")
                       .arg(table, marks),
                   values, error))
        return std::nullopt;
    QList<LevelRow> rows;
    while (query.next())
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong()});
    return rows;
}

} // namespace

FolderTreeModel::FolderTreeModel(const QString &table, const QString &rootText, QObject *parent)
    : QAbstractItemModel(parent), m_table(table), m_rootText(rootText) {}

FolderTreeModel::~FolderTreeModel() = default;

void FolderTreeModel::setTable(const QString &table, const QString &rootText) {
    beginResetModel();
    m_nodes.clear();
    m_root.reset();
    m_table = table;
    m_rootText = rootText;
    endResetModel();
}

void FolderTreeModel::setDatabase(const QSqlDatabase &db) {
    m_db = db;
}

QSqlDatabase FolderTreeModel::database() const {
    return m_db ? *m_db : MainDatabase();
}

// One icon each, made once: an icon renders its picture once a size and keeps it, whereas a new one
// for every node (and every folder row of a list) painted parsed its SVG file anew.
QIcon FolderTreeModel::folderIcon() {
    static const QIcon icon(QStringLiteral(":/icons/folder.svg"));
    return icon;
}

QIcon FolderTreeModel::openFolderIcon() {
    static const QIcon icon(QStringLiteral(":/icons/folder-open.svg"));
    return icon;
}

bool FolderTreeModel::load() {
    beginResetModel();
    m_nodes.clear();
    m_marked = -1;
    m_root = std::make_unique<Node>();
    m_root->text = m_rootText;
    m_nodes.insert(0, m_root.get());
    endResetModel();
    m_error.clear();
    return readLevels(m_root.get());
}

bool FolderTreeModel::failed(const QString &error) {
    m_error = error;
    emit readFailed(error);
    return false;
}

FolderTreeModel::Node *FolderTreeModel::nodeOf(const QModelIndex &index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node *>(index.internalPointer());
}

QModelIndex FolderTreeModel::indexOf(const Node *node) const {
    return node ? createIndex(node->row, 0, const_cast<Node *>(node)) : QModelIndex();
}

QModelIndex FolderTreeModel::rootIndex() const {
    return indexOf(m_root.get());
}

QModelIndex FolderTreeModel::indexOfKey(QStringView key) const {
    const std::optional<qint64> id = FolderKeyId(key);
    return id ? indexOfFolder(*id) : QModelIndex();
}

QModelIndex FolderTreeModel::indexOfFolder(qint64 folderId) const {
    return indexOf(m_nodes.value(folderId));
}

QString FolderTreeModel::keyOf(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    return node ? FolderNodeKey(node->id) : QString();
}

qint64 FolderTreeModel::folderIdOf(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    return node ? node->id : -1;
}

QString FolderTreeModel::pathText(const QModelIndex &index) const {
    QStringList texts;
    for (const Node *node = nodeOf(index); node; node = node->parent)
        texts.prepend(node->text);
    return texts.join(u'\\');
}

bool FolderTreeModel::childrenRead(const QModelIndex &index) const {
    const Node *node = nodeOf(index);
    return node && node->read;
}

bool FolderTreeModel::refresh(const QModelIndex &index) {
    Node *node = nodeOf(index);
    return node && readLevels(node);
}

bool FolderTreeModel::readLevels(Node *node) {
    return readLevels(QList<Node *>{node});
}

bool FolderTreeModel::readLevels(const QList<Node *> &nodes) {
    QList<qint64> ids;
    for (const Node *node : nodes)
        ids.append(node->id);
    const std::optional<QHash<qint64, QList<FolderRow>>> byParent = readTwoLevels(ids);
    if (!byParent)
        return false;
    for (Node *node : nodes)
        takeLevels(node, *byParent);
    return true;
}

std::optional<QHash<qint64, QList<FolderTreeModel::FolderRow>>>
FolderTreeModel::readTwoLevels(const QList<qint64> &parents) {
    if (!IsPlainName(m_table)) {
        failed(QStringLiteral("\"%1\" is not a table of folders.").arg(m_table));
        return std::nullopt;
    }
    QString error;
    const std::optional<QList<LevelRow>> rows = ReadTwoLevels(database(), SqlName(m_table), parents, &error);
    if (!rows) {
        failed(error);
        return std::nullopt;
    }
    QHash<qint64, QList<FolderRow>> byParent;
    for (const LevelRow &read : *rows)
        byParent[read.parent].append({read.id, read.description, read.parent});
    return byParent;
}

void FolderTreeModel::takeLevels(Node *node, const QHash<qint64, QList<FolderRow>> &byParent) {
    const QList<FolderRow> children = byParent.value(node->id);
    reconcile(node, children);
    node->read = true;
    node->levelsRead = true;
    for (const FolderRow &row : children) {
        Node *child = m_nodes.value(row.id);
        if (child && child->parent == node) {
            reconcile(child, byParent.value(row.id));
            child->read = true;
        }
    }
}

void FolderTreeModel::reconcile(Node *node, const QList<FolderRow> &rows) {
    QList<FolderRow> added;
    for (const FolderRow &row : rows) {
        Node *child = m_nodes.value(row.id);
        if (!child) {
            added.append(row);
        } else if (child->parent == node && child->text != row.description) {
            child->text = row.description;
            const QModelIndex index = indexOf(child);
            emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        }
        // A folder the tree holds under another parent stays where it is, as a node is never
        // held twice.
    }
    if (!added.isEmpty()) {
        const int first = int(node->children.size());
        beginInsertRows(indexOf(node), first, first + int(added.size()) - 1);
        for (const FolderRow &row : std::as_const(added)) {
            auto child = std::make_unique<Node>();
            child->id = row.id;
            child->text = row.description;
            child->parent = node;
            child->row = int(node->children.size());
            m_nodes.insert(row.id, child.get());
            node->children.push_back(std::move(child));
        }
        endInsertRows();
    }
    // The table's order; folders no longer read keep theirs after them.
    int place = 0;
    for (const FolderRow &row : rows) {
        const Node *child = m_nodes.value(row.id);
        if (!child || child->parent != node)
            continue;
        if (child->row != place)
            moveChild(node, child->row, place);
        ++place;
    }
}

void FolderTreeModel::moveChild(Node *parent, int from, int to) {
    const QModelIndex parentIndex = indexOf(parent);
    // Qt counts the destination before the move: a row moved down goes before the row after `to`.
    if (!beginMoveRows(parentIndex, from, from, parentIndex, to > from ? to + 1 : to))
        return;
    std::unique_ptr<Node> moved = std::move(parent->children[size_t(from)]);
    parent->children.erase(parent->children.begin() + from);
    parent->children.insert(parent->children.begin() + to, std::move(moved));
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        parent->children[size_t(row)]->row = row;
    endMoveRows();
}

int FolderTreeModel::orderedRow(const Node *parent, const QString &description, qint64 id,
                                const Node *skip) const {
    int row = 0;
    for (const auto &child : parent->children) {
        if (child.get() == skip)
            continue;
        if (OrdersBefore(description, id, child->text, child->id))
            break;
        ++row;
    }
    return row;
}

void FolderTreeModel::forget(const Node *node) {
    m_nodes.remove(node->id);
    for (const auto &child : node->children)
        forget(child.get());
}

QModelIndex FolderTreeModel::addFolder(qint64 parentId, qint64 folderId, const QString &description) {
    if (const Node *present = m_nodes.value(folderId))
        return indexOf(present);
    Node *parent = m_nodes.value(parentId);
    if (!parent || !parent->read || folderId <= 0)
        return {};
    const int row = orderedRow(parent, description, folderId, nullptr);
    beginInsertRows(indexOf(parent), row, row);
    auto child = std::make_unique<Node>();
    child->id = folderId;
    child->text = description;
    child->parent = parent;
    // A new folder has no sub-folders yet: both its levels are known.
    child->read = true;
    child->levelsRead = true;
    Node *added = child.get();
    m_nodes.insert(folderId, added);
    parent->children.insert(parent->children.begin() + row, std::move(child));
    for (size_t i = size_t(row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    endInsertRows();
    return indexOf(added);
}

bool FolderTreeModel::renameFolder(qint64 folderId, const QString &description) {
    Node *node = m_nodes.value(folderId);
    if (!node || !node->parent)
        return false;
    if (node->text != description) {
        node->text = description;
        const QModelIndex index = indexOf(node);
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    const int row = orderedRow(node->parent, description, folderId, node);
    if (row != node->row)
        moveChild(node->parent, node->row, row);
    return true;
}

bool FolderTreeModel::removeFolder(qint64 folderId) {
    Node *node = m_nodes.value(folderId);
    if (!node || !node->parent)
        return false;
    Node *parent = node->parent;
    const int row = node->row;
    beginRemoveRows(indexOf(parent), row, row);
    forget(node);
    parent->children.erase(parent->children.begin() + row);
    for (size_t i = size_t(row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    endRemoveRows();
    return true;
}

bool FolderTreeModel::moveFolder(qint64 folderId, qint64 parentId) {
    Node *node = m_nodes.value(folderId);
    Node *parent = m_nodes.value(parentId);
    if (!node || !node->parent)
        return false;
    for (const Node *up = parent; up; up = up->parent)
        if (up == node)
            return false;
    if (!parent || !parent->read)
        return removeFolder(folderId);
    Node *from = node->parent;
    if (from == parent) {
        const int row = orderedRow(parent, node->text, folderId, node);
        if (row != node->row)
            moveChild(parent, node->row, row);
        return true;
    }
    const int to = orderedRow(parent, node->text, folderId, nullptr);
    const int row = node->row;
    if (!beginMoveRows(indexOf(from), row, row, indexOf(parent), to))
        return false;
    std::unique_ptr<Node> moved = std::move(from->children[size_t(row)]);
    from->children.erase(from->children.begin() + row);
    for (size_t i = size_t(row); i < from->children.size(); ++i)
        from->children[i]->row = int(i);
    moved->parent = parent;
    parent->children.insert(parent->children.begin() + to, std::move(moved));
    for (size_t i = size_t(to); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    endMoveRows();
    return true;
}

QList<qint64> FolderTreeModel::expandedFolders() const {
    QList<qint64> ids;
    QList<const Node *> pending;
    if (m_root)
        pending.append(m_root.get());
    // Breadth first: a parent comes before its children.
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const Node *node = pending.at(i);
        if (!node->expanded)
            continue;
        ids.append(node->id);
        for (const auto &child : node->children)
            pending.append(child.get());
    }
    return ids;
}

bool FolderTreeModel::expandFolders(QTreeView *view, const QList<qint64> &folderIds) {
    if (!view || view->model() != this || !m_root)
        return false;
    // Each round takes the folders asked for that the tree holds by now and reads, in one statement,
    // the levels of those not read yet, which brings the nodes of the next depth.
    QList<qint64> left = folderIds;
    QList<QPersistentModelIndex> opened;
    bool ok = true;
    while (ok) {
        QList<Node *> round, toRead;
        for (auto it = left.begin(); it != left.end();) {
            if (Node *node = m_nodes.value(*it)) {
                round.append(node);
                if (!node->levelsRead)
                    toRead.append(node);
                it = left.erase(it);
            } else {
                ++it;
            }
        }
        if (round.isEmpty())
            break;
        ok = toRead.isEmpty() || readLevels(toRead);
        for (const Node *node : std::as_const(round))
            opened.append(indexOf(node));
    }
    m_subtreeRead = true;
    for (const QPersistentModelIndex &index : std::as_const(opened))
        if (index.isValid())
            view->expand(index);
    m_subtreeRead = false;
    return ok;
}

void FolderTreeModel::showNode(QTreeView *view, const QModelIndex &index) {
    if (!view || view->model() != this || !nodeOf(index))
        return;
    QList<QPersistentModelIndex> ancestors;
    for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        ancestors.prepend(ancestor);
    m_subtreeRead = true;
    for (const QPersistentModelIndex &ancestor : std::as_const(ancestors))
        view->expand(ancestor);
    m_subtreeRead = false;
}

void FolderTreeModel::markNode(const QModelIndex &index, const QBrush &background) {
    const QModelIndex old = indexOfFolder(m_marked);
    const Node *node = nodeOf(index);
    m_marked = node ? node->id : -1;
    m_markBrush = background;
    if (old.isValid())
        emit dataChanged(old, old, {Qt::BackgroundRole});
    if (node)
        emit dataChanged(index, index, {Qt::BackgroundRole});
}

std::optional<QList<qint64>> FolderTreeModel::parentChain(qint64 folderId) {
    if (!IsPlainName(m_table)) {
        failed(QStringLiteral("\"%1\" is not a table of folders.").arg(m_table));
        return std::nullopt;
    }
    KeptStatement query(database());
    QString error;
    if (!query.run(QStringLiteral("WITH RECURSIVE chain (ID, Parent, Depth) AS ("
                                     "SELECT ID, Parent, 0 FROM %1 WHERE ID = ? "
                                     "UNION ALL SELECT f.ID, f.Parent, chain.Depth + 1 FROM %1 f "
                                     "INNER JOIN chain ON f.ID = chain.Parent WHERE chain.Depth < ?) "
                                     "SELECT ID, Parent FROM chain ORDER BY Depth")
                          .arg(SqlName(m_table)),
                      {folderId, kMostDepth}, &error)) {
        failed(error);
        return std::nullopt;
    }
    QList<qint64> chain;
    qint64 parent = -1;
    while (query.next()) {
        chain.append(query.value(0).toLongLong());
        parent = query.value(1).toLongLong();
    }
    // A chain that does not end at the top (a parent gone, a loop) leads to no node.
    if (parent != 0)
        chain.clear();
    return chain;
}

QModelIndex FolderTreeModel::revealFolder(qint64 folderId) {
    if (!m_root && !load())
        return {};
    if (folderId == 0)
        return rootIndex();
    const std::optional<QList<qint64>> chain = parentChain(folderId);
    if (!chain || chain->isEmpty())
        return {};
    // The levels of every ancestor, the root's too, in one statement, read again as an expansion
    // reads them: the tree takes what other workstations changed on the way down.
    QList<qint64> ancestors{0};
    for (qsizetype i = chain->size() - 1; i >= 1; --i)
        ancestors.append(chain->at(i));
    const std::optional<QHash<qint64, QList<FolderRow>>> byParent = readTwoLevels(ancestors);
    if (!byParent)
        return {};
    // From the top down: an ancestor's level brings the next ancestor's node, and its grandchildren
    // the sub-folders of each of its children.
    for (const qint64 id : std::as_const(ancestors)) {
        Node *ancestor = m_nodes.value(id);
        if (!ancestor)
            return {};
        takeLevels(ancestor, *byParent);
    }
    return indexOfFolder(folderId);
}

QModelIndex FolderTreeModel::expandToFolder(QTreeView *view, qint64 folderId) {
    if (!view || view->model() != this)
        return {};
    const QPersistentModelIndex target = revealFolder(folderId);
    if (!target.isValid())
        return {};
    // revealFolder has just read every ancestor's levels: their expansions here need not read them
    // again (one statement a level). Rows may still move as the view lays out, so the ancestors are
    // held persistent.
    QList<QPersistentModelIndex> ancestors;
    for (QModelIndex ancestor = target.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        ancestors.prepend(ancestor);
    for (const QPersistentModelIndex &ancestor : std::as_const(ancestors))
        if (Node *node = nodeOf(ancestor))
            node->justRead = true;
    for (const QPersistentModelIndex &ancestor : std::as_const(ancestors))
        view->expand(ancestor);
    for (const QPersistentModelIndex &ancestor : std::as_const(ancestors))
        if (Node *node = nodeOf(ancestor))
            node->justRead = false;
    return target;
}

bool FolderTreeModel::readSubtree(const QModelIndex &index) {
    Node *top = nodeOf(index);
    if (!top)
        return false;
    if (!IsPlainName(m_table))
        return failed(QStringLiteral("\"%1\" is not a table of folders.").arg(m_table));
    // Each statement reads the sub-folders of every folder of one level; the folders read become
    // the next level's parents. A folder met twice (a loop in the table) is not followed again.
    QList<Node *> level{top};
    QSet<qint64> followed{top->id};
    for (int depth = 0; !level.isEmpty() && depth < kMostDepth; ++depth) {
        QVariantList parents;
        for (const Node *node : std::as_const(level))
            parents.append(node->id);
        KeptStatement query(database());
        QString error;
        if (!query.run(QStringLiteral("SELECT ID, Description, Parent FROM %1 WHERE Parent IN (%2) "
                                      "ORDER BY Description, ID")
                           .arg(SqlName(m_table), QStringList(parents.size(), QStringLiteral("?")).join(u',')),
                       parents, &error))
            return failed(error);
        QHash<qint64, QList<FolderRow>> byParent;
        while (query.next()) {
            const FolderRow row{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong()};
            byParent[row.parent].append(row);
        }
        QList<Node *> next;
        for (Node *node : std::as_const(level)) {
            const QList<FolderRow> children = byParent.value(node->id);
            reconcile(node, children);
            node->read = true;
            for (const FolderRow &row : children) {
                Node *child = m_nodes.value(row.id);
                if (child && child->parent == node && !followed.contains(row.id)) {
                    followed.insert(row.id);
                    next.append(child);
                }
            }
        }
        // A level's nodes have their sub-folders and those theirs once the next level is read.
        for (Node *node : std::as_const(level))
            node->levelsRead = true;
        level = next;
    }
    return true;
}

bool FolderTreeModel::expandSubtree(QTreeView *view, const QModelIndex &index) {
    if (!view || view->model() != this || !nodeOf(index))
        return false;
    const QPersistentModelIndex top = index;
    if (!readSubtree(top))
        return false;
    m_subtreeRead = true;
    view->expandRecursively(top);
    m_subtreeRead = false;
    return true;
}

bool FolderTreeModel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Asterisk) {
        auto *view = qobject_cast<QTreeView *>(watched);
        if (view && view->model() == this && view->currentIndex().isValid()) {
            expandSubtree(view, view->currentIndex());
            return true;
        }
    }
    return QAbstractItemModel::eventFilter(watched, event);
}

void FolderTreeModel::setExpanded(const QModelIndex &index, bool expanded) {
    Node *node = nodeOf(index);
    if (!node || node->expanded == expanded)
        return;
    node->expanded = expanded;
    emit dataChanged(index, index, {Qt::DecorationRole});
}

void FolderTreeModel::attach(QTreeView *view) {
    view->setModel(this);
    // A tree of folders has one column and no heading.
    view->setHeaderHidden(true);
    view->setItemDelegate(new OpenFolderDelegate(view));
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        setExpanded(index, true);
        const Node *node = nodeOf(index);
        if (!m_subtreeRead && (!node || !node->justRead))
            refresh(index);
    });
    view->installEventFilter(this);
    connect(view, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { setExpanded(index, false); });
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && m_root ? rootIndex() : QModelIndex();
    const Node *node = nodeOf(parent);
    if (!node || size_t(row) >= node->children.size())
        return {};
    return indexOf(node->children[size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const {
    const Node *node = nodeOf(child);
    return node ? indexOf(node->parent) : QModelIndex();
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const {
    if (!parent.isValid())
        return m_root ? 1 : 0;
    if (parent.column() != 0)
        return 0;
    const Node *node = nodeOf(parent);
    return node ? int(node->children.size()) : 0;
}

int FolderTreeModel::columnCount(const QModelIndex &) const {
    return 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex &parent) const {
    if (!parent.isValid())
        return m_root != nullptr;
    const Node *node = nodeOf(parent);
    if (!node)
        return false;
    // A node not read yet is offered for expansion, which reads it (fetchMore).
    return node->read ? !node->children.empty() : true;
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const {
    const Node *node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->text;
    case Qt::DecorationRole:
        return node->expanded ? openFolderIcon() : folderIcon();
    case KeyRole:
        return FolderNodeKey(node->id);
    case FolderIdRole:
        return node->id;
    case Qt::BackgroundRole:
        return node->id == m_marked ? QVariant(m_markBrush) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex &index) const {
    return nodeOf(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FolderTreeModel::canFetchMore(const QModelIndex &parent) const {
    const Node *node = nodeOf(parent);
    return node && !node->levelsRead;
}

void FolderTreeModel::fetchMore(const QModelIndex &parent) {
    Node *node = nodeOf(parent);
    if (!node || node->levelsRead)
        return;
    // A failed read is not tried again on every layout of the view; the next expansion tries.
    if (!readLevels(node))
        node->levelsRead = true;
}
