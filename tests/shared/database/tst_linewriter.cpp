// The line writer over the two kinds of line table: counter-keyed operations (EstOper, key ID) and
// item-numbered fixed costs (EstMiscCost, key ItemNo). Estimate 1 is written; estimate 2 holds
// lines under the same item numbers and must never change.
#include "Database.h"
#include "LineWriter.h"
#include "PostgresServer.h"
#include "TestProgramFolder.h"
#include "TestTriggers.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QtTest>
#include <mutex>
#include <set>
#include <thread>

namespace {
constexpr qint64 kEstimate = 1;
constexpr qint64 kOther = 2;

// A line is an item number and a value: SeqNo and OperNo of an operation, ItemNo and Quantity of
// a fixed cost.
struct Kind {
    LineTable table;
    QString itemColumn;
    QString valueColumn;
};

Kind kind(const QString &name) {
    if (name == QLatin1String("EstOper"))
        return {{QStringLiteral("EstOper"),
                 QStringLiteral("EstNo"),
                 QStringLiteral("ID"),
                 true,
                 {QStringLiteral("SeqNo"), QStringLiteral("OperNo")}},
                QStringLiteral("SeqNo"),
                QStringLiteral("OperNo")};
    return {{QStringLiteral("EstMiscCost"),
             QStringLiteral("EstNo"),
             QStringLiteral("ItemNo"),
             false,
             {QStringLiteral("Quantity")}},
            QStringLiteral("ItemNo"),
            QStringLiteral("Quantity")};
}

QString lineText(const QVariant &item, const QVariant &value) {
    return QStringLiteral("%1=%2").arg(item.toLongLong()).arg(value.toDouble());
}

// New lines "+item=item*10" for the item numbers from `first`, `count` of them.
QStringList newLines(qint64 first, qsizetype count) {
    QStringList made;
    for (qint64 item = first; item < first + count; ++item)
        made << QStringLiteral("+%1=%2").arg(item).arg(item * 10);
    return made;
}
} // namespace

class TestLineWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesOnlyWhatChanged_data();
    void writesOnlyWhatChanged();
    void failureLeavesTheDatabaseAsItWas_data();
    void failureLeavesTheDatabaseAsItWas();
    void manyLines_data();
    void manyLines();
    void aroundStatementBounds_data();
    void aroundStatementBounds();
    void textsAndNullsAsWritten_data();
    void textsAndNullsAsWritten();
    void twoConnectionsAtOnce();
    void movesReferencesOverSeveralStatements();

private:
    // Stores the lines of a parent as "item=value" and gives their keys in that order.
    QList<qint64> seed(const Kind &k, qint64 parent, const QStringList &lines) const;
    // The parent's lines as "item=value", by item number.
    QStringList lines(const Kind &k, qint64 parent) const;
    // Every row of the table, every column, for comparing the whole table before and after.
    QStringList everything(const Kind &k) const;
    // The rows as the window would hold them, from a list of:
    //   "1"     the stored line at index 1 as it was read
    //   "1=75"  the stored line at index 1, its value now 75
    //   "+4=40" a new line, item number 4, value 40
    QList<LineRow> rows(const Kind &k, const QStringList &entries, const QList<qint64> &stored,
                        const QStringList &storedLines) const;

    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestLineWriter::init() {
    m_folder = std::make_unique<TestProgramFolder>();
    QVERIFY2(m_folder->isValid(), qPrintable(m_folder->error()));
}

void TestLineWriter::cleanup() {
    m_folder.reset();
}

QList<qint64> TestLineWriter::seed(const Kind &k, qint64 parent, const QStringList &entries) const {
    QList<qint64> keys;
    for (const QString &line : entries) {
        const qint64 item = line.section(u'=', 0, 0).toLongLong();
        const qint64 value = line.section(u'=', 1).toLongLong();
        const QString sql = QStringLiteral("INSERT INTO %1 (EstNo, %2, %3) VALUES (?, ?, ?)")
                                .arg(k.table.table, k.itemColumn, k.valueColumn);
        if (k.table.counterKey) {
            keys << m_folder->insert(sql, {parent, item, value}, k.table.keyColumn);
        } else {
            m_folder->exec(sql, {parent, item, value});
            keys << item;
        }
    }
    return keys;
}

QStringList TestLineWriter::lines(const Kind &k, qint64 parent) const {
    QSqlQuery query = m_folder->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE EstNo = ? ORDER BY %1, %4")
                                         .arg(k.itemColumn, k.valueColumn, k.table.table, k.table.keyColumn),
                                     {parent});
    QStringList found;
    while (query.next())
        found << lineText(query.value(0), query.value(1));
    return found;
}

QStringList TestLineWriter::everything(const Kind &k) const {
    QSqlQuery query = m_folder->exec(
        QStringLiteral("SELECT * FROM %1 ORDER BY EstNo, %2").arg(k.table.table, k.table.keyColumn));
    QStringList found;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << (query.isNull(i) ? QStringLiteral("null") : query.value(i).toString());
        found << row.join(u'|');
    }
    return found;
}

QList<LineRow> TestLineWriter::rows(const Kind &k, const QStringList &entries, const QList<qint64> &stored,
                                    const QStringList &storedLines) const {
    QList<LineRow> made;
    for (const QString &entry : entries) {
        LineRow row;
        const QString target = entry.section(u'=', 0, 0);
        QString line;
        if (target.startsWith(u'+')) {
            line = target.mid(1) + u'=' + entry.section(u'=', 1);
            row.key = k.table.counterKey ? 0 : target.mid(1).toLongLong();
        } else {
            const int index = target.toInt();
            row.stored = true;
            row.key = stored.at(index);
            line = storedLines.at(index);
            if (entry.contains(u'='))
                line = line.section(u'=', 0, 0) + u'=' + entry.section(u'=', 1);
        }
        const qint64 item = line.section(u'=', 0, 0).toLongLong();
        const qint64 value = line.section(u'=', 1).toLongLong();
        row.values = k.table.counterKey ? QVariantList{item, value} : QVariantList{value};
        made << row;
    }
    return made;
}

void TestLineWriter::writesOnlyWhatChanged_data() {
    QTest::addColumn<QString>("table");
    // Indices of estimate 1's stored lines; "other 2" is estimate 2's line at index 2.
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    // Estimate 1 holds 1=10, 2=20, 3=30; estimate 2 holds 1=11, 2=21, 9=91.
    for (const char *table : {"EstOper", "EstMiscCost"}) {
        auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", table, name) << QString::fromLatin1(table);
        };
        row("nothing changed") << QStringList{} << QStringList{"0", "1", "2"}
                               << QStringList{"1=10", "2=20", "3=30"};
        row("one removed") << QStringList{"1"} << QStringList{"0", "2"} << QStringList{"1=10", "3=30"};
        row("all removed") << QStringList{"0", "1", "2"} << QStringList{} << QStringList{};
        row("kept and changed") << QStringList{} << QStringList{"0=15", "1", "2=35"}
                                << QStringList{"1=15", "2=20", "3=35"};
        row("new lines") << QStringList{} << QStringList{"0", "1", "2", "+4=40", "+5=50"}
                         << QStringList{"1=10", "2=20", "3=30", "4=40", "5=50"};
        row("removed, changed and new")
            << QStringList{"0"} << QStringList{"+4=40", "1=25", "2"} << QStringList{"2=25", "3=30", "4=40"};
        row("removed and added again under its item number")
            << QStringList{"1"} << QStringList{"0", "2", "+2=99"} << QStringList{"1=10", "2=99", "3=30"};
        row("another estimate's line among the removed")
            << QStringList{"other 2"} << QStringList{"0", "1", "2"} << QStringList{"1=10", "2=20", "3=30"};
    }
}

void TestLineWriter::writesOnlyWhatChanged() {
    QFETCH(QString, table);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);

    const Kind k = kind(table);
    const QStringList storedLines{"1=10", "2=20", "3=30"};
    const QList<qint64> stored = seed(k, kEstimate, storedLines);
    const QList<qint64> others = seed(k, kOther, {"1=11", "2=21", "9=91"});
    const QStringList othersBefore = lines(k, kOther);
    QList<qint64> removedKeys;
    for (const QString &r : removed)
        removedKeys << (r.startsWith(QLatin1String("other ")) ? others.at(r.mid(6).toInt())
                                                              : stored.at(r.toInt()));
    const QList<LineRow> written = this->rows(k, rows, stored, storedLines);

    QList<qint64> keys{-1};
    QString error;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, removedKeys, written, &keys, &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(lines(k, kEstimate), expected);
    QCOMPARE(lines(k, kOther), othersBefore);

    // Each row's key, in order: a stored line keeps its own (whatever hangs on it stays attached),
    // a new counter line gets a number never handed out before, and each key holds its row.
    QCOMPARE(keys.size(), written.size());
    const qint64 highest = std::max(*std::max_element(stored.cbegin(), stored.cend()),
                                    *std::max_element(others.cbegin(), others.cend()));
    for (qsizetype i = 0; i < written.size(); ++i) {
        const LineRow &row = written.at(i);
        if (row.stored || !k.table.counterKey)
            QCOMPARE(keys.at(i), row.key);
        else
            QVERIFY2(keys.at(i) > highest, qPrintable(rows.at(i)));
        QSqlQuery line =
            m_folder->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE EstNo = ? AND %4 = ?")
                               .arg(k.itemColumn, k.valueColumn, k.table.table, k.table.keyColumn),
                           {kEstimate, keys.at(i)});
        QVERIFY2(line.next(), qPrintable(rows.at(i)));
        const QString item = k.table.counterKey ? row.values.at(0).toString() : QString::number(row.key);
        QCOMPARE(lineText(line.value(0), line.value(1)), lineText(item, row.values.last()));
    }
}

void TestLineWriter::failureLeavesTheDatabaseAsItWas_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("cause");
    // Each writes a removal, a change and a first new line before the failing row.
    QTest::newRow("EstOper: second insert refused")
        << "EstOper" << QStringList{"0=15", "+4=40", "+5=50"} << "refused";
    QTest::newRow("EstMiscCost: second insert a duplicate item number")
        << "EstMiscCost" << QStringList{"0=15", "+4=40", "+1=50"} << "duplicate";
    // A line another workstation deleted meanwhile cannot take the change made to it.
    QTest::newRow("EstOper: changed line deleted meanwhile")
        << "EstOper" << QStringList{"0=15", "+4=40", "1=25"} << "gone";
    QTest::newRow("EstMiscCost: changed line deleted meanwhile")
        << "EstMiscCost" << QStringList{"0=15", "+4=40", "1=25"} << "gone";
    // Many lines go in several statements: one refused late, after some of them went in, still
    // leaves nothing of the save behind.
    QTest::newRow("EstOper: 700th of 1,000 inserts refused")
        << "EstOper" << QStringList{"0=15"} + newLines(10, 699) + QStringList{"+5=50"} + newLines(709, 300)
        << "refused";
    QTest::newRow("EstMiscCost: 700th of 1,000 inserts a duplicate item number")
        << "EstMiscCost"
        << QStringList{"0=15"} + newLines(10, 699) + QStringList{"+1=50"} + newLines(709, 300) << "duplicate";
}

void TestLineWriter::failureLeavesTheDatabaseAsItWas() {
    QFETCH(QString, table);
    QFETCH(QStringList, rows);
    QFETCH(QString, cause);

    const Kind k = kind(table);
    const QStringList storedLines{"1=10", "2=20", "3=30"};
    const QList<qint64> stored = seed(k, kEstimate, storedLines);
    seed(k, kOther, {"1=11", "2=21"});
    QString error;
    if (cause == QLatin1String("refused"))
        QVERIFY2(RefuseWrites(m_folder->db(), k.table.table, QStringLiteral("INSERT"),
                              QStringLiteral("no fifth operation"), QStringLiteral("NEW.SeqNo = 5"), &error),
                 qPrintable(error));
    if (cause == QLatin1String("gone"))
        m_folder->exec(
            QStringLiteral("DELETE FROM %1 WHERE EstNo = ? AND %2 = ?").arg(k.table.table, k.table.keyColumn),
            {kEstimate, stored.at(1)});
    const QStringList before = everything(k);

    {
        Transaction transaction(m_folder->db());
        QVERIFY(transaction.isActive());
        QVERIFY(!WriteLines(m_folder->db(), k.table, kEstimate, {stored.at(2)},
                            this->rows(k, rows, stored, storedLines), nullptr, &error));
        QVERIFY(!error.isEmpty());
        if (cause == QLatin1String("refused"))
            QVERIFY2(error.contains(QStringLiteral("no fifth operation")), qPrintable(error));
        // Left unfinished: the caller's transaction rolls back as it goes.
    }
    QCOMPARE(TransactionDepth(m_folder->db().connectionName()), 0);
    QCOMPARE(everything(k), before);
}

void TestLineWriter::manyLines_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    // Around the most rows one statement takes, and well past it.
    for (const char *table : {"EstOper", "EstMiscCost"})
        for (const int count : {255, 257, 1000})
            QTest::addRow("%s: %d lines", table, count) << QString::fromLatin1(table) << count;
}

// A long record is written whole, every key in its line's order, and written again over itself.
void TestLineWriter::manyLines() {
    QFETCH(QString, table);
    QFETCH(int, count);

    const Kind k = kind(table);
    const QStringList storedLines{"1=10", "2=20", "3=30"};
    const QList<qint64> stored = seed(k, kEstimate, storedLines);
    const QStringList othersBefore = [&] {
        seed(k, kOther, {"1=11", "2=21", "9=91"});
        return lines(k, kOther);
    }();

    QStringList entries{"0", "1=25"};
    entries << newLines(10, count);
    QStringList expected{"1=10", "2=25"};
    for (qint64 item = 10; item < 10 + count; ++item)
        expected << lineText(item, item * 10);

    QList<qint64> keys;
    QString error;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, {stored.at(2)},
                            this->rows(k, entries, stored, storedLines), &keys, &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(lines(k, kEstimate), expected);
    QCOMPARE(keys.size(), entries.size());
    QCOMPARE(keys.mid(0, 2), stored.mid(0, 2));
    for (qsizetype i = 2; i < keys.size(); ++i) {
        // New lines' keys rise with the lines (for item-numbered ones, the items do).
        QVERIFY2(keys.at(i) > keys.at(i - 1), qPrintable(entries.at(i)));
        if (k.table.counterKey)
            QVERIFY(keys.at(i) > stored.last());
        const QVariant item = m_folder->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE EstNo = ? AND %3 = ?")
                                                   .arg(k.itemColumn, k.table.table, k.table.keyColumn),
                                               {kEstimate, keys.at(i)});
        QCOMPARE(item.toLongLong(), qint64(10 + i - 2));
    }

    // Every line removed and put in again: deletes over several statements too.
    QList<LineRow> again;
    for (qsizetype i = 2; i < keys.size(); ++i) {
        LineRow row;
        row.key = k.table.counterKey ? 0 : keys.at(i);
        row.values = k.table.counterKey ? QVariantList{10 + i - 2, (10 + i - 2) * 10}
                                        : QVariantList{(10 + i - 2) * 10};
        again << row;
    }
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, keys, again, nullptr, &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(lines(k, kEstimate), expected.mid(2));
    QCOMPARE(lines(k, kOther), othersBefore);
}

void TestLineWriter::aroundStatementBounds_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("count");
    // One line; the most rows a statement of bound values takes (256) and either side of it; and past
    // the most rows of one list a server reads as arrays (4,096).
    for (const char *table : {"EstOper", "EstMiscCost"})
        for (const int count : {1, 255, 256, 257, 4097})
            QTest::addRow("%s: %d lines", table, count) << QString::fromLatin1(table) << count;
}

// A record of that many lines is written new, then saved again with every kept line changed, two
// removed and two added: each line ends as written, under the key it had, and no other record's
// line moves.
void TestLineWriter::aroundStatementBounds() {
    QFETCH(QString, table);
    QFETCH(int, count);

    const Kind k = kind(table);
    seed(k, kOther, {"1=11", "2=21", "9=91"});
    const QStringList othersBefore = lines(k, kOther);
    const auto rowOf = [&k](qint64 key, bool stored, qint64 item, qint64 value) {
        return LineRow{key, stored, k.table.counterKey ? QVariantList{item, value} : QVariantList{value}};
    };

    QList<LineRow> first;
    for (qint64 item = 10; item < 10 + count; ++item)
        first << rowOf(k.table.counterKey ? 0 : item, false, item, item * 10);
    QList<qint64> keys;
    QString error;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, {}, first, &keys, &error), qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(keys.size(), count);

    // Kept lines take value item * 10 + 1; the first and the last are removed (when there are more
    // than two); two new lines follow.
    QList<LineRow> again;
    QList<qint64> removed;
    QStringList expected;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const qint64 item = 10 + i;
        if (count > 2 && (i == 0 || i == keys.size() - 1)) {
            removed << keys.at(i);
            continue;
        }
        again << rowOf(keys.at(i), true, item, item * 10 + 1);
        expected << lineText(item, item * 10 + 1);
    }
    for (const qint64 item : {qint64(10 + count), qint64(11 + count)}) {
        again << rowOf(k.table.counterKey ? 0 : item, false, item, item * 10);
        expected << lineText(item, item * 10);
    }
    QList<qint64> keysAgain;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), k.table, kEstimate, removed, again, &keysAgain, &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QCOMPARE(lines(k, kEstimate), expected);
    QCOMPARE(keysAgain.size(), again.size());
    for (qsizetype i = 0; i < again.size(); ++i)
        if (again.at(i).stored)
            QCOMPARE(keysAgain.at(i), again.at(i).key);
    QCOMPARE(lines(k, kOther), othersBefore);
}

void TestLineWriter::textsAndNullsAsWritten_data() {
    QTest::addColumn<QVariant>("unit");
    QTest::addColumn<QVariant>("price");
    const QVariant nullText = QVariant(QMetaType(QMetaType::QString));
    const QVariant nullNumber = QVariant(QMetaType(QMetaType::Double));
    QTest::newRow("apostrophes") << QVariant(QStringLiteral("O'Brien's 'box'")) << QVariant(12.5);
    QTest::newRow("double quotes") << QVariant(QStringLiteral("12\" \"bar\"")) << QVariant(0.0001);
    QTest::newRow("backslashes") << QVariant(QStringLiteral("C:\\jig\\ \\\"")) << QVariant(-3.25);
    QTest::newRow("commas and braces") << QVariant(QStringLiteral("{a,b},(c)")) << QVariant(1e6);
    QTest::newRow("the word NULL") << QVariant(QStringLiteral("NULL")) << QVariant(7.0);
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << QVariant(0.0);
    QTest::newRow("spaces and a new line") << QVariant(QStringLiteral("  two\nlines  ")) << QVariant(2.5);
    QTest::newRow("letters beyond ASCII") << QVariant(QStringLiteral("\u00dcber \u2013 \u00b5m")) << QVariant(3.0);
    QTest::newRow("Null text") << nullText << QVariant(4.75);
    // A text read as Null and held by a window as a null text.
    QTest::newRow("null text held") << QVariant(QString()) << QVariant(4.75);
    QTest::newRow("Null amount") << QVariant(QStringLiteral("ea")) << nullNumber;
    QTest::newRow("both Null") << nullText << nullNumber;
}

// Text and Nulls reach the rows as written, whether a line goes in new or over its stored row, on
// lists of either length, so a line goes through any way of binding many rows.
void TestLineWriter::textsAndNullsAsWritten() {
    QFETCH(QVariant, unit);
    QFETCH(QVariant, price);

    const LineTable table{QStringLiteral("EstMiscCost"),
                          QStringLiteral("EstNo"),
                          QStringLiteral("ItemNo"),
                          false,
                          {QStringLiteral("UnitOfMeasure"), QStringLiteral("UnitPrice"), QStringLiteral("Quantity")}};
    const auto read = [this](qint64 item) {
        QSqlQuery query = m_folder->exec(
            QStringLiteral("SELECT UnitOfMeasure, UnitPrice, Quantity FROM EstMiscCost WHERE EstNo = ? AND ItemNo = ?"),
            {kEstimate, item});
        if (!query.next())
            return QStringLiteral("missing");
        const auto shown = [&query](int column) {
            return query.isNull(column) ? QStringLiteral("<null>") : query.value(column).toString();
        };
        return QStringList{shown(0), query.isNull(1) ? QStringLiteral("<null>")
                                                     : QString::number(query.value(1).toDouble()),
                           shown(2)}
            .join(u'|');
    };
    // A null text is written as Null, as the drivers bind it.
    const QString text = unit.toString().isNull() ? QStringLiteral("<null>") : unit.toString();
    const QString amount = price.isNull() ? QStringLiteral("<null>") : QString::number(price.toDouble());

    for (const int count : {1, 300}) {
        // Lines 1..count go in with the value, then line 1 (and line 2) is written over with it again
        // after a plain value stood there.
        QList<LineRow> rows;
        for (qint64 item = 1; item <= count; ++item)
            rows << LineRow{item, false, {unit, price, item}};
        QString error;
        {
            Transaction transaction(m_folder->db());
            QVERIFY2(WriteLines(m_folder->db(), table, kEstimate, {}, rows, nullptr, &error), qPrintable(error));
            QVERIFY(transaction.commit());
        }
        QCOMPARE(read(1), QStringList({text, amount, QStringLiteral("1")}).join(u'|'));
        QCOMPARE(read(count), QStringList({text, amount, QString::number(count)}).join(u'|'));

        QList<LineRow> plain;
        for (qint64 item = 1; item <= count; ++item)
            plain << LineRow{item, true, {QStringLiteral("ea"), 1.0, item}};
        QList<LineRow> back;
        for (qint64 item = 1; item <= count; ++item)
            back << LineRow{item, true, {unit, price, item}};
        for (const QList<LineRow> *pass : {&plain, &back}) {
            Transaction transaction(m_folder->db());
            QVERIFY2(WriteLines(m_folder->db(), table, kEstimate, {}, *pass, nullptr, &error), qPrintable(error));
            QVERIFY(transaction.commit());
        }
        QCOMPARE(read(1), QStringList({text, amount, QStringLiteral("1")}).join(u'|'));
        QCOMPARE(read(count), QStringList({text, amount, QString::number(count)}).join(u'|'));

        QList<qint64> all;
        for (qint64 item = 1; item <= count; ++item)
            all << item;
        Transaction transaction(m_folder->db());
        QVERIFY2(WriteLines(m_folder->db(), table, kEstimate, all, {}, nullptr, &error), qPrintable(error));
        QVERIFY(transaction.commit());
    }
}

// Two workstations saving long records at the same moment: each gets its keys in its lines'
// order, no key is given twice, and each key holds its own line.
void TestLineWriter::twoConnectionsAtOnce() {
    const Kind k = kind(QStringLiteral("EstOper"));
    constexpr int kRounds = 4;
    constexpr int kLines = 300;
    QStringList failures;
    QList<QList<qint64>> keysOf[2];
    std::mutex mutex;
    const auto writer = [&](int which) {
        const QString name = QStringLiteral("tst_linewriter_%1").arg(which);
        QString error;
        bool opened = false;
        if (TestProgramFolder::engine() == Engine::SQLite) {
            QSqlDatabase db;
            opened = OpenDatabaseFile(m_folder->databasePath(), name, &db, &error);
        } else {
            opened = PostgresServer::shared().openConnection(name, m_folder->serverDatabase(), &error);
        }
        QList<QList<qint64>> written;
        for (int round = 0; opened && error.isEmpty() && round < kRounds; ++round) {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QList<LineRow> rows;
            for (int i = 0; i < kLines; ++i)
                rows.append({0, false, {i, which}});
            QList<qint64> keys;
            Transaction transaction(db);
            if (!transaction.isActive())
                error = transaction.error();
            else if (WriteLines(db, k.table, 10 + which, {}, rows, &keys, &error) && !transaction.commit())
                error = transaction.error();
            written << keys;
        }
        ForgetTransactions(name);
        CloseDatabase(name);
        std::lock_guard<std::mutex> lock(mutex);
        if (!error.isEmpty())
            failures << error;
        keysOf[which] = written;
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    first.join();
    second.join();
    QCOMPARE(failures, QStringList());

    std::set<qint64> seen;
    for (int which = 0; which < 2; ++which) {
        QCOMPARE(keysOf[which].size(), kRounds);
        for (const QList<qint64> &keys : std::as_const(keysOf[which])) {
            QCOMPARE(keys.size(), kLines);
            QVERIFY(std::is_sorted(keys.cbegin(), keys.cend()));
            seen.insert(keys.cbegin(), keys.cend());
            QCOMPARE(m_folder
                         ->scalar(QStringLiteral("SELECT COUNT(*) FROM EstOper WHERE ID >= ? AND ID <= ? "
                                                 "AND EstNo = ? AND OperNo = ?"),
                                  {keys.first(), keys.last(), 10 + which, which})
                         .toInt(),
                     kLines);
            QCOMPARE(
                m_folder->scalar(QStringLiteral("SELECT SeqNo FROM EstOper WHERE ID = ?"), {keys.at(123)})
                    .toInt(),
                123);
        }
    }
    QCOMPARE(seen.size(), size_t(2 * kRounds * kLines));
}

// What hangs on lines follows them to their new keys, many to a statement; rows naming other
// keys stay as they were.
void TestLineWriter::movesReferencesOverSeveralStatements() {
    constexpr qint64 kMoved = 300;
    constexpr qint64 kUntouched = 100000;
    QList<std::pair<qint64, qint64>> moves;
    for (qint64 item = 1; item <= kMoved; ++item) {
        m_folder->exec(QStringLiteral("INSERT INTO POReceived (ItemID, QtyRecvd) VALUES (?, ?)"),
                       {item, item});
        moves.append({item, 5000 + item});
    }
    m_folder->exec(QStringLiteral("INSERT INTO POReceived (ItemID, QtyRecvd) VALUES (?, ?)"),
                   {kUntouched, 0});
    QString error;
    {
        Transaction transaction(m_folder->db());
        QVERIFY2(MoveReferences(m_folder->db(), QStringLiteral("POReceived"), QStringLiteral("ItemID"), moves,
                                &error),
                 qPrintable(error));
        QVERIFY(transaction.commit());
    }
    QSqlQuery query =
        m_folder->exec(QStringLiteral("SELECT ItemID, QtyRecvd FROM POReceived ORDER BY ItemID"));
    QList<qint64> expected;
    QList<qint64> found;
    for (qint64 item = 1; item <= kMoved; ++item)
        expected << 5000 + item << item;
    expected << kUntouched << 0;
    while (query.next())
        found << query.value(0).toLongLong() << qint64(query.value(1).toDouble());
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestLineWriter)
#include "tst_linewriter.moc"
