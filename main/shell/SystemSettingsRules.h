#pragma once

#include "Money.h"

#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

// The shop's preferences: the one row of SystemSettings as the preferences window edits it.
// The tray program's own field (Vorlo) and the built-in administrator's settings
// (BuiltInUserID, BuiltInUserName, BuiltInPassword) are not part of it: they are never read
// or written here, so a save of the preferences cannot undo what those keep.

// The fields the window edits, by their names in the table. Text fields hold their text as
// stored (a field without a value reads as empty text) and are written as they are, blanks
// included; an empty text is written as empty text, not as no value.
struct SystemPreferences {
    QString CompanyName;
    QString CompanyAddress1;
    QString CompanyAddress2;
    QString CompanyCity;
    QString CompanyState; // a States code
    QString companyzip;
    QString companycountry; // a Country code
    QString CompanyPhone;
    QString CompanyFax;
    QString CompanyEmail;

    QString Terms; // a Terms description
    QString FOB;
    QString Shipping;
    QString QteHeader;
    QString QteVMessage;

    QString vTerms; // a Terms description
    QString vFOB;
    QString vShipping;

    QString POShiptoName;
    QString POShiptoAddress1;
    QString POShiptoAddress2;
    QString POShiptoAddress3;
    QString POShiptoCity;
    QString POShiptoState; // a States code
    QString POShiptoZip;
    QString POShiptoCountry; // a Country code
    QString POShiptoEmail;

    // No value is kept as no value (NULL), both ways.
    std::optional<Money> EstOneRate;
    std::optional<Money> jobonerate;
    std::optional<qint64> ArchiveMonths;

    bool Securityon = false;
    QString SecurityCode; // the badge's opening character followed by its closing one
    bool PartsQtyOn = false;
};

enum class PreferencesResult {
    Done,
    NoRow,  // SystemSettings holds no row
    Failed, // a database error; the reason is in *error
};

// The caption of the preferences window, which its messages carry as their title.
QString SystemPreferencesCaption();
// What the user is told when SystemSettings holds no row to edit.
QString NoSystemSettingsMessage();
// What the user is told when a save failed, followed by the reason on a line of its own.
QString SaveSystemPreferencesFailedMessage(const QString &reason);

// Reads the preferences from the SystemSettings row (the first, should there be several).
PreferencesResult LoadSystemPreferences(const QSqlDatabase &db, SystemPreferences *values,
                                        QString *error = nullptr);

// Writes the preferences into the SystemSettings row in one transaction (a part of the
// caller's when one is open on the connection), touching no other field. On any failure
// the transaction rolls back and the row stays as it was.
PreferencesResult SaveSystemPreferences(const QSqlDatabase &db, const SystemPreferences &values,
                                        QString *error = nullptr);

// The default hourly shop rates lie between these, both included.
inline constexpr Money kMinShopRate = Money::fromUnits(100);     // 0.01
inline constexpr Money kMaxShopRate = Money::fromUnits(9999900); // 999.99
// Archive Months lies between these, both included.
inline constexpr qint64 kMinArchiveMonths = 3;
inline constexpr qint64 kMaxArchiveMonths = 120;

// The value of a box the window reads on Apply: `ok` false when the text is refused.
template <class T> struct BoxValue {
    bool ok = false;
    std::optional<T> value; // no value when the box is blank
};

// Reads a default shop rate as typed: blank text is no rate; any other text is read by
// Money::parse in `locale` to the cent and must lie from kMinShopRate to kMaxShopRate.
// `loaded` is the rate the row held when the window opened: the box shows it to the cent,
// and reading it back is taken whatever its amount, so a box the user did not change never
// stops a save.
BoxValue<Money> ReadShopRate(const QString &text, const QLocale &locale, const std::optional<Money> &loaded);
// What the user is told when a shop rate is refused; `which` is "Estimate" or "Job".
QString ShopRateRefusedMessage(const QString &which);

// Reads Archive Months as typed: blank is no value; otherwise a whole number from
// kMinArchiveMonths to kMaxArchiveMonths, or the number the row held when the window opened.
BoxValue<qint64> ReadArchiveMonths(const QString &text, const std::optional<qint64> &loaded);
QString ArchiveMonthsRefusedMessage();

// The two security boxes: the first character of the stored code and its last one (the
// same character twice for a code of one), both empty for an empty code.
std::pair<QString, QString> SplitSecurityCode(const QString &code);
// The code the two boxes make: the first box's character followed by the second's.
QString JoinSecurityCode(const QString &opening, const QString &closing);
