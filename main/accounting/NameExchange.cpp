#include "NameExchange.h"

#include "AddResponseReader.h"
#include "CustomerRules.h"
#include "DatabaseError.h"
#include "Dialect.h"
#include "LookupChanges.h"
#include "Statements.h"
#include "Transaction.h"
#include "VendorRules.h"
#include "XmlTree.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Where a cell of the import list comes from in the package's Ret element, and the record's
// columns it fills.
struct ImportColumn {
    QString path;
    QStringList fields;
};

const QList<ImportColumn> &customerColumns() {
    // Index 0 is column 2 (the name); the package's first address line is its own copy of the
    // name, so the shop's first two lines come from Addr2 and Addr3.
    static const QList<ImportColumn> columns = {
        {QStringLiteral("Name"), {QStringLiteral("Company")}},
        {QStringLiteral("Contact"), {QStringLiteral("Contact"), QStringLiteral("InContact")}},
        {QStringLiteral("Phone"), {QStringLiteral("Phone"), QStringLiteral("InPhone")}},
        {QStringLiteral("Fax"), {QStringLiteral("Fax"), QStringLiteral("InFax")}},
        {QStringLiteral("AltPhone"), {QStringLiteral("InAltPhone")}},
        {QStringLiteral("BillAddress/Addr2"), {QStringLiteral("BillAddress1"), QStringLiteral("Address1")}},
        {QStringLiteral("BillAddress/Addr3"), {QStringLiteral("BillAddress2"), QStringLiteral("Address2")}},
        {QStringLiteral("BillAddress/City"), {QStringLiteral("BillCity"), QStringLiteral("City")}},
        {QStringLiteral("BillAddress/PostalCode"), {QStringLiteral("BillZip"), QStringLiteral("Zip")}},
        {QStringLiteral("BillAddress/Country"), {QStringLiteral("BillCountry"), QStringLiteral("Country")}},
        {QStringLiteral("ShipAddress/Addr2"), {QStringLiteral("ShipAddress1")}},
        {QStringLiteral("ShipAddress/Addr3"), {QStringLiteral("ShipAddress2")}},
        {QStringLiteral("ShipAddress/City"), {QStringLiteral("ShipCity")}},
        {QStringLiteral("ShipAddress/PostalCode"), {QStringLiteral("ShipZip")}},
        {QStringLiteral("ShipAddress/Country"), {QStringLiteral("ShipCountry")}},
        {QStringLiteral("AltContact"), {QStringLiteral("InAltContact")}},
        {QStringLiteral("BillAddress/State"), {QStringLiteral("BillState"), QStringLiteral("State")}},
        {QStringLiteral("ShipAddress/State"), {QStringLiteral("ShipState")}},
        {QStringLiteral("Email"), {QStringLiteral("Email"), QStringLiteral("InEmail")}},
        {QStringLiteral("TermsRef/FullName"), {QStringLiteral("Terms")}},
    };
    return columns;
}

const QList<ImportColumn> &vendorColumns() {
    static const QList<ImportColumn> columns = {
        {QStringLiteral("Name"), {QStringLiteral("Company")}},
        {QStringLiteral("VendorAddress/Addr2"), {QStringLiteral("Address1"), QStringLiteral("BillAddress1")}},
        {QStringLiteral("VendorAddress/Addr3"), {QStringLiteral("Address2"), QStringLiteral("BillAddress2")}},
        {QStringLiteral("VendorAddress/City"), {QStringLiteral("City"), QStringLiteral("BillCity")}},
        {QStringLiteral("VendorAddress/State"), {QStringLiteral("State"), QStringLiteral("BillState")}},
        {QStringLiteral("VendorAddress/Country"), {QStringLiteral("Country"), QStringLiteral("BillCountry")}},
        {QStringLiteral("VendorAddress/PostalCode"), {QStringLiteral("Zip"), QStringLiteral("BillZip")}},
        {QStringLiteral("Phone"), {QStringLiteral("Phone"), QStringLiteral("BillPhone")}},
        {QStringLiteral("Fax"), {QStringLiteral("Fax"), QStringLiteral("BillFax")}},
        {QStringLiteral("Email"), {QStringLiteral("Email"), QStringLiteral("BillEmail")}},
        {QStringLiteral("Contact"), {QStringLiteral("Contact"), QStringLiteral("BillContact")}},
        {QStringLiteral("TermsRef/FullName"), {QStringLiteral("Terms")}},
        {QStringLiteral("AltContact"), {QStringLiteral("AltContact")}},
        {QStringLiteral("AltPhone"), {QStringLiteral("AltPhone")}},
    };
    return columns;
}

const QList<ImportColumn> &columnsOf(NameList list) {
    return list == NameList::Customers ? customerColumns() : vendorColumns();
}

// The list columns (1-based) that name a country, with the words that start its question.
QList<std::pair<int, QString>> countryColumns(NameList list) {
    if (list == NameList::Customers)
        return {{11, QStringLiteral("Billing address country ")},
                {16, QStringLiteral("Shipping address country ")}};
    return {{7, QStringLiteral("Billing address country ")}};
}

int termsColumn(NameList list) {
    return list == NameList::Customers ? 21 : 13;
}

ExchangeMessage box(const QString &text, const QString &title,
                    ExchangeMessage::Icon icon = ExchangeMessage::Icon::None) {
    return {text, title, icon, ExchangeMessage::Buttons::Ok};
}

ExchangeMessage failureBox(const QString &text) {
    return box(text, kErrorTitle, ExchangeMessage::Icon::Exclamation);
}

NameFields fieldsOf(const QSqlRecord &record) {
    NameFields fields;
    for (int i = 0; i < record.count(); ++i) {
        // A server names result columns in lower case: keep the table's spelling where known.
        fields.insert(record.fieldName(i).toLower(),
                      record.value(i).isNull() ? QString() : record.value(i).toString());
    }
    return fields;
}

QString field(const NameFields &fields, const QString &name) {
    return fields.value(name.toLower());
}

void addIf(XMLBuilder &builder, const QString &tag, const QString &value) {
    if (!value.isEmpty())
        builder.AddElement(tag, value);
}

// The name a record is known by in the list and the shop: the package's name, cut to the record
// window's length. Apostrophes stay: the package knows the record by them.
QString listName(NameList list, const QString &name) {
    return name.left(TextsOf(list).nameLength);
}

// Whether the shop holds the record the package names so (the name cut to the list's length as its
// Company, or the whole name as its package name; both compare without regard to case).
std::optional<bool> nameKnown(const QSqlDatabase &db, NameList list, const QString &packageName,
                              QString *error) {
    const NameListTexts &texts = TextsOf(list);
    return StatementHasRow(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE Company = ? OR QBName = ?").arg(texts.key, texts.table),
        {listName(list, packageName), packageName}, error);
}

std::optional<QList<ImportRow>> readQuery(const QSqlDatabase &db, NameList list, const QString &answer,
                                          QString *error) {
    QList<ImportRow> rows;
    const bool customers = list == NameList::Customers;
    const QList<ImportColumn> &columns = columnsOf(list);
    const bool read = ForEachRet(
        answer, customers ? u"CustomerQueryRs" : u"VendorQueryRs", customers ? u"CustomerRet" : u"VendorRet",
        [&](const XmlElement &ret) {
            const QString packageName = ret.textAt(u"Name");
            // A job of a customer is billed to its customer: only the customers themselves.
            if (customers) {
                bool found = false;
                const QString sublevel = ret.textAt(u"Sublevel", &found);
                if (!found || sublevel != QLatin1String("0"))
                    return true;
            }
            const std::optional<bool> known = nameKnown(db, list, packageName, error);
            if (!known)
                return false;
            if (*known)
                return true;
            ImportRow row;
            row.append(QStringLiteral("0"));
            row.append(listName(list, packageName));
            for (qsizetype c = 1; c < columns.size(); ++c)
                row.append(ret.textAt(columns[c].path));
            row.append(packageName);
            rows.append(row);
            return true;
        });
    if (!read)
        return std::nullopt;
    return rows;
}

QString describe(qint64 key, const QString &company) {
    return company.isEmpty() ? QString::number(key) : QStringLiteral("%1 %2").arg(key).arg(company);
}
} // namespace

QString PackageName(const NameFields &fields) {
    const QString kept = field(fields, QStringLiteral("QBName"));
    return kept.isEmpty() ? field(fields, QStringLiteral("Company")) : kept;
}

const NameListTexts &TextsOf(NameList list) {
    static const NameListTexts customers = [] {
        NameListTexts t;
        t.table = QStringLiteral("Customer");
        t.key = QStringLiteral("CustID");
        t.singular = QStringLiteral("customer");
        t.importQuery = QStringLiteral("CustomerQueryRq");
        t.addResponse = QStringLiteral("CustomerAddRs");
        t.lookup = QStringLiteral("Customer");
        t.nameLength = kCustomerNameLength;
        t.importColumns = 21;
        t.importCaptions = {
            QStringLiteral("Import"),        QStringLiteral("Customer"),      QStringLiteral("Contact"),
            QStringLiteral("Phone"),         QStringLiteral("Fax"),           QStringLiteral("Alt. Phone"),
            QStringLiteral("Bill Address1"), QStringLiteral("Bill Address2"), QStringLiteral("BillCity"),
            QStringLiteral("BillZip"),       QStringLiteral("BillCountry"),   QStringLiteral("Ship Address1"),
            QStringLiteral("Ship Address2"), QStringLiteral("Ship City"),     QStringLiteral("ShipZip"),
            QStringLiteral("ShipCountry"),   QStringLiteral("Alt. Contact"),  QStringLiteral("Bill State"),
            QStringLiteral("Ship State"),    QStringLiteral("Email"),         QStringLiteral("Terms")};
        t.nothingToExport = QStringLiteral("No customer records to export.");
        t.exportSuccess = QStringLiteral("Successfully added customer(s) to Quickbooks.");
        t.notAddedLast = QStringLiteral("No new customer records were selected.");
        t.nothingToImport = QStringLiteral("No customer records to import.");
        t.importSuccess = QStringLiteral("Successfully imported customer(s) from Quickbooks.");
        t.updateSuccess = QStringLiteral("Successfully updated customer records.");
        t.window = ExchangeWindows::Customers;
        return t;
    }();
    static const NameListTexts vendors = [] {
        NameListTexts t;
        t.table = QStringLiteral("Vendor");
        t.key = QStringLiteral("VendID");
        t.singular = QStringLiteral("vendor");
        t.importQuery = QStringLiteral("VendorQueryRq");
        t.addResponse = QStringLiteral("VendorAddRs");
        t.lookup = VendorLookup();
        t.nameLength = VendorTextLimit("Company");
        t.importColumns = 15;
        t.importCaptions = {
            QStringLiteral("Import"),   QStringLiteral("Vendor"),       QStringLiteral("address1"),
            QStringLiteral("address2"), QStringLiteral("City"),         QStringLiteral("State"),
            QStringLiteral("Country"),  QStringLiteral("Zip"),          QStringLiteral("Phone"),
            QStringLiteral("Fax"),      QStringLiteral("Email"),        QStringLiteral("Contact"),
            QStringLiteral("Terms"),    QStringLiteral("Alt. Contact"), QStringLiteral("Alt. Phone")};
        t.nothingToExport = QStringLiteral("No vendor records to export.");
        t.exportSuccess = QStringLiteral("Successfully added vendor(s) to Quickbooks.");
        t.notAddedLast = QStringLiteral("No new vendor records were selected.");
        t.nothingToImport = QStringLiteral("No vendor records to import.");
        t.importSuccess = QStringLiteral("Successfully imported Vendor(s) from Quickbooks.");
        t.updateSuccess = QStringLiteral("Successfully updated vendor records.");
        t.window = ExchangeWindows::Vendors;
        return t;
    }();
    return list == NameList::Customers ? customers : vendors;
}

QString ExportListSql(NameList list) {
    const NameListTexts &t = TextsOf(list);
    return QStringLiteral("SELECT %1, Company FROM %2 WHERE QBSent = 0 ORDER BY %1").arg(t.key, t.table);
}

QString ManageListSql(NameList list) {
    const NameListTexts &t = TextsOf(list);
    return QStringLiteral("SELECT QBSent, %1, Company FROM %2 ORDER BY %1").arg(t.key, t.table);
}

// ----- Add requests -----

void WriteTermsAdd(XMLBuilder &builder, const QString &terms, std::optional<qint64> dueDays,
                   const QString &requestId) {
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("StandardTermsAddRq"), {QStringLiteral("requestID")}, {requestId}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("StandardTermsAdd"));
    builder.AddElement(QStringLiteral("Name"), terms);
    if (dueDays)
        builder.AddElement(QStringLiteral("StdDueDays"), QString::number(*dueDays));
    builder.AddEndAggregate(QStringLiteral("StandardTermsAdd"));
    builder.AddEndAggregate(QStringLiteral("StandardTermsAddRq"));
    EndRequest(builder);
}

void WriteCustomerAdd(XMLBuilder &builder, const NameFields &customer, bool termsRef) {
    WriteCustomerAdd(builder, customer, termsRef, AddStyle{});
}

void WriteCustomerAdd(XMLBuilder &builder, const NameFields &customer, bool termsRef, const AddStyle &style) {
    const auto f = [&customer](const char *name) { return field(customer, QLatin1String(name)); };
    const QString company = f("Company");
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("CustomerAddRq"), {QStringLiteral("requestID")}, {style.requestId}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("CustomerAdd"));
    addIf(builder, QStringLiteral("Name"), PackageName(customer));
    addIf(builder, QStringLiteral("CompanyName"), company);
    // Both addresses, each headed by the company name as the package prints it.
    const bool addresses =
        !style.addressesNeedBothLines || (!f("BillAddress1").isEmpty() && !f("BillAddress2").isEmpty());
    for (const char *prefix : {"Bill", "Ship"}) {
        if (!addresses)
            break;
        const QString p = QLatin1String(prefix);
        builder.AddAggregateTagOnly(p + QStringLiteral("Address"));
        builder.AddElement(QStringLiteral("Addr1"), company);
        addIf(builder, QStringLiteral("Addr2"), field(customer, p + QStringLiteral("Address1")));
        addIf(builder, QStringLiteral("Addr3"), field(customer, p + QStringLiteral("Address2")));
        addIf(builder, QStringLiteral("City"), field(customer, p + QStringLiteral("City")));
        addIf(builder, QStringLiteral("State"), field(customer, p + QStringLiteral("State")));
        addIf(builder, QStringLiteral("PostalCode"), field(customer, p + QStringLiteral("Zip")));
        addIf(builder, QStringLiteral("Country"), field(customer, p + QStringLiteral("Country")));
        builder.AddEndAggregate(p + QStringLiteral("Address"));
    }
    addIf(builder, QStringLiteral("Phone"), f("InPhone"));
    addIf(builder, QStringLiteral("AltPhone"), f("InAltPhone"));
    addIf(builder, QStringLiteral("Fax"), f("InFax"));
    addIf(builder, QStringLiteral("Email"), f("InEmail"));
    addIf(builder, QStringLiteral("Contact"), f("InContact"));
    addIf(builder, QStringLiteral("AltContact"), f("InAltContact"));
    if (termsRef && !f("Terms").isEmpty()) {
        builder.AddAggregateTagOnly(QStringLiteral("TermsRef"));
        builder.AddElement(QStringLiteral("FullName"), f("Terms"));
        builder.AddEndAggregate(QStringLiteral("TermsRef"));
    }
    builder.AddEndAggregate(QStringLiteral("CustomerAdd"));
    builder.AddEndAggregate(QStringLiteral("CustomerAddRq"));
    EndRequest(builder);
}

void WriteVendorAdd(XMLBuilder &builder, const NameFields &vendor, bool termsRef) {
    WriteVendorAdd(builder, vendor, termsRef, AddStyle{QStringLiteral("1")});
}

void WriteVendorAdd(XMLBuilder &builder, const NameFields &vendor, bool termsRef, const AddStyle &style) {
    const auto f = [&vendor](const char *name) { return field(vendor, QLatin1String(name)); };
    const QString company = f("Company");
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("VendorAddRq"), {QStringLiteral("requestID")}, {style.requestId}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("VendorAdd"));
    builder.AddElement(QStringLiteral("Name"), PackageName(vendor));
    builder.AddElement(QStringLiteral("CompanyName"), company);
    // Without a first line the package would print a city under no street: no address at all,
    // unless the window wants the company name as the address.
    if (!f("BillAddress1").isEmpty() || style.vendorAddressAlways) {
        builder.AddAggregateTagOnly(QStringLiteral("VendorAddress"));
        builder.AddElement(QStringLiteral("Addr1"), company);
        addIf(builder, QStringLiteral("Addr2"), f("BillAddress1"));
        addIf(builder, QStringLiteral("Addr3"), f("BillAddress2"));
        addIf(builder, QStringLiteral("City"), f("BillCity"));
        addIf(builder, QStringLiteral("State"), f("BillState"));
        addIf(builder, QStringLiteral("PostalCode"), f("BillZip"));
        addIf(builder, QStringLiteral("Country"), f("BillCountry"));
        builder.AddEndAggregate(QStringLiteral("VendorAddress"));
    }
    addIf(builder, QStringLiteral("Phone"), f("BillPhone"));
    addIf(builder, QStringLiteral("AltPhone"), f("AltPhone"));
    addIf(builder, QStringLiteral("Fax"), f("BillFax"));
    addIf(builder, QStringLiteral("Email"), f("BillEmail"));
    addIf(builder, QStringLiteral("Contact"), f("BillContact"));
    addIf(builder, QStringLiteral("AltContact"), f("AltContact"));
    builder.AddElement(QStringLiteral("NameOnCheck"), company);
    if (termsRef && !f("Terms").isEmpty()) {
        builder.AddAggregateTagOnly(QStringLiteral("TermsRef"));
        builder.AddElement(QStringLiteral("FullName"), f("Terms"));
        builder.AddEndAggregate(QStringLiteral("TermsRef"));
    }
    builder.AddEndAggregate(QStringLiteral("VendorAdd"));
    builder.AddEndAggregate(QStringLiteral("VendorAddRq"));
    EndRequest(builder);
}

// ----- Export -----

ExportEnd RunExportRows(const QSqlDatabase &db, QbxmlExchange &exchange, const ExportRules &rules,
                        int listRows, const QList<qint64> &ticked, const ExchangeAsker &ask,
                        ExportReport &report) {
    ExportEnd end;
    exchange.setTicket(QString());
    if (listRows == 0) {
        report.messages.append(box(rules.nothingToExport, kNothingToExportTitle));
        end.stopped = true;
        return end;
    }
    if (ticked.isEmpty()) {
        report.messages.append(box(kNoRecordsSelected, kNothingSelectedTitle));
        end.stopped = true;
        return end;
    }

    QStringList skipped;
    for (const qint64 key : ticked) {
        QString error;
        QSqlQuery read(db);
        if (!RunStatement(read, db,
                          QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(rules.table, rules.keySql),
                          {key}, &error)) {
            report.messages.append(
                failureBox(QStringLiteral("The %1 %2 could not be read, so the export stopped there: %3")
                               .arg(rules.singular)
                               .arg(key)
                               .arg(error)));
            end.stopped = true;
            break;
        }
        if (!read.next()) {
            skipped.append(QString::number(key));
            continue;
        }
        const NameFields fields = rules.fieldsOf(read.record());
        read.finish();
        if (field(fields, QStringLiteral("QBSent")).toLongLong() != 0) {
            skipped.append(rules.describe(key, fields));
            continue;
        }

        XMLBuilder request;
        if (!rules.writeAdd(key, fields, request, report)) {
            end.stopped = true;
            break;
        }
        const SendResult sent = exchange.SendRequest(request);
        if (sent.outcome != ExchangeOutcome::Answered) {
            if (!sent.message.isEmpty())
                ask(sent.message);
            end.last = AddResult::NotAdded;
            if (sent.outcome == ExchangeOutcome::Unreachable) {
                report.closeWindow = sent.closeWindow;
                break;
            }
            continue;
        }
        const AddOutcome outcome =
            FollowAddReading(ReadAddResponse(exchange.responseText(), rules.addResponse, rules.leadIn), ask);
        end.added = end.added || outcome.added;
        if (outcome.marksSent) {
            const std::optional<int> rows =
                rules.packageName
                    ? ChangedRows(db,
                                  QStringLiteral("UPDATE %1 SET QBSent = 1, QBName = ? WHERE %2 = ?")
                                      .arg(rules.table, rules.keySql),
                                  {rules.packageName(fields), key}, &error)
                    : ChangedRows(db,
                                  QStringLiteral("UPDATE %1 SET QBSent = 1 WHERE %2 = ?")
                                      .arg(rules.table, rules.keySql),
                                  {key}, &error);
            if (!rows) {
                report.messages.append(failureBox(
                    QStringLiteral(
                        "The accounting package holds the %1 %2, but it could not be marked as sent, "
                        "so the export stopped there: %3")
                        .arg(rules.singular, rules.describe(key, fields), error)));
                end.stopped = true;
                break;
            }
            report.marked += *rows;
        }
        end.last = outcome.result;
        if (end.last == AddResult::Stop)
            break;
    }

    end.skipped = !skipped.isEmpty();
    if (end.skipped)
        report.messages.append(
            box(QStringLiteral("These %1 records were not sent: they are gone, or were sent "
                               "from another workstation meanwhile.\n%2")
                    .arg(rules.singular, skipped.join(u'\n')),
                QStringLiteral("Not Sent")));
    return end;
}

ExportReport RunExport(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list, int listRows,
                       const QList<qint64> &ticked, const ExchangeAsker &ask) {
    const NameListTexts &texts = TextsOf(list);
    const bool customers = list == NameList::Customers;
    ExportRules rules;
    rules.table = texts.table;
    rules.keySql = texts.key;
    rules.singular = texts.singular;
    rules.nothingToExport = texts.nothingToExport;
    rules.addResponse = texts.addResponse;
    rules.leadIn = kCompanyLeadIn;
    rules.fieldsOf = fieldsOf;
    rules.describe = [](qint64 key, const NameFields &fields) {
        return describe(key, field(fields, QStringLiteral("Company")));
    };
    rules.packageName = PackageName;
    rules.writeAdd = [&](qint64 key, const NameFields &fields, XMLBuilder &request, ExportReport &report) {
        const QString company = field(fields, QStringLiteral("Company"));
        const QString terms = field(fields, QStringLiteral("Terms"));

        // The package takes a reference only to terms it holds: they go first, every time (one it
        // holds already answers with an error, which changes nothing).
        bool termsRef = false;
        if (!terms.isEmpty()) {
            QString error;
            const std::optional<QVariant> netDue = StatementValue(
                db, QStringLiteral("SELECT NetDue FROM Terms WHERE Description = ?"), {terms}, &error);
            if (!netDue) {
                report.messages.append(failureBox(
                    QStringLiteral(
                        "The terms of the %1 %2 could not be read, so the export stopped there: %3")
                        .arg(texts.singular, describe(key, company), error)));
                return false;
            }
            std::optional<qint64> days;
            if (netDue->isValid() && !netDue->isNull())
                days = netDue->toLongLong();
            XMLBuilder termsRequest;
            WriteTermsAdd(termsRequest, terms, days, customers ? QString() : QStringLiteral("1"));
            const SendResult sent = exchange.SendRequest(termsRequest);
            if (!sent.message.isEmpty())
                ask(sent.message);
            if (sent.outcome != ExchangeOutcome::Answered || !ReadXmlTree(exchange.responseText())) {
                if (sent.outcome == ExchangeOutcome::Answered)
                    report.messages.append(failureBox(
                        QStringLiteral(
                            "The accounting package's answer to the terms %1 could not be read, so "
                            "the export stopped before the %2 %3.")
                            .arg(terms, texts.singular, describe(key, company))));
                report.closeWindow = true;
                return false;
            }
            termsRef = true;
        }
        if (customers)
            WriteCustomerAdd(request, fields, termsRef);
        else
            WriteVendorAdd(request, fields, termsRef);
        return true;
    };

    ExportReport report;
    const ExportEnd end = RunExportRows(db, exchange, rules, listRows, ticked, ask, report);
    if (end.stopped || end.last == AddResult::Stop)
        return report;
    if (end.last == AddResult::GoOn && end.added)
        report.messages.append(box(texts.exportSuccess, kSuccessTitle));
    else if (end.last == AddResult::NotAdded || !end.skipped)
        report.messages.append(box(texts.notAddedLast, kNothingSelectedTitle));
    return report;
}

// ----- Import -----

std::optional<QList<ImportRow>> ReadCustomerQuery(const QSqlDatabase &db, const QString &answer,
                                                  QString *error) {
    return readQuery(db, NameList::Customers, answer, error);
}

std::optional<QList<ImportRow>> ReadVendorQuery(const QSqlDatabase &db, const QString &answer,
                                                QString *error) {
    return readQuery(db, NameList::Vendors, answer, error);
}

ImportQuery SendListQuery(QbxmlExchange &exchange, const XMLBuilder &request,
                          const std::function<std::optional<QList<ImportRow>>(const QString &answer,
                                                                              QString *error)> &read) {
    ImportQuery query;
    query.sent = exchange.SendRequest(request);
    if (query.sent.outcome != ExchangeOutcome::Answered)
        return query;
    const std::optional<QList<ImportRow>> rows = read(exchange.responseText(), &query.error);
    if (rows)
        query.rows = *rows;
    return query;
}

ImportQuery QueryNames(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list) {
    XMLBuilder request;
    StartRequest(request);
    request.AddAggregateTagOnly(TextsOf(list).importQuery);
    request.AddEndAggregate(TextsOf(list).importQuery);
    EndRequest(request);
    return SendListQuery(exchange, request, [&db, list](const QString &answer, QString *error) {
        return list == NameList::Customers ? ReadCustomerQuery(db, answer, error)
                                           : ReadVendorQuery(db, answer, error);
    });
}

namespace {
// The shop's defaults for a new record, by column.
std::optional<NameFields> importDefaults(const QSqlDatabase &db, NameList list, QString *error) {
    NameFields defaults;
    if (list == NameList::Vendors) {
        const VendorRecord fresh = NewVendorRecord(db);
        defaults.insert(QStringLiteral("terms"), fresh.Terms);
        defaults.insert(QStringLiteral("shipping"), fresh.Shipping);
        defaults.insert(QStringLiteral("fob"), fresh.FOB);
        return defaults;
    }
    QSqlQuery query(db);
    if (!RunStatement(
            query, db,
            QStringLiteral("SELECT Terms, FOB, Shipping, QteHeader, QteVMessage FROM SystemSettings"), {},
            error))
        return std::nullopt;
    const bool any = query.next();
    const QStringList into = {QStringLiteral("terms"), QStringLiteral("fob"), QStringLiteral("shipping"),
                              QStringLiteral("qteheader"), QStringLiteral("qtevalid")};
    for (int i = 0; i < into.size(); ++i)
        defaults.insert(into[i], any && !query.value(i).isNull() ? query.value(i).toString() : QString());
    return defaults;
}

// The days of the terms the package answers with; nullopt, with the reason, when the answer
// cannot be used.
std::optional<std::optional<qint64>> termsDays(const QString &answer) {
    const std::optional<QList<ResponseElement>> responses =
        ReadResponseElements(answer, u"StandardTermsQueryRs");
    if (!responses || responses->isEmpty())
        return std::nullopt;
    std::optional<qint64> days;
    for (const XmlElement &ret : responses->first().element.children) {
        if (ret.name != QLatin1String("StandardTermsRet"))
            continue;
        bool whole = false;
        const qint64 value = ret.textAt(u"StdDueDays").toLongLong(&whole);
        if (whole)
            days = value;
    }
    return days;
}

struct PendingRow {
    NameFields fields; // by lower-case column
    QString packageName; // the name as the package has it, whole
    QStringList countries;
    QString terms;
    std::optional<qint64> termsDays;
    bool newTerms = false;
};

// Stores one row in a transaction of its own. Empty on success, else why it was not stored.
QString storeRow(const QSqlDatabase &db, NameList list, const PendingRow &row, QSet<QString> *changed) {
    const NameListTexts &texts = TextsOf(list);
    Transaction transaction(db);
    QString error;
    if (!TransactionStarted(transaction, &error))
        return error;
    // Another workstation may have stored the same record since the list was read.
    const std::optional<bool> known = nameKnown(db, list, row.packageName, &error);
    if (!known)
        return error;
    if (*known)
        return QStringLiteral("a %1 of that name is there already.").arg(texts.singular);
    QSet<QString> touched{texts.lookup};
    for (const QString &country : row.countries) {
        error = AddMissingCountry(db, country, &touched);
        if (!error.isEmpty())
            return error;
    }
    if (row.newTerms) {
        const std::optional<bool> there = StatementHasRow(
            db, QStringLiteral("SELECT Description FROM Terms WHERE Description = ?"), {row.terms}, &error);
        if (!there)
            return error;
        if (!*there) {
            // The package holds them: they need not go back to it.
            const QVariant days =
                row.termsDays ? QVariant(*row.termsDays) : QVariant(QMetaType(QMetaType::LongLong));
            if (!RunStatement(
                    db, QStringLiteral("INSERT INTO Terms (Description, NetDue, QBSent) VALUES (?, ?, 1)"),
                    {row.terms, days}, &error))
                return error;
            touched.insert(QStringLiteral("Terms"));
        }
    }
    qint64 key = 0;
    if (list == NameList::Customers) {
        CustomerValues values;
        for (const QString &column : CustomerColumns())
            values.insert(column, row.fields.value(column.toLower()));
        const std::optional<qint64> added = AddCustomer(db, values, &error);
        if (!added)
            return error;
        key = *added;
    } else {
        VendorRecord vendor;
        for (const VendorTextColumn &column : VendorTextColumns())
            vendor.*column.member = row.fields.value(QString::fromLatin1(column.column).toLower());
        const VendorOutcome added = AddVendor(db, vendor);
        if (!added.ok())
            return added.message;
        key = added.key;
    }
    if (!RunStatement(
            db,
            QStringLiteral("UPDATE %1 SET QBSent = 1, QBName = ? WHERE %2 = ?").arg(texts.table, texts.key),
            {row.packageName, key}, &error))
        return error;
    if (!CommitTransaction(transaction, &error))
        return error;
    *changed += touched;
    return QString();
}
} // namespace

ImportReport RunImport(const QSqlDatabase &db, QbxmlExchange &exchange, NameList list,
                       const QList<ImportRow> &rows, const ExchangeAsker &ask) {
    const NameListTexts &texts = TextsOf(list);
    const QList<ImportColumn> &columns = columnsOf(list);
    ImportReport report;
    if (!BeginImport(report, exchange, rows, texts.nothingToImport))
        return report;
    QString error;
    const std::optional<NameFields> defaults = importDefaults(db, list, &error);
    if (!defaults) {
        report.messages.append(failureBox(error));
        return report;
    }

    int tickedCount = 0;
    QStringList notStored;
    QHash<QString, std::optional<qint64>> termsAsked; // names the package was asked for in this run
    QSet<QString> changed;
    bool stopped = false;
    for (const ImportRow &cells : rows) {
        if (cells.value(0) != QLatin1String("1"))
            continue;
        ++tickedCount;
        PendingRow row;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString text = cells.value(c + 1);
            if (text.isEmpty())
                continue;
            for (const QString &f : columns[c].fields)
                row.fields.insert(f.toLower(), text);
        }
        const QString name = row.fields.value(QStringLiteral("company"));
        // A list of an older reading carries no whole name: the name shown is the package's then.
        row.packageName = cells.value(columns.size() + 1);
        if (row.packageName.isEmpty())
            row.packageName = name;
        row.fields.insert(QStringLiteral("company"), listName(list, name));

        for (const auto &[column, question] : countryColumns(list)) {
            const QString country = cells.value(column - 1);
            if (country.isEmpty() || row.countries.contains(country))
                continue;
            const std::optional<bool> add = AskNewCountry(db, country, question, ask, &error);
            if (!add) {
                report.messages.append(failureBox(error));
                stopped = true;
                break;
            }
            if (*add)
                row.countries.append(country);
        }
        if (stopped)
            break;

        const QString terms = cells.value(termsColumn(list) - 1);
        if (terms.isEmpty()) {
            row.fields.insert(QStringLiteral("terms"), defaults->value(QStringLiteral("terms")));
        } else {
            row.terms = terms;
            const std::optional<bool> known = StatementHasRow(
                db, QStringLiteral("SELECT Description FROM Terms WHERE Description = ?"), {terms}, &error);
            if (!known) {
                report.messages.append(failureBox(error));
                stopped = true;
                break;
            }
            if (!*known) {
                row.newTerms = true;
                const QString askedKey = terms.toCaseFolded();
                if (termsAsked.contains(askedKey)) {
                    row.termsDays = termsAsked.value(askedKey);
                } else {
                    XMLBuilder request;
                    StartRequest(request);
                    request.AddAggregateTagOnly(QStringLiteral("StandardTermsQueryRq"));
                    request.AddElement(QStringLiteral("FullName"), terms);
                    request.AddEndAggregate(QStringLiteral("StandardTermsQueryRq"));
                    EndRequest(request);
                    const SendResult sent = exchange.SendRequest(request);
                    if (!sent.message.isEmpty())
                        ask(sent.message);
                    const std::optional<std::optional<qint64>> days =
                        sent.outcome == ExchangeOutcome::Answered ? termsDays(exchange.responseText())
                                                                  : std::nullopt;
                    if (!days) {
                        exchange.setTicket(kBreakMarker);
                        report.closeWindow = sent.closeWindow;
                        report.messages.append(failureBox(
                            QStringLiteral(
                                "The terms %1 of %2 could not be read from the accounting package, so the "
                                "import stopped there.")
                                .arg(terms, name)));
                        stopped = true;
                        break;
                    }
                    row.termsDays = *days;
                    termsAsked.insert(askedKey, *days);
                }
            }
        }
        for (const QString &key : defaults->keys())
            if (key != QLatin1String("terms"))
                row.fields.insert(key, defaults->value(key));

        const QString why = storeRow(db, list, row, &changed);
        if (why.isEmpty())
            ++report.stored;
        else
            notStored.append(QStringLiteral("%1: %2").arg(name, why));
    }

    EndImport(report, texts.singular, texts.importSuccess,
              {texts.lookup, QStringLiteral("Country"), QStringLiteral("Terms")}, changed, tickedCount,
              stopped, notStored);
    return report;
}

bool ForEachRet(const QString &answer, QStringView responseName, QStringView retName,
                const std::function<bool(const XmlElement &)> &take) {
    const std::optional<QList<ResponseElement>> responses = ReadResponseElements(answer, responseName);
    if (!responses)
        return true;
    for (const ResponseElement &response : *responses) {
        if (!response.hasStatus || !response.succeeded())
            break;
        for (const XmlElement &ret : response.element.children)
            if (ret.name == retName && !take(ret))
                return false;
    }
    return true;
}

std::optional<bool> CountryKnown(const QSqlDatabase &db, const QString &country, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT ID FROM Country WHERE Code = ? OR Country = ?"),
                           {country, country}, error);
}

std::optional<bool> AskNewCountry(const QSqlDatabase &db, const QString &country, const QString &lead,
                                  const ExchangeAsker &ask, QString *error) {
    const std::optional<bool> known = CountryKnown(db, country, error);
    if (!known)
        return std::nullopt;
    return !*known &&
           ask({lead + country + QStringLiteral(" does not exist in the Tavex country table. Add?"),
                kCountryNotFoundTitle, ExchangeMessage::Icon::None, ExchangeMessage::Buttons::YesNo});
}

QString AddMissingCountry(const QSqlDatabase &db, const QString &country, QSet<QString> *touched) {
    QString error;
    const std::optional<bool> there = CountryKnown(db, country, &error);
    if (!there)
        return error;
    if (!*there) {
        if (!RunStatement(db, QStringLiteral("INSERT INTO Country (Code, Country) VALUES (?, ?)"),
                          {country, country}, &error))
            return error;
        touched->insert(QStringLiteral("Country"));
    }
    return QString();
}

bool BeginImport(ImportReport &report, QbxmlExchange &exchange, const QList<ImportRow> &rows,
                 const QString &nothingToImport) {
    exchange.setTicket(QString());
    if (rows.isEmpty()) {
        report.messages.append(box(nothingToImport, kNothingToImportTitle));
        return false;
    }
    report.refreshLists = true;
    return true;
}

void EndImport(ImportReport &report, const QString &singular, const QString &importSuccess,
               const QStringList &lookups, const QSet<QString> &changed, int tickedCount, bool stopped,
               const QStringList &notStored) {
    // Announced once the rows are committed, for the windows that list them to read them again.
    for (const QString &lookup : lookups)
        if (changed.contains(lookup))
            LookupChanges::instance().announce(lookup);

    if (tickedCount == 0 && !stopped) {
        report.messages.append(box(kNoRecordsSelectedForImport, kNothingSelectedTitle));
        return;
    }
    if (!notStored.isEmpty())
        report.messages.append(box(QStringLiteral("These %1 records were not imported:\n%2")
                                       .arg(singular, notStored.join(u'\n')),
                                   QStringLiteral("Not Imported"), ExchangeMessage::Icon::Exclamation));
    if (!stopped && notStored.isEmpty())
        report.messages.append(box(importSuccess, kSuccessTitle));
}

// ----- The sent flags -----

ExchangeMessage WriteSentFlags(const QSqlDatabase &db, const QString &table, const QString &keySql,
                               const QString &updateSuccess, const QList<SentFlag> &changed) {
    if (!changed.isEmpty()) {
        Transaction transaction(db);
        QString error;
        if (!TransactionStarted(transaction, &error))
            return failureBox(error);
        for (const SentFlag &flag : changed)
            if (!RunStatement(db, QStringLiteral("UPDATE %1 SET QBSent = ? WHERE %2 = ?").arg(table, keySql),
                              {flag.sent ? 1 : 0, flag.key}, &error))
                return failureBox(QStringLiteral("No flag was written: %1").arg(error));
        if (!CommitTransaction(transaction, &error))
            return failureBox(QStringLiteral("No flag was written: %1").arg(error));
    }
    return box(updateSuccess, kSuccessTitle);
}

ExchangeMessage UpdateSentFlags(const QSqlDatabase &db, NameList list, const QList<SentFlag> &changed) {
    const NameListTexts &texts = TextsOf(list);
    return WriteSentFlags(db, texts.table, texts.key, texts.updateSuccess, changed);
}
