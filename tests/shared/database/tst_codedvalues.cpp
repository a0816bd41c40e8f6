// The coded values: the helpers that read them, and agreement with the rows the model database
// is shipped with.
#include "CodedValues.h"

#include "TestPaths.h"
#include "TestQueries.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
const QString kConnection = QStringLiteral("tst_codedvalues");
}

class TestCodedValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void contractorStatusText_data();
    void contractorStatusText();
    void builtInLineItem_data();
    void builtInLineItem();
    void valuesAsSeeded_data();
    void valuesAsSeeded();
};

void TestCodedValues::initTestCase() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(masterDatabasePath());
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TestCodedValues::cleanupTestCase() {
    QSqlDatabase::database(kConnection).close();
    QSqlDatabase::removeDatabase(kConnection);
}

void TestCodedValues::contractorStatusText_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("U") << TimeStatus::SentPartialReceivedNone << "Sent Partial and Received None";
    QTest::newRow("V") << TimeStatus::SentPartialReceivedPartial << "Sent Partial and Received Partial";
    QTest::newRow("W") << TimeStatus::SentPartialReceivedAll << "Sent Partial and Received All";
    QTest::newRow("X") << TimeStatus::SentAllReceivedNone << "Sent All and Received None";
    QTest::newRow("Y") << TimeStatus::SentAllReceivedPartial << "Sent All and Received Partial";
    QTest::newRow("Z") << TimeStatus::SentAllReceivedAll << "Sent All and Received All";
    QTest::newRow("lower case") << "z"
                                << "Sent All and Received All";
    QTest::newRow("active") << TimeStatus::Active << "";
    QTest::newRow("suspended") << TimeStatus::Suspended << "";
    QTest::newRow("finished") << TimeStatus::Finished << "";
    QTest::newRow("manual") << TimeStatus::Manual << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter with more") << "UV"
                                      << "";
    QTest::newRow("letter before the range") << "T"
                                             << "";
}

void TestCodedValues::contractorStatusText() {
    QFETCH(QString, status);
    QFETCH(QString, text);
    QCOMPARE(::contractorStatusText(status), text);
}

void TestCodedValues::builtInLineItem_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("builtIn");
    QTest::newRow("Job") << "Job" << true;
    QTest::newRow("Overhead") << "Overhead" << true;
    QTest::newRow("Estimate") << "Estimate" << true;
    QTest::newRow("Stock") << "Stock" << true;
    QTest::newRow("other case") << "oVERHEAD" << true;
    QTest::newRow("user's type") << "Material" << false;
    QTest::newRow("longer name") << "Jobs" << false;
    QTest::newRow("leading blank") << " Stock" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCodedValues::builtInLineItem() {
    QFETCH(QString, code);
    QFETCH(bool, builtIn);
    QCOMPARE(isBuiltInLineItem(code), builtIn);
}

void TestCodedValues::valuesAsSeeded_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("line item codes") << "SELECT Code FROM LineItemType ORDER BY Code"
                                     << QStringList{LineItemCode::Estimate, LineItemCode::Job,
                                                    LineItemCode::Overhead, LineItemCode::Stock};
    QTest::newRow("employee statuses")
        << "SELECT Status FROM EmpStatus ORDER BY Status"
        << QStringList{EmployeeStatus::Active, EmployeeStatus::Suspended, EmployeeStatus::Terminated};
    QTest::newRow("currency right")
        << "SELECT ObjectName FROM SecurityObjects WHERE SecurityCode = 'ShowDollar'"
        << QStringList{SecurityCode::ShowDollarName};
    QTest::newRow("currency code") << "SELECT SecurityCode FROM SecurityObjects WHERE ObjectName = "
                                      "'Show Currency Fields'"
                                   << QStringList{SecurityCode::ShowDollar};
    QTest::newRow("menu prefix") << "SELECT DISTINCT substr(SecurityCode, 1, 3) FROM SecurityObjects WHERE "
                                    "SecurityCode <> 'ShowDollar'"
                                 << QStringList{SecurityCode::MenuPrefix};
    QTest::newRow("travelers")
        << "SELECT Module || '|' || FileName FROM Reports WHERE FileName LIKE 'Job_Traveler%' ORDER BY ID"
        << QStringList{QString(ReportModule::Jobs) + '|' + ReportFile::JobTraveler,
                       QString(ReportModule::Jobs) + '|' + ReportFile::JobTravelerNotes};
}

void TestCodedValues::valuesAsSeeded() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QSqlQuery query(QSqlDatabase::database(kConnection));
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    QCOMPARE(columnTexts(query), expected);
}

QTEST_MAIN(TestCodedValues)
#include "tst_codedvalues.moc"
