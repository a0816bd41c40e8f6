#pragma once

#include <QObject>
#include <QString>

// The announcement that a lookup table (states, countries, terms, vendors...) changed. The rules
// that write those tables sit below every window and announce it here; the office program's window
// registry passes each announcement on (WindowRegistry::lookupChanged) to the open windows that
// show the table's entries, and they reload them. Nobody listening is fine: no window shows them.
class LookupChanges : public QObject {
    Q_OBJECT
public:
    static LookupChanges &instance();

    void announce(const QString &table) { emit changed(table); }

signals:
    void changed(const QString &table);

private:
    LookupChanges() = default;
};
