#include "ToolListModel.h"

#include <QIcon>

#include <algorithm>

namespace Crib {

QIcon CribImage(int image) {
    // Made once: an icon renders its picture file each time a new one is drawn.
    static const QIcon checkedOut(QStringLiteral(":/icons/user.svg"));
    static const QIcon folder(QStringLiteral(":/icons/folder.svg"));
    static const QIcon openFolder(QStringLiteral(":/icons/folder-open.svg"));
    static const QIcon tool(QStringLiteral(":/icons/tools.svg"));
    static const QIcon scrapped(QStringLiteral(":/icons/trash-empty.svg"));
    switch (image) {
    case kImageCheckedOut:
        return checkedOut;
    case kImageFolder:
        return folder;
    case kImageOpenFolder:
        return openFolder;
    case kImageTool:
        return tool;
    case kImageScrapped:
        return scrapped;
    default:
        return {};
    }
}

ToolListModel::ToolListModel(QObject *parent) : QAbstractItemModel(parent) {}

QList<ToolListModel::Column> ToolListModel::columnsOf(const QString &mode) {
    auto column = [](const char *title, int twips) { return Column{QString::fromLatin1(title), twips}; };
    if (mode == kTypeMode || mode == kLocationMode)
        return {column("Description", 2000), column("Part Number", 1440),  column("Type", 1440),
                column("Location", 1440),    column("Manufacturer", 1440), column("Checkout Employee", 2000)};
    if (mode == kCheckedOutMode)
        return {column("Description", 2000), column("Part Number", 1440), column("Employee", 1440),
                column("Date Out", 1440),    column("Type", 1440),        column("Location", 1440)};
    if (mode == kScrapMode)
        return {column("Description", 2000), column("Part Number", 1440), column("Type", 1440),
                column("Employee", 1440), column("Date Scrapped", 1440)};
    return {};
}

bool ToolListModel::setMode(const QString &mode) {
    QList<Column> columns = columnsOf(mode);
    if (columns.isEmpty())
        return false;
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    endResetModel();
    return true;
}

void ToolListModel::clear() {
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

RowState ToolListModel::stateOf(const CribRow &row) {
    switch (row.image) {
    case kImageTool:
        return RowState::InCrib;
    case kImageCheckedOut:
        return RowState::CheckedOut;
    case kImageScrapped:
        return RowState::Scrapped;
    default:
        // The checked-out view numbers its descriptions "co" + n, as folder rows.
        return row.key.startsWith(QLatin1String("co")) ? RowState::CheckedOutGroup : RowState::Folder;
    }
}

void ToolListModel::append(const QList<CribRow> &rows) {
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.reserve(first + rows.size());
    for (const CribRow &row : rows) {
        Row kept{row.key, stateOf(row), {}};
        kept.texts.reserve(row.cells.size() + 1);
        kept.texts << row.text << row.cells;
        m_rows.append(std::move(kept));
    }
    endInsertRows();
}

const ToolListModel::Row *ToolListModel::rowAt(int row) const {
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

QString ToolListModel::keyOf(int row) const {
    const Row *r = rowAt(row);
    return r ? r->key : QString();
}

RowState ToolListModel::stateOf(int row) const {
    const Row *r = rowAt(row);
    return r ? r->state : RowState::Folder;
}

QString ToolListModel::text(int row, int column) const {
    const Row *r = rowAt(row);
    return r ? r->texts.value(column) : QString();
}

int ToolListModel::imageOf(RowState state) {
    switch (state) {
    case RowState::InCrib:
        return kImageTool;
    case RowState::CheckedOut:
        return kImageCheckedOut;
    case RowState::Scrapped:
        return kImageScrapped;
    case RowState::Folder:
    case RowState::CheckedOutGroup:
        break;
    }
    return kImageFolder;
}

int ToolListModel::imageOf(int row) const {
    return rowAt(row) ? imageOf(stateOf(row)) : 0;
}

bool ToolListModel::isFolder(int row) const {
    const RowState state = stateOf(row);
    return rowAt(row) && (state == RowState::Folder || state == RowState::CheckedOutGroup);
}

std::optional<qint64> ToolListModel::toolIdOf(int row) const {
    const RowState state = stateOf(row);
    if (!rowAt(row) || (state != RowState::InCrib && state != RowState::CheckedOut))
        return std::nullopt;
    return numberOf(row);
}

std::optional<qint64> ToolListModel::numberOf(int row) const {
    const Row *r = rowAt(row);
    if (!r)
        return std::nullopt;
    // A checked-out tool or description has two letters before its number, every other row one.
    const bool twoLetters = r->state == RowState::CheckedOut || r->state == RowState::CheckedOutGroup;
    return KeyNumber(twoLetters ? r->key.mid(1) : r->key);
}

std::optional<std::pair<qint64, qint64>> ToolListModel::scrapGroupOf(int row) const {
    const Row *r = rowAt(row);
    if (!r || r->state != RowState::Folder)
        return std::nullopt;
    return ScrapGroupOfKey(r->key);
}

QString ToolListModel::identityOf(int row) const {
    const std::optional<qint64> tool = toolIdOf(row);
    return tool ? QStringLiteral("tool ") + QString::number(*tool) : keyOf(row);
}

int ToolListModel::rowOfKey(const QString &key) const {
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).key == key)
            return i;
    return -1;
}

void ToolListModel::setRow(int row, const QString &key, RowState state) {
    if (!rowAt(row))
        return;
    m_rows[row].key = key;
    m_rows[row].state = state;
    emit dataChanged(index(row, 0), index(row, 0));
}

void ToolListModel::setText(int row, int column, const QString &text) {
    if (!rowAt(row) || column < 0 || column >= m_columns.size())
        return;
    QStringList &texts = m_rows[row].texts;
    while (texts.size() <= column)
        texts.append(QString());
    texts[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ToolListModel::removeRow(int row) {
    if (!rowAt(row))
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QModelIndex ToolListModel::index(int row, int column, const QModelIndex &parent) const {
    if (parent.isValid() || !rowAt(row) || column < 0 || column >= m_columns.size())
        return {};
    return createIndex(row, column);
}

QModelIndex ToolListModel::parent(const QModelIndex &) const {
    return {};
}

int ToolListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ToolListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ToolListModel::data(const QModelIndex &index, int role) const {
    const Row *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->texts.value(index.column());
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(CribImage(imageOf(row->state))) : QVariant();
    case KeyRole:
        return row->key;
    case ImageRole:
        return imageOf(row->state);
    case StateRole:
        return int(row->state);
    default:
        return {};
    }
}

QVariant ToolListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return {};
    return m_columns.at(section).title;
}

Qt::ItemFlags ToolListModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

void ToolListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= m_columns.size() || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> rows(m_rows.size());
    for (int i = 0; i < rows.size(); ++i)
        rows[i] = i;
    auto less = [&](int a, int b) {
        return m_rows.at(a).texts.value(column).compare(m_rows.at(b).texts.value(column)) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return less(b, a); });
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newPlace(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        sorted.append(std::move(m_rows[rows.at(i)]));
        newPlace[rows.at(i)] = i;
    }
    m_rows = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(newPlace.at(old.row()), old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace Crib
