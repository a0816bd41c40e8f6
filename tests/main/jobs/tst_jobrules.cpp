#include "Globals.h"
#include "JobRules.h"
#include "TestProgramFolder.h"
#include "Transaction.h"

#include <QtTest>

namespace {
// Makes inserts of one operation into JobOper fail inside the database.
void refuseOperInsert(const TestProgramFolder &folder, qint64 operNo) {
    QStringList statements;
    if (TestProgramFolder::engine() == Engine::PostgreSQL)
        statements = {
            QStringLiteral("CREATE FUNCTION refuse_oper() RETURNS trigger LANGUAGE plpgsql AS "
                           "$body$ BEGIN IF NEW.operno = %1 THEN RAISE EXCEPTION 'operation refused'; "
                           "END IF; RETURN NEW; END $body$")
                .arg(operNo),
            QStringLiteral("CREATE TRIGGER refuse_oper BEFORE INSERT ON joboper "
                           "FOR EACH ROW EXECUTE FUNCTION refuse_oper()")};
    else
        statements = {
            QStringLiteral("CREATE TRIGGER refuse_oper BEFORE INSERT ON JobOper WHEN NEW.OperNo = %1 "
                           "BEGIN SELECT RAISE(ABORT, 'operation refused'); END")
                .arg(operNo)};
    for (const QString &sql : statements) {
        QSqlQuery q(folder.db());
        if (!q.exec(sql))
            qFatal("trigger: %s", qPrintable(q.lastError().text()));
    }
}
} // namespace

// The job rules: checks, save, new-job rows and delete, on the database.
class TestJobRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void validateJobOrderAndTexts_data();
    void validateJobOrderAndTexts();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void quantityIsWholeAndPositive_data();
    void quantityIsWholeAndPositive();
    void shippingAParentWithActiveSubJobs();
    void addSavesRowsNotesAndRollsUp();
    void failingSecondOperInsertChangesNothing();
    void floorStatusSetDuringEditSurvives();
    void notesAndScheduleBarsFollowTheirOperations();
    void changedOrDeletedElsewhereIsRefused_data();
    void changedOrDeletedElsewhereIsRefused();
    void hiddenMoneyKeepsStoredAmounts();
    void newJobRowsFromSetAndChoice();
    void copyRows_data();
    void copyRows();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteRemovesEverythingAndFreesSubJobs();

private:
    qint64 oper(const QString &description, const QString &type, const QString &rate) const;
    qint64 job(const QString &poNo = QStringLiteral("PO-1"), qint64 assembly = 0, bool shipped = false) const;
    qint64 jobOper(qint64 jobNo, qint64 seqNo, qint64 operNo,
                   const QString &status = QStringLiteral(" ")) const;
    JobEntry validEntry() const;
    JobEntry storedEntry(qint64 jobNo) const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const {
        return m_folder->scalar(sql, values).toLongLong();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_cust = 0;
    qint64 m_saw = 0;
    qint64 m_mill = 0;
    qint64 m_anodize = 0;
};

void TestJobRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_cust = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"), {"Acme"},
                              QStringLiteral("CustID"));
    m_saw = oper(QStringLiteral("Saw"), QStringLiteral("I"), QStringLiteral("36"));
    m_mill = oper(QStringLiteral("Mill"), QStringLiteral("I"), QStringLiteral("58"));
    m_anodize = oper(QStringLiteral("Anodize"), QStringLiteral("C"), QStringLiteral("0"));
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'Cut to length')"),
                   {m_saw});
}

void TestJobRules::cleanup() {
    m_folder.reset();
}

qint64 TestJobRules::oper(const QString &description, const QString &type, const QString &rate) const {
    return m_folder->insert(
        QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
        {description, type, rate.toDouble()}, QStringLiteral("OperNo"));
}

qint64 TestJobRules::job(const QString &poNo, qint64 assembly, bool shipped) const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO Job (CustID, PONo, PartNo, Quantity, JobShopRate, InvoiceEach, JobDateIn, "
            "JobDueDate, AssemblyJobNo, Shipped) VALUES (?, ?, 'P-1', 8, 42.5, 31.25, '2026-01-05', "
            "'2026-02-01', ?, ?)"),
        {m_cust, poNo, assembly, shipped ? 1 : 0}, QStringLiteral("JobNo"));
}

qint64 TestJobRules::jobOper(qint64 jobNo, qint64 seqNo, qint64 operNo, const QString &status) const {
    return m_folder->insert(
        QStringLiteral(
            "INSERT INTO JobOper (JobNo, SeqNo, OperNo, OperShopRate, Status) VALUES (?, ?, ?, 36, ?)"),
        {jobNo, seqNo, operNo, status}, QStringLiteral("ID"));
}

JobEntry TestJobRules::validEntry() const {
    JobEntry e;
    e.custId = m_cust;
    e.poNo = QStringLiteral("PO-9");
    e.partNo = QStringLiteral("P-9");
    e.quantityText = QStringLiteral("8");
    e.dateIn = QDate(2026, 1, 5);
    e.dueDate = QDate(2026, 2, 1);
    e.jobShopRate = Money::fromUnits(425000);
    e.opers = OperRowsFromChoice(m_folder->db(), {{m_saw, 0}});
    return e;
}

JobEntry TestJobRules::storedEntry(qint64 jobNo) const {
    JobEntry e = validEntry();
    LoadJobOpers(m_folder->db(), jobNo, &e.opers);
    LoadJobMisc(m_folder->db(), jobNo, &e.misc);
    return e;
}

void TestJobRules::validateJobOrderAndTexts_data() {
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("valid") << QStringList{} << QString() << QString();
    QTest::newRow("po first") << QStringList{"po", "part", "quantity", "customer", "in", "due", "opers"}
                              << "Please enter a PO No."
                              << "txtPONo";
    QTest::newRow("part blank") << QStringList{"part", "quantity"} << "Please enter Part No."
                                << "txtPartno";
    QTest::newRow("quantity") << QStringList{"quantity", "customer"}
                              << "Please enter a Quantity greater than 0"
                              << "txtQuantity";
    QTest::newRow("customer") << QStringList{"customer", "in"} << "Please select a Customer"
                              << "dbcCustomer";
    QTest::newRow("date in") << QStringList{"in", "due"} << "Please enter Date In!"
                             << "txtJobDateIn";
    QTest::newRow("due") << QStringList{"due", "opers"} << "Please enter Due Date!"
                         << "txtJobDueDate";
    QTest::newRow("operations") << QStringList{"opers", "shipdate"} << "Please enter at least one operation"
                                << "sprOper";
    QTest::newRow("ship date") << QStringList{"shipdate"} << "Please enter Shipped Date!"
                               << "txtShipDate";
}

void TestJobRules::validateJobOrderAndTexts() {
    QFETCH(QStringList, faults);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    JobEntry e = validEntry();
    if (faults.contains("po"))
        e.poNo.clear();
    if (faults.contains("part"))
        e.partNo = QStringLiteral("   ");
    if (faults.contains("quantity"))
        e.quantityText = QStringLiteral("0");
    if (faults.contains("customer"))
        e.custId = 0;
    if (faults.contains("in"))
        e.dateIn = QDate();
    if (faults.contains("due"))
        e.dueDate = QDate();
    if (faults.contains("opers"))
        e.opers.clear();
    if (faults.contains("shipdate"))
        e.shipped = true;
    const JobCheck check = ValidateJob(m_folder->db(), e, 0);
    QCOMPARE(check.message, message);
    QCOMPARE(check.focus, focus);
}

void TestJobRules::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("limit");
    QTest::newRow("PO number") << "txtPONo" << "PO Number" << kJobPONoLength;
    QTest::newRow("part number") << "txtPartno" << "Part Number" << kJobPartNoLength;
    QTest::newRow("description") << "txtDescription" << "Part Description" << kJobDescriptionLength;
}

void TestJobRules::textOneLongerThanItsBoxIsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(int, limit);
    const auto withText = [&box](JobEntry e, const QString &text) {
        (box == u"txtPONo" ? e.poNo : box == u"txtPartno" ? e.partNo : e.description) = text;
        return e;
    };
    QVERIFY(ValidateJob(m_folder->db(), withText(validEntry(), QString(limit, u'a')), 0).ok());
    const JobEntry e = withText(validEntry(), QString(limit + 1, u'a'));
    const QString message = QStringLiteral("The %1 may be at most %2 characters long.").arg(label).arg(limit);
    const JobCheck check = ValidateJob(m_folder->db(), e, 0);
    QCOMPARE(check.message, message);
    QCOMPARE(check.focus, box);
    // The save tests it again and writes nothing.
    const qint64 jobs = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong();
    const JobSaveOutcome out = SaveJob(m_folder->db(), e, 0, true);
    QCOMPARE(out.status, JobSaveOutcome::Refused);
    QCOMPARE(out.message, message);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM Job")).toLongLong(), jobs);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOper")).toLongLong(), 0);
}

void TestJobRules::quantityIsWholeAndPositive_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("quantity"); // 0: refused
    QTest::newRow("8") << "8" << qint64(8);
    QTest::newRow("8.0") << "8.0" << qint64(8);
    QTest::newRow("1") << " 1 " << qint64(1);
    QTest::newRow("0") << "0" << qint64(0);
    QTest::newRow("negative") << "-1" << qint64(0);
    QTest::newRow("fraction") << "2.5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("letters") << "8x" << qint64(0);
    QTest::newRow("too large") << "99999999999" << qint64(0);
}

void TestJobRules::quantityIsWholeAndPositive() {
    QFETCH(QString, text);
    QFETCH(qint64, quantity);
    QCOMPARE(JobQuantity(text).value_or(0), quantity);
}

void TestJobRules::shippingAParentWithActiveSubJobs() {
    const qint64 parent = job();
    const qint64 child = job(QStringLiteral("PO-1"), parent);
    JobEntry e = validEntry();
    e.shipped = true;
    e.shipDate = QDate(2026, 3, 1);
    const QString refusal =
        QStringLiteral("You may not ship a job on which other active jobs are dependent.\r"
                       "Please check the assembly tree.");
    QCOMPARE(ValidateJob(m_folder->db(), e, parent).message, refusal);
    QCOMPARE(ValidateJob(m_folder->db(), e, parent).focus, QStringLiteral("chkShipped"));
    // A new job has no sub-jobs; a shipped sub-job no longer holds its parent back.
    QVERIFY(ValidateJob(m_folder->db(), e, 0).ok());
    m_folder->exec(QStringLiteral("UPDATE Job SET Shipped = 1 WHERE JobNo = ?"), {child});
    QVERIFY(ValidateJob(m_folder->db(), e, parent).ok());
}

void TestJobRules::addSavesRowsNotesAndRollsUp() {
    JobEntry e = validEntry();
    e.opers = OperRowsFromChoice(m_folder->db(), {{m_saw, 1}, {m_anodize, 0}, {m_mill, 0}});
    e.opers[1].timeAmount = 96.4;
    e.opers[1].rate = Money::fromUnits(990000); // a contractor row stores no rate
    e.misc = {{0, QStringLiteral("Bar"), QStringLiteral("ea"), Money::fromUnits(42000), 3,
               Money::fromUnits(126000)}};
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Bar')"));
    e.misc[0].itemNo = count(QStringLiteral("SELECT MAX(ItemNo) FROM MiscItems"));
    JobSaveOutcome out;
    {
        Transaction t(m_folder->db());
        out = SaveJob(m_folder->db(), e, 0, true);
        QVERIFY2(out.status == JobSaveOutcome::Done, qPrintable(out.message));
        QVERIFY(t.commit());
    }
    QVERIFY(out.jobNo > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {out.jobNo}), 3);
    QCOMPARE(count(QStringLiteral("SELECT OperNo FROM JobOper WHERE JobNo = ? AND SeqNo = 3"), {out.jobNo}),
             m_mill);
    QCOMPARE(
        Money::fromSql(m_folder->scalar(
            QStringLiteral("SELECT OperShopRate FROM JobOper WHERE JobNo = ? AND SeqNo = 2"), {out.jobNo})),
        Money());
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE JobNo = ? AND SeqNo = 1"), {out.jobNo})
            .toString(),
        QStringLiteral(" "));
    // The note joined the new job at its operation's row.
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT OperNotes FROM JobOperNote WHERE JobNo = ? AND SeqNo = 1 AND "
                                    "ID = (SELECT ID FROM JobOper WHERE JobNo = ? AND SeqNo = 1)"),
                     {out.jobNo, out.jobNo})
            .toString(),
        QStringLiteral("Cut to length"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE JobNo = 0 OR ID = 0 OR SeqNo = 0")),
             0);
    // The roll-up ran: 96.40 + 12.60 over 8 pieces.
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"),
                                             {out.jobNo})),
             Money::fromUnits(136250));
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestJobRules::failingSecondOperInsertChangesNothing() {
    const qint64 jobNo = job();
    const qint64 sawId = jobOper(jobNo, 1, m_saw);
    jobOper(jobNo, 2, m_mill);
    m_folder->exec(
        QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, 'n')"),
        {sawId, jobNo});
    m_folder->exec(QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo, OperNo) VALUES (?, 2, ?)"),
                   {jobNo, m_mill});
    const qint64 deburr = oper(QStringLiteral("Deburr"), QStringLiteral("I"), QStringLiteral("20"));
    refuseOperInsert(*m_folder, deburr);
    const QString before = JobFingerprint(m_folder->db(), jobNo);
    const QString opersBefore =
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}).toString();

    // Saw removed, Mill kept and moved, two new operations of which the second is refused.
    JobEntry e = storedEntry(jobNo);
    e.poNo = QStringLiteral("changed");
    e.opers.removeFirst();
    e.opers += OperRowsFromChoice(m_folder->db(), {{m_anodize, 0}, {deburr, 0}});
    {
        Transaction t(m_folder->db());
        const JobSaveOutcome out = SaveJob(m_folder->db(), e, jobNo, true);
        QCOMPARE(out.status, JobSaveOutcome::Failed);
        QVERIFY2(out.message.contains(QStringLiteral("operation refused")), qPrintable(out.message));
        QVERIFY(out.message.endsWith(QStringLiteral("\r\nInsert joboper")));
    }
    QCOMPARE(JobFingerprint(m_folder->db(), jobNo), before);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}).toString(),
        opersBefore);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE ID = ? AND SeqNo = 1"), {sawId}),
             1);
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM JobOperSchedule WHERE JobNo = ?"), {jobNo}), 2);
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
}

void TestJobRules::floorStatusSetDuringEditSurvives() {
    const qint64 jobNo = job();
    const qint64 sawId = jobOper(jobNo, 1, m_saw);
    const QString fingerprint = JobFingerprint(m_folder->db(), jobNo);
    const JobEntry e = storedEntry(jobNo);
    // The floor starts work on the operation while the office has the job in Edit: that is no
    // change the edit's save refuses.
    m_folder->exec(QStringLiteral("UPDATE JobOper SET Status = 'A', OperLocated = 1 WHERE ID = ?"), {sawId});
    QCOMPARE(JobFingerprint(m_folder->db(), jobNo), fingerprint);
    {
        Transaction t(m_folder->db());
        QCOMPARE(SaveJob(m_folder->db(), e, jobNo, true).status, JobSaveOutcome::Done);
        QVERIFY(t.commit());
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Status FROM JobOper WHERE ID = ?"), {sawId}).toString(),
             QStringLiteral("A"));
    QCOMPARE(count(QStringLiteral("SELECT OperLocated FROM JobOper WHERE ID = ?"), {sawId}), 1);
}

void TestJobRules::notesAndScheduleBarsFollowTheirOperations() {
    const qint64 jobNo = job();
    const qint64 sawId = jobOper(jobNo, 1, m_saw);
    const qint64 millId = jobOper(jobNo, 2, m_mill);
    const qint64 anoId = jobOper(jobNo, 3, m_anodize);
    for (auto [id, seq, text] : {std::tuple{sawId, 1, "saw note"}, std::tuple{millId, 2, "mill note"},
                                 std::tuple{anoId, 3, "ano note"}})
        m_folder->exec(
            QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, ?, ?)"),
            {id, jobNo, seq, QString::fromLatin1(text)});
    for (int seq = 1; seq <= 3; ++seq)
        m_folder->exec(
            QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo, Description) VALUES (?, ?, ?)"),
            {jobNo, seq, QStringLiteral("bar %1").arg(seq)});
    JobEntry e = storedEntry(jobNo);
    // Mill moves up, Saw down, Anodize goes; Mill's note is changed.
    e.opers = {e.opers.at(1), e.opers.at(0)};
    e.opers[0].note = QStringLiteral("mill note 2");
    {
        Transaction t(m_folder->db());
        QCOMPARE(SaveJob(m_folder->db(), e, jobNo, true).status, JobSaveOutcome::Done);
        QVERIFY(t.commit());
    }
    auto noteAt = [&](qint64 seq) {
        return m_folder
            ->scalar(QStringLiteral(
                         "SELECT n.OperNotes FROM JobOperNote n INNER JOIN JobOper o ON o.ID = n.ID "
                         "WHERE o.JobNo = ? AND o.SeqNo = ? AND n.SeqNo = o.SeqNo AND n.JobNo = o.JobNo"),
                     {jobNo, seq})
            .toString();
    };
    QCOMPARE(noteAt(1), QStringLiteral("mill note 2"));
    QCOMPARE(noteAt(2), QStringLiteral("saw note"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE JobNo = ?"), {jobNo}), 2);
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM JobOper WHERE ID = ?"), {millId}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE ID = ?"), {anoId}), 0);
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT Description FROM JobOperSchedule WHERE JobNo = ? AND SeqNo = 1"),
                     {jobNo})
            .toString(),
        QStringLiteral("bar 2"));
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT Description FROM JobOperSchedule WHERE JobNo = ? AND SeqNo = 2"),
                     {jobNo})
            .toString(),
        QStringLiteral("bar 1"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperSchedule WHERE JobNo = ?"), {jobNo}), 2);
}

void TestJobRules::changedOrDeletedElsewhereIsRefused_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("po changed") << "UPDATE Job SET PONo = 'other' WHERE JobNo = ?" << true;
    QTest::newRow("operation added") << "INSERT INTO JobOper (JobNo, SeqNo, OperNo) VALUES (?, 2, 1)" << true;
    QTest::newRow("deleted") << "DELETE FROM Job WHERE JobNo = ?" << true;
    QTest::newRow("totals rolled up")
        << "UPDATE Job SET TotalHours = 9, JobShopCost = 12 WHERE JobNo = ?" << false;
    QTest::newRow("hours logged") << "UPDATE JobOper SET OperTime_Amount = 3, Status = 'D' WHERE JobNo = ?"
                                  << false;
}

void TestJobRules::changedOrDeletedElsewhereIsRefused() {
    QFETCH(QString, change);
    QFETCH(bool, refused);
    const qint64 jobNo = job();
    jobOper(jobNo, 1, m_saw);
    const QString fingerprint = JobFingerprint(m_folder->db(), jobNo);
    const JobEntry e = storedEntry(jobNo);
    m_folder->exec(change, {jobNo});
    // The job window's save compares the fingerprint before it writes; a job deleted meanwhile
    // the save refuses itself.
    const QString now = JobFingerprint(m_folder->db(), jobNo);
    Transaction t(m_folder->db());
    const JobSaveOutcome out = SaveJob(m_folder->db(), e, jobNo, true);
    if (change.startsWith(QLatin1String("DELETE"))) {
        QVERIFY(now.isEmpty());
        QCOMPARE(out.status, JobSaveOutcome::Refused);
        QCOMPARE(out.message, JobDeletedElsewhereMessage());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}), 1);
        return;
    }
    QCOMPARE(now != fingerprint, refused);
    QCOMPARE(out.status, JobSaveOutcome::Done);
}

void TestJobRules::hiddenMoneyKeepsStoredAmounts() {
    const qint64 jobNo = job();
    jobOper(jobNo, 1, m_saw);
    const qint64 anoId = jobOper(jobNo, 2, m_anodize);
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperTime_Amount = 96.4, EstOper = 90 WHERE ID = ?"),
                   {anoId});
    m_folder->exec(QStringLiteral("INSERT INTO MiscItems (Description) VALUES ('Bar')"));
    m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo, UnitPrice, Quantity, CostAmount) "
                                  "VALUES (?, 1, 4.2, 3, 12.6)"),
                   {jobNo});
    // What a user without the right holds: no amounts in the fields.
    JobEntry e = storedEntry(jobNo);
    e.jobShopRate = Money();
    e.invoiceEach = Money();
    e.misc.clear();
    e.opers[1].timeAmount = 0;
    e.opers[1].estimated = 0;
    e.opers[0].rate = Money();
    e.partNo = QStringLiteral("P-2");
    {
        Transaction t(m_folder->db());
        QCOMPARE(SaveJob(m_folder->db(), e, jobNo, false).status, JobSaveOutcome::Done);
        QVERIFY(t.commit());
    }
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT PartNo FROM Job WHERE JobNo = ?"), {jobNo}).toString(),
             QStringLiteral("P-2"));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopRate FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(425000));
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT InvoiceEach FROM Job WHERE JobNo = ?"), {jobNo})),
             Money::fromUnits(312500));
    QCOMPARE(Money::fromSql(m_folder->scalar(
                 QStringLiteral("SELECT OperTime_Amount FROM JobOper WHERE ID = ?"), {anoId})),
             Money::fromUnits(964000));
    QCOMPARE(count(QStringLiteral("SELECT EstOper FROM JobOper WHERE ID = ?"), {anoId}), 90);
    QCOMPARE(Money::fromSql(m_folder->scalar(
                 QStringLiteral("SELECT OperShopRate FROM JobOper WHERE JobNo = ? AND SeqNo = 1"), {jobNo})),
             Money::fromUnits(360000));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost WHERE JobNo = ?"), {jobNo}), 1);
}

void TestJobRules::newJobRowsFromSetAndChoice() {
    m_folder->exec(QStringLiteral("INSERT INTO DefaultSet (SetDescription) VALUES ('Std')"));
    const qint64 setNo = count(QStringLiteral("SELECT MAX(SetNo) FROM DefaultSet"));
    m_folder->exec(
        QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 1, ?), (?, 2, ?), "
                       "(?, 3, 999)"),
        {setNo, m_anodize, setNo, m_saw, setNo});
    QList<JobOperRow> rows = OperRowsFromSet(m_folder->db(), setNo, false);
    QCOMPARE(rows.size(), 2); // the operation the catalogue no longer holds is left out
    QCOMPARE(rows.at(0).kindText(), QStringLiteral("Out Contr"));
    QCOMPARE(rows.at(0).unitText(QStringLiteral("$")), QStringLiteral("$"));
    QCOMPARE(rows.at(1).kindText(), QStringLiteral("Inhouse"));
    QCOMPARE(rows.at(1).unitText(QStringLiteral("$")), QStringLiteral("hrs"));
    QCOMPARE(rows.at(1).rate, Money::fromUnits(360000));
    QCOMPARE(rows.at(1).status, QStringLiteral(" "));
    QCOMPARE(rows.at(1).id, 0);
    QVERIFY(rows.at(1).note.isEmpty());
    rows = OperRowsFromSet(m_folder->db(), setNo, true);
    QCOMPARE(rows.at(1).note, QStringLiteral("Cut to length"));
    QVERIFY(rows.at(0).note.isEmpty()); // no catalogue note: none staged
    QVERIFY(OperRowsFromSet(m_folder->db(), setNo + 1, true).isEmpty());

    rows = OperRowsFromChoice(m_folder->db(), {{m_mill, 1}, {999, 1}, {m_saw, 1}, {m_saw, 0}});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).operNo, m_mill);
    QVERIFY(rows.at(0).note.isEmpty());
    QCOMPARE(rows.at(1).note, QStringLiteral("Cut to length"));
    QVERIFY(rows.at(2).note.isEmpty());
}

void TestJobRules::copyRows_data() {
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("estimates");
    QTest::addColumn<QString>("sawNote");
    QTest::addColumn<QString>("millNote");
    QTest::newRow("none") << false << false << false << ""
                          << "";
    QTest::newRow("catalogue") << true << false << false << "Cut to length"
                               << "";
    QTest::newRow("source") << false << true << true << "source saw"
                            << "";
    QTest::newRow("both") << true << true << false << "Cut to length\r\n\r\nsource saw"
                          << "";
}

void TestJobRules::copyRows() {
    QFETCH(bool, useDefault);
    QFETCH(bool, notes);
    QFETCH(bool, estimates);
    QFETCH(QString, sawNote);
    QFETCH(QString, millNote);
    const qint64 jobNo = job();
    const qint64 sawId = jobOper(jobNo, 1, m_saw, QStringLiteral("F"));
    jobOper(jobNo, 2, m_mill, QStringLiteral("A"));
    const qint64 anoId = jobOper(jobNo, 3, m_anodize, QStringLiteral("W"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperTime_Amount = 4.5, EstOper = 5, OperLocated = 1"));
    m_folder->exec(QStringLiteral("UPDATE JobOper SET OperTime_Amount = 96.4 WHERE ID = ?"), {anoId});
    m_folder->exec(
        QStringLiteral(
            "INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, 'source saw')"),
        {sawId, jobNo});
    QList<JobOperRow> source;
    QVERIFY(LoadJobOpers(m_folder->db(), jobNo, &source));
    NewJobChoice choice;
    choice.selChoice = 2;
    choice.useDefault = useDefault;
    choice.notes = notes;
    choice.copyEstTimeAmt = estimates;
    const QList<JobOperRow> rows = OperRowsForCopy(m_folder->db(), source, choice);
    QCOMPARE(rows.size(), 3);
    for (const JobOperRow &row : rows) {
        QCOMPARE(row.id, 0);
        QCOMPARE(row.status, QStringLiteral(" "));
        QVERIFY(!row.located);
        QCOMPARE(row.estimated, estimates ? 5.0 : 0.0);
    }
    QCOMPARE(rows.at(0).timeAmount, 0.0);
    QCOMPARE(rows.at(2).timeAmount, 96.4); // a contractor amount is kept
    QCOMPARE(rows.at(0).note, sawNote);
    QCOMPARE(rows.at(1).note, millNote);
}

void TestJobRules::deleteRefusals_data() {
    QTest::addColumn<QString>("related");
    QTest::addColumn<QString>("message");
    QTest::newRow("active time record")
        << "INSERT INTO TimeLog (JobNo, OperNo, Status) VALUES (?, 1, 'A')" << JobHasTimeRecordsMessage();
    QTest::newRow("finished time record")
        << "INSERT INTO TimeLog (JobNo, OperNo, Status, AccumTime) VALUES (?, 1, 'F', 2)"
        << JobHasTimeRecordsMessage();
    QTest::newRow("shipment") << "INSERT INTO JobShip (JobNo, Quantity) VALUES (?, 2)"
                              << JobHasShipmentsMessage();
}

void TestJobRules::deleteRefusals() {
    QFETCH(QString, related);
    QFETCH(QString, message);
    const qint64 jobNo = job();
    jobOper(jobNo, 1, m_saw);
    QCOMPARE(JobDeleteRefusal(m_folder->db(), jobNo).value_or(QStringLiteral("?")), QString());
    // Written after the question was answered: the delete itself still finds it.
    m_folder->exec(related, {jobNo});
    QCOMPARE(JobDeleteRefusal(m_folder->db(), jobNo).value_or(QString()), message);
    {
        Transaction t(m_folder->db());
        const JobDeleteOutcome out = DeleteJob(m_folder->db(), jobNo);
        QCOMPARE(out.status, JobDeleteOutcome::Refused);
        QCOMPARE(out.message, message);
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job WHERE JobNo = ?"), {jobNo}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}), 1);
}

void TestJobRules::deleteRemovesEverythingAndFreesSubJobs() {
    const qint64 parent = job();
    const qint64 child = job(QStringLiteral("PO-1"), parent);
    const qint64 other = job(QStringLiteral("PO-2"));
    for (qint64 j : {parent, other}) {
        const qint64 id = jobOper(j, 1, m_saw);
        m_folder->exec(
            QStringLiteral("INSERT INTO JobOperNote (ID, JobNo, SeqNo, OperNotes) VALUES (?, ?, 1, 'n')"),
            {id, j});
        m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo) VALUES (?, 1)"), {j});
        m_folder->exec(QStringLiteral("INSERT INTO JobOperSchedule (JobNo, SeqNo) VALUES (?, 1)"), {j});
    }
    {
        Transaction t(m_folder->db());
        QCOMPARE(DeleteJob(m_folder->db(), parent).status, JobDeleteOutcome::Done);
        QVERIFY(t.commit());
    }
    for (const char *table : {"Job", "JobOper", "JobOperNote", "JobMiscCost", "JobOperSchedule"}) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE JobNo = ?").arg(QLatin1String(table)),
                       {parent}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE JobNo = ?").arg(QLatin1String(table)),
                       {other}),
                 1);
    }
    QCOMPARE(count(QStringLiteral("SELECT AssemblyJobNo FROM Job WHERE JobNo = ?"), {child}), 0);
}

QTEST_MAIN(TestJobRules)
#include "tst_jobrules.moc"
