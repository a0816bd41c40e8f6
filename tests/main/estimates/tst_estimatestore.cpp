#include "Database.h"
#include "EstimatePricing.h"
#include "EstimateStore.h"
#include "TestProgramFolder.h"

#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>

// Loading, saving and deleting estimates with their operations, notes, fixed costs and RFQ notes.
class TestEstimateStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveAndReloadKeepsEverything();
    void savingAgainKeepsIdsAndNotesFollow();
    void notesFollowRowsRemovedBeforeTheSave();
    void editWritesLinesOverTheirOwnRows_data();
    void editWritesLinesOverTheirOwnRows();
    void checksRefuseInOrderWritingNothing_data();
    void checksRefuseInOrderWritingNothing();
    void textOneLongerThanItsBoxIsRefused_data();
    void textOneLongerThanItsBoxIsRefused();
    void failedThirdOperationKeepsTheOldEstimate();
    void failedAddLeavesNothing();
    void editOfEstimateDeletedElsewhereRefused();
    void twoConnectionsAddingAtOnce();
    void rfqNotesSharedByAPair();
    void rfqNotesOfAPairLeftBehindArePruned();
    void deleteRemovesEverything();
    void failedDeleteKeepsEverything();
    void defaults();

private:
    EstimateRecord handChecked() const;
    EstimateRecord reloaded(qint64 estNo) const;
    qint64 count(const QString &sql, const QVariantList &values = {}) const;
    // A column of the estimate's EstOper rows, in SeqNo order.
    QList<qint64> operColumn(const char *column, qint64 estNo) const;
    void refuse(const QString &name, const QString &event, const QString &table, const QString &when);
    // No note is ever left under estimate 0 or operation 0, and every note's ID is its operation's.
    void verifyNotesKeyed() const;

    std::unique_ptr<TestProgramFolder> m_folder;
    qint64 m_customer = 0;
    qint64 m_otherCustomer = 0;
    qint64 m_drill = 0, m_mill = 0, m_plate = 0, m_paint = 0;
    qint64 m_bolt = 0, m_crate = 0, m_washer = 0;
};

namespace {
Money money(const char *text) {
    return Money::parse(QString::fromLatin1(text), QLocale::c()).value();
}

EstimateOperation row(qint64 operNo, const QString &type, const char *timeAmount, const char *rate,
                      const QString &note = {}) {
    EstimateOperation operation;
    operation.operNo = operNo;
    operation.operType = type;
    operation.timeAmount = money(timeAmount);
    operation.rate = money(rate);
    operation.note = note;
    return operation;
}

// What a record shows, for comparing one read with another (descriptions come from the catalogue).
QString shown(const EstimateRecord &e) {
    QStringList parts{QString::number(e.estNo),
                      QString::number(e.custId),
                      e.rfqNo,
                      e.partNo,
                      e.description,
                      QString::number(e.quantity),
                      e.estDate.toString(Qt::ISODate),
                      e.shopRate.toString(4),
                      e.oneShopRate ? QStringLiteral("one") : QStringLiteral("each"),
                      e.material,
                      e.estNotes,
                      e.travelerNotes,
                      e.jobNotes,
                      e.rfqNotes};
    for (const PriceBreak &b : e.breaks)
        parts << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(b.quantity)
                     .arg(b.discount, 0, 'f', 2)
                     .arg(b.priceEach.toString(4), b.quotedPrice.toString(4), b.total.toString(4));
    for (const EstimateOperation &o : e.operations)
        parts << QStringLiteral("op %1 %2 %3 %4 %5 [%6]")
                     .arg(o.operNo)
                     .arg(o.kindText(), o.timeAmount.toString(4), o.rate.toString(4), o.description, o.note);
    for (const EstimateFixedCost &f : e.fixedCosts)
        parts << QStringLiteral("fixed %1 %2 %3 %4 %5")
                     .arg(f.itemNo)
                     .arg(f.unitOfMeasure, f.unitPrice.toString(4))
                     .arg(f.quantity)
                     .arg(f.costAmount.toString(4));
    return parts.join(u'\n');
}
} // namespace

void TestEstimateStore::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
    const auto customer = [this](const char *company) {
        return m_folder->insert(QStringLiteral("INSERT INTO Customer (Company) VALUES (?)"),
                                {QString::fromLatin1(company)}, QStringLiteral("CustID"));
    };
    m_customer = customer("Northwind Aerospace");
    m_otherCustomer = customer("Contoso Pumps");
    const auto operation = [this](const char *description, const char *type, const char *rate) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO Operation (Description, OperType, OperShopRate) VALUES (?, ?, ?)"),
            {QString::fromLatin1(description), QString::fromLatin1(type), money(rate).toSql()},
            QStringLiteral("OperNo"));
    };
    m_drill = operation("Drill", "I", "40.00");
    m_mill = operation("Mill", "I", "60.00");
    m_plate = operation("Plate", "C", "0");
    m_paint = operation("Paint", "I", "25.00");
    const auto item = [this](const char *description, const char *unit, const char *price) {
        return m_folder->insert(
            QStringLiteral("INSERT INTO MiscItems (Description, UnitOfMeasure, UnitPrice) VALUES (?, ?, ?)"),
            {QString::fromLatin1(description), QString::fromLatin1(unit), money(price).toSql()},
            QStringLiteral("ItemNo"));
    };
    m_bolt = item("Bolt", "ea", "10.00");
    m_crate = item("Crate", "box", "123456.78");
    m_washer = item("Washer", "ea", "0.25");
}

void TestEstimateStore::cleanup() {
    m_folder.reset();
}

qint64 TestEstimateStore::count(const QString &sql, const QVariantList &values) const {
    return m_folder->scalar(sql, values).toLongLong();
}

QList<qint64> TestEstimateStore::operColumn(const char *column, qint64 estNo) const {
    QSqlQuery query = m_folder->exec(
        QStringLiteral("SELECT %1 FROM EstOper WHERE EstNo = ? ORDER BY SeqNo").arg(QLatin1String(column)),
        {qlonglong(estNo)});
    QList<qint64> values;
    while (query.next())
        values << query.value(0).toLongLong();
    return values;
}

// The estimate users check by hand: quantity 20, one rate 50.00, in-house 1.5 h and 0.5 h (catalogue
// rates 40.00 and 60.00), a contractor at 80.00 whose row shows a rate of 12.50, fixed 2 x 10.00.
EstimateRecord TestEstimateStore::handChecked() const {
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
    e.estNotes = QStringLiteral("quote note");
    e.travelerNotes = QStringLiteral("traveler note");
    e.jobNotes = QStringLiteral("job note");
    e.rfqNotes = QStringLiteral("customer's RFQ note");
    e.operations = {row(m_drill, QStringLiteral("I"), "1.5", "40.00", QStringLiteral("drill note")),
                    row(m_mill, QStringLiteral("I"), "0.5", "60.00"),
                    row(m_plate, QStringLiteral("C"), "80.00", "12.50", QStringLiteral("plate note"))};
    for (EstimateOperation &o : e.operations)
        o.description = m_folder
                            ->scalar(QStringLiteral("SELECT Description FROM Operation WHERE OperNo = ?"),
                                     {qlonglong(o.operNo)})
                            .toString();
    EstimateFixedCost bolts;
    bolts.itemNo = m_bolt;
    bolts.description = QStringLiteral("Bolt");
    bolts.unitOfMeasure = QStringLiteral("ea");
    bolts.unitPrice = money("10.00");
    bolts.quantity = 2;
    bolts.costAmount = FixedCostAmount(bolts.unitPrice, bolts.quantity).value();
    e.fixedCosts = {bolts};
    e.breaks[1].quantity = 50;
    e.breaks[1].discount = 10;
    e.breaks[0].quotedPrice = money("10.50");
    e.breaks[1].quotedPrice = money("9.25");
    computeEstimateTotals(e);
    computeBreakTotals(e);
    return e;
}

EstimateRecord TestEstimateStore::reloaded(qint64 estNo) const {
    QString error;
    const std::optional<EstimateRecord> e = LoadEstimate(m_folder->db(), estNo, &error);
    if (!e)
        qWarning("estimate %lld not loaded: %s", estNo, qPrintable(error));
    return e.value_or(EstimateRecord());
}

void TestEstimateStore::refuse(const QString &name, const QString &event, const QString &table,
                               const QString &when) {
    // Trigger bodies differ between the engines; each raises before the row is written.
    QStringList statements;
    if (TestProgramFolder::engine() == Engine::PostgreSQL)
        statements = {
            QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                           "$body$ BEGIN RAISE EXCEPTION '%1 refused'; END $body$")
                .arg(name),
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION %1()")
                .arg(name, event, table.toLower(), when.toLower())};
    else
        statements = {QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 "
                                     "BEGIN SELECT RAISE(ABORT, '%1 refused'); END")
                          .arg(name, event, table, when)};
    // Run unprepared: the server takes no definition as a prepared statement.
    for (const QString &sql : statements) {
        QSqlQuery query(m_folder->db());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
}

void TestEstimateStore::verifyNotesKeyed() const {
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = 0 OR ID = 0 OR SeqNo = 0")),
             0);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote n WHERE NOT EXISTS (SELECT 1 FROM EstOper o "
                             "WHERE o.ID = n.ID AND o.EstNo = n.EstNo AND o.SeqNo = n.SeqNo)")),
        0);
}

void TestEstimateStore::saveAndReloadKeepsEverything() {
    EstimateRecord e = handChecked();
    QCOMPARE(e.breaks[0].priceEach.toString(4), QStringLiteral("10.0000"));
    QCOMPARE(e.breaks[1].priceEach.toString(4), QStringLiteral("9.0000"));
    QCOMPARE(e.breaks[0].total.toString(2), QStringLiteral("210.00"));
    QCOMPARE(e.breaks[1].total.toString(2), QStringLiteral("462.50"));

    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), e);
    QCOMPARE(outcome.result, EstimateSaveResult::Saved);
    QVERIFY(e.estNo > 0);
    QCOMPARE(e.estNo, count(QStringLiteral("SELECT MAX(EstNo) FROM Estimate")));
    // The contractor row is stored, and kept in the record, at rate 0.
    QVERIFY(e.operations[2].rate.isZero());
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT OperShopRate FROM EstOper WHERE EstNo = ? AND SeqNo = 3"),
                          {qlonglong(e.estNo)})
                 .toDouble(),
             0.0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE EstNo = ?"), {qlonglong(e.estNo)}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = ?"), {qlonglong(e.estNo)}),
             2);
    verifyNotesKeyed();

    EstimateRecord back = reloaded(e.estNo);
    QCOMPARE(shown(back), shown(e));
    // Priced again after loading, it shows the same figures.
    const EstimateTotals totals = computeEstimateTotals(back);
    QCOMPARE(totals.outsideContract.toString(4), QStringLiteral("80.0000"));
    QCOMPARE(totals.fixed.toString(4), QStringLiteral("20.0000"));
    QCOMPARE(shown(back), shown(e));
}

void TestEstimateStore::savingAgainKeepsIdsAndNotesFollow() {
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    const qint64 estNo = e.estNo;
    const QList<qint64> ids = operColumn("ID", estNo);
    QCOMPARE(ids.size(), 3);
    // The record saved carries the keys its lines were stored under.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(e.operations[size_t(i)].id, ids[i]);
    QVERIFY(e.fixedCosts[0].stored);

    e.operations[1].note = QStringLiteral("mill note");
    e.operations[0].note.clear();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    QCOMPARE(e.estNo, estNo);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Estimate")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstMiscCost")), 1);
    QCOMPARE(operColumn("ID", estNo), ids);
    verifyNotesKeyed();
    const EstimateRecord back = reloaded(estNo);
    QCOMPARE(back.operations[0].note, QString());
    QCOMPARE(back.operations[1].note, QStringLiteral("mill note"));
    QCOMPARE(back.operations[2].note, QStringLiteral("plate note"));
}

void TestEstimateStore::notesFollowRowsRemovedBeforeTheSave() {
    // A note typed for the third operation of a new estimate, whose first operation is then removed
    // and another inserted at the front, is saved on the operation it was typed for.
    EstimateRecord e = handChecked();
    QVERIFY(e.removeOperation(0));
    QCOMPARE(
        e.insertOperation(0, row(m_paint, QStringLiteral("I"), "2", "25.00", QStringLiteral("paint note"))),
        0);
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    verifyNotesKeyed();
    QCOMPARE(
        m_folder
            ->scalar(QStringLiteral("SELECT n.OperNotes FROM EstOperNote n JOIN EstOper o ON o.ID = n.ID "
                                    "WHERE o.EstNo = ? AND o.OperNo = ?"),
                     {qlonglong(e.estNo), qlonglong(m_plate)})
            .toString(),
        QStringLiteral("plate note"));
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM EstOperNote WHERE OperNotes = 'plate note'")), 3);
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM EstOperNote WHERE OperNotes = 'paint note'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE OperNotes = 'drill note'")), 0);

    // In an edit, removing a row drops its note with it at the save.
    const qint64 paint = e.operations[0].id;
    QVERIFY(paint != 0);
    QVERIFY(e.removeOperation(0));
    QCOMPARE(SaveEstimate(m_folder->db(), e, {{paint}, {}}).result, EstimateSaveResult::Saved);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE ID = ?"), {qlonglong(paint)}), 0);
    verifyNotesKeyed();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote")), 1);
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM EstOperNote WHERE OperNotes = 'plate note'")), 2);
}

void TestEstimateStore::editWritesLinesOverTheirOwnRows_data() {
    QTest::addColumn<int>("removeOp");   // the stored operation removed, with its note
    QTest::addColumn<int>("changeOp");   // the one changed, counted after the removal
    QTest::addColumn<int>("addOpAt");    // where a new one goes, counted after the removal
    QTest::addColumn<int>("removeItem"); // the stored fixed-cost line removed; the other one changes
    QTest::addColumn<bool>("putBack");   // the line added is the removed item again
    QTest::newRow("first removed, new one at the end") << 0 << 1 << 2 << 0 << false;
    QTest::newRow("middle removed, new one at the front") << 1 << 0 << 0 << 1 << true;
    QTest::newRow("last removed, new one between") << 2 << 1 << 1 << 1 << false;
}

void TestEstimateStore::editWritesLinesOverTheirOwnRows() {
    QFETCH(int, removeOp);
    QFETCH(int, changeOp);
    QFETCH(int, addOpAt);
    QFETCH(int, removeItem);
    QFETCH(bool, putBack);
    EstimateRecord e = handChecked();
    e.operations[1].note = QStringLiteral("mill note");
    EstimateFixedCost washers;
    washers.itemNo = m_washer;
    washers.description = QStringLiteral("Washer");
    washers.unitOfMeasure = QStringLiteral("ea");
    washers.unitPrice = money("0.25");
    washers.quantity = 100;
    washers.costAmount = FixedCostAmount(washers.unitPrice, washers.quantity).value();
    e.fixedCosts.push_back(washers);
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    const qint64 estNo = e.estNo;
    const QList<qint64> before = operColumn("ID", estNo);
    QCOMPARE(before.size(), 3);

    // The edit: one operation removed, one changed, one added; the same for the fixed costs.
    const qint64 removedId = e.operations[size_t(removeOp)].id;
    const qint64 removedItem = e.fixedCosts[size_t(removeItem)].itemNo;
    EstimateFixedCost added = e.fixedCosts[size_t(removeItem)];
    QVERIFY(e.removeOperation(removeOp));
    QVERIFY(e.removeFixedCost(removeItem));
    EstimateOperation &changed = e.operations[size_t(changeOp)];
    changed.timeAmount = money("7.25");
    changed.note = QStringLiteral("changed note");
    EstimateOperation paint = row(m_paint, QStringLiteral("I"), "3", "25.00", QStringLiteral("paint note"));
    paint.description = QStringLiteral("Paint");
    e.insertOperation(addOpAt, paint);
    EstimateFixedCost &changedLine = e.fixedCosts[0];
    changedLine.quantity = 3.5;
    changedLine.costAmount = FixedCostAmount(changedLine.unitPrice, changedLine.quantity).value();
    const qint64 keptItem = changedLine.itemNo;
    if (!putBack) {
        added.itemNo = m_crate;
        added.description = QStringLiteral("Crate");
        added.unitPrice = money("123456.78");
    }
    added.quantity = 1;
    added.costAmount = added.unitPrice;
    added.stored = false;
    e.insertFixedCosts(0, {added});
    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), e, {{removedId}, {removedItem}});
    QVERIFY2(outcome.result == EstimateSaveResult::Saved, qPrintable(outcome.error));

    // Kept operations keep their IDs, in their new order; the new one has an ID of its own.
    const QList<qint64> after = operColumn("ID", estNo);
    QCOMPARE(after.size(), 3);
    const qint64 newId = after[addOpAt];
    QVERIFY(!before.contains(newId));
    QList<qint64> expected = before;
    expected.removeAt(removeOp);
    expected.insert(addOpAt, newId);
    QCOMPARE(after, expected);
    QCOMPARE(operColumn("SeqNo", estNo), (QList<qint64>{1, 2, 3}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(e.operations[size_t(i)].id, after[i]);

    // The removed operation and its note are gone; the new one's note is under its ID.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE ID = ?"), {qlonglong(removedId)}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE ID = ?"), {qlonglong(removedId)}),
             0);
    QCOMPARE(m_folder->scalar(QStringLiteral("SELECT OperNotes FROM EstOperNote WHERE ID = ?"), {newId})
                 .toString(),
             QStringLiteral("paint note"));
    QCOMPARE(count(QStringLiteral("SELECT SeqNo FROM EstOperNote WHERE ID = ?"), {newId}), addOpAt + 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote WHERE EstNo = ?"), {qlonglong(estNo)}),
             3);
    verifyNotesKeyed();

    // The fixed costs: the removed line gone (or there anew), the kept one changed, the new one there.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstMiscCost WHERE EstNo = ?"), {qlonglong(estNo)}),
             2);
    QCOMPARE(
        count(QStringLiteral("SELECT COUNT(*) FROM EstMiscCost WHERE ItemNo = ?"), {qlonglong(removedItem)}),
        putBack ? 1 : 0);
    QCOMPARE(m_folder
                 ->scalar(QStringLiteral("SELECT Quantity FROM EstMiscCost WHERE EstNo = ? AND ItemNo = ?"),
                          {qlonglong(estNo), qlonglong(keptItem)})
                 .toDouble(),
             3.5);
    QVERIFY(e.fixedCosts[0].stored && e.fixedCosts[1].stored);

    // Read back, it is the estimate as edited (fixed-cost lines come in item order).
    std::sort(e.fixedCosts.begin(), e.fixedCosts.end(),
              [](const EstimateFixedCost &a, const EstimateFixedCost &b) { return a.itemNo < b.itemNo; });
    QCOMPARE(shown(reloaded(estNo)), shown(e));
}

void TestEstimateStore::checksRefuseInOrderWritingNothing_data() {
    QTest::addColumn<QString>("broken"); // the entries emptied, by the check's control
    QTest::addColumn<int>("check");
    QTest::newRow("everything") << "txtRfqno txtPartno txtQuantity dbcCustomer txtEstDate sprOper"
                                << int(EstimateCheck::RfqNoMissing);
    QTest::newRow("part and later") << "txtPartno txtQuantity dbcCustomer txtEstDate sprOper"
                                    << int(EstimateCheck::PartNoMissing);
    QTest::newRow("quantity and later")
        << "txtQuantity dbcCustomer txtEstDate sprOper" << int(EstimateCheck::QuantityNotAbove0);
    QTest::newRow("customer and later")
        << "dbcCustomer txtEstDate sprOper" << int(EstimateCheck::CustomerMissing);
    QTest::newRow("date and operations") << "txtEstDate sprOper" << int(EstimateCheck::EstDateMissing);
    QTest::newRow("operations") << "sprOper" << int(EstimateCheck::NoOperations);
}

void TestEstimateStore::checksRefuseInOrderWritingNothing() {
    QFETCH(QString, broken);
    QFETCH(int, check);
    EstimateRecord e = handChecked();
    if (broken.contains(QStringLiteral("txtRfqno")))
        e.rfqNo = QStringLiteral("  ");
    if (broken.contains(QStringLiteral("txtPartno")))
        e.partNo.clear();
    if (broken.contains(QStringLiteral("txtQuantity")))
        e.quantity = -1;
    if (broken.contains(QStringLiteral("dbcCustomer")))
        e.custId = 0;
    if (broken.contains(QStringLiteral("txtEstDate")))
        e.estDate = QDate();
    if (broken.contains(QStringLiteral("sprOper")))
        e.operations.clear();
    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), e);
    QCOMPARE(outcome.result, EstimateSaveResult::Refused);
    QCOMPARE(int(outcome.check), check);
    QCOMPARE(outcome.error, EstimateCheckMessage(outcome.check));
    QCOMPARE(EstimateCheckControl(outcome.check), broken.section(u' ', 0, 0));
    QCOMPARE(e.estNo, 0);
    for (const char *table : {"Estimate", "EstOper", "EstOperNote", "EstMiscCost", "RFQNotes"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
}

void TestEstimateStore::textOneLongerThanItsBoxIsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("limit");
    QTest::newRow("RFQ number") << "txtRfqno" << "RFQ Number" << kEstimateRfqNoLength;
    QTest::newRow("part number") << "txtPartno" << "Part Number" << kEstimatePartNoLength;
    QTest::newRow("description") << "txtDescription" << "Part Description" << kEstimateDescriptionLength;
}

void TestEstimateStore::textOneLongerThanItsBoxIsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(int, limit);
    const auto withText = [&box](EstimateRecord e, const QString &text) {
        (box == u"txtRfqno" ? e.rfqNo : box == u"txtPartno" ? e.partNo : e.description) = text;
        return e;
    };
    QCOMPARE(CheckEstimate(withText(handChecked(), QString(limit, u'a'))), EstimateCheck::Passed);
    EstimateRecord e = withText(handChecked(), QString(limit + 1, u'a'));
    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), e);
    QCOMPARE(outcome.result, EstimateSaveResult::Refused);
    QCOMPARE(outcome.error, QStringLiteral("The %1 may be at most %2 characters long.").arg(label).arg(limit));
    QCOMPARE(EstimateCheckMessage(outcome.check), outcome.error);
    QCOMPARE(EstimateCheckControl(outcome.check), box);
    for (const char *table : {"Estimate", "EstOper", "EstOperNote", "EstMiscCost", "RFQNotes"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
}

void TestEstimateStore::failedThirdOperationKeepsTheOldEstimate() {
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    const EstimateRecord before = reloaded(e.estNo);
    // The third line written over its stored row fails, after a line and its note were deleted and a
    // new one inserted.
    refuse(QStringLiteral("refuse_third"), QStringLiteral("UPDATE"), QStringLiteral("EstOper"),
           QStringLiteral("NEW.SeqNo = 3"));

    EstimateRecord edited = e;
    edited.partNo = QStringLiteral("AB-13");
    edited.rfqNo = QStringLiteral("RFQ-8");
    edited.rfqNotes = QStringLiteral("changed RFQ note");
    const EstimateRemovedLines removed{{edited.operations[0].id}, {edited.fixedCosts[0].itemNo}};
    edited.fixedCosts.clear();
    QVERIFY(edited.removeOperation(0));
    edited.insertOperation(0, row(m_paint, QStringLiteral("I"), "2", "25.00", QStringLiteral("paint note")));
    edited.operations[1].note = QStringLiteral("changed note");
    edited.operations[2].rate = money("12.50");
    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), edited, removed);
    QCOMPARE(outcome.result, EstimateSaveResult::Failed);
    QVERIFY2(outcome.error.contains(QStringLiteral("refuse_third refused")), qPrintable(outcome.error));
    // What was typed stays as it was, contractor rate and keys included.
    QCOMPARE(edited.operations[2].rate, money("12.50"));
    QCOMPARE(edited.partNo, QStringLiteral("AB-13"));
    QCOMPARE(edited.operations[0].id, 0);
    QCOMPARE(edited.operations[1].id, e.operations[1].id);

    QCOMPARE(shown(reloaded(e.estNo)), shown(before));
    QCOMPARE(operColumn("ID", e.estNo),
             (QList<qint64>{e.operations[0].id, e.operations[1].id, e.operations[2].id}));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQNotes")), 1);
    QCOMPARE(LoadRfqNotes(m_folder->db(), m_customer, QStringLiteral("RFQ-7")),
             std::optional<QString>(QStringLiteral("customer's RFQ note")));
    verifyNotesKeyed();
}

void TestEstimateStore::failedAddLeavesNothing() {
    refuse(QStringLiteral("refuse_third"), QStringLiteral("INSERT"), QStringLiteral("EstOper"),
           QStringLiteral("NEW.SeqNo = 3"));
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Failed);
    QCOMPARE(e.estNo, 0);
    QCOMPARE(e.operations[2].rate, money("12.50"));
    for (const char *table : {"Estimate", "EstOper", "EstOperNote", "EstMiscCost", "RFQNotes"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    // The same record saves once the cause is gone.
    QSqlQuery drop(m_folder->db());
    QVERIFY(drop.exec(
        QStringLiteral("DROP TRIGGER refuse_third") +
        (TestProgramFolder::engine() == Engine::PostgreSQL ? QStringLiteral(" ON estoper") : QString())));
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    verifyNotesKeyed();
}

void TestEstimateStore::editOfEstimateDeletedElsewhereRefused() {
    EstimateRecord first = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), first).result, EstimateSaveResult::Saved);
    EstimateRecord second = handChecked();
    second.partNo = QStringLiteral("CD-34");
    QCOMPARE(SaveEstimate(m_folder->db(), second).result, EstimateSaveResult::Saved);
    QCOMPARE(DeleteEstimate(m_folder->db(), second.estNo), EstimateDeleteResult::Deleted);

    const qint64 gone = second.estNo;
    second.description = QStringLiteral("typed after the delete");
    const EstimateSaveOutcome outcome = SaveEstimate(m_folder->db(), second);
    QCOMPARE(outcome.result, EstimateSaveResult::Missing);
    QCOMPARE(outcome.error, kEstimateDeletedElsewhere);
    QCOMPARE(second.estNo, gone);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Estimate")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE EstNo <> ?"), {qlonglong(first.estNo)}),
             0);
    QCOMPARE(shown(reloaded(first.estNo)), shown(first));
    QCOMPARE(DeleteEstimate(m_folder->db(), gone), EstimateDeleteResult::Missing);
}

void TestEstimateStore::twoConnectionsAddingAtOnce() {
    // Two workstations add estimates at the same time, each with its own notes: each gets the
    // numbers its own inserts were given, and each estimate carries its own notes only.
    constexpr int kStations = 2;
    constexpr int kEach = 6;
    const EstimateRecord model = handChecked();
    const QString folder = m_folder->path();
    QList<qint64> numbers[kStations];
    QStringList failures[kStations];
    std::atomic<bool> go{false};
    const auto station = [&](int index) {
        const QString name = QStringLiteral("workstation-%1").arg(index);
        {
            SharedConnection connection;
            QString error;
            if (!OpenProgramDatabase(folder, name, &connection, &error)) {
                failures[index] << error;
                return;
            }
            while (!go)
                QThread::yieldCurrentThread();
            for (int n = 0; n < kEach; ++n) {
                EstimateRecord e = model;
                e.partNo = QStringLiteral("W%1-%2").arg(index).arg(n);
                for (EstimateOperation &o : e.operations)
                    o.note = QStringLiteral("%1 note of %2").arg(e.partNo, o.description);
                const EstimateSaveOutcome outcome = SaveEstimate(connection.db, e);
                if (outcome.result == EstimateSaveResult::Saved)
                    numbers[index] << e.estNo;
                else
                    failures[index] << outcome.error;
            }
            CloseProgramDatabase(&connection, name);
        }
    };
    std::unique_ptr<QThread> threads[kStations];
    for (int i = 0; i < kStations; ++i) {
        threads[i].reset(QThread::create(station, i));
        threads[i]->start();
    }
    go = true;
    for (auto &thread : threads)
        QVERIFY(thread->wait());
    for (const QStringList &failed : failures)
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(u'\n')));

    QSet<qint64> all;
    for (int i = 0; i < kStations; ++i) {
        QCOMPARE(numbers[i].size(), kEach);
        for (int n = 0; n < kEach; ++n) {
            const qint64 estNo = numbers[i][n];
            QVERIFY(!all.contains(estNo));
            all.insert(estNo);
            const EstimateRecord back = reloaded(estNo);
            const QString partNo = QStringLiteral("W%1-%2").arg(i).arg(n);
            QCOMPARE(back.partNo, partNo);
            QCOMPARE(back.operations.size(), size_t(3));
            for (const EstimateOperation &o : back.operations)
                QCOMPARE(o.note, QStringLiteral("%1 note of %2").arg(partNo, o.description));
        }
    }
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote")), kStations * kEach * 3);
    verifyNotesKeyed();
}

void TestEstimateStore::rfqNotesSharedByAPair() {
    EstimateRecord first = handChecked();
    first.rfqNotes = QStringLiteral("shared note");
    QCOMPARE(SaveEstimate(m_folder->db(), first).result, EstimateSaveResult::Saved);

    EstimateRecord second = handChecked();
    second.rfqNotes.clear();
    // The window reads the pair's notes when the RFQ number is left; a new estimate of the pair
    // shows them.
    const std::optional<QString> found = LoadRfqNotes(m_folder->db(), second.custId, second.rfqNo);
    QCOMPARE(found, std::optional<QString>(QStringLiteral("shared note")));
    second.rfqNotes = QStringLiteral("changed by the second");
    QCOMPARE(SaveEstimate(m_folder->db(), second).result, EstimateSaveResult::Saved);
    QCOMPARE(reloaded(first.estNo).rfqNotes, QStringLiteral("changed by the second"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQNotes")), 1);

    // Another customer with the same RFQ number is a pair of its own, and so is a number with a blank.
    QCOMPARE(LoadRfqNotes(m_folder->db(), m_otherCustomer, first.rfqNo), std::nullopt);
    QCOMPARE(LoadRfqNotes(m_folder->db(), m_customer, QStringLiteral(" RFQ-7")), std::nullopt);

    // Moving the second estimate to another customer leaves the first one's notes with it.
    second.custId = m_otherCustomer;
    second.rfqNotes = QStringLiteral("other customer's note");
    QCOMPARE(SaveEstimate(m_folder->db(), second).result, EstimateSaveResult::Saved);
    QCOMPARE(reloaded(first.estNo).rfqNotes, QStringLiteral("changed by the second"));
    QCOMPARE(reloaded(second.estNo).rfqNotes, QStringLiteral("other customer's note"));

    // Deleting an estimate keeps the notes of a pair another estimate still carries.
    EstimateRecord third = handChecked();
    third.rfqNotes = QStringLiteral("changed by the second");
    QCOMPARE(SaveEstimate(m_folder->db(), third).result, EstimateSaveResult::Saved);
    QCOMPARE(DeleteEstimate(m_folder->db(), first.estNo), EstimateDeleteResult::Deleted);
    QCOMPARE(reloaded(third.estNo).rfqNotes, QStringLiteral("changed by the second"));
}

void TestEstimateStore::rfqNotesOfAPairLeftBehindArePruned() {
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    e.rfqNo = QStringLiteral("RFQ-9");
    e.rfqNotes = QStringLiteral("new number's note");
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    QCOMPARE(LoadRfqNotes(m_folder->db(), m_customer, QStringLiteral("RFQ-7")), std::nullopt);
    QCOMPARE(LoadRfqNotes(m_folder->db(), m_customer, QStringLiteral("RFQ-9")),
             std::optional<QString>(QStringLiteral("new number's note")));
    QCOMPARE(DeleteEstimate(m_folder->db(), e.estNo), EstimateDeleteResult::Deleted);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RFQNotes")), 0);
}

void TestEstimateStore::deleteRemovesEverything() {
    EstimateRecord kept = handChecked();
    kept.rfqNo = QStringLiteral("RFQ-1");
    QCOMPARE(SaveEstimate(m_folder->db(), kept).result, EstimateSaveResult::Saved);
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    QString error;
    QCOMPARE(DeleteEstimate(m_folder->db(), e.estNo, &error), EstimateDeleteResult::Deleted);
    for (const char *table : {"Estimate", "EstOper", "EstOperNote", "EstMiscCost"})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EstNo = ?").arg(QLatin1String(table)),
                       {qlonglong(e.estNo)}),
                 0);
    QCOMPARE(LoadEstimate(m_folder->db(), e.estNo, &error).has_value(), false);
    QVERIFY(error.isEmpty());
    QCOMPARE(shown(reloaded(kept.estNo)), shown(kept));
}

void TestEstimateStore::failedDeleteKeepsEverything() {
    EstimateRecord e = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), e).result, EstimateSaveResult::Saved);
    const QString before = shown(reloaded(e.estNo));
    refuse(QStringLiteral("refuse_delete"), QStringLiteral("DELETE"), QStringLiteral("Estimate"),
           QStringLiteral("OLD.EstNo > 0"));
    QString error;
    QCOMPARE(DeleteEstimate(m_folder->db(), e.estNo, &error), EstimateDeleteResult::Failed);
    QVERIFY2(error.contains(QStringLiteral("refuse_delete refused")), qPrintable(error));
    QCOMPARE(shown(reloaded(e.estNo)), before);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstOperNote")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM EstMiscCost")), 1);
}

void TestEstimateStore::defaults() {
    m_folder->exec(QStringLiteral("UPDATE SystemSettings SET EstOneRate = ?"), {money("1250.5").toSql()});
    QCOMPARE(readDefaultEstimateRate(m_folder->db()), money("1250.5"));
    m_folder->exec(QStringLiteral("INSERT INTO OperNote (OperNo, Note) VALUES (?, ?)"),
                   {qlonglong(m_mill), QStringLiteral("deburr all edges")});
    QCOMPARE(DefaultOperationNote(m_folder->db(), m_mill), QStringLiteral("deburr all edges"));
    QCOMPARE(DefaultOperationNote(m_folder->db(), m_drill), QString());
    EstimateRecord a = handChecked();
    EstimateRecord b = handChecked();
    QCOMPARE(SaveEstimate(m_folder->db(), a).result, EstimateSaveResult::Saved);
    QCOMPARE(SaveEstimate(m_folder->db(), b).result, EstimateSaveResult::Saved);
    QCOMPARE(EstimateNumbers(m_folder->db()), (QList<qint64>{a.estNo, b.estNo}));
}

QTEST_GUILESS_MAIN(TestEstimateStore)
#include "tst_estimatestore.moc"
