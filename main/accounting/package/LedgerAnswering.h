#pragma once

// The local accounting package's company file answering requests, shared by the files that answer
// each kind: the name lists and items (LedgerNames.cpp), invoices and bills (LedgerTransactions.cpp),
// and the statuses, values and look-ups every answer uses (LedgerRequests.cpp). Nothing outside the
// package includes this.
#include "LedgerRequests.h"
#include "Money.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace LedgerAnswering {

// Statuses
RequestAnswer errorAnswer(const QString &code, const QString &message);
RequestAnswer missing(const QString &element);
RequestAnswer noNumber(const QString &element);
RequestAnswer noDate(const QString &element);
RequestAnswer nameInUse(const QString &name);
RequestAnswer invalidReference(const QString &list, const QString &name);
RequestAnswer noLines(const QString &what);
RequestAnswer foundNothing();

// Values
bool isDecimal(const QString &text);
std::optional<Money> readMoney(const QString &text);
QDate readDate(const QString &text);
QString dateText(const QDate &date);
QString decimalText(const Money &value);
QString quantityText(const Money &value);
std::optional<bool> readFlag(const QString &text);
QString flagText(const QVariant &value);
QString listId(const QString &list, qint64 id);
QString textOf(const QSqlRecord &row, const QString &column);
QVariant orNull(const QString &text);
QVariant orNull(const std::optional<Money> &value);

// The name lists
enum class FieldKind { Text, Date, Whole };

struct ListField {
    QString path;   // below the add and Ret elements: "Phone", "BillAddress/City"
    QString column; // in the list's table
    FieldKind kind = FieldKind::Text;
};

struct NameList {
    QString prefix; // of the request and Ret names: CustomerAddRq, CustomerRet
    QString table;
    QString label;             // in an invalid reference: "customer"
    bool hierarchical = false; // FullName, ParentRef and Sublevel (customers and their jobs)
    bool termsRef = false;
    QList<ListField> fields; // in the Ret's order
};

const QList<NameList> &nameLists();
QString nameColumn(const NameList &list);
QString aggregateOf(const QString &path);
QString leafOf(const QString &path);

// Invoices and bills

// What an invoice and a bill call their parts.
struct TransactionNames {
    QString add;         // InvoiceAdd, BillAdd
    QString party;       // CustomerRef, VendorRef
    QString lineAdd;     // InvoiceLineAdd, ItemLineAdd
    QString lineRet;     // InvoiceLineRet, ItemLineRet
    QString lineTable;   // InvoiceLine, BillLine
    QString price;       // Rate, Cost
    QString table;       // Invoice, Bill
    QString partyTable;  // Customer, Vendor
    QString partyColumn; // the party's unique name there: FullName, Name
};

const TransactionNames &invoiceNames();
const TransactionNames &billNames();

class Ledger {
public:
    Ledger(const QSqlDatabase &db, QString *error) : m_db(db), m_error(error) {}

    std::optional<RequestAnswer> answer(const XmlElement &request);

private:
    std::optional<RequestAnswer> addName(const NameList &list, const XmlElement &request);
    std::optional<RequestAnswer> queryNames(const NameList &list, const XmlElement &request);
    std::optional<RequestAnswer> queryItems(const XmlElement &request);
    std::optional<RequestAnswer> addInvoice(const XmlElement &request);
    std::optional<RequestAnswer> addBill(const XmlElement &request);
    // InvoiceQueryRq and BillQueryRq: by TxnID, by RefNumber, or by the day and party filters.
    std::optional<RequestAnswer> queryTransactions(const TransactionNames &names, const XmlElement &request);

    std::optional<XmlElement> nameRet(const NameList &list, qint64 id);
    std::optional<XmlElement> itemRet(qint64 id);
    // A transaction as the company file holds it, the same for its add and for a query; its
    // lines only with withLines (IncludeLineItems).
    std::optional<XmlElement> invoiceRet(qint64 id, bool withLines);
    std::optional<XmlElement> billRet(qint64 id, bool withLines);
    bool addLineRets(XmlElement &ret, const TransactionNames &names, qint64 id);
    // A company file made before memos were kept gets the column on its first use.
    bool ensureMemo(const QString &table);

    // The rows' IDs of a query; nullopt when it failed.
    std::optional<QList<qint64>> ids(const QString &sql, const QVariantList &values);
    std::optional<QSqlRecord> row(const QString &sql, const QVariantList &values);
    // The ID of the row whose name column equals name (any case); 0 when there is none.
    std::optional<qint64> idByName(const QString &table, const QString &column, const QString &name);
    std::optional<QString> nameById(const QString &table, const QString &column, const QVariant &id);
    std::optional<qint64> insert(const QString &sql, const QVariantList &values);
    // The ID of the row of table whose column equals a name sent as a reference (any case), in *id;
    // null when no name is sent. No row of that name is an invalid reference to the list, which
    // is called by its table's name in lower case.
    std::optional<RequestAnswer> reference(const QString &table, const QString &column, const QString &name,
                                           QVariant *id);

    // The list-query filters every query takes: FullName (any number) and ActiveStatus.
    std::optional<RequestAnswer> filter(const XmlElement &request, const QString &column, QString *where,
                                        QVariantList *values);
    // A query's answer: the Ret of each ID the statement finds, in its order, or that it found
    // nothing.
    std::optional<RequestAnswer> answerFound(const QString &sql, const QVariantList &values,
                                             const std::function<std::optional<XmlElement>(qint64)> &retOf);

    QSqlDatabase m_db;
    QString *m_error;
    // The tables known to have their Memo column, so an answer of many transactions asks once.
    QSet<QString> m_withMemo;
};

} // namespace LedgerAnswering
