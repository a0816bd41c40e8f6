#pragma once

#include "CribRules.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Crib {

// What a row of the explorer's list stands for, as the read that filled the list found it.
enum class RowState {
    Folder,          // a type or location folder, or a branch or job of the scrapped-tools view
    CheckedOutGroup, // a description of the checked-out view, which stands for its tools
    InCrib,          // a tool in the crib
    CheckedOut,      // a tool out on an open check-out
    Scrapped,        // a scrapped tool (its Scrap row)
};

// The rows of the tool explorer's list: what the selected node holds, each row with its key
// (CribRules.h), what it stands for and the texts of its columns, under the column set of the view
// mode. A row's picture is drawn from its state. The commands ask the model what a row is; they
// never read a picture, a text or a key's letters for it.
class ToolListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The key and picture number under the roles the explorer's tree and the find window's list
    // give them.
    enum Role {
        KeyRole = Qt::UserRole + 1,
        ImageRole,
        StateRole,
    };

    struct Column {
        QString title;
        int twips = 0;
    };

    explicit ToolListModel(QObject *parent = nullptr);

    // The column set of a view mode; empty for any other text.
    static QList<Column> columnsOf(const QString &mode);
    // Takes the mode's column set and empties the list; false (and nothing changes) for a text that
    // names no mode.
    bool setMode(const QString &mode);

    void clear();
    // Adds the rows a read gave, in their order, at once.
    void append(const QList<CribRow> &rows);

    int size() const { return int(m_rows.size()); }
    // The row's key, state and the text of a column (0 the first); empty, Folder and empty for a
    // row that is not there.
    QString keyOf(int row) const;
    RowState stateOf(int row) const;
    QString text(int row, int column) const;
    // The picture number (CribRules.h) the row's state shows.
    int imageOf(int row) const;
    static int imageOf(RowState state);
    // A folder row of any view: one that opens a node when double-clicked.
    bool isFolder(int row) const;
    // The number the row's key holds: a folder's ID, a tool's ID, a Scrap row's ID, a checked-out
    // description's place; nullopt when there is none.
    std::optional<qint64> numberOf(int row) const;
    // The line-item type and number of a job's or overhead operation's row of the scrapped view;
    // nullopt for any other row.
    std::optional<std::pair<qint64, qint64>> scrapGroupOf(int row) const;
    // The tool a tool row stands for (in the crib or checked out); nullopt for any other row.
    std::optional<qint64> toolIdOf(int row) const;
    // What a row stands for across a new fill: a tool's ID (whether it is in or out since), or the
    // key of any other row.
    QString identityOf(int row) const;
    // The first row of that key; -1 when none.
    int rowOfKey(const QString &key) const;

    // A tool's row after a check-out or check-in changed it in place: its new key and state.
    void setRow(int row, const QString &key, RowState state);
    void setText(int row, int column, const QString &text);
    void removeRow(int row);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // By the column's text, exactly (case counts), rows of equal texts keeping their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row {
        QString key;
        RowState state = RowState::Folder;
        QStringList texts; // the first column's, then the cells
    };

    const Row *rowAt(int row) const;
    static RowState stateOf(const CribRow &row);

    QList<Column> m_columns;
    QList<Row> m_rows;
};

// The picture of an image number of the explorer's image list.
QIcon CribImage(int image);

} // namespace Crib
