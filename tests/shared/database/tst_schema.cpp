// The model database: its tables and fields under their exact names, keys, column kinds,
// case-insensitive text and the rows every installation starts with.
#include "TestPaths.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kConnection = QStringLiteral("tst_schema");

struct TableFields {
    const char *table;
    const char *fields; // separated by blanks
};

// Every table with its fields, in the order they are declared.
const QList<TableFields> &expectedTables() {
    static const QList<TableFields> tables = {
        {"Users", "ID UserID UserName Password userGroupID"},
        {"Groups", "GroupID GroupName"},
        {"SecurityObjects", "ObjectID ObjectName SecurityCode DisplayOrder"},
        {"securityusers", "ID ObjectID"},
        {"securitygroups", "GroupID ObjectID"},
        {"Reports", "ID Name Description Module FileName Default OEM"},
        {"SystemSettings",
         "CompanyName CompanyAddress1 CompanyAddress2 CompanyCity CompanyState companyzip "
         "companycountry CompanyPhone CompanyFax CompanyEmail Terms FOB Shipping QteHeader QteVMessage "
         "vTerms vFOB vShipping POShiptoName POShiptoAddress1 POShiptoAddress2 POShiptoAddress3 "
         "POShiptoCity POShiptoState POShiptoZip POShiptoCountry POShiptoEmail EstOneRate jobonerate "
         "ArchiveMonths Securityon SecurityCode PartsQtyOn Vorlo BuiltInUserID BuiltInUserName "
         "BuiltInPassword"},
        {"Vorlo", "idle"},
        {"Operation", "OperNo Description OperType OperShopRate OperDepartment_ID"},
        {"OperDepartment", "ID Department"},
        {"OperNote", "OperNo Note"},
        {"DefaultSet", "SetNo SetDescription"},
        {"DefaultSetOper", "SetNo SeqNo OperNo"},
        {"MiscItems", "ItemNo Description UnitOfMeasure UnitPrice"},
        {"UnitOfMeasure", "Index Code Description"},
        {"LineItemType", "Index Code"},
        {"Terms", "Index Description NetDue QBSent"},
        {"States", "ID Code Description"},
        {"Country", "ID Code Country"},
        {"Manufacturer", "ID Company"},
        {"ScrapReasons", "ID Description"},
        {"EmpStatus", "Status"},
        {"Married", "Married"},
        {"Estimate",
         "EstNo RFQNo CustID PONo PartNo Description AssemblyEstno EstDate EstShopRate OneShopRate "
         "Quantity QtyBreakA QtyBreakB QtyBreakC QtyBreakD QtyBreakE QtyDiscountA QtyDiscountB "
         "QtyDiscountC QtyDiscountD QtyDiscountE QtyPriceA QtyPriceB QtyPriceC QtyPriceD QtyPriceE "
         "QtyQPA QtyQPB QtyQPC QtyQPD QtyQPE QtyTotalA QtyTotalB QtyTotalC QtyTotalD QtyTotalE "
         "Material EstNotes TravelerNotes JobNotes"},
        {"EstOper", "ID EstNo SeqNo OperNo OperTime_Amount OperShopRate"},
        {"EstOperNote", "ID EstNo SeqNo OperNotes"},
        {"EstMiscCost", "EstNo ItemNo UnitOfMeasure UnitPrice Quantity CostAmount"},
        {"RFQNotes", "RFQNo CustID RFQNotes"},
        {"Job", "JobNo EstNo CustID PONo PartNo Description AssemblyJobNo Quantity QtyQuotedPrice JobDateIn "
                "JobDueDate OrderRequired JobShopRate OneShopRate TotalHours JobShopCost InvoiceEach "
                "InvoiceTotal Shipped shipdate Material TravelerNotes JobNotes ScheduleZoom SchedulePeriod"},
        {"JobOper", "ID JobNo SeqNo OperNo OperTime_Amount OperShopRate EstOper Status OperLocated"},
        {"JobOperNote", "ID JobNo SeqNo OperNotes"},
        {"JobMiscCost", "JobNo ItemNo UnitOfMeasure UnitPrice Quantity CostAmount"},
        {"JobShip", "jobshipid JobNo Quantity ShippedDate ShippedByEmpID"},
        {"History", "ID Type Job Est RFQ PO"},
        {"JobOperSchedule",
         "ID JobNo SeqNo OperNo Description TextAlign StartDate EndDate StartTime EndTime"},
        {"ScheduleView", "JobNo"},
        {"Employee",
         "EmpID FirstName LastName Address1 Address2 Address3 City State Zip Country Phone birthdate "
         "HireDate EntryDate Terminate MaritalStatus SSN cssn Position Title EmpStatus StartPay CurrPay "
         "StartFrq CurrFrq ExempState ExempFed ExempOther Notes MultiJobs locateFlag ShiftsID SignedIn "
         "OpenJobs QBSent"},
        {"EmployeeSalary", "Index EmpID SalaryDate SalaryAmount SalaryFrequency"},
        {"Shifts", "ID Description earliestsignin latestsignout"},
        {"ShiftsTimer", "ID shiftsid runtime runtype"},
        {"Sign_In", "ID EmpID Sign_In Sign_Out SupervID"},
        {"TimeLog", "ID EmpID JobNo OperNo CotrNo Status StartDate SuspDate FinishDate AccumTime PartsQty "
                    "PartsScrap PartsFlag ReworkFlag SignID SupervID"},
        {"Customer",
         "CustID Company Address1 Address2 Address3 City State Zip Country Contact Phone Fax Email "
         "attention Shipping Terms FOB QteHeader QteValid QteRemark OurNotes BillAddress1 BillAddress2 "
         "BillCity BillState BillZip BillCountry ShipAddress1 ShipAddress2 ShipCity ShipState ShipZip "
         "ShipCountry InContact InPhone InFax InEmail InAltContact InAltPhone QBSent QBName"},
        {"Vendor",
         "VendID Company Address1 Address2 Address3 City State Zip Country Contact Phone Fax Email "
         "attention Shipping Terms FOB OurNotes Cotr BillAddress1 BillAddress2 BillAddress3 BillCity "
         "BillState BillZip BillCountry BillContact BillPhone BillFax BillEmail AltContact AltPhone "
         "QBSent QBName"},
        {"PO", "PONumber Title PODate ReqDate Ship2Name Ship2Address1 Ship2Address2 Ship2Address3 Ship2City "
               "Ship2State Ship2Zip Ship2Country Ship2Email Complete Active"},
        {"POVendor", "OrderNumber VendorID Company MailAddress1 MailAddress2 MailAddress3 MailCity MailState "
                     "MailZip MailCountry Contact Terms Shipping FOB Phone Fax Email Notes"},
        {"POItem",
         "ID ItemKey PONumber ItemNumber Quantity PartNumber Description Manufacturer DeliverySchedule "
         "Type UnitPrice ItemTotal ItemNotes Estimate Job ReceivedQuantity UnitOfMeasure"},
        {"POReceived", "ID ItemID PONumber QtyRecvd Date EmpID StockInventory QtyStocked"},
        {"RFQ", "PONumber Title PODate ReqDate Ship2Name Ship2Address1 Ship2Address2 Ship2Address3 Ship2City "
                "Ship2State Ship2Zip Ship2Country Ship2Email Complete"},
        {"RFQVendor",
         "VOrderKey OrderNumber VendorID Company MailAddress1 MailAddress2 MailAddress3 MailCity "
         "MailState MailZip MailCountry Contact Phone Fax Terms Shipping FOB Email Notes"},
        {"RFQItem",
         "ItemKey VOrderKey OrderNumber VendorID ItemNumber Quantity PartNumber Description "
         "Manufacturer DeliverySchedule Type UnitPrice ItemTotal ItemNotes Estimate Job UnitOfMeasure"},
        {"SentAP", "ID POID Description Quantity SentDate"},
        {"SentInvoice", "ID POID InvoiceNo Description Quantity SentDate"},
        {"PendingSend", "ID SendKey Kind POID PartyID Party TxnDate Began Description Quantity"},
        {"Items",
         "ID Description PartNumber Manufacturer Location Type Quantity Units FlagQuantity PricePer"},
        {"ItemLocations", "ID Description Parent"},
        {"ItemTypes", "ID Description Parent"},
        {"ItemIssue", "ID ItemID Date Type IssueTo Quantity Number Employee FixedCostQty"},
        {"ItemReStock", "ID ItemID Quantity Employee Date Type Number Vendor"},
        {"ItemQuery", "ID"},
        {"SpareParts", "Index SPartNo SCustID SJobNo SDate SPONo SSpareQty SJobQty SLocation SparePrice "
                       "SpareTotPrice SEmpID Notes"},
        {"Tools", "ID Type Location Manufacturer PartNumber Description PricePer Out"},
        {"Types", "ID Description Parent"},
        {"Locations", "ID Description Parent"},
        {"CheckOutIn",
         "ID Tool_Id JobOrOH LineItemTypeID Employee DateOut DateIn Active CheckOutDesc CheckOutPartNo"},
        {"Scrap", "ID ToolID Type TypeDescription Manufacturer PartNumber Description PricePer Employee "
                  "ScrapDate JobOrOH Reason LineItemTypeId Location Notes"},
        {"JobCribhall", "ID JobNo"},
    };
    return tables;
}

QStringList fieldList(const TableFields &table) {
    return QString::fromLatin1(table.fields).split(QLatin1Char(' '));
}

struct Column {
    QString name;
    QString type;
    int pkPosition = 0;
};

QString quoted(const QString &identifier) {
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void tables();
    void fields_data();
    void fields();
    void columnTypes_data();
    void columnTypes();
    void primaryKeys_data();
    void primaryKeys();
    void duplicateKeysRefused_data();
    void duplicateKeysRefused();
    void textComparesWithoutCase_data();
    void textComparesWithoutCase();
    void autoNumberNeverReused_data();
    void autoNumberNeverReused();
    void seededRows_data();
    void seededRows();

private:
    QSqlDatabase db() const { return QSqlDatabase::database(kConnection); }
    QList<Column> columns(const QString &table) const;
    QStringList rows(const QString &sql) const;

    QTemporaryDir m_dir;
};

void TestSchema::initTestCase() {
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("Tavex.mdb"));
    QVERIFY2(QFile::copy(masterDatabasePath(), path), qPrintable(masterDatabasePath()));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    database.setDatabaseName(path);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
}

void TestSchema::cleanupTestCase() {
    db().close();
    QSqlDatabase::removeDatabase(kConnection);
}

// Every test works inside a transaction that is rolled back, so none sees another's rows.
void TestSchema::init() {
    QVERIFY(db().transaction());
}

void TestSchema::cleanup() {
    db().rollback();
}

QList<Column> TestSchema::columns(const QString &table) const {
    QList<Column> result;
    QSqlQuery query(db());
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        return result;
    while (query.next())
        result.append({query.value(1).toString(), query.value(2).toString(), query.value(5).toInt()});
    return result;
}

// Each row's columns joined with '|'; NULL shows as an empty text.
QStringList TestSchema::rows(const QString &sql) const {
    QStringList result;
    QSqlQuery query(db());
    if (!query.exec(sql)) {
        result.append(QStringLiteral("error: ") + query.lastError().text());
        return result;
    }
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.value(i).toString());
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

void TestSchema::tables() {
    QStringList expected;
    for (const TableFields &table : expectedTables())
        expected.append(QString::fromLatin1(table.table));
    expected.sort();
    QStringList actual = rows(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    actual.sort();
    QCOMPARE(actual, expected);
    QCOMPARE(actual.size(), 67);
}

void TestSchema::fields_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("expected");
    for (const TableFields &table : expectedTables())
        QTest::newRow(table.table) << QString::fromLatin1(table.table) << fieldList(table);
}

void TestSchema::fields() {
    QFETCH(QString, table);
    QFETCH(QStringList, expected);
    const QStringList kinds = {"INTEGER", "REAL", "TEXT", "BOOLEAN", "DATETIME"};
    QStringList actual;
    for (const Column &column : columns(table)) {
        actual.append(column.name);
        QVERIFY2(kinds.contains(column.type), qPrintable(column.name + QLatin1Char(' ') + column.type));
    }
    QCOMPARE(actual, expected);
}

void TestSchema::columnTypes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("type");
    // The kinds the updater forces on an installed database must agree with the model's.
    const struct {
        const char *table;
        const char *field;
        const char *type;
    } forced[] = {
        {"Job", "Quantity", "INTEGER"},
        {"JobShip", "Quantity", "INTEGER"},
        {"Estimate", "Quantity", "INTEGER"},
        {"Estimate", "QtyBreakA", "INTEGER"},
        {"Estimate", "QtyBreakB", "INTEGER"},
        {"Estimate", "QtyBreakC", "INTEGER"},
        {"Estimate", "QtyBreakD", "INTEGER"},
        {"Estimate", "QtyBreakE", "INTEGER"},
        {"Estimate", "EstShopRate", "REAL"},
        {"Estimate", "QtyTotalA", "REAL"},
        {"Estimate", "QtyPriceA", "REAL"},
        {"Estimate", "QtyPriceB", "REAL"},
        {"Estimate", "QtyPriceC", "REAL"},
        {"Estimate", "QtyPriceD", "REAL"},
        {"Estimate", "QtyPriceE", "REAL"},
        {"EstOper", "SeqNo", "INTEGER"},
        {"EstOper", "OperShopRate", "REAL"},
        {"EstOper", "OperTime_Amount", "REAL"},
        {"JobOper", "SeqNo", "INTEGER"},
        {"JobOper", "OperShopRate", "REAL"},
        {"JobOper", "OperTime_Amount", "REAL"},
        {"POItem", "UnitPrice", "REAL"},
        {"POItem", "ItemNumber", "INTEGER"},
        {"POItem", "ItemTotal", "REAL"},
        {"RFQItem", "UnitPrice", "REAL"},
        {"RFQItem", "ItemNumber", "INTEGER"},
        {"RFQItem", "ItemTotal", "REAL"},
        {"History", "PO", "TEXT"},
        // Every reader takes the invoice price of one piece as money.
        {"Job", "InvoiceEach", "REAL"},
        // Text keys made of numbers joined with hyphens.
        {"RFQVendor", "VOrderKey", "TEXT"},
        {"RFQItem", "ItemKey", "TEXT"},
        {"POItem", "ItemKey", "TEXT"},
        {"POItem", "Type", "TEXT"},
        {"SentInvoice", "POID", "TEXT"},
        {"ShiftsTimer", "runtime", "TEXT"},
        {"Reports", "Default", "BOOLEAN"},
        {"POReceived", "StockInventory", "BOOLEAN"},
        {"Employee", "EmpID", "INTEGER"},
        {"Shifts", "earliestsignin", "DATETIME"},
        {"TimeLog", "AccumTime", "REAL"},
        {"Terms", "QBSent", "INTEGER"},
    };
    for (const auto &row : forced)
        QTest::addRow("%s.%s", row.table, row.field) << row.table << row.field << row.type;
}

void TestSchema::columnTypes() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QString, type);
    QString actual;
    for (const Column &column : columns(table)) {
        if (column.name == field)
            actual = column.type;
    }
    QCOMPARE(actual, type);
}

void TestSchema::primaryKeys_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<bool>("autoNumber");
    QTest::newRow("Users") << "Users" << QStringList{"ID"} << true;
    QTest::newRow("Job") << "Job" << QStringList{"JobNo"} << true;
    QTest::newRow("JobShip") << "JobShip" << QStringList{"jobshipid"} << true;
    QTest::newRow("LineItemType") << "LineItemType" << QStringList{"Index"} << true;
    QTest::newRow("Tools") << "Tools" << QStringList{"ID"} << true;
    QTest::newRow("Employee") << "Employee" << QStringList{"EmpID"} << false;
    QTest::newRow("OperNote") << "OperNote" << QStringList{"OperNo"} << false;
    QTest::newRow("EmpStatus") << "EmpStatus" << QStringList{"Status"} << false;
    QTest::newRow("Married") << "Married" << QStringList{"Married"} << false;
    QTest::newRow("ScheduleView") << "ScheduleView" << QStringList{"JobNo"} << false;
    QTest::newRow("POVendor") << "POVendor" << QStringList{"OrderNumber"} << false;
    QTest::newRow("RFQVendor") << "RFQVendor" << QStringList{"VOrderKey"} << false;
    QTest::newRow("RFQItem") << "RFQItem" << QStringList{"ItemKey"} << false;
    QTest::newRow("EstOperNote") << "EstOperNote" << QStringList{"ID"} << false;
    QTest::newRow("JobOperNote") << "JobOperNote" << QStringList{"ID"} << false;
    QTest::newRow("ItemQuery") << "ItemQuery" << QStringList{"ID"} << false;
    QTest::newRow("JobCribhall") << "JobCribhall" << QStringList{"ID"} << false;
    QTest::newRow("securityusers") << "securityusers" << QStringList{"ID", "ObjectID"} << false;
    QTest::newRow("securitygroups") << "securitygroups" << QStringList{"GroupID", "ObjectID"} << false;
    QTest::newRow("DefaultSetOper") << "DefaultSetOper" << QStringList{"SetNo", "SeqNo"} << false;
    QTest::newRow("EstMiscCost") << "EstMiscCost" << QStringList{"EstNo", "ItemNo"} << false;
    QTest::newRow("JobMiscCost") << "JobMiscCost" << QStringList{"JobNo", "ItemNo"} << false;
    QTest::newRow("RFQNotes") << "RFQNotes" << QStringList{"RFQNo", "CustID"} << false;
    QTest::newRow("ShiftsTimer") << "ShiftsTimer" << QStringList{"ID"} << true;
    QTest::newRow("SystemSettings") << "SystemSettings" << QStringList{} << false;
    QTest::newRow("Vorlo") << "Vorlo" << QStringList{} << false;
    QTest::newRow("POReceived") << "POReceived" << QStringList{"ID"} << true;
}

void TestSchema::primaryKeys() {
    QFETCH(QString, table);
    QFETCH(QStringList, key);
    QFETCH(bool, autoNumber);
    QMap<int, QString> byPosition;
    for (const Column &column : columns(table)) {
        if (column.pkPosition > 0)
            byPosition.insert(column.pkPosition, column.name);
    }
    QCOMPARE(byPosition.values(), key);
    const QStringList sql =
        rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table));
    QCOMPARE(sql.size(), 1);
    QCOMPARE(sql.first().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive), autoNumber);
}

void TestSchema::duplicateKeysRefused_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("duplicate");
    QTest::newRow("seeded status in other case")
        << QString() << "INSERT INTO EmpStatus (Status) VALUES ('ACTIVE')";
    QTest::newRow("seeded marital status in other case")
        << QString() << "INSERT INTO Married (Married) VALUES ('single')";
    QTest::newRow("user-typed employee number") << "INSERT INTO Employee (EmpID) VALUES (123456789)"
                                                << "INSERT INTO Employee (EmpID) VALUES (123456789)";
    QTest::newRow("user right") << "INSERT INTO securityusers (ID, ObjectID) VALUES (2, 5)"
                                << "INSERT INTO securityusers (ID, ObjectID) VALUES (2, 5)";
    QTest::newRow("request line key") << "INSERT INTO RFQItem (ItemKey) VALUES ('7-3-2')"
                                      << "INSERT INTO RFQItem (ItemKey) VALUES ('7-3-2')";
    QTest::newRow("fixed cost of a job") << "INSERT INTO JobMiscCost (JobNo, ItemNo) VALUES (10, 1)"
                                         << "INSERT INTO JobMiscCost (JobNo, ItemNo) VALUES (10, 1)";
    QTest::newRow("customer request notes") << "INSERT INTO RFQNotes (RFQNo, CustID) VALUES ('Q-17a', 3)"
                                            << "INSERT INTO RFQNotes (RFQNo, CustID) VALUES ('q-17A', 3)";
    QTest::newRow("login name in other case") << "INSERT INTO Users (UserID) VALUES ('MillHand')"
                                              << "INSERT INTO Users (UserID) VALUES ('MILLHAND')";
    QTest::newRow("key field left empty")
        << QString() << "INSERT INTO DefaultSetOper (SetNo, OperNo) VALUES (1, 4)";
}

void TestSchema::duplicateKeysRefused() {
    QFETCH(QString, first);
    QFETCH(QString, duplicate);
    QSqlQuery query(db());
    if (!first.isEmpty())
        QVERIFY2(query.exec(first), qPrintable(query.lastError().text()));
    QVERIFY(!query.exec(duplicate));
}

void TestSchema::textComparesWithoutCase_data() {
    QTest::addColumn<QString>("table");
    for (const TableFields &table : expectedTables())
        QTest::newRow(table.table) << QString::fromLatin1(table.table);
}

// Writes a row with 'MiXeD' in every text field and finds it again through each of them by
// 'mixed', as every look-up, duplicate test and name search of the system expects.
void TestSchema::textComparesWithoutCase() {
    QFETCH(QString, table);
    const QList<Column> all = columns(table);
    QStringList names;
    QStringList values;
    QStringList textFields;
    for (const Column &column : all) {
        names.append(quoted(column.name));
        if (column.type == QLatin1String("TEXT")) {
            values.append(QStringLiteral("'MiXeD'"));
            textFields.append(column.name);
        } else {
            values.append(QStringLiteral("987654"));
        }
    }
    QSqlQuery query(db());
    QVERIFY2(query.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), names.join(QLatin1Char(',')), values.join(QLatin1Char(',')))),
             qPrintable(query.lastError().text()));
    for (const QString &field : textFields) {
        const QStringList found = rows(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'mixed'").arg(quoted(table), quoted(field)));
        QVERIFY2(found == QStringList{"1"}, qPrintable(field + QLatin1String(": ") + found.join(',')));
    }
}

void TestSchema::autoNumberNeverReused_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::newRow("Job") << "Job"
                         << "JobNo";
    QTest::newRow("Estimate") << "Estimate"
                              << "EstNo";
    QTest::newRow("PO") << "PO"
                        << "PONumber";
    QTest::newRow("TimeLog") << "TimeLog"
                             << "ID";
    QTest::newRow("Reports (seeded)") << "Reports"
                                      << "ID";
    QTest::newRow("Tools") << "Tools"
                           << "ID";
}

// The newest row is deleted and a new one added: it must get a new number, while the deleted
// number can still be given back explicitly (a restored tool keeps its old ID).
void TestSchema::autoNumberNeverReused() {
    QFETCH(QString, table);
    QFETCH(QString, key);
    QSqlQuery query(db());
    const QString insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    QVERIFY2(query.exec(insert), qPrintable(query.lastError().text()));
    QVERIFY(query.exec(insert));
    const qint64 deleted = query.lastInsertId().toLongLong();
    QVERIFY(query.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(deleted)));
    QVERIFY(query.exec(insert));
    QVERIFY(query.lastInsertId().toLongLong() > deleted);
    QVERIFY2(query.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, key).arg(deleted)),
             qPrintable(query.lastError().text()));
}

void TestSchema::seededRows_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("line item types") << "SELECT Code FROM LineItemType ORDER BY Code"
                                     << QStringList{"Estimate", "Job", "Overhead", "Stock"};
    // The tool crib keeps check-outs to a job as type 4 and to overhead as type 5.
    QTest::newRow("crib's line item keys")
        << "SELECT \"index\", Code FROM LineItemType WHERE Code IN ('Job', 'Overhead') ORDER BY \"index\""
        << QStringList{"4|Job", "5|Overhead"};
    QTest::newRow("employee statuses")
        << "SELECT Status FROM EmpStatus ORDER BY Status" << QStringList{"Active", "Suspended", "Terminated"};
    QTest::newRow("marital statuses") << "SELECT Married FROM Married ORDER BY Married"
                                      << QStringList{"Divorced", "Married", "Single", "Widowed"};
    QTest::newRow("tray status") << "SELECT idle FROM Vorlo" << QStringList{"0"};
    QTest::newRow("system settings")
        << "SELECT BuiltInUserID, BuiltInUserName, BuiltInPassword, Vorlo, Securityon, PartsQtyOn, "
           "EstOneRate, CompanyName FROM SystemSettings"
        << QStringList{"admin|Administrator||0|0|0|0|"};
    QTest::newRow("job travelers")
        << "SELECT Name, Module, FileName, \"default\", OEM FROM Reports WHERE FileName LIKE 'Job_Traveler%' "
           "ORDER BY ID"
        << QStringList{"Job Traveler|Jobs|Job_Traveler.rpt|1|1",
                       "Job Traveler with Notes|Jobs|Job_Traveler_Notes.rpt|0|1"};
    QTest::newRow("currency right comes last")
        << "SELECT ObjectName, SecurityCode FROM SecurityObjects ORDER BY DisplayOrder DESC LIMIT 1"
        << QStringList{"Show Currency Fields|ShowDollar"};
    // substr() gives a plain text, so this comparison is exact.
    QTest::newRow("only menu codes besides currency")
        << "SELECT SecurityCode FROM SecurityObjects WHERE substr(SecurityCode, 1, 3) <> 'mnu'"
        << QStringList{"ShowDollar"};
    QTest::newRow("codes unique") << "SELECT SecurityCode FROM SecurityObjects GROUP BY SecurityCode "
                                     "HAVING count(*) > 1"
                                  << QStringList{};
    QTest::newRow("names unique") << "SELECT ObjectName FROM SecurityObjects GROUP BY ObjectName "
                                     "HAVING count(*) > 1"
                                  << QStringList{};
    QTest::newRow("display orders unique")
        << "SELECT DisplayOrder FROM SecurityObjects GROUP BY DisplayOrder "
           "HAVING count(*) > 1"
        << QStringList{};
    QTest::newRow("menu items and sub-menus")
        << "SELECT SecurityCode, ObjectName FROM SecurityObjects WHERE SecurityCode IN ("
           "'mnuFileJob', 'mnuExternal', 'mnuFileBarcode', 'mnuImport', 'mnuTablesOperations', "
           "'mnuUtilitiesLoginSetup', 'mnuOptionsReports', 'mnuCreports') ORDER BY DisplayOrder"
        << QStringList{"mnuFileJob|Modules - Job",
                       "mnuExternal|Modules - External",
                       "mnuFileBarcode|Modules - External - Time Tracking",
                       "mnuImport|Tables - Import/Export Quickbooks Data",
                       "mnuTablesOperations|Tables - Operations",
                       "mnuUtilitiesLoginSetup|Utilities - Security Setup",
                       "mnuCreports|Reports - Common Reports"};
    QTest::newRow("items always available and top-level menus are not secured")
        << "SELECT SecurityCode FROM SecurityObjects WHERE SecurityCode IN ('mnuFileLogin', 'mnuFileExit', "
           "'mnuEditCut', 'mnuEditCopy', 'mnuEditPaste', 'mnuEditDelete', 'mnuArrange', 'mnuCascade', "
           "'mnuHelp32', 'mnuAbout', 'mnuSpellCheck', 'mnuTravel', 'mnuTravelwNotes', 'mnuInvNewItem', "
           "'mnuSpacer10', 'mnuspacer', 'mnuAddOns', 'mnuOptionsTables', 'mnuOptionsUtilities', "
           "'mnuOptions', 'mnuOptionsReports')"
        << QStringList{};
}

void TestSchema::seededRows() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QCOMPARE(rows(sql), expected);
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
