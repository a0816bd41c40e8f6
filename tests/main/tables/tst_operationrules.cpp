#include "CodedValues.h"
#include "OperationRules.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"

#include <QtTest>

// The rules of the operations catalogue: checked saves with their notes, in-use tests and
// deletes of operations and departments.
class TestOperationRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void inUse_data();
    void inUse();
    void departmentInUse();
    void note_data();
    void note();
    void failingNoteWriteLeavesNoOperation();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void failingNoteWriteKeepsTheEdit();
    void failedDeleteKeepsTheOperation();
    void newOperationTakesItsOwnKey();
    void duplicates_data();
    void duplicates();
    void editOfVanishedRow();
    void shopRate_data();
    void shopRate();
    void ratesAreStoredToFourPlaces();
    void overheadKeepsNoRateOrDepartment();
    void listsAndTree();

private:
    qint64 addDepartment(const QString &name) const;
    qint64 addOperation(const QString &description, const QString &type, double rate = 0,
                        qint64 department = 0) const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const;
    // Without its table every write of a note fails.
    void breakNotes() const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestOperationRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestOperationRules::cleanup() {
    m_folder.reset();
}

qint64 TestOperationRules::addDepartment(const QString &name) const {
    return m_folder->insert(QStringLiteral("INSERT INTO OperDepartment (Department) VALUES (?)"), {name},
                            QStringLiteral("ID"));
}

qint64 TestOperationRules::addOperation(const QString &description, const QString &type, double rate,
                                        qint64 department) const {
    return m_folder->insert(QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate, "
                                           "OperDepartment_ID) VALUES (?, ?, ?, ?)"),
                            {description, type, rate, department}, QStringLiteral("OperNo"));
}

qint64 TestOperationRules::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

void TestOperationRules::breakNotes() const {
    // Run unprepared: a server prepares no structure statement.
    QSqlQuery q(m_folder->db());
    QVERIFY2(q.exec(QStringLiteral("DROP TABLE OperNote")), qPrintable(q.lastError().text()));
}

void TestOperationRules::inUse_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("usedIn");
    QTest::addColumn<QString>("refusal");

    const QString job = QStringLiteral("This operation has been included in Job. It cannot be deleted!");
    const QString estimate =
        QStringLiteral("This operation has been included in Estimate. It cannot be deleted!");
    const QString set = QStringLiteral(
        "This operation has been included in Default Operations for Estimate/Job. It cannot be deleted!");
    const QString time =
        QStringLiteral("This operation has been included in time management. It cannot be deleted!");
    const QString I = QStringLiteral("I"), O = QStringLiteral("O"), C = QStringLiteral("C");

    QTest::newRow("in-house, unused") << I << QStringList{} << QString();
    QTest::newRow("in-house on a job") << I << QStringList{"JobOper"} << job;
    QTest::newRow("in-house on an estimate") << I << QStringList{"EstOper"} << estimate;
    QTest::newRow("in-house in a default set") << I << QStringList{"DefaultSetOper"} << set;
    QTest::newRow("a job before an estimate") << I << QStringList{"EstOper", "JobOper"} << job;
    QTest::newRow("an estimate before a set") << C << QStringList{"DefaultSetOper", "EstOper"} << estimate;
    QTest::newRow("contracted in a default set") << C << QStringList{"DefaultSetOper"} << set;
    QTest::newRow("in-house with time records only") << I << QStringList{"TimeLog"} << QString();
    QTest::newRow("overhead with time records") << O << QStringList{"TimeLog"} << time;
    QTest::newRow("overhead on a job, no time records")
        << O << QStringList{"JobOper", "EstOper"} << QString();
}

void TestOperationRules::inUse() {
    QFETCH(QString, type);
    QFETCH(QStringList, usedIn);
    QFETCH(QString, refusal);

    const qint64 operNo = addOperation(QStringLiteral("Drill"), type);
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'n')"), {operNo});
    for (const QString &table : usedIn) {
        if (table == QLatin1String("DefaultSetOper"))
            m_folder->exec(
                QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (1, 1, ?)"),
                {operNo});
        else
            m_folder->exec(QStringLiteral("INSERT INTO %1 (OperNo) VALUES (?)").arg(table), {operNo});
    }

    QString error;
    QCOMPARE(OperationDeleteRefusal(m_folder->db(), operNo, type, &error), refusal);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString told;
    const CatalogueDelete result = DeleteOperation(m_folder->db(), operNo, type, &told, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(result, refusal.isEmpty() ? CatalogueDelete::Deleted : CatalogueDelete::InUse);
    QCOMPARE(told, refusal);
    // The note goes with its operation, and stays with one that stays.
    const qint64 left = refusal.isEmpty() ? 0 : 1;
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Operation WHERE OperNo = ?"), {operNo}), left);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperNote WHERE OperNo = ?"), {operNo}), left);
}

void TestOperationRules::departmentInUse() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    const qint64 lathe = addDepartment(QStringLiteral("Lathe"));
    const qint64 drill = addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 45, mill);

    QString refusal, error;
    QCOMPARE(DeleteOperDepartment(m_folder->db(), mill, &refusal, &error), CatalogueDelete::InUse);
    QCOMPARE(refusal, QStringLiteral("Please delete the operation(s) first before deleting the department."));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperDepartment WHERE ID = ?"), {mill}), 1);

    // Once its operation is moved to another department it can go.
    m_folder->exec(QStringLiteral("UPDATE Operation SET OperDepartment_ID = ? WHERE OperNo = ?"),
                   {lathe, drill});
    refusal.clear();
    QCOMPARE(DeleteOperDepartment(m_folder->db(), mill, &refusal, &error), CatalogueDelete::Deleted);
    QVERIFY(refusal.isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperDepartment WHERE ID = ?"), {mill}), 0);
    QCOMPARE(DeleteOperDepartment(m_folder->db(), mill, &refusal, &error), CatalogueDelete::NotFound);
}

void TestOperationRules::note_data() {
    QTest::addColumn<QString>("before"); // the note saved first; empty: none
    QTest::addColumn<QString>("after");

    QTest::newRow("insert") << QString() << QStringLiteral("Deburr all edges");
    QTest::newRow("update") << QStringLiteral("Deburr") << QStringLiteral("Deburr and\nclean");
    QTest::newRow("delete") << QStringLiteral("Deburr") << QString();
    QTest::newRow("none stays none") << QString() << QString();
}

void TestOperationRules::note() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    const qint64 mill = addDepartment(QStringLiteral("Mill"));

    OperationEntry entry;
    entry.type = QStringLiteral("I");
    entry.description = QStringLiteral("Drill");
    entry.shopRate = Money::fromUnits(450000);
    entry.departmentId = mill;
    entry.note = before;
    QString error;
    QCOMPARE(SaveOperation(m_folder->db(), entry, &error), CatalogueSave::Saved);
    QVERIFY(entry.operNo > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperNote WHERE OperNo = ?"), {entry.operNo}),
             before.isEmpty() ? 0 : 1);

    entry.note = after;
    QCOMPARE(SaveOperation(m_folder->db(), entry, &error), CatalogueSave::Saved);
    const QStringList notes = columnTexts(
        m_folder->exec(QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"), {entry.operNo}));
    QCOMPARE(notes, after.isEmpty() ? QStringList() : QStringList{after});
    QCOMPARE(LoadOperation(m_folder->db(), entry.operNo)->note, after);
}

void TestOperationRules::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<bool>("department");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("saved");
    QTest::newRow("operation: as long as its box") << false << kOperationDescriptionLength << true;
    QTest::newRow("operation: one longer") << false << kOperationDescriptionLength + 1 << false;
    QTest::newRow("department: as long as its box") << true << kOperDepartmentLength << true;
    QTest::newRow("department: one longer") << true << kOperDepartmentLength + 1 << false;
}

void TestOperationRules::textOneLongerThanItsBoxIsRefused() {
    QFETCH(bool, department);
    QFETCH(int, length);
    QFETCH(bool, saved);
    const QString text(length, u'a');
    const QString rows = department ? QStringLiteral("SELECT COUNT(*) FROM OperDepartment")
                                    : QStringLiteral("SELECT COUNT(*) FROM Operation");
    const qint64 before = count(rows);
    QString error;
    CatalogueSave result;
    if (department) {
        qint64 id = 0;
        result = SaveOperDepartment(m_folder->db(), id, text, &error);
    } else {
        OperationEntry entry;
        entry.type = QStringLiteral("O");
        entry.description = text;
        result = SaveOperation(m_folder->db(), entry, &error);
    }
    QCOMPARE(result, saved ? CatalogueSave::Saved : CatalogueSave::Failed);
    if (!saved)
        QCOMPARE(error, QStringLiteral("The Description may be at most 50 characters long."));
    QCOMPARE(count(rows), before + (saved ? 1 : 0));
}

void TestOperationRules::failingNoteWriteLeavesNoOperation() {
    breakNotes();
    OperationEntry entry;
    entry.type = QStringLiteral("O");
    entry.description = QStringLiteral("Sweep");
    entry.note = QStringLiteral("Every evening");
    QString error;
    QCOMPARE(SaveOperation(m_folder->db(), entry, &error), CatalogueSave::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(entry.operNo, 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Operation")), 0);
}

void TestOperationRules::failingNoteWriteKeepsTheEdit() {
    const qint64 sweep = addOperation(QStringLiteral("Sweep"), QStringLiteral("O"));
    breakNotes();
    OperationEntry entry;
    entry.operNo = sweep;
    entry.type = QStringLiteral("O");
    entry.description = QStringLiteral("Sweep floor");
    entry.note = QStringLiteral("Every evening");
    QString error;
    QCOMPARE(SaveOperation(m_folder->db(), entry, &error), CatalogueSave::Failed);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Description FROM Operation WHERE OperNo = ?"), {sweep})
                 .toString(),
             QStringLiteral("Sweep"));
}

void TestOperationRules::failedDeleteKeepsTheOperation() {
    const qint64 saw = addOperation(QStringLiteral("Saw"), QStringLiteral("C"));
    breakNotes();
    QString refusal, error;
    QCOMPARE(DeleteOperation(m_folder->db(), saw, QStringLiteral("C"), &refusal, &error),
             CatalogueDelete::Failed);
    QVERIFY(!error.isEmpty());
    QVERIFY(refusal.isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Operation WHERE OperNo = ?"), {saw}), 1);
}

void TestOperationRules::newOperationTakesItsOwnKey() {
    addOperation(QStringLiteral("Saw"), QStringLiteral("C"));
    OperationEntry entry;
    entry.type = QStringLiteral("C");
    entry.description = QStringLiteral("Plate");
    entry.note = QStringLiteral("Zinc");
    QCOMPARE(SaveOperation(m_folder->db(), entry), CatalogueSave::Saved);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OperNo FROM Operation WHERE Description = 'Plate'"))
                 .toLongLong(),
             entry.operNo);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT Note FROM OperNote WHERE OperNo = ?"), {entry.operNo})
                 .toString(),
             QStringLiteral("Zinc"));
}

void TestOperationRules::duplicates_data() {
    QTest::addColumn<bool>("department"); // a department, else an operation
    QTest::addColumn<bool>("ownRow");     // renaming the existing row itself, else adding another
    QTest::addColumn<QString>("name");
    QTest::addColumn<CatalogueSave>("result");

    QTest::newRow("operation, other case")
        << false << false << QStringLiteral("DRILL") << CatalogueSave::Duplicate;
    QTest::newRow("operation, own row") << false << true << QStringLiteral("DRILL") << CatalogueSave::Saved;
    QTest::newRow("operation, new name")
        << false << false << QStringLiteral("Drill ") << CatalogueSave::Saved;
    QTest::newRow("department, other case")
        << true << false << QStringLiteral("mill") << CatalogueSave::Duplicate;
    QTest::newRow("department, own row") << true << true << QStringLiteral("MILL") << CatalogueSave::Saved;
}

void TestOperationRules::duplicates() {
    QFETCH(bool, department);
    QFETCH(bool, ownRow);
    QFETCH(QString, name);
    QFETCH(CatalogueSave, result);
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    const qint64 drill = addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 45, mill);

    if (department) {
        QCOMPARE(OperDepartmentExists(m_folder->db(), name, ownRow ? mill : 0),
                 result == CatalogueSave::Duplicate);
        qint64 id = ownRow ? mill : 0;
        QCOMPARE(SaveOperDepartment(m_folder->db(), id, name), result);
    } else {
        QCOMPARE(OperationDescriptionExists(m_folder->db(), name, ownRow ? drill : 0),
                 result == CatalogueSave::Duplicate);
        OperationEntry entry;
        entry.operNo = ownRow ? drill : 0;
        entry.type = QStringLiteral("I");
        entry.description = name;
        entry.shopRate = Money::fromUnits(450000);
        entry.departmentId = mill;
        QCOMPARE(SaveOperation(m_folder->db(), entry), result);
    }
    const QString table = department ? QStringLiteral("OperDepartment") : QStringLiteral("Operation");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)),
             result == CatalogueSave::Saved && !ownRow ? 2 : 1);
}

void TestOperationRules::editOfVanishedRow() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    const qint64 sweep = addOperation(QStringLiteral("Sweep"), QStringLiteral("O"));
    m_folder->exec(QStringLiteral("DELETE FROM Operation"));
    m_folder->exec(QStringLiteral("DELETE FROM OperDepartment"));

    QVERIFY(!LoadOperation(m_folder->db(), sweep));
    QVERIFY(!LoadOperDepartment(m_folder->db(), mill));
    OperationEntry entry;
    entry.operNo = sweep;
    entry.type = QStringLiteral("O");
    entry.description = QStringLiteral("Sweep floor");
    entry.note = QStringLiteral("n");
    QCOMPARE(SaveOperation(m_folder->db(), entry), CatalogueSave::NotFound);
    qint64 id = mill;
    QCOMPARE(SaveOperDepartment(m_folder->db(), id, QStringLiteral("Mill 2")), CatalogueSave::NotFound);
    // Nothing was written in their place.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Operation")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperNote")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM OperDepartment")), 0);
}

void TestOperationRules::shopRate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("units"); // -1: refused

    QTest::newRow("whole") << QStringLiteral("45") << qint64(450000);
    QTest::newRow("one decimal") << QStringLiteral("12.5") << qint64(125000);
    QTest::newRow("lowest") << QStringLiteral("0.01") << qint64(100);
    QTest::newRow("highest") << QStringLiteral("999.99") << qint64(9999900);
    QTest::newRow("with symbol") << QStringLiteral("$45.00") << qint64(450000);
    QTest::newRow("rounded to cents") << QStringLiteral("45.125") << qint64(451300);
    QTest::newRow("zero") << QStringLiteral("0") << qint64(-1);
    QTest::newRow("rounds to zero") << QStringLiteral("0.004") << qint64(-1);
    QTest::newRow("a thousand") << QStringLiteral("1,000") << qint64(-1);
    QTest::newRow("negative") << QStringLiteral("-5") << qint64(-1);
    QTest::newRow("not a number") << QStringLiteral("4x5") << qint64(-1);
    QTest::newRow("empty") << QString() << qint64(-1);
}

void TestOperationRules::shopRate() {
    QFETCH(QString, typed);
    QFETCH(qint64, units);
    const std::optional<Money> rate = ParseShopRate(typed, QLocale(QLocale::English, QLocale::UnitedStates));
    if (units < 0)
        QVERIFY(!rate);
    else
        QCOMPARE(rate, std::optional<Money>(Money::fromUnits(units)));
}

void TestOperationRules::ratesAreStoredToFourPlaces() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    OperationEntry entry;
    entry.type = QStringLiteral("I");
    entry.description = QStringLiteral("Drill");
    entry.shopRate = Money::fromUnits(455678); // 45.5678
    entry.departmentId = mill;
    QCOMPARE(SaveOperation(m_folder->db(), entry), CatalogueSave::Saved);
    QCOMPARE(Money::fromSql(m_folder->scalar(QStringLiteral("SELECT OperShopRate FROM Operation"))),
             Money::fromUnits(455678));
    QCOMPARE(LoadOperation(m_folder->db(), entry.operNo)->shopRate, Money::fromUnits(455678));
}

void TestOperationRules::overheadKeepsNoRateOrDepartment() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    OperationEntry entry;
    entry.type = QStringLiteral("O");
    entry.description = QStringLiteral("Sweep");
    entry.shopRate = Money::fromUnits(450000);
    entry.departmentId = mill;
    QCOMPARE(SaveOperation(m_folder->db(), entry), CatalogueSave::Saved);
    QSqlQuery q = m_folder->exec(
        QStringLiteral("SELECT OperType, OperShopRate, OperDepartment_ID FROM Operation WHERE OperNo = ?"),
        {entry.operNo});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("O"));
    QCOMPARE(Money::fromSql(q.value(1)), Money());
    QCOMPARE(q.value(2).toLongLong(), 0);

    // An edit of an overhead operation changes its description only, whatever is stored beside it.
    m_folder->exec(
        QStringLiteral("UPDATE Operation SET OperShopRate = 7, OperDepartment_ID = ? WHERE OperNo = ?"),
        {mill, entry.operNo});
    entry.description = QStringLiteral("Sweep floor");
    QCOMPARE(SaveOperation(m_folder->db(), entry), CatalogueSave::Saved);
    const std::optional<OperationEntry> stored = LoadOperation(m_folder->db(), entry.operNo);
    QCOMPARE(stored->description, QStringLiteral("Sweep floor"));
    QCOMPARE(stored->shopRate, Money::fromUnits(70000));
    QCOMPARE(stored->departmentId, mill);
}

void TestOperationRules::listsAndTree() {
    const qint64 mill = addDepartment(QStringLiteral("Mill"));
    const qint64 drill = addOperation(QStringLiteral("Drill"), QStringLiteral("I"), 45, mill);
    const qint64 bore =
        addOperation(QStringLiteral("Bore"), QStringLiteral("I"), 60, 999); // no such department
    addOperation(QStringLiteral("Sweep"), QStringLiteral("O"));
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, 'n')"), {drill});

    const std::optional<QList<OperationListRow>> inHouse =
        OperationsOfType(m_folder->db(), QStringLiteral("I"));
    QVERIFY(inHouse);
    QCOMPARE(inHouse->size(), 2);
    QCOMPARE(inHouse->at(0).operNo, bore);
    QCOMPARE(inHouse->at(0).department, QString());
    QVERIFY(!inHouse->at(0).hasNote);
    QCOMPARE(inHouse->at(1).description, QStringLiteral("Drill"));
    QCOMPARE(inHouse->at(1).department, QStringLiteral("Mill"));
    QCOMPARE(inHouse->at(1).shopRate, Money::fromUnits(450000));
    QVERIFY(inHouse->at(1).hasNote);
    QCOMPARE(OperationsOfType(m_folder->db(), QStringLiteral("C"))->size(), 0);
    QCOMPARE(OperDepartments(m_folder->db())->size(), 1);
    QCOMPARE(OperationsByDepartment(m_folder->db())->size(), 3);
}

QTEST_GUILESS_MAIN(TestOperationRules)
#include "tst_operationrules.moc"
