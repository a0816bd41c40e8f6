#pragma once

#include "CribRules.h"

#include <QList>
#include <QObject>

namespace Crib {

// The search the find window runs: the crib search over the program's database, handing each hit
// to the window and telling it (ChangeList) after each one. Searching is the search's stop flag.
class clsTools : public QObject {
    Q_OBJECT
public:
    explicit clsTools(QObject *parent = nullptr);

    // Runs the search of the mode for the text as typed (a pattern of the find syntax, bound as a
    // value). Each hit goes to addRow, the column set changes through columns; after every fifth hit
    // pending window events run, so Stop and Close can clear Searching. False, with the reason in
    // *error, when a statement failed.
    bool Find(const QString &text, const QString &mode, const CribSearch::RowCallback &addRow,
              const CribSearch::ColumnsCallback &columns, QString *error);

    bool searching() const { return m_search.Searching; }
    void stop() { m_search.Searching = false; }

signals:
    void ChangeList();

private:
    CribSearch m_search;
};

} // namespace Crib
