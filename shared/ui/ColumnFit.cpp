#include "ColumnFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>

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
    const int values =
        m_view->model() && m_view->model()->rowCount() > 0 ? m_view->sizeHintForColumn(column) : 0;
    const int needed = std::max(caption, std::min(values, kMaxTextWidth));
    m_needed[column] = needed;
    return needed;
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
