#include "Dialect.h"
#include "Globals.h"
#include "ListRules.h"
#include "Money.h"
#include "TestProgramFolder.h"
#include "TestQueries.h"
#include "WindowRegistry.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

namespace {
// An entry each member accepts on an empty table (the line item types hold only the built-ins).
QStringList goodEntry(ListKind kind) {
    switch (kind) {
    case ListKind::FixedCost:
        return {QStringLiteral("Bolt"), QStringLiteral("EA"), QStringLiteral("5")};
    case ListKind::LineItemType:
        return {QStringLiteral("Freight")};
    case ListKind::UnitOfMeasure:
        return {QStringLiteral("Box"), QStringLiteral("Box of ten")};
    case ListKind::State:
        return {QStringLiteral("Ohio"), QStringLiteral("OH")};
    case ListKind::Country:
        return {QStringLiteral("Canada"), QStringLiteral("CA")};
    case ListKind::ScrapReason:
        return {QStringLiteral("Broken")};
    case ListKind::Terms:
        return {QStringLiteral("Net 30"), QStringLiteral("30")};
    case ListKind::Manufacturer:
        return {QStringLiteral("Acme")};
    }
    return {};
}

QString memberName(ListKind kind) {
    return Member(kind).listName;
}
} // namespace

// The rules of the lookup lists: checks, saves, in-use tests and deletes, on every member.
class TestListRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void family_data();
    void family();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void codeDuplicateSendsFocusToDescription_data();
    void codeDuplicateSendsFocusToDescription();
    void fixedCostUnitBlankIsTrimmed();
    void inUse_data();
    void inUse();
    void lineItemBuiltIns_data();
    void lineItemBuiltIns();
    void lookupChanged_data();
    void lookupChanged();
    void priceStoredToFourPlaces_data();
    void priceStoredToFourPlaces();
    void termsNetDueAndSentFlag();
    void failedDeleteKeepsRow();
    void rowsCarryKeysInOrder();

private:
    qint64 save(ListKind kind, const QStringList &entry);
    qint64 count(const QString &table) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestListRules::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrencySymbol = QStringLiteral("$");
}

void TestListRules::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestListRules::cleanup() {
    m_folder.reset();
}

qint64 TestListRules::save(ListKind kind, const QStringList &entry) {
    const ListOutcome outcome = ListRules(kind).SaveEntry(entry, false, 0);
    if (!outcome.ok())
        qWarning() << "save refused:" << outcome.message;
    return outcome.ok() ? outcome.key : 0;
}

qint64 TestListRules::count(const QString &table) const {
    return m_folder->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

void TestListRules::family_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QString>("situation");
    for (ListKind kind : AllListKinds())
        for (const char *situation : {"blank", "duplicate in other case", "own row", "not found"})
            QTest::addRow("%s %s", qPrintable(memberName(kind)), situation)
                << kind << QString::fromLatin1(situation);
}

void TestListRules::family() {
    QFETCH(ListKind, kind);
    QFETCH(QString, situation);
    const ListRules rules(kind);
    const ListMember &m = rules.member();
    const QStringList good = goodEntry(kind);

    if (situation == QLatin1String("blank")) {
        QStringList entry = good;
        entry[0].clear();
        const ListOutcome outcome = rules.SaveEntry(entry, false, 0);
        QCOMPARE(outcome.status, ListOutcome::Refused);
        // The manufacturer's dialog waits without a word; the others name the field.
        QCOMPARE(outcome.message, m.silentBlank ? QString() : m.fields.first().blankMessage);
        QCOMPARE(outcome.focus, m.fields.first().control);
        QCOMPARE(count(m.table), m.kind == ListKind::LineItemType ? 4 : 0);
        return;
    }

    const qint64 key = save(kind, good);
    QVERIFY(key > 0);
    const qint64 rowsBefore = count(m.table);
    QStringList changed = good;
    changed[0] = good.first().toUpper();

    if (situation == QLatin1String("duplicate in other case")) {
        const ListOutcome outcome = rules.SaveEntry(changed, false, 0);
        QCOMPARE(outcome.status, ListOutcome::Refused);
        if (kind == ListKind::Manufacturer) {
            QCOMPARE(outcome.message,
                     QStringLiteral("A Manufacturer already exists with that company name."));
            QCOMPARE(outcome.title, QStringLiteral("System Message"));
        } else {
            QCOMPARE(outcome.message, changed.first() + QStringLiteral(" already exists!"));
            QCOMPARE(outcome.title, QString());
        }
        QCOMPARE(outcome.focus, m.duplicateFocus);
        QCOMPARE(count(m.table), rowsBefore);
        // Editing another row into the same text is refused as well.
        QStringList second = good;
        second[0] += QStringLiteral(" 2");
        if (m.fields.size() > 1 && m.fields.at(1).unique)
            second[1] += QStringLiteral("2");
        const qint64 other = save(kind, second);
        QVERIFY(other > 0);
        const ListOutcome edited = rules.SaveEntry(changed, true, other);
        QCOMPARE(edited.status, ListOutcome::Refused);
        QCOMPARE(edited.message, outcome.message);
    } else if (situation == QLatin1String("own row")) {
        const ListOutcome outcome = rules.SaveEntry(changed, true, key);
        QVERIFY2(outcome.ok(), qPrintable(outcome.message));
        QCOMPARE(count(m.table), rowsBefore);
        QVariantList stored;
        QVERIFY(rules.LoadEntry(key, &stored).ok());
        QCOMPARE(stored.value(0).toString(), changed.first());
    } else {
        QVERIFY(ListRules(kind).DeleteEntry(key).ok());
        const QString expected = QString::number(key) + m.notFound;
        const ListOutcome loaded = rules.LoadEntry(key, nullptr);
        QCOMPARE(loaded.status, ListOutcome::NotFound);
        QCOMPARE(loaded.message, expected);
        const ListOutcome saved = rules.SaveEntry(changed, true, key);
        QCOMPARE(saved.status, ListOutcome::NotFound);
        QCOMPARE(saved.message, expected);
        QCOMPARE(count(m.table), rowsBefore - 1);
    }
}

void TestListRules::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<int>("field");
    for (ListKind kind : AllListKinds()) {
        const QList<ListField> &fields = Member(kind).fields;
        for (int i = 0; i < fields.size(); ++i)
            if (fields.at(i).maxLength > 0 &&
                (fields.at(i).kind == FieldKind::Text || fields.at(i).kind == FieldKind::Units))
                QTest::addRow("%s %s", qPrintable(memberName(kind)), qPrintable(fields.at(i).control))
                    << kind << i;
    }
}

void TestListRules::textOneLongerThanItsBoxIsRefused() {
    QFETCH(ListKind, kind);
    QFETCH(int, field);
    const ListRules rules(kind);
    const ListField &f = rules.member().fields.at(field);
    QStringList entry = goodEntry(kind);
    entry[field] = QString(f.maxLength, u'A');
    QVERIFY(rules.CheckEntry(entry, false, 0).ok());
    entry[field] = QString(f.maxLength + 1, u'A');
    const qint64 rowsBefore = count(rules.member().table);
    const ListOutcome outcome = rules.SaveEntry(entry, false, 0);
    QCOMPARE(outcome.status, ListOutcome::Refused);
    QCOMPARE(outcome.message, QStringLiteral("The %1 may be at most %2 characters long.")
                                  .arg(f.label.endsWith(u':') ? f.label.chopped(1) : f.label)
                                  .arg(f.maxLength));
    QCOMPARE(outcome.focus, f.control);
    QCOMPARE(count(rules.member().table), rowsBefore);
}

void TestListRules::codeDuplicateSendsFocusToDescription_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("states") << ListKind::State;
    QTest::newRow("countries") << ListKind::Country;
}

void TestListRules::codeDuplicateSendsFocusToDescription() {
    QFETCH(ListKind, kind);
    const qint64 first = save(kind, goodEntry(kind));
    QVERIFY(first > 0);
    const qint64 second = save(kind, {QStringLiteral("Elsewhere"), QStringLiteral("EW")});
    QVERIFY(second > 0);
    const QString code = goodEntry(kind).at(1).toLower();
    for (bool edit : {false, true}) {
        const ListOutcome outcome =
            ListRules(kind).SaveEntry({QStringLiteral("Other"), code}, edit, edit ? second : 0);
        QCOMPARE(outcome.status, ListOutcome::Refused);
        QCOMPARE(outcome.message, code + QStringLiteral(" already exists!"));
        QCOMPARE(outcome.focus, QStringLiteral("txtDescription"));
    }
}

void TestListRules::fixedCostUnitBlankIsTrimmed() {
    const ListRules rules(ListKind::FixedCost);
    ListOutcome outcome =
        rules.CheckEntry({QStringLiteral("Bolt"), QStringLiteral("   "), QString()}, false, 0);
    QCOMPARE(outcome.message, QStringLiteral("Units may not be blank!"));
    QCOMPARE(outcome.focus, QStringLiteral("cboUnitofMeasure"));
    // A description of blanks alone is no blank description.
    outcome = rules.CheckEntry({QStringLiteral("  "), QStringLiteral("EA"), QString()}, false, 0);
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
}

void TestListRules::inUse_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QStringList>("usedIn");
    QTest::addColumn<QString>("firstTable");
    QTest::newRow("fixed cost unused") << ListKind::FixedCost << QStringList{} << QString();
    QTest::newRow("fixed cost on a job")
        << ListKind::FixedCost << QStringList{QStringLiteral("JobMiscCost")} << QStringLiteral("JobMiscCost");
    QTest::newRow("fixed cost on an estimate")
        << ListKind::FixedCost << QStringList{QStringLiteral("EstMiscCost")} << QStringLiteral("EstMiscCost");
    QTest::newRow("fixed cost on both, job first")
        << ListKind::FixedCost << QStringList{QStringLiteral("EstMiscCost"), QStringLiteral("JobMiscCost")}
        << QStringLiteral("JobMiscCost");
    QTest::newRow("manufacturer unused") << ListKind::Manufacturer << QStringList{} << QString();
    QTest::newRow("manufacturer on an item")
        << ListKind::Manufacturer << QStringList{QStringLiteral("Items")} << QStringLiteral("Items");
    QTest::newRow("manufacturer on PO and RFQ lines, PO first")
        << ListKind::Manufacturer << QStringList{QStringLiteral("RFQItem"), QStringLiteral("POItem")}
        << QStringLiteral("POItem");
    QTest::newRow("manufacturer on an RFQ line")
        << ListKind::Manufacturer << QStringList{QStringLiteral("RFQItem")} << QStringLiteral("RFQItem");
}

void TestListRules::inUse() {
    QFETCH(ListKind, kind);
    QFETCH(QStringList, usedIn);
    QFETCH(QString, firstTable);
    // A name with an apostrophe, held elsewhere in another case.
    const QString name = QStringLiteral("O'Hara Tools");
    const qint64 key = save(kind, kind == ListKind::FixedCost ? goodEntry(kind) : QStringList{name});
    QVERIFY(key > 0);
    const QString held = name.toUpper();
    for (const QString &table : usedIn) {
        if (table == QLatin1String("JobMiscCost"))
            m_folder->exec(QStringLiteral("INSERT INTO JobMiscCost (JobNo, ItemNo) VALUES (1, ?)"), {key});
        else if (table == QLatin1String("EstMiscCost"))
            m_folder->exec(QStringLiteral("INSERT INTO EstMiscCost (EstNo, ItemNo) VALUES (1, ?)"), {key});
        else if (table == QLatin1String("RFQItem"))
            m_folder->exec(QStringLiteral("INSERT INTO RFQItem (ItemKey, Manufacturer) VALUES ('k1', ?)"),
                           {held});
        else
            m_folder->exec(QStringLiteral("INSERT INTO %1 (Manufacturer) VALUES (?)").arg(table), {held});
    }

    const ListRules rules(kind);
    QString error;
    QCOMPARE(rules.InUseTable(key, &error), std::optional<QString>(firstTable));
    QCOMPARE(rules.IsItemInUse(key), !firstTable.isEmpty());
    const ListOutcome outcome = rules.DeleteEntry(key);
    const QString table = rules.member().table;
    if (firstTable.isEmpty()) {
        QVERIFY(outcome.ok());
        QCOMPARE(count(table), 0);
        return;
    }
    QCOMPARE(outcome.status, ListOutcome::Refused);
    QCOMPARE(outcome.title, QStringLiteral("Delete"));
    QCOMPARE(
        outcome.message,
        kind == ListKind::FixedCost
            ? QStringLiteral("This fixed cost item has been included in either an estimate or a job. It "
                             "cannot be deleted!")
            : QStringLiteral(
                  "This manufacturer has been used on an Inventory, PO, or RFQ item. It cannot be deleted!"));
    QCOMPARE(count(table), 1);
}

void TestListRules::lineItemBuiltIns_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Job") << QStringLiteral("Job") << true;
    QTest::newRow("Overhead") << QStringLiteral("Overhead") << true;
    QTest::newRow("Estimate") << QStringLiteral("Estimate") << true;
    QTest::newRow("Stock") << QStringLiteral("Stock") << true;
    QTest::newRow("job") << QStringLiteral("job") << false;
    QTest::newRow("STOCK") << QStringLiteral("STOCK") << false;
    QTest::newRow("Stock with a blank") << QStringLiteral("Stock ") << false;
    QTest::newRow("Freight") << QStringLiteral("Freight") << false;
}

void TestListRules::lineItemBuiltIns() {
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    const ListRules rules(ListKind::LineItemType);
    QCOMPARE(ListRules::isBuiltInLineItem(shown), refused);
    QCOMPARE(rules.editRefusal(shown),
             refused ? QStringLiteral("You cannot edit Overhead, Estimate, Job, or Stock in Line Item Types!")
                     : QString());
    QCOMPARE(rules.deleteRefusal(shown),
             refused
                 ? QStringLiteral("You cannot delete Overhead, Estimate, Job, or Stock from Line Item Types!")
                 : QString());
    // No other member protects any text.
    QCOMPARE(ListRules(ListKind::UnitOfMeasure).deleteRefusal(shown), QString());
}

void TestListRules::lookupChanged_data() {
    QTest::addColumn<ListKind>("kind");
    QTest::addColumn<QString>("announced");
    QTest::newRow("states") << ListKind::State << QStringLiteral("States");
    QTest::newRow("countries") << ListKind::Country << QStringLiteral("Country");
    QTest::newRow("terms") << ListKind::Terms << QStringLiteral("Terms");
    QTest::newRow("fixed costs") << ListKind::FixedCost << QString();
    QTest::newRow("manufacturers") << ListKind::Manufacturer << QString();
}

void TestListRules::lookupChanged() {
    QFETCH(ListKind, kind);
    QFETCH(QString, announced);
    QSignalSpy spy(&WindowRegistry::instance(), &WindowRegistry::lookupChanged);
    const ListRules rules(kind);
    const QStringList expected = announced.isEmpty() ? QStringList{} : QStringList{announced};
    auto announcedSince = [&spy] {
        QStringList tables;
        for (const QList<QVariant> &args : std::as_const(spy))
            tables << args.at(0).toString();
        spy.clear();
        return tables;
    };

    const ListOutcome added = rules.SaveEntry(goodEntry(kind), false, 0);
    QVERIFY(added.ok());
    QCOMPARE(announcedSince(), expected);
    QStringList changed = goodEntry(kind);
    changed[0] += QStringLiteral(" 2");
    QVERIFY(rules.SaveEntry(changed, true, added.key).ok());
    QCOMPARE(announcedSince(), expected);
    // A refused save changes nothing and says nothing.
    QCOMPARE(rules.SaveEntry(changed, false, 0).status, ListOutcome::Refused);
    QCOMPARE(announcedSince(), QStringList{});
    QVERIFY(rules.DeleteEntry(added.key).ok());
    QCOMPARE(announcedSince(), expected);
}

void TestListRules::priceStoredToFourPlaces_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("units"); // -1: refused
    QTest::newRow("thousands separator") << QStringLiteral("1,234.5") << qint64(12345000);
    QTest::newRow("empty is zero") << QString() << qint64(0);
    QTest::newRow("blanks are zero") << QStringLiteral("  ") << qint64(0);
    QTest::newRow("fifth decimal rounds") << QStringLiteral("0.12345") << qint64(1235);
    QTest::newRow("with the symbol") << QStringLiteral("$2,000.0001") << qint64(20000001);
    QTest::newRow("most") << QStringLiteral("9,999,999") << qint64(99999990000);
    QTest::newRow("too much") << QStringLiteral("10000000") << qint64(-1);
    QTest::newRow("negative") << QStringLiteral("-1") << qint64(-1);
    QTest::newRow("not an amount") << QStringLiteral("1,5") << qint64(-1);
}

void TestListRules::priceStoredToFourPlaces() {
    QFETCH(QString, typed);
    QFETCH(qint64, units);
    const ListOutcome outcome =
        ListRules(ListKind::FixedCost)
            .SaveEntry({QStringLiteral("Bolt"), QStringLiteral("EA"), typed}, false, 0);
    if (units < 0) {
        QCOMPARE(outcome.status, ListOutcome::Refused);
        QCOMPARE(outcome.message, QStringLiteral("Unit Price must be an amount from 0 to 9,999,999!"));
        QCOMPARE(outcome.focus, QStringLiteral("txtUnitPrice"));
        QCOMPARE(count(QStringLiteral("MiscItems")), 0);
        return;
    }
    QVERIFY2(outcome.ok(), qPrintable(outcome.message));
    const QVariant stored =
        m_folder->scalar(QStringLiteral("SELECT UnitPrice FROM MiscItems WHERE ItemNo = ?"), {outcome.key});
    QVERIFY(!stored.isNull());
    QCOMPARE(Money::fromSql(stored).units(), units);
}

void TestListRules::termsNetDueAndSentFlag() {
    const ListRules rules(ListKind::Terms);
    const ListOutcome added = rules.SaveEntry({QStringLiteral("Due on receipt"), QString()}, false, 0);
    QVERIFY(added.ok());
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT NetDue FROM Terms WHERE \"index\" = ?"), {added.key}).toInt(),
        0);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT QBSent FROM Terms WHERE \"index\" = ?"), {added.key}).toInt(),
        0);
    // An edit leaves the flag as the exchange set it.
    m_folder->exec(QStringLiteral("UPDATE Terms SET QBSent = 1, NetDue = NULL"));
    QVariantList stored;
    QVERIFY(rules.LoadEntry(added.key, &stored).ok());
    QVERIFY(stored.value(1).isNull());
    QVERIFY(rules.SaveEntry({QStringLiteral("Due on receipt"), QStringLiteral("15")}, true, added.key).ok());
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT NetDue FROM Terms WHERE \"index\" = ?"), {added.key}).toInt(),
        15);
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT QBSent FROM Terms WHERE \"index\" = ?"), {added.key}).toInt(),
        1);
}

void TestListRules::failedDeleteKeepsRow() {
    const qint64 key = save(ListKind::FixedCost, goodEntry(ListKind::FixedCost));
    QVERIFY(key > 0);
    // The in-use test inside the delete cannot run.
    QSqlQuery drop(m_folder->db());
    QVERIFY2(drop.exec(QStringLiteral("DROP TABLE EstMiscCost")), qPrintable(drop.lastError().text()));
    const ListOutcome outcome = ListRules(ListKind::FixedCost).DeleteEntry(key);
    QCOMPARE(outcome.status, ListOutcome::Failed);
    QVERIFY(!outcome.message.isEmpty());
    QCOMPARE(count(QStringLiteral("MiscItems")), 1);
}

void TestListRules::rowsCarryKeysInOrder() {
    // Keys past what 16 or 32 bits hold, and past four digits.
    m_folder->exec(
        QStringLiteral("INSERT INTO MiscItems (ItemNo, Description, UnitPrice) VALUES (10234, 'Washer', 9)"));
    m_folder->exec(QStringLiteral("INSERT INTO Terms (\"index\", Description) VALUES (40000, 'Net 60')"));
    const qint64 bolt = save(ListKind::FixedCost, goodEntry(ListKind::FixedCost));
    QString error;
    const std::optional<QList<ListRow>> rows = ListRules(ListKind::FixedCost).rows(&error);
    QVERIFY2(rows, qPrintable(error));
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->at(0).key, bolt);
    QCOMPARE(rows->at(1).key, 10234);
    QCOMPARE(rows->at(1).values.at(0).toString(), QStringLiteral("Washer"));
    QCOMPARE(rows->at(1).values.at(3).toLongLong(), 10234);
    const ListRules terms(ListKind::Terms);
    QVERIFY(terms.SaveEntry({QStringLiteral("Net 90"), QStringLiteral("90")}, true, 40000).ok());
    QCOMPARE(
        m_folder->scalar(QStringLiteral("SELECT Description FROM Terms WHERE \"index\" = 40000")).toString(),
        QStringLiteral("Net 90"));
}

QTEST_MAIN(TestListRules)
#include "tst_listrules.moc"
