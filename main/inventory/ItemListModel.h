#pragma once

#include "InventoryList.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

// The inventory browser's list: the sub-folders of the folder the tree has chosen, then its items,
// each group by Description. A folder row is keyed "f" + ID and shows only its name; an item row
// is keyed "i" + ID and shows its six columns, with the flagged picture while it is below its
// minimum stock. The list is what the database held when showFolder (or refresh) read it; the
// window brings it up to date when a write announces a change of its items or folders.
class ItemListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        DescriptionColumn,
        PartNumberColumn,
        ManufacturerColumn,
        LocationColumn,
        TypeColumn,
        QuantityColumn,
        ColumnCount
    };
    enum Role {
        KeyRole = Qt::UserRole + 1, // "f" + ID or "i" + ID
    };

    explicit ItemListModel(QObject *parent = nullptr);

    // Reads the folder's contents in that tree (0: the top-level folders). False, with the reason in
    // lastError() and an empty list, when the read failed.
    bool showFolder(const QSqlDatabase &db, InventoryView view, qint64 folderId);
    void clear();
    // Reads the folder shown again and brings the rows up to date in place: rows no longer there
    // leave, new ones join in their place, the others take the figures read, so a view keeps its
    // selection and scroll position. Nothing for no folder shown; false, with lastError() and the
    // rows as they were, when the read failed.
    bool refresh(const QSqlDatabase &db);
    QString lastError() const { return m_error; }
    InventoryView view() const { return m_view; }
    // The folder shown; -1 when none is.
    qint64 folderId() const { return m_folderId; }

    // A row's key, empty when there is no such row; the row of a key, -1 when none.
    QString key(int row) const;
    int rowOfKey(QStringView key) const;
    bool isFolderRow(int row) const;
    bool isFlagged(int row) const;
    // The item a row shows; nullptr for a folder row or no row.
    const ItemEntry *item(int row) const;

    // A folder added to the shown folder, or renamed: its row, in its place among the folder rows.
    void setFolderRow(qint64 folderId, const QString &description);
    // An item added to the shown folder, or changed (a stock move, an edit): its row, in its place
    // among the item rows.
    void setItemRow(const ItemEntry &item);
    // Removes the row of that key; false when there is none.
    bool removeKey(QStringView key);

    // The pictures of the list's rows.
    static QIcon itemIcon();
    static QIcon flaggedItemIcon();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row {
        bool folder = false;
        qint64 id = 0;
        QString description; // a folder's; an item's is in item
        ItemEntry item;
    };

    // The place a row takes among the rows of its kind, the row itself left out.
    int orderedRow(const Row &row, int skip) const;
    void placeRow(Row row);

    QList<Row> m_rows; // the folder rows, then the item rows
    InventoryView m_view = InventoryView::Type;
    qint64 m_folderId = -1;
    QString m_error;
};
