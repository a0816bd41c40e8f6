#pragma once

#include <QSqlDatabase>
#include <QString>

// The local accounting package's company file: Ledger.db in the program folder, a SQLite file
// whichever engine the shop's own database uses (it is the package's file, as a desktop package
// keeps one on the workstation that has it, not part of the shop database).

inline QString LedgerFileName() {
    return QStringLiteral("Ledger.db");
}
QString LedgerPath(const QString &programFolder);

// Makes the company file when the folder has none: its lists and counters, the company open, and
// the starting items Machining (service), Outside Processing (non-inventory), Freight (other
// charge), Discount 5% (a percentage discount) and Setup 10% (priced as a percentage). *created
// tells whether it was made now; a file already there is left as it is. On failure nothing is
// left behind and *error says why.
bool EnsureLedger(const QString &programFolder, bool *created, QString *error);

// Opens an existing company file on a connection of the given name; never makes one. Before
// anything is opened for writing, the file is checked from its header and through a read that
// takes no lock and makes no file beside it: an empty, cut-short, read-only or damaged file, and a
// database without the package's tables, is refused as it lies. Then the connection that will
// write tries for 2 s whether another program holds the file for writing. False, with a sentence
// naming the file and the reason, when it is missing or refused.
bool OpenLedger(const QString &path, const QString &connectionName, QSqlDatabase *out, QString *error);
