#include "StaffTermsExchange.h"

#include "AddResponseReader.h"
#include "Dialect.h"
#include "LookupChanges.h"
#include "Statements.h"
#include "StoredDate.h"
#include "Transaction.h"
#include "XmlTree.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
ExchangeMessage box(const QString &text, const QString &title,
                    ExchangeMessage::Icon icon = ExchangeMessage::Icon::None) {
    return {text, title, icon, ExchangeMessage::Buttons::Ok};
}

ExchangeMessage failureBox(const QString &text) {
    return box(text, kErrorTitle, ExchangeMessage::Icon::Exclamation);
}

// The shown name of an employee: first name, a blank, last name; no name when either is missing
// (a NULL part makes the whole NULL on both engines).
const QString kEmployeeName = QStringLiteral("FirstName || ' ' || LastName");

// Field names come back in lower case from a server; dates as yyyy-mm-dd; NULL as empty text.
NameFields fieldsOf(const QSqlRecord &record) {
    NameFields fields;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toLower();
        const QVariant value = record.value(i);
        QString text;
        if (!value.isNull()) {
            if (name == QLatin1String("hiredate") || name == QLatin1String("terminate")) {
                const QDate day = ReadStoredDate(value);
                text = day.isValid() ? day.toString(Qt::ISODate) : QString();
            } else {
                text = value.toString();
            }
        }
        fields.insert(name, text);
    }
    return fields;
}

void addIf(XMLBuilder &builder, const QString &tag, const QString &value) {
    if (!value.isEmpty())
        builder.AddElement(tag, value);
}

std::optional<bool> employeeKnown(const QSqlDatabase &db, const QString &name, QString *error) {
    // lower() on both sides: the server's case-blind text does not survive the concatenation.
    return StatementHasRow(
        db, QStringLiteral("SELECT EmpID FROM Employee WHERE lower(%1) = lower(?)").arg(kEmployeeName),
        {name}, error);
}

std::optional<bool> termsKnown(const QSqlDatabase &db, const QString &name, QString *error) {
    return StatementHasRow(db, QStringLiteral("SELECT Description FROM Terms WHERE Description = ?"), {name},
                           error);
}

QString describe(qint64 key, const QString &name) {
    return name.trimmed().isEmpty() ? QString::number(key) : QStringLiteral("%1 %2").arg(key).arg(name);
}

QString recordName(StaffTermsList list, const NameFields &fields) {
    if (list == StaffTermsList::Terms)
        return fields.value(QStringLiteral("description"));
    return fields.value(QStringLiteral("firstname")) + u' ' + fields.value(QStringLiteral("lastname"));
}

// The whole-number days of a text; none for anything else.
std::optional<qint64> wholeDays(const QString &text) {
    bool whole = false;
    const qint64 days = text.trimmed().toLongLong(&whole);
    return whole ? std::optional<qint64>(days) : std::nullopt;
}

QVariant textOrNull(const QString &text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant dateOrNull(const QString &text) {
    // The package writes yyyy-mm-dd; anything unreadable is stored as no date.
    return StoredDate(ReadStoredDate(QVariant(text)));
}
} // namespace

const StaffTermsTexts &TextsOf(StaffTermsList list) {
    static const StaffTermsTexts employees = [] {
        StaffTermsTexts t;
        t.table = QStringLiteral("Employee");
        t.key = QStringLiteral("EmpID");
        t.singular = QStringLiteral("employee");
        t.addResponse = QStringLiteral("EmployeeAddRs");
        t.leadIn = kEmployeeLeadIn;
        t.importColumns = EmployeeImportColumn::Count;
        t.importCaptions = {
            QStringLiteral("Import"),   QStringLiteral("Employee"),  QStringLiteral("firstname"),
            QStringLiteral("lastname"), QStringLiteral("Address1"),  QStringLiteral("Address2"),
            QStringLiteral("Address3"), QStringLiteral("City"),      QStringLiteral("State"),
            QStringLiteral("Zip"),      QStringLiteral("Country"),   QStringLiteral("Phone"),
            QStringLiteral("SSN"),      QStringLiteral("HiredDate"), QStringLiteral("ReleasedDate")};
        t.nothingToExport = QStringLiteral("No employee records to export.");
        t.exportSuccess = QStringLiteral("Successfully added employee(s) to Quickbooks.");
        t.notAddedLast = QStringLiteral("No new employee records were selected.");
        t.nothingToImport = QStringLiteral("No employee records to import.");
        t.importSuccess = QStringLiteral("Successfully imported employee(s) from Quickbooks.");
        t.updateSuccess = QStringLiteral("Successfully updated employee records.");
        t.window = ExchangeWindows::Employees;
        return t;
    }();
    static const StaffTermsTexts terms = [] {
        StaffTermsTexts t;
        t.table = QStringLiteral("Terms");
        t.key = QStringLiteral("Index");
        t.singular = QStringLiteral("term");
        t.addResponse = QStringLiteral("StandardTermsAddRs");
        t.leadIn = kTermLeadIn;
        t.importColumns = 3;
        t.importCaptions = {QStringLiteral("Import"), QStringLiteral("Description"),
                            QStringLiteral("NetDue")};
        t.nothingToExport = QStringLiteral("No Term records to export.");
        t.exportSuccess = QStringLiteral("Successfully added Term(s) to Quickbooks.");
        t.nothingToImport = QStringLiteral("No Term records to import.");
        t.importSuccess = QStringLiteral("Successfully imported Term(s) from Quickbooks.");
        t.updateSuccess = QStringLiteral("Successfully updated terms records.");
        t.window = ExchangeWindows::Terms;
        return t;
    }();
    return list == StaffTermsList::Employees ? employees : terms;
}

QString NameColumn(StaffTermsList list) {
    return list == StaffTermsList::Employees ? QStringLiteral("Name") : QStringLiteral("Description");
}

QString ExportListSql(StaffTermsList list) {
    if (list == StaffTermsList::Employees)
        return QStringLiteral("SELECT EmpID, %1 AS Name FROM Employee WHERE QBSent = 0 ORDER BY EmpID")
            .arg(kEmployeeName);
    return QStringLiteral("SELECT %1, Description FROM Terms WHERE QBSent = 0 ORDER BY %1")
        .arg(SqlName(u"Index"));
}

QString ManageListSql(StaffTermsList list) {
    if (list == StaffTermsList::Employees)
        return QStringLiteral("SELECT QBSent, EmpID, %1 AS Name FROM Employee ORDER BY EmpID")
            .arg(kEmployeeName);
    return QStringLiteral("SELECT QBSent, %1, Description FROM Terms ORDER BY %1").arg(SqlName(u"Index"));
}

// ----- Add requests -----

void WriteEmployeeAdd(XMLBuilder &builder, const NameFields &employee) {
    const auto f = [&employee](const char *name) {
        return employee.value(QString::fromLatin1(name).toLower());
    };
    const QString name = f("FirstName") + u' ' + f("LastName");
    StartRequest(builder);
    builder.AddAggregate(QStringLiteral("EmployeeAddRq"), {QStringLiteral("requestID")}, {QString()}, 1);
    builder.AddAggregateTagOnly(QStringLiteral("EmployeeAdd"));
    builder.AddElement(QStringLiteral("Name"), name);
    if (!f("EmpStatus").isEmpty())
        builder.AddElement(QStringLiteral("IsActive"), f("EmpStatus") == QLatin1String("Active")
                                                           ? QStringLiteral("1")
                                                           : QStringLiteral("0"));
    builder.AddElement(QStringLiteral("FirstName"), f("FirstName"));
    builder.AddElement(QStringLiteral("LastName"), f("LastName"));
    builder.AddAggregateTagOnly(QStringLiteral("EmployeeAddress"));
    addIf(builder, QStringLiteral("Addr1"), f("Address1"));
    addIf(builder, QStringLiteral("Addr2"), f("Address2"));
    addIf(builder, QStringLiteral("Addr3"), f("Address3"));
    addIf(builder, QStringLiteral("City"), f("City"));
    addIf(builder, QStringLiteral("State"), f("State"));
    addIf(builder, QStringLiteral("PostalCode"), f("Zip"));
    addIf(builder, QStringLiteral("Country"), f("Country"));
    builder.AddEndAggregate(QStringLiteral("EmployeeAddress"));
    builder.AddElement(QStringLiteral("PrintAs"), name);
    addIf(builder, QStringLiteral("Phone"), f("Phone"));
    addIf(builder, QStringLiteral("SSN"), f("SSN"));
    addIf(builder, QStringLiteral("HiredDate"), f("HireDate"));
    addIf(builder, QStringLiteral("ReleasedDate"), f("Terminate"));
    builder.AddEndAggregate(QStringLiteral("EmployeeAdd"));
    builder.AddEndAggregate(QStringLiteral("EmployeeAddRq"));
    EndRequest(builder);
}

void WriteStandardTermsAdd(XMLBuilder &builder, const QString &description, std::optional<qint64> netDue) {
    WriteTermsAdd(builder, description, netDue, QString());
}

// ----- Export -----

ExportReport RunStaffTermsExport(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list,
                                 int listRows, const QList<qint64> &ticked, const ExchangeAsker &ask) {
    const StaffTermsTexts &texts = TextsOf(list);
    const bool employees = list == StaffTermsList::Employees;
    ExportRules rules;
    rules.table = texts.table;
    rules.keySql = SqlName(texts.key);
    rules.singular = texts.singular;
    rules.nothingToExport = texts.nothingToExport;
    rules.addResponse = texts.addResponse;
    rules.leadIn = texts.leadIn;
    rules.fieldsOf = fieldsOf;
    rules.describe = [list](qint64 key, const NameFields &fields) {
        return describe(key, recordName(list, fields));
    };
    rules.writeAdd = [list, employees](qint64, const NameFields &fields, XMLBuilder &request, ExportReport &) {
        if (employees)
            WriteEmployeeAdd(request, fields);
        else
            WriteStandardTermsAdd(request, recordName(list, fields),
                                  wholeDays(fields.value(QStringLiteral("netdue"))));
        return true;
    };

    ExportReport report;
    const ExportEnd end = RunExportRows(db, exchange, rules, listRows, ticked, ask, report);
    if (end.stopped)
        return report;
    if (employees) {
        // A Cancel ends the run without a word; an error answer last says nothing new was added.
        if (end.last == AddResult::Stop)
            return report;
        if (end.last == AddResult::GoOn && end.added)
            report.messages.append(box(texts.exportSuccess, kSuccessTitle));
        else if (end.last == AddResult::NotAdded || !end.skipped)
            report.messages.append(box(texts.notAddedLast, kNothingSelectedTitle));
        return report;
    }
    // Terms: any add that went through is worth the success box, even after a Cancel.
    if (end.last == AddResult::GoOn || end.added)
        report.messages.append(box(texts.exportSuccess, kSuccessTitle));
    return report;
}

// ----- Import -----

std::optional<QList<ImportRow>> ReadEmployeeList(const QSqlDatabase &db, const QString &answer,
                                                 QString *error) {
    QList<ImportRow> rows;
    const bool read = ForEachRet(answer, u"EmployeeQueryRs", u"EmployeeRet", [&](const XmlElement &ret) {
        // Read whole, so no value of one employee can land in another's row.
        bool hasLast = false;
        const QString lastName = ret.textAt(u"LastName", &hasLast);
        if (!hasLast)
            return true;
        const QString firstName = ret.textAt(u"FirstName");
        const QString name = firstName + u' ' + lastName;
        const std::optional<bool> known = employeeKnown(db, name, error);
        if (!known)
            return false;
        if (*known)
            return true;
        ImportRow row(EmployeeImportColumn::Count);
        row[0] = QStringLiteral("0");
        row[EmployeeImportColumn::Name] = name;
        row[EmployeeImportColumn::FirstName] = firstName;
        row[EmployeeImportColumn::LastName] = lastName;
        row[EmployeeImportColumn::Address1] = ret.textAt(u"EmployeeAddress/Addr1");
        row[EmployeeImportColumn::Address2] = ret.textAt(u"EmployeeAddress/Addr2");
        row[EmployeeImportColumn::Address3] = ret.textAt(u"EmployeeAddress/Addr3");
        row[EmployeeImportColumn::City] = ret.textAt(u"EmployeeAddress/City");
        row[EmployeeImportColumn::State] = ret.textAt(u"EmployeeAddress/State");
        row[EmployeeImportColumn::Zip] = ret.textAt(u"EmployeeAddress/PostalCode");
        row[EmployeeImportColumn::Country] = ret.textAt(u"EmployeeAddress/Country");
        row[EmployeeImportColumn::Phone] = ret.textAt(u"Phone");
        row[EmployeeImportColumn::SSN] = ret.textAt(u"SSN");
        row[EmployeeImportColumn::HiredDate] = ret.textAt(u"HiredDate");
        row[EmployeeImportColumn::ReleasedDate] = ret.textAt(u"ReleasedDate");
        rows.append(row);
        return true;
    });
    if (!read)
        return std::nullopt;
    return rows;
}

std::optional<QList<ImportRow>> ReadTermsList(const QSqlDatabase &db, const QString &answer, QString *error) {
    QList<ImportRow> rows;
    const bool read =
        ForEachRet(answer, u"StandardTermsQueryRs", u"StandardTermsRet", [&](const XmlElement &ret) {
            bool hasName = false;
            const QString name = ret.textAt(u"Name", &hasName);
            if (!hasName)
                return true;
            const std::optional<bool> known = termsKnown(db, name, error);
            if (!known)
                return false;
            if (!*known)
                rows.append({QStringLiteral("0"), name, ret.textAt(u"StdDueDays")});
            return true;
        });
    if (!read)
        return std::nullopt;
    return rows;
}

ImportQuery QueryStaffTerms(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list) {
    const bool employees = list == StaffTermsList::Employees;
    const QString rq = employees ? QStringLiteral("EmployeeQueryRq") : QStringLiteral("StandardTermsQueryRq");
    XMLBuilder request;
    StartRequest(request);
    request.AddAggregateTagOnly(rq);
    if (employees)
        request.AddElement(QStringLiteral("ActiveStatus"), QStringLiteral("All"));
    request.AddEndAggregate(rq);
    EndRequest(request);
    return SendListQuery(exchange, request, [&db, employees](const QString &answer, QString *error) {
        return employees ? ReadEmployeeList(db, answer, error) : ReadTermsList(db, answer, error);
    });
}

namespace {
// Stores one row in a transaction of its own. Empty on success, else why it was not stored.
QString storeRow(const QSqlDatabase &db, StaffTermsList list, const ImportRow &cells,
                 const QString &newCountry, QSet<QString> *changed) {
    const StaffTermsTexts &texts = TextsOf(list);
    const bool employees = list == StaffTermsList::Employees;
    const QString name = cells.value(1);
    Transaction transaction(db);
    QString error;
    if (!TransactionStarted(transaction, &error))
        return error;
    // Another workstation may have stored the same row since the list was read.
    const std::optional<bool> known =
        employees ? employeeKnown(db, name, &error) : termsKnown(db, name, &error);
    if (!known)
        return error;
    if (*known)
        return QStringLiteral("%1 %2 of that name is there already.")
            .arg(employees ? QStringLiteral("an") : QStringLiteral("a"), texts.singular);
    QSet<QString> touched{employees ? QStringLiteral("Employee") : QStringLiteral("Terms")};
    if (!newCountry.isEmpty()) {
        error = AddMissingCountry(db, newCountry, &touched);
        if (!error.isEmpty())
            return error;
    }
    if (employees) {
        namespace C = EmployeeImportColumn;
        const auto cell = [&cells](int column) { return textOrNull(cells.value(column)); };
        // The key is the one the database gives this insert: never an existing employee's.
        if (!InsertReturningKey(
                db,
                QStringLiteral(
                    "INSERT INTO Employee (FirstName, LastName, Address1, Address2, Address3, City, "
                    "State, Zip, Country, Phone, SSN, HireDate, Terminate, QBSent) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                QStringLiteral("EmpID"),
                {cell(C::FirstName), cell(C::LastName), cell(C::Address1), cell(C::Address2),
                 cell(C::Address3), cell(C::City), cell(C::State), cell(C::Zip), cell(C::Country),
                 cell(C::Phone), cell(C::SSN), dateOrNull(cells.value(C::HiredDate)),
                 dateOrNull(cells.value(C::ReleasedDate))},
                &error))
            return error;
    } else {
        const std::optional<qint64> days = wholeDays(cells.value(2));
        if (!RunStatement(db,
                          QStringLiteral("INSERT INTO Terms (Description, NetDue, QBSent) VALUES (?, ?, 1)"),
                          {name, days ? QVariant(*days) : QVariant(QMetaType(QMetaType::LongLong))}, &error))
            return error;
    }
    if (!CommitTransaction(transaction, &error))
        return error;
    *changed += touched;
    return QString();
}
} // namespace

ImportReport RunStaffTermsImport(const QSqlDatabase &db, QbxmlExchange &exchange, StaffTermsList list,
                                 const QList<ImportRow> &rows, const ExchangeAsker &ask) {
    const StaffTermsTexts &texts = TextsOf(list);
    ImportReport report;
    if (!BeginImport(report, exchange, rows, texts.nothingToImport))
        return report;
    int tickedCount = 0;
    QStringList notStored;
    QSet<QString> changed;
    bool stopped = false;
    for (const ImportRow &cells : rows) {
        if (cells.value(0) != QLatin1String("1"))
            continue;
        ++tickedCount;
        QString newCountry;
        const QString country =
            list == StaffTermsList::Employees ? cells.value(EmployeeImportColumn::Country) : QString();
        if (!country.isEmpty()) {
            QString error;
            const std::optional<bool> add =
                AskNewCountry(db, country, QStringLiteral("Address country "), ask, &error);
            if (!add) {
                report.messages.append(failureBox(error));
                stopped = true;
                break;
            }
            if (*add)
                newCountry = country;
        }
        const QString why = storeRow(db, list, cells, newCountry, &changed);
        if (why.isEmpty())
            ++report.stored;
        else
            notStored.append(QStringLiteral("%1: %2").arg(cells.value(1), why));
    }

    EndImport(report, texts.singular, texts.importSuccess,
              {QStringLiteral("Employee"), QStringLiteral("Country"), QStringLiteral("Terms")}, changed,
              tickedCount, stopped, notStored);
    return report;
}

// ----- The sent flags -----

ExchangeMessage UpdateStaffTermsSentFlags(const QSqlDatabase &db, StaffTermsList list,
                                          const QList<SentFlag> &changed) {
    const StaffTermsTexts &texts = TextsOf(list);
    return WriteSentFlags(db, texts.table, SqlName(texts.key), texts.updateSuccess, changed);
}
