#include "LedgerFile.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Statements.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {
// Names are unique in each list whatever their letter case. Amounts are kept to 4 decimals as
// everywhere in this system; dates as YYYY-MM-DD text.
const char *const kLedgerStructure[] = {
    "CREATE TABLE Company (ID INTEGER PRIMARY KEY CHECK (ID = 1), Name TEXT NOT NULL, "
    "IsOpen INTEGER NOT NULL DEFAULT 1, LastInvoiceNumber INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE Terms (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
    "IsActive INTEGER NOT NULL DEFAULT 1, StdDueDays INTEGER)",
    "CREATE TABLE Customer (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL COLLATE NOCASE, "
    "FullName TEXT NOT NULL COLLATE NOCASE UNIQUE, ParentID INTEGER REFERENCES Customer (ID), "
    "Sublevel INTEGER NOT NULL DEFAULT 0, IsActive INTEGER NOT NULL DEFAULT 1, CompanyName TEXT, "
    "BillAddr1 TEXT, BillAddr2 TEXT, BillAddr3 TEXT, BillCity TEXT, BillState TEXT, BillPostalCode TEXT, "
    "BillCountry TEXT, ShipAddr1 TEXT, ShipAddr2 TEXT, ShipAddr3 TEXT, ShipCity TEXT, ShipState TEXT, "
    "ShipPostalCode TEXT, ShipCountry TEXT, Phone TEXT, AltPhone TEXT, Fax TEXT, Email TEXT, Contact TEXT, "
    "AltContact TEXT, TermsID INTEGER REFERENCES Terms (ID))",
    "CREATE TABLE Vendor (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
    "IsActive INTEGER NOT NULL DEFAULT 1, CompanyName TEXT, Addr1 TEXT, Addr2 TEXT, Addr3 TEXT, City TEXT, "
    "State TEXT, PostalCode TEXT, Country TEXT, Phone TEXT, AltPhone TEXT, Fax TEXT, Email TEXT, Contact "
    "TEXT, "
    "AltContact TEXT, NameOnCheck TEXT, TermsID INTEGER REFERENCES Terms (ID))",
    "CREATE TABLE Employee (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
    "IsActive INTEGER NOT NULL DEFAULT 1, FirstName TEXT, LastName TEXT, Addr1 TEXT, Addr2 TEXT, Addr3 TEXT, "
    "City TEXT, State TEXT, PostalCode TEXT, Country TEXT, PrintAs TEXT, Phone TEXT, SSN TEXT, HiredDate "
    "TEXT, "
    "ReleasedDate TEXT)",
    "CREATE TABLE Item (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL COLLATE NOCASE UNIQUE, "
    "Kind TEXT NOT NULL CHECK (Kind IN ('Service', 'NonInventory', 'OtherCharge', 'Discount')), "
    "IsActive INTEGER NOT NULL DEFAULT 1, Description TEXT, Price REAL, PricePercent REAL, DiscountRate "
    "REAL, "
    "DiscountRatePercent REAL)",
    "CREATE TABLE Invoice (ID INTEGER PRIMARY KEY AUTOINCREMENT, RefNumber TEXT NOT NULL, "
    "CustomerID INTEGER NOT NULL REFERENCES Customer (ID), TxnDate TEXT NOT NULL, DueDate TEXT NOT NULL, "
    "PONumber TEXT, TermsID INTEGER REFERENCES Terms (ID), FOB TEXT, Subtotal REAL NOT NULL DEFAULT 0, "
    "Memo TEXT)",
    "CREATE TABLE InvoiceLine (ID INTEGER PRIMARY KEY AUTOINCREMENT, InvoiceID INTEGER NOT NULL "
    "REFERENCES Invoice (ID), ItemID INTEGER REFERENCES Item (ID), Description TEXT, Quantity REAL, Rate "
    "REAL, "
    "RatePercent REAL, Amount REAL NOT NULL DEFAULT 0)",
    "CREATE TABLE Bill (ID INTEGER PRIMARY KEY AUTOINCREMENT, RefNumber TEXT, VendorID INTEGER NOT NULL "
    "REFERENCES Vendor (ID), TxnDate TEXT NOT NULL, DueDate TEXT NOT NULL, AmountDue REAL NOT NULL DEFAULT "
    "0, Memo TEXT)",
    "CREATE TABLE BillLine (ID INTEGER PRIMARY KEY AUTOINCREMENT, BillID INTEGER NOT NULL REFERENCES Bill "
    "(ID), "
    "ItemID INTEGER REFERENCES Item (ID), Description TEXT, Quantity REAL, Cost REAL, Amount REAL NOT NULL "
    "DEFAULT 0)",
    // The sessions the package began: a ticket is good from Began until Ended.
    "CREATE TABLE Session (Ticket TEXT PRIMARY KEY, Began TEXT NOT NULL, Ended TEXT)",
    // What was asked and answered, never the texts themselves (they carry employees' SSNs).
    "CREATE TABLE RequestLog (ID INTEGER PRIMARY KEY AUTOINCREMENT, Time TEXT NOT NULL, Ticket TEXT, "
    "Request TEXT NOT NULL, Status TEXT NOT NULL)",
    // Failures put in on purpose, to try the exchange windows against a package that fails: Kind
    // 'connect' or 'session' fails that call, 'process' gives no answer, 'status' answers the
    // status below without doing the work, 'warn' does the work and answers the status as a
    // warning, 'garble' answers text that is not XML. Request names the request element it is for
    // (process kinds; empty for any). The first After matching calls pass, then it fires Times
    // times (0: on and on); Seen counts the matching calls.
    "CREATE TABLE FailRule (ID INTEGER PRIMARY KEY AUTOINCREMENT, Kind TEXT NOT NULL CHECK (Kind IN "
    "('connect', 'session', 'process', 'status', 'warn', 'garble')), Request TEXT COLLATE NOCASE, "
    "After INTEGER NOT NULL DEFAULT 0, Times INTEGER NOT NULL DEFAULT 0, Seen INTEGER NOT NULL DEFAULT 0, "
    "StatusCode TEXT NOT NULL DEFAULT '3000', StatusSeverity TEXT NOT NULL DEFAULT 'Error', "
    "StatusMessage TEXT NOT NULL DEFAULT 'The request was refused.')",
    "INSERT INTO Company (ID, Name, IsOpen, LastInvoiceNumber) VALUES (1, 'Tavex company file', 1, 0)",
    "INSERT INTO Item (Name, Kind, Description) VALUES ('Machining', 'Service', 'Machining')",
    "INSERT INTO Item (Name, Kind, Description) VALUES ('Outside Processing', 'NonInventory', "
    "'Outside processing')",
    "INSERT INTO Item (Name, Kind, Description) VALUES ('Freight', 'OtherCharge', 'Freight')",
    "INSERT INTO Item (Name, Kind, Description, DiscountRatePercent) VALUES ('Discount 5%', 'Discount', "
    "'Discount', 5)",
    "INSERT INTO Item (Name, Kind, Description, PricePercent) VALUES ('Setup 10%', 'OtherCharge', 'Setup', "
    "10)",
};

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

void removeFiles(const QString &path) {
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}
} // namespace

QString LedgerPath(const QString &programFolder) {
    return QDir(programFolder).filePath(LedgerFileName());
}

bool EnsureLedger(const QString &programFolder, bool *created, QString *error) {
    if (created)
        *created = false;
    const QString path = LedgerPath(programFolder);
    if (QFileInfo::exists(path))
        return true;
    const QString name = QStringLiteral("TavexLedgerSetup");
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            why = DatabaseErrorText(db.lastError(), path);
        } else {
            Transaction transaction(db);
            bool done = TransactionStarted(transaction, &why);
            for (const char *statement : kLedgerStructure) {
                if (!done)
                    break;
                done = RunStatement(db, QString::fromUtf8(statement), {}, &why);
            }
            if (done)
                CommitTransaction(transaction, &why);
            else
                transaction.rollback();
        }
    }
    CloseDatabase(name);
    if (!why.isEmpty()) {
        removeFiles(path);
        SetError(error,
                 QStringLiteral("The company file '%1' could not be made: %2").arg(shownPath(path), why));
        return false;
    }
    if (created)
        *created = true;
    return true;
}

bool OpenLedger(const QString &path, const QString &connectionName, QSqlDatabase *out, QString *error) {
    if (!QFileInfo(path).isFile()) {
        SetError(error, QStringLiteral("There is no company file '%1'.").arg(shownPath(path)));
        return false;
    }
    QSqlDatabase db = AddExistingFileConnection(path, connectionName);
    QString why;
    if (!db.open())
        why = DatabaseErrorText(db.lastError(), path);
    else if (PrepareConnection(db, &why) &&
             !db.tables().contains(QStringLiteral("Company"), Qt::CaseInsensitive))
        why = QStringLiteral("it is no company file");
    if (!why.isEmpty()) {
        db = QSqlDatabase();
        CloseDatabase(connectionName);
        SetError(error,
                 QStringLiteral("The company file '%1' cannot be opened: %2").arg(shownPath(path), why));
        return false;
    }
    *out = db;
    return true;
}
