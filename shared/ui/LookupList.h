#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QComboBox;
class QListView;

// Fills a combo box or a list (QListWidget or QListView) with the entries of a look-up query
// and keeps them current. The query's first field is the entry's key, its second the text
// shown (a query of one field shows the key), and any further fields are the entry's bound
// values, read by their field names. The key is also each entry's Qt::UserRole data, so
// FindListIndex finds entries by key.
//
// When WindowRegistry announces a change of one of the look-up's tables, the entries are read
// again and the selection stays on the same key, wherever that entry now stands and whatever
// it is now called. When the key is gone, the "none" entry is selected if there is one,
// otherwise nothing. Keys compare as numbers, or as text without regard to case.
//
// The look-up belongs to the widget it fills. A plain QListView gets a model of the look-up's
// own; a combo box and a QListWidget keep theirs. Entries keep the query's order.
class LookupList : public QObject {
    Q_OBJECT
public:
    // The tables a look-up reads and its query.
    struct Source {
        QStringList tables;
        QString sql;
        QString emptyGuidance; // see setEmptyGuidance
    };

    // The look-ups that several windows show, each query written once here: "Country" (code,
    // country), "States" (code, description, by description), "StatesByCode" (the same by code),
    // "Customer" (CustID, company), "Vendor" (VendID, company) and "Terms" (description). An
    // unknown name gives an empty source, whose reload fails.
    static Source source(const QString &name);

    // Nothing is read until reload().
    LookupList(QComboBox *box, const QStringList &tables, const QString &sql,
               const QVariantList &values = {});
    LookupList(QListView *list, const QStringList &tables, const QString &sql,
               const QVariantList &values = {});
    LookupList(QComboBox *box, const Source &source);

    // A first entry with a null key, shown with `text` (often empty), or none.
    void setNoneEntry(bool shown, const QString &text = QString());
    // A new query (and bound values) for the next reload, e.g. when the look-up depends on
    // another field of the record.
    void setQuery(const QString &sql, const QVariantList &values = {});
    QStringList tables() const { return m_tables; }

    // Reads the entries on the program's main connection. False when the query fails; the
    // entries shown stay as they were and lastError() tells why, in the system's words
    // (DatabaseErrorText).
    bool reload();
    QString lastError() const { return m_error; }

    int count() const; // entries, the none entry included

    // What a user of a fresh database is told where the list is still empty: that it is, and where
    // it is filled (SetupGuidance.h). emptyGuidance() gives it only once a reload found no entry.
    void setEmptyGuidance(const QString &text) { m_emptyGuidance = text; }
    QString emptyGuidance() const;
    // The selected entry's key; null for the none entry or when nothing is selected.
    QVariant currentKey() const;
    QString currentText() const;
    // A bound value of the selected entry by field name (without regard to case).
    QVariant currentValue(const QString &field) const;
    // Selects the entry of that key; when there is none, the none entry or nothing, and false.
    bool setCurrentKey(const QVariant &key);
    // The row of the entry holding that key, -1 when none.
    int rowOfKey(const QVariant &key) const;

    // A code a record holds (a state, a country, terms), shown in a combo box: its entry when the
    // list has one. A code the list lacks (its entry deleted since) shows as the none entry, or
    // nothing, and is kept, so the record is written back with it unless the user chooses in the
    // box. An empty code chooses the none entry. False when the list lacks the code.
    bool showStoredCode(const QString &code);
    // The chosen entry's key as text; with none chosen, the code showStoredCode kept (a null string
    // when it kept none).
    QString storedCode() const;

    static bool sameKey(const QVariant &a, const QVariant &b);

signals:
    // The selected key changed, by the user, by setCurrentKey, or because a reload lost it.
    void currentKeyChanged(const QVariant &key);

private:
    struct Entry {
        QVariant key;
        QString text;
        QVariantList values;
    };

    LookupList(QWidget *widget, const QStringList &tables, const QString &sql, const QVariantList &values);
    void fill(const QList<Entry> &entries);
    int currentRow() const;
    void selectRow(int row);
    void userMoved();
    void tableChanged(const QString &table);

    QPointer<QComboBox> m_box;
    QPointer<QListView> m_list;
    QAbstractItemModel *m_model = nullptr;
    QStringList m_tables;
    QString m_sql;
    QVariantList m_values;
    bool m_noneShown = false;
    QString m_noneText;
    QStringList m_fields;
    QList<Entry> m_entries; // as shown, the none entry first when there is one
    QVariant m_lastKey;
    QString m_unlistedCode; // kept by showStoredCode until the user chooses in the box
    bool m_reloading = false;
    bool m_read = false; // a reload succeeded
    QString m_emptyGuidance;
    QString m_error;
};
