#pragma once

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

// What a write changed: the rows of one table, added, changed or removed. A write rule says what
// it wrote through AnnounceChange inside its transaction; once the outermost transaction of the
// connection has committed, DataChangeNotices passes every change of it on at once (the office
// program's window registry hands them to the open windows as WindowRegistry::dataChanged), and
// each window or model refreshes what it shows of those rows. A transaction rolled back, wholly or
// a savepoint of it, announces nothing of what it undid.
struct DataChange {
    enum class Kind { Added, Changed, Removed };

    QString table;     // as the structure names it
    QList<qint64> keys; // the rows' keys; none means any row of the table may have changed
    Kind kind = Kind::Changed;

    // Names the table (without regard to case).
    bool touches(const QString &otherTable) const;
    // Names the table, and that row of it or any row.
    bool touches(const QString &otherTable, qint64 key) const;
};

using DataChangeList = QList<DataChange>;

// True when any change of the list names the table (and, for the second, that row or any row).
bool Touches(const DataChangeList &changes, const QString &table);
bool Touches(const DataChangeList &changes, const QString &table, qint64 key);
// The keys the list names for the table, each once (empty also when a change names any row:
// AnyRowOf tells the two apart).
QList<qint64> KeysOf(const DataChangeList &changes, const QString &table);
bool AnyRowOf(const DataChangeList &changes, const QString &table);

// Says what the write changed. Inside a transaction of the connection it waits for the outermost
// one to commit (a rollback of the level it was said in forgets it); outside any, the write has
// already committed by itself, and it goes out at once.
void AnnounceChange(const QSqlDatabase &db, const DataChange &change);
void AnnounceChange(const QSqlDatabase &db, const QString &table, qint64 key,
                    DataChange::Kind kind = DataChange::Kind::Changed);

// Where the committed changes go out: one for the program. Nobody listening is fine.
class DataChangeNotices : public QObject {
    Q_OBJECT
public:
    static DataChangeNotices &instance();

    void announce(const DataChangeList &changes);

signals:
    void committed(const DataChangeList &changes);

private:
    DataChangeNotices() = default;
};
