// Making a job from an estimate without a window: the dialog's rules (break list, quoted price,
// checks, PO number) and the write of the job with its operations, notes, lines and cost.
#include "Database.h"
#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "JobFromEstimate.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"

#include <QProcess>
#include <QtTest>

class TestCreateJob : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void breakListLeavesOutEmptyBreaks();
    void quotedPriceForQuantity_data();
    void quotedPriceForQuantity();
    void priceText_data();
    void priceText();
    void checksInOrder_data();
    void checksInOrder();
    void quantityRounding_data();
    void quantityRounding();
    void poNoCutAt25();
    void handCheckedEstimateBecomesJob();
    void notesOnlyWhereTheEstimateHasOne_data();
    void notesOnlyWhereTheEstimateHasOne();
    void noOperationsNoFixedCosts();
    void failedSecondOperationLeavesNoJob();
    void quantityBeyond32BitsRefused();
    void twoProcessesAtOnce();

private:
    EstimateRecord handChecked() const;
    CreateJobAnswers answers() const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const;

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_customer = 0;
    qint64 m_drill = 0, m_mill = 0, m_plate = 0;
    qint64 m_bolt = 0;
};

namespace {
Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

EstimateOperation row(qint64 operNo, const char *description, const QString &type, const char *timeAmount,
                      const char *rate, const QString &note = {}) {
    EstimateOperation operation;
    operation.operNo = operNo;
    operation.description = QString::fromLatin1(description);
    operation.operType = type;
    operation.timeAmount = money(timeAmount);
    operation.rate = money(rate);
    operation.note = note;
    return operation;
}

JobBreakTable table(std::initializer_list<std::pair<double, const char *>> breaks) {
    JobBreakTable t;
    int i = 0;
    for (const auto &[quantity, price] : breaks) {
        t.quantity[i] = quantity;
        t.quotedPrice[i] = money(price);
        ++i;
    }
    return t;
}
} // namespace

void TestCreateJob::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_customer = m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                  {QStringLiteral("Northwind Aerospace")}, QStringLiteral("CustID"));
    const auto operation = [this](const char *description, const char *type, const char *rate) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
            {QString::fromLatin1(description), QString::fromLatin1(type), money(rate).toSql()},
            QStringLiteral("OperNo"));
    };
    m_drill = operation("Drill", "I", "40.00");
    m_mill = operation("Mill", "I", "60.00");
    m_plate = operation("Plate", "C", "0");
    m_bolt = m_folder->insert(
        QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
        {QStringLiteral("Bolt"), QStringLiteral("ea"), money("10.00").toSql()}, QStringLiteral("ItemNo"));
}

void TestCreateJob::cleanup() {
    m_folder.reset();
}

qint64 TestCreateJob::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

// Quantity 20, one rate 50.00, in-house 1.5 h and 0.5 h at 40.00 and 60.00, a contractor at 80.00,
// fixed 2 x 10.00, break A 20 quoted 10.50, break B 50 quoted 9.25; saved, so it has a number.
EstimateRecord TestCreateJob::handChecked() const {
    EstimateRecord e;
    e.custId = m_customer;
    e.rfqNo = QStringLiteral("RFQ-7");
    e.partNo = QStringLiteral("AB-12");
    e.description = QStringLiteral("Bracket");
    e.quantity = 20;
    e.estDate = QDate(2026, 3, 4);
    e.shopRate = money("50.00");
    e.oneShopRate = true;
    e.material = QStringLiteral("6061-T6");
    e.operations = {row(m_drill, "Drill", QStringLiteral("I"), "1.5", "40.00", QStringLiteral("drill it's")),
                    row(m_mill, "Mill", QStringLiteral("I"), "0.5", "60.00"),
                    row(m_plate, "Plate", QStringLiteral("C"), "80.00", "0", QStringLiteral("plate note"))};
    EstimateFixedCost bolts;
    bolts.itemNo = m_bolt;
    bolts.description = QStringLiteral("Bolt");
    bolts.unitOfMeasure = QStringLiteral("ea");
    bolts.unitPrice = money("10.00");
    bolts.quantity = 2;
    bolts.costAmount = money("20.00");
    e.fixedCosts = {bolts};
    e.breaks[1].quantity = 50;
    e.breaks[0].quotedPrice = money("10.50");
    e.breaks[1].quotedPrice = money("9.25");
    computeEstimateTotals(e);
    computeBreakTotals(e);
    const EstimateSaveOutcome saved = SaveEstimate(m_folder->db(), e);
    if (e.estNo == 0)
        qWarning("estimate not saved: %s", qPrintable(saved.error));
    return e;
}

CreateJobAnswers TestCreateJob::answers() const {
    CreateJobAnswers a;
    a.quantity = 50;
    a.poNo = QStringLiteral("PO-77");
    a.dateIn = QDate(2026, 5, 4);
    a.dueDate = QDate(2026, 6, 1);
    a.quotedPrice = money("9.25");
    a.travelerNotes = QStringLiteral("traveler");
    a.jobNotes = QStringLiteral("job");
    a.operNotes = true;
    return a;
}

void TestCreateJob::breakListLeavesOutEmptyBreaks() {
    EstimateRecord e;
    e.breaks[0].quantity = 100;
    e.breaks[0].quotedPrice = money("3.00");
    e.breaks[1].quantity = 0;
    e.breaks[1].quotedPrice = money("7.00");
    e.breaks[2].quantity = 500;
    e.breaks[2].quotedPrice = money("2.50");
    const JobBreakTable t = BreakTableOf(e);
    QCOMPARE(BreakQuantities(t), (QList<double>{100, 500}));
    QCOMPARE(t.quotedPrice[1], Money());
    QCOMPARE(QuotedPriceFor(t, QStringLiteral("500")), money("2.50"));
}

void TestCreateJob::quotedPriceForQuantity_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("price");
    QTest::newRow("break A") << QStringLiteral("20") << QStringLiteral("10.5000");
    QTest::newRow("break B") << QStringLiteral("50") << QStringLiteral("9.2500");
    QTest::newRow("the lower of two equal breaks") << QStringLiteral("75") << QStringLiteral("8.0000");
    QTest::newRow("leading number of the text") << QStringLiteral(" 50 pcs") << QStringLiteral("9.2500");
    QTest::newRow("no break") << QStringLiteral("33") << QStringLiteral("0.0000");
    QTest::newRow("empty") << QString() << QStringLiteral("0.0000");
}

void TestCreateJob::quotedPriceForQuantity() {
    QFETCH(QString, typed);
    QFETCH(QString, price);
    const JobBreakTable t = table({{20, "10.50"}, {50, "9.25"}, {75, "8.00"}, {75, "7.00"}});
    QCOMPARE(QuotedPriceFor(t, typed).toString(4), price);
}

void TestCreateJob::priceText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount");
    QTest::newRow("grouped") << QStringLiteral("1,234.5000") << QStringLiteral("1234.5000");
    QTest::newRow("plain") << QStringLiteral("9.25") << QStringLiteral("9.2500");
    QTest::newRow("empty") << QString() << QStringLiteral("0.0000");
    QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("0.0000");
}

void TestCreateJob::priceText() {
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QCOMPARE(PriceFromText(typed).toString(4), amount);
}

void TestCreateJob::checksInOrder_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("dateIn");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("po");
    QTest::addColumn<CreateJobCheck>("check");
    const QString d = QStringLiteral("05/04/2026");
    const QString q = QStringLiteral("50");
    const QString p = QStringLiteral("9.25");
    const QString po = QStringLiteral("PO-77");
    QTest::newRow("all well") << q << d << d << p << po << CreateJobCheck::Passed;
    QTest::newRow("quantity 0 before everything")
        << QStringLiteral("0") << QString() << QString() << QStringLiteral("-1") << QString()
        << CreateJobCheck::QuantityNotPositive;
    QTest::newRow("quantity 0.7") << QStringLiteral("0.7") << d << d << p << po
                                  << CreateJobCheck::QuantityNotPositive;
    QTest::newRow("quantity beyond 32 bits")
        << QStringLiteral("2147483648") << d << d << p << po << CreateJobCheck::QuantityTooLarge;
    QTest::newRow("date in before due date") << q << QStringLiteral("  ") << QString() << QStringLiteral("-1")
                                             << QString() << CreateJobCheck::DateInMissing;
    QTest::newRow("due date before price")
        << q << d << QString() << QStringLiteral("-1") << QString() << CreateJobCheck::DueDateMissing;
    QTest::newRow("price before PO") << q << d << d << QStringLiteral("-1") << QString()
                                     << CreateJobCheck::PriceNegative;
    QTest::newRow("PO blank") << q << d << d << p << QStringLiteral("   ") << CreateJobCheck::PoNoMissing;
}

void TestCreateJob::checksInOrder() {
    QFETCH(QString, quantity);
    QFETCH(QString, dateIn);
    QFETCH(QString, due);
    QFETCH(QString, price);
    QFETCH(QString, po);
    QFETCH(CreateJobCheck, check);
    QCOMPARE(CheckCreateJob({quantity, dateIn, due, price, po}), check);
}

void TestCreateJob::quantityRounding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("quantity");
    QTest::newRow("2.5 to even") << QStringLiteral("2.5") << qint64(2);
    QTest::newRow("3.5 to even") << QStringLiteral("3.5") << qint64(4);
    QTest::newRow("whole") << QStringLiteral("50") << qint64(50);
    QTest::newRow("largest") << QStringLiteral("2147483647") << qint64(2147483647);
}

void TestCreateJob::quantityRounding() {
    QFETCH(QString, typed);
    QFETCH(qint64, quantity);
    QCOMPARE(JobQuantityOf(typed), quantity);
}

void TestCreateJob::poNoCutAt25() {
    QCOMPARE(JobPoNo(QStringLiteral("  ") + QString(30, u'x')), QString(25, u'x'));
    QCOMPARE(JobPoNo(QStringLiteral(" PO-77 ")), QStringLiteral("PO-77"));
}

void TestCreateJob::handCheckedEstimateBecomesJob() {
    const EstimateRecord e = handChecked();
    QVERIFY(e.estNo > 0);
    const JobBreakTable t = BreakTableOf(e);
    QCOMPARE(QuotedPriceFor(t, QStringLiteral("50")).formatNumber(4, QLocale::c()), QStringLiteral("9.2500"));
    CreateJobAnswers a = answers();
    a.quotedPrice = QuotedPriceFor(t, QStringLiteral("50"));
    QString error;
    const std::optional<qint64> jobNo = CreateJobFromEstimate(m_folder->db(), e, a, &error);
    QVERIFY2(jobNo, qPrintable(error));

    QSqlQuery job = m_folder->exec(
        QStringLiteral(
            "SELECT EstNo, CustID, PONo, PartNo, Description, Quantity, QtyQuotedPrice, InvoiceEach, "
            "JobShopRate, OneShopRate, JobDateIn, JobDueDate, Material, TravelerNotes, JobNotes, "
            "JobShopCost, TotalHours, InvoiceTotal, Shipped FROM Job WHERE JobNo = ?"),
        {*jobNo});
    QVERIFY(job.next());
    QCOMPARE(job.value(0).toLongLong(), e.estNo);
    QCOMPARE(job.value(1).toLongLong(), m_customer);
    QCOMPARE(job.value(2).toString(), QStringLiteral("PO-77"));
    QCOMPARE(job.value(3).toString(), QStringLiteral("AB-12"));
    QCOMPARE(job.value(4).toString(), QStringLiteral("Bracket"));
    QCOMPARE(job.value(5).toLongLong(), 50);
    QCOMPARE(Money::fromSql(job.value(6)), money("9.25"));
    QCOMPARE(Money::fromSql(job.value(7)), money("9.25"));
    QCOMPARE(Money::fromSql(job.value(8)), money("50.00"));
    QVERIFY(job.value(9).toInt() != 0);
    QVERIFY(job.value(10).toString().startsWith(QStringLiteral("2026-05-04")));
    QVERIFY(job.value(11).toString().startsWith(QStringLiteral("2026-06-01")));
    QCOMPARE(job.value(12).toString(), QStringLiteral("6061-T6"));
    QCOMPARE(job.value(13).toString(), QStringLiteral("traveler"));
    QCOMPARE(job.value(14).toString(), QStringLiteral("job"));
    QCOMPARE(Money::fromSql(job.value(15)).toString(4), QStringLiteral("2.0000"));
    QCOMPARE(job.value(16).toDouble(), 0.0);
    QCOMPARE(Money::fromSql(job.value(17)).toString(4), QStringLiteral("462.5000"));
    QCOMPARE(job.value(18).toInt(), 0);

    QSqlQuery opers = m_folder->exec(
        QStringLiteral("SELECT SeqNo, OperNo, OperTime_Amount, EstOper, OperShopRate, Status, OperLocated "
                       "FROM JobOper WHERE JobNo = ? ORDER BY SeqNo"),
        {*jobNo});
    QStringList rows;
    while (opers.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 [%6] %7")
                    .arg(opers.value(0).toLongLong())
                    .arg(opers.value(1).toLongLong() == m_drill   ? QStringLiteral("drill")
                         : opers.value(1).toLongLong() == m_mill  ? QStringLiteral("mill")
                         : opers.value(1).toLongLong() == m_plate ? QStringLiteral("plate")
                                                                  : QStringLiteral("?"))
                    .arg(Money::fromSql(opers.value(2)).toString(2),
                         Money::fromSql(opers.value(3)).toString(2),
                         Money::fromSql(opers.value(4)).toString(2), opers.value(5).toString())
                    .arg(opers.value(6).toInt());
    QCOMPARE(rows, (QStringList{QStringLiteral("1 drill 0.00 1.50 40.00 [ ] 0"),
                                QStringLiteral("2 mill 0.00 0.50 60.00 [ ] 0"),
                                QStringLiteral("3 plate 80.00 80.00 0.00 [ ] 0")}));

    QSqlQuery misc = m_folder->exec(
        QStringLiteral("SELECT ItemNo, UnitOfMeasure, UnitPrice, Quantity, CostAmount FROM JobMiscCost WHERE "
                       "JobNo = ?"),
        {*jobNo});
    QVERIFY(misc.next());
    QCOMPARE(misc.value(0).toLongLong(), m_bolt);
    QCOMPARE(misc.value(1).toString(), QStringLiteral("ea"));
    QCOMPARE(Money::fromSql(misc.value(2)), money("10.00"));
    QCOMPARE(misc.value(3).toDouble(), 2.0);
    QCOMPARE(Money::fromSql(misc.value(4)), money("20.00"));
    QVERIFY(!misc.next());

    // Each note sits on its own operation, under that operation's ID, copied as typed.
    QSqlQuery notes = m_folder->exec(
        QStringLiteral("SELECT n.SeqNo, n.OperNotes FROM JobOperNote n INNER JOIN JobOper o ON o.ID = n.ID "
                       "AND o.JobNo = n.JobNo AND o.SeqNo = n.SeqNo WHERE n.JobNo = ? ORDER BY n.SeqNo"),
        {*jobNo});
    QStringList noteRows;
    while (notes.next())
        noteRows << notes.value(0).toString() + u' ' + notes.value(1).toString();
    QCOMPARE(noteRows, (QStringList{QStringLiteral("1 drill it's"), QStringLiteral("3 plate note")}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 2);
}

void TestCreateJob::notesOnlyWhereTheEstimateHasOne_data() {
    QTest::addColumn<bool>("useNotes");
    QTest::addColumn<qint64>("notes");
    QTest::newRow("with notes") << true << qint64(2);
    QTest::newRow("without notes") << false << qint64(0);
}

void TestCreateJob::notesOnlyWhereTheEstimateHasOne() {
    QFETCH(bool, useNotes);
    QFETCH(qint64, notes);
    const EstimateRecord e = handChecked();
    CreateJobAnswers a = answers();
    a.operNotes = useNotes;
    QString error;
    const std::optional<qint64> jobNo = CreateJobFromEstimate(m_folder->db(), e, a, &error);
    QVERIFY2(jobNo, qPrintable(error));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE JobNo = ?"), {*jobNo}), notes);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote WHERE JobNo = 0 OR ID = 0")), 0);
}

void TestCreateJob::noOperationsNoFixedCosts() {
    EstimateRecord e = handChecked();
    e.operations.clear();
    e.fixedCosts.clear();
    QString error;
    const std::optional<qint64> jobNo = CreateJobFromEstimate(m_folder->db(), e, answers(), &error);
    QVERIFY2(jobNo, qPrintable(error));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job WHERE JobNo = ?"), {*jobNo}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost")), 0);
    QCOMPARE(Money::fromSql(
                 m_folder->scalar(QStringLiteral("SELECT JobShopCost FROM Job WHERE JobNo = ?"), {*jobNo})),
             Money());
}

void TestCreateJob::failedSecondOperationLeavesNoJob() {
    const EstimateRecord e = handChecked();
    QString error;
    QVERIFY2(RefuseWrites(m_folder->db(), QStringLiteral("JobOper"), QStringLiteral("INSERT"),
                          QStringLiteral("second operation refused"), QStringLiteral("NEW.SeqNo = 2"),
                          &error),
             qPrintable(error));
    const std::optional<qint64> jobNo = CreateJobFromEstimate(m_folder->db(), e, answers(), &error);
    QVERIFY(!jobNo);
    QVERIFY2(error.contains(QStringLiteral("second operation refused")), qPrintable(error));
    for (const char *table : {"Job", "JobOper", "JobOperNote", "JobMiscCost"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    // Nothing is left half open: the next creation goes through.
    QVERIFY2(AllowWrites(m_folder->db(), QStringLiteral("JobOper"), &error), qPrintable(error));
    QVERIFY2(CreateJobFromEstimate(m_folder->db(), e, answers(), &error), qPrintable(error));
}

void TestCreateJob::quantityBeyond32BitsRefused() {
    const EstimateRecord e = handChecked();
    CreateJobAnswers a = answers();
    a.quantity = kMaxJobQuantity + 1;
    QString error;
    QVERIFY(!CreateJobFromEstimate(m_folder->db(), e, a, &error));
    QCOMPARE(error, QStringLiteral("Job Quantity may not be larger than 2147483647"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Job")), 0);
}

void TestCreateJob::twoProcessesAtOnce() {
    const EstimateRecord e = handChecked();
    QVERIFY(e.estNo > 0);
    // The fixture's connection lets go of nothing the children need; they open the folder's database.
    constexpr int kJobsEach = 8;
    std::array<QProcess, 2> children;
    for (QProcess &child : children)
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("create"), m_folder->path(), QString::number(e.estNo),
                     QString::number(kJobsEach)});
    QList<qint64> numbers;
    for (QProcess &child : children) {
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                numbers << line.trimmed().toLongLong();
    }
    QCOMPARE(numbers.size(), 2 * kJobsEach);
    QCOMPARE(QSet<qint64>(numbers.begin(), numbers.end()).size(), 2 * kJobsEach);
    for (qint64 jobNo : numbers) {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper WHERE JobNo = ?"), {jobNo}), 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobMiscCost WHERE JobNo = ?"), {jobNo}), 1);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote n INNER JOIN JobOper o ON o.ID = n.ID "
                                 "WHERE n.JobNo = ? AND o.JobNo = n.JobNo AND o.SeqNo = n.SeqNo"),
                  {jobNo}),
            2);
        QCOMPARE(Money::fromSql(m_folder->scalar(
                     QStringLiteral("SELECT InvoiceTotal FROM Job WHERE JobNo = ?"), {jobNo})),
                 money("462.50"));
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOper")), 2 * kJobsEach * 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM JobOperNote")), 2 * kJobsEach * 2);
}

namespace {
// Started again as "create <folder> <estNo> <count>": another workstation making jobs from the
// estimate, one after another, printing each new number on a line of its own.
int createJobs(const QStringList &arguments) {
    SharedConnection connection;
    QString error;
    const QString name = QStringLiteral("workstation");
    if (!OpenProgramDatabase(arguments.at(2), name, &connection, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 2;
    }
    int status = 0;
    {
        const std::optional<EstimateRecord> e =
            LoadEstimate(connection.db, arguments.at(3).toLongLong(), &error);
        if (!e) {
            QTextStream(stderr) << "estimate: " << error << Qt::endl;
            status = 3;
        }
        CreateJobAnswers a;
        a.quantity = 50;
        a.poNo = QStringLiteral("PO-77");
        a.dateIn = QDate::currentDate();
        a.dueDate = QDate::currentDate();
        a.quotedPrice = Money::fromUnits(92500);
        a.operNotes = true;
        for (int i = 0; e && i < arguments.at(4).toInt(); ++i) {
            const std::optional<qint64> jobNo = CreateJobFromEstimate(connection.db, *e, a, &error);
            if (!jobNo) {
                QTextStream(stderr) << error << Qt::endl;
                status = 4;
                break;
            }
            QTextStream(stdout) << *jobNo << Qt::endl;
        }
    }
    CloseProgramDatabase(&connection, name);
    return status;
}
} // namespace

int main(int argc, char *argv[]) {
    if (argc == 5 && QByteArray(argv[1]) == "create") {
        QCoreApplication app(argc, argv);
        return createJobs(app.arguments());
    }
    QCoreApplication app(argc, argv);
    TestCreateJob test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_createjob.moc"
