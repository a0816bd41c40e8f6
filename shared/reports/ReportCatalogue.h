#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The catalogue of report templates (table Reports): which reports a module can print,
// which of them it prints by default, and which shipped with the system (OEM).

struct ReportEntry {
    qint64 id = 0;
    QString name;
    QString description;
    QString module;
    QString fileName; // bare file name in the program folder
    bool isDefault = false;
    bool oem = false;
};

// The report types the catalogue window offers, in the order of its list.
QStringList ReportTypes();

// The types a new report can be registered under: those of the catalogue except
// "Cribhall", whose view lists the tool-crib modules ("Tools ...") and so would never
// show a report filed under the word "Cribhall" itself.
QStringList ImportReportTypes();

// The JETLIKE pattern for the modules a type stands for: every module that begins with
// the type's text, and for "Cribhall" every module that begins with "Tools". Wildcard
// characters in the type match only themselves.
QString ReportModulePattern(const QString &type);

// The reports of a type in the order they were added. Nullopt (with *error) on failure.
std::optional<QList<ReportEntry>> ReportsOfType(const QSqlDatabase &db, const QString &type,
                                                QString *error = nullptr);

// The reports of one module exactly (the crib's set-up lists one module at a time), in the order
// they were added. Nullopt (with *error) on failure.
std::optional<QList<ReportEntry>> ReportsOfModule(const QSqlDatabase &db, const QString &module,
                                                  QString *error = nullptr);

// Writes a listed report's name or description as edited. False (with *error) when it failed or the
// row is gone.
bool RenameReport(const QSqlDatabase &db, qint64 id, const QString &name, const QString &description,
                  QString *error = nullptr);

// One report by its ID; nullopt when there is none (or on failure, with *error set).
std::optional<ReportEntry> FindReport(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Makes report `id` the only default of its module (FindDefaultReport reads one exact module):
// clears Default on the other reports of that module and sets it on that one row, in one
// transaction; the type's other modules keep their defaults. Fails, changing nothing, when the
// row no longer exists or does not belong to the type.
bool SetDefaultReport(const QSqlDatabase &db, const QString &type, qint64 id, QString *error = nullptr);

enum class RemoveReportResult {
    Removed,
    Oem,     // a shipped report, which stays
    Missing, // no such row (removed meanwhile on another workstation)
    Failed,  // database error, in *error
};

// Removes one catalogue row unless it is an OEM report. The template file stays.
RemoveReportResult RemoveReport(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// A template to register: stored as given (no trimming); neither default nor OEM.
struct NewReport {
    QString name;
    QString description;
    QString module;
    QString fileName;
};

// Adds the row and returns its ID, or 0 (with *error) on failure.
qint64 AddReport(const QSqlDatabase &db, const NewReport &report, QString *error = nullptr);
