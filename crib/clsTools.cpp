#include "clsTools.h"

#include "CribGlobals.h"
#include "ProgressPacer.h"

#include <QCoreApplication>

namespace Crib {

clsTools::clsTools(QObject *parent) : QObject(parent), m_search(gDatabase) {}

bool clsTools::Find(const QString &text, const QString &mode, const CribSearch::RowCallback &addRow,
                    const CribSearch::ColumnsCallback &columns, QString *error) {
    // The window's Stop button and its paint get their turn as the hits come, at most once an
    // interval rather than every few hits.
    ProgressPacer pacer;
    return m_search.Find(
        text, mode,
        [&](const FoundRow &row) {
            addRow(row);
            emit ChangeList();
            if (m_search.Searching && pacer.due())
                QCoreApplication::processEvents();
        },
        columns, error);
}

} // namespace Crib
