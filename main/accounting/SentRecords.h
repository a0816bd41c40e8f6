#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// The records of the lines the accounting package confirmed, one purchase order at a time: the
// invoice lines of a customer's order (SentInvoice) and the bill lines of one of our purchase
// orders (SentAP). They are a history: a send reads them to ask before lines go a second time
// (PendingSends.h), and deleting one takes nothing back from the package.

enum class SentRecordKind {
    Invoice,  // SentInvoice: POID is the customer's order number, compared as text
    Payables, // SentAP: POID is our purchase-order number, a number
};

// One column of a record list: the table's field and its heading.
struct SentRecordColumn {
    QString field;
    QString caption;
};

// The columns of the list in order; the first is the key (ID), which the list hides and a delete
// goes by.
QList<SentRecordColumn> SentRecordColumns(SentRecordKind kind);

// The table the kind's records are kept in.
QString SentRecordTable(SentRecordKind kind);

// The statement that lists the records of one purchase order, with the columns' fields in order
// and one value to bind (SentRecordOrder), oldest record first.
QString SentRecordsSql(SentRecordKind kind);

// The value that selects the purchase order the opener's PO text names: the text itself for
// invoices; for payables the whole number it reads as, or Null when it reads as none, which equals
// no row, so such a text lists nothing.
QVariant SentRecordOrder(SentRecordKind kind, const QString &poText);

// Runs the list's statement on db for the PO text; the query is left before its first row. False,
// with the reason in *error, when the database failed.
bool ReadSentRecords(QSqlQuery &query, const QSqlDatabase &db, SentRecordKind kind, const QString &poText,
                     QString *error = nullptr);

// The list frame's caption for a count of records: "3 Records sent to Quickbooks", "1 Record sent
// to Quickbooks", "0 Records sent to Quickbooks".
QString SentRecordsCaption(int count);

struct SentRecordsDeleted {
    bool ok = false;
    int removed = 0; // rows deleted here; one another workstation deleted first is not counted
    QString error;   // when not ok: the database's reason
};

// Deletes the records of those IDs, all in one transaction: on a failure none is deleted. An ID
// whose row another workstation deleted meanwhile removes nothing and is no failure.
SentRecordsDeleted DeleteSentRecords(const QSqlDatabase &db, SentRecordKind kind, const QList<qint64> &ids);
