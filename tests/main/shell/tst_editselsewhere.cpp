// Two workstations on one record: A edits it in the office program's window, B (another
// connection to the same database) changes it and commits, then A saves. A's save must be refused
// and write nothing, so B's change stays; without B's change A's save goes through.
#include "CurrentUser.h"
#include "Database.h"
#include "Globals.h"
#include "MDIMain.h"
#include "MessageRecorder.h"
#include "OfficeWindows.h"
#include "RecordWindow.h"
#include "TavexMain.h"
#include "TestProgramFolder.h"
#include "TestWindows.h"
#include "WindowCatalogue.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestEditsElsewhere : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveOverAnotherWorkstationsChange_data();
    void saveOverAnotherWorkstationsChange();

private:
    // The stored row of the record and its lines, every column.
    QStringList stored(const QString &table, const QString &keyColumn, const QString &lines,
                       qint64 key) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<MDIMain> m_main;
    QHash<QString, qint64> m_keys; // the record of each table
};

void TestEditsElsewhere::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    RegisterOfficeWindows(WindowCatalogue::instance());
    m_main = std::make_unique<MDIMain>();
    SetMainWindow(m_main.get());
    m_main->resize(1400, 900);
    m_main->show();
    SetCurrentUser(m_folder->builtInUserId(), 0, 0);
    m_main->SecureMenuObjects();

    m_folder->exec(QStringLiteral("INSERT INTO Customer (CustID, Company, QBSent) VALUES (7, 'Acme', 0)"));
    m_keys[QStringLiteral("Customer")] = 7;
    const qint64 turn = m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
        {QStringLiteral("Turn"), QStringLiteral("I"), 40.0}, QStringLiteral("OperNo"));
    const qint64 estNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Estimate (CustID, RFQNo, PartNo, Description, Quantity, EstDate, EstShopRate, "
            "OneShopRate) VALUES (7, 'R1', 'P-1', 'Shaft', 10, '2026-03-01', 40, 1)"),
        {}, QStringLiteral("EstNo"));
    m_folder->exec(QStringLiteral("INSERT INTO EstOper (EstNo, SeqNo, OperNo, OperTime_Amount, OperShopRate) "
                                  "VALUES (?, 1, ?, 2, 40)"),
                   {estNo, turn});
    m_keys[QStringLiteral("Estimate")] = estNo;
    const qint64 jobNo = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Description, Quantity, JobShopRate, InvoiceEach, "
            "JobDateIn, JobDueDate, Shipped) VALUES (7, 'PO-1', 'P-1', 'Bracket', 10, 40, 30, "
            "'2026-01-05', '2026-02-01', 0)"),
        {}, QStringLiteral("JobNo"));
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, OperTime_Amount, Status) "
                       "VALUES (?, 1, ?, 40, 0, ' ')"),
        {jobNo, turn});
    m_keys[QStringLiteral("Job")] = jobNo;
    const qint64 day = m_folder->insert(QStringLiteral("INSERT INTO Shifts (Description) VALUES (?)"),
                                        {QStringLiteral("Day")}, QStringLiteral("ID"));
    m_keys[QStringLiteral("Employee")] = m_folder->insert(
        QStringLiteral(
            "INSERT INTO Employee (FirstName, LastName, EmpStatus, ShiftsID, SignedIn, StartPay, CurrPay, "
            "StartFrq, CurrFrq, SSN) VALUES ('Ann', 'Baker', 'Active', ?, 0, 18, 19, 'Hourly', 'Weekly', "
            "'111-22-3333')"),
        {day}, QStringLiteral("EmpID"));
}

void TestEditsElsewhere::cleanup() {
    {
        MessageRecorder recorder; // a window left in Edit is let go without saving
        recorder.answer(QMessageBox::No);
        WindowRegistry::instance().closeAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMainWindow(nullptr);
    m_main.reset();
    ClearCurrentUser();
    m_folder.reset();
}

QStringList TestEditsElsewhere::stored(const QString &table, const QString &keyColumn, const QString &lines,
                                       qint64 key) const {
    QStringList rows;
    QStringList statements{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn)};
    if (!lines.isEmpty())
        statements << QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY ID").arg(lines, keyColumn);
    for (const QString &sql : statements) {
        QSqlQuery query = m_folder->exec(sql, {key});
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << (query.isNull(i) ? QStringLiteral("null") : query.value(i).toString());
            rows << row.join(u'|');
        }
    }
    return rows;
}

void TestEditsElsewhere::saveOverAnotherWorkstationsChange_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("column"); // what both A and B change
    QTest::addColumn<QString>("box");    // where A types it
    QTest::addColumn<QString>("module"); // as the refusal names the record
    QTest::addColumn<bool>("elsewhere"); // B changes it while A edits
    struct Record {
        const char *window, *table, *keyColumn, *lines, *column, *box, *module;
    };
    for (const Record &r :
         {Record{"frmCustomer", "Customer", "CustID", "", "Company", "txtCustomer", "customer"},
          Record{"frmEstimate", "Estimate", "EstNo", "EstOper", "Description", "txtDescription", "estimate"},
          Record{"frmJob", "Job", "JobNo", "JobOper", "Description", "txtDescription", "job"},
          Record{"frmEmployee", "Employee", "EmpID", "", "LastName", "txtLastName", "employee"}})
        for (const bool elsewhere : {true, false})
            QTest::addRow("%s, %s", r.window, elsewhere ? "B saves meanwhile: refused" : "alone: saved")
                << r.window << r.table << r.keyColumn << r.lines << r.column << r.box << r.module
                << elsewhere;
}

void TestEditsElsewhere::saveOverAnotherWorkstationsChange() {
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QString, lines);
    QFETCH(QString, column);
    QFETCH(QString, box);
    QFETCH(QString, module);
    QFETCH(bool, elsewhere);

    const qint64 key = m_keys.value(table);
    MessageRecorder recorder;
    auto *a = qobject_cast<RecordWindow *>(OpenWindow(window));
    QVERIFY(a);
    QCOMPARE(a->currentKey(), key);
    child<QPushButton>(a, QStringLiteral("cmdEdit"))->click();
    QCOMPARE(a->mode(), FormMode::Edit);
    auto *typed = child<QLineEdit>(a, box);
    typed->selectAll();
    QTest::keyClicks(typed, QStringLiteral("Named by A"));

    if (elsewhere) {
        const QString other = QStringLiteral("workstationB");
        SharedConnection b;
        QString error;
        QVERIFY2(OpenProgramDatabase(m_folder->path(), other, &b, &error), qPrintable(error));
        {
            QSqlQuery query(b.db);
            query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, keyColumn));
            query.addBindValue(QStringLiteral("Named by B"));
            query.addBindValue(key);
            QVERIFY2(query.exec() && query.numRowsAffected() == 1, qPrintable(query.lastError().text()));
        }
        b.db = QSqlDatabase();
        CloseProgramDatabase(&b, other);
    }
    const QStringList before = stored(table, keyColumn, lines, key);
    recorder.clear();
    child<QPushButton>(a, QStringLiteral("cmdSave"))->click();

    const QVariant name = m_folder->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    if (elsewhere) {
        QCOMPARE(recorder.texts(),
                 QStringList{QStringLiteral("This %1 was changed on another workstation since you "
                                            "began editing it. Cancel and edit it again to see "
                                            "the changes.")
                                 .arg(module)});
        QVERIFY(a->SaveFailed);
        QCOMPARE(a->mode(), FormMode::Edit);
        QCOMPARE(typed->text(), QStringLiteral("Named by A"));
        QCOMPARE(name.toString(), QStringLiteral("Named by B"));
        QCOMPARE(stored(table, keyColumn, lines, key), before);
    } else {
        QVERIFY2(recorder.texts().isEmpty(), qPrintable(recorder.texts().join(u'|')));
        QVERIFY(!a->SaveFailed);
        QCOMPARE(a->mode(), FormMode::Browse);
        QCOMPARE(name.toString(), QStringLiteral("Named by A"));
    }
}

QTEST_MAIN(TestEditsElsewhere)
#include "tst_editselsewhere.moc"
