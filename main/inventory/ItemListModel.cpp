#include "ItemListModel.h"

#include "FolderTreeModel.h"
#include "TreeKeys.h"

#include <QSet>

#include <algorithm>

namespace {

QString ParentText(const QString &description) {
    return QStringLiteral("..\\") + description;
}

} // namespace

ItemListModel::ItemListModel(QObject *parent) : QAbstractTableModel(parent) {}

// One icon each, made once: an icon renders its picture once a size and keeps it, so a list that
// asks for a row's picture (every row as its columns are fitted, every row in view as it paints)
// gets the kept one. A new icon each time read and parsed its SVG file anew, which cost more than
// reading the folder's rows.
QIcon ItemListModel::itemIcon() {
    static const QIcon icon(QStringLiteral(":/icons/package-x-generic.svg"));
    return icon;
}

QIcon ItemListModel::flaggedItemIcon() {
    static const QIcon icon(QStringLiteral(":/icons/flag-red.svg"));
    return icon;
}

bool ItemListModel::showFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId) {
    beginResetModel();
    m_rows.clear();
    m_view = view;
    m_folderId = folderId;
    m_error.clear();
    const std::optional<FolderContents> contents = ReadFolderContents(db, view, folderId, &m_error);
    if (contents) {
        for (const FolderEntry &folder : contents->folders)
            m_rows.append({true, folder.id, folder.description, {}});
        for (const ItemEntry &item : contents->items)
            m_rows.append({false, item.id, {}, item});
    }
    endResetModel();
    return contents.has_value();
}

bool ItemListModel::refresh(const QSqlDatabase &db) {
    if (m_folderId < 0)
        return true;
    m_error.clear();
    const std::optional<FolderContents> contents = ReadFolderContents(db, m_view, m_folderId, &m_error);
    if (!contents)
        return false;
    QSet<QString> keys;
    for (const FolderEntry &folder : contents->folders)
        keys.insert(FolderRowKey(folder.id));
    for (const ItemEntry &item : contents->items)
        keys.insert(ItemRowKey(item.id));
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (keys.contains(key(row)))
            continue;
        beginRemoveRows({}, row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
    QList<Row> read;
    read.reserve(keys.size());
    for (const FolderEntry &folder : contents->folders)
        read.append({true, folder.id, folder.description, {}});
    for (const ItemEntry &item : contents->items)
        read.append({false, item.id, {}, item});
    // Most often (a stock move) the same rows stand in the same order: they take the figures read
    // in one go, however long the folder; otherwise each row goes to its place.
    const auto sameRow = [](const Row &a, const Row &b) { return a.folder == b.folder && a.id == b.id; };
    const bool sameRows = std::equal(m_rows.cbegin(), m_rows.cend(), read.cbegin(), read.cend(), sameRow);
    if (sameRows) {
        m_rows = read;
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
        return true;
    }
    for (Row &row : read)
        placeRow(std::move(row));
    return true;
}

void ItemListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_folderId = -1;
    m_error.clear();
    endResetModel();
}

QString ItemListModel::key(int row) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row &entry = m_rows.at(row);
    return entry.folder ? FolderRowKey(entry.id) : ItemRowKey(entry.id);
}

int ItemListModel::rowOfKey(QStringView key) const {
    const std::optional<qint64> id = KeyId(key);
    if (!id || (!key.startsWith(u'f') && !key.startsWith(u'i')))
        return -1;
    const bool folder = key.startsWith(u'f');
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).folder == folder && m_rows.at(row).id == *id)
            return row;
    }
    return -1;
}

bool ItemListModel::isFolderRow(int row) const {
    return row >= 0 && row < m_rows.size() && m_rows.at(row).folder;
}

bool ItemListModel::isFlagged(int row) const {
    const ItemEntry *entry = item(row);
    return entry && entry->flagged();
}

const ItemEntry *ItemListModel::item(int row) const {
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).folder)
        return nullptr;
    return &m_rows.at(row).item;
}

int ItemListModel::orderedRow(const Row &row, int skip) const {
    const QString &text = row.folder ? row.description : row.item.description;
    int place = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i == skip)
            continue;
        const Row &other = m_rows.at(i);
        if (row.folder && !other.folder)
            break; // the folders come first
        if (row.folder == other.folder) {
            const int order = QString::compare(
                text, other.folder ? other.description : other.item.description, Qt::CaseInsensitive);
            if (order < 0 || (order == 0 && row.id < other.id))
                break;
        }
        ++place;
    }
    return place;
}

void ItemListModel::placeRow(Row row) {
    const int present = rowOfKey(row.folder ? FolderRowKey(row.id) : ItemRowKey(row.id));
    const int place = orderedRow(row, present);
    if (present < 0) {
        beginInsertRows({}, place, place);
        m_rows.insert(place, std::move(row));
        endInsertRows();
        return;
    }
    m_rows[present] = std::move(row);
    emit dataChanged(index(present, 0), index(present, ColumnCount - 1));
    if (place != present && beginMoveRows({}, present, present, {}, place > present ? place + 1 : place)) {
        m_rows.move(present, place);
        endMoveRows();
    }
}

void ItemListModel::setFolderRow(qint64 folderId, const QString &description) {
    placeRow({true, folderId, description, {}});
}

void ItemListModel::setItemRow(const ItemEntry &item) {
    placeRow({false, item.id, {}, item});
}

bool ItemListModel::removeKey(QStringView key) {
    const int row = rowOfKey(key);
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

int ItemListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (row.folder)
            return column == DescriptionColumn ? row.description : QString();
        switch (column) {
        case DescriptionColumn:
            return row.item.description;
        case PartNumberColumn:
            return row.item.partNumber;
        case ManufacturerColumn:
            return row.item.manufacturer;
        case LocationColumn:
            return ParentText(row.item.location);
        case TypeColumn:
            return ParentText(row.item.type);
        case QuantityColumn:
            return QuantityText(row.item.quantity, row.item.units);
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (column != DescriptionColumn)
            return {};
        if (row.folder)
            return FolderTreeModel::folderIcon();
        return row.item.flagged() ? flaggedItemIcon() : itemIcon();
    case Qt::TextAlignmentRole:
        if (column == QuantityColumn)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case KeyRole:
        return key(index.row());
    default:
        return {};
    }
}

QVariant ItemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole && section == QuantityColumn)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DescriptionColumn:
        return QStringLiteral("Description");
    case PartNumberColumn:
        return QStringLiteral("Part Number");
    case ManufacturerColumn:
        return QStringLiteral("Manufacturer");
    case LocationColumn:
        return QStringLiteral("Location");
    case TypeColumn:
        return QStringLiteral("Type");
    case QuantityColumn:
        return QStringLiteral("Quantity");
    default:
        return {};
    }
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
