#include "Grid.h"

#include "CellTextDelegate.h"
#include "ColumnFit.h"
#include "DateText.h"
#include "GridCells.h"
#include "GridModel.h"
#include "HoursEdit.h"
#include "MoneyEdit.h"
#include "RowReader.h"
#include "StoredDate.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBitArray>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The editor cells open; how they turn typed text into values and values into text is GridCells.
namespace {

// The editor of every cell: a frameless line edit aligned as the cell is, holding the cell's
// edit text; the model reads the text back by the column's rules. Text cells are drawn from
// layouts kept between paints (CellTextDelegate).
class GridCellDelegate : public CellTextDelegate {
public:
    GridCellDelegate(const Grid *grid, QObject *parent) : CellTextDelegate(parent), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override {
        const GridColumn &listColumn = m_grid->column(index.column());
        if (listColumn.type == GridType::List) {
            // The list's entries under an empty one, which empties the cell.
            auto *list = new QComboBox(parent);
            list->setFrame(false);
            list->addItem(QString());
            list->addItems(m_grid->columnChoices(index.column()));
            return list;
        }
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        const GridColumn &column = m_grid->column(index.column());
        editor->setAlignment(GridCells::alignment(column));
        if (column.type == GridType::Text && column.maxLength > 0)
            editor->setMaxLength(column.maxLength);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::EditRole).toString());
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            const QString value = index.data(Qt::EditRole).toString();
            int at = list->findText(value, Qt::MatchExactly);
            if (at < 0) {
                // A value no longer offered stays what the cell holds until another is picked.
                list->addItem(value);
                at = list->count() - 1;
            }
            list->setCurrentIndex(at);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            model->setData(index, line->text(), Qt::EditRole);
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            const QString picked = list->currentText();
            const bool offered = picked.isEmpty() || m_grid->columnChoices(index.column()).contains(picked);
            if (offered)
                model->setData(index, picked, Qt::EditRole);
        }
    }

    // A tick box and a picture sit in the middle of their cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const GridType type = m_grid->column(index.column()).type;
        if (type != GridType::Check && type != GridType::Picture) {
            CellTextDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        if (type == GridType::Picture) {
            const QIcon picture = cell.icon;
            cell.icon = QIcon();
            cell.features &= ~QStyleOptionViewItem::HasDecoration;
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            if (!picture.isNull()) {
                QRect place(QPoint(), cell.decorationSize);
                place.moveCenter(option.rect.center());
                picture.paint(painter, place.intersected(option.rect));
            }
            return;
        }
        QStyleOptionViewItem tick = cell;
        tick.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
        tick.rect.moveCenter(option.rect.center());
        tick.state = (tick.state & ~QStyle::State_HasFocus) |
                     (cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, widget);
    }

    // A click anywhere in a tick cell, or Space on it, turns the tick over.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override {
        if (m_grid->column(index.column()).type != GridType::Check)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseButtonDblClick:
            return true; // the first click of the two already turned it
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
        }
        if (!toggle)
            return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    const Grid *m_grid;
};

} // namespace

QIcon GridPicture(GridPictureKind kind) {
    // One icon of each kind for every row that shows it: making an icon from its file cost more than
    // the rest of a row, and each icon of its own drew its picture anew. Made once, when first
    // asked for with the application running, and kept to the end of the program.
    static const auto *pictures = new std::array<QIcon, 3>{QIcon(QStringLiteral(":/icons/view-pim-notes.svg")),
                                                         QIcon(QStringLiteral(":/icons/media-playback-start.svg")),
                                                         QIcon(QStringLiteral(":/icons/media-playback-pause.svg"))};
    switch (kind) {
    case GridPictureKind::Note:
        return (*pictures)[0];
    case GridPictureKind::InProgress:
        return (*pictures)[1];
    case GridPictureKind::Stopped:
        return (*pictures)[2];
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

namespace {
// A grid's header. A header's size is that of its widest section, worked out again after every load
// from a hundred sections at each end (the row numbers of a long list), each laid out as text; that
// cost as much as showing the rows. A section's size depends only on its text here (the grid's
// headers have no pictures, fonts or sizes of their own), so it is worked out once for each text.
class GridHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QAbstractItemModel *source = model();
        if (!source)
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        if (font() != m_font || style() != m_style || isSortIndicatorShown() != m_sortShown) {
            m_font = font();
            m_style = style();
            m_sortShown = isSortIndicatorShown();
            m_sizes.clear();
        }
        const QString text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        const auto known = m_sizes.constFind(text);
        if (known != m_sizes.constEnd())
            return *known;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (m_sizes.size() >= 4096)
            m_sizes.clear();
        m_sizes.insert(text, size);
        return size;
    }

private:
    // What the sizes were worked out for.
    mutable QFont m_font;
    mutable const QStyle *m_style = nullptr;
    mutable bool m_sortShown = false;
    mutable QHash<QString, QSize> m_sizes;
};
} // namespace

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this)) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto *header = new GridHeader(orientation, this);
        // As the table's own headers are made.
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        if (orientation == Qt::Horizontal)
            setHorizontalHeader(header);
        else
            setVerticalHeader(header);
    }
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this, this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    // Rows as high as a line of text, as a spreadsheet has them.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    m_model->onEdited = [this](int row, int column, const QVariant &oldValue, const QVariant &newValue) {
        emit cellChanged(row, column, oldValue, newValue);
    };
    ColumnFit::install(this);
}

Grid::~Grid() {
    m_model->onEdited = nullptr;
}

void Grid::setColumnChoices(int column, const QStringList &choices) {
    if (column < 0 || column >= columnCount())
        return;
    if (m_model->choices.size() < columnCount())
        m_model->choices.resize(columnCount());
    m_model->choices[column] = choices;
}

QStringList Grid::columnChoices(int column) const {
    return m_model->choices.value(column);
}

void Grid::setColumns(const QList<GridColumn> &columns) {
    abandonEdit();
    m_model->resetColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        // A marker column is as narrow as its mark; fitting widens it to what it shows.
        if (columns[i].width > 0)
            setColumnWidth(i, columns[i].width);
        else if (columns[i].marker)
            setColumnWidth(i, fontMetrics().height() + 8);
    }
    ColumnFit::of(this)->fitNow();
}

int Grid::columnCount() const {
    return m_model->columnCount();
}

const GridColumn &Grid::column(int column) const {
    Q_ASSERT(column >= 0 && column < m_model->columns.size());
    return m_model->columns[column];
}

int Grid::columnOf(const QString &name) const {
    for (int i = 0; i < m_model->columns.size(); ++i)
        if (m_model->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Grid::rowCount() const {
    return m_model->rowCount();
}

void Grid::setRowCount(int rows) {
    rows = std::max(rows, 0);
    const int now = rowCount();
    if (rows > now)
        m_model->insertRows(now, rows - now);
    else if (rows < now)
        m_model->removeRows(rows, now - rows);
}

int Grid::insertRow(int row) {
    row = std::clamp(row, 0, rowCount());
    m_model->insertRows(row, 1);
    return row;
}

int Grid::appendRow() {
    return insertRow(rowCount());
}

void Grid::removeRow(int row) {
    if (row >= 0 && row < rowCount()) {
        if (m_editing.isValid() && m_editing.row() == row)
            abandonEdit();
        m_model->removeRows(row, 1);
    }
}

void Grid::moveRow(int from, int to) {
    if (from < 0 || from >= rowCount() || to < 0 || to >= rowCount() || from == to)
        return;
    // Qt places the row before the destination as it stands before the move.
    m_model->moveRows(QModelIndex(), from, 1, QModelIndex(), to > from ? to + 1 : to);
}

void Grid::clearRows() {
    abandonEdit();
    m_model->resetRows({});
}

namespace {

// A cell as the window's code reads it: a moment stored for its column as the moment itself.
QVariant codeOfCell(const QVariant &cell) {
    return GridCells::isStoredMoment(cell) ? QVariant(GridCells::momentOf(cell)) : cell;
}

} // namespace

QVariant GridLoadingRow::rowData(const QString &name) const {
    return m_data.valueOfAnyCase(name);
}

void GridLoadingRow::setRowData(const QString &name, const QVariant &value) {
    m_data.insert(name.toLower(), value);
}

QString GridLoadingRow::text(int column) const {
    if (column < 0 || column >= m_columns.size())
        return QString();
    return GridCells::displayText(m_columns[column], m_cells[column], QLocale());
}

QVariant GridLoadingRow::value(int column) const {
    if (column < 0 || column >= m_columns.size())
        return QVariant();
    return codeOfCell(m_cells[column]);
}

void GridLoadingRow::setValue(int column, const QVariant &value) {
    if (column >= 0 && column < m_columns.size())
        m_cells[column] = GridCells::fromCode(m_columns[column], value);
}

void GridLoadingRow::setValues(const QVariantList &values) {
    for (int column = 0; column < values.size(); ++column)
        setValue(column, values[column]);
}

// Replaces the grid's rows with those of a query's rows read forward (a QSqlQuery or a RowReader).
template <typename Rows>
int Grid::loadRowsFrom(Rows &source, const QStringList &fieldNames, const QString &keyField,
                       const std::function<void(GridLoadingRow &)> &fill) {
    abandonEdit();
    const int fieldCount = int(fieldNames.size());
    QList<int> columnOfField(fieldCount, -1);
    QStringList payloadName(fieldCount);
    int keyAt = -1;
    for (int f = 0; f < fieldCount; ++f) {
        const QString &name = fieldNames[f];
        if (!keyField.isEmpty() && name.compare(keyField, Qt::CaseInsensitive) == 0)
            keyAt = f;
        columnOfField[f] = columnOf(name);
        payloadName[f] = name.toLower();
    }
    const qsizetype payloadCount =
        fieldCount -
        std::count_if(columnOfField.cbegin(), columnOfField.cend(), [](int column) { return column >= 0; }) -
        (keyAt >= 0 && columnOfField[keyAt] < 0 ? 1 : 0);
    // A payload field whose name an earlier field has (two tables' ID) takes its place, as a later
    // setRowData would; any other is added without looking.
    QList<bool> repeatsName(fieldCount, false);
    for (int f = 0; f < fieldCount; ++f)
        for (int earlier = 0; earlier < f && !repeatsName[f]; ++earlier)
            repeatsName[f] = payloadName[earlier] == payloadName[f];
    // Every row starts from the same empty cells, made once.
    const GridModel::Row blank = m_model->emptyRow();
    std::vector<GridModel::Row> rows;
    while (source.next()) {
        GridModel::Row row = blank;
        row.data.fields.reserve(std::max<qsizetype>(payloadCount, 0));
        for (int f = 0; f < fieldCount; ++f) {
            const QVariant value = source.value(f);
            if (f == keyAt)
                row.key = value.toLongLong();
            else if (columnOfField[f] >= 0)
                row.cells[columnOfField[f]] = GridCells::fromCode(m_model->columns[columnOfField[f]], value);
            else if (repeatsName[f])
                row.data.insert(payloadName[f], value);
            else
                row.data.fields.append({payloadName[f], value});
        }
        if (fill) {
            GridLoadingRow loading(m_model->columns, row.cells, row.data, row.key);
            fill(loading);
        }
        rows.push_back(std::move(row));
    }
    m_model->resetRows(std::move(rows));
    return rowCount();
}

int Grid::loadRows(QSqlQuery &query, const QString &keyField, const std::function<void(GridLoadingRow &)> &fill) {
    const QSqlRecord record = query.record();
    QStringList names;
    for (int f = 0; f < record.count(); ++f)
        names.append(record.fieldName(f));
    return loadRowsFrom(query, names, keyField, fill);
}

int Grid::loadRows(RowReader &rows, const QString &keyField, const std::function<void(GridLoadingRow &)> &fill) {
    QStringList names;
    for (int f = 0; f < rows.fieldCount(); ++f)
        names.append(rows.fieldName(f));
    const int count = loadRowsFrom(rows, names, keyField, fill);
    if (rows.failed()) {
        // Rows cut short by a failure would pass for the whole list.
        clearRows();
        return 0;
    }
    return count;
}

void Grid::setRows(int count, const std::function<void(int row, GridLoadingRow &)> &fill) {
    abandonEdit();
    std::vector<GridModel::Row> rows;
    rows.reserve(size_t(std::max(count, 0)));
    for (int r = 0; r < count; ++r) {
        GridModel::Row row = m_model->emptyRow();
        if (fill) {
            GridLoadingRow loading(m_model->columns, row.cells, row.data, row.key);
            fill(r, loading);
        }
        rows.push_back(std::move(row));
    }
    m_model->resetRows(std::move(rows));
}

qint64 Grid::rowKey(int row) const {
    return row >= 0 && row < rowCount() ? m_model->rows[size_t(row)].key : 0;
}

void Grid::setRowKey(int row, qint64 key) {
    if (row >= 0 && row < rowCount()) {
        m_model->rows[size_t(row)].key = key;
        m_model->keysDirty = true;
    }
}

int Grid::rowOfKey(qint64 key) const {
    return m_model->rowOfKey(key);
}

QVariant Grid::rowData(int row, const QString &name) const {
    return row >= 0 && row < rowCount() ? m_model->rows[size_t(row)].data.value(name.toLower()) : QVariant();
}

void Grid::setRowData(int row, const QString &name, const QVariant &value) {
    if (row >= 0 && row < rowCount())
        m_model->rows[size_t(row)].data.insert(name.toLower(), value);
}

void Grid::setRowColor(int row, const QColor &background) {
    if (row < 0 || row >= rowCount())
        return;
    m_model->rows[size_t(row)].color = background;
    m_model->rowChanged(row, Qt::BackgroundRole);
}

QVariant Grid::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QVariant();
    return codeOfCell(m_model->rows[size_t(row)].cells[column]);
}

QString Grid::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QString();
    return m_model->shownText(row, column);
}

Money Grid::money(int row, int column) const {
    const QVariant cell = value(row, column);
    return cell.metaType() == QMetaType::fromType<Money>() ? cell.value<Money>() : Money::fromSql(cell);
}

double Grid::hours(int row, int column) const {
    const QVariant cell = value(row, column);
    if (cell.metaType() == QMetaType::fromType<Money>())
        return RoundHours(cell.value<Money>().toDouble());
    return cell.toDouble();
}

qint64 Grid::integer(int row, int column) const {
    return value(row, column).toLongLong();
}

void Grid::setValue(int row, int column, const QVariant &value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_model->store(row, column, GridCells::fromCode(m_model->columns[column], value));
}

void Grid::setValues(int row, const QVariantList &values) {
    for (int column = 0; column < values.size(); ++column)
        setValue(row, column, values[column]);
}

bool Grid::editCell(int row, int column, const QVariant &value) {
    return m_model->userEdit(row, column, value);
}

void Grid::setLocked(bool locked) {
    if (locked)
        abandonEdit();
    m_model->gridLocked = locked;
}

bool Grid::isLocked() const {
    return m_model->gridLocked;
}

void Grid::setColumnLocked(int column, bool locked) {
    if (column < 0 || column >= columnCount())
        return;
    if (locked && m_editing.isValid() && m_editing.column() == column)
        abandonEdit();
    m_model->columnLocked[column] = locked;
}

bool Grid::isColumnLocked(int column) const {
    return column >= 0 && column < columnCount() && m_model->columnLocked[column];
}

void Grid::setCellLocked(int row, int column, bool locked) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (locked && m_editing.isValid() && m_editing.row() == row && m_editing.column() == column)
        abandonEdit();
    QBitArray &bits = m_model->rows[size_t(row)].locked;
    if (bits.size() < columnCount())
        bits.resize(columnCount());
    bits.setBit(column, locked);
}

bool Grid::isCellLocked(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
           m_model->cellLocked(row, column);
}

bool Grid::isCellEditable(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
           m_model->editable(row, column);
}

QWidget *Grid::openEditor() const {
    if (state() != QAbstractItemView::EditingState || !m_editing.isValid())
        return nullptr;
    return indexWidget(m_editing);
}

bool Grid::isEditing() const {
    return openEditor() != nullptr;
}

bool Grid::commitPending() {
    QWidget *editor = openEditor();
    if (!editor)
        return true;
    commitData(editor);
    if (m_model->refused)
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void Grid::abandonEdit() {
    if (QWidget *editor = openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int Grid::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void Grid::setCurrentCell(int row, int column) {
    setCurrentIndex(m_model->index(row, column));
}

QList<int> Grid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void Grid::setEnterMove(EnterMove move) {
    m_enterMove = move;
}

Grid::EnterMove Grid::enterMove() const {
    return m_enterMove;
}

bool Grid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    if (!QTableView::edit(index, trigger, event))
        return false;
    if (QWidget *editor = indexWidget(index)) {
        m_editing = index;
        // Installed after the delegate's filter, so it sees Enter and Tab first.
        editor->installEventFilter(this);
    }
    return true;
}

void Grid::commitData(QWidget *editor) {
    m_model->refused = false;
    QTableView::commitData(editor);
    if (m_model->refused) {
        QApplication::beep();
        emit editRefused(m_editing.row(), m_editing.column(), m_model->refusedText);
    }
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor && editor == openEditor())
        m_editing = QPersistentModelIndex();
    QTableView::closeEditor(editor, hint);
}

namespace {
// Enter belongs to the grid: claimed before any shortcut of the window (a default button) sees it.
bool claimEnter(QEvent *event) {
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    event->accept();
    return true;
}
} // namespace

bool Grid::event(QEvent *event) {
    if (claimEnter(event))
        return true;
    return QTableView::event(event);
}

bool Grid::eventFilter(QObject *watched, QEvent *event) {
    if (watched == openEditor() && claimEnter(event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == openEditor()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (commitPending())
                moveAfterEnter();
            return true;
        }
        if (key == Qt::Key_Tab) {
            if (commitPending())
                moveRight();
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void Grid::keyPressEvent(QKeyEvent *event) {
    if (state() != QAbstractItemView::EditingState && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            moveAfterEnter();
            event->accept();
            return;
        case Qt::Key_Delete:
            if (currentIndex().isValid())
                editCell(currentRow(), currentColumn(), QVariant());
            event->accept();
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void Grid::moveAfterEnter() {
    switch (m_enterMove) {
    case EnterMove::Down:
        if (currentRow() >= 0 && currentRow() + 1 < rowCount())
            setCurrentCell(currentRow() + 1, currentColumn());
        break;
    case EnterMove::Right:
        moveRight();
        break;
    case EnterMove::Stay:
        break;
    }
}

void Grid::moveRight() {
    int row = currentRow();
    int column = currentColumn();
    if (row < 0)
        return;
    // The next shown column, else the first shown one of the next row; the last cell stays.
    for (;;) {
        if (++column >= columnCount()) {
            if (row + 1 >= rowCount())
                return;
            ++row;
            column = 0;
        }
        if (!isColumnHidden(column))
            break;
        if (row > currentRow() && column == columnCount() - 1)
            return;
    }
    setCurrentCell(row, column);
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    const int row = current.isValid() ? current.row() : -1;
    const int column = current.isValid() ? current.column() : -1;
    const int previousRow = previous.isValid() ? previous.row() : -1;
    const int previousColumn = previous.isValid() ? previous.column() : -1;
    if (previous.isValid())
        emit leaveCell(previousRow, previousColumn, row, column);
    if (row != previousRow)
        emit currentRowChanged(row, previousRow);
}
