#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QList>
#include <QVariantList>

class QSqlQuery;

// What a user types or an import brings may hold characters the two engines cannot store alike:
// a NUL ends a text early on a server (its driver refuses the statement outright) while SQLite
// keeps it, and a lone half of a UTF-16 surrogate pair is turned into something else by SQLite's
// conversion to UTF-8 (it takes the next letter with it). They are dropped at the boundary, so a
// text is stored the same on both engines and the same as the user sees it after the save.

// The text without NUL characters and unpaired surrogates; anything else, paired surrogates
// included, is kept as it is. A text that holds none of them comes back unchanged (not copied).
QString CleanText(const QString &text);

// Whether the text holds a character CleanText drops.
bool NeedsCleaning(QStringView text);

// A value as it is bound: a text cleaned as above, every other value (numbers, dates, null values
// of any type, bytes) unchanged.
QVariant CleanValue(const QVariant &value);
QVariantList CleanValues(const QVariantList &values);

// Whether a bound value goes to the database as Null, as the drivers take it: an empty variant,
// and a null text, byte array, date or time (what a window holds for a field read as Null).
bool BoundAsNull(const QVariant &value);

// Cleans the values already bound to a prepared query, in place, before it runs.
void CleanBoundValues(QSqlQuery &query);

// The text of a refusal for a text longer than its field holds ("The Company may be at most 50
// characters long."), counted in characters as the boxes count them; empty when it fits.
QString TextLengthError(const QString &label, const QString &text, int limit);
// That refusal's text, for a rule that has tested the length itself.
QString TextTooLongMessage(const QString &label, int limit);

// One text a save writes: the name its refusal gives it, the text, and the most characters its
// field holds (0: any number).
struct LimitedText {
    QString label;
    QString text;
    int limit = 0;
};

// The refusal of the first text longer than its field holds (as above), in the order given; empty
// when every text fits. The same limits hold the record window's boxes: a text that came another
// way (an import, a pasted value cut elsewhere, a caller's mistake) is refused, never stored cut.
QString TextLengthError(const QList<LimitedText> &texts);
