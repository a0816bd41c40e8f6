#pragma once

#include "ItemQueryRules.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QList>

class QTableView;

// The found items of the find window and the query results, read-only, for a table view: the
// window's own copy of the rows, shown in the columns it asks for. The rows are set in one step,
// so a list of thousands shows at once.
class ListedItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Field { Description, PartNumber, Manufacturer, Location, Type, Quantity, ID };

    // The columns in order, each with its heading.
    ListedItemModel(QList<std::pair<Field, QString>> columns, QObject *parent = nullptr);

    void setRows(QList<ListedItem> rows);
    const QList<ListedItem> &rows() const { return m_rows; }
    // The item ID of a row (0-based); 0 for none.
    qint64 itemId(int row) const;
    int columnOf(Field field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Sets the view up as a read-only list of whole rows over this model, its columns fitted to
    // what they show.
    void attach(QTableView *view, QAbstractItemView::SelectionMode selection);

private:
    QList<std::pair<Field, QString>> m_columns;
    QList<ListedItem> m_rows;
};
