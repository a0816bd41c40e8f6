#include "ColumnShares.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// Lives as a child of the list and watches its viewport's size.
class ColumnSharer : public QObject {
public:
    ColumnSharer(QTableView *list, const QList<double> &shares)
        : QObject(list), m_list(list), m_viewport(list->viewport()), m_shares(shares) {
        for (int column = 0; column < m_shares.size(); ++column)
            if (m_shares.at(column) <= 0 && !m_list->isColumnHidden(column)) {
                m_list->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
                break;
            }
        m_viewport->installEventFilter(this);
        share();
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        // Only the pointer is compared: the list may be going meanwhile.
        if (watched == m_viewport && event->type() == QEvent::Resize)
            share();
        return QObject::eventFilter(watched, event);
    }

private:
    void share() {
        // The viewport already leaves out the row headers and a vertical scroll bar.
        const int width = m_list->viewport()->width();
        const int columns = std::min(int(m_shares.size()), m_list->horizontalHeader()->count());
        for (int column = 0; column < columns; ++column) {
            if (m_list->isColumnHidden(column) || m_shares.at(column) <= 0)
                continue;
            m_list->setColumnWidth(column, int(width * m_shares.at(column)));
        }
    }

    QTableView *m_list;
    QObject *m_viewport;
    QList<double> m_shares;
};

} // namespace

void ShareColumnWidths(QTableView *list, const QList<double> &shares) {
    new ColumnSharer(list, shares);
}
