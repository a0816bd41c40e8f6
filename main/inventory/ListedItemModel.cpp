#include "ListedItemModel.h"

#include "ColumnFit.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableView>

ListedItemModel::ListedItemModel(QList<std::pair<Field, QString>> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

void ListedItemModel::setRows(QList<ListedItem> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

qint64 ListedItemModel::itemId(int row) const {
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

int ListedItemModel::columnOf(Field field) const {
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].first == field)
            return int(c);
    }
    return -1;
}

int ListedItemModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListedItemModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListedItemModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ListedItem &item = m_rows[index.row()];
    const Field field = m_columns[index.column()].first;
    if (role == Qt::TextAlignmentRole)
        return field == Field::Quantity || field == Field::ID ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                              : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (field) {
    case Field::Description:
        return item.description;
    case Field::PartNumber:
        return item.partNumber;
    case Field::Manufacturer:
        return item.manufacturer;
    case Field::Location:
        return item.locationDesc;
    case Field::Type:
        return item.typeDesc;
    case Field::Quantity:
        // The stock as a number, without its units.
        return item.quantity.isNull() ? QString() : QLocale().toString(item.quantity.toDouble(), 'g', 15);
    case Field::ID:
        return item.id;
    }
    return {};
}

QVariant ListedItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_columns.size() ? QVariant(m_columns[section].second) : QVariant();
}

void ListedItemModel::attach(QTableView *view, QAbstractItemView::SelectionMode selection) {
    view->setModel(this);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(selection);
    view->verticalHeader()->setDefaultSectionSize(20);
    ColumnFit::install(view);
}
