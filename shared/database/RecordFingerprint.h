#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a record holds as it is stored, as one text: taken when its editing begins and taken again
// inside the save's transaction, so a save refuses to write over what another workstation changed
// meanwhile.

// One table a record's fingerprint reads.
struct FingerprintSource {
    QString table;
    QString keyColumn;  // the column holding the record's key (for lines: their parent's key)
    QStringList skip;   // columns left out: figures other programs keep (hours, cost, status)
    QString orderBy;    // lines: an order that does not change between two readings (their key)
};

// The rows of each source that hold `key`, every column but the skipped ones. The first source is
// the record's own row: without it the text is empty (the record is gone). Empty too, with
// *error, when the database failed.
QString RecordFingerprint(const QSqlDatabase &db, qint64 key, const QList<FingerprintSource> &sources,
                          QString *error = nullptr);
