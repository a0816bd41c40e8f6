#pragma once

#include "FindSearch.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

// A statement ready to list, for rows that one table's FindQuery cannot give (joins, expressions):
// its first column is each row's key, the others are the shown columns in order; every value
// typed by a user is among the bound values.
struct ReadyStatement {
    QString sql;
    QVariantList values;
    int shownColumns = 0;
    // What each shown column sorts by, in their order: an expression over the statement's tables
    // (empty, or past the end: that column does not sort). A statement with sort keys leaves its
    // order to orderBy, which holds until a column is sorted by; the model adds the ORDER BY.
    QStringList sortKeys{};
    QString orderBy{};

    // The expression a shown column sorts by; empty when it does not sort.
    QString sortKey(int column) const { return column >= 0 ? sortKeys.value(column) : QString(); }
    bool sorts() const;
};

// The rows of a list of found rows or query results, read-only, for a model view: the key and the
// shown columns of the rows that meet the criteria of a FindQuery (FindSql, so every typed value is
// bound). The same criteria give the selection formula the list prints with (Criteria::toFormula),
// so the printout selects the rows the list shows.
//
// A long list is read in slices: the statement runs on a read connection of the model's own (a
// copy of the main connection's settings, so it neither holds the main connection's statements up
// nor is held up by them) and rows come in through fetchMore (as a view scrolls) or fetchFor (a
// window reading on between events), never all in one step. The list is what the database held
// when the statement ran. A short list may be read at once on the main connection instead.
//
// A cell shows a stored day or moment as the user reads it (StoredDateText); its EditRole and
// value() keep what was read.
//
// Sorting by a column runs the statement again ordered by that column (empty values first when
// ascending), then by the key, in the database's own order (text without regard to case); a ready
// statement is ordered by the sort key of the column.
class ListQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Loading {
        AtOnce,   // every row now, on the main connection
        InSlices, // the first slice now, the rest as fetched
    };
    // Rows read by one fetchMore.
    static constexpr int kSliceRows = 256;

    explicit ListQueryModel(QObject *parent = nullptr);
    ~ListQueryModel() override;

    // The headings of the shown columns, in their order; a column without one shows its field.
    void setHeaders(const QStringList &headers);

    // Runs the query, dropping the rows of any earlier one and its order. False, with the reason
    // in error() and no rows, when a name or a criterion is refused or the database failed.
    bool setQuery(const FindQuery &query, Loading loading = Loading::InSlices);
    // The same for a ready statement. Its rows keep the statement's order until sorted by a column
    // it has a sort key for; sorting by any other column does nothing.
    bool setStatement(const ReadyStatement &statement, Loading loading = Loading::InSlices);
    // Rows in hand (a window's own copy of rows found elsewhere), listed as given: each row's key and
    // its shown cells. Nothing is read; the rows do not sort.
    struct GivenRow {
        QVariant key;
        QVariantList cells;
    };
    void setRows(const QList<GivenRow> &rows, int shownColumns);
    const FindQuery &query() const { return m_query; }
    bool isReadyStatement() const { return m_ready.has_value(); }
    // Whether a click on the column's heading sorts the rows by it.
    bool sortsBy(int column) const;
    QString error() const { return m_error; }

    // The key of a row (the query's key field) as read, and as a whole number; 0 for no row.
    QVariant key(int row) const;
    qint64 rowKey(int row) const;
    // The first row of that key; -1 when none is read (yet).
    int rowOfKey(const QVariant &key) const;
    // A shown cell as read; null for none.
    QVariant value(int row, int column) const;

    // Whether every row has been read (also after a failure, which ends the reading).
    bool isComplete() const { return !m_cursor; }
    // Reads on for about `milliseconds`, a slice of rows at least; returns the rows added.
    int fetchFor(int milliseconds);
    // Reads every row that is left.
    void fetchAll();

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    // A column of -1 goes back to the query's own order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The last row has been read.
    void loadFinished(int rows);
    // Reading stopped on a failure (the rows read so far stay).
    void loadFailed(const QString &error);

private:
    struct Row {
        QVariant key;
        QVariantList cells;
    };

    bool run();
    // Prepares and runs the statement on the connection of the loading, leaving the cursor before
    // its first row.
    bool open(const QString &sql, const QVariantList &values);
    // Reads up to maxRows rows, stopping early after `milliseconds` when that is not negative.
    int read(int maxRows, int milliseconds);
    void closeCursor();

    FindQuery m_query;
    std::optional<ReadyStatement> m_ready;
    QStringList m_headers;
    Loading m_loading = Loading::InSlices;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::vector<Row> m_rows;
    std::unique_ptr<QSqlQuery> m_cursor; // while rows are left to read
    QString m_connection;                // the read connection's name while it is open
    QString m_error;
};
