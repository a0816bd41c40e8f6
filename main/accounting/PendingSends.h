#pragma once

#include "NameExchange.h"
#include "QbxmlExchange.h"
#include "SentRecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An invoice or a bill is written down in the shop database (PendingSend) before its request goes
// to the accounting package, under a key the request carries as its memo, so that a send cut off
// between the package's commit and our record of it is never lost: the answer turns the pending
// send into its SentInvoice or SentAP rows in one transaction, and a pending send still there when
// its window next opens is settled by asking the package for a transaction of that memo. Also
// here: which of the lines about to go were sent before, and the question that names them.

// One line as it goes and as it is recorded.
struct RecordedLine {
    QString invoiceNo; // invoices: the RefNumber the package gave; empty for bills
    QString description;
    std::optional<double> quantity;
};

struct PendingSend {
    SentRecordKind kind = SentRecordKind::Invoice;
    QString key;        // the memo of the request; made by RecordPendingSend
    QString po;         // the POID its records will have, as text
    qint64 partyId = 0; // the CustID or VendID
    QString party;      // the company, for the boxes
    QDate txnDate;      // the day the package dates the transaction by
    QDateTime began;
    QList<RecordedLine> lines;
};

// The memo of a request: "Tavex" and a key of its own.
QString NewSendKey();

// Writes the send down, every line in one transaction, with a new key in send->key and the time it
// began. False, with the reason, when the database failed: then nothing may be sent.
bool RecordPendingSend(const QSqlDatabase &db, PendingSend *send, QString *error);

// Forgets a send the package never received or refused as a whole.
bool DropPendingSend(const QSqlDatabase &db, const QString &key, QString *error);

// One send's pending row while it runs: dropped when the scope ends, unless kept, that is left
// for the settle (the package may hold the transaction) or already turned into its record.
class PendingSendScope {
public:
    explicit PendingSendScope(const QSqlDatabase &db) : m_db(db) {}
    ~PendingSendScope();
    PendingSendScope(const PendingSendScope &) = delete;
    PendingSendScope &operator=(const PendingSendScope &) = delete;

    // Writes the send down (RecordPendingSend); its key is key() from then on.
    bool begin(PendingSend *send, QString *error);
    const QString &key() const { return m_key; }
    void keep() { m_kept = true; }

private:
    QSqlDatabase m_db;
    QString m_key;
    bool m_kept = false;
};

// The sends of one kind still pending, oldest first; nullopt, with *error, when the database failed.
std::optional<QList<PendingSend>> PendingSends(const QSqlDatabase &db, SentRecordKind kind, QString *error);

// Records the lines the package confirmed as SentInvoice or SentAP rows of the purchase order,
// sent that day, and deletes the pending send of that key, in one transaction. With whilePending
// nothing is written unless the pending send was still there (a settle that another workstation
// has done first). The rows written, or nullopt with *error; on a failure nothing stays.
std::optional<int> RecordSentLines(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                   const QList<RecordedLine> &lines, const QDate &day, const QString &key,
                                   bool whilePending, QString *error);

// ----- A second send -----

struct EarlierSend {
    QString description;
    QString invoiceNo; // empty for bills
    QDate sentDate;
};

// The records of the purchase order whose description is one of those, oldest first.
std::optional<QList<EarlierSend>> EarlierSends(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                               const QStringList &descriptions, QString *error);

// The one question before lines already sent go again, each named with what it went on and when
// (Yes sends them again, No leaves them out).
ExchangeMessage SentBeforeQuestion(SentRecordKind kind, const QList<EarlierSend> &earlier);

// Asks through ask about those of the lines that the order's records hold already: the
// descriptions to leave out (empty when every line goes, after Yes or with none sent before);
// nullopt when the records could not be read (said through ask), and nothing is to go.
std::optional<QStringList> AskSendAgain(const QSqlDatabase &db, SentRecordKind kind, const QString &po,
                                        const QList<RecordedLine> &lines, const ExchangeAsker &ask);

// ----- Settling -----

// The lines of one transaction in a query answer (an InvoiceRet or a BillRet), as its add's answer
// is recorded.
using RetLines = std::function<QList<RecordedLine>(const XmlElement &ret)>;

// What the settle found, for its one box.
struct SettleReport {
    QStringList recorded;  // in the package: recorded as sent
    QStringList dropped;   // not in the package: forgotten
    QStringList unchecked; // the package could not be asked or its answer read: left for next time
    QString failure;       // why, for the unchecked

    bool isEmpty() const { return recorded.isEmpty() && dropped.isEmpty() && unchecked.isEmpty(); }
};

// Asks the package, for each pending send of the kind, for its transactions of that day (a query
// request of its own, lines included) and looks for the send's memo among them: found, its lines are
// recorded as sent (once); not found, the send is dropped. Nothing of the requests or answers is
// kept. The report says what became of each.
SettleReport SettlePendingSends(const QSqlDatabase &db, QbxmlExchange &exchange, SentRecordKind kind,
                                const RetLines &retLines);

// The box that tells what a settle did; empty when there was nothing to settle.
ExchangeMessage SettleMessage(SentRecordKind kind, const SettleReport &report);
