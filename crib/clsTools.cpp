#include "clsTools.h"

#include "CribGlobals.h"

#include <QCoreApplication>

namespace Crib {

clsTools::clsTools(QObject *parent) : QObject(parent), m_search(gDatabase()) {}

bool clsTools::Find(const QString &text, const QString &mode, const CribSearch::RowCallback &addRow,
                    const CribSearch::ColumnsCallback &columns, QString *error) {
    int hits = 0;
    return m_search.Find(
        text, mode,
        [&](const FoundRow &row) {
            addRow(row);
            emit ChangeList();
            if (m_search.Searching && ++hits % 5 == 0)
                QCoreApplication::processEvents();
        },
        columns, error);
}

} // namespace Crib
