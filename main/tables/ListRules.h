#pragma once

#include "ListMember.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What a check, save, load or delete of a lookup list came to.
struct ListOutcome {
    enum Status {
        Done,     // checked, saved, loaded or deleted
        Refused,  // blank, duplicate, unreadable or in use: message (may be empty: nothing to say)
        NotFound, // the row has gone meanwhile: message
        Failed,   // the database failed: message, nothing was written
    };
    Status status = Done;
    QString message;
    QString title;  // empty: the dialog's caption
    QString focus;  // the box a refused entry sends the focus to
    qint64 key = 0; // the row written (a new row's key after an insert)

    bool ok() const { return status == Done; }
};

// A row of a list: its key and the values of the member's columns, in order.
struct ListRow {
    qint64 key = 0;
    QVariantList values;
};

// The rules of one lookup list on a connection: reading its rows, checking and saving an entry as
// the dialog has it (one text for each field, in field order), in-use tests and deletes. Each
// duplicate test runs in the transaction of its write and each in-use test in that of its delete,
// so another workstation can never slip a duplicate or a use in between. A change of states,
// countries or terms is announced to the open windows once it is committed.
class ListRules {
public:
    explicit ListRules(ListKind kind);
    ListRules(ListKind kind, QSqlDatabase db);

    const ListMember &member() const { return m_member; }

    // Every row, ordered as the list reads them; nullopt and *error when the read fails.
    std::optional<QList<ListRow>> rows(QString *error = nullptr) const;

    // The stored values of a row, one for each field in order (Null where the row has none).
    // NotFound carries the key followed by the member's not-found text.
    ListOutcome LoadEntry(qint64 key, QVariantList *values) const;

    // The tests an entry must pass, in order: the blank tests, a readable amount, then the
    // duplicate tests (rows other than `key` in Edit mode). Refused with the message and the box
    // the focus goes to.
    ListOutcome CheckEntry(const QStringList &entry, bool edit, qint64 key) const;

    // Checks the entry and, when it passes, inserts it (New) or updates the row of `key` (Edit)
    // in one transaction. NotFound when the edited row has gone meanwhile.
    ListOutcome SaveEntry(const QStringList &entry, bool edit, qint64 key) const;

    // The refusal shown when the user asks to edit or delete the row shown with that text (the
    // built-in line item types, compared in exact case); empty when allowed.
    QString editRefusal(const QString &shownText) const;
    QString deleteRefusal(const QString &shownText) const;

    // The first table whose rows use the row of `key`, in the member's order; empty when none
    // does or the member has no such test. nullopt and *error when the read fails.
    std::optional<QString> InUseTable(qint64 key, QString *error = nullptr) const;
    bool IsItemInUse(qint64 key) const;

    // Deletes the row of `key` unless it is in use (tested in the same transaction): Refused with
    // the in-use message; a row that has gone already is Done.
    ListOutcome DeleteEntry(qint64 key) const;

    // True for the texts of the four built-in line item types in exactly their case.
    static bool isBuiltInLineItem(const QString &text);

private:
    ListOutcome fail(const QString &error) const;
    std::optional<QString> inUseTable(qint64 key, QString *error) const;

    const ListMember &m_member;
    QSqlDatabase m_db;
};

// Tells the open windows that the states ("States") or countries ("Country") changed, so their
// address lookups read the list again; windows that are not open are left alone.
void RefreshAddressLookups(const QString &table);
// The same for the payment terms.
void RefreshTermLookups();
