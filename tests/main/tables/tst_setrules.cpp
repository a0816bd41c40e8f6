#include "DefaultSets.h"
#include "Globals.h"
#include "OperationRows.h"
#include "PickList.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"

#include <QtTest>

Q_DECLARE_METATYPE(PickList::Return)

namespace {
QString texts(const QList<PickEntry> &entries) {
    QStringList out;
    for (const PickEntry &e : entries)
        out << e.text.trimmed();
    return out.join(QLatin1Char(','));
}

PickEntry entry(qint64 operNo, const QString &description, bool hasNote = false) {
    return {operNo, OperationEntryText(description, QStringLiteral("I")), hasNote, false};
}
} // namespace

// The pickers' two lists, and saving, copying and deleting default operation sets.
class TestSetRules : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryText_data();
    void entryText();
    void pickList_data();
    void pickList();
    void noteChoiceTravels();
    void offeredOperations();

    void saveNewSet();
    void saveReorderedSet();
    void saveRefusesNameInUse_data();
    void saveRefusesNameInUse();
    void saveOfVanishedSet();
    void failureMidSaveChangesNothing_data();
    void failureMidSaveChangesNothing();
    void copyRenumbers();
    void copyRefusesNameInUse();
    void nameLongerThanItsFieldIsRefused();
    void deleteTakesItsOperations();

private:
    // DefaultSetOper made anew with a check on its rows, so that a write in the middle fails.
    void limitSetOperations(const QString &check);

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_drill = 0, m_saw = 0, m_deburr = 0;
};

void TestSetRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    m_drill =
        AddOperation(*m_folder, QStringLiteral("Drill"), QStringLiteral("I"), QStringLiteral("Spot first"));
    m_saw = AddOperation(*m_folder, QStringLiteral("Saw"), QStringLiteral("C"));
    m_deburr = AddOperation(*m_folder, QStringLiteral("Deburr"), QStringLiteral("I"));
}

void TestSetRules::cleanup() {
    m_folder.reset();
}

void TestSetRules::limitSetOperations(const QString &check) {
    // Run unprepared: the server prepares no structure statements.
    for (const QString &sql :
         {QStringLiteral("DROP TABLE DefaultSetOper"),
          QStringLiteral("CREATE TABLE DefaultSetOper (SetNo INTEGER NOT NULL, SeqNo INTEGER NOT NULL "
                         "CHECK (%1), OperNo INTEGER, PRIMARY KEY (SetNo, SeqNo))")
              .arg(check)}) {
        QSqlQuery q(MainDatabase());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
}

void TestSetRules::entryText_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("in-house") << "I"
                              << "Drill     ";
    QTest::newRow("outside contractor") << "C"
                                        << "Drill  *oc";
    QTest::newRow("contractor in lower case") << "c"
                                              << "Drill  *oc";
    QTest::newRow("overhead") << "O"
                              << "Drill     ";
}

void TestSetRules::entryText() {
    QFETCH(QString, type);
    QFETCH(QString, text);
    QCOMPARE(OperationEntryText(QStringLiteral("Drill"), type), text);
}

// Script steps: a add, r remove, u up, d down, x both lists emptied, A<n> and S<n> highlight
// entry n (-1 none) of the available or the selected list. The lists start with Deburr, Drill,
// Mill and Saw available (Deburr highlighted) and nothing selected.
void TestSetRules::pickList_data() {
    QTest::addColumn<PickList::Return>("mode");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("lastDone");
    QTest::addColumn<QString>("available");
    QTest::addColumn<int>("availableCurrent");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("selectedCurrent");

    for (const auto mode : {PickList::Return::Sorted, PickList::Return::AtEnd}) {
        const char *m = mode == PickList::Return::Sorted ? "editor: " : "picker: ";
        const auto row = [m](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(m) + QLatin1String(name)));
        };
        row("empty: add") << mode << "x a" << false << "" << -1 << "" << -1;
        row("empty: remove") << mode << "x r" << false << "" << -1 << "" << -1;
        row("empty: up") << mode << "x u" << false << "" << -1 << "" << -1;
        row("empty: down") << mode << "x d" << false << "" << -1 << "" << -1;
        row("nothing highlighted adds nothing")
            << mode << "A-1 a" << false << "Deburr,Drill,Mill,Saw" << -1 << "" << -1;
        row("first add goes to the top") << mode << "a" << true << "Drill,Mill,Saw" << 0 << "Deburr" << 0;
        row("adds go below the highlighted entry")
            << mode << "a a S0 a" << true << "Saw" << 0 << "Deburr,Mill,Drill" << 1;
        row("nothing highlighted on the right adds at the top")
            << mode << "a S-1 a" << true << "Mill,Saw" << 0 << "Drill,Deburr" << 0;
        row("adding the last available one")
            << mode << "A3 a" << true << "Deburr,Drill,Mill" << 2 << "Saw" << 0;
        row("adding the only one left")
            << mode << "a a a a" << true << "" << -1 << "Deburr,Drill,Mill,Saw" << 3;
        row("nothing highlighted removes nothing")
            << mode << "a S-1 r" << false << "Drill,Mill,Saw" << 0 << "Deburr" << -1;
        row("move up at the top") << mode << "a a S0 u" << false << "Mill,Saw" << 0 << "Deburr,Drill" << 0;
        row("move down at the bottom") << mode << "a a d" << false << "Mill,Saw" << 0 << "Deburr,Drill" << 1;
        row("move up") << mode << "a a u" << true << "Mill,Saw" << 0 << "Drill,Deburr" << 0;
        row("move down") << mode << "a a S0 d" << true << "Mill,Saw" << 0 << "Drill,Deburr" << 1;
        row("nothing highlighted moves nothing")
            << mode << "a a S-1 u" << false << "Mill,Saw" << 0 << "Deburr,Drill" << -1;
    }
    // Where a removed entry goes back to is what tells the two apart.
    QTest::newRow("editor: remove the last selected")
        << PickList::Return::Sorted << "a a a r" << true << "Mill,Saw" << 1 << "Deburr,Drill" << 1;
    QTest::newRow("picker: remove the last selected")
        << PickList::Return::AtEnd << "a a a r" << true << "Saw,Mill" << 0 << "Deburr,Drill" << 1;
    QTest::newRow("editor: remove the only selected")
        << PickList::Return::Sorted << "a r" << true << "Deburr,Drill,Mill,Saw" << 1 << "" << -1;
    QTest::newRow("picker: remove the only selected")
        << PickList::Return::AtEnd << "a r" << true << "Drill,Mill,Saw,Deburr" << 0 << "" << -1;
    QTest::newRow("editor: remove the first, selection stays in place")
        << PickList::Return::Sorted << "a a a S0 r" << true << "Deburr,Saw" << 1 << "Drill,Mill" << 0;
    QTest::newRow("editor: remove into an emptied list")
        << PickList::Return::Sorted << "a a a a S1 r" << true << "Drill" << 0 << "Deburr,Mill,Saw" << 1;
}

void TestSetRules::pickList() {
    QFETCH(PickList::Return, mode);
    QFETCH(QString, script);
    QFETCH(bool, lastDone);
    QFETCH(QString, available);
    QFETCH(int, availableCurrent);
    QFETCH(QString, selected);
    QFETCH(int, selectedCurrent);

    PickList list(mode);
    list.reset({entry(1, QStringLiteral("Deburr")), entry(2, QStringLiteral("Drill")),
                entry(3, QStringLiteral("Mill")), entry(4, QStringLiteral("Saw"))});
    bool done = false;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QChar c = step.at(0);
        if (c == QLatin1Char('a'))
            done = list.add();
        else if (c == QLatin1Char('r'))
            done = list.remove();
        else if (c == QLatin1Char('u'))
            done = list.moveUp();
        else if (c == QLatin1Char('d'))
            done = list.moveDown();
        else if (c == QLatin1Char('x'))
            list.reset({});
        else if (c == QLatin1Char('A'))
            list.setAvailableCurrent(step.mid(1).toInt());
        else if (c == QLatin1Char('S'))
            list.setSelectedCurrent(step.mid(1).toInt());
    }
    QCOMPARE(done, lastDone);
    QCOMPARE(texts(list.available()), available);
    QCOMPARE(list.availableCurrent(), availableCurrent);
    QCOMPARE(texts(list.selected()), selected);
    QCOMPARE(list.selectedCurrent(), selectedCurrent);
    // The numbers travel with their texts.
    for (const PickEntry &e : list.available() + list.selected())
        QCOMPARE(e.operNo,
                 qint64(QStringList({"Deburr", "Drill", "Mill", "Saw"}).indexOf(e.text.trimmed()) + 1));
}

void TestSetRules::noteChoiceTravels() {
    PickList list(PickList::Return::AtEnd);
    list.reset({entry(1, QStringLiteral("Drill"), true), entry(2, QStringLiteral("Saw"))});
    QVERIFY(list.add());
    QVERIFY(list.selected().at(0).useNote);
    QVERIFY(list.add());
    QVERIFY(!list.selected().at(1).useNote);
    // A tick for an operation without a note is kept; the move takes the choice along.
    QVERIFY(list.setUseNote(true));
    QVERIFY(list.moveUp());
    QCOMPARE(texts(list.selected()), QStringLiteral("Saw,Drill"));
    QVERIFY(list.selected().at(0).useNote);
    // Removing forgets the choice; adding again takes it from the marker.
    list.setSelectedCurrent(1);
    QVERIFY(list.setUseNote(false));
    QVERIFY(list.remove());
    list.setAvailableCurrent(0);
    QVERIFY(list.add());
    QCOMPARE(texts(list.selected()), QStringLiteral("Saw,Drill"));
    QVERIFY(list.selected().at(1).useNote);
    list.setSelectedCurrent(-1);
    QVERIFY(!list.setUseNote(true));
}

void TestSetRules::offeredOperations() {
    AddOperation(*m_folder, QStringLiteral("Sweep floor"), QStringLiteral("O"));
    const qint64 apostrophe = AddOperation(*m_folder, QStringLiteral("O'Neil polish"), QStringLiteral("C"));
    QString error;
    const auto offered = OfferedOperations(MainDatabase(), 0, &error);
    QVERIFY2(offered, qPrintable(error));
    QCOMPARE(texts(*offered), QStringLiteral("Deburr,Drill,O'Neil polish  *oc,Saw  *oc"));
    QCOMPARE(offered->at(1).operNo, m_drill);
    QVERIFY(offered->at(1).hasNote);
    QVERIFY(!offered->at(0).hasNote);

    // A set's own operations are left out of the offer; the set shows them in its order.
    const qint64 set = AddSet(*m_folder, QStringLiteral("Std"), {apostrophe, m_drill}, {5, 2});
    const auto rest = OfferedOperations(MainDatabase(), set, &error);
    QVERIFY2(rest, qPrintable(error));
    QCOMPARE(texts(*rest), QStringLiteral("Deburr,Saw  *oc"));
    const auto own = SetPickEntries(MainDatabase(), set, &error);
    QVERIFY2(own, qPrintable(error));
    QCOMPARE(texts(*own), QStringLiteral("Drill,O'Neil polish  *oc"));
}

void TestSetRules::saveNewSet() {
    qint64 setNo = 0;
    QString error;
    QCOMPARE(
        SaveDefaultSet(MainDatabase(), &setNo, QStringLiteral("O'Brien's set"), {m_drill, m_saw}, &error),
        SetWriteResult::Done);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT SetDescription FROM DefaultSet WHERE SetNo = ?"), {setNo})
            .toString(),
        QStringLiteral("O'Brien's set"));
    QCOMPARE(SetRows(*m_folder, setNo),
             QStringList({QStringLiteral("%1:1").arg(m_drill), QStringLiteral("%1:2").arg(m_saw)}));
}

void TestSetRules::saveReorderedSet() {
    // Set "Std" of Drill, Saw, Deburr with Deburr moved to the top.
    qint64 setNo = AddSet(*m_folder, QStringLiteral("Std"), {m_drill, m_saw, m_deburr}, {3, 7, 8});
    const qint64 before = setNo;
    QString error;
    QCOMPARE(
        SaveDefaultSet(MainDatabase(), &setNo, QStringLiteral("Std"), {m_deburr, m_drill, m_saw}, &error),
        SetWriteResult::Done);
    QCOMPARE(setNo, before);
    QCOMPARE(SetRows(*m_folder, setNo),
             QStringList({QStringLiteral("%1:1").arg(m_deburr), QStringLiteral("%1:2").arg(m_drill),
                          QStringLiteral("%1:3").arg(m_saw)}));
}

void TestSetRules::saveRefusesNameInUse_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::newRow("new set, same name") << false << "Std" << int(SetWriteResult::Duplicate);
    QTest::newRow("new set, name in other case") << false << "sTD" << int(SetWriteResult::Duplicate);
    QTest::newRow("new set, name with a blank after") << false << "Std " << int(SetWriteResult::Done);
    QTest::newRow("editing keeps its own name") << true << "Std" << int(SetWriteResult::Done);
    QTest::newRow("editing to its own name in other case") << true << "STD" << int(SetWriteResult::Done);
    QTest::newRow("editing to another set's name") << true << "other" << int(SetWriteResult::Duplicate);
}

void TestSetRules::saveRefusesNameInUse() {
    QFETCH(bool, editing);
    QFETCH(QString, name);
    QFETCH(int, result);
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_drill});
    AddSet(*m_folder, QStringLiteral("Other"), {m_saw});
    qint64 setNo = editing ? stdSet : 0;
    QString error;
    QCOMPARE(int(SaveDefaultSet(MainDatabase(), &setNo, name, {m_deburr}, &error)), result);
    const int sets = m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt();
    QCOMPARE(sets, result == int(SetWriteResult::Done) && !editing ? 3 : 2);
    if (result == int(SetWriteResult::Duplicate))
        QCOMPARE(SetRows(*m_folder, stdSet), QStringList{QStringLiteral("%1:1").arg(m_drill)});
}

void TestSetRules::saveOfVanishedSet() {
    const qint64 gone = AddSet(*m_folder, QStringLiteral("Gone"), {m_drill});
    m_folder->exec(QStringLiteral("DELETE FROM DefaultSet WHERE SetNo = ?"), {gone});
    qint64 setNo = gone;
    QCOMPARE(SaveDefaultSet(MainDatabase(), &setNo, QStringLiteral("Gone"), {m_saw}),
             SetWriteResult::Missing);
    QCOMPARE(SetRows(*m_folder, gone), QStringList{QStringLiteral("%1:1").arg(m_drill)});
}

void TestSetRules::failureMidSaveChangesNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("new set") << "new";
    QTest::newRow("edited set") << "edit";
    QTest::newRow("copy") << "copy";
}

void TestSetRules::failureMidSaveChangesNothing() {
    QFETCH(QString, action);
    limitSetOperations(QStringLiteral("SeqNo < 3"));
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_drill, m_saw});
    QString error;
    if (action == QLatin1String("copy")) {
        // The source breaks the limit only once the copy is being written.
        limitSetOperations(QStringLiteral("SeqNo < 3 OR SetNo = %1").arg(stdSet));
        m_folder->exec(
            QStringLiteral("INSERT INTO DefaultSetOper (SetNo, SeqNo, OperNo) VALUES (?, 1, ?), (?, 2, ?), "
                           "(?, 3, ?)"),
            {stdSet, m_drill, stdSet, m_saw, stdSet, m_deburr});
        qint64 copy = 0;
        QCOMPARE(CopyDefaultSet(MainDatabase(), stdSet, QStringLiteral("Std2"), &copy, &error),
                 SetWriteResult::Failed);
        QCOMPARE(copy, qint64(0));
    } else {
        qint64 setNo = action == QLatin1String("edit") ? stdSet : 0;
        QCOMPARE(SaveDefaultSet(MainDatabase(), &setNo, QStringLiteral("Renamed"), {m_deburr, m_saw, m_drill},
                                &error),
                 SetWriteResult::Failed);
        QCOMPARE(setNo, action == QLatin1String("edit") ? stdSet : 0);
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT SetDescription FROM DefaultSet")),
             QStringList{QStringLiteral("Std")});
    if (action != QLatin1String("copy"))
        QCOMPARE(SetRows(*m_folder, stdSet),
                 QStringList({QStringLiteral("%1:1").arg(m_drill), QStringLiteral("%1:2").arg(m_saw)}));
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSetOper WHERE SetNo <> ?"), {stdSet})
            .toInt(),
        0);
}

void TestSetRules::copyRenumbers() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw, m_drill, m_deburr}, {2, 5, 9});
    qint64 copy = 0;
    QString error;
    QCOMPARE(CopyDefaultSet(MainDatabase(), stdSet, QStringLiteral("Std2"), &copy, &error),
             SetWriteResult::Done);
    QVERIFY(copy > stdSet);
    QCOMPARE(SetRows(*m_folder, copy),
             QStringList({QStringLiteral("%1:1").arg(m_saw), QStringLiteral("%1:2").arg(m_drill),
                          QStringLiteral("%1:3").arg(m_deburr)}));
    QCOMPARE(SetRows(*m_folder, stdSet),
             QStringList({QStringLiteral("%1:2").arg(m_saw), QStringLiteral("%1:5").arg(m_drill),
                          QStringLiteral("%1:9").arg(m_deburr)}));
    const auto byName = DefaultSets(MainDatabase(), SetOrder::ByName, &error);
    QVERIFY2(byName, qPrintable(error));
    QCOMPARE(byName->size(), 2);
    QCOMPARE(byName->at(1).setNo, copy);
    QCOMPARE(byName->at(1).description, QStringLiteral("Std2"));

    // A set gone meanwhile is not copied.
    m_folder->exec(QStringLiteral("DELETE FROM DefaultSet WHERE SetNo = ?"), {stdSet});
    qint64 none = 0;
    QCOMPARE(CopyDefaultSet(MainDatabase(), stdSet, QStringLiteral("Std3"), &none, &error),
             SetWriteResult::Missing);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 1);
}

void TestSetRules::copyRefusesNameInUse() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw});
    AddSet(*m_folder, QStringLiteral("Std2"), {m_drill});
    qint64 copy = 0;
    QCOMPARE(CopyDefaultSet(MainDatabase(), stdSet, QStringLiteral("STD2"), &copy),
             SetWriteResult::Duplicate);
    QCOMPARE(copy, qint64(0));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 2);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSetOper")).toInt(), 2);
}

// A name typed into Save As's prompt has no box to limit it: the saves refuse it whole.
void TestSetRules::nameLongerThanItsFieldIsRefused() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw});
    const QString longName(kDefaultSetNameLength + 1, u'N');
    QString error;
    qint64 copy = 0;
    QCOMPARE(CopyDefaultSet(MainDatabase(), stdSet, longName, &copy, &error), SetWriteResult::Failed);
    QCOMPARE(error, QStringLiteral("The Default Set Name may be at most 50 characters long."));
    qint64 setNo = 0;
    error.clear();
    QCOMPARE(SaveDefaultSet(MainDatabase(), &setNo, longName, {m_drill}, &error), SetWriteResult::Failed);
    QCOMPARE(error, QStringLiteral("The Default Set Name may be at most 50 characters long."));
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSet")).toInt(), 1);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM DefaultSetOper")).toInt(), 1);
    setNo = 0;
    QCOMPARE(SaveDefaultSet(MainDatabase(), &setNo, QString(kDefaultSetNameLength, u'N'), {m_drill}, &error),
             SetWriteResult::Done);
}

void TestSetRules::deleteTakesItsOperations() {
    const qint64 stdSet = AddSet(*m_folder, QStringLiteral("Std"), {m_saw, m_drill});
    const qint64 other = AddSet(*m_folder, QStringLiteral("Other"), {m_deburr});
    QString error;
    QCOMPARE(DeleteDefaultSet(MainDatabase(), stdSet, &error), SetWriteResult::Done);
    QCOMPARE(column(MainDatabase(), QStringLiteral("SELECT SetDescription FROM DefaultSet")),
             QStringList{QStringLiteral("Other")});
    QCOMPARE(SetRows(*m_folder, stdSet), QStringList());
    QCOMPARE(SetRows(*m_folder, other), QStringList{QStringLiteral("%1:1").arg(m_deburr)});
    QCOMPARE(DeleteDefaultSet(MainDatabase(), stdSet, &error), SetWriteResult::Missing);
    QCOMPARE(SetRows(*m_folder, other), QStringList{QStringLiteral("%1:1").arg(m_deburr)});
}

QTEST_MAIN(TestSetRules)
#include "tst_setrules.moc"
