#pragma once

#include "DataChanges.h"

#include <QObject>
#include <QStringList>

// Notes every change announced at a commit while it lives, as "Table kind key,key" lines (kind
// added, changed or removed; no keys for any row), in the order they went out.
class ChangeRecorder {
public:
    ChangeRecorder() {
        m_connection = QObject::connect(&DataChangeNotices::instance(), &DataChangeNotices::committed,
                                        [this](const DataChangeList &changes) {
                                            ++commits;
                                            all += changes;
                                            for (const DataChange &change : changes)
                                                lines << lineOf(change);
                                        });
    }
    ~ChangeRecorder() { QObject::disconnect(m_connection); }
    ChangeRecorder(const ChangeRecorder &) = delete;
    ChangeRecorder &operator=(const ChangeRecorder &) = delete;

    void clear() {
        commits = 0;
        all.clear();
        lines.clear();
    }

    // The rows of the table announced with that kind, in the order they went out.
    QList<qint64> keys(const QString &table, DataChange::Kind kind = DataChange::Kind::Changed) const {
        QList<qint64> found;
        for (const DataChange &change : all)
            if (change.kind == kind && change.touches(table))
                found += change.keys;
        return found;
    }

    static QString lineOf(const DataChange &change) {
        const char *kind = change.kind == DataChange::Kind::Added     ? "added"
                           : change.kind == DataChange::Kind::Removed ? "removed"
                                                                      : "changed";
        QStringList keys;
        for (const qint64 key : change.keys)
            keys << QString::number(key);
        return QStringLiteral("%1 %2 %3").arg(change.table, QLatin1String(kind), keys.join(u',')).trimmed();
    }

    int commits = 0; // how many notices went out
    DataChangeList all;
    QStringList lines;

private:
    QMetaObject::Connection m_connection;
};
