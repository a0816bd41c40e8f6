#include "ColumnFit.h"

#include "CellTextDelegate.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

#include <typeinfo>

#include <algorithm>

ColumnFit *ColumnFit::install(QAbstractItemView *view) {
    if (ColumnFit *fit = of(view))
        return fit;
    return new ColumnFit(view);
}

ColumnFit *ColumnFit::of(const QAbstractItemView *view) {
    return view ? view->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ColumnFit::ColumnFit(QAbstractItemView *view) : QObject(view), m_view(view) {
    // Fitting measures every row's cells, and a list is drawn again at every change: a view with
    // Qt's own delegate gets the one that lays each text out once and keeps it.
    if (QAbstractItemDelegate *delegate = view->itemDelegate(); delegate && typeid(*delegate) == typeid(QStyledItemDelegate))
        view->setItemDelegate(new CellTextDelegate(view));
    QAbstractItemModel *model = view->model();
    if (model) {
        const auto changed = [this] { modelChanged(); };
        m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, changed)
                           << connect(model, &QAbstractItemModel::layoutChanged, this, changed)
                           << connect(model, &QAbstractItemModel::rowsInserted, this, changed)
                           << connect(model, &QAbstractItemModel::columnsInserted, this, changed)
                           << connect(model, &QAbstractItemModel::headerDataChanged, this, changed)
                           << connect(
                                  model, &QAbstractItemModel::dataChanged, this,
                                  [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                                      // A colour or a font changes no width.
                                      if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                                          roles.contains(Qt::DecorationRole))
                                          modelChanged();
                                  });
    }
    if (QHeaderView *h = header()) {
        h->setResizeContentsPrecision(kMeasuredRows);
        connect(h, &QHeaderView::sectionResized, this, &ColumnFit::sectionResized);
    }
    view->viewport()->installEventFilter(this);
    schedule();
}

QHeaderView *ColumnFit::header() const {
    if (auto *table = qobject_cast<QTableView *>(m_view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<QTreeView *>(m_view))
        return tree->header();
    return nullptr;
}

bool ColumnFit::fits(int column) const {
    QHeaderView *h = header();
    if (!h || column < 0 || column >= h->count() || h->isSectionHidden(column))
        return false;
    if (h->sectionResizeMode(column) != QHeaderView::Interactive)
        return false;
    // A stretched last column takes what is left; widening it would only add a scroll bar.
    if (h->stretchLastSection()) {
        for (int visual = h->count() - 1; visual >= 0; --visual) {
            const int logical = h->logicalIndex(visual);
            if (!h->isSectionHidden(logical))
                return logical != column;
        }
    }
    return true;
}

int ColumnFit::neededWidth(int column) const {
    QHeaderView *h = header();
    if (!h || column < 0 || column >= h->count())
        return 0;
    if (m_needed.size() != h->count())
        m_needed = QList<int>(h->count(), -1);
    if (m_needed[column] >= 0)
        return m_needed[column];
    const int caption = h->isHidden() ? 0 : h->sectionSizeHint(column);
    const int values = widestValue(column);
    const int needed = std::max(caption, std::min(values, kMaxTextWidth));
    m_needed[column] = needed;
    return needed;
}

namespace {

// What besides its text widens a cell: a picture, a tick box, a font or size of its own.
bool plainCell(const QModelIndex &index, const QVariant &shown) {
    if (!shown.isNull() && shown.typeId() != QMetaType::QString)
        return false;
    for (const int role :
         {int(Qt::DecorationRole), int(Qt::CheckStateRole), int(Qt::FontRole), int(Qt::SizeHintRole)})
        if (!index.data(role).isNull())
            return false;
    return true;
}

// The logical rows of the table that a fitting looks at, as Qt's own measure takes them by the
// header's precision (`most`: that many rows; 0 the rows in view; -1 all): those in view, then by
// turns the next below and the next above.
QList<int> measuredRows(const QTableView *table, int most) {
    QList<int> rows;
    const QHeaderView *rowHeader = table->verticalHeader();
    const int count = table->model()->rowCount(table->rootIndex());
    const int top = std::max(0, rowHeader->visualIndexAt(0));
    int bottom = rowHeader->visualIndexAt(table->viewport()->height());
    if (!table->isVisible() || bottom < 0)
        bottom = count - 1;
    const auto take = [&](int visual) {
        const int logical = rowHeader->logicalIndex(visual);
        if (logical >= 0 && !rowHeader->isSectionHidden(logical))
            rows.append(logical);
    };
    const auto more = [&] { return most < 0 || rows.size() < most; };
    for (int visual = top; visual <= bottom && (most == 0 || more()); ++visual)
        take(visual);
    if (most == 0)
        return rows;
    int above = top;
    int below = bottom;
    while (more() && (above > 0 || below < count - 1)) {
        if ((rows.size() % 2 && above > 0) || below >= count - 1)
            take(--above);
        else
            take(++below);
    }
    return rows;
}
} // namespace

int ColumnFit::widestValue(int column) const {
    const QAbstractItemModel *model = m_view->model();
    if (!model || model->rowCount(m_view->rootIndex()) == 0)
        return 0;
    const auto *table = qobject_cast<const QTableView *>(m_view);
    if (!table)
        return m_view->sizeHintForColumn(column);
    m_view->ensurePolished();
    // Every cell's text laid out as the view draws it is what Qt's own measure does, and for a long
    // list it cost more than the load that filled it. Here a cell is measured that way only when its
    // text is among the widest by the quick sum of its characters, or when more than its text counts.
    int widest = 0;
    const auto measure = [&](const QModelIndex &index) {
        if (const QWidget *editor = table->indexWidget(index))
            widest = std::max(widest, editor->sizeHint().width());
        widest = std::max(widest, table->sizeHintForIndex(index).width());
    };
    m_widestTexts.start(table->font());
    const bool plainColumn = model->headerData(column, Qt::Horizontal, PlainColumnRole).toBool();
    for (const int row : measuredRows(table, table->horizontalHeader()->resizeContentsPrecision())) {
        const QModelIndex index = model->index(row, column, table->rootIndex());
        const QVariant shown = index.data(Qt::DisplayRole);
        const QString text = shown.toString();
        const bool plainText = plainColumn ? shown.isNull() || shown.typeId() == QMetaType::QString : plainCell(index, shown);
        const bool onlyText = plainText && !table->indexWidget(index) && !table->itemDelegateForRow(row);
        if (!onlyText || !m_widestTexts.offer(text, row))
            measure(index);
    }
    for (const int row : m_widestTexts.widest())
        measure(model->index(row, column, table->rootIndex()));
    // As Qt's own measure, a pixel more for the grid line.
    return table->showGrid() ? widest + 1 : widest;
}

void ColumnFit::fitNow() {
    m_pending = false;
    QHeaderView *h = header();
    if (!h)
        return;
    m_fitting = true;
    for (int column = 0; column < h->count(); ++column) {
        if (!fits(column))
            continue;
        const int needed = neededWidth(column);
        if (h->sectionSize(column) < needed)
            h->resizeSection(column, needed);
    }
    m_fitting = false;
}

void ColumnFit::modelChanged() {
    m_needed.clear();
    schedule();
}

void ColumnFit::schedule() {
    // Many changes in a row (a grid filled cell by cell) make one fitting once they are done.
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pending)
                fitNow();
        },
        Qt::QueuedConnection);
}

void ColumnFit::sectionResized(int column, int, int newWidth) {
    if (!m_fitting && fits(column) && newWidth < neededWidth(column))
        schedule();
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::ToolTip || watched != m_view->viewport())
        return QObject::eventFilter(watched, event);
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = m_view->indexAt(help->pos());
    // A tip of the window's own goes first.
    if (!index.isValid() || !index.data(Qt::ToolTipRole).isNull())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = m_view->visualRect(index);
    // The margins a style leaves on each side of a cell's text.
    const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    if (text.isEmpty() || m_view->fontMetrics().horizontalAdvance(text) + margins <= cell.width())
        return false;
    QToolTip::showText(help->globalPos(), text, m_view->viewport(), cell);
    return true;
}
