#pragma once

#include "Money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The operations catalogue (table Operation, with each operation's default note in OperNote)
// and the departments that group the in-house operations (OperDepartment): what the catalogue
// window lists, and the checked saves and deletes behind its dialogs.
//
// Every save runs its duplicate test in the transaction that writes, and every delete its
// in-use test in the transaction that deletes, so another workstation can never slip a row in
// between. Functions that fail give a sentence in *error.

// An operation as its list shows it.
struct OperationListRow {
    qint64 operNo = 0;
    QString description;
    Money shopRate;
    QString department; // empty when the operation has no department that exists
    bool hasNote = false;
};

struct OperDepartmentRow {
    qint64 id = 0;
    QString department;
};

// An operation as the tree groups it.
struct OperationTreeRow {
    qint64 operNo = 0;
    qint64 departmentId = 0;
    QString description;
};

// One operation with its note, as its dialog edits it.
struct OperationEntry {
    qint64 operNo = 0; // 0 until saved
    QString type;      // OperType: "I", "O" or "C"
    QString description;
    Money shopRate; // in-house only; stored 0 for the other types
    qint64 departmentId = 0;
    QString note; // empty: the operation has no OperNote row
};

enum class CatalogueSave {
    Saved,
    Duplicate, // another row has this name (compared without regard to case)
    NotFound,  // the row to change was deleted meanwhile
    Failed,    // database error, in *error
};

enum class CatalogueDelete {
    Deleted,
    InUse,    // refused; the refusal's text is given
    NotFound, // gone already
    Failed,   // database error, in *error; the row stays
};

// The lowest and highest hourly shop rate an in-house operation may have.
Money MinimumShopRate();
Money MaximumShopRate();
// A shop rate as typed ("45", "12.5", "$1,000"), read with the locale's separators and rounded to
// cents; nullopt when it is not an amount or lies outside the range above.
std::optional<Money> ParseShopRate(const QString &text, const QLocale &locale = QLocale());

// The default hourly rate of a new in-house operation (jobonerate of SystemSettings); zero when
// it cannot be read.
Money DefaultShopRate(const QSqlDatabase &db);

// The operations of one type ("I", "O", "C"), ordered by Description.
std::optional<QList<OperationListRow>> OperationsOfType(const QSqlDatabase &db, const QString &type,
                                                        QString *error = nullptr);
// Every operation ordered by department, then Description.
std::optional<QList<OperationTreeRow>> OperationsByDepartment(const QSqlDatabase &db,
                                                              QString *error = nullptr);
// Every department ordered by name.
std::optional<QList<OperDepartmentRow>> OperDepartments(const QSqlDatabase &db, QString *error = nullptr);

// One operation with its note; nullopt when there is none (with *error set only on failure).
// The entry's type is the row's own.
std::optional<OperationEntry> LoadOperation(const QSqlDatabase &db, qint64 operNo, QString *error = nullptr);
// One department's name; nullopt when there is none (with *error set only on failure).
std::optional<QString> LoadOperDepartment(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Whether another operation (not `exceptOperNo`) or department (not `exceptId`) has this name,
// compared without regard to case. A quick look before saving; the save tests again.
bool OperationDescriptionExists(const QSqlDatabase &db, const QString &description, qint64 exceptOperNo,
                                QString *error = nullptr);
bool OperDepartmentExists(const QSqlDatabase &db, const QString &department, qint64 exceptId,
                          QString *error = nullptr);

// The most characters of an operation's description and of a department's name, as the dialogs'
// boxes take them. A save refuses a longer text as Failed, with TextLengthError's words in *error.
inline constexpr int kOperationDescriptionLength = 50;
inline constexpr int kOperDepartmentLength = 50;

// Writes the operation and its note in one transaction: a new one (operNo 0) is inserted with
// entry.type and gets its OperNo; an existing one has its Description changed, and for an
// in-house operation its rate and department. An overhead or contracted operation is stored
// with rate 0 and department 0. An empty note removes the note row, any other is written. The
// rate is stored to 4 places.
CatalogueSave SaveOperation(const QSqlDatabase &db, OperationEntry &entry, QString *error = nullptr);

// Adds a department (id 0; it gets its ID) or renames one.
CatalogueSave SaveOperDepartment(const QSqlDatabase &db, qint64 &id, const QString &department,
                                 QString *error = nullptr);

// Where an operation is used, first of JobOper ("Job"), EstOper ("Estimate") and DefaultSetOper
// ("Default Operations for Estimate/Job"); empty when nowhere or on failure.
QString OperationInUse(const QSqlDatabase &db, qint64 operNo, QString *error = nullptr);
// Whether any time record (TimeLog) names the operation.
bool OperationHasTimeRecords(const QSqlDatabase &db, qint64 operNo, QString *error = nullptr);

// Why the operation may not be deleted, as the user is told; empty when it may. An overhead
// operation ("O") is kept by its time records, the others by routings and default sets.
QString OperationDeleteRefusal(const QSqlDatabase &db, qint64 operNo, const QString &type,
                               QString *error = nullptr);
// Why the department may not be deleted (it still has operations); empty when it may.
QString OperDepartmentDeleteRefusal(const QSqlDatabase &db, qint64 id, QString *error = nullptr);

// Deletes the operation with its note after the refusal test above, in one transaction; on
// InUse *refusal holds the text.
CatalogueDelete DeleteOperation(const QSqlDatabase &db, qint64 operNo, const QString &type,
                                QString *refusal = nullptr, QString *error = nullptr);
CatalogueDelete DeleteOperDepartment(const QSqlDatabase &db, qint64 id, QString *refusal = nullptr,
                                     QString *error = nullptr);
