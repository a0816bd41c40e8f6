#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QLabel;
class QToolButton;

// The "Move" bar of a record window: first, previous, next and last record of one table in the
// order of its key. It keeps only the key of the record it stands on and reads every row fresh
// from the program's main connection, so rows other workstations add or delete meanwhile are
// found or passed over, and it never stands on a row that is gone. A move that finds no row (the
// previous of the first, the next of the last, a key deleted meanwhile) leaves it where it was.
//
// Its buttons are named cmdFirst, cmdPrevious, cmdNext and cmdLast.
// Stands on a plain QWidget: a bar inside a RecordWindow, not a window of its own.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigator(QWidget *parent = nullptr);

    // The table and its whole-number key column (names as the structure spells them), and an
    // optional condition in SQL (with "?" placeholders for `values`) that limits the rows.
    void setSource(const QString &table, const QString &keyColumn, const QString &condition = QString(),
                   const QVariantList &values = {});
    // The order of the moves: the key unless set. `orderBy` is an ORDER BY list of the table's
    // columns ("LastName, FirstName"); the key breaks ties. Empty goes back to the key's order.
    void setOrder(const QString &orderBy);
    QString table() const { return m_table; }
    QString keyColumn() const { return m_keyColumn; }

    // The text between the buttons ("Move").
    void setCaption(const QString &caption);
    QString caption() const;

    // The key of the row it stands on, 0 when it stands on none.
    qint64 currentKey() const { return m_key; }
    // The row it stands on as last read; empty when it stands on none.
    QSqlRecord record() const { return m_record; }

    // Each move reads the row and, when it found one, stands on it and emits moved(); false when
    // there was no row to go to (or the query failed; lastError() tells).
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    // The row of that key.
    bool moveTo(qint64 key);
    // Reads the row it stands on again; when that row is gone, the next one after its key, else
    // the one before, else none (then it emits cleared()). When the read fails it stays where it
    // was (false, lastError() tells).
    bool refresh();
    // Stands on no row, as on an empty table; emits cleared().
    void clear();

    // Asked of the database, not of the bar: whether the table has a row of that key, and
    // whether it has any row at all (within the condition).
    bool exists(qint64 key) const;
    bool isEmpty() const;

    QString lastError() const { return m_error; }

signals:
    // A move read the row it now stands on.
    void moved(const QSqlRecord &record);
    // It no longer stands on any row.
    void cleared();

private:
    // Reads the first row of "key <op> ?" in the given order; stands on it when found.
    bool move(const QString &keyTest, qint64 key, bool descending);
    QString where(const QString &keyTest) const;
    // Under an order of its own: the row `step` places from the one it stands on (first or last
    // when it stands on none).
    bool moveInOrder(int step);

    QString m_table;
    QString m_keyColumn;
    QString m_condition;
    QVariantList m_values;
    QString m_order;
    qint64 m_key = 0;
    QSqlRecord m_record;
    QString m_error;
    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_caption = nullptr;
};
