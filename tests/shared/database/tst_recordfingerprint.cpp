// The fingerprint a save compares with what Edit began on: an estimate with its operations and
// fixed costs, the hours of an operation and a total of the estimate left out as other programs'.
#include "RecordFingerprint.h"
#include "TestProgramFolder.h"

#include <QtTest>

namespace {
const QList<FingerprintSource> kSources{
    {QStringLiteral("Estimate"), QStringLiteral("EstNo"), {QStringLiteral("QtyTotalA")}, {}},
    {QStringLiteral("EstOper"),
     QStringLiteral("EstNo"),
     {QStringLiteral("OperTime_Amount")},
     QStringLiteral("ID")},
    {QStringLiteral("EstMiscCost"), QStringLiteral("EstNo"), {}, QStringLiteral("ItemNo")}};
} // namespace

class TestRecordFingerprint : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheStoredRows_data();
    void followsTheStoredRows();

private:
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestRecordFingerprint::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    for (const qint64 estNo : {1, 2}) {
        m_folder->exec(QStringLiteral("INSERT INTO Estimate (EstNo, RFQNo, PartNo, Description, QtyTotalA) "
                                      "VALUES (?, '', 'P-1', 'Shaft', 10)"),
                       {estNo});
        for (const int seqNo : {1, 2})
            m_folder->exec(QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount) "
                                          "VALUES (?, ?, 3, 1.5)"),
                           {estNo, seqNo});
        m_folder->exec(QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo, Quantity) VALUES (?, 4, 2)"),
                       {estNo});
    }
}

void TestRecordFingerprint::cleanup() {
    m_folder.reset();
}

void TestRecordFingerprint::followsTheStoredRows_data() {
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("outcome"); // "same", "changed", or "empty" (the estimate is gone)
    QTest::newRow("read again") << QStringList{} << "same";
    QTest::newRow("a column of the row")
        << QStringList{"UPDATE Estimate SET Description = 'Axle' WHERE EstNo = 1"} << "changed";
    QTest::newRow("a skipped column of the row")
        << QStringList{"UPDATE Estimate SET QtyTotalA = 99 WHERE EstNo = 1"} << "same";
    QTest::newRow("an empty text becomes NULL")
        << QStringList{"UPDATE Estimate SET RFQNo = NULL WHERE EstNo = 1"} << "changed";
    QTest::newRow("a NULL becomes the text <null>")
        << QStringList{"UPDATE Estimate SET Material = '<null>' WHERE EstNo = 1"} << "changed";
    QTest::newRow("a column of a line")
        << QStringList{"UPDATE EstOper SET OperNo = 7 WHERE EstNo = 1 AND SeqNo = 2"} << "changed";
    QTest::newRow("a skipped column of a line")
        << QStringList{"UPDATE EstOper SET OperTime_Amount = 9 WHERE EstNo = 1"} << "same";
    QTest::newRow("a line added")
        << QStringList{"INSERT INTO EstMiscCost (EstNo, ItemNo, Quantity) VALUES (1, 5, 1)"} << "changed";
    QTest::newRow("a line removed") << QStringList{"DELETE FROM EstOper WHERE EstNo = 1 AND SeqNo = 1"}
                                    << "changed";
    QTest::newRow("another estimate and its lines")
        << QStringList{"UPDATE Estimate SET Description = 'Axle' WHERE EstNo = 2",
                       "UPDATE EstOper SET OperNo = 7 WHERE EstNo = 2",
                       "DELETE FROM EstMiscCost WHERE EstNo = 2"}
        << "same";
    QTest::newRow("the row deleted, its lines left")
        << QStringList{"DELETE FROM Estimate WHERE EstNo = 1"} << "empty";
}

void TestRecordFingerprint::followsTheStoredRows() {
    QFETCH(QStringList, statements);
    QFETCH(QString, outcome);

    QString error;
    const QString before = RecordFingerprint(m_folder->db(), 1, kSources, &error);
    QVERIFY2(!before.isEmpty(), qPrintable(error));
    for (const QString &sql : statements)
        m_folder->exec(sql);
    const QString after = RecordFingerprint(m_folder->db(), 1, kSources, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (outcome == QLatin1String("empty"))
        QVERIFY(after.isEmpty());
    else
        QCOMPARE(after == before, outcome == QLatin1String("same"));
}

QTEST_MAIN(TestRecordFingerprint)
#include "tst_recordfingerprint.moc"
