// The company file's invoices and bills: their adds, with their lines checked as sent, and their
// queries.
#include "LedgerAnswering.h"

#include "Dialect.h"
#include "Statements.h"

#include <QSqlQuery>

namespace LedgerAnswering {

const TransactionNames &invoiceNames() {
    static const TransactionNames names{
        QStringLiteral("InvoiceAdd"),     QStringLiteral("CustomerRef"), QStringLiteral("InvoiceLineAdd"),
        QStringLiteral("InvoiceLineRet"), QStringLiteral("InvoiceLine"), QStringLiteral("Rate"),
        QStringLiteral("Invoice"),        QStringLiteral("Customer"),    QStringLiteral("FullName")};
    return names;
}

const TransactionNames &billNames() {
    static const TransactionNames names{
        QStringLiteral("BillAdd"),     QStringLiteral("VendorRef"), QStringLiteral("ItemLineAdd"),
        QStringLiteral("ItemLineRet"), QStringLiteral("BillLine"),  QStringLiteral("Cost"),
        QStringLiteral("Bill"),        QStringLiteral("Vendor"),    QStringLiteral("Name")};
    return names;
}

namespace {
// One line as sent, read and checked.
struct SentLine {
    QString item;
    QString description;
    std::optional<Money> quantity;
    std::optional<Money> price;   // Rate or Cost
    std::optional<Money> percent; // RatePercent
};

// A transaction as sent, read and checked.
struct SentTransaction {
    const XmlElement *add = nullptr;
    QString party; // the customer's or the vendor's full name
    QDate txnDate;
    QDate dueDate;
    QList<SentLine> lines;
};

// Reads the lines of a transaction: each child named lineName; price is Rate or Cost. A number
// that is none gives the 3020 answer.
std::optional<RequestAnswer> readLines(const XmlElement &add, const QString &lineName,
                                       const QString &priceName, QList<SentLine> *lines) {
    for (const XmlElement &child : add.children) {
        if (child.name != lineName)
            continue;
        SentLine line;
        line.item = child.textAt(u"ItemRef/FullName");
        line.description = child.textAt(u"Desc");
        const auto number = [&child](const QString &name, std::optional<Money> *out) {
            bool present = false;
            const QString text = child.textAt(name, &present);
            if (!present)
                return true;
            *out = readMoney(text.trimmed());
            return out->has_value();
        };
        if (!number(QStringLiteral("Quantity"), &line.quantity))
            return noNumber(QStringLiteral("Quantity"));
        if (!number(priceName, &line.price))
            return noNumber(priceName);
        if (priceName == QLatin1String("Rate") && !number(QStringLiteral("RatePercent"), &line.percent))
            return noNumber(QStringLiteral("RatePercent"));
        lines->append(line);
    }
    return RequestAnswer();
}

// The transaction's day (today when not sent) and due day (invalid when not sent); a text that is
// no date gives the 3020 answer.
std::optional<RequestAnswer> readDates(const XmlElement &add, QDate *txnDate, QDate *dueDate) {
    bool present = false;
    QString text = add.textAt(u"TxnDate", &present);
    *txnDate = present ? readDate(text) : QDate::currentDate();
    if (!txnDate->isValid())
        return noDate(QStringLiteral("TxnDate"));
    text = add.textAt(u"DueDate", &present);
    *dueDate = present ? readDate(text) : QDate();
    if (present && !dueDate->isValid())
        return noDate(QStringLiteral("DueDate"));
    return RequestAnswer();
}

// Reads a transaction's add element: its party, days and lines. A part that is missing, or a
// number or date that is none, gives the 3020 answer.
std::optional<RequestAnswer> readTransaction(const XmlElement &request, const TransactionNames &names,
                                             SentTransaction *sent) {
    sent->add = request.child(names.add);
    if (!sent->add)
        return missing(names.add);
    sent->party = sent->add->textAt(QString(names.party + QStringLiteral("/FullName")));
    if (sent->party.isEmpty())
        return missing(names.party);
    for (const std::optional<RequestAnswer> &checked :
         {readDates(*sent->add, &sent->txnDate, &sent->dueDate),
          readLines(*sent->add, names.lineAdd, names.price, &sent->lines)})
        if (!checked || checked->isError())
            return checked;
    return RequestAnswer();
}

// A line of the transaction's Ret: the line as sent (its price under the name it came by) with its
// ID and amount.
void addLineRet(XmlElement &ret, const TransactionNames &names, qint64 lineId, const SentLine &sent,
                const Money &amount) {
    XmlElement &line = ret.add(names.lineRet);
    line.add(QStringLiteral("TxnLineID"), listId(names.lineTable, lineId));
    if (!sent.item.isEmpty())
        line.add(QStringLiteral("ItemRef")).add(QStringLiteral("FullName"), sent.item);
    line.addIfAny(QStringLiteral("Desc"), sent.description);
    if (sent.quantity)
        line.add(QStringLiteral("Quantity"), quantityText(*sent.quantity));
    if (sent.price)
        line.add(names.price, decimalText(*sent.price));
    else if (sent.percent)
        line.add(QStringLiteral("RatePercent"), decimalText(*sent.percent));
    line.add(QStringLiteral("Amount"), decimalText(amount));
}
} // namespace

std::optional<RequestAnswer> Ledger::addInvoice(const XmlElement &request) {
    const TransactionNames &names = invoiceNames();
    SentTransaction sent;
    const std::optional<RequestAnswer> checked = readTransaction(request, names, &sent);
    if (!checked || checked->isError())
        return checked;
    const XmlElement *add = sent.add;

    QVariant customerId;
    const std::optional<RequestAnswer> customer =
        reference(QStringLiteral("Customer"), QStringLiteral("FullName"), sent.party, &customerId);
    if (!customer || customer->isError())
        return customer;
    const std::optional<QSqlRecord> party =
        row(QStringLiteral("SELECT TermsID FROM Customer WHERE ID = ?"), {customerId});
    if (!party)
        return std::nullopt;
    QVariant termsId = party->value(0);
    const QString terms = add->textAt(u"TermsRef/FullName");
    if (!terms.isEmpty()) {
        const std::optional<RequestAnswer> sentTerms =
            reference(QStringLiteral("Terms"), QStringLiteral("Name"), terms, &termsId);
        if (!sentTerms || sentTerms->isError())
            return sentTerms;
    }
    struct Priced {
        SentLine sent;
        QVariant itemId;
        Money amount;
    };
    QList<Priced> priced;
    Money subtotal;
    for (const SentLine &line : sent.lines) {
        Priced p{line, QVariant(), Money()};
        const std::optional<RequestAnswer> item =
            reference(QStringLiteral("Item"), QStringLiteral("Name"), line.item, &p.itemId);
        if (!item || item->isError())
            return item;
        std::optional<QSqlRecord> itemRow;
        if (!p.itemId.isNull()) {
            itemRow = row(QStringLiteral("SELECT * FROM Item WHERE ID = ?"), {p.itemId});
            if (!itemRow)
                return std::nullopt;
        }
        const Money quantity = line.quantity.value_or(Money::fromUnits(Money::UnitsPerWhole));
        const auto itemValue = [&itemRow](const char *column) -> std::optional<Money> {
            if (!itemRow || itemRow->value(QLatin1String(column)).isNull())
                return std::nullopt;
            return Money::fromSql(itemRow->value(QLatin1String(column)));
        };
        const auto share = [&subtotal](const Money &percent) {
            return subtotal.multiply(percent.toDouble()).divide(100);
        };
        if (line.price)
            p.amount = line.price->multiply(quantity.toDouble());
        else if (line.percent)
            p.amount = share(*line.percent);
        else if (const std::optional<Money> rate = itemValue("DiscountRate"))
            p.amount = -*rate;
        else if (const std::optional<Money> percent = itemValue("DiscountRatePercent"))
            p.amount = -share(*percent);
        else if (const std::optional<Money> percent = itemValue("PricePercent")) {
            p.sent.percent = percent;
            p.amount = share(*percent);
        } else if (const std::optional<Money> price = itemValue("Price")) {
            p.sent.price = price;
            p.amount = price->multiply(quantity.toDouble());
        }
        p.amount = p.amount.rounded(2);
        subtotal += p.amount;
        priced.append(p);
    }
    if (priced.isEmpty())
        return noLines(QStringLiteral("invoice"));

    if (!sent.dueDate.isValid()) {
        const std::optional<QVariant> days = StatementValue(
            m_db, QStringLiteral("SELECT StdDueDays FROM Terms WHERE ID = ?"), {termsId}, m_error);
        if (!days)
            return std::nullopt;
        sent.dueDate = sent.txnDate.addDays(days->toLongLong());
    }
    QString number = add->textAt(u"RefNumber");
    if (number.isEmpty()) {
        // The next number, counted in the company file: a rolled-back request gives its number back.
        if (!RunStatement(
                m_db,
                QStringLiteral("UPDATE Company SET LastInvoiceNumber = LastInvoiceNumber + 1 WHERE ID = 1"),
                {}, m_error))
            return std::nullopt;
        const std::optional<QVariant> last = StatementValue(
            m_db, QStringLiteral("SELECT LastInvoiceNumber FROM Company WHERE ID = 1"), {}, m_error);
        if (!last)
            return std::nullopt;
        number = QString::number(last->toLongLong());
    }
    if (!ensureMemo(names.table))
        return std::nullopt;
    const std::optional<qint64> invoiceId = insert(
        QStringLiteral(
            "INSERT INTO Invoice (RefNumber, CustomerID, TxnDate, DueDate, PONumber, TermsID, FOB, "
            "Subtotal, Memo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, customerId, dateText(sent.txnDate), dateText(sent.dueDate), orNull(add->textAt(u"PONumber")),
         termsId, orNull(add->textAt(u"FOB")), subtotal.toSql(), orNull(add->textAt(u"Memo"))});
    if (!invoiceId)
        return std::nullopt;
    for (const Priced &p : priced) {
        const std::optional<qint64> lineId = insert(
            QStringLiteral(
                "INSERT INTO InvoiceLine (InvoiceID, ItemID, Description, Quantity, Rate, RatePercent, "
                "Amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {*invoiceId, p.itemId, orNull(p.sent.description), orNull(p.sent.quantity), orNull(p.sent.price),
             orNull(p.sent.percent), p.amount.toSql()});
        if (!lineId)
            return std::nullopt;
    }
    const std::optional<XmlElement> ret = invoiceRet(*invoiceId, true);
    if (!ret)
        return std::nullopt;
    RequestAnswer answer;
    answer.rets.append(*ret);
    return answer;
}

std::optional<RequestAnswer> Ledger::addBill(const XmlElement &request) {
    const TransactionNames &names = billNames();
    SentTransaction sent;
    const std::optional<RequestAnswer> checked = readTransaction(request, names, &sent);
    if (!checked || checked->isError())
        return checked;

    QVariant vendorId;
    const std::optional<RequestAnswer> vendor =
        reference(QStringLiteral("Vendor"), QStringLiteral("Name"), sent.party, &vendorId);
    if (!vendor || vendor->isError())
        return vendor;
    QList<QVariant> itemIds;
    for (const SentLine &line : sent.lines) {
        QVariant itemId;
        const std::optional<RequestAnswer> item =
            reference(QStringLiteral("Item"), QStringLiteral("Name"), line.item, &itemId);
        if (!item || item->isError())
            return item;
        itemIds.append(itemId);
    }
    if (sent.lines.isEmpty())
        return noLines(QStringLiteral("bill"));

    if (!sent.dueDate.isValid()) {
        const std::optional<QVariant> days = StatementValue(
            m_db,
            QStringLiteral(
                "SELECT t.StdDueDays FROM Vendor v JOIN Terms t ON t.ID = v.TermsID WHERE v.ID = ?"),
            {vendorId}, m_error);
        if (!days)
            return std::nullopt;
        sent.dueDate = sent.txnDate.addDays(days->toLongLong());
    }
    QList<Money> amounts;
    Money due;
    for (const SentLine &line : sent.lines) {
        const Money quantity = line.quantity.value_or(Money::fromUnits(Money::UnitsPerWhole));
        const Money amount = line.price ? line.price->multiply(quantity.toDouble()).rounded(2) : Money();
        amounts.append(amount);
        due += amount;
    }
    const QString number = sent.add->textAt(u"RefNumber");
    if (!ensureMemo(names.table))
        return std::nullopt;
    const std::optional<qint64> billId = insert(
        QStringLiteral("INSERT INTO Bill (RefNumber, VendorID, TxnDate, DueDate, AmountDue, Memo) VALUES "
                       "(?, ?, ?, ?, ?, ?)"),
        {orNull(number), vendorId, dateText(sent.txnDate), dateText(sent.dueDate), due.toSql(),
         orNull(sent.add->textAt(u"Memo"))});
    if (!billId)
        return std::nullopt;
    for (qsizetype i = 0; i < sent.lines.size(); ++i) {
        const SentLine &line = sent.lines.at(i);
        const std::optional<qint64> lineId = insert(
            QStringLiteral(
                "INSERT INTO BillLine (BillID, ItemID, Description, Quantity, Cost, Amount) VALUES (?, ?, ?, "
                "?, ?, ?)"),
            {*billId, itemIds.at(i), orNull(line.description), orNull(line.quantity), orNull(line.price),
             amounts.at(i).toSql()});
        if (!lineId)
            return std::nullopt;
    }
    const std::optional<XmlElement> ret = billRet(*billId, true);
    if (!ret)
        return std::nullopt;
    RequestAnswer answer;
    answer.rets.append(*ret);
    return answer;
}

bool Ledger::ensureMemo(const QString &table) {
    if (m_withMemo.contains(table))
        return true;
    if (!TableRecord(m_db, table).contains(QStringLiteral("Memo")) &&
        !RunStatement(m_db, QStringLiteral("ALTER TABLE %1 ADD COLUMN Memo TEXT").arg(table), {}, m_error))
        return false;
    m_withMemo.insert(table);
    return true;
}

bool Ledger::addLineRets(XmlElement &ret, const TransactionNames &names, qint64 id) {
    const bool invoice = names.table == QLatin1String("Invoice");
    QSqlQuery lines(m_db);
    if (!RunStatement(
            lines, m_db,
            QStringLiteral("SELECT l.ID, i.Name, l.Description, l.Quantity, l.%1, %2, l.Amount FROM %3 l "
                           "LEFT JOIN Item i ON i.ID = l.ItemID WHERE l.%4ID = ? ORDER BY l.ID")
                .arg(names.price, invoice ? QStringLiteral("l.RatePercent") : QStringLiteral("NULL"),
                     names.lineTable, names.table),
            {id}, m_error))
        return false;
    const auto money = [&lines](int column) -> std::optional<Money> {
        if (lines.value(column).isNull())
            return std::nullopt;
        return Money::fromSql(lines.value(column));
    };
    while (lines.next()) {
        const SentLine line{lines.value(1).toString(), lines.value(2).toString(), money(3), money(4),
                            money(5)};
        addLineRet(ret, names, lines.value(0).toLongLong(), line, money(6).value_or(Money()));
    }
    return true;
}

std::optional<XmlElement> Ledger::invoiceRet(qint64 id, bool withLines) {
    if (!ensureMemo(QStringLiteral("Invoice")))
        return std::nullopt;
    const std::optional<QSqlRecord> r =
        row(QStringLiteral("SELECT i.RefNumber, i.TxnDate, i.DueDate, i.PONumber, i.FOB, i.Subtotal, i.Memo, "
                           "c.FullName AS Party, t.Name AS Terms FROM Invoice i JOIN Customer c ON c.ID = "
                           "i.CustomerID LEFT JOIN Terms t ON t.ID = i.TermsID WHERE i.ID = ?"),
            {id});
    if (!r)
        return std::nullopt;
    XmlElement ret(QStringLiteral("InvoiceRet"));
    ret.add(QStringLiteral("TxnID"), listId(QStringLiteral("Invoice"), id));
    ret.add(QStringLiteral("TxnDate"), textOf(*r, QStringLiteral("TxnDate")));
    ret.add(QStringLiteral("RefNumber"), textOf(*r, QStringLiteral("RefNumber")));
    ret.add(QStringLiteral("CustomerRef"))
        .add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("Party")));
    ret.addIfAny(QStringLiteral("PONumber"), textOf(*r, QStringLiteral("PONumber")));
    const QString terms = textOf(*r, QStringLiteral("Terms"));
    if (!terms.isEmpty())
        ret.add(QStringLiteral("TermsRef")).add(QStringLiteral("FullName"), terms);
    ret.add(QStringLiteral("DueDate"), textOf(*r, QStringLiteral("DueDate")));
    ret.addIfAny(QStringLiteral("FOB"), textOf(*r, QStringLiteral("FOB")));
    ret.add(QStringLiteral("Subtotal"), decimalText(Money::fromSql(r->value(QStringLiteral("Subtotal")))));
    ret.addIfAny(QStringLiteral("Memo"), textOf(*r, QStringLiteral("Memo")));
    if (withLines && !addLineRets(ret, invoiceNames(), id))
        return std::nullopt;
    return ret;
}

std::optional<XmlElement> Ledger::billRet(qint64 id, bool withLines) {
    if (!ensureMemo(QStringLiteral("Bill")))
        return std::nullopt;
    const std::optional<QSqlRecord> r =
        row(QStringLiteral("SELECT b.RefNumber, b.TxnDate, b.DueDate, b.AmountDue, b.Memo, v.Name AS Party "
                           "FROM Bill b JOIN Vendor v ON v.ID = b.VendorID WHERE b.ID = ?"),
            {id});
    if (!r)
        return std::nullopt;
    XmlElement ret(QStringLiteral("BillRet"));
    ret.add(QStringLiteral("TxnID"), listId(QStringLiteral("Bill"), id));
    ret.add(QStringLiteral("VendorRef")).add(QStringLiteral("FullName"), textOf(*r, QStringLiteral("Party")));
    ret.add(QStringLiteral("TxnDate"), textOf(*r, QStringLiteral("TxnDate")));
    ret.add(QStringLiteral("DueDate"), textOf(*r, QStringLiteral("DueDate")));
    ret.add(QStringLiteral("AmountDue"), decimalText(Money::fromSql(r->value(QStringLiteral("AmountDue")))));
    ret.addIfAny(QStringLiteral("RefNumber"), textOf(*r, QStringLiteral("RefNumber")));
    ret.addIfAny(QStringLiteral("Memo"), textOf(*r, QStringLiteral("Memo")));
    if (withLines && !addLineRets(ret, billNames(), id))
        return std::nullopt;
    return ret;
}

std::optional<RequestAnswer> Ledger::queryTransactions(const TransactionNames &names,
                                                       const XmlElement &request) {
    QStringList conditions;
    QVariantList values;
    const auto oneOf = [&](const QString &column, const QStringList &texts) {
        QStringList marks;
        for (const QString &text : texts) {
            marks.append(QStringLiteral("?"));
            values.append(text);
        }
        conditions.append(QStringLiteral("%1 IN (%2)").arg(column, marks.join(u", ")));
    };
    QStringList txnIds;
    QStringList refNumbers;
    for (const XmlElement &child : request.children) {
        if (child.name == QLatin1String("TxnID"))
            txnIds.append(child.text);
        else if (child.name == QLatin1String("RefNumber"))
            refNumbers.append(child.text);
    }
    if (!txnIds.isEmpty()) {
        QStringList numbers;
        const QString prefix = names.table + u'-';
        // A TxnID of another list, or none of this package's, matches nothing.
        for (const QString &txnId : txnIds)
            numbers.append(txnId.startsWith(prefix) ? QString::number(txnId.mid(prefix.size()).toLongLong())
                                                    : QStringLiteral("0"));
        oneOf(QStringLiteral("t.ID"), numbers);
    } else if (!refNumbers.isEmpty()) {
        oneOf(QStringLiteral("t.RefNumber"), refNumbers);
    } else {
        if (const XmlElement *range = request.child(u"TxnDateRangeFilter")) {
            for (const auto &[element, comparison] :
                 {std::pair{QStringLiteral("FromTxnDate"), QStringLiteral(">=")},
                  std::pair{QStringLiteral("ToTxnDate"), QStringLiteral("<=")}}) {
                bool present = false;
                const QString text = range->textAt(element, &present);
                if (!present)
                    continue;
                if (!readDate(text).isValid())
                    return noDate(element);
                conditions.append(QStringLiteral("t.TxnDate %1 ?").arg(comparison));
                values.append(text);
            }
        }
        if (const XmlElement *entity = request.child(u"EntityFilter")) {
            QStringList parties;
            for (const XmlElement &child : entity->children)
                if (child.name == QLatin1String("FullName"))
                    parties.append(child.text);
            if (parties.isEmpty())
                return missing(QStringLiteral("FullName"));
            oneOf(QStringLiteral("p.") + names.partyColumn, parties);
        }
    }
    bool withLines = false;
    bool present = false;
    const QString include = request.textAt(u"IncludeLineItems", &present);
    if (present) {
        const std::optional<bool> flag = readFlag(include);
        if (!flag)
            return errorAnswer(
                QStringLiteral("3020"),
                QStringLiteral("The element \"IncludeLineItems\" holds neither true nor false."));
        withLines = *flag;
    }
    QString limit;
    const QString most = request.textAt(u"MaxReturned", &present);
    if (present) {
        bool whole = false;
        const qint64 count = most.toLongLong(&whole);
        if (!whole || count < 1)
            return noNumber(QStringLiteral("MaxReturned"));
        limit = QStringLiteral(" LIMIT %1").arg(count);
    }
    const QString sql =
        QStringLiteral("SELECT t.ID FROM %1 t JOIN %2 p ON p.ID = t.%2ID%3 ORDER BY t.TxnDate, t.ID%4")
            .arg(names.table, names.partyTable,
                 conditions.isEmpty() ? QString()
                                      : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")),
                 limit);
    const bool invoice = names.table == QLatin1String("Invoice");
    return answerFound(
        sql, values, [&](qint64 id) { return invoice ? invoiceRet(id, withLines) : billRet(id, withLines); });
}

} // namespace LedgerAnswering
