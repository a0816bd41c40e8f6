#include "GridModel.h"

#include "ColumnFit.h"
#include "GridCells.h"

#include <QIcon>
#include <algorithm>

std::optional<QVariant> GridModel::listEntry(int column, const QString &typed) const {
    if (typed.trimmed().isEmpty())
        return QVariant();
    const QStringList &entries = choices.value(column);
    for (const QString &entry : entries)
        if (entry == typed)
            return QVariant(entry);
    for (const QString &entry : entries)
        if (entry.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return QVariant(entry);
    return std::nullopt;
}

int GridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns.size());
}

bool GridModel::cellLocked(int row, int column) const {
    const QBitArray &locked = rows[size_t(row)].locked;
    return column < locked.size() && locked.testBit(column);
}

bool GridModel::editable(int row, int column) const {
    return !gridLocked && !columns[column].readOnly && !columnLocked[column] && !cellLocked(row, column);
}

QVariant GridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return QVariant();
    const GridColumn &column = columns[index.column()];
    const Row &row = rows[size_t(index.row())];
    const QVariant &value = row.cells[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return column.type == GridType::Check || column.type == GridType::Picture
                   ? QVariant()
                   : QVariant(shownText(index.row(), index.column()));
    case Qt::DecorationRole:
        return column.type == GridType::Picture ? value : QVariant();
    case Qt::EditRole:
        return GridCells::editText(column, value, QLocale());
    case Qt::CheckStateRole:
        if (column.type == GridType::Check)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(GridCells::alignment(column));
    case Qt::BackgroundRole:
        return row.color.isValid() ? QVariant(row.color) : QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal)
            return section < columns.size() ? QVariant(columns[section].caption) : QVariant();
        return QString::number(section + 1);
    }
    if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // Only tick and picture cells show more than their text.
    if (role == ColumnFit::PlainColumnRole && orientation == Qt::Horizontal)
        return section < columns.size() && columns[section].type != GridType::Check &&
               columns[section].type != GridType::Picture;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable(index.row(), index.column()))
        flags |= columns[index.column()].type == GridType::Check ? Qt::ItemIsUserCheckable
                                                                 : Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        if (columns[index.column()].type != GridType::Check)
            return false;
        return userEdit(index.row(), index.column(), QVariant(value.toInt() == Qt::Checked));
    }
    if (role != Qt::EditRole)
        return false;
    return userEdit(index.row(), index.column(), value);
}

bool GridModel::userEdit(int row, int column, const QVariant &offered) {
    refused = false;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const QVariant old = rows[size_t(row)].cells[column];
    if (!editable(row, column)) {
        refuse(offered);
        return false;
    }
    const GridColumn &kind = columns[column];
    // Text the editor opened with and got back unchanged keeps the value exactly, even
    // when the value holds more decimals than a user's typing would.
    if (offered.typeId() == QMetaType::QString &&
        offered.toString() == GridCells::editText(kind, old, QLocale()))
        return true;
    const std::optional<QVariant> value = kind.type == GridType::List
                                              ? listEntry(column, offered.toString())
                                              : GridCells::fromUser(kind, offered, QLocale());
    if (!value) {
        refuse(offered);
        return false;
    }
    if (sameValue(kind, old, *value))
        return true;
    store(row, column, *value);
    if (onEdited)
        onEdited(row, column, old, *value);
    return true;
}

QString GridModel::shownText(int row, int column) const {
    // A text cell shows what it holds, in any locale.
    const QVariant &cell = rows[size_t(row)].cells[column];
    const GridType type = columns[column].type;
    if ((type == GridType::Text || type == GridType::List) && cell.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(cell.constData());
    const QLocale locale;
    if (locale != shownLocale) {
        shownLocale = locale;
        for (const Row &each : rows)
            each.shownMade.clear();
    }
    const Row &at = rows[size_t(row)];
    if (at.shownMade.size() != columns.size()) {
        at.shownMade = QBitArray(columns.size());
        at.shown = QStringList(columns.size());
    }
    if (!at.shownMade.testBit(column)) {
        at.shown[column] = GridCells::displayText(columns[column], at.cells[column], locale);
        at.shownMade.setBit(column);
    }
    return at.shown[column];
}

void GridModel::store(int row, int column, const QVariant &value) {
    rows[size_t(row)].cells[column] = value;
    rows[size_t(row)].shownMade.clear();
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

bool GridModel::sameValue(const GridColumn &column, const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    switch (column.type) {
    case GridType::Money:
        return a.value<Money>() == b.value<Money>();
    case GridType::Hours:
    case GridType::Quantity:
        return a.toDouble() == b.toDouble();
    case GridType::Integer:
        return a.toLongLong() == b.toLongLong();
    case GridType::Check:
        return a.toBool() == b.toBool();
    case GridType::Text:
    case GridType::List:
        return a.toString() == b.toString();
    case GridType::Date:
        return a.toDate() == b.toDate();
    case GridType::DateTime:
        return GridCells::momentOf(a) == GridCells::momentOf(b);
    case GridType::Picture:
        return a.value<QIcon>().cacheKey() == b.value<QIcon>().cacheKey();
    }
    return false;
}

void GridModel::refuse(const QVariant &offered) {
    refused = true;
    refusedText = offered.toString();
}

GridModel::Row GridModel::emptyRow() const {
    Row row;
    row.cells.reserve(columns.size());
    for (const GridColumn &column : columns)
        row.cells.append(GridCells::fromCode(column, QVariant()));
    return row;
}

bool GridModel::insertRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    rows.insert(rows.begin() + row, size_t(count), emptyRow());
    keysDirty = true;
    endInsertRows();
    return true;
}

bool GridModel::removeRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows.erase(rows.begin() + row, rows.begin() + row + count);
    keysDirty = true;
    endRemoveRows();
    return true;
}

bool GridModel::moveRows(const QModelIndex &sourceParent, int source, int count, const QModelIndex &destinationParent, int destination) {
    if (sourceParent.isValid() || destinationParent.isValid() || count < 1 || source < 0 ||
        source + count > rowCount() || destination < 0 || destination > rowCount())
        return false;
    // Qt names the destination as the row the moved ones go before; moving onto itself is no move.
    if (destination >= source && destination <= source + count)
        return false;
    if (!beginMoveRows(QModelIndex(), source, source + count - 1, QModelIndex(), destination))
        return false;
    auto first = rows.begin() + source;
    auto last = first + count;
    if (destination < source)
        std::rotate(rows.begin() + destination, first, last);
    else
        std::rotate(first, last, rows.begin() + destination);
    keysDirty = true;
    endMoveRows();
    return true;
}

void GridModel::resetColumns(const QList<GridColumn> &newColumns) {
    beginResetModel();
    columns = newColumns;
    columnLocked = QList<bool>(newColumns.size(), false);
    choices = QList<QStringList>(newColumns.size());
    rows.clear();
    keysDirty = true;
    endResetModel();
}

void GridModel::rowChanged(int row, int role) {
    emit dataChanged(index(row, 0), index(row, std::max(columnCount() - 1, 0)), {role});
}

void GridModel::resetRows(std::vector<Row> newRows) {
    beginResetModel();
    rows = std::move(newRows);
    keysDirty = true;
    endResetModel();
}

int GridModel::rowOfKey(qint64 key) const {
    if (key == 0)
        return -1;
    if (keysDirty) {
        keyRows.clear();
        keyRows.reserve(qsizetype(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key != 0 && !keyRows.contains(rows[i].key))
                keyRows.insert(rows[i].key, int(i));
        keysDirty = false;
    }
    return keyRows.value(key, -1);
}
