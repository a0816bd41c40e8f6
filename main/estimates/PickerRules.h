#pragma once

#include "FindSearch.h"
#include "Money.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// What the estimate and job windows' pickers, the estimate find dialogs and the note editor read
// of the database, and the small text rules they share. No window here.

// The value of a number held as text the way the pickers' exclusion lists hold it: leading
// blanks skipped, then an optional sign and the digits that follow; text that does not start
// with a number is 0 (so " 12" is 12 and "abc" is 0).
qint64 LeadingNumber(const QString &text);

// Whether a number is among the exclusion list's (compared by LeadingNumber).
bool IsExcluded(const QStringList &exclude, qint64 number);

// A values list of the value pick list: the first column of each row of the statement run with
// its bound values, as text, in the statement's order; a NULL is left out, since an empty entry
// could not be chosen anyway. nullopt with a sentence in *error when it could not run.
std::optional<QStringList> PickValues(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                                      QString *error = nullptr);

// One catalogue operation the insert-operation picker offers.
struct OperationChoice {
    qint64 operNo = 0;
    QString description;
    QString operType; // "I" or "C"
    Money shopRate;
    bool hasRate = false; // the catalogue holds a rate (else shopRate is 0)
    QString text;         // as listed: the description, two blanks, then "*oc" or three blanks
};

// The row text of an operation in the insert-operation picker.
QString OperationChoiceText(const QString &description, const QString &operType);

// The in-house and contractor operations (never overhead ones, nor those without a type) that
// are not excluded, ordered by their row text without regard to case.
std::optional<QList<OperationChoice>> InsertableOperations(const QSqlDatabase &db, const QStringList &exclude,
                                                           QString *error = nullptr);

// One fixed-cost item the insert-fixed-cost picker offers.
struct ItemChoice {
    qint64 itemNo = 0;
    QString description;
    QString unit;
    Money unitPrice;
};

// The fixed-cost items that are not excluded, by description.
std::optional<QList<ItemChoice>> InsertableItems(const QSqlDatabase &db, const QStringList &exclude,
                                                 QString *error = nullptr);

// The default note of the operation with that description (compared without regard to case), or
// of that operation number; an empty optional when it has none or the database could not answer
// (*error then says why).
std::optional<QString> DefaultNoteForDescription(const QSqlDatabase &db, const QString &description,
                                                 QString *error = nullptr);
std::optional<QString> DefaultNoteForOperation(const QSqlDatabase &db, qint64 operNo,
                                               QString *error = nullptr);

// A rate or price as plain number text: '.' as the decimal point, no grouping, no trailing zeros
// ("40", "42.5", "0.1234").
QString PlainNumberText(Money amount);

// The estimates whose part number matches the pattern (the old engine's LIKE, bound), with the
// columns the found list shows, by estimate number.
FindQuery EstimatePartQuery(const QString &pattern);

// The estimate number an answer of the number box stands for: its first 9 characters, which
// must all be digits; nullopt for an empty answer or one holding anything else.
std::optional<qint64> EstimateNumberAnswer(const QString &answer);
