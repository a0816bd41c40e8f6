#include "FoundList.h"

#include "ListQueryModel.h"
#include "MessageBox.h"
#include "RecordTarget.h"
#include "WindowPlacement.h"
#include "ui_FoundList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTwipsPerInch = 1440;
// What the columns' shares are shares of: the grid's width less its row headers and borders.
constexpr int kColumnsAllowance = 480;
} // namespace

FoundList::FoundList(FoundListSetup setup, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::FoundList>()), m_setup(std::move(setup)) {
    ui->setupUi(this);
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    ui->sprFound->setObjectName(m_setup.gridName);
    ui->cmdSelect->setText(m_setup.selectText);
    ui->cmdCancel->setText(m_setup.cancelText);
    ui->cmdSelect->setDefault(m_setup.selectIsDefault);
    ui->cmdSelect->setAutoDefault(m_setup.selectIsDefault);

    QList<GridColumn> columns;
    for (const FoundColumn &column : std::as_const(m_setup.columns)) {
        GridColumn gridColumn;
        gridColumn.name = column.field;
        gridColumn.caption = column.header;
        gridColumn.type = column.type;
        gridColumn.readOnly = true;
        columns << gridColumn;
    }
    ui->sprFound->setColumns(columns);
    // The list is for choosing only.
    ui->sprFound->setLocked(true);

    connect(ui->cmdSelect, &QPushButton::clicked, this, &FoundList::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &FoundList::cmdCancel_Click);
    connect(ui->sprFound, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { grid_DblClick(index.row()); });

    resize(pixels(m_setup.size.width()), pixels(m_setup.size.height()));
}

FoundList::~FoundList() = default;

Grid *FoundList::grid() const {
    return ui->sprFound;
}

bool FoundList::search(const FindQuery &query) {
    m_table = query.table;
    m_keyField = query.keyField;
    ChosenKey = 0;
    // The rows come as every list's do (the list-and-query base), all at once: a found list is
    // short, and its rows are read on the main connection that the chosen one is read again on.
    ListQueryModel found;
    if (!found.setQuery(query, ListQueryModel::Loading::AtOnce)) {
        ShowMessage(found.error(), QMessageBox::Critical);
        ui->sprFound->clearRows();
        return false;
    }
    if (LoadFoundRows(ui->sprFound, found, found.query().shown) == 0) {
        ShowMessage(m_setup.emptyText, m_setup.emptyIcon, QMessageBox::Ok, m_setup.emptyTitle);
        return false;
    }
    // Select without a click takes the first row.
    ui->sprFound->setCurrentCell(0, 0);
    return true;
}

int LoadFoundRows(Grid *grid, const ListQueryModel &found, const QStringList &fields) {
    grid->clearRows();
    QList<int> columnOf;
    for (const QString &field : fields)
        columnOf << grid->columnOf(field);
    const int rows = found.rowCount();
    grid->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        grid->setRowKey(row, found.rowKey(row));
        for (int c = 0; c < fields.size(); ++c) {
            // A field the list has no column for goes with the row, as the grid keeps it.
            if (columnOf[c] >= 0)
                grid->setValue(row, columnOf[c], found.value(row, c));
            else
                grid->setRowData(row, fields[c], found.value(row, c));
        }
    }
    return rows;
}

int FoundList::startUp() {
    return exec();
}

void FoundList::cmdSelect_Click() {
    const int row = ui->sprFound->currentRow();
    choose(row < 0 ? 0 : row);
}

void FoundList::cmdCancel_Click() {
    reject();
}

void FoundList::grid_DblClick(int row) {
    if (row >= 0 && row < ui->sprFound->rowCount())
        choose(row);
}

void FoundList::choose(int row) {
    const qint64 key = row < ui->sprFound->rowCount() ? ui->sprFound->rowKey(row) : 0;
    ChosenKey = key;
    accept();
    if (key == 0)
        return;
    emit recordChosen(key);
    if (m_setup.recordWindow.isEmpty())
        return;
    // The list may be older than the row: read it again, so a row deleted meanwhile is told
    // rather than leaving the record window on something that is not there.
    QString error;
    const std::optional<bool> exists = RecordExists(m_table, m_keyField, key, &error);
    if (!exists) {
        ShowMessage(error, QMessageBox::Critical);
        return;
    }
    if (!*exists) {
        ShowMessage(m_setup.missingText.arg(key), QMessageBox::Information);
        return;
    }
    GoToRecordIn(m_setup.recordWindow, key, parentWidget());
}

void FoundList::keyPressEvent(QKeyEvent *event) {
    // Escape is no way out of the list: only Cancel and the close box are.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FoundList::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

void FoundList::showEvent(QShowEvent *event) {
    if (!m_placed) {
        m_placed = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void FoundList::Form_Resize() {
    const int width = twips(this->width());
    const int height = twips(this->height());
    Grid *grid = ui->sprFound;
    const int gridWidth = std::max(0, width - m_setup.gridWidthAllowance);
    const int gridHeight = std::max(0, height - m_setup.gridHeightAllowance);
    grid->setGeometry(pixels(m_setup.gridTopLeft.x()), pixels(m_setup.gridTopLeft.y()), pixels(gridWidth),
                      pixels(gridHeight));

    const int buttonTop = pixels(m_setup.gridTopLeft.y() + gridHeight + 50);
    const int cancelLeft = pixels(width / 2 + m_setup.buttonGap / 2);
    ui->cmdCancel->move(cancelLeft, buttonTop);
    ui->cmdSelect->move(cancelLeft - pixels(m_setup.buttonGap) - ui->cmdSelect->width(), buttonTop);

    // Never narrower than its numbers, whatever the row count.
    if (m_setup.rowHeaderWidth > 0)
        grid->verticalHeader()->setFixedWidth(
            std::max(pixels(m_setup.rowHeaderWidth), grid->verticalHeader()->sizeHint().width()));
    const int columns = grid->columnCount();
    if (columns == 0)
        return;
    const int shared = std::max(0, gridWidth - kColumnsAllowance);
    int used = 0;
    for (int c = 0; c + 1 < columns; ++c) {
        grid->setColumnWidth(c, pixels(int(std::lround(shared * m_setup.columns[c].share))));
        // What the grid reports, so that rounding to whole pixels does not pile up.
        used += twips(grid->columnWidth(c));
    }
    grid->setColumnWidth(columns - 1, pixels(std::max(0, shared - used - m_setup.lastColumnAllowance)));
}

int FoundList::pixels(int twips) const {
    return int(std::lround(double(twips) * logicalDpiX() / kTwipsPerInch));
}

int FoundList::twips(int pixels) const {
    return int(std::lround(double(pixels) * kTwipsPerInch / logicalDpiX()));
}
