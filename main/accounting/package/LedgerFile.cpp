#include "LedgerFile.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Statements.h"
#include "Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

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

// A company file that another program holds for writing is said to be in use after this long,
// rather than after the whole wait of a write that meets a busy file.
constexpr int kInUseWaitMs = 2000;

// The tables the package's connection and sessions read and write from the first call on.
const char *const kCompanyTables[] = {"Company", "Session", "RequestLog", "FailRule"};

// What is wrong with the file as it lies on the disk, told from its size and its header alone,
// before any connection to it exists (a connection may make files beside it); empty when
// nothing is.
QString fileFault(const QString &path) {
    const QFileInfo info(path);
    if (info.size() == 0)
        return QStringLiteral("it is empty");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read");
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (!header.startsWith(magic))
        return QStringLiteral("it is no company file");
    if (header.size() < 100)
        return QStringLiteral("it is cut short");
    const auto number = [&header](int at, int bytes) {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | quint8(header.at(at + i));
        return value;
    };
    const quint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    // The page count in the header holds only when it was written with the change counter.
    const quint64 pages = number(24, 4) == number(92, 4) ? number(28, 4) : 0;
    const quint64 size = quint64(info.size());
    if (pageSize < 512 || size % pageSize != 0 || size < pages * pageSize)
        return QStringLiteral("it is cut short");
    // Even the superuser passes a check of access alone; the files SQLite makes beside a file
    // nobody may write would take its mode.
    if (!info.isWritable() ||
        !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        return QStringLiteral("it is read-only");
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("its folder is read-only");
    return QString();
}

// Reads the file without a lock and without making anything beside it (an immutable read-only
// connection): the package's tables must be there and the engine's quick check must pass. Empty
// when they do.
QString contentFault(const QString &path) {
    const QString name = QStringLiteral("TavexLedgerCheck");
    QString why;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro&immutable=1"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        const bool opened = db.open();
        QSqlQuery query(db);
        if (!opened || !query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            why = QStringLiteral("it is damaged");
        } else {
            QStringList tables;
            while (query.next())
                tables.append(query.value(0).toString());
            for (const char *table : kCompanyTables)
                if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
                    why = QStringLiteral("it is no company file");
            if (why.isEmpty() && (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
                                  query.value(0).toString() != QLatin1String("ok")))
                why = QStringLiteral("it is damaged");
        }
    }
    QSqlDatabase::removeDatabase(name);
    return why;
}

// Whether another program holds the file for writing: tried for a short while on the connection
// that will write, before it writes anything.
bool inUse(QSqlDatabase &db, QString *why) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kInUseWaitMs)))
        return false;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        *why = ClassifyDatabaseError(query.lastError()) == DatabaseFailure::Busy
                   ? QStringLiteral("another program is using it; try again when it is done")
                   : DatabaseErrorText(query.lastError(), db);
        return true;
    }
    query.exec(QStringLiteral("ROLLBACK"));
    return false;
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
    // A reason of this file's own is a phrase; the engine's is a sentence of its own.
    const auto refuse = [&](const QString &why) {
        const QString lead = QStringLiteral("The company file '%1' cannot be opened").arg(shownPath(path));
        SetError(error, why.endsWith(u'.') ? lead + QStringLiteral(". ") + why
                                           : lead + QStringLiteral(": ") + why + u'.');
        return false;
    };
    // Checked before anything is opened for writing: a file found wrong is left byte for byte as
    // it was, with nothing made beside it.
    QString why = fileFault(path);
    if (why.isEmpty())
        why = contentFault(path);
    if (!why.isEmpty())
        return refuse(why);
    QSqlDatabase db = AddExistingFileConnection(path, connectionName);
    if (!db.open())
        why = DatabaseErrorText(db.lastError(), path);
    else if (!inUse(db, &why))
        PrepareConnection(db, &why);
    if (!why.isEmpty()) {
        db = QSqlDatabase();
        CloseDatabase(connectionName);
        return refuse(why);
    }
    *out = db;
    return true;
}
