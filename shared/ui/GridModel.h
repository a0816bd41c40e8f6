#pragma once

#include "Grid.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QColor>
#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a Grid holds: its columns, its rows of cells with their keys, payloads, locks and colours, and
// the user's edits read by the columns' rules. The grid's own; nothing else includes it.

// A row's payload: the few fields a row carries beside its cells, by their names in lower case. Kept
// in one list rather than a map: a load fills several for every row, and a map's node for each cost
// more than reading the field.
struct GridRowData {
    QList<std::pair<QString, QVariant>> fields;

    QVariant value(const QString &lowerName) const {
        for (const auto &[name, value] : fields)
            if (name == lowerName)
                return value;
        return QVariant();
    }
    // The same for a name in any case, without making its lower-case text (a row's fill asks for
    // its fields by name, row after row).
    QVariant valueOfAnyCase(QStringView name) const {
        for (const auto &[field, value] : fields)
            if (QStringView(field).compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return QVariant();
    }
    void insert(const QString &lowerName, const QVariant &value) {
        for (auto &field : fields)
            if (field.first == lowerName) {
                field.second = value;
                return;
            }
        fields.append({lowerName, value});
    }
};

class GridModel : public QAbstractTableModel {
public:
    struct Row {
        QVariantList cells;
        qint64 key = 0;
        GridRowData data;
        QBitArray locked; // empty while no cell of the row is locked
        QColor color;
        // The cells' texts as shown, each made when first asked for (shownText).
        mutable QStringList shown;
        mutable QBitArray shownMade; // empty while none is made
    };

    using QAbstractTableModel::QAbstractTableModel;

    QList<GridColumn> columns;
    std::vector<Row> rows;
    QList<bool> columnLocked;
    bool gridLocked = false;

    QList<QStringList> choices; // of the List columns, by column

    // Only an entry of a List column's list, spelt as the list spells it, or nothing.
    std::optional<QVariant> listEntry(int column, const QString &typed) const;

    // The last user's edit that was refused, with the value it offered.
    bool refused = false;
    QString refusedText;

    // A user's edit changed a cell.
    std::function<void(int, int, const QVariant &, const QVariant &)> onEdited;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool cellLocked(int row, int column) const;
    bool editable(int row, int column) const;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool userEdit(int row, int column, const QVariant &offered);

    // A cell's text as shown. A view asks for it at every paint and every fitting of its columns, and
    // making it (dates and money in the user's locale) cost more than reading the rows; so it is made
    // once for each value, and again for every cell when the user's locale has changed.
    QString shownText(int row, int column) const;
    void store(int row, int column, const QVariant &value);
    static bool sameValue(const GridColumn &column, const QVariant &a, const QVariant &b);
    void refuse(const QVariant &offered);
    Row emptyRow() const;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool moveRows(const QModelIndex &sourceParent, int source, int count,
                  const QModelIndex &destinationParent, int destination) override;

    void resetColumns(const QList<GridColumn> &newColumns);
    void rowChanged(int row, int role);
    void resetRows(std::vector<Row> newRows);
    int rowOfKey(qint64 key) const;

    mutable bool keysDirty = true;

private:
    mutable QHash<qint64, int> keyRows;
    mutable QLocale shownLocale;
};
