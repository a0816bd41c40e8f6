#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <limits>

#include "Money.h"

class GridModel;
class QSqlQuery;
class RowReader;
struct GridColumn;
struct GridRowData;

// A row that loadRows or setRows is making but the grid does not show yet. The window's code reads
// what the query gave it and fills the cells it computes (a status mark), or fills the whole row
// from what it holds, so a whole load is one model reset: views, column fitting and selection see
// the rows once, complete.
class GridLoadingRow {
public:
    // The row's payload field (see Grid::rowData), by a name in any letter case.
    QVariant rowData(const QString &name) const;
    void setRowData(const QString &name, const QVariant &value);
    // The row's key (see Grid::rowKey).
    void setKey(qint64 key) { m_key = key; }
    // A cell as it will show (see Grid::text), as the window's code reads it (see Grid::value), and
    // a cell set as the window's code sets it.
    QString text(int column) const;
    QVariant value(int column) const;
    void setValue(int column, const QVariant &value);
    void setValue(int column, Money amount) { setValue(column, QVariant::fromValue(amount)); }
    // The row's first cells, in column order, each as setValue sets it.
    void setValues(const QVariantList &values);

private:
    friend class Grid;
    GridLoadingRow(const QList<GridColumn> &columns, QVariantList &cells, GridRowData &data, qint64 &key)
        : m_columns(columns), m_cells(cells), m_data(data), m_key(key) {}

    const QList<GridColumn> &m_columns;
    QVariantList &m_cells;
    GridRowData &m_data;
    qint64 &m_key;
};

// What a grid column holds. Money, Hours, Quantity and Integer cells are right-aligned; Check
// cells show a tick box and read "1" when ticked and "0" when clear. Date and DateTime cells show
// a day or a moment as users read them (ShortDate, ShortDateTime) whether they were given a
// QDate, a QDateTime or the database's stored text. Picture cells show a QIcon centred, or
// nothing. Quantity cells hold a count of pieces with 2 decimals, read and shown as hours are,
// up to the column's maximum. List cells hold one of the column's choices (or nothing), picked
// from a drop-down list and never typed freely.
enum class GridType { Text, Money, Hours, Integer, Check, Date, DateTime, Picture, Quantity, List };

// The pictures a line grid's marker columns show.
enum class GridPictureKind {
    Note,       // the line has a note
    InProgress, // work on the line is under way
    Stopped,    // no work on the line is under way
};
QIcon GridPicture(GridPictureKind kind);

struct GridColumn {
    QString name;    // how code finds the column (columnOf) and the query field loadRows reads
    QString caption; // the header text
    GridType type = GridType::Text;
    bool readOnly = false;     // computed: the window's code fills it, the user never types into it
    int width = 0;             // in pixels; 0 keeps the default
    int maxLength = 0;         // Text: the most characters a user may type (0: no limit)
    int decimals = 2;          // Money: decimals shown, and kept of what a user types (0 to 4)
    bool allowNegative = true; // Money and Hours: whether a typed value may be below zero
    qint64 minimum = std::numeric_limits<qint64>::min(); // Integer: the range a typed value
    qint64 maximum = std::numeric_limits<qint64>::max(); // must fall in; Quantity: the largest
                                                         // whole part a typed value may have;
                                                         // Money: the range of its whole part
    // A narrow column of a mark (a picture, a letter, a unit) that needs no caption: its header
    // stays empty on purpose. Every other column has a caption.
    bool marker = false;
};

// The line grid of the record windows (operations, fixed costs, purchase lines, schedules)
// and of the result lists: a table with a row-header column, typed columns, locks, and rows
// that carry a key and a payload of their own wherever they move.
//
// Two ways change a cell. setValue is the window's code (loading a record, writing a
// computed result): it ignores locks and announces nothing. editCell, typing, a tick and
// Delete are the user's edits: refused on a locked cell or a value that does not read as the
// column's type or falls outside its range, and announced by cellChanged when the value
// changes. The model's setData with Qt::EditRole follows the user's rules.
//
// Cell values: Money columns hold Money, Hours a double rounded to 2 decimals, Integer a
// qint64, Text a QString, Check a bool; an empty cell holds a null QVariant (a Money or
// number read from it is zero). Money and hours show in the user's locale with grouping and
// without a currency symbol; typed text is read as MoneyEdit and HoursEdit read it (the locale's
// decimal point or '.', rounded once to the column's decimals).
//
// Keyboard: typing over a cell starts editing it, F2 or a double click edits its text.
// Enter ends an edit and moves to the next cell (down by default, see setEnterMove), and
// moves without editing too; Tab ends an edit and moves right. Enter is the grid's own: it never
// reaches a window's shortcuts or default button while the grid or its editor has the focus.
// Escape abandons the edit. Delete empties the current cell unless it is locked. Typed text the cell refuses keeps
// the editor open after Enter or Tab; when the editor closes any other way (a click on
// another cell) it is dropped. Either way editRefused is sent.
class Grid : public QTableView {
    Q_OBJECT
public:
    enum class EnterMove { Down, Right, Stay };

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // Columns. setColumns empties the grid and sets the columns, their headers and widths. A
    // width is the least a column has: every column grows to show its caption and what its cells
    // hold (ColumnFit), a long text up to a bound, past which a tip shows the whole text.
    void setColumns(const QList<GridColumn> &columns);
    int columnCount() const;
    const GridColumn &column(int column) const;
    int columnOf(const QString &name) const; // compared without regard to case; -1 when none
    // A List column's entries, in order (none until set); a cell holding a value that is no
    // longer offered keeps it.
    void setColumnChoices(int column, const QStringList &choices);
    QStringList columnChoices(int column) const;

    // Rows. insertRow puts an empty row before `row` (rowCount() appends) and returns its
    // index; moveRow leaves the row at index `to`. The key, payload, locks and colour of a
    // row go with it.
    int rowCount() const;
    void setRowCount(int rows); // adds empty rows at the end or drops the last ones
    int insertRow(int row);
    int appendRow();
    void removeRow(int row);
    void moveRow(int from, int to);
    void clearRows();

    // Replaces the rows with the query's records (the query is executed and positioned
    // before its first record). Each column takes the field of its name; the field named
    // keyField becomes the row key; any other field goes into the row's payload under its
    // name. fill, when given, completes each row before the grid shows any (GridLoadingRow).
    // Returns the number of rows.
    int loadRows(QSqlQuery &query, const QString &keyField = QString(),
                 const std::function<void(GridLoadingRow &)> &fill = {});
    // The same from a reader the caller ran (RowReader.h), which reads a long list faster. When the
    // database fails while the rows are read, the grid is left empty and the reader tells why.
    int loadRows(RowReader &rows, const QString &keyField = QString(),
                 const std::function<void(GridLoadingRow &)> &fill = {});
    // Replaces the rows with `count` rows that fill makes from what the window holds (row by row,
    // from 0), in one model reset as loadRows does: what setRowCount, setValue, setRowKey and
    // setRowData cell by cell would leave, without a change announced for each.
    void setRows(int count, const std::function<void(int row, GridLoadingRow &)> &fill);

    // The row's key (the database key of what the row shows; 0 for none yet) and the row
    // found by it: the first row holding that key, -1 when none or for 0.
    qint64 rowKey(int row) const;
    void setRowKey(int row, qint64 key);
    int rowOfKey(qint64 key) const;

    // The row's payload: anything the window keeps beside the row (its note, other keys), by a
    // name in any letter case (a server gives result columns in lower case).
    QVariant rowData(int row, const QString &name) const;
    void setRowData(int row, const QString &name, const QVariant &value);

    // The background of a row; an invalid colour gives the normal background.
    void setRowColor(int row, const QColor &background);

    // Cells.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const; // as shown; "1"/"0" for a Check cell
    Money money(int row, int column) const;
    double hours(int row, int column) const;
    qint64 integer(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    void setValue(int row, int column, Money amount) { setValue(row, column, QVariant::fromValue(amount)); }
    // The row's first cells, in column order, each as setValue sets it.
    void setValues(int row, const QVariantList &values);
    // The user's edit: a QString is read as typed text, any other value is taken as the
    // column's type; a null value empties the cell. False when refused.
    bool editCell(int row, int column, const QVariant &value);

    // Locks. A cell is editable when the grid, its column and the cell itself are unlocked
    // and its column is not read-only. Browse mode locks the whole grid. Locking closes an
    // edit in progress without keeping it.
    void setLocked(bool locked);
    bool isLocked() const;
    void setColumnLocked(int column, bool locked);
    bool isColumnLocked(int column) const;
    void setCellLocked(int row, int column, bool locked);
    bool isCellLocked(int row, int column) const;
    bool isCellEditable(int row, int column) const;

    // Ends an edit in progress, putting its text into the cell, before the window prices or
    // saves. False when the cell refused the text: the editor stays open and nothing changed.
    bool commitPending();
    bool isEditing() const;

    // The current cell; -1 when none.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    // Rows that have a selected cell, in order.
    QList<int> selectedRows() const;

    void setEnterMove(EnterMove move);
    EnterMove enterMove() const;

    using QTableView::edit;

signals:
    // A user's edit changed a cell (not sent for setValue).
    void cellChanged(int row, int column, const QVariant &oldValue, const QVariant &newValue);
    // Text typed into the grid's editor was refused; the cell kept its value.
    void editRefused(int row, int column, const QString &text);
    // The current cell moved from (row, column) to (newRow, newColumn); -1 for none.
    void leaveCell(int row, int column, int newRow, int newColumn);
    void currentRowChanged(int row, int previousRow);

protected:
    bool event(QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

protected slots:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QWidget *openEditor() const;
    void abandonEdit();
    void moveAfterEnter();
    void moveRight();
    template <typename Rows>
    int loadRowsFrom(Rows &source, const QStringList &fieldNames, const QString &keyField,
                     const std::function<void(GridLoadingRow &)> &fill);

    GridModel *m_model;
    QPersistentModelIndex m_editing;
    EnterMove m_enterMove = EnterMove::Down;
};
