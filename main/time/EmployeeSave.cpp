#include "EmployeeSave.h"

#include "CleanText.h"
#include "DatabaseError.h"
#include "DateText.h"
#include "Dialect.h"
#include "Money.h"
#include "StoredDate.h"
#include "Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <cmath>

namespace {
bool failWith(QString *error, const QString &text) {
    if (error)
        *error = text;
    return false;
}

// What a user is told when the database refuses a write. The driver's own text may quote the
// values it refused, and those may be a social security number or pay, so only failures the user
// can act on are named; any other is said without the driver's words.
QString refusalText(const QSqlError &error, const QSqlDatabase &db, const QString &what) {
    const DatabaseFailure failure = ClassifyDatabaseError(error);
    if (failure != DatabaseFailure::Other)
        return DatabaseFailureText(failure, db);
    return QStringLiteral("The database refused the %1.").arg(what);
}

// A text column's value: a null text would be bound as Null, so an empty box is empty text.
QVariant textValue(const QString &text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A date column's value: ISO date-only text, or Null for an empty box.
QVariant dateValue(const QString &typed, const QLocale &locale) {
    return StoredDate(ParseTypedDate(typed, locale));
}

// The columns every save writes, with their values, in one order.
QList<QPair<QString, QVariant>> commonColumns(const EmployeeEntry &e, const QLocale &locale) {
    return {
        {QStringLiteral("FirstName"), textValue(e.FirstName)},
        {QStringLiteral("LastName"), textValue(e.LastName)},
        {QStringLiteral("Address1"), textValue(e.Address1)},
        {QStringLiteral("Address2"), textValue(e.Address2)},
        {QStringLiteral("Address3"), textValue(e.Address3)},
        {QStringLiteral("City"), textValue(e.City)},
        {QStringLiteral("Zip"), textValue(e.Zip)},
        {QStringLiteral("Country"), textValue(e.Country)},
        {QStringLiteral("State"), textValue(e.State)},
        {QStringLiteral("Phone"), textValue(e.Phone)},
        {QStringLiteral("cssn"), textValue(e.cssn)},
        {QStringLiteral("MaritalStatus"), textValue(e.MaritalStatus)},
        {QStringLiteral("Notes"), textValue(e.Notes)},
        {QStringLiteral("SSN"), textValue(EmployeeSave::storedSSN(e.SSNDigits))},
        {QStringLiteral("Position"), textValue(e.Position)},
        {QStringLiteral("Title"), textValue(e.Title)},
        {QStringLiteral("EmpStatus"), textValue(e.EmpStatus)},
        {QStringLiteral("MultiJobs"), e.MultiJobs ? 1 : 0},
        {QStringLiteral("locateflag"), e.locateflag ? 1 : 0},
        {QStringLiteral("ShiftsID"), e.ShiftsID},
        {QStringLiteral("birthdate"), dateValue(e.birthdate, locale)},
        {QStringLiteral("HireDate"), dateValue(e.HireDate, locale)},
        {QStringLiteral("EntryDate"), dateValue(e.EntryDate, locale)},
        {QStringLiteral("Terminate"), dateValue(e.Terminate, locale)},
    };
}

// The exemption columns whose box holds a number; an empty box is left out.
void addExemptions(QList<QPair<QString, QVariant>> &columns, const EmployeeEntry &e, const QLocale &locale) {
    const QPair<const char *, const QString *> boxes[] = {
        {"ExempState", &e.ExempState}, {"ExempFed", &e.ExempFed}, {"ExempOther", &e.ExempOther}};
    for (const auto &[column, text] : boxes)
        if (const std::optional<qint64> count = ParseExemptions(*text, locale))
            columns.append({QLatin1String(column), *count});
}
} // namespace

const QList<EmployeeTextLimit> &EmployeeTextLimits() {
    static const QList<EmployeeTextLimit> limits{
        {&EmployeeEntry::FirstName, "txtFirstName", "First Name", 30, -1},
        {&EmployeeEntry::LastName, "txtLastName", "Last Name", 30, -1},
        {&EmployeeEntry::Address1, "txtAdd1", "Address Line 1", 30, 0},
        {&EmployeeEntry::Address2, "txtAdd2", "Address Line 2", 30, 0},
        {&EmployeeEntry::Address3, "txtAdd3", "Address Line 3", 30, 0},
        {&EmployeeEntry::City, "txtCity", "City", 15, 0},
        {&EmployeeEntry::Zip, "txtZip1", "Postal Code", 20, 0},
        {&EmployeeEntry::cssn, "txtCSSN", "Identification Number", 20, 0},
        {&EmployeeEntry::Phone, "etxtPhone", "Phone Number", 20, 0},
        {&EmployeeEntry::Title, "txtTitle", "Job Title", 28, 1},
    };
    return limits;
}

const QStringList &SalaryFrequencies() {
    static const QStringList frequencies{QStringLiteral("Hourly"), QStringLiteral("Bi-Weekly"),
                                         QStringLiteral("Weekly"), QStringLiteral("Monthly")};
    return frequencies;
}

std::optional<qint64> ParseExemptions(const QString &text, const QLocale &locale) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = locale.toDouble(typed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e15)
        return std::nullopt;
    return static_cast<qint64>(std::llround(value));
}

EmployeeSave::EmployeeSave(QSqlDatabase db, QLocale locale)
    : m_db(std::move(db)), m_locale(std::move(locale)) {}

QString EmployeeSave::storedSSN(const QString &digits) {
    if (digits.size() != 9)
        return QStringLiteral("");
    return digits.left(3) + QLatin1Char('-') + digits.mid(3, 2) + QLatin1Char('-') + digits.mid(5);
}

std::optional<EmployeeRefusal> EmployeeSave::check(const EmployeeEntry &e, bool adding,
                                                   bool showMoney) const {
    using namespace EmployeeMessages;
    if (e.FirstName.isEmpty() || e.LastName.isEmpty())
        return EmployeeRefusal{NameTitle, Name, -1, QStringLiteral("txtFirstName")};
    if (e.Terminate.trimmed().isEmpty() && e.EmpStatus == QLatin1String("Terminated"))
        return EmployeeRefusal{TerminateTitle, Terminate, 1, QStringLiteral("etxtTDate")};
    if (e.ShiftText.isEmpty() || e.ShiftsID == 0)
        return EmployeeRefusal{ShiftTitle, Shift, 1, QStringLiteral("dbcShift")};
    if (e.SSNDigits.size() != 0 && e.SSNDigits.size() != 9)
        return EmployeeRefusal{SSNTitle, SSN, -1, QStringLiteral("mskSSN")};
    const struct {
        const QString *text;
        QString title, message, focus;
    } exemptions[] = {{&e.ExempState, StateTitle, State, QStringLiteral("txtEState")},
                      {&e.ExempFed, FederalTitle, Federal, QStringLiteral("txtEFederal")},
                      {&e.ExempOther, StateTitle, Other, QStringLiteral("txtEOther")}};
    for (const auto &x : exemptions)
        if (!x.text->trimmed().isEmpty() && !ParseExemptions(*x.text, m_locale))
            return EmployeeRefusal{x.title, x.message, -1, x.focus};
    const struct {
        const QString *text;
        int tab;
        QString focus;
    } dates[] = {{&e.birthdate, 0, QStringLiteral("etxtBday")},
                 {&e.HireDate, 1, QStringLiteral("etxtHDate")},
                 {&e.EntryDate, 1, QStringLiteral("etxtEDate")},
                 {&e.Terminate, 1, QStringLiteral("etxtTDate")}};
    for (const auto &d : dates)
        if (!d.text->trimmed().isEmpty() && !ParseTypedDate(*d.text, m_locale).isValid())
            return EmployeeRefusal{DateTitle, Date, d.tab, d.focus};
    if (adding && showMoney && !e.NewSalary.trimmed().isEmpty() &&
        !Money::parse(e.NewSalary, m_locale, QString(), 4))
        return EmployeeRefusal{SalaryTitle, Salary, 1, QStringLiteral("txtNewSalary")};
    return textRefusal(e);
}

std::optional<EmployeeRefusal> EmployeeSave::textRefusal(const EmployeeEntry &e) {
    for (const EmployeeTextLimit &box : EmployeeTextLimits()) {
        const QString tooLong = TextLengthError(QLatin1String(box.label), e.*box.member, box.limit);
        if (!tooLong.isEmpty())
            return EmployeeRefusal{QString(), tooLong, box.tab, QLatin1String(box.control)};
    }
    return std::nullopt;
}

std::optional<qint64> EmployeeSave::add(const EmployeeEntry &e, bool showMoney, QString *error) const {
    if (const std::optional<EmployeeRefusal> tooLong = textRefusal(e)) {
        failWith(error, tooLong->text);
        return std::nullopt;
    }
    QList<QPair<QString, QVariant>> columns = commonColumns(e, m_locale);
    addExemptions(columns, e, m_locale);
    columns.append({QStringLiteral("QBSent"), 0});
    std::optional<Money> pay;
    const QString frequency = e.NewFrequency.trimmed();
    if (showMoney) {
        if (!e.NewSalary.trimmed().isEmpty()) {
            pay = Money::parse(e.NewSalary, m_locale, QString(), 4);
            if (!pay) {
                failWith(error, EmployeeMessages::Salary);
                return std::nullopt;
            }
            columns.append({QStringLiteral("StartPay"), pay->toSql()});
            columns.append({QStringLiteral("CurrPay"), pay->toSql()});
        }
        if (!frequency.isEmpty()) {
            columns.append({QStringLiteral("StartFrq"), frequency});
            columns.append({QStringLiteral("CurrFrq"), frequency});
        }
    }
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    Transaction transaction(m_db);
    if (!transaction.isActive()) {
        failWith(error, transaction.error());
        return std::nullopt;
    }
    QString insertError;
    const std::optional<qint64> empId =
        InsertReturningKey(m_db,
                           QStringLiteral("INSERT INTO Employee (%1) VALUES (%2)")
                               .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           QStringLiteral("EmpID"), values, &insertError);
    if (!empId) {
        failWith(error, QStringLiteral("The database refused the employee record."));
        return std::nullopt;
    }
    if (pay && !frequency.isEmpty()) {
        // The first salary row belongs to this insert's own number, whatever other workstations add.
        QSqlQuery query(m_db);
        query.prepare(
            QStringLiteral("INSERT INTO EmployeeSalary (EmpID, SalaryDate, SalaryAmount, SalaryFrequency) "
                           "VALUES (?, ?, ?, ?)"));
        query.addBindValue(*empId);
        query.addBindValue(StoredDate(QDate::currentDate()));
        query.addBindValue(pay->toSql());
        query.addBindValue(CleanValue(frequency));
        if (!query.exec()) {
            failWith(error, refusalText(query.lastError(), m_db, QStringLiteral("first salary record")));
            return std::nullopt;
        }
    }
    if (!transaction.commit()) {
        failWith(error, transaction.error());
        return std::nullopt;
    }
    return empId;
}

bool EmployeeSave::update(qint64 empId, const EmployeeEntry &e, QString *error) const {
    if (const std::optional<EmployeeRefusal> tooLong = textRefusal(e))
        return failWith(error, tooLong->text);
    QList<QPair<QString, QVariant>> columns = commonColumns(e, m_locale);
    addExemptions(columns, e, m_locale);
    QStringList sets;
    for (const auto &column : std::as_const(columns))
        sets << column.first + QStringLiteral(" = ?");
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("UPDATE Employee SET %1 WHERE EmpID = ?").arg(sets.join(QStringLiteral(", "))));
    for (const auto &column : std::as_const(columns))
        query.addBindValue(CleanValue(column.second));
    query.addBindValue(empId);
    if (!query.exec())
        return failWith(error, refusalText(query.lastError(), m_db, QStringLiteral("employee record")));
    if (query.numRowsAffected() == 0)
        return failWith(error, QStringLiteral("This employee was deleted by another user meanwhile."));
    return true;
}
