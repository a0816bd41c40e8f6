#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

#include <optional>

class QSqlQuery;

// A new job or estimate for a stock item: whether earlier ones exist for the item's part, the list
// of them the user picks from, and the copy of the one picked. No widgets: the inventory window's
// create dialog calls these and says what they answer.

// Which of the two record kinds: the job (Job, JobOper, JobOperNote, JobMiscCost, the job window)
// or the estimate (Estimate, EstOper, EstOperNote, EstMiscCost, the estimate window).
enum class CreateKind { Job, Estimate };

// The part an item stands for: its part number and its description.
struct ItemPart {
    QString partNo;
    QString description;
};

// The item's part as stored. nullopt when the item is gone (*error empty) or the read failed
// (*error says why).
std::optional<ItemPart> ReadItemPart(const QSqlDatabase &db, qint64 itemId, QString *error = nullptr);

// Whether any job (estimate) has the item's part number or its description, whatever its
// customer. nullopt when the read failed.
std::optional<bool> EarlierRecordsExist(const QSqlDatabase &db, CreateKind kind, const ItemPart &part,
                                        QString *error = nullptr);

// One column of the list of earlier records: the query's field, its header, and its share of the
// width (0 for the customer column, which takes what the others leave).
struct EarlierColumn {
    QString field;
    QString header;
    double share = 0;
};
QList<EarlierColumn> EarlierColumns(CreateKind kind);
// The field of the list query that holds each row's number (it is also listed as a column).
QString EarlierKeyField();

// Runs the list of earlier records: the jobs (estimates) of a listed customer whose part number
// equals the item's or whose description equals the item's, with the fields of EarlierColumns and
// the number again under EarlierKeyField. False, with *error, when the read failed.
bool SelectEarlierRecords(QSqlQuery &query, const QSqlDatabase &db, CreateKind kind, const ItemPart &part,
                          QString *error = nullptr);

// What a copy did.
struct CopyOutcome {
    enum Status {
        Done,    // number is the new job (estimate)
        Missing, // the selected record is gone; nothing was written
        Refused, // the record cannot be saved as it stands (message says why); nothing was written
        Failed   // the database failed (message says why); nothing was written
    } status = Failed;
    QString message;
    qint64 number = 0;
    bool done() const { return status == Done; }
};

// A new job copied from job `jobNo`, in one write transaction: its header (customer, PO, part,
// description, material, notes, quantity, rates and prices, assembly parent, schedule view) with
// `today` as date in and due date; its operations in order with their estimated hours, no hours
// logged and no status; each operation's note on the new operation; its fixed-cost lines; then the
// roll-up of the new job, whose cost counts none of the old job's logged hours. Written through the
// job window's own save, so each new row's key is the one its insert produced.
CopyOutcome CopyJob(const QSqlDatabase &db, qint64 jobNo, const QDate &today);

// A new estimate copied from estimate `estNo`, in one write transaction: every header value (its
// customer, RFQ and PO numbers, price breaks, notes, assembly parent) with `today` as its date, its
// operations with their hours and notes, and its fixed-cost lines.
CopyOutcome CopyEstimate(const QSqlDatabase &db, qint64 estNo, const QDate &today);

// The message of a copy whose source went meanwhile.
QString CopySourceMissingMessage(CreateKind kind, qint64 number);
