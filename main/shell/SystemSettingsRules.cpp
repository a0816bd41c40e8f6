#include "SystemSettingsRules.h"

#include "DatabaseError.h"
#include "Statements.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// The text fields in the order of SystemPreferences, with where each one lives in it.
struct TextField {
    const char *column;
    QString SystemPreferences::*member;
};

constexpr TextField kTextFields[] = {
    {"CompanyName", &SystemPreferences::CompanyName},
    {"CompanyAddress1", &SystemPreferences::CompanyAddress1},
    {"CompanyAddress2", &SystemPreferences::CompanyAddress2},
    {"CompanyCity", &SystemPreferences::CompanyCity},
    {"CompanyState", &SystemPreferences::CompanyState},
    {"companyzip", &SystemPreferences::companyzip},
    {"companycountry", &SystemPreferences::companycountry},
    {"CompanyPhone", &SystemPreferences::CompanyPhone},
    {"CompanyFax", &SystemPreferences::CompanyFax},
    {"CompanyEmail", &SystemPreferences::CompanyEmail},
    {"Terms", &SystemPreferences::Terms},
    {"FOB", &SystemPreferences::FOB},
    {"Shipping", &SystemPreferences::Shipping},
    {"QteHeader", &SystemPreferences::QteHeader},
    {"QteVMessage", &SystemPreferences::QteVMessage},
    {"vTerms", &SystemPreferences::vTerms},
    {"vFOB", &SystemPreferences::vFOB},
    {"vShipping", &SystemPreferences::vShipping},
    {"POShiptoName", &SystemPreferences::POShiptoName},
    {"POShiptoAddress1", &SystemPreferences::POShiptoAddress1},
    {"POShiptoAddress2", &SystemPreferences::POShiptoAddress2},
    {"POShiptoAddress3", &SystemPreferences::POShiptoAddress3},
    {"POShiptoCity", &SystemPreferences::POShiptoCity},
    {"POShiptoState", &SystemPreferences::POShiptoState},
    {"POShiptoZip", &SystemPreferences::POShiptoZip},
    {"POShiptoCountry", &SystemPreferences::POShiptoCountry},
    {"POShiptoEmail", &SystemPreferences::POShiptoEmail},
    {"SecurityCode", &SystemPreferences::SecurityCode},
};

// The fields that are not text, after the text ones in every statement.
const char *const kOtherFields[] = {"EstOneRate", "jobonerate", "ArchiveMonths", "Securityon", "PartsQtyOn"};

// An empty text that binds as empty text: a null QString would be written as no value.
QVariant textValue(const QString &text) {
    return text.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(text);
}

QVariant moneyValue(const std::optional<Money> &amount) {
    return amount ? amount->toSql() : QVariant();
}

QString columnList() {
    QStringList columns;
    for (const TextField &field : kTextFields)
        columns << QLatin1String(field.column);
    for (const char *column : kOtherFields)
        columns << QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

QString assignmentList() {
    QStringList assignments;
    for (const TextField &field : kTextFields)
        assignments << QLatin1String(field.column) + QStringLiteral(" = ?");
    for (const char *column : kOtherFields)
        assignments << QLatin1String(column) + QStringLiteral(" = ?");
    return assignments.join(QStringLiteral(", "));
}
} // namespace

QString SystemPreferencesCaption() {
    return QStringLiteral("System Preferences");
}

QString NoSystemSettingsMessage() {
    return QStringLiteral("System Preferences record not found! SystemSettings table may need to be fixed!");
}

QString SaveSystemPreferencesFailedMessage(const QString &reason) {
    return QStringLiteral("Unable to save System Preferences. Please try again later!\n\n") + reason;
}

PreferencesResult LoadSystemPreferences(const QSqlDatabase &db, SystemPreferences *values, QString *error) {
    QSqlQuery q(db);
    if (!RunStatement(q, db, QStringLiteral("SELECT %1 FROM SystemSettings").arg(columnList()), {}, error))
        return PreferencesResult::Failed;
    if (!q.next()) {
        if (q.lastError().isValid()) {
            SetError(error, DatabaseErrorText(q.lastError(), db));
            return PreferencesResult::Failed;
        }
        SetError(error, NoSystemSettingsMessage());
        return PreferencesResult::NoRow;
    }
    SystemPreferences read;
    int column = 0;
    for (const TextField &field : kTextFields)
        read.*field.member = q.value(column++).toString();
    const auto money = [&q](int at) {
        const QVariant v = q.value(at);
        return v.isNull() ? std::nullopt : std::optional<Money>(Money::fromSql(v));
    };
    read.EstOneRate = money(column++);
    read.jobonerate = money(column++);
    const QVariant months = q.value(column++);
    if (!months.isNull())
        read.ArchiveMonths = months.toLongLong();
    read.Securityon = q.value(column++).toLongLong() != 0;
    read.PartsQtyOn = q.value(column++).toLongLong() != 0;
    *values = read;
    return PreferencesResult::Done;
}

PreferencesResult SaveSystemPreferences(const QSqlDatabase &db, const SystemPreferences &values,
                                        QString *error) {
    Transaction transaction(db);
    if (!TransactionStarted(transaction, error))
        return PreferencesResult::Failed;
    QVariantList bound;
    for (const TextField &field : kTextFields)
        bound << textValue(values.*field.member);
    bound << moneyValue(values.EstOneRate) << moneyValue(values.jobonerate)
          << (values.ArchiveMonths ? QVariant(*values.ArchiveMonths) : QVariant())
          << (values.Securityon ? 1 : 0) << (values.PartsQtyOn ? 1 : 0);
    // The table holds its one row without a key, so the statement names none.
    const std::optional<int> updated =
        ChangedRows(db, QStringLiteral("UPDATE SystemSettings SET %1").arg(assignmentList()), bound, error);
    if (!updated)
        return PreferencesResult::Failed;
    if (*updated < 1) {
        // Removed since the window read it: there is nothing to save into.
        SetError(error, NoSystemSettingsMessage());
        return PreferencesResult::NoRow;
    }
    if (!CommitTransaction(transaction, error))
        return PreferencesResult::Failed;
    return PreferencesResult::Done;
}

BoxValue<Money> ReadShopRate(const QString &text, const QLocale &locale, const std::optional<Money> &loaded) {
    if (text.trimmed().isEmpty())
        return {true, std::nullopt};
    const std::optional<Money> rate = Money::parse(text, locale, QString(), 2);
    if (!rate)
        return {};
    const bool asLoaded = loaded && loaded->rounded(2) == *rate;
    if (!asLoaded && (*rate < kMinShopRate || *rate > kMaxShopRate))
        return {};
    return {true, rate};
}

QString ShopRateRefusedMessage(const QString &which) {
    return QStringLiteral("The Default Hourly Rate for %1 must be from %2 to %3!")
        .arg(which, kMinShopRate.toString(2), kMaxShopRate.toString(2));
}

BoxValue<qint64> ReadArchiveMonths(const QString &text, const std::optional<qint64> &loaded) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {true, std::nullopt};
    bool number = false;
    const qint64 months = trimmed.toLongLong(&number);
    if (!number)
        return {};
    const bool asLoaded = loaded && *loaded == months;
    if (!asLoaded && (months < kMinArchiveMonths || months > kMaxArchiveMonths))
        return {};
    return {true, months};
}

QString ArchiveMonthsRefusedMessage() {
    return QStringLiteral("Archive Months must be from %1 to %2!")
        .arg(kMinArchiveMonths)
        .arg(kMaxArchiveMonths);
}

std::pair<QString, QString> SplitSecurityCode(const QString &code) {
    if (code.isEmpty())
        return {};
    return {code.left(1), code.right(1)};
}

QString JoinSecurityCode(const QString &opening, const QString &closing) {
    return opening.left(1) + closing.left(1);
}
