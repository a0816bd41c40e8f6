#pragma once

#include "Criteria.h"
#include "SpareParts.h" // SpareLocations, which the move offers

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Moving a customer's batches of spare parts to another location, and finding batches by their
// part number. No window here: the move and find dialogs run these and say what happened.

// The most characters a location holds, as the location boxes take them.
inline constexpr int kSpareLocationLength = 25;

// What a move did: the batches given a new location, and those left out because they are no
// longer the customer's (deleted meanwhile at another workstation).
struct SpareMoveOutcome {
    int moved = 0;
    int skipped = 0;
};

// Gives every batch of `indexes` that is still the customer's the location `location` (as given:
// not trimmed, empty allowed), in one transaction (a savepoint of the caller's); every other field
// keeps its value. An Index listed twice counts once. nullopt with *error when the location is
// longer than kSpareLocationLength or the database fails; nothing is then moved.
std::optional<SpareMoveOutcome> MoveSpareBatches(const QSqlDatabase &db, qint64 custId,
                                                 const QList<qint64> &indexes, const QString &location,
                                                 QString *error = nullptr);

// The sentence a failed move is reported with.
QString SpareMoveFailedMessage(const QString &error);

// The batches whose part number matches the pattern, in the old engine's LIKE (*, ?, #, [...],
// no case; see PartPattern for what a typed part number becomes); a batch without a part number
// matches nothing. The field is "SpareParts.SPartNo".
Criteria SparePartCriteria(const QString &pattern);

// Where a batch is kept now: what a found batch is shown by.
struct SparePlace {
    qint64 index = 0;
    qint64 custId = 0;
    QString location; // empty for a batch without one
};

// Reads the place of the batch `index` now. ok is false (with error) when the database could not
// answer; found is false when the batch is gone.
struct SparePlaceRead {
    bool ok = false;
    bool found = false;
    SparePlace place;
    QString error;
};
SparePlaceRead ReadSparePlace(const QSqlDatabase &db, qint64 index);
